// The edit screen's eight module panels: their controls and what the on/off
// buttons and output switches do.

#include "editor/KovEditor.h"
#include "editor/KovModule.h"

void KovEditor::buildModulePanels(int&) {}

void KovEditor::setPanelControlsVisible(bool, int) {}

void KovEditor::applyOutputButtons() {}

void KovEditor::moduleButtonEvent(int) {}

void KovEditor::outputSwitchEvent(int) {}
