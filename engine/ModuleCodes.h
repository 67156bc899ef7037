#pragma once
// Menu codes are 1-based positions in the editor's menus with separators
// counted, so the gaps (2, 7, 13 ...) are deliberate.

#include <cstdint>

enum SourceType : uint16_t
{
    kSourceNoOsc = 1,
    kSourceLeftIn = 3,
    kSourceRightIn = 4,
    kSourceLRIn = 5,
    kSourceStereoIn = 6,
    kSourceSine = 8,
    kSourceTriangle = 9,
    kSourceSquare = 10,
    kSourceSaw = 11,
    kSourceNoise = 12,
    kSourceSineLfo = 14,
};

enum ProcessType : uint16_t
{
    kProcessNone = 1,
    kProcessEnvFollow = 3,
    kProcessPitchTrack = 4,
    kProcessQuantize = 5,
    kProcessDcOffset = 7,
    kProcessPhaseShape = 8,
    kProcessPower = 9,
    kProcessDelay = 11,
    kProcessSampleHold = 12,
    kProcessLowPass = 14,
    kProcessHighPass = 15,
    kProcessBandPass = 16,
};

enum ModType : uint16_t
{
    kModNone = 1,
    kModAmpl = 3,
    kModRing = 4,
    kModMix = 5,
    kModPan = 6,
    kModFreq = 8,
    kModDelay = 9,
    kModSampleHold = 10,
    kModPhase = 12,
    kModPower = 13,
    kModFilterFreq = 15,
    kModFilterQ = 16,
    kModAmountA = 18,
    kModAmountB = 19,
    kModDestNeedsProcess = 21,
};

enum ModuleParam : int
{
    kParamModuleOn = 1,
    kParamSource = 2,
    kParamProcess = 3,
    kParamReserved = 4,
    kParamNote = 5,
    kParamOctave = 6,
    kParamFreqUnits = 7,
    kParamFrequency = 8,
    kParamFreqUnitsConvert = 9,
    kParamPhase = 11,
    kParamProcessValue1 = 13,
    kParamProcessValue2 = 14,
    kParamModTypeA = 15,
    kParamModTypeB = 16,
    kParamModTargetA = 17,
    kParamModAmountA = 18,
    kParamModTargetB = 20,
    kParamModAmountB = 21,
    kParamOutOnL = 23,
    kParamOutOnR = 24,
    kParamOutLevelL = 25,
    kParamOutLevelR = 26,
    kParamTimeUnits = 27,
};

// Size of the text buffer formatModuleParam writes; the widest text fits.
constexpr int kParamTextSize = 48;

// Unit codes of freqUnits / rateUnits / timeUnits.
constexpr uint16_t kUnitsHz = 1;
constexpr uint16_t kUnitsBpm = 3;
constexpr uint16_t kUnitsTempo = 4;
constexpr uint16_t kTimeUnitsMs = 1;
constexpr uint16_t kTimeUnitsTempo = 2;

// Menu texts for the editor, each list ends with a null entry.
extern const char* const kSourceMenu[];
extern const char* const kProcessMenu[];
extern const char* const kModTypeMenu[];
extern const char* const kNoteMenu[];
extern const char* const kOctaveMenu[];
extern const char* const kFreqUnitsMenu[];
extern const char* const kTimeUnitsMenu[];
extern const char* const kModTargetMenu[];

// The frequency-units menu lists its items in another order than the codes:
// item 1 "Hz" -> 1, item 2 "Tempo" -> 4, item 3 "bpm" -> 3.
int64_t freqUnitsFromMenuItem(int64_t item);
// Any code other than 3 and 4 shows as "Hz".
int64_t menuItemFromFreqUnits(int64_t units);
