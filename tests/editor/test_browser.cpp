// The preset browser in the window: built from the bank, choosing programs by
// mouse and keys, scrolling, and following the host and MIDI.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "BrowserTestSupport.h"
#include "EditorTestSupport.h"
#include "HostEar.h"
#include "editor/GenericBrowserList.h"
#include "editor/GenericImageController.h"
#include "editor/KorvaneBrowserListItem.h"
#include "editor/KorvanePreset.h"
#include "engine/AKov.h"
#include "engine/PresetBank.h"
#include "plugin/RecordText.h"

using namespace browsertest;
using namespace editortest;

namespace
{
// Drives the preset browser through an open editor and compares the engine's current program, the
// rows shown or highlighted, and what the processor's listeners heard. Clicks and keys go in as
// component events and come out as a selected program with a host notice. Changes from the host,
// MIDI or a state load go in through the processor or engine and must reach the rows without a
// notice. Changes from another thread need the message queue drained, and MIDI changes need a
// timer tick, before the rows are checked. Mouse events are timed from the base value here.
juce::int64 t0 = 1'700'000'000'000;

// Records the engine's program and what changed at every host display update.
struct HostDisplaySpy : juce::AudioProcessorListener
{
    // Listens for exactly its own lifetime, so it has to be declared after the processor or the
    // editor that holds it, and is then destroyed first.
    explicit HostDisplaySpy(KorvaneAudioProcessor& p) : processor(p) { processor.addListener(this); }
    ~HostDisplaySpy() override { processor.removeListener(this); }
    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& changed) override
    {
        // The program is read during the callback, so a notice sent before the engine had switched
        // would record the old program.
        programs.push_back(int64_t(processor.getEngine()->currentProgram));
        details.push_back(changed);
    }
    KorvaneAudioProcessor& processor;
    std::vector<int64_t> programs;
    std::vector<ChangeDetails> details;
};

// Borrowed pointers into an open editor's browser, so a Place must not outlive that editor. All
// three are null after a failed find.
struct Place
{
    GenericBrowserListItem* category = nullptr;
    GenericBrowserList* list = nullptr;
    GenericBrowserListItem* row = nullptr;
};

// Walks the categories in order and the rows of each one's list in order, and returns the first
// row with the slot. A category without a list is passed over. Closed categories are searched too,
// so a hidden row is found as well.
Place find(KovEditor& editor, int slot)
{
    auto& top = *editor.getBrowser();
    for (int c = 0; c < top.getNumItems(); ++c)
        if (auto* list = top.getItem(c)->getSubList())
            for (int r = 0; r < list->getNumItems(); ++r)
                if (list->getItem(r)->getSlot() == slot)
                    return {top.getItem(c), list, list->getItem(r)};
    // The failure is recorded without ending the test, because a fatal assertion cannot be used in
    // a function that returns a value.
    ADD_FAILURE() << "no row for slot " << slot;
    return {};
}

// Sends the press alone, with no release, since a row has to act on the press. The point is in the
// coordinates of c.
void click(juce::Component& c, int buttons, juce::int64 ms)
{
    c.mouseDown(mouseAt(c, {4, 4}, buttons, ms));
}

// The first category with more rows than its window.
const PresetCategory& longCategory(const AKov& engine)
{
    // A category counts as long only above kSubListRows: one with exactly that many rows fits its
    // window and has nothing to scroll. The reference points into the engine, so it is valid only
    // as long as the engine is.
    for (int c = 0; c < 24; ++c)
        if (engine.categories[c].count > GenericBrowserList::kSubListRows)
            return engine.categories[c];
    ADD_FAILURE() << "no long category";
    return engine.categories[0];
}

int64_t currentProgram(const OpenEditor& editor)
{
    return int64_t(editor.processor.getEngine()->currentProgram);
}

// The empty braces zero the fields that are not set here, so a test varies only the vertical delta
// and the reversed flag. A negative delta scrolls down the list unless the flag is set.
juce::MouseWheelDetails wheel(float deltaY, bool reversed)
{
    juce::MouseWheelDetails w {};
    w.deltaY = deltaY;
    w.isReversed = reversed;
    return w;
}
}

