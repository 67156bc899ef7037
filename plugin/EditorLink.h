#pragma once
// What the processor asks of an open editor. The editor implements it; the
// processor calls it only on the message thread and only while an editor is
// open, so the engine never holds a pointer to the editor.

#include <juce_core/juce_core.h>

class EditorLink
{
public:
    virtual ~EditorLink() = default;

    // Message thread. Reloads every control from the engine (after a state load).
    virtual void refreshAll() = 0;
    // Message thread. Renames the browser rows that show bank slot `slot`.
    virtual void renamePresetRow(int slot, const juce::String& name) = 0;
    // Message thread. Shows the row of the engine's current program.
    virtual void reselectCurrentPreset() = 0;
    // Message thread. Selects `slot`, the host's choice, in the engine again
    // and refreshes the editor; the host is not told back.
    virtual void selectPreset(int slot) = 0;
    // Message thread, before the host closes the window. Closes any open
    // field editor, its typed text thrown away as Escape does, so that no
    // part of the window is left modal.
    virtual void closeFieldEditors() = 0;
};
