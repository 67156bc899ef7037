// Draws the editor's artwork: every PNG of the table into the folder given,
// flat and legible. Run as a build step of the plug-in bundle.

#include <juce_graphics/juce_graphics.h>

#include <cstdio>
#include <functional>
#include <map>

#include "ArtworkTable.h"

namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Rectangle;

// ArtworkTable.h keeps its colours as plain integers and includes no JUCE header. The cast selects
// Colour's ARGB constructor, with alpha in the top byte, so 0xff181c22 is fully opaque.
Colour col(unsigned argb) { return Colour(juce::uint32(argb)); }

// The typeface is whatever the machine running the tool uses as JUCE's default sans-serif, so
// glyph shapes and widths can differ between build machines.
juce::Font sans(float height, bool bold = false)
{
    return juce::Font(juce::Font::getDefaultSansSerifFontName(), height, bold ? juce::Font::bold : juce::Font::plain);
}

// The final false passed to drawText turns off the ellipsis, so a caption wider than its area
// loses its end without any mark. No background is filled, and the colour and font stay set on g
// afterwards.
void caption(Graphics& g, const juce::String& text, Rectangle<int> area, Colour colour, float height, bool bold = false,
             juce::Justification where = juce::Justification::centred)
{
    g.setColour(colour);
    g.setFont(sans(height, bold));
    g.drawText(text, area, where, false);
}

// drawRect grows its line inwards, so the frame covers the edge of the fill and the panel never
// exceeds its area. A 176 x 187 panel with thickness 3 keeps 170 x 181 of fill. The frame colour
// is still the current one on return.
void panel(Graphics& g, Rectangle<int> area, Colour fill, Colour frame, int thickness = 1)
{
    g.setColour(fill);
    g.fillRect(area);
    g.setColour(frame);
    g.drawRect(area, thickness);
}

// The top bar both screens share: buttons' captions and the clip light's.
void topBar(Graphics& g, bool editScreen)
{
    g.setColour(col(ArtworkColours::kTopBar));
    // 730 is the width of both backgrounds in the table. The browser captions begin at y 76,
    // directly below this bar, so a taller bar would run into them.
    g.fillRect(0, 0, 730, 76);
    const Colour text(0xffb8c4d0);
    // A caption only where its button is: MARKERS on the edit screen,
    // RANDOM and MIDI on the main screen.
    if (editScreen)
        caption(g, "MARKERS", {105, 40, 64, 10}, text, 9.0f);
    // Neighbouring caption areas overlap: this one ends at x 323 while RANDOM's starts at 312.
    // That works because a caption paints nothing but its glyphs, and the centred words are
    // shorter than their areas.
    caption(g, "SYNC", {267, 40, 56, 10}, text, 9.0f);
    if (!editScreen)
        caption(g, "RANDOM", {312, 40, 56, 10}, text, 9.0f);
    caption(g, "EDIT", {361, 42, 56, 10}, text, 9.0f);
    if (!editScreen)
        caption(g, "MIDI", {408, 42, 56, 10}, text, 9.0f);
    caption(g, "CLIP", {670, 62, 32, 12}, text, 9.0f, false, juce::Justification::centredRight);
}

