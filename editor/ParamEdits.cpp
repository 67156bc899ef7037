// Edits on the module panels written to the engine.

#include "editor/KovEditor.h"
#include "editor/KovModule.h"

void KovEditor::comboBoxChanged(juce::ComboBox*) {}

void KovEditor::panelLabelTextChanged(juce::Label*) {}

void KovEditor::applyParamChange(int, int, float) {}
