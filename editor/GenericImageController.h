#pragma once
// The one picture control of the editor: a PNG strip of equal frames, stacked
// or side by side, of which one is shown. The mouse changes the frame by the
// control's behaviour, and every event that matters goes to the editor with
// the control's tag; what an event means is the editor's business.

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class KovEditor;

class genericImageController : public juce::Component
{
public:
    // Frame arrangements in the strip.
    enum Layout
    {
        kWhole = 0,       // one frame: the whole image
        kStackedDown = 1, // stacked vertically, frame 0 at the top
        kStackedUp = 2,   // stacked vertically, frame 0 at the bottom
        kSideBySide = 3,  // side by side, frame 0 at the left
        kTube = 4,        // as kSideBySide; the tube sliders use it
    };
    // What the mouse does.
    enum Behaviour
    {
        kNone = -1,
        kDraggable = 0,
        kDragReporter = 1,
        kMultiPosition = 2,
        kToggle = 3,
        kMomentary = 4,
    };
    // Presses closer together than this (by the events' own times) are taken as one.
    static constexpr int64_t kPressGuardMs = 50;

    // Message thread. Loads fileName from the resource folder; a failed load
    // adds 1 to failures and leaves the control 0 x 0. The top-left corner
    // goes to (x, y) in the future parent.
    genericImageController(int x, int y, int layout, const juce::String& fileName, int& failures);
    ~genericImageController() override;

    void setListener(KovEditor* editor) { listener = editor; }
    void setTag(int t) { tag = t; }
    int getTag() const { return tag; }
    void setBehaviour(int b) { behaviour = b; }
    void setAbsoluteMode(bool absolute) { absoluteMode = absolute; }
    int getNumFrames() const { return numFrames; }
    int getValue() const { return value; }
    int getFrameSize() const { return frameSize; }
    void setDragAxes(bool x, bool y);
    // Both minima first.
    void setDragLimits(int minimumX, int minimumY, int maximumX, int maximumY);
    void setNumFrames(int n);
    // Frames outside 0 .. numFrames - 1 are ignored.
    void setValue(int frame, bool repaintNow);
    void setValue(int frame) { setValue(frame, true); }
    void setOn(bool on);
    bool isOn() const { return value != 0; }
    // Vertical place of a draggable control within its limits, 0 to 1; -1 without limits.
    float getFraction() const;
    void setFraction(float f);

    // 0 = not animated; the editor's timer steps the frame by it.
    int animationStep = 0;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    // A toggle that takes the keyboard focus switches with Return or Space,
    // as a click does.
    bool keyPressed(const juce::KeyPress& key) override;

private:
    // The frame the mouse points at (tubes only; others keep their frame).
    int frameFromMouse(const juce::MouseEvent& e) const;
    bool inRange(int frame) const { return frame >= 0 && frame < numFrames; }
    void report(const juce::MouseEvent& e, bool isMouseUp);
    void dragTo(const juce::MouseEvent& e);

    KovEditor* listener = nullptr;
    juce::Image strip;
    bool absoluteMode = false;
    int layout = kWhole;
    int numFrames = 1;
    int frameSize = 0;
    int value = 0;
    int behaviour = kNone;
    int tag = -1;
    int downX = 0, downY = 0;
    int minX = -1, maxX = -1, minY = -1, maxY = -1;
    bool dragX = true, dragY = true;
    int lastScreenX = 0, lastScreenY = 0;
    int64_t lastPressTime = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(genericImageController)
};