void mainBackground(Graphics& g, Rectangle<int> area)
{
    // The base colour has to go down first, since it covers the whole image. The bar, panels and
    // boxes are then painted over it in that order.
    g.setColour(col(ArtworkColours::kMainPanel));
    g.fillRect(area);
    topBar(g, false);
    // Browser: categories, their presets and the scroll bar.
    caption(g, "CATEGORY", {25, 76, 115, 11}, Colour(0xffb8c4d0), 9.0f);
    caption(g, "PRESET", {164, 76, 141, 11}, Colour(0xffb8c4d0), 9.0f);
    panel(g, {22, 87, 121, 355}, col(ArtworkColours::kBrowserPanel), col(ArtworkColours::kFrame), 2);
    panel(g, {161, 87, 147, 355}, col(ArtworkColours::kBrowserPanel), col(ArtworkColours::kFrame), 2);
    // The scroll bar starts at x 308, exactly the right edge of the preset panel (161 + 147).
    panel(g, {308, 87, 14, 354}, Colour(0xff8a949e), col(ArtworkColours::kFrame));
    // Slider section: seven columns and the description.
    panel(g, {366, 80, 356, 364}, col(ArtworkColours::kSliderPanel), col(ArtworkColours::kFrame), 2);
    // The rows' boxes are light enough for the editor's black numbers and
    // names, the description's for its blue text (4.5:1 at least).
    for (int k = 0; k < 7; ++k)
    {
        // Columns repeat every 50 pixels and the boxes are 46 wide, leaving a gap of 4. The last
        // column, k = 6, runs from 672 to 718 and stays inside the slider panel, which ends at
        // 722.
        const int x = 372 + 50 * k;
        g.setColour(col(ArtworkColours::kSliderRowBox));
        g.fillRect(x, 84, 46, 23);
        g.fillRect(x, 116, 46, 23);
        g.fillRect(x, 335, 46, 23);
        g.fillRect(x, 366, 43, 31);
        // The column letters run from A to G. The sum 'A' + k is an int, so it is cast to a
        // character type before it becomes a string.
        caption(g, juce::String::charToString(juce::juce_wchar('A' + k)), {x, 140, 12, 10}, Colour(0xffb8c4d0), 8.0f);
    }
    g.setColour(col(ArtworkColours::kDescriptionBox));
    g.fillRect(372, 409, 343, 31);
}

void editBackground(Graphics& g, Rectangle<int> area)
{
    g.setColour(col(ArtworkColours::kMainPanel));
    g.fillRect(area);
    topBar(g, true);
    for (int m = 0; m < 8; ++m)
    {
        // Modules fill two rows of four: the remainder gives the column and the quotient the row.
        // Module index 5 lands at x 189, y 270. The last panel ends at 723 x 457, within the 730 x
        // 460 image.
        const int x = 10 + 179 * (m % 4), y = 78 + 192 * (m / 4);
        panel(g, {x, y, 176, 187}, col(ArtworkColours::kEditPanel), col(ArtworkColours::kEditPanelFrame), 3);
    }
}

// A two-state button: frame 0 off, frame 1 on.
void twoState(Graphics& g, Rectangle<int> r, int frame, const juce::String& text)
{
    panel(g, r, frame == 0 ? Colour(0xff3a424c) : Colour(0xfff0b030), Colour(0xff10141a));
    // The text height follows the button's height less 3 pixels but stops at 11. Buttons 16 and 14
    // pixels high both get 11, while one 12 high would get 9.
    caption(g, text, r, frame == 0 ? Colour(0xffc0c8d0) : Colour(0xff10141a), float(juce::jmin(11, r.getHeight() - 3)), true);
}

// Draws one step of a level column. It needs at least two frames, because the fill is divided by
// frames - 1.
void tube(Graphics& g, Rectangle<int> r, int frame, int frames)
{
    auto glass = r.reduced(3, 2);
    g.setColour(col(ArtworkColours::kTubeGlass));
    g.fillRoundedRectangle(glass.toFloat(), 5.0f);
    // Multiplying before the integer division keeps the steps even. With the table's 180-pixel
    // frame the glass is 176 high, so 172 pixels are shared over 42 steps: frame 0 gives 0, frame
    // 21 gives 86 and frame 42 gives 172.
    const int fill = (glass.getHeight() - 4) * frame / (frames - 1);
    g.setColour(col(ArtworkColours::kTubeFill));
    // The fill is anchored at the bottom and grows upwards, 2 pixels inside the glass, so a larger
    // frame number shows a higher level.
    g.fillRect(glass.getX() + 2, glass.getBottom() - 2 - fill, glass.getWidth() - 4, fill);
    g.setColour(Colour(0xff202830));
    g.drawRoundedRectangle(glass.toFloat(), 5.0f, 1.5f);
}

