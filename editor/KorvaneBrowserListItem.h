#pragma once
// A preset row of the browser: shows its entry's name and, when chosen,
// has the editor select its bank slot. Message thread only.

#include "editor/GenericBrowserList.h"

class KorvanePreset;
class KovEditor;

class KorvaneBrowserListItem : public GenericBrowserListItem
{
public:
    // The lists come when the row is filed; owner is not owned.
    KorvaneBrowserListItem(KovEditor* owner, GenericBrowserList* parentList, GenericBrowserList* subList);
    ~KorvaneBrowserListItem() override;

    // The row shows the entry's name; the entry is not owned.
    void setPreset(KorvanePreset* entry);
    KorvanePreset* getPreset() const { return preset; }

    // Keeps the highlight only while the row's entry is the current program's.
    void refreshHighlight() override;
    // Selects the row's program; a row without an entry selects nothing.
    void opened() override;

private:
    KorvanePreset* preset = nullptr;
    KovEditor* owner = nullptr;

    JUCE_DECLARE_NON_COPYABLE(KorvaneBrowserListItem)
};
