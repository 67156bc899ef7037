// The browser lists on their own: plain rows in a bare parent component.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BrowserTestSupport.h"
#include "EditorTestSupport.h"
#include "editor/GenericBrowserList.h"
#include "editor/GenericImageController.h"

using namespace browsertest;
using namespace editortest;
using Ctl = genericImageController;

namespace
{
// A fixed base for mouse event times. Tests add offsets to it, so the order of clicks does not
// depend on the real clock.
juce::int64 t0 = 1'700'000'000'000;

// A bare parent, the category list and the item rows it files, and a real thumb.
struct Lists
{
    // Members are built in this order and destroyed in reverse: the parent must exist before the
    // thumb and the rows join it, and it outlives them all.
    juce::Component parent;
    int failures = 0;
    Ctl thumb {310, 94, Ctl::kWhole, "scrollbar-handle.png", failures};
    GenericBrowserList top {&parent, 25, 87, 115, 14, nullptr};
    // This vector owns the rows, while the lists get plain pointers. Holding them by unique_ptr
    // keeps each row at its address when the vector grows.
    std::vector<std::unique_ptr<GenericBrowserListItem>> items;

    Lists()
    {
        parent.setBounds(0, 0, 730, 460);
        thumb.setDragLimits(310, 94, 310, 433);
        parent.addAndMakeVisible(thumb);
    }
    // Files count rows under category, each named by its number.
    GenericBrowserList& file(const juce::String& category, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            items.push_back(std::make_unique<GenericBrowserListItem>(nullptr, nullptr));
            items.back()->setText(juce::String(i), juce::dontSendNotification);
            EXPECT_TRUE(top.addItemToCategory(category, items.back().get()));
        }
        // Filing reports only success, so the category is looked up by its text. The comparison
        // respects letter case, which keeps "Delay" and "delay" apart.
        for (int c = 0; c < top.getNumItems(); ++c)
            if (top.getItem(c)->getText() == category)
            {
                top.getItem(c)->getSubList()->setScrollHandle(&thumb);
                return *top.getItem(c)->getSubList();
            }
        // Reached when count is 0 and the category is new, since only filing a row creates one
        // here. The test is marked failed but goes on, so a valid reference still has to be
        // returned.
        ADD_FAILURE() << "no category " << category;
        return top;
    }
    // How far the thumb's top edge can move: the drag limits 94 and 433 enclose the whole thumb,
    // so its height comes off the distance.
    int travel() const { return 433 - thumb.getHeight() - 94; }
};

// Both ends are included, and a last below first gives an empty vector: range(0, -1) stands for no
// rows shown.
std::vector<int> range(int first, int last)
{
    std::vector<int> r;
    for (int i = first; i <= last; ++i)
        r.push_back(i);
    return r;
}

// The key goes straight to the row, so no window or keyboard focus is needed. The result tells
// whether the row handled it.
bool press(GenericBrowserListItem& row, int keyCode)
{
    return row.keyPressed(juce::KeyPress(keyCode));
}
}

// Six rows are filed in five calls, but the second "Delay" call joins the first one's category,
// which leaves four. Categories and item rows are both children of the one parent; the lists only
// group them.
TEST(BrowserList, FilesItemsUnderCategoriesInFirstOccurrenceOrder)
{
    Lists lists;
    lists.file("Delay", 2);
    lists.file("Chorus", 1);
    lists.file("delay", 1);
    lists.file("Delay", 1);
    lists.file("", 1);

    ASSERT_EQ(lists.top.getNumItems(), 4);
    const char* expected[] = {"Delay", "Chorus", "delay", ""};
    const int counts[] = {3, 1, 1, 1};
    for (int c = 0; c < 4; ++c)
    {
        SCOPED_TRACE(c);
        auto* category = lists.top.getItem(c);
        EXPECT_EQ(category->getText(), expected[c]) << "letter case makes its own category";
        EXPECT_EQ(category->getIndex(), c);
        EXPECT_TRUE(category->isVisible());
        EXPECT_EQ(category->getBounds(), juce::Rectangle<int>(25, 87 + 14 * c, 115, 14));
        EXPECT_EQ(category->getFont().getHeight(), 11.0f);
        auto* list = category->getSubList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getNumItems(), counts[c]);
        EXPECT_EQ(list->getVisibleRows(), 25);
        for (int r = 0; r < list->getNumItems(); ++r)
        {
            auto* row = list->getItem(r);
            EXPECT_FALSE(row->isVisible()) << "item rows start hidden";
            EXPECT_EQ(row->getParentList(), list);
            EXPECT_EQ(row->getIndex(), r);
            // Rows sit at their index times 14 below 87, so row 2 of "Delay" is at 115. They have
            // these bounds even while hidden.
            EXPECT_EQ(row->getBounds(), juce::Rectangle<int>(164, 87 + 14 * r, 141, 14));
            EXPECT_EQ(row->getParentComponent(), &lists.parent);
        }
    }
    // Slots 0, 1 and 4 of the filing order went to "Delay", in that order.
    auto* delay = lists.top.getItem(0)->getSubList();
    EXPECT_EQ(delay->getItem(2), lists.items[4].get());
    EXPECT_EQ(lists.top.getItem(0)->getSubList()->getItem(5), nullptr);
    EXPECT_EQ(lists.top.getItem(-1), nullptr);
    EXPECT_EQ(lists.top.getSelectedItem(), nullptr);
}

