#include "editor/EditorLook.h"

#include <vector>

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
    // and measured from the box's edge rather than the text's; its "-" is a
    // grey pixel or two.
    g.setColour(box.findColour(juce::ComboBox::textColourId));
    const auto area = getLabelBorderSize(label).subtractedFrom(label.getBounds()).withTrimmedLeft(2);
    const auto text = box.getTextWhenNothingSelected();
    if (text == "-")
    {
        g.fillRect(area.getX(), area.getCentreY() - 1, 6, 2);
        return;
    }
    g.setFont(getComboBoxFont(box));
    g.drawText(text, area, juce::Justification::centredLeft, false);
}

namespace
{
// The places a text may break: at spaces and after hyphens ("Inter-stage"
// can go as "Inter-" and "stage").
struct Piece
{
    juce::String text;
    bool spaceBefore;
};

std::vector<Piece> breakablePieces(const juce::String& text)
{
    std::vector<Piece> pieces;
    for (const auto& word : juce::StringArray::fromTokens(text, " ", ""))
    {
        bool first = true;
        for (int from = 0; from < word.length();)
        {
            const int hyphen = word.indexOfChar(from, '-');
            const int end = hyphen < 0 || hyphen == word.length() - 1 ? word.length() : hyphen + 1;
            pieces.push_back({word.substring(from, end), first && !pieces.empty()});
            first = false;
            from = end;
        }
    }
    return pieces;
}

juce::String joinPieces(const std::vector<Piece>& pieces, size_t from, size_t to)
{
    juce::String line;
    for (size_t i = from; i < to; ++i)
        line << (i > from && pieces[i].spaceBefore ? " " : "") << pieces[i].text;
    return line;
}

// As many pieces on each line as fit at the font's natural width; a piece
// wider than a line keeps a line of its own.
juce::StringArray wrapPieces(const juce::Font& font, const std::vector<Piece>& pieces, float width)
{
    juce::StringArray lines;
    size_t from = 0;
    for (size_t to = 1; to <= pieces.size(); ++to)
        if (to == pieces.size() || font.getStringWidthFloat(joinPieces(pieces, from, to + 1)) > width)
        {
            lines.add(joinPieces(pieces, from, to));
            from = to;
        }
    return lines;
}

// The pieces on exactly lines lines, the widest of them as narrow as it can be.
juce::StringArray balancePieces(const juce::Font& font, const std::vector<Piece>& pieces, int lines)
{
    const size_t n = pieces.size();
    // widest[k][i]: the narrowest widest line for pieces i.. on k + 1 lines.
    std::vector<std::vector<float>> widest(size_t(lines), std::vector<float>(n + 1, 1.0e9f));
    std::vector<std::vector<size_t>> cut(size_t(lines), std::vector<size_t>(n + 1, n));
    for (size_t i = 0; i < n; ++i)
        widest[0][i] = font.getStringWidthFloat(joinPieces(pieces, i, n));
    for (size_t k = 1; k < size_t(lines); ++k)
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j)
            {
                const float w = juce::jmax(font.getStringWidthFloat(joinPieces(pieces, i, j)), widest[k - 1][j]);
                if (w < widest[k][i])
                {
                    widest[k][i] = w;
                    cut[k][i] = j;
                }
            }
    juce::StringArray result;
    size_t from = 0;
    for (size_t k = size_t(lines); k-- > 0 && from < n;)
    {
        const size_t to = k == 0 ? n : cut[k][from];
        result.add(joinPieces(pieces, from, to));
        from = to;
    }
    return result;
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
    const auto pieces = breakablePieces(label.getText().trim());
    auto lines = wrapPieces(font, pieces, area.getWidth());
    // More lines than the label has: the text goes on the lines it has, as
    // evenly as its breaks allow, so that each is condensed as little as can be.
    if (lines.size() > maxLines)
        lines = balancePieces(font, pieces, maxLines);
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
