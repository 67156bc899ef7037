// The preset browser: the category list, each category's presets, the
// arrows, the scroll thumb, the keys and the wheel.

#include <cstring>
#include <vector>

#include "editor/GenericBrowserList.h"
#include "editor/GenericImageController.h"
#include "editor/KorvaneBrowserListItem.h"
#include "editor/KorvanePreset.h"
#include "editor/KovEditor.h"
#include "engine/AKov.h"
#include "engine/EngineMutex.h"
#include "plugin/KorvaneAudioProcessor.h"
#include "plugin/RecordText.h"

namespace
{
// The preset list of the selected category, or null.
GenericBrowserList* openPresetList(const GenericBrowserList& categories)
{
    auto* category = categories.getSelectedItem();
    return category != nullptr ? category->getSubList() : nullptr;
}

template <typename Fn>
void forEachPresetRow(const GenericBrowserList& categories, Fn fn)
{
    for (int c = 0; c < categories.getNumItems(); ++c)
        if (auto* list = categories.getItem(c)->getSubList())
            for (int r = 0; r < list->getNumItems(); ++r)
                if (!fn(*categories.getItem(c), *list, *list->getItem(r)))
                    return;
}
}

// Made first of the main screen, so that its rows lie lowest.
void KovEditor::buildBrowser()
{
    browser = std::make_unique<GenericBrowserList>(this, 25, 87, 115, 14, nullptr);
    // The host may rename a program meanwhile: copy the texts under the lock.
    struct Texts
    {
        char category[kTextFieldSize];
        char name[kTextFieldSize];
    };
    std::vector<Texts> texts(static_cast<size_t>(kProgramCount));
    {
        EngineLock lock(engine->engineMutex);
        for (int s = 0; s < kProgramCount; ++s)
        {
            std::memcpy(texts[size_t(s)].category, engine->bank[s].category, kTextFieldSize);
            std::memcpy(texts[size_t(s)].name, engine->bank[s].name, kTextFieldSize);
        }
    }
    for (int s = 0; s < kProgramCount; ++s)
    {
        auto* row = presetRows.add(new KorvaneBrowserListItem(this, nullptr, nullptr));
        row->setSlot(s);
        auto* entry = presetEntries.add(new KorvanePreset());
        const Texts& record = texts[size_t(s)];
        entry->setCategory(RecordText::fromRecord(record.category, sizeof record.category));
        entry->setName(RecordText::fromRecord(record.name, sizeof record.name));
        row->setPreset(entry);
        browser->addItemToCategory(entry->getCategory(), row);
    }
}

void KovEditor::setBrowserScrollThumb(genericImageController* thumb)
{
    for (int c = 0; c < browser->getNumItems(); ++c)
        if (auto* list = browser->getItem(c)->getSubList())
            list->setScrollHandle(thumb);
}

void KovEditor::setBrowserRowsVisible(bool visible)
{
    browser->setItemsVisible(visible);
}

void KovEditor::updateBrowserScrollThumb()
{
    auto* thumb = controls[kTagScrollThumb].get();
    if (thumb == nullptr)
        return;
    auto* category = browser->getSelectedItem();
    auto* list = openPresetList(*browser);
    if (!mainScreen || list == nullptr || category == nullptr || !category->isSelected())
    {
        thumb->setVisible(false);
        return;
    }
    list->updateScrollHandleVisibility();
}

namespace
{
// A field of window is being typed into. An open label editor makes its label
// modal, so the keys its text editor leaves, or all keys while it lacks the
// focus, reach the window through that label.
bool typingInField(const juce::Component& window)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (dynamic_cast<juce::TextEditor*>(focused) != nullptr && window.isParentOf(focused))
        return true;
    auto* label = dynamic_cast<juce::Label*>(juce::Component::getCurrentlyModalComponent());
    return label != nullptr && label->isBeingEdited() && window.isParentOf(label);
}
}

bool KovEditor::keyPressed(const juce::KeyPress& key)
{
    // The browser is hidden on the edit screen, where its keys would load
    // programs unseen; while a field is typed into they would load or switch
    // under the typing. Left unhandled, Tab moves the focus on as the
    // framework does (a label's editor commits) and the arrows are the field's.
    const int code = key.getKeyCode();
    if (!mainScreen || typingInField(*this))
    {
        // The window itself has the focus (as it opened): Tab goes to the
        // first field, Shift-Tab to the last.
        if (!mainScreen && code == juce::KeyPress::tabKey && hasKeyboardFocus(false))
        {
            const auto fields = createKeyboardFocusTraverser()->getAllComponents(this);
            if (fields.empty())
                return false;
            (key.getModifiers().isShiftDown() ? fields.back() : fields.front())->grabKeyboardFocus();
            return true;
        }
        return false;
    }
    if (code == juce::KeyPress::rightKey || code == juce::KeyPress::tabKey)
    {
        if (browser->getSelectedIndex() == -1)
            browser->setSelectedIndex(0);
        if (auto* list = openPresetList(*browser))
        {
            auto* row = list->getSelectedItem();
            if (row == nullptr)
                row = list->getItem(0);
            if (row != nullptr)
            {
                row->select(true);
                list->scrollToShow(row->getIndex());
                return true;
            }
        }
        return false;
    }
    if (code == juce::KeyPress::leftKey)
        return true;
    const int selected = browser->getSelectedIndex();
    if (code == juce::KeyPress::downKey)
    {
        if (selected + 1 < browser->getNumItems())
            browser->selectItem(selected + 1);
        return true;
    }
    if (code == juce::KeyPress::upKey)
    {
        if (selected - 1 >= 0)
            browser->selectItem(selected - 1);
        return true;
    }
    return false;
}

