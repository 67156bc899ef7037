// The module panels read from the engine.

#include "editor/KovEditor.h"
#include "editor/KovModule.h"
#include "engine/AKov.h"

void KovEditor::syncAllModules() {}

void KovEditor::syncActiveModules() {}

bool KovEditor::isTempoSynced() { return engine->isTempoSynced() != 0; }