TEST(BrowserList, ScrollPositionsByLength)
{
    struct Case
    {
        int rows;
        // With more than 25 rows this is the count minus 25, so 40 rows give 15. For 3 rows it is
        // 22 although nothing scrolls, so the number alone does not tell whether a list can
        // scroll.
        int maxFirst;
        bool scrolls; // every position 0 .. maxFirst is taken, no other

    };
    const Case cases[] = {
        {0, 0, false},
        {3, 22, false},
        {25, 0, false},
        {26, 1, true},
        {40, 15, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rows);
        Lists lists;
        // The category is added by itself because the case with 0 rows files nothing that would
        // create it.
        lists.top.addCategory("only");
        auto* category = lists.top.getItem(0);
        auto& list = *category->getSubList();
        list.setScrollHandle(&lists.thumb);
        for (int i = 0; i < c.rows; ++i)
        {
            lists.items.push_back(std::make_unique<GenericBrowserListItem>(nullptr, nullptr));
            lists.top.addItemToCategory("only", lists.items.back().get());
        }
        EXPECT_EQ(list.getMaxFirstVisible(), c.maxFirst);

        category->select(true);
        EXPECT_EQ(lists.thumb.isVisible(), c.scrolls);
        EXPECT_EQ(shownRows(list), range(0, std::min(c.rows, 25) - 1));

        // Starts one below and ends one above the valid positions, so both refusals are tried for
        // each length.
        for (int first = -1; first <= c.maxFirst + 1; ++first)
        {
            SCOPED_TRACE(first);
            const int before = list.getFirstVisible();
            // Moving the thumb to the middle first makes sure that the position checked below was
            // set by scrollTo and not left from the round before.
            lists.thumb.setFraction(0.5f);
            list.scrollTo(first);
            if (!c.scrolls || first < 0 || first > c.maxFirst)
            {
                EXPECT_EQ(list.getFirstVisible(), before) << "refused: rows kept";
                EXPECT_EQ(lists.thumb.getY(), 94) << "refused: thumb to the top";
                continue;
            }
            EXPECT_EQ(list.getFirstVisible(), first);
            EXPECT_EQ(shownRows(list), range(first, first + 24));
            EXPECT_EQ(list.getItem(first)->getY(), 87);
            // The thumb moves in proportion, cut to whole pixels: with 40 rows, position 5 of 15
            // puts it a third of its travel below 94.
            EXPECT_EQ(lists.thumb.getY(), 94 + int(float(lists.travel()) * float(first) / float(c.maxFirst)));
        }
    }
}

