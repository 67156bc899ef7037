// The main screen's fixed layout. Creation order is z-order: the browser rows
// lie lowest and the about box, made last but three, above the slider section.

#include "editor/GenericImageController.h"
#include "editor/KovEditor.h"
#include "editor/KovModule.h"
#include "editor/ResourceImages.h"

namespace
{
using Ctl = genericImageController;

struct MainControl
{
    // Also the control's index in the controls array, so two rows with one tag would replace each
    // other.
    int tag;
    const char* file;
    // x and y are window coordinates; frames is how many pictures the strip holds and frame the
    // one shown at the start, counted from 0.
    int x, y, layout, frames, behaviour, frame, animationStep;
    bool hidden;
};

// Controls 5 to 14 of the main row, in creation order.
constexpr MainControl kMainControls[] = {
    {KovEditor::kTagClip, "clip_button.png", 705, 62, Ctl::kStackedDown, 2, Ctl::kToggle, 0, 1, false},
    {KovEditor::kTagEditScreen, "preset_editor_on.png", 367, 25, Ctl::kStackedUp, 2, Ctl::kToggle, 0, 0, false},
    {KovEditor::kTagMarkerMode, "small_button_on.png", 119, 23, Ctl::kStackedUp, 2, Ctl::kToggle, 0, 0, true},
    {KovEditor::kTagMidi, "midi-button.png", 416, 23, Ctl::kStackedDown, 3, Ctl::kMomentary, 2, 1, false},
    {KovEditor::kTagLogo, "blank_logo.png", 527, 16, Ctl::kStackedDown, 1, Ctl::kMomentary, 0, 0, false},
    {KovEditor::kTagAboutBox, "about-box.png", 251, 152, Ctl::kStackedDown, 1, Ctl::kMomentary, 0, 0, true},
    {KovEditor::kTagTempoSync, "small_button_on.png", 277, 23, Ctl::kStackedUp, 2, Ctl::kToggle, 0, 0, false},
    {KovEditor::kTagRandom, "small_button_on.png", 322, 23, Ctl::kStackedUp, 2, Ctl::kMomentary, 0, 0, false},
    {KovEditor::kTagBrowserUp, "scrollbar-arrow-up.png", 308, 87, Ctl::kStackedUp, 2, Ctl::kMomentary, 0, 0, false},
    {KovEditor::kTagBrowserDown, "scrollbar-arrow-down.png", 308, 434, Ctl::kStackedUp, 2, Ctl::kMomentary, 0, 0, false},
};

struct LabelRowSpec
{
    // One row serves all the columns, which differ only in x.
    int y, width, height, fontHeight;
};

// Top to bottom: maximum, value, minimum, name.
constexpr LabelRowSpec kLabelRows[] = {{84, 46, 23, 11}, {116, 46, 23, 11}, {335, 46, 23, 11}, {366, 43, 31, 10}};

// Column k of the labels starts at 372 + 50 * k, so column 2 starts at 472; 46-pixel labels leave
// a gap of 4 pixels between columns.
constexpr int kColumnX = 372;
constexpr int kColumnStep = 50;
constexpr int kTubeFrames = 43;

bool hasHelvetica()
{
    // Listing the installed typefaces is slow, so it is done once and the answer kept for the life
    // of the process. The comparison ignores case.
    static const bool found = juce::Font::findAllTypefaceNames().contains("helvetica", true);
    return found;
}
}

void KovEditor::setHelveticaFont(juce::Label* label, int height)
{
    // Debian has no such face; name the default sans-serif one instead of
    // leaving the choice to the framework's fallback.
    const juce::String face = hasHelvetica() ? juce::String("helvetica") : juce::Font::getDefaultSansSerifFontName();
    label->setFont(juce::Font(face, float(height), juce::Font::plain));
}

void KovEditor::styleKovLabel(juce::Label* label)
{
    // White on black is the starting look; createValueLabel sets its own text and background
    // colours after calling this.
    label->setColour(juce::Label::textColourId, juce::Colours::white);
    label->setColour(juce::Label::outlineColourId, juce::Colours::black);
    label->setJustificationType(juce::Justification::left);
}

