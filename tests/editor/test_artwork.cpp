// The generated artwork in the built bundle, and how the layout uses it.

#include <gtest/gtest.h>

#include <string>

#include "EditorTestSupport.h"
#include "editor/GenericImageController.h"
#include "tools/artwork/ArtworkTable.h"

using namespace editortest;

namespace
{
// Checks the bundled artwork against its table and against an open editor. The first test loads
// each table entry through the resource loader, then compares image size and frame pixels. The
// other two build an editor and inspect component bounds or a snapshot of the window. The images
// come from the folder override that the test environment sets before the tests run, so no test
// here sets a folder itself.
bool sameFrames(const juce::Image& strip, const ArtworkEntry& e, int a, int b)
{
    // Layouts 3 and 4 hold their frames side by side, so frame a starts at x = a * frameWidth. The
    // others are stacked and start at y = a * frameHeight.
    const bool side = e.layout == 3 || e.layout == 4;
    for (int y = 0; y < e.frameHeight; ++y)
        for (int x = 0; x < e.frameWidth; ++x)
        {
            const auto pa = side ? strip.getPixelAt(a * e.frameWidth + x, y) : strip.getPixelAt(x, a * e.frameHeight + y);
            const auto pb = side ? strip.getPixelAt(b * e.frameWidth + x, y) : strip.getPixelAt(x, b * e.frameHeight + y);
            if (pa != pb)
                return false;
        }
    return true;
}
}

TEST(Artwork, EveryFileDecodesAtItsTableSize)
{
    for (const auto& e : kArtwork)
    {
        SCOPED_TRACE(e.file);
        juce::Image image;
        loadResourceImage(e.file, image);
        ASSERT_TRUE(image.isValid());
        EXPECT_EQ(image.getWidth(), artworkWidth(e));
        EXPECT_EQ(image.getHeight(), artworkHeight(e));
        // Only strips of two or three frames are compared pair by pair: three frames give (0,1),
        // (0,2) and (1,2).
        if (e.frames == 2 || e.frames == 3)
        {
            for (int a = 0; a < e.frames; ++a)
                for (int b = a + 1; b < e.frames; ++b)
                {
                    EXPECT_FALSE(sameFrames(image, e, a, b)) << a << " and " << b;
                }
        }
    }
    juce::Image tube;
    loadResourceImage("tube.png", tube);
    // The frame size comes from table index 3, so that entry has to stay the tube's if the table
    // is reordered.
    EXPECT_FALSE(sameFrames(tube, kArtwork[3], 0, 42));
}

TEST(Artwork, ControlsFitTheWindowAndLightsClearTheirTubes)
{
    OpenEditor editor;
    const auto window = editor->getLocalBounds();
    for (int i = 0; i < editor->getNumChildComponents(); ++i)
    {
        auto* c = dynamic_cast<genericImageController*>(editor->getChildComponent(i));
        if (c == nullptr)
            continue;
        SCOPED_TRACE(c->getTag());
        EXPECT_FALSE(c->getBounds().isEmpty());
        EXPECT_TRUE(window.contains(c->getBounds()));
    }
    for (int k = 0; k < 7; ++k)
        EXPECT_FALSE(editor->getMidiLearnLed(k)->getBounds().intersects(editor->getTube(k)->getBounds())) << k;
    // The thumb rests at y 94 for fraction 0, so anything lower at fraction 1 proves that it can
    // move.
    auto* thumb = editor->getControl(KovEditor::kTagScrollThumb);
    thumb->setFraction(1.0f);
    EXPECT_GT(thumb->getY(), 94) << "the thumb has travel";
}

TEST(Artwork, CaptionsShowOnlyWithTheirButtons)
{
    OpenEditor editor;
    const struct
    {
        const char* caption;
        int tag;
        juce::Rectangle<int> area;
    } captions[] = {
        {"MARKERS", KovEditor::kTagMarkerMode, {105, 40, 64, 10}},
        {"SYNC", KovEditor::kTagTempoSync, {267, 40, 56, 10}},
        {"RANDOM", KovEditor::kTagRandom, {312, 40, 56, 10}},
        {"EDIT", KovEditor::kTagEditScreen, {361, 42, 56, 10}},
        {"MIDI", KovEditor::kTagMidi, {408, 42, 56, 10}},
    };
    for (bool edit : {false, true})
    {
        editor->showEditScreen(edit);
        const auto shot = editor->createComponentSnapshot(editor->getLocalBounds());
        for (const auto& c : captions)
        {
            SCOPED_TRACE(std::string(c.caption) + (edit ? " on the edit screen" : " on the main screen"));
            // The caption's middle: its text, clear of the buttons beside it.
            const auto text = c.area.reduced(6, 0);
            bool written = false;
            for (int y = text.getY(); y < text.getBottom(); ++y)
                for (int x = text.getX(); x < text.getRight(); ++x)
                    written = written || shot.getPixelAt(x, y) != juce::Colour(ArtworkColours::kTopBar);
            // The button's own visibility is the expected value, so one table serves both screens
            // and a caption left behind by a hidden button fails.
            EXPECT_EQ(written, editor->getControl(c.tag)->isVisible());
        }
    }
}
