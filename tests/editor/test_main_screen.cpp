// The window as built: layout, the failure report, the screen switch and the
// about box.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "editor/GenericImageController.h"
#include "editor/KovModule.h"
#include "engine/AKov.h"

using namespace editortest;
using Ctl = genericImageController;

namespace
{
// Opens the window once or more in each test and checks what it holds: where controls sit, which
// frame they show, what is visible and which colours get painted. Clicks are sent by calling the
// mouse handlers directly with made-up times counted from t0, so no real pointer or clock is
// involved. After a dialog is answered, the tests drain the message queue before they look for the
// result. The table of placed controls serves the layout test, and the two pixel helpers serve the
// tests that take snapshots.
struct Placed
{
    int tag;
    // Top left corner relative to the parent, as getPosition() gives it.
    int x, y;
    // The frame shown at the start, compared with getValue() and counted from 0: tag 5 has three
    // frames and opens on 2, its last.
    int frame;
    bool visible;
};

// The main row by tag as the window opens (the clip light clear: frame 1).
constexpr Placed kMainRow[] = {
    {2, 277, 23, 0, true},   {3, 322, 23, 0, true},    {4, 367, 25, 0, true},  {5, 416, 23, 2, true},
    {6, 527, 16, 0, true},   {7, 251, 152, 0, false},  {8, 705, 62, 1, true},  {9, 119, 23, 0, false},
    {10, 308, 87, 0, true},  {11, 308, 434, 0, true},
    // Program 0's category fits its list: no thumb.
    {12, 310, 94, 0, false},
};

// Start of the event times, in milliseconds. Tests add small steps to it to keep their clicks in
// order.
juce::int64 t0 = 1'700'000'000'000;

// Sends the mouse-up alone, with no press before it. The logo and the about box act on the
// release, so this is enough to open and close the box.
void release(Ctl& control, juce::Point<int> at, juce::int64 ms)
{
    control.mouseUp(mouseAt(control, at, kLeft, ms));
}
}

TEST(MainScreen, ControlsSitWhereTheLayoutPutsThem)
{
    OpenEditor editor;
    EXPECT_EQ(editor->getWidth(), 730);
    EXPECT_EQ(editor->getHeight(), 460);
    // With no failure counted and no report open, the frame counts and sizes read below come from
    // artwork that did load.
    EXPECT_EQ(editor->getImageFailures(), 0);
    EXPECT_EQ(editor->getOpenDialog(), nullptr);

    for (const auto& p : kMainRow)
    {
        SCOPED_TRACE(p.tag);
        auto* c = editor->getControl(p.tag);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->getTag(), p.tag);
        EXPECT_EQ(c->getPosition(), juce::Point<int>(p.x, p.y));
        EXPECT_EQ(c->getValue(), p.frame);
        EXPECT_EQ(c->isVisible(), p.visible);
        EXPECT_GT(c->getWidth(), 0);
    }
    EXPECT_EQ(editor->getControl(8)->animationStep, 1);
    EXPECT_EQ(editor->getControl(5)->animationStep, 1);
    EXPECT_EQ(editor->getControl(5)->getNumFrames(), 3);
    EXPECT_EQ(editor->getControl(4)->animationStep, 0);

    for (int k = 0; k < 7; ++k)
    {
        SCOPED_TRACE(k);
        auto* tube = editor->getTube(k);
        auto* light = editor->getMidiLearnLed(k);
        // Columns lie 50 pixels apart and a light sits one pixel left of and six above its tube:
        // column 2 has its tube at (484, 151) and its light at (483, 145).
        EXPECT_EQ(tube->getPosition(), juce::Point<int>(384 + 50 * k, 151));
        EXPECT_EQ(light->getPosition(), juce::Point<int>(383 + 50 * k, 145));
        // The tube and the light of a column share one tag, so the tag alone cannot tell them
        // apart; hence the separate getters.
        EXPECT_EQ(tube->getTag(), 434543 + k);
        EXPECT_EQ(light->getTag(), 434543 + k);
        EXPECT_EQ(tube->getNumFrames(), 43);
        EXPECT_EQ(tube->getValue(), 0);
        EXPECT_FALSE(light->isVisible());
        // Program 0 uses sliders 0 to 3; the other columns are hidden.
        EXPECT_EQ(tube->isVisible(), k < 4);
    }
    // The last column as a plain number, 384 + 50 * 6 = 684, to check the formula used in the
    // loop.
    EXPECT_EQ(editor->getTube(6)->getPosition(), juce::Point<int>(684, 151));

    for (int m = 0; m < 8; ++m)
    {
        SCOPED_TRACE(m);
        auto* button = editor->getModule(m)->moduleButton.get();
        // Modules 0 to 7 have the tags 14 to 21. Their buttons belong to the edit screen, so they
        // start hidden.
        EXPECT_EQ(button->getTag(), 14 + m);
        EXPECT_EQ(button->getValue(), 0);
        EXPECT_FALSE(button->isVisible());
    }
    // Panels stand four to a row. Module 5 is column 1, row 1 and module 3 is column 3, row 0: two
    // columns apart makes 2 * 179 = 358 pixels across, and one row makes 192 down.
    EXPECT_EQ(editor->getModule(5)->moduleButton->getPosition(), juce::Point<int>(192, 273));
    EXPECT_EQ(editor->getModule(3)->moduleButton->getPosition(), juce::Point<int>(550, 81));

    // On the main screen the about box lies above every child it covers: the
    // four controls made after it sit clear of it, and the panels made after
    // them are hidden.
    auto* about = editor->getControl(KovEditor::kTagAboutBox);
    // The child order is the drawing order: a higher index lies in front. A component that is no
    // child gives -1, which the assertion below catches before the loop starts from a wrong index.
    const int box = editor->getIndexOfChildComponent(about);
    ASSERT_GE(box, 0);
    for (int i = box + 1; i < editor->getNumChildComponents(); ++i)
    {
        auto* child = editor->getChildComponent(i);
        // A child in front of the box may overlap it while hidden, or be visible while clear of
        // it; both at once is the failure. The box is still hidden here, but its bounds already
        // count.
        EXPECT_FALSE(child->isVisible() && child->getBounds().intersects(about->getBounds())) << i;
    }
}

