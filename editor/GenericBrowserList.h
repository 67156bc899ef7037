#pragma once
// The preset browser's lists: one level of text rows (the categories, or the
// presets of one category). A list is not a component: its rows are labels
// added to a parent component, and it places them, shows a window of them,
// scrolls that window with a shared thumb and keeps which row is selected.
// Everything here runs on the message thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class GenericBrowserListItem;
class genericImageController;

class GenericBrowserList
{
public:
    // Where every category's preset list sits, whatever the category list's geometry.
    static constexpr int kSubListX = 164;
    static constexpr int kSubListY = 87;
    static constexpr int kSubListWidth = 141;
    static constexpr int kSubListRowHeight = 14;
    static constexpr int kSubListRows = 25;
    static constexpr int kDefaultRows = 30;

    // scrollHandle may be null; neither it nor parent is owned.
    GenericBrowserList(juce::Component* parent, int x, int y, int width, int rowHeight,
                       genericImageController* scrollHandle);
    // Releases the category rows and their lists this list made; item rows
    // belong to whoever made them.
    virtual ~GenericBrowserList();

    // Forgets every row; the rows stay where they are.
    virtual void clear();
    // Appends row at the end, visible, at its place for the window at row 0.
    virtual void addItem(GenericBrowserListItem* row);
    // Appends a category row with an empty list of its own.
    virtual void addCategory(const juce::String& text);
    // Files row (hidden) under the first category row whose text is text
    // exactly, made first when there is none. false: no such row after all.
    virtual bool addItemToCategory(const juce::String& text, GenericBrowserListItem* row);

    // false hides every row; true shows the window's rows.
    void setItemsVisible(bool show);
    // Refused (thumb to the top, rows kept) when first is out of range or all rows fit.
    void scrollTo(int first);
    // Scrolls by the least amount that puts row i in the window.
    void scrollToShow(int i);
    int getMaxFirstVisible() const;
    // Shows the thumb while this list's window is shown and has rows beyond
    // it, else hides it; the thumb then shows this list's place.
    void updateScrollHandleVisibility();
    // Selects row i with notification while it lies in the first window.
    void selectItem(int i);
    // Deselects, with notification, every row but row (all for null).
    void deselectAllExcept(GenericBrowserListItem* row);

    GenericBrowserListItem* getItem(int i) const;
    GenericBrowserListItem* getSelectedItem() const;
    int getNumItems() const { return rows.size(); }
    int getFirstVisible() const { return firstVisible; }
    int getVisibleRows() const { return visibleRows; }
    void setVisibleRows(int n) { visibleRows = n; }
    int getSelectedIndex() const { return selectedIndex; }
    // The index only: no highlight changes.
    void setSelectedIndex(int i) { selectedIndex = i; }
    genericImageController* getScrollHandle() const { return scrollHandle; }
    void setScrollHandle(genericImageController* thumb) { scrollHandle = thumb; }
    juce::Component* getParent() const { return parent; }

    static void setRowFont(GenericBrowserListItem* row);

private:
    int visibleRows = kDefaultRows;
    int firstVisible = 0;
    // The window's rows are shown (the list is open on the screen).
    bool windowShown = false;
    juce::Array<GenericBrowserListItem*> rows;
    int selectedIndex = -1;
    juce::Component* parent = nullptr;
    int x = 0, y = 0, width = 0, rowHeight = 0;
    genericImageController* scrollHandle = nullptr;
    // Made by addCategory; rows before lists, so no row outlives its list.
    std::vector<std::unique_ptr<GenericBrowserList>> subLists;
    std::vector<std::unique_ptr<GenericBrowserListItem>> categoryRows;

    JUCE_DECLARE_NON_COPYABLE(GenericBrowserList)
};

// One row: a label that answers the mouse and the arrow keys, highlights
// itself when selected and, as a category row, shows its list while selected.
class GenericBrowserListItem : public juce::Label
{
public:
    GenericBrowserListItem(GenericBrowserList* parentList, GenericBrowserList* subList);
    ~GenericBrowserListItem() override;

    GenericBrowserList* getSubList() const { return subList; }
    GenericBrowserList* getParentList() const { return parentList; }
    void setParentList(GenericBrowserList* list) { parentList = list; }
    int getIndex() const { return index; }
    void setIndex(int i) { index = i; }
    bool isSelected() const { return selected; }
    int getSlot() const { return slot; }
    void setSlot(int s) { slot = s; }

    // on: highlight, keyboard focus, the list's selected index; notify calls opened or closed.
    void setSelected(bool on, bool notify);
    // Selects this row and deselects its siblings.
    void select(bool notify);

    // Checks whether the row still deserves its highlight; nothing here.
    virtual void refreshHighlight();
    // Selected with notification: a category row shows its list.
    virtual void opened();
    // Deselected with notification: a category row hides its list.
    virtual void closed();

    void mouseDown(const juce::MouseEvent& e) override;
    // A selected category row takes its list's rows with it.
    void setVisible(bool show) override;
    // Left/Tab leave the list, Up/Down select the neighbour; the rest is not handled.
    bool keyPressed(const juce::KeyPress& key) override;

private:
    GenericBrowserList* subList = nullptr;
    GenericBrowserList* parentList = nullptr;
    int index = 0;
    bool selected = false;
    int slot = 0;

    JUCE_DECLARE_NON_COPYABLE(GenericBrowserListItem)
};
