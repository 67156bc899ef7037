// The module panels read from the engine.

#include "editor/KovEditor.h"
#include "editor/KovModule.h"

void KovEditor::syncAllModules() {}

bool KovEditor::isTempoSynced() { return false; }