// Four rows of seven labels share the same column positions and differ in height, width and font,
// so one table row describes a whole label row.
TEST(MainScreen, LabelRowsAndDescription)
{
    OpenEditor editor;
    struct Row
    {
        KovEditor::LabelRow row;
        int y, w, h, font;
    };
    for (const auto& r : {Row {KovEditor::kMaxRow, 84, 46, 23, 11}, Row {KovEditor::kValueRow, 116, 46, 23, 11},
                          Row {KovEditor::kMinRow, 335, 46, 23, 11}, Row {KovEditor::kNameRow, 366, 43, 31, 10}})
        for (int k = 0; k < 7; ++k)
        {
            SCOPED_TRACE(testing::Message() << r.row << " " << k);
            auto* label = editor->getRowLabel(r.row, k);
            // Column 6 starts at 372 + 300 = 672. In the name row, 43 pixels wide, it ends at 715,
            // which is also the right edge of the description below: 372 + 343.
            EXPECT_EQ(label->getBounds(), juce::Rectangle<int>(372 + 50 * k, r.y, r.w, r.h));
            EXPECT_FLOAT_EQ(label->getFont().getHeight(), float(r.font));
            // One click opens the label for typing, and clicking elsewhere keeps the typed text
            // instead of throwing it away.
            EXPECT_TRUE(label->isEditableOnSingleClick());
            EXPECT_FALSE(label->isEditableOnDoubleClick());
            EXPECT_FALSE(label->doesLossOfFocusDiscardChanges());
            EXPECT_EQ(label->getJustificationType(), juce::Justification::centred);
        }
    auto* description = editor->getDescriptionLabel();
    EXPECT_EQ(description->getBounds(), juce::Rectangle<int>(372, 409, 343, 31));
    EXPECT_FLOAT_EQ(description->getFont().getHeight(), 12.0f);
    EXPECT_TRUE(description->isEditableOnSingleClick());
    // The slider section colours the description; the rows keep V2's black.
    EXPECT_EQ(description->findColour(juce::Label::textColourId), juce::Colour(0, 0, 255));
    EXPECT_EQ(editor->getRowLabel(KovEditor::kNameRow, 0)->findColour(juce::Label::textColourId), juce::Colours::black);
}

