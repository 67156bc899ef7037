#include "editor/EditorDialog.h"

#include "editor/EditorLook.h"

EditorDialog::EditorDialog(const juce::String& headingText, const juce::String& messageText, bool withCancel,
                           std::function<void(bool)> closed)
    : heading(headingText), text(messageText), onClose(std::move(closed))
{
    setWantsKeyboardFocus(true);
    // Tab goes between its buttons and stays inside the dialog.
    setFocusContainerType(FocusContainerType::keyboardFocusContainer);
    okButton = std::make_unique<juce::TextButton>("OK");
    okButton->getProperties().set(kDefaultButtonProperty, true);
    okButton->onClick = [this] { close(true); };
    addAndMakeVisible(*okButton);
    if (withCancel)
    {
        cancelButton = std::make_unique<juce::TextButton>("Cancel");
        cancelButton->onClick = [this] { close(false); };
        addAndMakeVisible(*cancelButton);
    }
}

EditorDialog::~EditorDialog() = default;

juce::Rectangle<int> EditorDialog::getBoxBounds() const
{
    return getLocalBounds().withSizeKeepingCentre(kBoxWidth, kBoxHeight);
}

void EditorDialog::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black.withAlpha(0.45f));
    // A panel of the window: its fill, its frame and its captions' colours.
    const auto box = getBoxBounds();
    g.setColour(juce::Colour(kBoxColour));
    g.fillRect(box);
    g.setColour(EditorColours::kPanelFrame);
    g.drawRect(box, 3);
    auto inner = box.reduced(16, 12);
    // A question may run over several lines: the heading wraps rather than
    // losing its end.
    g.setColour(EditorColours::kHeading);
    g.setFont(juce::Font(15.0f, juce::Font::bold));
    g.drawFittedText(heading, inner.removeFromTop(70), juce::Justification::topLeft, 4, 0.9f);
    g.setColour(EditorColours::kText);
    g.setFont(juce::Font(14.0f));
    g.drawFittedText(text, inner.removeFromTop(20), juce::Justification::topLeft, 1);
}

void EditorDialog::resized()
{
    const auto box = getBoxBounds();
    auto row = box.reduced(16, 12).removeFromBottom(26);
    okButton->setBounds(row.removeFromRight(80));
    if (cancelButton != nullptr)
    {
        row.removeFromRight(10);
        cancelButton->setBounds(row.removeFromRight(80));
    }
}

bool EditorDialog::keyPressed(const juce::KeyPress& key)
{
    if (key == juce::KeyPress::returnKey)
    {
        close(true);
        return true;
    }
    if (key == juce::KeyPress::escapeKey)
    {
        close(!hasCancel());
        return true;
    }
    return false;
}

void EditorDialog::close(bool ok)
{
    if (closing)
        return;
    closing = true;
    setVisible(false);
    if (onClose)
    {
        auto closed = std::move(onClose);
        closed(ok);
    }
}

void EditorDialog::takeFocusWhenShowing()
{
    // The default button takes the focus, so Return answers OK; Return on a
    // button Tab moved to presses that one.
    if (isShowing() && !closing)
        okButton->grabKeyboardFocus();
}

void EditorDialog::parentHierarchyChanged() { takeFocusWhenShowing(); }

void EditorDialog::visibilityChanged() { takeFocusWhenShowing(); }
