#include "engine/AKov.h"
#include "engine/ModuleCodes.h"

// Each entry's position (from 1, separators included) is its stored code,
// so the editor can use the position as the combo box item ID.

const char* const kSourceMenu[] = {
    "No Osc", "-", "Left In", "Right In", "L+R In", "Stereo In", "-",
    "Sine", "Triangle", "Square", "Saw", "Noise", "-", "Sine LFO", nullptr,
};

const char* const kProcessMenu[] = {
    "No Process", "-", "Env. Follow", "PitchTrack", "Quantize Frq", "-",
    "DC Offset", "PhaseShape", "Raise to Pwr", "-", "Delay", "Samp/Hold", "-",
    "LowPass", "HighPass", "BandPass", nullptr,
};

const char* const kModTypeMenu[] = {
    "No Mod", "-", "Ampl Mod", "Ring Mod", "Mix", "Pan Mod", "-",
    "Freq Mod", "Delay Mod *", "S/H Mod *", "-", "Phase Mod *", "Power Mod *", "-",
    "Filter Frq *", "Filter Q *", "-", "Mod A Mod", "Mod B Mod", "-",
    "* Dest Needs Corresponding Process", nullptr,
};

const char* const kNoteMenu[] = {
    "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B", nullptr,
};

const char* const kOctaveMenu[] = {
    "-3", "-2", "-1", "0", "1", "2", "3", "4", "5", "6", "7", "8", nullptr,
};

const char* const kFreqUnitsMenu[] = {"Hz", "Tempo", "bpm", nullptr};

const char* const kTimeUnitsMenu[] = {"ms", "Tempo", nullptr};

const char* const kModTargetMenu[] = {"1", "2", "3", "4", "5", "6", "7", "8", nullptr};

int64_t freqUnitsFromMenuItem(int64_t item)
{
    switch (item)
    {
    case 2: return kUnitsTempo;
    case 3: return kUnitsBpm;
    default: return kUnitsHz;
    }
}

int64_t menuItemFromFreqUnits(int64_t units)
{
    switch (units)
    {
    case kUnitsBpm: return 3;
    case kUnitsTempo: return 2;
    default: return 1;
    }
}

// C++ division truncates toward zero and the remainder takes the dividend's
// sign, which is the decoding stored lists rely on (0 decodes to parameter -8).
int64_t AKov::targetModule(int64_t code) { return (code - 8) / 30; }
int64_t AKov::targetParam(int64_t code) { return (code - 8) % 30; }
int64_t AKov::makeTargetCode(int64_t module, int64_t param) { return 8 + 30 * module + param; }
