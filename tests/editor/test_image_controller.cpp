// The image-strip control: layouts, mouse behaviours, the press guard, the
// frame from the mouse, dragging and the fraction.

#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "editor/GenericImageController.h"

using namespace editortest;
using Ctl = genericImageController;

namespace
{
// Hues lie an eighth of the circle apart, so frames 0 to 7 differ and frame 8 would look like
// frame 0. The tests that compare colours use at most four frames.
juce::Colour frameColour(int i) { return juce::Colour::fromHSV(float(i) / 8.0f, 1.0f, 1.0f, 1.0f).withRotatedHue(0.0f); }

// A strip whose frames are painted in distinct colours, in the layout's order.
class StripFolder
{
public:
    // The folder is declared before the scope because the scope is built from it. createTempFile
    // only picks an unused name, so the directory still has to be created here.
    StripFolder() : folder(juce::File::createTempFile("korvane-strip")), scope(folder) { folder.createDirectory(); }
    ~StripFolder() { folder.deleteRecursively(); }

    // Writes a PNG holding all frames and returns its bare name, which the tests hand to the
    // control's constructor. Layouts 3 and 4 put the frames side by side and 1 and 2 stack them;
    // for any other layout the picture is a single w by h area, where a later frame would paint
    // over an earlier one.
    juce::String write(int layout, int frames, int w, int h)
    {
        const bool side = layout == 3 || layout == 4;
        const bool stacked = layout == 1 || layout == 2;
        juce::Image image(juce::Image::ARGB, side ? w * frames : w, stacked ? h * frames : h, true);
        for (int i = 0; i < frames; ++i)
        {
            // Layout 2 is stored bottom up: of three frames 20 high, frame 0 starts at row 40 and
            // frame 2 at row 0.
            const int slot = layout == 2 ? frames - 1 - i : i;
            const juce::Rectangle<int> area = side ? juce::Rectangle<int>(slot * w, 0, w, h)
                                                   : stacked ? juce::Rectangle<int>(0, slot * h, w, h)
                                                             : juce::Rectangle<int>(0, 0, w, h);
            image.clear(area, frameColour(i));
        }
        const auto name = "strip" + juce::String(count++) + ".png";
        // The stream is a local, so the file is flushed and closed by the time the caller gets the
        // name and loads it.
        juce::FileOutputStream out(folder.getChildFile(name));
        juce::PNGImageFormat().writeImageToStream(image, out);
        return name;
    }

    juce::File folder;
    ScopedResourceFolder scope;
    int count = 0;
};

// Paints the control straight into a transparent image, so no window is needed and an alpha of 0
// means nothing was drawn at the centre.
juce::Colour centreColour(Ctl& control)
{
    juce::Image shot(juce::Image::ARGB, control.getWidth(), control.getHeight(), true);
    juce::Graphics g(shot);
    control.paint(g);
    return shot.getPixelAt(control.getWidth() / 2, control.getHeight() / 2);
}

}

TEST(ImageStrip, LayoutsSizeTheControlAndShowTheirFrame)
{
    StripFolder strips;
    struct Case
    {
        int layout, frames, width, height;
    };
    for (const auto& c : {Case {0, 1, 30, 20}, Case {1, 3, 30, 20}, Case {2, 3, 30, 20}, Case {3, 4, 12, 40},
                          Case {4, 4, 12, 40}, Case {7, 1, 30, 20}})
    {
        SCOPED_TRACE(c.layout);
        int failures = 0;
        // The constructor is not told how many frames the strip has; setNumFrames cuts it up. For
        // layout 4 the file is 4 * 12 = 48 wide, and the control must end up 12 wide.
        Ctl control(5, 6, c.layout, strips.write(c.layout, c.frames, c.width, c.height), failures);
        control.setNumFrames(c.frames);
        EXPECT_EQ(failures, 0);
        EXPECT_EQ(control.getPosition(), juce::Point<int>(5, 6));
        EXPECT_EQ(control.getWidth(), c.width);
        EXPECT_EQ(control.getHeight(), c.height);
        if (c.layout == 7)
        {
            EXPECT_EQ(centreColour(control).getAlpha(), 0) << "an unknown layout paints nothing";
            continue;
        }
        EXPECT_EQ(centreColour(control), frameColour(0));
        // The last frame shows that the order is right as well as the size: in layout 2 it is the
        // topmost one in the file, in layout 1 the lowest.
        control.setValue(c.frames - 1, false);
        EXPECT_EQ(centreColour(control), frameColour(c.frames - 1));
    }
    // A count of zero leaves nothing to divide the 20-row strip by; frame size and height must
    // both come out as 0.
    int failures = 0;
    Ctl empty(0, 0, 1, strips.write(1, 2, 10, 10), failures);
    empty.setNumFrames(0);
    EXPECT_EQ(empty.getFrameSize(), 0);
    EXPECT_EQ(empty.getHeight(), 0);
}

