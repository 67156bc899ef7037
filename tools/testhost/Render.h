#pragma once
// Runs a whole signal through a loaded plug-in block by block.

#include <utility>
#include <vector>

#include "PluginHost.h"
#include "Wav.h"

struct ScheduledMidi
{
    int block = 0;
    MidiEventSpec event;
};

struct RenderOptions
{
    int blockSize = 512;
    // Outputs are the input buffers themselves.
    bool inPlace = false;
    std::vector<ScheduledMidi> midi;
};

// The plug-in is expected to be set up for input's rate and channel count.
AudioData renderThrough(PluginHost& host, const AudioData& input, const RenderOptions& options);

// Test signals: "sine:FREQ[:AMP]", "noise[:AMP]", "impulse", "silence", and
// "plucks:FREQ[:AMP[:EVERY[:RING]]]": a decaying note every EVERY seconds
// (default 0.5) that dies away in RING seconds (default EVERY / 2).
bool generateSignal(const std::string& signal, double sampleRate, int channels, double seconds, AudioData& out, std::string& error);
