// Temporary definitions so the core links while its parts are written.
// Each group goes away when the file named above it lands.

#include "engine/AKov.h"
#include "engine/ModuleCodes.h"

// ---- ProgramSelection.cpp ----
bool AKov::selectProgram(uint64_t index, uint8_t)
{
    if (index > kLastProgram)
        return false;
    currentProgram = int64_t(index);
    curProgram = VstInt32(index);
    currentRecord = bank + index;
    if (dsp != nullptr)
        dsp->currentRecord = currentRecord;
    return true;
}
void AKov::afterProgramSelected() {}
void AKov::afterStateLoaded() {}
void AKov::preparePreset() {}
void AKov::resetRuntime() {}
void AKov::adaptToSampleRate(PresetRecord*) {}
void AKov::allocateDelayLines() {}

// ---- TailTime.cpp ----
bool AKov::hasMixCycle() const { return false; }
double AKov::computeTailSeconds() const { return 1.5; }
void AKov::updateTail() { tailSeconds = 1.5; }
int32_t AKov::getTailSamples() { return 0; }

// ---- ModuleCodes.cpp ----
int64_t AKov::targetModule(int64_t code) { return (code - 8) / 30; }
int64_t AKov::targetParam(int64_t code) { return (code - 8) % 30; }
int64_t AKov::makeTargetCode(int64_t module, int64_t param) { return 8 + 30 * module + param; }

// ---- ModuleParams.cpp ----
float AKov::getParamValue(uint64_t, uint64_t) const { return 0.0f; }
void AKov::formatModuleParam(uint64_t, int64_t, char* out) const { out[0] = '\0'; }
const char* AKov::getParamLabel(uint64_t, int64_t) const { return nullptr; }
void AKov::setModuleParam(uint64_t, uint64_t, float) {}
void AKov::setModuleChoice(uint64_t, int64_t, int64_t) {}
void AKov::applyModuleParam(uint64_t, int64_t, float) {}
void AKov::removeSlidersForModule(int64_t, uint64_t, uint64_t) {}
float AKov::noteFrequency(uint64_t) const { return 440.0f; }

// ---- Sliders.cpp ----
float AKov::getSliderNormalized(uint64_t) const { return 0.0f; }
void AKov::setSliderNormalized(uint64_t, int32_t, float) {}
float AKov::sliderFromNormalized(uint64_t, float v) const { return v; }
float AKov::sliderToNormalized(uint64_t, float x) { return x; }
bool AKov::isSliderUsed(uint64_t) const { return false; }
void AKov::sliderChanged(uint32_t) {}
void AKov::applyPendingSliders() {}
void AKov::applyLimiterSetup() {}
int64_t AKov::findFreeSlider() const { return -1; }
int64_t AKov::lastUsedSlider() const { return 0; }
int64_t AKov::findFreeTarget(uint64_t) const { return -1; }
int64_t AKov::findSliderOfTarget(uint64_t) const { return -1; }
void AKov::findTarget(uint64_t, uint64_t, uint64_t*, uint8_t*, uint8_t*) const {}
void AKov::newSlider(uint64_t, int32_t, float) {}
void AKov::removeTarget(uint64_t, int64_t) {}
void AKov::removeSlider(uint64_t) {}
void AKov::unlinkTarget(uint64_t, uint64_t) {}
void AKov::clearSliderTargets() {}
float AKov::fixSliderRange(uint64_t, bool, float x) { return x; }

// ---- TempoSync.cpp ----
void AKov::syncToHostTempo() {}
void AKov::undoTempoSync() {}
uint8_t AKov::isTempoSynced() const { return tempoSynced; }
void AKov::convertSliderUnits(int64_t, int64_t, uint64_t, uint64_t) {}
void AKov::updateTempoSyncCache(uint64_t, uint64_t, uint64_t) {}

// ---- StateChunk.cpp ----
int32_t AKov::writeStateChunk(void**, bool) { return 0; }
bool AKov::readStateChunk(const void*, int32_t, bool) { return false; }

// ---- Midi.cpp ----
void AKov::handleMidiController(uint8_t, uint8_t, uint8_t, int32_t) {}
void AKov::selectProgramFromMidi(uint8_t, uint8_t) {}
bool AKov::isMidiLearnActive() const { return midiLearnArmed.load() != 0; }
void AKov::toggleMidiLearn(int64_t) {}
void AKov::cancelMidiLearn() {}

// ---- dsp/OutputStage.cpp ----
void AKov::setClipIndicator() {}
void AKov::clearClipIndicator() {}

// ---- dsp/BlockLoop.cpp ----
void DspState::processSamples(float** in, float** out, int64_t nch, uint64_t n, uint32_t, float)
{
    for (int64_t ch = 0; ch < nch; ++ch)
        for (uint64_t i = 0; i < n; ++i)
            out[ch][i] = in[ch][i];
}
void DspState::analyseRouting(int64_t) {}
void DspState::processBlockPath(int64_t, int64_t, float**, float) {}