TEST(ImageStrip, FailedLoadCountsOnceAndLeavesAnEmptyControl)
{
    StripFolder strips;
    int failures = 0;
    // The position is kept but the size is zero, and setting the frame count afterwards must not
    // count the failure again. The value is still stored although there is no picture to show it.
    Ctl control(3, 4, 4, "missing.png", failures);
    control.setNumFrames(43);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(control.getBounds(), juce::Rectangle<int>(3, 4, 0, 0));
    control.setValue(5, false);
    EXPECT_EQ(control.getValue(), 5);
}

namespace
{
// A control with behaviour b and its own strip, inside an editor that
// receives its callbacks (the editor ignores tags it does not own).
struct Rig
{
    // Order matters here: the control is handed failures by name and reads a file from strips, so
    // both are declared first and destroyed after it.
    StripFolder strips;
    int failures = 0;
    std::unique_ptr<Ctl> control;
    int reports = 0;

    Rig(int layout, int frames, int behaviour, int w = 20, int h = 10)
    {
        control = std::make_unique<Ctl>(0, 0, layout, strips.write(layout, frames, w, h), failures);
        control->setNumFrames(frames);
        control->setBehaviour(behaviour);
    }
};

// Events carry times given as offsets from this one, so the tests can step over the press guard
// without waiting.
juce::int64 t0 = 1'700'000'000'000;
}

TEST(ImageStrip, ToggleAndMomentaryFrames)
{
    Rig toggle(1, 2, Ctl::kToggle);
    auto& c = *toggle.control;
    c.mouseDown(mouseAt(c, {1, 1}, kLeft, t0));
    EXPECT_EQ(c.getValue(), 1);
    // 51 ms is the shortest gap the press guard lets through, so this counts as a second press and
    // turns the toggle back off.
    c.mouseDown(mouseAt(c, {1, 1}, kLeft, t0 + 51));
    EXPECT_EQ(c.getValue(), 0);

    Rig single(1, 1, Ctl::kToggle);
    single.control->mouseDown(mouseAt(*single.control, {1, 1}, kLeft, t0));
    EXPECT_EQ(single.control->getValue(), 0) << "a one-frame toggle never turns on";

    Rig momentary(1, 2, Ctl::kMomentary);
    auto& m = *momentary.control;
    m.mouseDown(mouseAt(m, {1, 1}, kLeft, t0));
    EXPECT_EQ(m.getValue(), 1);
    // A release only 10 ms after the press still takes effect: the guard holds back presses, not
    // releases.
    m.mouseUp(mouseAt(m, {1, 1}, kLeft, t0 + 10));
    EXPECT_EQ(m.getValue(), 0);

    Rig right(1, 2, Ctl::kMomentary);
    right.control->mouseDown(mouseAt(*right.control, {1, 1}, kRight, t0));
    EXPECT_EQ(right.control->getValue(), 0) << "right presses are ignored";
}

TEST(ImageStrip, PressGuardUsesTheEventsOwnTimes)
{
    Rig rig(1, 2, Ctl::kToggle);
    auto& c = *rig.control;
    c.mouseDown(mouseAt(c, {1, 1}, kLeft, t0));
    EXPECT_EQ(c.getValue(), 1) << "first press after construction";
    c.mouseDown(mouseAt(c, {1, 1}, kLeft, t0 + 50));
    EXPECT_EQ(c.getValue(), 1) << "50 ms later: ignored";
    // Only 1 ms after the ignored press. Had that one restarted the guard, this press would be
    // dropped too and the value would stay 1.
    c.mouseDown(mouseAt(c, {1, 1}, kLeft, t0 + 51));
    EXPECT_EQ(c.getValue(), 0) << "51 ms after the accepted press: the ignored one renewed nothing";
}