void KovEditor::buildMainScreen(int& failures)
{
    // Must come before anything else is added to the window, as the rows would otherwise lie over
    // the controls. Failures are added to the caller's count, which is not cleared here.
    buildBrowser();
    // Destroying a component also takes it out of its parent, so no control from an earlier build
    // stays in the window.
    for (auto& control : controls)
        control.reset();
    mainScreen = true;

    // A missing background is counted with the strips: without it the
    // window shows only its colour, and the user should know why.
    for (auto [file, image] : {std::pair {"main_background.png", &mainBackground},
                               std::pair {"edit_screen_background.png", &editBackground}})
    {
        loadResourceImage(file, *image);
        if (!image->isValid())
            ++failures;
    }
    // Without its background the window would be 0 x 0 and unusable.
    if (mainBackground.isValid())
        setSize(mainBackground.getWidth(), mainBackground.getHeight());
    else
        setSize(kDefaultWidth, kDefaultHeight);

    auto& thumb = controls[kTagScrollThumb];
    // The array owns the thumb and the browser is only handed a pointer to it, so replacing this
    // entry means passing the new thumb on too.
    thumb = std::make_unique<genericImageController>(310, 94, Ctl::kWhole, "scrollbar-handle.png", failures);
    thumb->setListener(this);
    thumb->setNumFrames(1);
    thumb->setTag(kTagScrollThumb);
    thumb->setBehaviour(Ctl::kDraggable);
    thumb->setDragAxes(false, true);
    // Both x limits equal the starting x, which leaves only vertical travel: from 94 to 433, 339
    // pixels.
    thumb->setDragLimits(310, 94, 310, 433);
    setBrowserScrollThumb(thumb.get());
    addAndMakeVisible(*thumb);

    auto makeLabel = [this](int x, int y, int width, int height, int fontHeight) {
        auto label = std::make_unique<juce::Label>();
        label->setJustificationType(juce::Justification::centred);
        label->setBounds(x, y, width, height);
        // A single click opens the text for editing, unlike the module fields, which wait for a
        // double click. The last false keeps what was typed when the focus is lost.
        label->setEditable(true, false, false);
        label->addListener(this);
        setHelveticaFont(label.get(), fontHeight);
        addAndMakeVisible(*label);
        return label;
    };
    // Must list the rows in the order of kLabelRows, because r indexes both.
    std::array<std::unique_ptr<juce::Label>, kColumns>* rows[] = {&maxLabels, &valueLabels, &minLabels, &nameLabels};
    for (size_t r = 0; r < 4; ++r)
        for (int k = 0; k < kColumns; ++k)
        {
            const auto& spec = kLabelRows[r];
            auto& label = (*rows[r])[size_t(k)];
            label = makeLabel(kColumnX + kColumnStep * k, spec.y, spec.width, spec.height, spec.fontHeight);
            // The framework's 5-pixel margins would squeeze "10000.0" into the
            // number rows' 46 pixels, and the names into their 43.
            label->setBorderSize(juce::BorderSize<int>(1, 2, 1, 2));
            // A long name takes the second line before it is condensed or cut.
            if (rows[r] == &nameLabels)
                label->getProperties().set(kWrapWordsProperty, true);
        }
    descriptionLabel = makeLabel(372, 409, 343, 31, 12);

    for (int k = 0; k < kColumns; ++k)
    {
        auto& tube = tubes[size_t(k)];
        // The tube stands 12 pixels right of its column's labels and uses the same step, so the
        // two stay lined up across the columns.
        tube = std::make_unique<genericImageController>(384 + kColumnStep * k, 151, Ctl::kTube, "tube.png", failures);
        tube->setNumFrames(kTubeFrames);
        tube->setValue(0, false);
        tube->setTag(kTagSlider + k);
        tube->setListener(this);
        tube->setAbsoluteMode(true);
        tube->setBehaviour(Ctl::kMultiPosition);
        addAndMakeVisible(*tube);

        auto& light = midiLearnLeds[size_t(k)];
        // Made after the tube and starting 6 pixels higher, so the light lies over the tube's top.
        light = std::make_unique<genericImageController>(383 + kColumnStep * k, 145, Ctl::kWhole, "midi-learn-led.png", failures);
        light->setNumFrames(1);
        light->setValue(0, false);
        // The same tag as the column's tube: it gives the column, but not which of the two
        // controls was used.
        light->setTag(kTagSlider + k);
        light->setListener(this);
        light->setBehaviour(Ctl::kMomentary);
        addAndMakeVisible(*light);
    }
    showMidiLearnLed(0, false);

    for (int m = 0; m < kModules; ++m)
    {
        // The panel owns its button though it is made here, so the module objects must exist
        // before this runs.
        auto& button = modules[size_t(m)]->moduleButton;
        // Four panels to a row: module 5 is in column 1 of row 1, at x 13 + 179 = 192 and y 81 +
        // 192 = 273. The picture names count from 1, so it loads "6_on.png".
        button = std::make_unique<genericImageController>(13 + 179 * (m % 4), 81 + 192 * (m / 4), Ctl::kStackedUp,
                                                          juce::String(m + 1) + "_on.png", failures);
        button->setNumFrames(2);
        button->setTag(kTagModuleButton + m);
        button->setListener(this);
        button->setBehaviour(Ctl::kToggle);
        addAndMakeVisible(*button);
        // Starts hidden because it belongs to the edit screen; showModulePanel brings it up.
        button->setVisible(false);
    }

    // The table's order is the stacking order. The about box thus covers the module buttons and
    // tubes made above, and moving its row changes what it covers.
    for (const auto& spec : kMainControls)
    {
        auto& control = controls[size_t(spec.tag)];
        control = std::make_unique<genericImageController>(spec.x, spec.y, spec.layout, spec.file, failures);
        control->setTag(spec.tag);
        control->setNumFrames(spec.frames);
        control->setValue(spec.frame, false);
        control->setListener(this);
        control->setBehaviour(spec.behaviour);
        control->animationStep = spec.animationStep;
        addAndMakeVisible(*control);
        // Has to follow addAndMakeVisible, which would show the control again.
        if (spec.hidden)
            control->setVisible(false);
    }

    // The link text lies on the box, where a click follows the link; the
    // clicks go through it to the box.
    aboutLink = std::make_unique<juce::Label>();
    aboutLink->setText("Visit the web page", juce::dontSendNotification);
    // Relative to the about box, its parent: with the box at (251, 152) the text starts at (263,
    // 228) in the window.
    aboutLink->setBounds(12, 76, 204, 12);
    // The line is only 12 pixels high, so the default margins would leave too little room for
    // 11-pixel text.
    aboutLink->setBorderSize(juce::BorderSize<int>(0));
    aboutLink->setJustificationType(juce::Justification::centredLeft);
    aboutLink->setFont(juce::Font(11.0f, juce::Font::underlined));
    aboutLink->setColour(juce::Label::textColourId, juce::Colour(0xff1040c0));
    aboutLink->setInterceptsMouseClicks(false, false);
    // Needs the box from the loop above. As its child the link moves, shows and hides with it, and
    // addChildComponent leaves the link's own visibility to the next line.
    controls[kTagAboutBox]->addChildComponent(*aboutLink);
    // With no address to open, the text would promise a link that leads nowhere, so it stays
    // hidden.
    aboutLink->setVisible(aboutUrl.isNotEmpty());
}