// Each case opens an editor on a copy of the artwork with some or none of it gone, then checks the
// failure count and the single dialog that reports it.
TEST(MainScreen, MissingArtworkIsReportedOnceInsideTheWindow)
{
    struct Case
    {
        // Holds at most one name; the loop below makes a copy for exactly one and leaves the
        // artwork alone when the list is empty.
        std::vector<const char*> removed;
        // Takes all the artwork away; the list of names is not looked at then.
        bool all;
        // Counts failed loads, not absent files: the one file tube.png makes 7 failures, as many
        // as there are tubes.
        int failures;
    };
    const Case cases[] = {
        {{}, false, 0},
        {{"clip_button.png"}, false, 1},
        {{"tube.png"}, false, 7},
        {{}, true, 291},
        {{"main_background.png"}, false, 1},
        {{"edit_screen_background.png"}, false, 1},
    };
    // Taken before any editor opens, so an equal count later shows that the report did not become
    // a desktop window of its own.
    const int desktopWindows = juce::Desktop::getInstance().getNumComponents();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.failures);
        // Declared before the editor, so that the changed artwork is in place while the editor
        // loads its images and goes away after it. It stays null in the first case, which uses the
        // artwork as it is.
        std::unique_ptr<ArtworkCopy> art;
        if (c.all)
            art = std::make_unique<ArtworkCopy>(std::initializer_list<const char*> {}, true);
        else if (c.removed.size() == 1)
            art = std::make_unique<ArtworkCopy>(std::initializer_list<const char*> {c.removed[0]});
        OpenEditor editor;
        EXPECT_EQ(editor->getWidth(), 730) << "a missing background keeps the window's size";
        EXPECT_EQ(editor->getHeight(), 460);
        EXPECT_EQ(editor->getImageFailures(), c.failures);
        auto* dialog = editor->getOpenDialog();
        if (c.failures == 0)
        {
            EXPECT_EQ(dialog, nullptr);
            continue;
        }
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getHeading(), "Korvane Error");
        // The count goes in front of a fixed text, so a single failure reads "1 images could not
        // be loaded!".
        EXPECT_EQ(dialog->getText(), juce::String(c.failures) + " images could not be loaded!");
        EXPECT_EQ(dialog->getParentComponent(), editor.editor);
        // The dialog is a child that covers the whole window.
        EXPECT_EQ(dialog->getBounds(), editor->getLocalBounds());
        EXPECT_EQ(juce::Desktop::getInstance().getNumComponents(), desktopWindows);
        // The editor goes with the dialog still open.
    }
    // Runs whatever the closed editors left in the queue, so that nothing of it reaches the next
    // test.
    drainMessages();
}

// A second dialog waits until the first is answered. The answers go into one list, whose order
// shows which callback ran when.
TEST(MainScreen, DialogsQueueAndReportTheirAnswer)
{
    OpenEditor editor;
    std::vector<int> answers;
    // The third argument asks for a Cancel button. The two callbacks push different numbers, 0 or
    // 1 here and 10 or 11 below, so each entry tells both the dialog and its answer.
    editor->showDialog("One", "first", true, [&](bool ok) { answers.push_back(ok ? 1 : 0); });
    editor->showDialog("Two", "second", false, [&](bool ok) { answers.push_back(ok ? 11 : 10); });
    ASSERT_NE(editor->getOpenDialog(), nullptr);
    EXPECT_EQ(editor->getOpenDialog()->getHeading(), "One");
    // Escape answers false, which pushes 0. The next dialog is looked for after the queue has run.
    EXPECT_TRUE(editor->getOpenDialog()->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    drainMessages();
    ASSERT_EQ(answers, std::vector<int>({0}));
    ASSERT_NE(editor->getOpenDialog(), nullptr);
    EXPECT_EQ(editor->getOpenDialog()->getHeading(), "Two");
    EXPECT_FALSE(editor->getOpenDialog()->hasCancel());
    // Return answers true, also in a dialog without Cancel, and pushes 11.
    editor->getOpenDialog()->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    drainMessages();
    EXPECT_EQ(answers, std::vector<int>({0, 11}));
    EXPECT_EQ(editor->getOpenDialog(), nullptr);

    // An answer that arrives after the editor went is dropped.
    {
        OpenEditor gone;
        gone->showDialog("Three", "third", false, [&](bool) { answers.push_back(99); });
        // The queue is not drained before the scope ends, so the editor is destroyed while the
        // answer is still on its way.
        gone->getOpenDialog()->close(true);
    }
    drainMessages();
    // A late answer would have pushed 99 and made it three.
    EXPECT_EQ(answers.size(), 2u);
}

namespace
{
// The colour most pixels of the area have.
juce::Colour mostCommonColour(const juce::Image& image, juce::Rectangle<int> area)
{
    // Keyed by the full ARGB value, so pixels that differ in alpha alone count as different
    // colours.
    std::map<juce::uint32, int> counts;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            ++counts[image.getPixelAt(x, y).getARGB()];
    // The area needs at least one pixel, since an empty map has no first entry to return.
    auto best = counts.begin();
    // The comparison is strict, so on a tie the lower ARGB value wins: with five black and five
    // white opaque pixels the result is black.
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it->second > best->second)
            best = it;
    return juce::Colour(best->first);
}

// True as soon as one pixel of the area comes close to the wanted colour. Text is drawn with soft
// edges, so an exact match could miss a caption that is plainly there.
bool hasColourNear(const juce::Image& image, juce::Rectangle<int> area, juce::Colour wanted)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt(x, y);
            // The differences of red, green and blue are added up and alpha is left out. For 16,
            // 64, 192 a pixel of 30, 80, 210 gives 14 + 16 + 18 = 48 and matches; a sum of 60 does
            // not.
            if (std::abs(c.getRed() - wanted.getRed()) + std::abs(c.getGreen() - wanted.getGreen())
                    + std::abs(c.getBlue() - wanted.getBlue()) < 60)
                return true;
        }
    return false;
}
}