void arrow(Graphics& g, Rectangle<int> r, int frame, bool up)
{
    g.setColour(frame == 0 ? Colour(0xff5a646e) : Colour(0xff9aa6b2));
    g.fillRect(r);
    juce::Path p;
    // The triangle is inset from the button's edges. A 14 x 7 frame leaves it 8 x 5 pixels,
    // starting at x 3, y 1.
    const auto f = r.toFloat().reduced(3.0f, 1.0f);
    if (up)
        p.addTriangle(f.getCentreX(), f.getY(), f.getRight(), f.getBottom(), f.getX(), f.getBottom());
    else
        p.addTriangle(f.getX(), f.getY(), f.getRight(), f.getY(), f.getCentreX(), f.getBottom());
    g.setColour(Colour(0xff10141a));
    g.fillPath(p);
}

// Only the glyphs are painted, so the rest of the label stays transparent and the background shows
// through. The font height follows the frame: a 10-pixel label uses 9.5.
void textLabel(Graphics& g, Rectangle<int> r, const juce::String& text)
{
    caption(g, text, r, Colour(0xffe8eef4), float(r.getHeight()) - 0.5f, false, juce::Justification::centredLeft);
}

using Painter = std::function<void(Graphics&, Rectangle<int>, int frame, int frames)>;

