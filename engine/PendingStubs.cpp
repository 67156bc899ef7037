// Temporary definitions so the core links while its parts are written.
// Each group goes away when the file named above it lands.

#include "engine/AKov.h"
#include "engine/ModuleCodes.h"

// ---- StateChunk.cpp ----
int32_t AKov::writeStateChunk(void**, bool) { return 0; }
bool AKov::readStateChunk(const void*, int32_t, bool) { return false; }

// ---- Midi.cpp ----
void AKov::handleMidiController(uint8_t, uint8_t, uint8_t, int32_t) {}
void AKov::selectProgramFromMidi(uint8_t, uint8_t) {}
bool AKov::isMidiLearnActive() const { return midiLearnArmed.load() != 0; }
void AKov::toggleMidiLearn(int64_t) {}
void AKov::cancelMidiLearn() {}

// ---- VstFace.cpp ----
void AKov::notifyHostIfAbleton() {}
