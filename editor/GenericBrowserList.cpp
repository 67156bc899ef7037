/*
 * Places rows of labels in a parent component and shows a window of them, in two levels: a
 * category row has a list of its own, which addItemToCategory fills. A click or an arrow key ends
 * in select, which highlights the row, shows its list through opened, and hides the siblings'
 * lists through closed. The category lists get the same thumb as the list that makes them, so
 * select has the newly opened list set it again.
 */
#include "editor/GenericBrowserList.h"

#include "editor/GenericImageController.h"
#include "editor/KovEditor.h"

GenericBrowserList::GenericBrowserList(juce::Component* parentComponent, int left, int top, int rowWidth, int height,
                                       genericImageController* thumb)
    : parent(parentComponent), x(left), y(top), width(rowWidth), rowHeight(height), scrollHandle(thumb)
{
}

GenericBrowserList::~GenericBrowserList() = default;

void GenericBrowserList::clear()
{
    rows.clear();
}

void GenericBrowserList::addItem(GenericBrowserListItem* row)
{
    // Index and place both use the count before the append: in a list at y 87 with rows of 14, the
    // third row gets index 2 and y 115.
    row->setIndex(rows.size());
    row->setBounds(x, y + rows.size() * rowHeight, width, rowHeight);
    row->setJustificationType(juce::Justification::centredLeft);
    rows.add(row);
    parent->addAndMakeVisible(row);
}

void GenericBrowserList::addCategory(const juce::String& text)
{
    // The list is made before its row, which keeps a plain pointer to it. Both are held by
    // unique_ptr, so the pointers stay good when the vectors grow.
    subLists.push_back(
        std::make_unique<GenericBrowserList>(parent, kSubListX, kSubListY, kSubListWidth, kSubListRowHeight, scrollHandle));
    auto* list = subLists.back().get();
    categoryRows.push_back(std::make_unique<GenericBrowserListItem>(this, list));
    auto* row = categoryRows.back().get();
    list->setVisibleRows(kSubListRows);
    list->scrollTo(0);

    setRowFont(row);
    row->setBounds(x, y + rows.size() * rowHeight, width, rowHeight);
    row->setJustificationType(juce::Justification::centredLeft);
    row->setText(text, juce::dontSendNotification);
    row->setEditable(false);
    row->setIndex(rows.size());
    rows.add(row);
    parent->addAndMakeVisible(row);
}

bool GenericBrowserList::addItemToCategory(const juce::String& text, GenericBrowserListItem* row)
{
    setRowFont(row);
    auto find = [this, &text]() -> GenericBrowserListItem* {
        for (auto* candidate : rows)
            if (candidate->getText() == text)
                return candidate;
        return nullptr;
    };
    auto* category = find();
    if (category == nullptr)
    {
        addCategory(text);
        category = find();
    }
    // addCategory is virtual and a matching row may have no list, so both are tested; row then
    // joins no list and stays hidden.
    if (category == nullptr || category->getSubList() == nullptr)
    {
        row->setVisible(false);
        return false;
    }
    category->getSubList()->addItem(row);
    row->setParentList(category->getSubList());
    // Must follow addItem, which makes the row visible.
    row->setVisible(false);
    return true;
}

void GenericBrowserList::setItemsVisible(bool show)
{
    // Kept even when there are no rows to show, since updateScrollHandleVisibility reads it.
    windowShown = show;
    if (!show)
    {
        for (auto* row : rows)
            row->setVisible(false);
        return;
    }
    for (int k = firstVisible; k < firstVisible + visibleRows && k < rows.size(); ++k)
        rows[k]->setVisible(true);
}

int GenericBrowserList::getMaxFirstVisible() const
{
    // 40 rows in a window of 25 give 15, the first row of the last full window.
    return rows.isEmpty() ? 0 : std::abs(rows.size() - visibleRows);
}

void GenericBrowserList::scrollTo(int first)
{
    if (first < 0 || rows.size() <= visibleRows || first > getMaxFirstVisible())
    {
        if (scrollHandle != nullptr)
            scrollHandle->setFraction(0.0f);
        return;
    }
    // The old window is hidden while firstVisible still describes it, and only the new window is
    // shown at the end. Rows before first keep their old bounds, which doesn't matter while they
    // are hidden.
    setItemsVisible(false);
    firstVisible = first;
    if (scrollHandle != nullptr)
        scrollHandle->setFraction(first == 0 ? 0.0f : float(first) / float(getMaxFirstVisible()));
    for (int k = first; k < rows.size(); ++k)
        rows[k]->setBounds(x, y + (k - first) * rowHeight, width, rowHeight);
    setItemsVisible(true);
}

void GenericBrowserList::scrollToShow(int i)
{
    if (i < 0 || i >= rows.size())
        return;
    // With 25 rows shown from row 0, asking for row 25 scrolls to 1, which makes it the bottom
    // row.
    if (i < firstVisible)
        scrollTo(i);
    else if (i >= firstVisible + visibleRows)
        scrollTo(i - visibleRows + 1);
}