TEST(MainScreen, DialogsAreDrawnInTheWindowsOwnStyle)
{
    OpenEditor editor;
    editor->showDialog("Move the slaves too?", "Korvane", true);
    auto& dialog = *editor->getOpenDialog();
    // Taken over the local bounds, which start at 0, 0, so positions inside the dialog can be used
    // as pixel positions without any shift.
    const auto shot = dialog.createComponentSnapshot(dialog.getLocalBounds());
    const auto box = dialog.getBoxBounds();
    // The plain fill covers more of the box than the frame, the texts and the buttons, so the most
    // common colour is the fill.
    EXPECT_EQ(mostCommonColour(shot, box), juce::Colour(EditorDialog::kBoxColour));
    EXPECT_EQ(shot.getPixelAt(box.getX() + 1, box.getCentreY()), EditorColours::kPanelFrame);
    EXPECT_TRUE(hasColourNear(shot, box.withHeight(40), EditorColours::kHeading)) << "the heading";
    // OK and Cancel: flat faces with a dark edge and light bold captions, as
    // the window's own buttons, not the framework's glossy ones. OK, the
    // default, has the panels' blue edge.
    ASSERT_EQ(dialog.getNumChildComponents(), 2);
    for (auto* button : dialog.getChildren())
    {
        SCOPED_TRACE(button->getName());
        const auto face = button->getBounds();
        const bool isDefault = button == &dialog.getOkButton();
        // The caption and the edge cover less than half of the face, so the count finds the face
        // colour in spite of them.
        EXPECT_EQ(mostCommonColour(shot, face), EditorColours::kButtonOff);
        // Together with the check of the outermost pixel below, this fixes the edge width: two
        // pixels of frame colour on the default button, one pixel of edge colour on the other.
        EXPECT_EQ(shot.getPixelAt(face.getX() + 1, face.getCentreY()),
                  isDefault ? EditorColours::kPanelFrame : EditorColours::kButtonOff);
        EXPECT_EQ(shot.getPixelAt(face.getX(), face.getCentreY()),
                  isDefault ? EditorColours::kPanelFrame : EditorColours::kButtonEdge);
        // Two pixels down is the first row inside the default button's edge. A shaded face would
        // show another colour there.
        EXPECT_EQ(shot.getPixelAt(face.getCentreX(), face.getY() + 2), EditorColours::kButtonOff) << "no gloss";
        EXPECT_TRUE(hasColourNear(shot, face, EditorColours::kButtonTextOff)) << "the caption";
    }
    dialog.close(true);
    drainMessages();
}