// Maps each file name to the function that paints one frame of it. The keys must match the names
// in kArtwork exactly: main stops with an error at a table entry without a painter, while a
// painter without a table entry is never called.
std::map<juce::String, Painter> painters()
{
    std::map<juce::String, Painter> p;
    p["main_background.png"] = [](Graphics& g, Rectangle<int> r, int, int) { mainBackground(g, r); };
    p["edit_screen_background.png"] = [](Graphics& g, Rectangle<int> r, int, int) { editBackground(g, r); };
    p["scrollbar-handle.png"] = [](Graphics& g, Rectangle<int> r, int, int) {
        panel(g, r, Colour(0xffd8dee4), Colour(0xff202830));
        // The grip line takes the colour panel left set, which is the frame colour, so it must
        // follow that call.
        g.drawHorizontalLine(r.getCentreY(), 2.0f, 8.0f);
    };
    // tube already has the Painter signature and goes in without a lambda. It is the one painter
    // that uses the total number of frames.
    p["tube.png"] = tube;
    p["midi-learn-led.png"] = [](Graphics& g, Rectangle<int> r, int, int) {
        g.setColour(Colour(0xffff3020));
        g.fillRoundedRectangle(r.toFloat().reduced(0.5f), 2.0f);
    };
    // Each lambda captures m by value because it runs long after this loop has ended. Keys run
    // from 1_on.png to 8_on.png.
    for (int m = 1; m <= 8; ++m)
        p[juce::String(m) + "_on.png"] = [m](Graphics& g, Rectangle<int> r, int frame, int) {
            twoState(g, r, frame, "MODULE " + juce::String(m) + (frame == 0 ? "  OFF" : "  ON"));
        };
    p["clip_button.png"] = [](Graphics& g, Rectangle<int> r, int frame, int) {
        // Frame 0 is the bright one here, the reverse of twoState, where frame 1 is lit.
        panel(g, r, frame == 0 ? Colour(0xffff2010) : Colour(0xff401010), Colour(0xff10141a));
    };
    p["preset_editor_on.png"] = [](Graphics& g, Rectangle<int> r, int frame, int) { twoState(g, r, frame, "EDIT"); };
    p["small_button_on.png"] = [](Graphics& g, Rectangle<int> r, int frame, int) {
        twoState(g, r, frame, frame == 0 ? "OFF" : "ON");
    };
    p["midi-button.png"] = [](Graphics& g, Rectangle<int> r, int frame, int) {
        // 2 idle, 1 pressed, 0 bright: the learning animation runs through all three.
        const Colour fills[] = {Colour(0xffff5040), Colour(0xffa04038), Colour(0xff3a424c)};
        // The frame number indexes fills directly, so the table entry must not have more than the
        // three frames listed there.
        panel(g, r, fills[frame], Colour(0xff10141a));
        // Dark on the bright frame, light on the other two.
        caption(g, "MIDI", r, frame == 2 ? Colour(0xffc0c8d0) : frame == 0 ? Colour(0xff10141a) : Colour(0xfffff0e0), 12.0f,
                true);
    };
    p["blank_logo.png"] = [](Graphics& g, Rectangle<int> r, int, int) {
        g.setColour(Colour(0xff202830));
        g.fillRect(r);
        caption(g, "KORVANE", r.withTrimmedBottom(10), Colour(0xfff0b030), 26.0f, true);
        // removeFromBottom shrinks r itself, so this call has to come after the one above, which
        // still needs the full height. In a 44-pixel logo the name gets the top 34 rows and this
        // line the bottom 12.
        caption(g, "modular sound effects", r.removeFromBottom(12), Colour(0xffb8c4d0), 10.0f);
    };
    p["about-box.png"] = [](Graphics& g, Rectangle<int> r, int, int) {
        panel(g, r, Colour(0xfff4f0e6), Colour(0xff202830), 2);
        // The text boxes here are fixed coordinates for the table's 240-pixel width, with margins
        // of 12 on both sides (12 + 216 + 12). The version is literal text and changes only by
        // editing this line.
        caption(g, "Korvane 1.5.1", {12, 12, 216, 22}, Colour(0xff10141a), 18.0f, true, juce::Justification::centredLeft);
        caption(g, "A modular sound-effects processor", {12, 38, 216, 14}, Colour(0xff303840), 11.0f, false,
                juce::Justification::centredLeft);
        caption(g, "Licensed under the GNU GPL v3 or later", {12, 54, 216, 14}, Colour(0xff303840), 10.0f, false,
                juce::Justification::centredLeft);
        // The link's text is the editor's: only a build with an address shows it.
        caption(g, "Click to close", {12, 104, 216, 14}, Colour(0xff606870), 10.0f, false, juce::Justification::centredLeft);
    };
    p["scrollbar-arrow-up.png"] = [](Graphics& g, Rectangle<int> r, int frame, int) { arrow(g, r, frame, true); };
    p["scrollbar-arrow-down.png"] = [](Graphics& g, Rectangle<int> r, int frame, int) { arrow(g, r, frame, false); };
    p["L_on.png"] = [](Graphics& g, Rectangle<int> r, int frame, int) { twoState(g, r, frame, "L"); };
    p["R_on.png"] = [](Graphics& g, Rectangle<int> r, int frame, int) { twoState(g, r, frame, "R"); };

    const std::pair<const char*, const char*> texts[] = {
        {"main_label_source.png", "SOURCE"},
        {"main_label_process.png", "PROCESS"},
        {"main_label_mod.png", "MOD"},
        {"note_label_frequency.png", "Note  Octave"},
        {"dest_modamp.png", "Dest    Amount"},
        {"proc_label_holdtime.png", "Hold Time"},
        {"proc_label_cutoffslope.png", "Cutoff    Slope"},
        {"proc_label_lofreqhifreq.png", "Lo Freq   Hi Freq"},
        {"proc_label_semitones.png", "Semitones"},
        {"proc_label_time.png", "Time"},
        {"proc_label_timeconthresh.png", "Time    Thresh"},
        {"phase_ophase_label.png", "Phase"},
        {"phase_lfomod_label.png", "LFO Mod"},
        {"phase_ms_interval_label.png", "Interval"},
        {"proc_text_hz.png", "Hz"},
        {"proc_text_ms.png", "ms"},
        {"proc_text_percent.png", "%"},
        {"proc_text_q.png", "Q"},
        {"proc_text_st.png", "st"},
        {"proc_text_nd.png", "nd"},
        {"proc_text_rd.png", "rd"},
        {"proc_text_th.png", "th"},
        {"mod_text_percent.png", "%"},
        {"output_label.png", "OUT"},
        {"output_text_percent.png", "%"},
    };
    for (const auto& [file, text] : texts)
    {
        // A structured binding cannot be captured by a lambda before C++20, so the text is copied
        // into a named local, which the lambda then owns. Inside this loop the local hides the
        // function caption.
        const juce::String caption(text);
        p[file] = [caption](Graphics& g, Rectangle<int> r, int, int) { textLabel(g, r, caption); };
    }
    return p;
}

