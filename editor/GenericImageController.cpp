/*
 * Draws one frame of an image strip and turns mouse and key input into a new frame or a new place.
 * setNumFrames derives the component's size from the strip, and paint copies the frame that value
 * selects. mouseDown records where the press began, which dragTo and the relative drag need later.
 * Mouse changes are reported to the listener after they are made, so it reads the new state. The
 * drag limits also define the fraction that a scroll thumb shows.
 */
#include "editor/GenericImageController.h"

#include <cmath>

#include "editor/KovEditor.h"
#include "editor/ResourceImages.h"

genericImageController::genericImageController(int x, int y, int layoutCode, const juce::String& fileName, int& failures)
    : layout(layoutCode)
{
    loadResourceImage(fileName, strip);
    if (!strip.isValid())
        ++failures;
    // One frame gives the control the whole image's size until the caller sets the real count.
    setNumFrames(1);
    setTopLeftPosition(x, y);
}

genericImageController::~genericImageController() = default;

void genericImageController::setDragAxes(bool x, bool y)
{
    dragX = x;
    dragY = y;
}

void genericImageController::setDragLimits(int minimumX, int minimumY, int maximumX, int maximumY)
{
    minX = minimumX;
    minY = minimumY;
    maxX = maximumX;
    maxY = maximumY;
}

void genericImageController::setNumFrames(int n)
{
    numFrames = n;
    const int w = strip.getWidth();
    const int h = strip.getHeight();
    switch (layout)
    {
        case kStackedDown:
        case kStackedUp:
            // Whole pixels only: a strip 100 high with 3 frames gives 33. A count of 0 gives size
            // 0 instead of a division by zero.
            frameSize = n > 0 ? h / n : 0;
            setSize(w, frameSize);
            break;
        case kSideBySide:
        case kTube:
            frameSize = n > 0 ? w / n : 0;
            setSize(frameSize, h);
            break;
        default:
            setSize(w, h);
            break;
    }
}

void genericImageController::setValue(int frame, bool repaintNow)
{
    if (!inRange(frame))
        return;
    value = frame;
    if (repaintNow)
        repaint();
}

void genericImageController::setOn(bool on)
{
    // On is frame 1 and needs a second frame; a strip with one frame stays at 0.
    if (on ? numFrames >= 2 : numFrames > 0)
        setValue(on ? 1 : 0, true);
}

float genericImageController::getFraction() const
{
    if (minY < 0 || maxY < 0)
        return -1.0f;
    // maxY limits the bottom edge, so the height comes off. With limits 87 and 437 and a thumb 50
    // high the travel is 300, and a top at 237 gives 0.5.
    const int travel = maxY - strip.getHeight() - minY;
    // No travel: the thumb can only be at the top.
    if (travel <= 0)
        return 0.0f;
    const float f = float(getY() - minY) / float(travel);
    if (f < 0.001f)
        return 0.0f;
    if (f > 0.99f)
        return 1.0f;
    return f;
}

void genericImageController::setFraction(float f)
{
    // Written as a negated range so that NaN is refused too.
    if (!(f >= 0.0f && f <= 1.0f))
        return;
    setTopLeftPosition(getX(), int(float(maxY - strip.getHeight() - minY) * f + float(minY)));
}

void genericImageController::paint(juce::Graphics& g)
{
    if (!strip.isValid())
        return;
    int sx = 0, sy = 0;
    switch (layout)
    {
        case kWhole: break;
        case kStackedDown: sy = value * frameSize; break;
        // Counted from the bottom: with 4 frames of 20 pixels, frame 0 starts at 60 and frame 3 at
        // 0.
        case kStackedUp: sy = (numFrames - 1 - value) * frameSize; break;
        case kSideBySide:
        case kTube: sx = value * frameSize; break;
        default: return;
    }
    g.drawImage(strip, 0, 0, getWidth(), getHeight(), sx, sy, getWidth(), getHeight(), false);
}

int genericImageController::frameFromMouse(const juce::MouseEvent& e) const
{
    const int h = getHeight();
    if ((layout != kSideBySide && layout != kTube) || h <= 0)
        return value;
    // Measured up from the bottom edge: at height 100 with 10 frames, y 30 gives 7. The very top,
    // y 0, gives 10, which the callers' range test drops.
    const float candidate = float(h - e.y) * float(numFrames) / float(h);
    float result = candidate;
    // With Shift the frame moves one step towards the mouse: from 3 with the mouse at 7 it goes to
    // 4.
    if (candidate != float(value) && e.mods.isShiftDown())
        result = candidate > float(value) ? float(value + 1) : float(value - 1);
    // Far off the control: no frame (the callers take only 0 .. numFrames - 1).
    if (!(std::fabs(result) < 1.0e9f))
        return -1;
    // Needs the bound above, because converting a float outside int's range is undefined.
    return int(result);
}