void KovEditor::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (!mainScreen)
        return;
    const float d = wheel.isReversed ? -wheel.deltaY : wheel.deltaY;
    if (d == 0.0f)
        return;
    if (auto* arrow = controls[size_t(d > 0.0f ? kTagBrowserUp : kTagBrowserDown)].get())
        handleControlEvent(arrow, event, true, false);
}

namespace
{
// The thumb snaps to the row the list took.
void setThumbFromList(genericImageController& thumb, const GenericBrowserList& list)
{
    float f = float(list.getFirstVisible());
    if (f > 0.0f)
        f = f / float(list.getMaxFirstVisible());
    thumb.setFraction(f);
}
}

void KovEditor::browserArrowEvent(int tag, const juce::MouseEvent& event, bool fromWheel, bool isMouseUp)
{
    if (isMouseUp || (!fromWheel && !event.mods.isLeftButtonDown()))
        return;
    auto* list = openPresetList(*browser);
    if (list == nullptr)
        return;
    if (tag == kTagBrowserUp)
    {
        list->scrollTo(list->getFirstVisible() - 1);
        return;
    }
    list->scrollTo(list->getFirstVisible() + 1);
    if (auto* thumb = controls[kTagScrollThumb].get())
        setThumbFromList(*thumb, *list);
}

void KovEditor::scrollThumbEvent(bool isMouseUp)
{
    auto* thumb = controls[kTagScrollThumb].get();
    auto* list = openPresetList(*browser);
    if (isMouseUp || thumb == nullptr || list == nullptr)
        return;
    // The nearest row, so that every row, the last one included, has a part
    // of the travel.
    list->scrollTo(juce::roundToInt(thumb->getFraction() * float(list->getMaxFirstVisible())));
    setThumbFromList(*thumb, *list);
}

void KovEditor::initPresetSelection()
{
    // Never so with this engine; through the engine, so that the slot is prepared too.
    if (engine->currentProgram < 0)
        engine->selectProgram(0, 1);
    reselectCurrentPreset();
}

void KovEditor::reselectCurrentPreset()
{
    shownProgram = engine->currentProgram;
    forEachPresetRow(*browser, [this](GenericBrowserListItem& category, GenericBrowserList& list,
                                      GenericBrowserListItem& row) {
        if (row.getSlot() != shownProgram)
            return true;
        category.select(true);
        row.select(false);
        // The playing preset keeps a visible row (not on the edit screen, whose rows stay hidden).
        if (category.isVisible())
            list.scrollToShow(row.getIndex());
        return false;
    });
}

void KovEditor::selectPreset(int slot)
{
    engine->selectProgram(uint64_t(int64_t(slot)), 1);
    shownProgram = engine->currentProgram;
    refreshAll();
}

void KovEditor::choosePreset(int slot)
{
    // The program's values go to the host outside any edit.
    endHeldEdits(true);
    selectPreset(slot);
    processor->programChosenInEditor();
}

void KovEditor::followEngineProgram()
{
    if (engine->currentProgram == shownProgram)
        return;
    reselectCurrentPreset();
    refreshAll();
}

void KovEditor::renamePresetRow(int slot, const juce::String& name)
{
    if (slot < 0 || slot >= presetEntries.size())
        return;
    // Shown as the record stores it (at most 31 bytes, Mac Roman), so the row
    // reads as it will when the window is opened again.
    char stored[kTextFieldSize] = {};
    RecordText::toRecord(name, stored, sizeof stored);
    const auto shown = RecordText::fromRecord(stored, sizeof stored);
    presetEntries[slot]->setName(shown);
    forEachPresetRow(*browser, [slot, &shown](GenericBrowserListItem&, GenericBrowserList&, GenericBrowserListItem& row) {
        if (row.getSlot() == slot)
            row.setText(shown, juce::dontSendNotification);
        return true;
    });
}

KorvanePreset* KovEditor::getCurrentPreset()
{
    const int64_t current = engine->currentProgram;
    return current >= 0 && current < presetEntries.size() ? presetEntries[int(current)] : nullptr;
}
