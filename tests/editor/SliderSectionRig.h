#pragma once
// A small slider section for the editor tests: slider 0 in use on 0..100 at
// 50 (linear), slider 3 without targets, the timer driven by hand, and the
// held edits timed on the mouse events' clock.

#include <juce_gui_basics/juce_gui_basics.h>

#include "EditorTestSupport.h"
#include "editor/GenericImageController.h"
#include "engine/AKov.h"

namespace editortest
{
struct SliderSectionRig
{
    OpenEditor editor;
    AKov& engine;
    PresetRecord& rec;
    int ticks = 0;
    juce::int64 clock = 1'700'000'000'000;

    SliderSectionRig() : engine(*editor.processor.getEngine()), rec(*engine.currentRecord)
    {
        editor->stopTimer();
        editor->setClock([this] { return double(clock); });
        rec.sliderMin[0] = 0.0f;
        rec.sliderMax[0] = 100.0f;
        rec.sliderCurrent[0] = 50.0f;
        engine.sliderCurve[0] = kCurveLinear;
        for (auto& target : rec.sliderTarget[3])
            target = 0;
        editor->refreshAll();
        tick();
    }

    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i, ++ticks)
            editor->timerCallback();
    }
    // A tick late enough to end every one-shot edit held open.
    void settle()
    {
        clock += juce::int64(KovEditor::kHeldEditMs);
        tick();
    }
    // Up to and including the editor's next 16th tick.
    void tickToPoll()
    {
        do
            tick();
        while (ticks % 16 != 0);
    }

    juce::Label& row(KovEditor::LabelRow r, int k) const { return *editor->getRowLabel(r, k); }
    juce::String text(KovEditor::LabelRow r, int k) const { return row(r, k).getText(); }

    // Typing into a label and committing it, as the user does.
    static void type(juce::Label& label, const juce::String& typed)
    {
        label.showEditor();
        label.getCurrentTextEditor()->setText(typed, false);
        label.hideEditor(false);
    }

    genericImageController& tube(int k) const { return *editor->getTube(k); }
    // A press (left button) at height y inside tube k, then its release.
    void click(genericImageController& c, int y, int modifiers)
    {
        c.mouseDown(mouseAt(c, {5, y}, modifiers, clock += 100));
        c.mouseUp(mouseAt(c, {5, y}, modifiers, clock += 10));
    }
    void drag(genericImageController& c, int y, int modifiers) { c.mouseDrag(mouseAt(c, {5, y}, modifiers, clock += 10)); }
    // A release of a momentary or toggle control after its press.
    void press(int tag) { editor->getControl(tag)->mouseDown(mouseAt(*editor->getControl(tag), {2, 2}, kLeft, clock += 100)); }
    void release(int tag) { editor->getControl(tag)->mouseUp(mouseAt(*editor->getControl(tag), {2, 2}, kLeft, clock += 10)); }
};

// The row of tube k whose frame is f: the tube reads (h - y) * 43 / h.
inline int rowOfFrame(const genericImageController& tube, int f)
{
    const int h = tube.getHeight();
    return h - int((float(f) + 0.5f) * float(h) / 43.0f);
}
}