void genericImageController::report(const juce::MouseEvent& e, bool isMouseUp)
{
    if (listener != nullptr)
        listener->handleControlEvent(this, e, false, isMouseUp);
}

void genericImageController::mouseDown(const juce::MouseEvent& e)
{
    if (!e.mods.isLeftButtonDown())
        return;
    const int64_t now = e.eventTime.toMilliseconds();
    // An ignored press does not move lastPressTime: after one at 1000 ms, 1030 is dropped but 1060
    // counts. Zero means no press yet.
    if (lastPressTime != 0 && now >= lastPressTime && now - lastPressTime <= kPressGuardMs)
        return;
    downX = e.x;
    downY = e.y;
    lastPressTime = now;
    lastScreenX = e.getScreenX();
    lastScreenY = e.getScreenY();

    switch (behaviour)
    {
        case kMultiPosition:
            // In relative mode, or with Shift, the press alone changes and reports nothing; the
            // drag does the work.
            if (absoluteMode && !e.mods.isShiftDown())
            {
                const int frame = frameFromMouse(e);
                if (inRange(frame))
                    setValue(frame, true);
                report(e, false);
            }
            break;
        case kToggle:
            if (value != 0)
                setOn(false);
            else
                setOn(true);
            report(e, false);
            break;
        case kMomentary:
            if (numFrames >= 2)
            {
                setValue(1, true);
                report(e, false);
            }
            break;
        default: break;
    }
}

void genericImageController::dragTo(const juce::MouseEvent& e)
{
    auto* parent = getParentComponent();
    // Taken in the parent's coordinates because the control itself moves during the drag.
    // Subtracting the press point keeps the same spot under the mouse.
    const auto inParent = parent != nullptr ? e.getEventRelativeTo(parent).getPosition() : e.getPosition() + getPosition();
    int nx = inParent.x - downX;
    int ny = inParent.y - downY;
    // A drag past an end stops at that end, so a fast drag reaches it too;
    // without limits on an axis the control keeps its place on it.
    ny = minY >= 0 && maxY >= 0 ? juce::jlimit(minY, juce::jmax(minY, maxY - getHeight()), ny) : getY();
    // jmax keeps the upper limit from falling below the lower: limits 10 and 40 with a width of 50
    // pin the control at 10.
    nx = minX >= 0 && maxX >= 0 ? juce::jlimit(minX, juce::jmax(minX, maxX - getWidth()), nx) : getX();
    if (dragX && dragY)
        setTopLeftPosition(nx, ny);
    else if (dragY)
        setTopLeftPosition(getX(), ny);
    else if (dragX)
        setTopLeftPosition(nx, getY());
}

void genericImageController::mouseDrag(const juce::MouseEvent& e)
{
    if (!e.mods.isLeftButtonDown())
        return;
    switch (behaviour)
    {
        case kToggle:
        case kMomentary: break;
        case kDraggable:
            dragTo(e);
            report(e, false);
            break;
        case kMultiPosition:
            if (absoluteMode)
            {
                const int frame = frameFromMouse(e);
                if (inRange(frame))
                    setValue(frame, !e.mods.isShiftDown());
            }
            else
            {
                // One frame per event, whatever the distance: down lowers it, and anything else, a
                // purely sideways move included, raises it.
                const int frame = e.getScreenY() > lastScreenY ? value - 1 : value + 1;
                if (inRange(frame))
                    setValue(frame, true);
            }
            report(e, false);
            break;
        default: report(e, false); break;
    }
    // Updated after the switch, so the relative drag compares with the previous event.
    lastScreenX = e.getScreenX();
    lastScreenY = e.getScreenY();
}

void genericImageController::mouseUp(const juce::MouseEvent& e)
{
    if (behaviour == kMomentary)
    {
        if (numFrames > 0)
            setValue(0, true);
        report(e, true);
    }
    else if (behaviour == kMultiPosition && !e.mods.isShiftDown())
    {
        report(e, true);
    }
}

bool genericImageController::keyPressed(const juce::KeyPress& key)
{
    if (behaviour != kToggle || !getWantsKeyboardFocus()
        || (key != juce::KeyPress::returnKey && key != juce::KeyPress::spaceKey))
        return false;
    // There is no mouse event to pass to report, so the listener has a separate call, made after
    // the switch.
    setOn(!isOn());
    if (listener != nullptr)
        listener->controlToggledByKey(this);
    return true;
}
