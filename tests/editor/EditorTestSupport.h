#pragma once
// Helpers for the headless editor tests: an editor opened the way the
// wrapper opens it, synthesized mouse events, the message queue, and the
// artwork folder pointed at the built bundle or at a copy.

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <initializer_list>
#include <memory>

#include "editor/KovEditor.h"
#include "editor/ResourceImages.h"
#include "plugin/KorvaneAudioProcessor.h"

namespace juce
{
// Defined by the framework's Linux message loop.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}

namespace editortest
{
inline juce::File bundleResources()
{
    return juce::File(KORVANE_BUNDLE_DIR).getChildFile("Contents").getChildFile("Resources");
}

inline void drainMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue(true))
    {
    }
}

// Points the loader at a folder for the scope.
class ScopedResourceFolder
{
public:
    explicit ScopedResourceFolder(const juce::File& folder) { setResourceFolderOverride(folder); }
    ~ScopedResourceFolder() { setResourceFolderOverride(bundleResources()); }
};

// A copy of the built artwork without the named files (empty: all of them gone).
class ArtworkCopy
{
public:
    explicit ArtworkCopy(std::initializer_list<const char*> removed, bool removeAll = false)
        : folder(juce::File::createTempFile("korvane-art"))
    {
        folder.createDirectory();
        if (!removeAll)
            bundleResources().copyDirectoryTo(folder);
        for (const char* name : removed)
            folder.getChildFile(name).deleteFile();
        setResourceFolderOverride(folder);
    }
    ~ArtworkCopy()
    {
        setResourceFolderOverride(bundleResources());
        folder.deleteRecursively();
    }
    const juce::File folder;
};

// An editor made and released the way the plug-in wrapper does it.
struct OpenEditor
{
    KorvaneAudioProcessor processor;
    KovEditor* editor = nullptr;

    // before may change the engine (its bank, say) before the window is built.
    explicit OpenEditor(std::function<void(AKov&)> before = {})
    {
        if (before)
            before(*processor.getEngine());
        editor = dynamic_cast<KovEditor*>(processor.createEditorIfNeeded());
    }
    ~OpenEditor()
    {
        processor.editorBeingDeleted(editor);
        delete editor;
    }
    KovEditor& operator*() const { return *editor; }
    KovEditor* operator->() const { return editor; }
};

enum Buttons
{
    kLeft = juce::ModifierKeys::leftButtonModifier,
    kRight = juce::ModifierKeys::rightButtonModifier,
    kShift = juce::ModifierKeys::shiftModifier,
};

// A mouse event on target at pos (target's coordinates) with the given
// buttons and keys, at time ms on the event clock.
inline juce::MouseEvent mouseAt(juce::Component& target, juce::Point<int> pos, int modifiers, juce::int64 ms)
{
    const auto time = juce::Time(ms);
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), pos.toFloat(),
                            juce::ModifierKeys(modifiers), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, time,
                            pos.toFloat(), time, 1, false);
}
}
