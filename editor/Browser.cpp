// The preset browser: the category list, each category's presets, the
// arrows, the scroll thumb, the keys and the wheel.

#include "editor/GenericBrowserList.h"
#include "editor/KovEditor.h"
#include "plugin/KorvaneAudioProcessor.h"

// Made first of the main screen, so that its rows lie lowest.
void KovEditor::buildBrowser() {}

void KovEditor::setBrowserRowsVisible(bool) {}

bool KovEditor::keyPressed(const juce::KeyPress&) { return false; }

void KovEditor::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) {}

void KovEditor::browserArrowEvent(int, const juce::MouseEvent&, bool, bool) {}

void KovEditor::scrollThumbEvent(bool) {}

void KovEditor::initPresetSelection() {}

void KovEditor::reselectCurrentPreset() {}

void KovEditor::selectPreset(int) {}

void KovEditor::renamePresetRow(int, const juce::String&) {}

KorvanePreset* KovEditor::getCurrentPreset() { return processor->getCurrentPreset(); }
