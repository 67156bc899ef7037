// What the image-strip controls do: one dispatch by tag. Each tag's work is a
// handler of its own, defined next to what it changes.

#include <array>
#include <cstdlib>
#include <ctime>

#include "editor/GenericImageController.h"
#include "editor/KovEditor.h"
#include "engine/AKov.h"
#include "engine/WholeValue.h"

namespace
{
// Engine lock held. The position of a value just stored, as the engine's
// read would give it (0 for a slider not in use).
float positionOfValue(AKov& engine, int k, float value)
{
    return engine.isSliderUsed(uint64_t(k)) ? engine.sliderToNormalized(uint64_t(k), value) : 0.0f;
}
} // namespace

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

void KovEditor::controlToggledByKey(genericImageController* control)
{
    // Only the output switches take the focus.
    const int t = control->getTag();
    if (t >= kTagOutputL && t < kTagOutputR + kModules)
        outputSwitchEvent(t - kTagOutputL);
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

void KovEditor::tubeEvent(int k, const juce::MouseEvent& event, bool isMouseUp)
{
    if (isMouseUp && event.mods.isRightButtonDown())
    {
        // Lights shown before stay lit until the timer sees learning end.
        showMidiLearnLed(k, true);
        engine->toggleMidiLearn(k);
    }
    if (event.mods.isLeftButtonDown())
    {
        // A drag is one edit for the host, from its first move to the release;
        // it takes over an edit still held open for a one-shot edit.
        engine->beginSliderEdit(uint32_t(k));
        heldEditSince[size_t(k)] = -1.0;
        tubes[size_t(k)]->addMouseListener(&tubeReleaseWatch, false);
        sliderMoved(k, event.mods.isShiftDown());
    }
    if (isMouseUp)
        engine->endSliderEdit(uint32_t(k));
}

void KovEditor::TubeReleaseWatch::mouseUp(const juce::MouseEvent& event)
{
    for (int k = 0; k < kColumns; ++k)
        if (editor.tubes[size_t(k)].get() == event.eventComponent)
            editor.engine->endSliderEdit(uint32_t(k));
}

void KovEditor::randomButtonEvent(bool on)
{
    if (!on)
        randomizeSliders();
}

void KovEditor::midiButtonEvent(bool on)
{
    if (on)
        return;
    engine->cancelMidiLearn();
    controls[kTagMidi]->setValue(2, true);
    showMidiLearnLed(0, false);
}

void KovEditor::clipButtonEvent(bool on)
{
    // Only the press that turned the light off clears the latch; the other
    // one is undone by the timer's next look at the latch.
    if (on && engine->dsp != nullptr)
        engine->clearClipIndicator();
}

void KovEditor::toggleTempoSync()
{
    {
        EngineLock lock(engine->engineMutex);
        engine->applyPendingSliders();
    }
    // SYNC moves the sliders it puts on the tempo and its undo moves them
    // back: the host hears of each slider that moved.
    std::array<float, kColumns> before {};
    for (int k = 0; k < kColumns; ++k)
        before[size_t(k)] = engine->getSliderNormalized(uint64_t(k));
    if (engine->isTempoSynced() != 0)
        endTempoSync();
    else
        startTempoSync();
    for (int k = 0; k < kColumns; ++k)
        if (engine->getSliderNormalized(uint64_t(k)) != before[size_t(k)])
            reportSliderEdit(k);
    refreshSliderSection();
}

void KovEditor::startTempoSync()
{
    {
        EngineLock lock(engine->engineMutex);
        engine->syncToHostTempo();
    }
    if (!mainScreen)
        syncActiveModules();
}

void KovEditor::endTempoSync()
{
    {
        EngineLock lock(engine->engineMutex);
        engine->undoTempoSync();
    }
    if (!mainScreen)
        syncActiveModules();
}

void KovEditor::updateTubes(int k)
{
    const int first = k < 0 ? 0 : k;
    const int last = k < 0 ? kColumns - 1 : k;
    const auto ranges = readEngine([this] { return copySliderRanges(); });
    for (int j = first; j <= last && j < kColumns; ++j)
        showTube(j, ranges[size_t(j)]);
}

std::array<KovEditor::SliderRange, KovEditor::kColumns> KovEditor::copySliderRanges() const
{
    const PresetRecord& r = *engine->currentRecord;
    std::array<SliderRange, kColumns> ranges {};
    for (int k = 0; k < kColumns; ++k)
        ranges[size_t(k)] = {loadWhole(r.sliderMin[k]), loadWhole(r.sliderCurrent[k]), loadWhole(r.sliderMax[k])};
    return ranges;
}

void KovEditor::showTube(int k, const SliderRange& range)
{
    auto& tube = *tubes[size_t(k)];
    const int n = tube.getNumFrames();
    const float min = range.min;
    const float f = float(n) * (range.current - min) / (range.max - min);
    // Only a frame that truncates into 0 .. n is converted; an empty
    // range, NaN or a value far outside leaves the tube where it was.
    if (!(f > -1.0f && f < float(n + 1)))
        return;
    const int frame = int(f);
    tube.setValue(frame == n ? n - 1 : frame, true);
}

void KovEditor::sliderMoved(int k, bool fine)
{
    const auto& tube = *tubes[size_t(k)];
    const int frames = tube.getNumFrames();
    const int frame = tube.getValue();
    // The step comes from the range of the record the value goes into.
    const float shown = editEngine([this, k, fine, frames, frame] {
        PresetRecord& r = *engine->currentRecord;
        const float min = loadWhole(r.sliderMin[k]);
        const float range = loadWhole(r.sliderMax[k]) - min;
        const float before = engine->getSliderNormalizedLocked(uint64_t(k));
        const float step = range / float(frames - 1);
        const float value = min + float(frame) * step;
        storeWhole(r.sliderCurrent[k], value);
        float after = positionOfValue(*engine, k, value);
        if (fine)
            after = before + (after - before) / 10.0f;
        engine->setSliderNormalizedLocked(uint64_t(k), 1, after);
        return loadWhole(r.sliderCurrent[k]);
    });
    showSliderNumber(valueLabels[size_t(k)].get(), shown);
    // A fine step lands between frames: show where the value went, not the mouse.
    if (fine)
        updateTubes(k);
    engine->sliderChanged(uint32_t(k));
}

void KovEditor::randomizeSliders()
{
    static bool randomSeeded = false;
    if (!randomSeeded)
    {
        std::srand(unsigned(std::time(nullptr)));
        randomSeeded = true;
    }
    for (int k = 0; k < kColumns; ++k)
    {
        // Each slider's draw is one edit of the record current then.
        const bool drawn = editEngine([this, k] {
            PresetRecord& r = *engine->currentRecord;
            const float min = loadWhole(r.sliderMin[k]);
            const float range = loadWhole(r.sliderMax[k]) - min;
            // Below 1, not a number or beyond an int: the slider keeps its value.
            if (!(range >= 1.0f && range < 2147483648.0f))
                return false;
            const float value = float(std::rand() % int(range)) + min;
            storeWhole(r.sliderCurrent[k], value);
            engine->setSliderNormalizedLocked(uint64_t(k), 1, positionOfValue(*engine, k, value));
            return true;
        });
        if (drawn)
            reportSliderEdit(k);
    }
    refreshAll();
}

void KovEditor::reportSliderEdit(int k)
{
    // A host in touch mode ends its touch at the edit's end: begin, value and
    // end within one of its cycles would record nothing. An edit held open
    // already takes the value and waits again; a drag's edit stays the drag's.
    auto& since = heldEditSince[size_t(k)];
    if (engine->sliderChanged(uint32_t(k), true) || since >= 0.0)
        since = clock();
}

void KovEditor::endHeldEdits(bool all)
{
    const double now = clock();
    for (int k = 0; k < kColumns; ++k)
    {
        auto& since = heldEditSince[size_t(k)];
        if (since < 0.0 || (!all && now - since < kHeldEditMs))
            continue;
        since = -1.0;
        engine->endSliderEdit(uint32_t(k));
    }
}

int KovEditor::getClipIndicatorFrame()
{
    if (engine->dsp == nullptr)
        return 1;
    return loadWhole(engine->dsp->clipIndicator) != 0 ? 0 : 1;
}