void GenericBrowserList::updateScrollHandleVisibility()
{
    if (scrollHandle == nullptr)
        return;
    // A category opened while its column is hidden (the edit screen) shows
    // no thumb either.
    scrollHandle->setVisible(windowShown && rows.size() > visibleRows);
    // The thumb is shared: show this list's place, not the last list's.
    const int highest = getMaxFirstVisible();
    scrollHandle->setFraction(firstVisible > 0 && highest > 0 ? float(firstVisible) / float(highest) : 0.0f);
}

void GenericBrowserList::selectItem(int i)
{
    if (i >= 0 && i < rows.size() && i < visibleRows)
        rows[i]->select(true);
}

void GenericBrowserList::deselectAllExcept(GenericBrowserListItem* keep)
{
    // Rows that were not selected are notified too, so closed hides each one's list. The selected
    // index is left alone.
    for (auto* row : rows)
        if (row != keep)
            row->setSelected(false, true);
}

GenericBrowserListItem* GenericBrowserList::getItem(int i) const
{
    return i >= 0 && i < rows.size() ? rows[i] : nullptr;
}

GenericBrowserListItem* GenericBrowserList::getSelectedItem() const
{
    // The index is -1 until a row is selected, which gives null. Deselecting does not reset it, so
    // this can be a row that is no longer highlighted.
    return getItem(selectedIndex);
}

void GenericBrowserList::setRowFont(GenericBrowserListItem* row)
{
    KovEditor::setHelveticaFont(row, 11);
    // Narrow margins: the longest factory names fill the row's 141 pixels.
    row->setBorderSize(juce::BorderSize<int>(1, 3, 1, 1));
}

// ---- rows ----

GenericBrowserListItem::GenericBrowserListItem(GenericBrowserList* list, GenericBrowserList* sub)
    : subList(sub), parentList(list)
{
    setWantsKeyboardFocus(true);
}

GenericBrowserListItem::~GenericBrowserListItem() = default;

void GenericBrowserListItem::setSelected(bool on, bool notify)
{
    if (on)
    {
        grabKeyboardFocus();
        if (parentList != nullptr)
            parentList->setSelectedIndex(index);
        setColour(juce::Label::backgroundColourId, juce::Colours::black);
        setColour(juce::Label::textColourId, juce::Colours::white);
        // Set before opened runs, so that whatever it calls already sees this row as selected.
        selected = true;
        if (notify)
            opened();
        return;
    }
    setColour(juce::Label::textColourId, juce::Colours::black);
    setColour(juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    selected = false;
    if (notify)
        closed();
}

void GenericBrowserListItem::select(bool notify)
{
    // This comes first because opened records that the sub-list's window is shown, and the thumb's
    // update at the end depends on that.
    setSelected(true, notify);
    if (parentList != nullptr)
        parentList->deselectAllExcept(this);
    if (subList != nullptr)
        subList->updateScrollHandleVisibility();
}

void GenericBrowserListItem::refreshHighlight() {}

void GenericBrowserListItem::opened()
{
    if (subList == nullptr)
        return;
    // A category opened while its column is hidden (the edit screen) shows
    // its presets when the column is shown again, not before.
    if (isVisible())
        subList->setItemsVisible(true);
    // Runs for a hidden column too, so a row whose highlight is out of date loses it before it is
    // shown.
    for (int k = 0; k < subList->getNumItems(); ++k)
        subList->getItem(k)->refreshHighlight();
}

void GenericBrowserListItem::closed()
{
    if (subList != nullptr)
        subList->setItemsVisible(false);
}

void GenericBrowserListItem::mouseDown(const juce::MouseEvent& e)
{
    if (e.mods.isLeftButtonDown())
        select(true);
}

void GenericBrowserListItem::setVisible(bool show)
{
    juce::Label::setVisible(show);
    // The row stays selected while hidden, so hiding the column takes the open list away and
    // showing it brings the list back.
    if (selected && subList != nullptr)
        subList->setItemsVisible(show);
}

bool GenericBrowserListItem::keyPressed(const juce::KeyPress& key)
{
    if (parentList == nullptr)
        return false;
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::leftKey || code == juce::KeyPress::tabKey)
    {
        // Null matches no row, so this one is deselected as well and its list is hidden.
        parentList->deselectAllExcept(nullptr);
        // No category is open any more: nothing for the thumb to scroll.
        if (subList != nullptr && subList->getScrollHandle() != nullptr)
            subList->getScrollHandle()->setVisible(false);
        if (auto* owner = parentList->getParent())
            owner->grabKeyboardFocus();
        return true;
    }
    const int step = code == juce::KeyPress::upKey ? -1 : code == juce::KeyPress::downKey ? 1 : 0;
    if (step == 0)
        return false;
    // Past either end getItem gives null: the selection stays, and the key still counts as
    // handled.
    if (auto* next = parentList->getItem(index + step))
    {
        next->select(true);
        // The chosen (and loaded) row must not stay outside the window.
        parentList->scrollToShow(next->getIndex());
    }
    return true;
}