// Where frame i lies in the strip, by the control's layout codes.
Rectangle<int> frameArea(const ArtworkEntry& e, int i)
{
    // These cases must agree with artworkWidth and artworkHeight, which size the image. Otherwise
    // frames would fall outside it.
    switch (e.layout)
    {
        case 1: return {0, i * e.frameHeight, e.frameWidth, e.frameHeight};
        // Layout 2 stacks the frames from the bottom up. For a two-frame button 16 pixels high,
        // frame 0 sits at y 16 and frame 1 at y 0.
        case 2: return {0, (e.frames - 1 - i) * e.frameHeight, e.frameWidth, e.frameHeight};
        case 3:
        // Layouts 3 and 4 run left to right. Frame 42 of the 22-pixel tube starts at x 924 in a
        // strip 946 wide.
        case 4: return {i * e.frameWidth, 0, e.frameWidth, e.frameHeight};
        default: return {0, 0, e.frameWidth, e.frameHeight};
    }
}
}

// Returns 2 for a wrong command line and 1 when a folder, painter or file fails, so a build step
// can stop on it. The first failure ends the run, and files written before it stay.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: korvane-artwork OUTPUT_FOLDER\n");
        return 2;
    }
    // A relative argument is taken from the working directory, while an absolute one is used as it
    // is.
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    if (!folder.createDirectory())
    {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const auto draw = painters();
    for (const auto& entry : kArtwork)
    {
        const auto painter = draw.find(entry.file);
        if (painter == draw.end())
        {
            std::fprintf(stderr, "no drawing for %s\n", entry.file);
            return 1;
        }
        // The last argument clears the image to transparent. Labels and rounded shapes rely on it,
        // since they do not fill their whole frame.
        juce::Image image(juce::Image::ARGB, artworkWidth(entry), artworkHeight(entry), true);
        {
            // The inner block destroys the Graphics before the image is encoded, so all drawing
            // has finished by then.
            Graphics g(image);
            for (int i = 0; i < entry.frames; ++i)
            {
                const auto area = frameArea(entry, i);
                // Clip and origin are restored after each frame. Without this the origins would
                // add up and each new clip would be cut down by the previous ones.
                juce::Graphics::ScopedSaveState state(g);
                // The clip is set before the origin moves because area is in strip coordinates. It
                // keeps a painter from spilling into the neighbouring frame.
                g.reduceClipRegion(area);
                g.setOrigin(area.getPosition());
                // Painters see a rectangle at 0, 0 whatever the frame's place in the strip, which
                // is what lets them use fixed coordinates.
                painter->second(g, area.withPosition(0, 0), i, entry.frames);
            }
        }
        const auto file = folder.getChildFile(entry.file);
        // FileOutputStream appends to an existing file, so the old image has to go first or the
        // new data would land behind it.
        file.deleteFile();
        juce::FileOutputStream out(file);
        juce::PNGImageFormat png;
        if (!out.openedOk() || !png.writeImageToStream(image, out))
        {
            std::fprintf(stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
            return 1;
        }
    }
    std::printf("artwork: %d files in %s\n", int(kArtworkCount), folder.getFullPathName().toRawUTF8());
    return 0;
}