TEST(ImageStrip, AbsoluteTubeFollowsTheMouse)
{
    // The expected frames match (180 - y) * 43 / 180 cut to a whole number: row 0 gives 43, one
    // past the last frame, and row 90 gives 21.5, so 21. Row 181 gives about -0.24, which still
    // cuts to 0. Time advances by 100 ms per event to keep clear of the press guard.
    Rig rig(4, 43, Ctl::kMultiPosition, 22, 180);
    auto& tube = *rig.control;
    tube.setAbsoluteMode(true);
    tube.setValue(20, false);
    juce::int64 t = t0;
    tube.mouseDown(mouseAt(tube, {5, 0}, kLeft, t += 100));
    EXPECT_EQ(tube.getValue(), 20) << "the top row gives 43: no frame";
    tube.mouseDown(mouseAt(tube, {5, 179}, kLeft, t += 100));
    EXPECT_EQ(tube.getValue(), 0) << "bottom row";
    tube.setValue(20, false);
    tube.mouseDrag(mouseAt(tube, {5, 181}, kLeft, t += 100));
    EXPECT_EQ(tube.getValue(), 0) << "just below the control";
    tube.mouseDrag(mouseAt(tube, {5, 90}, kLeft, t += 100));
    EXPECT_EQ(tube.getValue(), 21);

    tube.setValue(10, false);
    tube.mouseDown(mouseAt(tube, {5, 0}, kLeft | kShift, t += 100));
    EXPECT_EQ(tube.getValue(), 10) << "Shift press does nothing";
    // Row 10 stands for frame 40 and row 170 for frame 2, yet each Shift drag event moves the
    // value by one only: 10 to 11, then back to 10.
    tube.mouseDrag(mouseAt(tube, {5, 10}, kLeft | kShift, t += 100));
    EXPECT_EQ(tube.getValue(), 11) << "Shift drag: one step towards the mouse";
    tube.mouseDrag(mouseAt(tube, {5, 170}, kLeft | kShift, t += 100));
    EXPECT_EQ(tube.getValue(), 10);
}

TEST(ImageStrip, ZeroHeightTubeKeepsItsFrame)
{
    StripFolder strips;
    int failures = 0;
    // The missing file gives a tube of height 0, for which no row can be turned into a frame.
    // Press and drag must both leave the value at 7.
    Ctl tube(0, 0, 4, "none.png", failures);
    tube.setNumFrames(43);
    tube.setBehaviour(Ctl::kMultiPosition);
    tube.setAbsoluteMode(true);
    tube.setValue(7, false);
    tube.mouseDown(mouseAt(tube, {0, 0}, kLeft, t0));
    tube.mouseDrag(mouseAt(tube, {0, 5}, kLeft, t0 + 100));
    EXPECT_EQ(tube.getValue(), 7);
}

TEST(ImageStrip, RelativeModeStepsPerDragEvent)
{
    Rig rig(4, 10, Ctl::kMultiPosition, 10, 50);
    auto& c = *rig.control;
    c.setValue(5, false);
    c.mouseDown(mouseAt(c, {2, 20}, kLeft, t0));
    EXPECT_EQ(c.getValue(), 5) << "relative press changes nothing";
    // Only the direction since the previous event counts, not the distance: 20 to 25 is one step
    // down. Row 22 is then a step up although it lies below the pressed row, and a drag that stays
    // on its row also steps up.
    c.mouseDrag(mouseAt(c, {2, 25}, kLeft, t0 + 10));
    EXPECT_EQ(c.getValue(), 4) << "down";
    c.mouseDrag(mouseAt(c, {2, 22}, kLeft, t0 + 20));
    EXPECT_EQ(c.getValue(), 5) << "up";
    c.mouseDrag(mouseAt(c, {9, 22}, kLeft, t0 + 30));
    EXPECT_EQ(c.getValue(), 6) << "level";
}