// Selecting a category shows its rows and closes the one open before. Whether rows can be seen
// depends on two things together: their category is selected and the category column is visible.
TEST(BrowserList, SelectionHighlightsOneRowAndOpensOneCategory)
{
    Lists lists;
    auto& a = lists.file("A", 3);
    auto& b = lists.file("B", 2);
    auto* catA = lists.top.getItem(0);
    auto* catB = lists.top.getItem(1);

    lists.top.selectItem(0);
    EXPECT_TRUE(highlighted(*catA));
    EXPECT_TRUE(catA->isSelected());
    EXPECT_TRUE(plain(*catB));
    EXPECT_EQ(lists.top.getSelectedIndex(), 0);
    EXPECT_EQ(shownRows(a), range(0, 2));
    // The closed category's rows stay in its list and are merely hidden.
    EXPECT_EQ(shownRows(b), range(0, -1));

    a.getItem(1)->mouseDown(mouseAt(*a.getItem(1), {4, 4}, kLeft, t0));
    EXPECT_TRUE(highlighted(*a.getItem(1)));
    EXPECT_TRUE(plain(*a.getItem(0)));
    EXPECT_TRUE(plain(*a.getItem(2)));
    EXPECT_EQ(a.getSelectedIndex(), 1);
    a.getItem(2)->mouseDown(mouseAt(*a.getItem(2), {4, 4}, kRight, t0 + 100));
    EXPECT_FALSE(a.getItem(2)->isSelected()) << "right button: nothing";
    EXPECT_TRUE(a.getItem(1)->isSelected());

    catB->mouseDown(mouseAt(*catB, {4, 4}, kLeft, t0 + 200));
    EXPECT_EQ(shownRows(a), range(0, -1)) << "the other category closes";
    EXPECT_EQ(shownRows(b), range(0, 1));
    EXPECT_TRUE(plain(*catA));

    // Hiding the category column takes the open presets with it, and back.
    lists.top.setItemsVisible(false);
    EXPECT_FALSE(catB->isVisible());
    EXPECT_EQ(shownRows(b), range(0, -1));
    lists.top.setItemsVisible(true);
    EXPECT_EQ(shownRows(b), range(0, 1));

    // Opened while the column is hidden: the presets wait for the column.
    lists.top.setItemsVisible(false);
    lists.top.selectItem(0);
    EXPECT_EQ(shownRows(a), range(0, -1));
    lists.top.setItemsVisible(true);
    EXPECT_EQ(shownRows(a), range(0, 2));

    // Two categories give the indices 0 and 1, so 2 is the first one past the end.
    lists.top.selectItem(2);
    lists.top.selectItem(-1);
    EXPECT_EQ(lists.top.getSelectedIndex(), 0) << "indices outside the rows are ignored";
}

TEST(BrowserList, KeysOnRows)
{
    Lists lists;
    auto& list = lists.file("Long", 30);
    lists.file("Other", 1);
    auto* category = lists.top.getItem(0);
    category->select(true);
    list.getItem(0)->select(true);

    // Up on the first, Down on the last: handled, nothing changes.
    EXPECT_TRUE(press(*list.getItem(0), juce::KeyPress::upKey));
    EXPECT_TRUE(list.getItem(0)->isSelected());
    // An unhandled key must return false, because JUCE then offers it to the parent component.
    EXPECT_FALSE(press(*list.getItem(0), 'a'));
    EXPECT_FALSE(press(*list.getItem(0), juce::KeyPress::rightKey));

    // Down through the window: past its end the window follows by one row each.
    for (int i = 0; i < 27; ++i)
        EXPECT_TRUE(press(*list.getItem(i), juce::KeyPress::downKey));
    // The window holds 25 rows and first shows 0 to 24. Reaching row 27 pushes it down three
    // times, to 3 to 27, and with 30 rows the last position is 5, which puts the thumb at three
    // fifths of its travel.
    EXPECT_TRUE(list.getItem(27)->isSelected());
    EXPECT_FALSE(list.getItem(26)->isSelected());
    EXPECT_EQ(list.getFirstVisible(), 3);
    EXPECT_TRUE(list.getItem(27)->isVisible());
    EXPECT_EQ(lists.thumb.getY(), 94 + int(float(lists.travel()) * 3.0f / 5.0f)) << "the thumb follows";

    // Two more steps reach row 29, the last, and bring the window to its end at 5. The extra Down
    // after them has to leave both as they are.
    for (int i = 27; i < 29; ++i)
        press(*list.getItem(i), juce::KeyPress::downKey);
    EXPECT_TRUE(press(*list.getItem(29), juce::KeyPress::downKey));
    EXPECT_TRUE(list.getItem(29)->isSelected());
    EXPECT_EQ(list.getFirstVisible(), 5);

    // Up above the window: it moves up just enough.
    list.scrollTo(5);
    // Row 5 is the top row of the window now, so one Up has to select row 4 and scroll by one.
    list.getItem(5)->select(true);
    press(*list.getItem(5), juce::KeyPress::upKey);
    EXPECT_EQ(list.getFirstVisible(), 4);
    EXPECT_TRUE(list.getItem(4)->isVisible());

    // Left or Tab close the category; its index stays.
    for (int key : {juce::KeyPress::leftKey, juce::KeyPress::tabKey})
    {
        SCOPED_TRACE(key);
        // The category is opened again in each round because the key before has closed it.
        category->select(true);
        EXPECT_TRUE(press(*category, key));
        EXPECT_FALSE(category->isSelected());
        // The list still remembers index 0 although that category no longer counts as selected, so
        // the index alone does not say that a category is open.
        EXPECT_EQ(lists.top.getSelectedIndex(), 0);
        EXPECT_EQ(shownRows(list), range(0, -1));
    }
}