TEST(MainScreen, AMissingBackgroundLeavesTheWindowColourUnderTheTexts)
{
    for (const char* file : {"main_background.png", "edit_screen_background.png"})
    {
        SCOPED_TRACE(file);
        ArtworkCopy art({file});
        OpenEditor editor;
        EXPECT_EQ(editor->getImageFailures(), 1);
        editor->getOpenDialog()->close(true);
        drainMessages();
        // Opens the screen whose background is gone: the edit screen for its own file, the main
        // screen otherwise.
        editor->showEditScreen(std::string(file) == "edit_screen_background.png");
        juce::Image shot(juce::Image::RGB, 730, 460, true);
        {
            // The Graphics object ends with this scope, so all drawing has reached the image
            // before pixels are read.
            juce::Graphics g(shot);
            g.fillAll(juce::Colours::black); // the host's window
            // Calling paint() directly draws the editor without its children, so no control can
            // cover the sampled points.
            editor->paint(g);
        }
        EXPECT_EQ(shot.getPixelAt(5, 5), EditorColours::kWindow);
        EXPECT_EQ(shot.getPixelAt(200, 430), EditorColours::kWindow);
    }
    // The browser's plain rows are black: readable on that colour.
    EXPECT_GT(EditorColours::kWindow.getPerceivedBrightness(), 0.8f);
}

TEST(MainScreen, AboutBoxShowsItsLinkOnlyWithAnAddress)
{
    OpenEditor editor;
    auto& logo = *editor->getControl(KovEditor::kTagLogo);
    auto& box = *editor->getControl(KovEditor::kTagAboutBox);
    // In the box's own coordinates, rows 76 to 87: the place where the link text is looked for.
    const juce::Rectangle<int> strip(12, 76, 205, 12);
    const juce::Colour linkBlue(0xff1040c0);
    release(logo, {5, 5}, t0);
    ASSERT_TRUE(box.isVisible());
    auto shot = box.createComponentSnapshot(box.getLocalBounds());
    EXPECT_FALSE(editor->getAboutLinkLabel()->isVisible()) << "the build has no address";
    EXPECT_FALSE(hasColourNear(shot, strip, linkBlue)) << "no link text on the box";
    EXPECT_EQ(mostCommonColour(shot, strip), mostCommonColour(shot, strip.translated(0, 16))) << "plain paper";

    // Set while the box is open, so the link has to appear without closing and reopening it. The
    // opener given here just returns 0, and no browser starts.
    editor->setAboutLink("https://example.invalid/korvane", [](const char*) { return 0; });
    // The earlier snapshot is a fixed picture and would not show the change.
    shot = box.createComponentSnapshot(box.getLocalBounds());
    EXPECT_TRUE(editor->getAboutLinkLabel()->isVisible());
    EXPECT_TRUE(hasColourNear(shot, strip, linkBlue)) << "the link text";
    EXPECT_EQ(editor->getAboutLinkLabel()->getText(), "Visit the web page");
}

TEST(MainScreen, BuildingTheWindowLeavesTheEngineAlone)
{
    KorvaneAudioProcessor processor;
    auto* engine = processor.getEngine();
    // A copy of the raw bytes, so the comparison at the end notices a change in any field of the
    // record.
    std::vector<char> before(sizeof(PresetRecord));
    std::memcpy(before.data(), engine->currentRecord, sizeof(PresetRecord));
    const int64_t program = engine->currentProgram.load();
    {
        auto* editor = processor.createEditorIfNeeded();
        // The processor has to forget the editor before it is deleted; JUCE expects the active
        // editor to be released first.
        processor.editorBeingDeleted(editor);
        delete editor;
    }
    // Compared after the deletion, so it covers closing the window as well as building it.
    EXPECT_EQ(std::memcmp(before.data(), engine->currentRecord, sizeof(PresetRecord)), 0);
    EXPECT_EQ(engine->currentProgram, program);
}