TEST(Browser, BuiltFromTheBankInFirstOccurrenceOrder)
{
    // Slot 7's name carries the degree sign as Mac Roman 0xA1.
    OpenEditor editor([](AKov& engine) { std::strcpy(engine.bank[7].name, "Turn 90\xA1"); });
    auto& engine = *editor.processor.getEngine();
    auto& top = *editor->getBrowser();
    // The 24 categories of the engine's table are followed by one more with an empty name, which
    // holds slot 353 alone.
    ASSERT_EQ(top.getNumItems(), 25);
    // The slot number runs on across categories and is not reset: if category 0 has 10 rows, the
    // first row of category 1 must be slot 10.
    int slot = 0;
    for (int c = 0; c < 24; ++c)
    {
        SCOPED_TRACE(c);
        auto* category = top.getItem(c);
        EXPECT_EQ(category->getText(), RecordText::fromRecord(engine.categories[c].name, sizeof engine.categories[c].name));
        auto* list = category->getSubList();
        // Fatal, because the loop below takes its length from the list, and a missing row shifts
        // the expected slots of the categories after it.
        ASSERT_EQ(list->getNumItems(), engine.categories[c].count);
        for (int r = 0; r < list->getNumItems(); ++r, ++slot)
            ASSERT_EQ(list->getItem(r)->getSlot(), slot) << "rows follow bank order";
    }
    auto* last = top.getItem(24);
    EXPECT_EQ(last->getText(), "");
    ASSERT_EQ(last->getSubList()->getNumItems(), 1);
    EXPECT_EQ(last->getSubList()->getItem(0)->getSlot(), 353);
    EXPECT_EQ(last->getSubList()->getItem(0)->getText(), "");

    // The bank byte 0xA1 has to become U+00B0, which is C2 B0 in UTF-8. Read as Latin-1 it would
    // show an inverted exclamation mark. The name is changed before the window is built, since the
    // rows take their text from the bank at that time.
    EXPECT_EQ(find(*editor, 7).row->getText(), juce::String::fromUTF8("Turn 90\xC2\xB0"));
    EXPECT_EQ(find(*editor, 30).row->getText(), RecordText::fromRecord(engine.bank[30].name, sizeof engine.bank[30].name));
}

TEST(Browser, RowWithoutEntrySelectsNothing)
{
    OpenEditor editor;
    HostDisplaySpy spy(editor.processor);
    // Both pointers after the editor are null. The slot set next shows that a slot number alone is
    // not enough: select leaves the engine on program 0 instead of moving it to 12.
    KorvaneBrowserListItem row(editor.editor, nullptr, nullptr);
    row.setSlot(12);
    EXPECT_EQ(row.getText(), "no preset set");
    row.select(true);
    EXPECT_EQ(currentProgram(editor), 0);
    EXPECT_TRUE(spy.programs.empty());
}

TEST(Browser, OpensOnTheCurrentProgram)
{
    // The slot has to be known before the editor is opened on it, so a second processor supplies
    // the categories.
    KorvaneAudioProcessor probe;
    const auto category = longCategory(*probe.getEngine());
    // The last slot of the category lies furthest from where an unscrolled list starts. A category
    // of 40 rows from slot 100 gives slot 139.
    const int slot = int(category.firstSlot + category.count - 1);
    OpenEditor editor([slot](AKov& engine) { engine.selectProgram(uint64_t(slot), 1); });
    const auto place = find(*editor, slot);
    EXPECT_TRUE(place.category->isSelected());
    EXPECT_TRUE(place.row->isSelected());
    EXPECT_TRUE(place.row->isVisible()) << "the window shows the playing preset";
    // With a window of 25 rows, the last row is reached by scrolling just far enough: 40 rows put
    // row 15 first, and rows 15 to 39 are shown.
    EXPECT_EQ(place.list->getFirstVisible(), int(category.count) - 25);
    EXPECT_EQ(currentProgram(editor), slot) << "opening selects nothing";
}

// The notices are compared as well as the program, because choosing slot 3 twice leaves
// currentProgram at 3 both times and only a second entry in the spy shows the repeat.
TEST(Browser, ClickSelectsTheProgramAndRepeatsItOnTheCurrentRow)
{
    OpenEditor editor;
    HostDisplaySpy spy(editor.processor);
    const auto place = find(*editor, 3);
    click(*place.row, kLeft, t0);
    EXPECT_EQ(currentProgram(editor), 3);
    EXPECT_EQ(spy.programs, std::vector<int64_t>({3}));
    EXPECT_EQ(highlightedRows(*place.list), std::vector<int>({place.row->getIndex()}));

    click(*find(*editor, 4).row, kRight, t0 + 100);
    EXPECT_EQ(currentProgram(editor), 3) << "right button: nothing";
    EXPECT_EQ(spy.programs.size(), 1u);

    click(*place.row, kLeft, t0 + 200);
    EXPECT_EQ(spy.programs, std::vector<int64_t>({3, 3})) << "the current row chosen again selects again";
}

