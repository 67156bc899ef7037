// Temporary definitions so the core links while its parts are written.
// Each group goes away when the file named above it lands.

#include "engine/AKov.h"
#include "engine/ModuleCodes.h"

// ---- VstFace.cpp ----
void AKov::notifyHostIfAbleton() {}
