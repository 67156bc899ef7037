/*
 * Ties a browser row to a preset: opening the row passes its slot to the editor's choosePreset,
 * and refreshHighlight deselects it unless its preset is the editor's current one.
 */
#include "editor/KorvaneBrowserListItem.h"

#include "editor/KorvanePreset.h"
#include "editor/KovEditor.h"

KorvaneBrowserListItem::KorvaneBrowserListItem(KovEditor* editor, GenericBrowserList* parentList,
                                               GenericBrowserList* subList)
    : GenericBrowserListItem(parentList, subList), owner(editor)
{
    setText("no preset set", juce::dontSendNotification);
}

KorvaneBrowserListItem::~KorvaneBrowserListItem() = default;

void KorvaneBrowserListItem::setPreset(KorvanePreset* entry)
{
    preset = entry;
    if (entry != nullptr)
        setText(entry->getName(), juce::dontSendNotification);
}

void KorvaneBrowserListItem::refreshHighlight()
{
    if (owner != nullptr && owner->getCurrentPreset() == preset)
        return;
    setSelected(false, true);
}

void KorvaneBrowserListItem::opened()
{
    // A row without a preset skips this and only shows its list, if it has one.
    if (preset != nullptr && owner != nullptr)
        owner->choosePreset(getSlot());
    GenericBrowserListItem::opened();
}
