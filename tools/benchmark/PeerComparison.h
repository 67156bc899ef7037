#pragma once
// Times Korvane's factory programs and other VST 2.x plug-ins through the
// same small host, interleaved in rounds, and prints each program's speed as
// a ratio to each peer's. Absolute times on a shared machine swing from run
// to run; ratios measured side by side do not.

#include <string>
#include <vector>

struct PeerOptions
{
    std::string korvane;            // the Korvane.vst bundle or its binary
    std::vector<std::string> peers; // plug-in binaries to compare with
    double rate = 48000.0;
    double seconds = 2.0;
    int rounds = 3;
    long firstSlot = 0;
    long lastSlot = -1;             // -1: up to the last program
    bool quiet = false;
};

// Exit status: 0, or 2 when a plug-in does not load.
int runPeerComparison(const PeerOptions& options);
