// What the image-strip controls do: one dispatch by tag. Each tag's work is a
// handler of its own, defined next to what it changes.

#include "editor/GenericImageController.h"
#include "editor/KovEditor.h"

int openUrl(const char* url)
{
    if (url == nullptr)
        return 3;
    return juce::URL(juce::String::fromUTF8(url)).launchInDefaultBrowser() ? 0 : -43;
}

void KovEditor::handleControlEvent(genericImageController* control, const juce::MouseEvent& event, bool fromWheel,
                                   bool isMouseUp)
{
    const int t = control->getTag();
    const auto* owner = getControl(t);
    const bool on = owner != nullptr && owner->isOn();

    if (t >= kTagSlider && t < kTagSlider + kColumns)
    {
        tubeEvent(t - kTagSlider, event, isMouseUp);
        return;
    }
    switch (t)
    {
        case kTagTempoSync: toggleTempoSync(); break;
        case kTagRandom: randomButtonEvent(on); break;
        case kTagEditScreen: showEditScreen(on); break;
        case kTagMidi: midiButtonEvent(on); break;
        case kTagLogo:
        case kTagAboutBox: aboutBoxReleased(event); break;
        case kTagClip: clipButtonEvent(on); break;
        case kTagMarkerMode: markerModeEvent(on); break;
        case kTagBrowserUp:
        case kTagBrowserDown: browserArrowEvent(t, event, fromWheel, isMouseUp); break;
        case kTagScrollThumb: scrollThumbEvent(isMouseUp); break;
        default:
            if (t >= kTagModuleButton && t < kTagModuleButton + kModules)
                moduleButtonEvent(t - kTagModuleButton);
            else if (t >= kTagOutputL && t < kTagOutputR + kModules)
                outputSwitchEvent(t - kTagOutputL);
            else
                applyOutputButtons();
            break;
    }
}

void KovEditor::aboutBoxReleased(const juce::MouseEvent& event)
{
    auto& box = controls[kTagAboutBox];
    const bool shown = box->isVisible();
    if (shown)
    {
        // The link strip is measured on the box, wherever the click landed.
        const auto p = event.getEventRelativeTo(box.get()).getPosition();
        if (p.x >= 12 && p.x <= 216 && p.y >= 76 && p.y <= 87 && aboutUrl.isNotEmpty() && urlOpener)
            urlOpener(aboutUrl.toRawUTF8());
    }
    box->setVisible(!shown);
}

void KovEditor::tubeEvent(int, const juce::MouseEvent&, bool) {}

void KovEditor::randomButtonEvent(bool) {}

void KovEditor::midiButtonEvent(bool) {}

void KovEditor::clipButtonEvent(bool) {}

void KovEditor::toggleTempoSync() {}

void KovEditor::updateTubes(int) {}

void KovEditor::sliderMoved(int, bool) {}

void KovEditor::randomizeSliders() {}

int KovEditor::getClipIndicatorFrame() { return 1; }