TEST(MainScreen, EditButtonSwitchesScreens)
{
    OpenEditor editor;
    auto& edit = *editor->getControl(KovEditor::kTagEditScreen);
    const std::vector<int> mainOnly = {KovEditor::kTagRandom, KovEditor::kTagMidi, KovEditor::kTagLogo,
                                       KovEditor::kTagBrowserUp, KovEditor::kTagBrowserDown};
    const std::vector<int> both = {KovEditor::kTagTempoSync, KovEditor::kTagEditScreen, KovEditor::kTagClip};

    // Checks the whole visible state for one screen. It runs after each switch, so a control
    // forgotten on the way there or on the way back is noticed.
    auto expectScreen = [&](bool main) {
        EXPECT_EQ(editor->isMainScreen(), main);
        for (int tag : mainOnly)
            EXPECT_EQ(editor->getControl(tag)->isVisible(), main) << tag;
        for (int tag : both)
            EXPECT_TRUE(editor->getControl(tag)->isVisible()) << tag;
        // The one button of the row that shows on the edit screen alone.
        EXPECT_EQ(editor->getControl(KovEditor::kTagMarkerMode)->isVisible(), !main);
        // Program 0's category fits its list: no thumb on either screen.
        EXPECT_FALSE(editor->getControl(KovEditor::kTagScrollThumb)->isVisible());
        EXPECT_FALSE(editor->getControl(KovEditor::kTagAboutBox)->isVisible());
        for (int k = 0; k < 7; ++k)
        {
            // Program 0 uses sliders 0 to 3.
            EXPECT_EQ(editor->getTube(k)->isVisible(), main && k < 4);
            EXPECT_EQ(editor->getRowLabel(KovEditor::kNameRow, k)->isVisible(), main && k < 4);
            EXPECT_FALSE(editor->getMidiLearnLed(k)->isVisible());
        }
        EXPECT_EQ(editor->getDescriptionLabel()->isVisible(), main);
        for (int m = 0; m < 8; ++m)
            EXPECT_EQ(editor->getModule(m)->moduleButton->isVisible(), !main);
    };

    // The press itself switches the screen; no release is sent.
    edit.mouseDown(mouseAt(edit, {3, 3}, kLeft, t0));
    EXPECT_EQ(edit.getValue(), 1);
    expectScreen(false);
    juce::Image shot(juce::Image::RGB, 730, 460, true);
    {
        juce::Graphics g(shot);
        editor->paint(g);
    }
    juce::Image edited;
    // Loaded directly, so the painted pixel is compared with the artwork and no colour has to be
    // written down here.
    loadResourceImage("edit_screen_background.png", edited);
    EXPECT_EQ(shot.getPixelAt(11, 200), edited.getPixelAt(11, 200)) << "the edit screen's background";

    edit.mouseDown(mouseAt(edit, {3, 3}, kLeft, t0 + 100));
    expectScreen(true);
}

TEST(MainScreen, LogoOpensTheAboutBoxAndTheBoxItsLink)
{
    OpenEditor editor;
    std::vector<std::string> opened;
    // Records the address in place of opening it, and returns 0.
    editor->setAboutLink("https://example.invalid/korvane", [&](const char* url) {
        opened.emplace_back(url);
        return 0;
    });
    auto& logo = *editor->getControl(KovEditor::kTagLogo);
    auto& box = *editor->getControl(KovEditor::kTagAboutBox);

    logo.mouseDown(mouseAt(logo, {5, 5}, kLeft, t0));
    EXPECT_FALSE(box.isVisible()) << "a one-frame momentary press does nothing";
    release(logo, {5, 5}, t0 + 10);
    EXPECT_TRUE(box.isVisible());
    // Row 80 lies on the link strip, which ends at row 87, so this release both closes the box and
    // opens the address. The later one at row 90 is below it.
    release(box, {100, 80}, t0 + 20);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(opened, std::vector<std::string>({"https://example.invalid/korvane"}));

    release(logo, {5, 5}, t0 + 30);
    release(box, {100, 90}, t0 + 40);
    EXPECT_FALSE(box.isVisible()) << "below the link: only closes";
    EXPECT_EQ(opened.size(), 1u);

    // No address built in: the strip is no link.
    editor->setAboutLink({}, [&](const char* url) {
        // This opener records too, so an unchanged count shows that it was not called.
        opened.emplace_back(url);
        return 0;
    });
    release(logo, {5, 5}, t0 + 50);
    release(box, {100, 80}, t0 + 60);
    EXPECT_EQ(opened.size(), 1u);
}

TEST(MainScreen, OpenUrlResults)
{
    // A null address must be answered with the result 3 and not be read.
    EXPECT_EQ(openUrl(nullptr), 3);
}
