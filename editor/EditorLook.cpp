#include "editor/EditorLook.h"

EditorLook::EditorLook()
{
    setColour(juce::ResizableWindow::backgroundColourId, EditorColours::kWindow);
    setColour(juce::TextButton::buttonColourId, EditorColours::kButtonOff);
    setColour(juce::TextButton::buttonOnColourId, EditorColours::kButtonOn);
    setColour(juce::TextButton::textColourOffId, EditorColours::kButtonTextOff);
    setColour(juce::TextButton::textColourOnId, EditorColours::kButtonEdge);
    // Inside the focus ring the editor draws around them.
    setColour(juce::ComboBox::focusedOutlineColourId, EditorColours::kFocus);
    setColour(juce::TextEditor::focusedOutlineColourId, EditorColours::kFocus);
}

void EditorLook::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted,
                                      bool down)
{
    const auto area = button.getLocalBounds();
    const bool lit = highlighted || down || button.getToggleState();
    g.setColour(button.findColour(lit ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    g.fillRect(area);
    if (button.getProperties()[kDefaultButtonProperty])
    {
        g.setColour(EditorColours::kPanelFrame);
        g.drawRect(area, 2);
    }
    else
    {
        g.setColour(EditorColours::kButtonEdge);
        g.drawRect(area, 1);
    }
}

void EditorLook::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    const bool lit = highlighted || down || button.getToggleState();
    g.setColour(button.findColour(lit ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    g.setFont(getTextButtonFont(button, button.getHeight()));
    g.drawText(button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, false);
}

juce::Font EditorLook::getTextButtonFont(juce::TextButton&, int buttonHeight)
{
    return juce::Font(juce::jmin(12.0f, float(buttonHeight) * 0.5f), juce::Font::bold);
}

juce::Font EditorLook::getComboBoxFont(juce::ComboBox& box)
{
    return juce::Font(juce::jmin(10.0f, float(box.getHeight()) * 0.72f));
}

void EditorLook::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    // The arrow button takes a square at the right.
    label.setBounds(1, 1, box.getWidth() - box.getHeight() - 1, box.getHeight() - 2);
    label.setBorderSize(juce::BorderSize<int>(0, 1, 0, 0));
    label.setFont(getComboBoxFont(box));
}

void EditorLook::drawComboBoxTextWhenNothingSelected(juce::Graphics& g, juce::ComboBox& box, juce::Label& label)
{
    // The framework's own is half transparent, in its default text colour,
    // and measured from the box's edge rather than the text's.
    g.setColour(box.findColour(juce::ComboBox::textColourId));
    const juce::Font font(juce::jmin(14.0f, float(box.getHeight())), juce::Font::bold);
    g.setFont(font);
    const auto area = getLabelBorderSize(label).subtractedFrom(label.getBounds()).withTrimmedLeft(2);
    g.drawText(box.getTextWhenNothingSelected(), area, juce::Justification::centredLeft, false);
}

namespace
{
// Words wrapped onto lines of at most width, broken at spaces and after
// hyphens. A word wider than a line keeps a line of its own.
juce::StringArray wrapWords(const juce::Font& font, const juce::String& text, float width)
{
    juce::StringArray lines;
    juce::String line;
    for (const auto& word : juce::StringArray::fromTokens(text, " ", ""))
    {
        if (word.isEmpty())
            continue;
        // "Inter-stage" can go as "Inter-" and "stage".
        juce::StringArray parts;
        for (int from = 0; from < word.length();)
        {
            const int hyphen = word.indexOfChar(from, '-');
            const int end = hyphen < 0 || hyphen == word.length() - 1 ? word.length() : hyphen + 1;
            parts.add(word.substring(from, end));
            from = end;
        }
        for (int i = 0; i < parts.size(); ++i)
        {
            const juce::String joined = line.isEmpty() ? parts[i] : line + (i == 0 ? " " : "") + parts[i];
            if (line.isEmpty() || font.getStringWidthFloat(joined) <= width)
                line = joined;
            else
            {
                lines.add(line);
                line = parts[i];
            }
        }
    }
    if (line.isNotEmpty())
        lines.add(line);
    return lines;
}
} // namespace

juce::GlyphArrangement EditorLook::arrangeLabelText(const juce::Label& label)
{
    const auto font = label.getFont();
    const auto area = label.getBorderSize().subtractedFrom(label.getLocalBounds()).toFloat();
    const int maxLines = juce::jmax(1, int(area.getHeight() / font.getHeight()));
    const float minScale = label.getMinimumHorizontalScale() > 0.0f ? label.getMinimumHorizontalScale()
                                                                    : juce::Font::getDefaultMinimumHorizontalScaleFactor();
    juce::GlyphArrangement glyphs;
    if (!label.getProperties()[kWrapWordsProperty])
    {
        glyphs.addFittedText(font, label.getText(), area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                             label.getJustificationType(), maxLines, minScale);
        return glyphs;
    }
    auto lines = wrapWords(font, label.getText().trim(), area.getWidth());
    if (lines.size() > maxLines)
    {
        // The rest goes on the last line.
        juce::String rest = lines[maxLines - 1];
        for (int i = maxLines; i < lines.size(); ++i)
            rest << (rest.endsWithChar('-') ? "" : " ") << lines[i];
        lines.removeRange(maxLines - 1, lines.size());
        lines.add(rest);
    }
    const float lineHeight = font.getHeight();
    const auto justification = label.getJustificationType();
    float y = area.getY();
    if (justification.testFlags(juce::Justification::verticallyCentred))
        y += (area.getHeight() - lineHeight * float(lines.size())) / 2.0f;
    else if (justification.testFlags(juce::Justification::bottom))
        y += area.getHeight() - lineHeight * float(lines.size());
    for (const auto& line : lines)
    {
        // Only a line too wide is condensed, and only as far as it needs;
        // what still does not fit is cut.
        const float natural = font.getStringWidthFloat(line);
        const auto lineFont = natural > area.getWidth()
                                  ? font.withHorizontalScale(juce::jmax(minScale, area.getWidth() / natural))
                                  : font;
        const int start = glyphs.getNumGlyphs();
        glyphs.addCurtailedLineOfText(lineFont, line, 0.0f, 0.0f, area.getWidth(), true);
        glyphs.justifyGlyphs(start, glyphs.getNumGlyphs() - start, area.getX(), y, area.getWidth(), lineHeight,
                             justification.getOnlyHorizontalFlags() | juce::Justification::verticallyCentred);
        y += lineHeight;
    }
    return glyphs;
}

void EditorLook::drawLabel(juce::Graphics& g, juce::Label& label)
{
    if (!label.getProperties()[kWrapWordsProperty])
    {
        LookAndFeel_V2::drawLabel(g, label);
        return;
    }
    g.fillAll(label.findColour(juce::Label::backgroundColourId));
    const float alpha = label.isEnabled() ? 1.0f : 0.5f;
    if (!label.isBeingEdited())
    {
        g.setColour(label.findColour(juce::Label::textColourId).withMultipliedAlpha(alpha));
        arrangeLabelText(label).draw(g);
    }
    g.setColour(label.findColour(juce::Label::outlineColourId).withMultipliedAlpha(alpha));
    g.drawRect(label.getLocalBounds());
}