TEST(ImageStrip, DraggingStopsAtTheLimits)
{
    StripFolder strips;
    juce::Component parent;
    parent.setBounds(0, 0, 400, 500);
    int failures = 0;
    Ctl thumb(310, 94, 0, strips.write(0, 1, 10, 24), failures);
    thumb.setBehaviour(Ctl::kDraggable);
    parent.addAndMakeVisible(thumb);
    EXPECT_FLOAT_EQ(thumb.getFraction(), -1.0f) << "limits unset";

    // Without limits no vertical move.
    thumb.mouseDown(mouseAt(thumb, {5, 5}, kLeft, t0));
    // Dragging is by the grabbed point, so without limits this would otherwise have carried the
    // thumb 45 rows down.
    thumb.mouseDrag(mouseAt(thumb, {5, 50}, kLeft, t0 + 10));
    EXPECT_EQ(thumb.getY(), 94);

    thumb.setDragAxes(false, true);
    thumb.setDragLimits(310, 94, 310, 433);
    thumb.mouseDown(mouseAt(thumb, {5, 5}, kLeft, t0 + 100));
    // Pressed at row 5 and dragged to row 105 of the thumb, it moves by 100: from 94 to 194.
    thumb.mouseDrag(mouseAt(thumb, {5, 105}, kLeft, t0 + 110));
    EXPECT_EQ(thumb.getY(), 194);
    // The limit 433 is for the thumb's bottom edge. With a height of 24 its top stops at 409,
    // which leaves a travel of 409 - 94 = 315 rows.
    thumb.mouseDrag(mouseAt(thumb, {5, 400}, kLeft, t0 + 120));
    EXPECT_EQ(thumb.getY(), 433 - 24) << "past the end: at the end";
    EXPECT_EQ(thumb.getFraction(), 1.0f);
    thumb.mouseDrag(mouseAt(thumb, {5, -400}, kLeft, t0 + 130));
    EXPECT_EQ(thumb.getY(), 94) << "past the top: at the top";
    EXPECT_EQ(thumb.getX(), 310);

    thumb.setTopLeftPosition(310, 94);
    EXPECT_EQ(thumb.getFraction(), 0.0f);
    thumb.setTopLeftPosition(310, 433 - 24);
    EXPECT_EQ(thumb.getFraction(), 1.0f);
    thumb.setTopLeftPosition(310, 94 + 200);
    EXPECT_NEAR(thumb.getFraction(), 200.0f / 315.0f, 1e-6f);
    // Fractions outside 0 to 1 are refused, not clamped: the thumb stays at 294, where clamping
    // would have sent it to 409 or 94.
    thumb.setFraction(1.5f);
    thumb.setFraction(-0.1f);
    EXPECT_EQ(thumb.getY(), 294);
    // Half of 315 is 157.5, cut to 157 whole rows.
    thumb.setFraction(0.5f);
    EXPECT_EQ(thumb.getY(), 94 + 157);

    // Limits exactly one thumb height apart leave no travel to divide by, so the fraction is 0.
    // The -1 seen earlier is kept for limits that are not set.
    thumb.setDragLimits(310, 94, 310, 94 + 24);
    EXPECT_EQ(thumb.getFraction(), 0.0f) << "zero travel";
}

TEST(ImageStrip, ReportsTheEventsItsBehaviourNames)
{
    // Tagged as the logo, each report flips the editor's about box.
    OpenEditor editor;
    auto* box = editor->getControl(KovEditor::kTagAboutBox);
    int reports = 0;
    bool last = box->isVisible();
    // Sees a report as a change of the box's visibility since the last call, so it must be called
    // after each single event: two reports in between would cancel out. The total runs on through
    // the blocks below, which is why their expected numbers do not restart at 0.
    auto count = [&] {
        if (box->isVisible() != last)
            ++reports;
        last = box->isVisible();
        return reports;
    };
    // The editor is declared before the rigs, so it outlives the controls that report to it.
    auto make = [&](Rig& rig) {
        rig.control->setListener(editor.editor);
        rig.control->setTag(KovEditor::kTagLogo);
        return rig.control.get();
    };
    {
        Rig rig(1, 1, Ctl::kMomentary);
        auto* c = make(rig);
        c->mouseDown(mouseAt(*c, {1, 1}, kLeft, t0));
        EXPECT_EQ(count(), 0) << "one-frame momentary press";
        c->mouseUp(mouseAt(*c, {1, 1}, kLeft, t0 + 10));
        EXPECT_EQ(count(), 1) << "its release";
        // Right presses are ignored, but a right release is reported all the same.
        c->mouseUp(mouseAt(*c, {1, 1}, kRight, t0 + 20));
        EXPECT_EQ(count(), 2) << "right release";
    }
    {
        Rig rig(4, 43, Ctl::kMultiPosition, 22, 180);
        auto* c = make(rig);
        c->setAbsoluteMode(true);
        c->mouseDown(mouseAt(*c, {1, 100}, kLeft | kShift, t0));
        EXPECT_EQ(count(), 2) << "Shift press";
        c->mouseDrag(mouseAt(*c, {1, 90}, kLeft | kShift, t0 + 10));
        EXPECT_EQ(count(), 3) << "Shift drag";
        // With Shift held the drag reports and the release does not; without it the release does.
        c->mouseUp(mouseAt(*c, {1, 90}, kLeft | kShift, t0 + 20));
        EXPECT_EQ(count(), 3) << "Shift release";
        c->mouseUp(mouseAt(*c, {1, 90}, kLeft, t0 + 30));
        EXPECT_EQ(count(), 4) << "plain release";
    }
    {
        Rig rig(1, 2, Ctl::kToggle);
        auto* c = make(rig);
        // Neither a drag nor a release without a press adds to the count, which still stands at 4
        // from the tube.
        c->mouseDrag(mouseAt(*c, {1, 1}, kLeft, t0));
        c->mouseUp(mouseAt(*c, {1, 1}, kLeft, t0 + 10));
        EXPECT_EQ(count(), 4) << "a toggle reports only presses";
        c->mouseDown(mouseAt(*c, {1, 1}, kLeft, t0 + 100));
        EXPECT_EQ(count(), 5);
    }
}
