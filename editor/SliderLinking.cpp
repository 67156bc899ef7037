// Module fields linked to sliders: the marker mode and the slider tags.

#include "editor/KovEditor.h"
#include "editor/KovModule.h"

void KovEditor::showAllSliderTags() {}

void KovEditor::markerModeEvent(bool) {}