TEST(Browser, UpAndDownLoadEveryPresetPassed)
{
    OpenEditor editor;
    HostDisplaySpy spy(editor.processor);
    const auto first = find(*editor, 0);
    auto& list = *first.list;
    const int n = list.getNumItems();
    // Each Down goes to the row that would have the focus, and moves the choice from row i to row
    // i + 1. The loop stops one short of the end, as the last row has no next one.
    for (int i = 0; i + 1 < n; ++i)
        EXPECT_TRUE(list.getItem(i)->keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
    // Down on the last row is still taken, but it must load nothing, so the expected list has no
    // entry for it.
    EXPECT_TRUE(list.getItem(n - 1)->keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
    EXPECT_TRUE(list.getItem(n - 1)->keyPressed(juce::KeyPress(juce::KeyPress::upKey)));
    // With four rows the expected slots are those of rows 1, 2 and 3, then row 2 again for the
    // single Up.
    std::vector<int64_t> expected;
    for (int i = 1; i < n; ++i)
        expected.push_back(list.getItem(i)->getSlot());
    expected.push_back(list.getItem(n - 2)->getSlot());
    EXPECT_EQ(spy.programs, expected);
    EXPECT_EQ(highlightedRows(list), std::vector<int>({n - 2}));
}

TEST(Browser, EditorKeys)
{
    OpenEditor editor;
    auto& e = *editor;
    auto& top = *e.getBrowser();
    auto& engine = *editor.processor.getEngine();
    auto key = [&e](int code) { return e.keyPressed(juce::KeyPress(code)); };

    // At the top of the list the key is taken although nothing moves, so it does not travel on to
    // another component.
    EXPECT_TRUE(key(juce::KeyPress::upKey)) << "Up on the first category";
    EXPECT_EQ(top.getSelectedIndex(), 0);
    EXPECT_TRUE(key(juce::KeyPress::leftKey));
    // A key the browser has no use for is refused, which leaves it to whatever else may want it.
    EXPECT_FALSE(key('x'));

    // Right on the second category, nothing chosen there: its first preset.
    EXPECT_TRUE(key(juce::KeyPress::downKey));
    EXPECT_EQ(top.getSelectedIndex(), 1);
    auto& second = *top.getItem(1)->getSubList();
    EXPECT_TRUE(key(juce::KeyPress::rightKey));
    // Right does more than move into the list: it loads the first preset, so the engine's program
    // changes too.
    EXPECT_EQ(int64_t(engine.currentProgram), second.getItem(0)->getSlot());
    EXPECT_TRUE(second.getItem(0)->isSelected());

    // Down on the last category, then Tab: its one preset.
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(key(juce::KeyPress::downKey));
    // From category 1 to 24 takes 23 presses. The other 7 of the 30 show that Down at the end is
    // taken and does not wrap round.
    EXPECT_EQ(top.getSelectedIndex(), 24);
    EXPECT_TRUE(key(juce::KeyPress::tabKey));
    EXPECT_EQ(int64_t(engine.currentProgram), 353);
}

TEST(Browser, EditorKeysWithoutCategory)
{
    // No category selected: Down selects the first; Right with an empty preset list is not handled.
    OpenEditor editor;
    auto& top = *editor->getBrowser();
    // The rows' selected state and the list's index are cleared one after the other, so that Down
    // finds neither and has to start at the first category.
    top.deselectAllExcept(nullptr);
    top.setSelectedIndex(-1);
    EXPECT_TRUE(editor->keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
    EXPECT_EQ(top.getSelectedIndex(), 0);
    EXPECT_TRUE(top.getItem(0)->isSelected());

    // The bank gives 25 categories, indices 0 to 24, so the new one is at index 25. Its list has
    // no rows and Right has nothing to load.
    top.addCategory("empty");
    top.getItem(25)->select(true);
    EXPECT_FALSE(editor->keyPressed(juce::KeyPress(juce::KeyPress::rightKey)));
}

TEST(Browser, WheelArrowsAndThumbScrollTheOpenList)
{
    KorvaneAudioProcessor probe;
    const int slot = int(longCategory(*probe.getEngine()).firstSlot);
    OpenEditor editor([slot](AKov& engine) { engine.selectProgram(uint64_t(slot), 1); });
    auto& e = *editor;
    auto& list = *find(e, slot).list;
    auto& thumb = *e.getControl(KovEditor::kTagScrollThumb);
    const int highest = list.getMaxFirstVisible();
    // The steps below scroll as far as row 2, and thumbAt divides by highest, so a shorter list
    // would make the test meaningless.
    ASSERT_GE(highest, 2);
    // The track runs from y 94 to 433, and the thumb's own height is not part of its travel. A
    // thumb 39 pixels high would have 300 pixels to move in.
    const int travel = 433 - thumb.getHeight() - 94;
    // The thumb's top for a given first row, cut to whole pixels. With a travel of 300 and highest
    // at 10, row 1 gives 94 + 30 = 124.
    auto thumbAt = [&](int first) { return 94 + int(float(travel) * float(first) / float(highest)); };

    const auto at = mouseAt(e, {200, 200}, 0, t0);
    e.mouseWheelMove(at, wheel(-1.0f, false));
    EXPECT_EQ(list.getFirstVisible(), 1);
    EXPECT_EQ(thumb.getY(), thumbAt(1));
    e.mouseWheelMove(at, wheel(-0.1f, false));
    EXPECT_EQ(list.getFirstVisible(), 2) << "one row per event, whatever its size";
    // The same negative delta with the reversed flag set goes the other way, from row 2 back to
    // row 1.
    e.mouseWheelMove(at, wheel(-1.0f, true));
    EXPECT_EQ(list.getFirstVisible(), 1) << "reversed";
    // A delta of zero has no direction and must not count as a step either way.
    e.mouseWheelMove(at, wheel(0.0f, false));
    EXPECT_EQ(list.getFirstVisible(), 1);

    // The arrows: a left press scrolls, the release does nothing.
    auto& down = *e.getControl(KovEditor::kTagBrowserDown);
    auto& up = *e.getControl(KovEditor::kTagBrowserUp);
    down.mouseDown(mouseAt(down, {2, 2}, kLeft, t0 + 100));
    down.mouseUp(mouseAt(down, {2, 2}, kLeft, t0 + 150));
    EXPECT_EQ(list.getFirstVisible(), 2);
    up.mouseDown(mouseAt(up, {2, 2}, kLeft, t0 + 300));
    up.mouseUp(mouseAt(up, {2, 2}, kLeft, t0 + 350));
    EXPECT_EQ(list.getFirstVisible(), 1);

    // Down past the end: refused, and the thumb is put back from the row kept.
    list.scrollTo(highest);
    down.mouseDown(mouseAt(down, {2, 2}, kLeft, t0 + 500));
    EXPECT_EQ(list.getFirstVisible(), highest);
    EXPECT_EQ(thumb.getY(), thumbAt(highest));

    // The thumb dragged most of the way: its fraction times the highest row,
    // to the nearest row, and the thumb snaps to that row.
    list.scrollTo(0);
    // With a travel of 300 and highest at 10, dy is 240 and the list goes to row 8. The expected
    // row is worked out from dy, which is already cut to a whole pixel, and not from 0.8.
    const int dy = int(0.8f * float(travel));
    thumb.mouseDown(mouseAt(thumb, {5, 5}, kLeft, t0 + 700));
    thumb.mouseDrag(mouseAt(thumb, {5, 5 + dy}, kLeft, t0 + 710));
    EXPECT_EQ(list.getFirstVisible(), juce::roundToInt(float(dy) / float(travel) * float(highest)));
    EXPECT_EQ(thumb.getY(), thumbAt(list.getFirstVisible()));

    // Not on the edit screen.
    e.showEditScreen(true);
    const int kept = list.getFirstVisible();
    e.mouseWheelMove(at, wheel(-1.0f, false));
    EXPECT_EQ(list.getFirstVisible(), kept);
}

TEST(Browser, HostProgramChangeOnTheMessageThread)
{
    OpenEditor editor;
    HostDisplaySpy spy(editor.processor);
    // This call is made on the message thread, so the browser has followed by the time it returns
    // and nothing has to be drained before the checks.
    editor.processor.setCurrentProgram(30);
    const auto place = find(*editor, 30);
    EXPECT_TRUE(place.category->isSelected());
    EXPECT_TRUE(place.row->isVisible());
    EXPECT_EQ(highlightedRows(*place.list), std::vector<int>({place.row->getIndex()}));
    EXPECT_TRUE(spy.programs.empty()) << "the host's own choice is not told back";
}

// A host learns its controls' values only from automation: after a program
// chosen in the window it hears every slider, as getParameter then gives it,
// outside any edit, and that the program changed, but no I/O or latency
// change. Its own choices, MIDI and state loads are not told back.
TEST(Browser, AProgramChosenInTheWindowReachesTheHostsControls)
{
    OpenEditor editor;
    auto& processor = editor.processor;
    HostDisplaySpy spy(processor);
    HostEar ear;
    // Unlike the spy, this listener does not register itself, so the test adds it here and takes
    // it off again at the end.
    processor.addListener(&ear);
    click(*find(*editor, 30).row, kLeft, t0);
    ASSERT_EQ(currentProgram(editor), 30);
    // Seven entries leave room for one value per slider and nothing more. The loop then checks
    // that they are values in slider order, so a begin or end of an edit would fail. Being fatal,
    // this also guards the indexing.
    ASSERT_EQ(ear.heard.size(), 7u);
    for (int k = 0; k < 7; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(ear.heard[size_t(k)].kind, 'v');
        EXPECT_EQ(ear.heard[size_t(k)].index, k);
        EXPECT_EQ(ear.heard[size_t(k)].value, processor.getParameter(k));
    }
    // If program 30 had every slider at its minimum, a host told nothing but zeros would pass the
    // loop above.
    EXPECT_GT(processor.getParameter(0), 0.0f) << "program 30 has a slider off its minimum";
    ASSERT_EQ(spy.details.size(), 1u);
    EXPECT_TRUE(spy.details[0].programChanged);
    EXPECT_FALSE(spy.details[0].latencyChanged) << "a latency change is an I/O change for the host";
    EXPECT_EQ(spy.programs, std::vector<int64_t>({30}));

    // The state is saved with program 30 current. The cases before the state load move the engine
    // elsewhere, so loading it is a real change and not a repeat.
    juce::MemoryBlock state;
    processor.getStateInformation(state);
    const struct
    {
        const char* what;
        std::function<void()> change;
    } quiet[] = {
        {"the host", [&] { processor.setCurrentProgram(41); }},
        {"the host's thread", [&] { std::thread([&] { processor.setCurrentProgram(42); }).join(); }},
        {"MIDI", [&] { processor.getEngine()->selectProgramFromMidi(1, 12); }},
        {"a state load", [&] { processor.setStateInformation(state.getData(), int(state.getSize())); }},
    };
    for (const auto& c : quiet)
    {
        SCOPED_TRACE(c.what);
        // Both records start empty for each case, since the click above has already filled them.
        ear.heard.clear();
        spy.details.clear();
        c.change();
        // A late notice could come from a queued message or from the editor's timer, so both are
        // run before silence is taken as proof.
        drainMessages();
        editor->timerCallback();
        EXPECT_TRUE(ear.heard.empty());
        EXPECT_TRUE(spy.details.empty());
    }
    processor.removeListener(&ear);
}

TEST(Browser, HostProgramChangesFromAnotherThreadNeverGoBack)
{
    OpenEditor editor;
    HostDisplaySpy spy(editor.processor);
    std::thread host([&] {
        editor.processor.setCurrentProgram(30);
        editor.processor.setCurrentProgram(41);
    });
    // Both changes are finished before this thread handles any message. The queued display work
    // therefore starts with the engine already on 41, and showing an outdated 30 must not select
    // it again.
    host.join();
    drainMessages();
    EXPECT_EQ(currentProgram(editor), 41) << "30 was never selected back";
    EXPECT_TRUE(spy.programs.empty());
    const auto place = find(*editor, 41);
    EXPECT_EQ(highlightedRows(*place.list), std::vector<int>({place.row->getIndex()}));
}

// An editor that records what the processor asks of it.
struct RecordingEditor : KovEditor
{
    using KovEditor::KovEditor;
    // Counts the call and then does the real work. The count includes refreshes that selectPreset
    // makes, because the call is virtual, but not those made while the KovEditor constructor runs,
    // when this override is not yet in force.
    void refreshAll() override
    {
        ++refreshes;
        KovEditor::refreshAll();
    }
    // Notes the slot, shows it, and then runs the hook, which is thus called while the refresh is
    // still being handled. The hook is emptied before it is called, so a selection that it leads
    // to does not run it again.
    void selectPreset(int slot) override
    {
        selected.push_back(slot);
        KovEditor::selectPreset(slot);
        // Runs once, at the next selection.
        if (auto once = std::exchange(onceWhileShowing, nullptr))
            once();
    }
    int refreshes = 0;
    std::vector<int> selected;
    std::function<void()> onceWhileShowing;
};

struct RecordingProcessor : KorvaneAudioProcessor
{
    // The only difference from the real processor is the editor it makes, so createEditorIfNeeded
    // takes its usual path. The caller has to delete the editor.
    juce::AudioProcessorEditor* createEditor() override { return new RecordingEditor(this, getEngine()); }
};

TEST(Browser, HostProgramChangesFromAThreadQueueOneRefresh)
{
    RecordingProcessor processor;
    auto* editor = dynamic_cast<RecordingEditor*>(processor.createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    // Only what the processor queues runs, not the editor's own tick.
    editor->stopTimer();
    HostDisplaySpy spy(processor);
    // Runs the calls on a new thread and waits for it to end. They are thus made off the message
    // thread, yet complete on return, so the lambdas may capture locals by reference.
    const auto fromHostThread = [&](std::function<void()> calls) { std::thread(std::move(calls)).join(); };

    fromHostThread([&] {
        for (int p = 1; p <= 300; ++p)
            processor.setCurrentProgram(p);
    });
    drainMessages();
    // 300 changes were made before any message was handled. Only the last is shown, and the 299
    // before it leave no entry.
    EXPECT_EQ(editor->selected, std::vector<int>({300}));
    EXPECT_EQ(editor->refreshes, 1) << "the one refresh is selectPreset's";
    EXPECT_TRUE(spy.programs.empty());
    const auto place = find(*editor, 300);
    EXPECT_EQ(highlightedRows(*place.list), std::vector<int>({place.row->getIndex()}));

    // A state load and a program change behind one refresh, after the last
    // one ran: the program change shows both.
    juce::MemoryBlock state;
    processor.getStateInformation(state);
    fromHostThread([&] {
        processor.setStateInformation(state.getData(), int(state.getSize()));
        processor.setCurrentProgram(12);
    });
    drainMessages();
    // The state load adds no selection of its own: one entry, 12, and one more refresh stand for
    // both changes.
    EXPECT_EQ(editor->selected, std::vector<int>({300, 12}));
    EXPECT_EQ(editor->refreshes, 2);

    // A change made while a refresh shows waits one tick, so that a host
    // changing programs without pause lets the message loop return.
    editor->onceWhileShowing = [&] { fromHostThread([&] { processor.setCurrentProgram(40); }); };
    // The engine goes to 30 and a refresh is queued. While that refresh shows 30, the hook moves
    // the engine to 40 from another thread.
    fromHostThread([&] { processor.setCurrentProgram(30); });
    drainMessages();
    // Draining has returned with the engine already on 40 and the browser still showing 30, so the
    // second change was put off and not handled within the same drain.
    EXPECT_EQ(editor->selected, std::vector<int>({300, 12, 30}));
    EXPECT_EQ(int64_t(processor.getEngine()->currentProgram), 40);
    // Waits in steps of 5 ms until the fourth selection arrives, for 400 steps at most. Messages
    // are handled only on this thread, so the queue has to be drained between the sleeps.
    for (int waited = 0; editor->selected.size() < 4 && waited < 2000; waited += 5)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        drainMessages();
    }
    EXPECT_EQ(editor->selected, std::vector<int>({300, 12, 30, 40}));

    // The processor holds a pointer to its active editor and has to be told to drop it before the
    // editor is deleted.
    processor.editorBeingDeleted(editor);
    delete editor;
}

TEST(Browser, HostProgramChangeWithoutEditor)
{
    KorvaneAudioProcessor processor;
    std::thread host([&] { processor.setCurrentProgram(12); });
    host.join();
    processor.setCurrentProgram(13);
    // Anything left over from the change made on the thread runs here, with no editor to show it,
    // and must not bring program 12 back over 13.
    drainMessages();
    EXPECT_EQ(int64_t(processor.getEngine()->currentProgram), 13);
}

TEST(Browser, RenameReachesEveryRowOfTheSlot)
{
    OpenEditor editor;
    auto& processor = editor.processor;
    // Slot 0 is in the category that is open from the start, so its row has to change at once,
    // without being reopened.
    processor.changeProgramName(0, "Fresh name");
    EXPECT_EQ(find(*editor, 0).row->getText(), "Fresh name");

    // A slot in a closed category: its row shows the new name when opened.
    const int far = int(processor.getEngine()->categories[5].firstSlot);
    processor.changeProgramName(far, juce::String::fromUTF8("Forty characters long, cut to 31 \xC2\xB0 here"));
    const auto place = find(*editor, far);
    // Opening the category brings the row's text up to date, so the text is read only after this.
    place.category->select(true);
    // The first 31 characters end inside the number 31, which leaves "3" as the last one and drops
    // the degree sign.
    EXPECT_EQ(place.row->getText(), juce::String::fromUTF8("Forty characters long, cut to 3"));
    EXPECT_EQ(place.row->getText(), processor.getProgramName(far)) << "the row shows what the bank holds";
}

TEST(Browser, ReopenedCategoryKeepsTheCurrentRowHighlighted)
{
    OpenEditor editor;
    auto& top = *editor->getBrowser();
    click(*find(*editor, 2).row, kLeft, t0);
    const auto place = find(*editor, 2);
    // Opening category 3 closes the one that holds slot 2. That one is then opened again without a
    // preset being chosen, so the highlight has to come from the program still playing.
    top.getItem(3)->select(true);
    place.category->select(true);
    EXPECT_EQ(highlightedRows(*place.list), std::vector<int>({place.row->getIndex()}));
}

TEST(Browser, MidiProgramChangeShowsAtTheNextTick)
{
    OpenEditor editor;
    HostDisplaySpy spy(editor.processor);
    // The call goes straight to the engine, past the processor, so nothing tells the editor. It
    // finds the new program when its timer callback runs, which the test calls by hand.
    editor.processor.getEngine()->selectProgramFromMidi(1, 30);
    editor->timerCallback();
    const auto place = find(*editor, 30);
    EXPECT_TRUE(place.category->isSelected());
    EXPECT_EQ(highlightedRows(*place.list), std::vector<int>({place.row->getIndex()}));
    EXPECT_TRUE(spy.programs.empty()) << "shown, not selected again";
    const auto& record = editor.processor.getEngine()->bank[30];
    // The slider name is checked too, as the tick has to bring the whole window to the new program
    // and not just the browser.
    EXPECT_EQ(editor->getRowLabel(KovEditor::kNameRow, 0)->getText(),
              RecordText::fromRecord(record.sliderName[0], sizeof record.sliderName[0]));
}

TEST(Browser, HostChangeOnTheEditScreenKeepsThePresetRowsHidden)
{
    OpenEditor editor;
    editor->showEditScreen(true);
    editor.processor.setCurrentProgram(30);
    const auto place = find(*editor, 30);
    // The browser takes in the new program behind the edit screen, but the row must not appear on
    // top of it. Going back then shows the row already highlighted, with no further selection.
    EXPECT_FALSE(place.row->isVisible());
    editor->showEditScreen(false);
    EXPECT_TRUE(place.row->isVisible());
    EXPECT_TRUE(highlighted(*place.row));
}

TEST(Browser, ThumbShowsOnlyWhileTheOpenCategoryIsLongerThanItsList)
{
    KorvaneAudioProcessor probe;
    const int longSlot = int(longCategory(*probe.getEngine()).firstSlot);
    // Slot 0 serves as the case without a thumb, which holds only while the first category fits
    // its window.
    ASSERT_LE(probe.getEngine()->categories[0].count, GenericBrowserList::kSubListRows);
    const struct
    {
        int slot;
        bool thumb;
    } cases[] = {{0, false}, {longSlot, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.slot);
        OpenEditor editor([&c](AKov& engine) { engine.selectProgram(uint64_t(c.slot), 1); });
        auto& thumb = *editor->getControl(KovEditor::kTagScrollThumb);
        EXPECT_EQ(thumb.isVisible(), c.thumb) << "as the window opens";
        editor->showEditScreen(true);
        EXPECT_FALSE(thumb.isVisible()) << "the edit screen";
        editor->showEditScreen(false);
        EXPECT_EQ(thumb.isVisible(), c.thumb) << "back from the edit screen";

        // A host change on the edit screen to the other kind of category.
        const int other = c.thumb ? 0 : longSlot;
        editor->showEditScreen(true);
        // In the first case this opens a long category and in the second a short one. The thumb
        // stays hidden in both, and its new state shows only on the way back to the main screen.
        editor.processor.setCurrentProgram(other);
        EXPECT_FALSE(thumb.isVisible()) << "opened behind the edit screen";
        editor->showEditScreen(false);
        EXPECT_EQ(thumb.isVisible(), !c.thumb) << "the other category";

        // Left on the open category's row closes it: nothing left to scroll.
        auto& category = *find(*editor, other).category;
        // Only the first case still has a thumb to take away here. In the second the open category
        // is the short one, and the thumb has to stay hidden.
        category.keyPressed(juce::KeyPress(juce::KeyPress::leftKey));
        EXPECT_FALSE(category.isSelected());
        EXPECT_FALSE(thumb.isVisible());
    }
}

TEST(Browser, ThumbReachesEveryRowAndRestsWhereTheListIs)
{
    KorvaneAudioProcessor probe;
    const int slot = int(longCategory(*probe.getEngine()).firstSlot);
    OpenEditor editor([slot](AKov& engine) { engine.selectProgram(uint64_t(slot), 1); });
    auto& list = *find(*editor, slot).list;
    auto& thumb = *editor->getControl(KovEditor::kTagScrollThumb);
    const int highest = list.getMaxFirstVisible();
    const int top = 94, travel = 433 - thumb.getHeight() - top;
    juce::int64 t = t0;
    // A press on the thumb's middle and one drag to y (the thumb's top in the window).
    auto dragTo = [&](int y) {
        // The drag point is the press point moved by the distance from the thumb's present top to
        // the wanted one. From 94 to 124 the pointer goes from 5 to 35.
        thumb.mouseDown(mouseAt(thumb, {5, 5}, kLeft, t += 1000));
        thumb.mouseDrag(mouseAt(thumb, {5, 5 + y - thumb.getY()}, kLeft, t += 10));
    };
    // The thumb must lie where the list's row puts it and not where the pointer left it, so a drag
    // that ends between two rows still snaps.
    auto restsOnTheList = [&] { return thumb.getY() == top + int(float(travel) * float(list.getFirstVisible()) / float(highest)); };

    // Fractions beyond the ends are held to the first or last place. The last two cases tell
    // rounding from cutting off: with highest at 10 they ask for rows 9.6 and 0.6, which must give
    // 10 and 1, not 9 and 0. The 0.96 case needs 0.04 * highest to stay under half a row.
    const struct
    {
        float fraction; // of the travel
        int first;
    } cases[] = {
        {0.96f, highest}, {2.0f, highest}, {-1.0f, 0}, {1.0f, highest}, {0.0f, 0},
        {1.0f - 0.4f / float(highest), highest}, {0.6f / float(highest), 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fraction);
        dragTo(top + int(c.fraction * float(travel)));
        EXPECT_EQ(list.getFirstVisible(), c.first);
        EXPECT_TRUE(restsOnTheList()) << thumb.getY();
    }
    // Every row is a place of the thumb.
    for (int first = 0; first <= highest; ++first)
    {
        // Cutting to whole pixels puts the thumb less than one pixel short, which still rounds to
        // the same row as long as a row has at least two pixels of travel.
        dragTo(top + int(float(travel) * float(first) / float(highest)));
        EXPECT_EQ(list.getFirstVisible(), first);
        EXPECT_TRUE(restsOnTheList());
    }
}

TEST(Browser, EditScreenKeysLeaveTheBrowserAndTheProgramAlone)
{
    OpenEditor editor([](AKov& engine) { engine.selectProgram(40, 1); });
    auto& top = *editor->getBrowser();
    const int category = top.getSelectedIndex();
    editor->showEditScreen(true);
    // The result matters as much as the unchanged state: a key that was taken but ignored would
    // never reach the field being edited.
    for (int code : {juce::KeyPress::rightKey, juce::KeyPress::tabKey, juce::KeyPress::downKey, juce::KeyPress::upKey,
                     juce::KeyPress::leftKey})
    {
        SCOPED_TRACE(code);
        EXPECT_FALSE(editor->keyPressed(juce::KeyPress(code))) << "left to the focused field";
        EXPECT_EQ(currentProgram(editor), 40);
        EXPECT_EQ(top.getSelectedIndex(), category);
    }
    // Back on the main screen the keys are the browser's again.
    editor->showEditScreen(false);
    EXPECT_TRUE(editor->keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
    // One step on from the remembered category shows that the keys refused before were not saved
    // up and did not move it.
    EXPECT_EQ(top.getSelectedIndex(), category + 1);
}

namespace
{
// A key as the window hands it on: to target, then up its parents until one
// takes it.
bool deliverKey(juce::Component& target, int code)
{
    // The target is asked first, and the climb ends at the first component that takes the key.
    // False means that even the topmost parent refused it.
    for (auto* c = &target; c != nullptr; c = c->getParentComponent())
        if (c->keyPressed(juce::KeyPress(code)))
            return true;
    return false;
}

// The five keys the browser answers on the main screen. The names serve only to label a failing
// case.
const struct
{
    int code;
    const char* name;
} kBrowserKeys[] = {
    {juce::KeyPress::tabKey, "Tab"}, {juce::KeyPress::rightKey, "Right"}, {juce::KeyPress::downKey, "Down"},
    {juce::KeyPress::upKey, "Up"},   {juce::KeyPress::leftKey, "Left"},
};
}

TEST(Browser, KeysWhileTypingInASliderRowAreTheRows)
{
    OpenEditor editor([](AKov& engine) { engine.selectProgram(40, 1); });
    auto& top = *editor->getBrowser();
    const int category = top.getSelectedIndex();
    HostDisplaySpy spy(editor.processor);
    // Four rows, two starting points and five keys make 40 cases, all on the same column of
    // labels.
    for (auto row : {KovEditor::kMaxRow, KovEditor::kValueRow, KovEditor::kMinRow, KovEditor::kNameRow})
        // The key starts at the text editor when it has the focus, else at its
        // label, which an open editor makes modal.
        for (bool atLabel : {false, true})
            for (const auto& [code, name] : kBrowserKeys)
            {
                SCOPED_TRACE(testing::Message() << "row " << row << (atLabel ? " at the label, " : ", ") << name);
                auto& label = *editor->getRowLabel(row, 1);
                label.showEditor();
                auto* typing = label.getCurrentTextEditor();
                ASSERT_NE(typing, nullptr);
                // A known text that is set again for each case, so that lost or altered typing
                // shows. The false keeps the change from being announced to listeners.
                typing->setText("12", false);
                // From the text editor the key climbs through the label to the window. From the
                // label it skips the text editor, so the label itself has to keep the key from the
                // browser. The cast gives both branches one type.
                const bool taken = deliverKey(atLabel ? static_cast<juce::Component&>(label) : *typing, code);
                // Only Tab has a fixed answer. The other keys may be taken or not, depending on
                // where they start, and are judged by their effects below.
                if (code == juce::KeyPress::tabKey)
                {
                    EXPECT_FALSE(taken) << "Tab is left to the framework, which moves the focus on";
                }
                // Comparing pointers also catches an editor that was closed and opened anew. If it
                // is not the same one, typing may point to a deleted component, so its text is
                // read only after this check.
                const bool stillTyping = label.getCurrentTextEditor() == typing;
                EXPECT_TRUE(stillTyping) << "the typing was thrown away";
                if (stillTyping)
                {
                    EXPECT_EQ(typing->getText(), "12");
                }
                EXPECT_TRUE(spy.programs.empty()) << "a program was loaded under the typing";
                EXPECT_EQ(top.getSelectedIndex(), category);
                // Each case starts alike, so that a fault shows in its own case.
                label.hideEditor(true);
                spy.programs.clear();
                if (top.getSelectedIndex() != category)
                    top.selectItem(category);
            }
    // A last look at the engine itself, since the spy would miss a program changed without a
    // notice.
    EXPECT_EQ(currentProgram(editor), 40);
    // The editor closed, the keys are the browser's again.
    EXPECT_TRUE(editor->keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
    EXPECT_EQ(top.getSelectedIndex(), category + 1);
}
