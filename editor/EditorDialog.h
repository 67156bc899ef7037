#pragma once
// A message or a question shown inside the editor: a child that covers the
// whole window (blocking the clicks under it), a box with a heading, a text
// and OK or OK and Cancel. OK is the default and has the focus at first:
// Return is OK (or the button Tab moved to), Escape is Cancel. There is no
// desktop window and no modal state, so the host may close the editor at any time.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class EditorDialog : public juce::Component
{
public:
    // The box's fill, the window's panel colour; the screenshot test looks for it.
    static constexpr juce::uint32 kBoxColour = 0xff38404c;
    static constexpr int kBoxWidth = 380;
    static constexpr int kBoxHeight = 150;

    // closed gets true for OK; it may delete the dialog, so it is called last.
    EditorDialog(const juce::String& heading, const juce::String& text, bool withCancel,
                 std::function<void(bool)> closed);
    ~EditorDialog() override;

    const juce::String& getHeading() const { return heading; }
    const juce::String& getText() const { return text; }
    juce::TextButton& getOkButton() const { return *okButton; }
    bool hasCancel() const { return cancelButton != nullptr; }
    // As a click on OK or Cancel.
    void close(bool ok);

    void paint(juce::Graphics& g) override;
    void resized() override;
    bool keyPressed(const juce::KeyPress& key) override;
    void parentHierarchyChanged() override;
    void visibilityChanged() override;

    juce::Rectangle<int> getBoxBounds() const;

private:
    void takeFocusWhenShowing();

    juce::String heading;
    juce::String text;
    std::unique_ptr<juce::TextButton> okButton;
    std::unique_ptr<juce::TextButton> cancelButton;
    std::function<void(bool)> onClose;
    bool closing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EditorDialog)
};
