// The edit screen's eight module panels: their controls, made once with the
// editor. Creation order is z-order: the pictures lie lowest, the process and
// MOD kind boxes and the output switches on top.

#include <cstring>
#include <iterator>

#include "editor/GenericImageController.h"
#include "editor/KovEditor.h"
#include "editor/KovModule.h"
#include "engine/ModuleCodes.h"

namespace
{
using Ctl = genericImageController;

// The two steps must equal those the main screen uses for the on/off buttons (179 and 192), or the
// buttons drift away from their panels.
constexpr int kColumnStep = 179;
constexpr int kRowStep = 192;
constexpr int kComboHeight = 14;
constexpr int kFieldHeight = 14;
// Keyboard focus order numbers per panel.
constexpr int kPanelFocusSlots = 32;
const juce::Colour kFieldBackground(232, 255, 255);
const juce::Colour kComboButton(0, 0, 139);

struct Picture
{
    // Slot 17 at (77, 22) lands at (86, 99) in panel 0, and at (265, 291) in panel 5, one column
    // and one row further on.
    int x, y;
    const char* file;
};

// By slot; placed at (x, y) + (9, 77) + the panel's offset. The units of
// the process values start one pixel right of their field.
constexpr Picture kPictures[KovModule::kImageSlots] = {
    {77, 74, "proc_label_cutoffslope.png"},   {77, 73, "proc_label_holdtime.png"},
    {77, 74, "proc_label_lofreqhifreq.png"},  {77, 74, "proc_label_semitones.png"},
    {77, 74, "proc_label_time.png"},          {77, 74, "proc_label_timeconthresh.png"},
    {161, 87, "proc_text_hz.png"},            {115, 87, "proc_text_hz.png"},
    {161, 87, "proc_text_ms.png"},            {115, 87, "proc_text_ms.png"},
    {161, 86, "proc_text_percent.png"},       {115, 86, "proc_text_percent.png"},
    {161, 87, "proc_text_q.png"},             {115, 84, "proc_text_st.png"},
    {115, 84, "proc_text_nd.png"},            {115, 84, "proc_text_rd.png"},
    {115, 84, "proc_text_th.png"},            {77, 22, "note_label_frequency.png"},
    {39, 53, "phase_ophase_label.png"},       {39, 53, "phase_lfomod_label.png"},
    {39, 51, "phase_ms_interval_label.png"},  {77, 106, "dest_modamp.png"},
    {164, 120, "mod_text_percent.png"},       {164, 138, "mod_text_percent.png"},
    {3, 157, "output_label.png"},             {82, 158, "output_text_percent.png"},
    {155, 158, "output_text_percent.png"},    {8, 23, "main_label_source.png"},
    {8, 74, "main_label_process.png"},        {8, 107, "main_label_mod.png"},
};
constexpr int kPictureOffsetX = 9;
constexpr int kPictureOffsetY = 77;

// Value fields other than the two output levels: field, initial text, x, y, width.
struct Field
{
    // Index into valueLabels and so into KovModule::kFieldParams, which ties the field to its
    // parameter: field 1 is parameter 11. The fields need not be created in this order.
    int field;
    const char* text;
    int x, y, width;
};
constexpr Field kPhaseField = {1, "*Phase", 14, 128, 32};
constexpr Field kFrequencyField = {0, "Freq unit value", 87, 128, 46};
// The process values are wider than the other fields: "10000.0" ms or Hz
// fits, and the second still leaves its unit inside the panel.
constexpr Field kValue1Field = {2, "PROCESS val 1", 87, 161, 36};
// Ends at 139 + 30 = 169, and its unit starts at 161 + 9 = 170. The first value ends at 123 with
// its unit at 124, so widening either field means moving its unit pictures too.
constexpr Field kValue2Field = {3, "PROCESS val 2", 139, 161, 30};
// Ends at 173, where the row's percent sign begins (164 + 9).
constexpr Field kModAField = {4, "mod1_dest_amount", 134, 194, 39};
constexpr Field kModBField = {5, "mod2_dest_amount", 134, 212, 39};
// The output labels run from their switch's right edge up to the percent
// sign after them, 49 pixels right of the switch's left edge: "2000.0" fits.
constexpr int kOutputSpan = 49;
// The value fields' text: small enough for the widest values of their
// ranges, with narrow margins inside the fields.
constexpr float kFieldFontHeight = 9.0f;
const juce::BorderSize<int> kFieldBorder(1, 2, 1, 2);
}

std::unique_ptr<juce::ComboBox> KovEditor::createComboBox(const juce::String& name, int x, int y, int width, int height)
{
    // The name is the component's own and is not shown as the selected text.
    auto box = std::make_unique<juce::ComboBox>(name);
    box->setEditableText(false);
    box->setBounds(x, y, width, height);
    box->addListener(this);
    // Adds the box to the window at once, so the order of calls decides which box lies over which.
    addAndMakeVisible(*box);
    return box;
}

void KovEditor::fillComboBox(juce::ComboBox& box, const char* const* items, bool listen)
{
    box.setColour(juce::ComboBox::outlineColourId, juce::Colours::black);
    box.setColour(juce::ComboBox::arrowColourId, juce::Colours::white);
    box.setColour(juce::ComboBox::buttonColourId, kComboButton);
    box.setColour(juce::ComboBox::backgroundColourId, kFieldBackground);
    box.setColour(juce::ComboBox::textColourId, juce::Colours::black);
    // Item IDs are menu positions, separators counted, as the stored codes are.
    int id = 1;
    // The list ends at a null pointer. The id also advances at a separator, so "A", "-", "B" get
    // the ids 1 and 3 for A and B; skipping it would shift the items after it away from their
    // codes. Counting starts at 1 because JUCE keeps 0 for "nothing selected".
    for (const char* const* item = items; *item != nullptr; ++item, ++id)
    {
        if (std::strcmp(*item, "-") == 0)
            box.addSeparator();
        else
            box.addItem(juce::String::fromUTF8(*item), id);
    }
    // The listener list keeps an editor once however often it is added.
    if (listen)
        box.addListener(this);
}

std::unique_ptr<KovLabel> KovEditor::createKovLabel(const juce::String& text, int x, int y, int width, int height,
                                                   int field, int module, bool editOnDoubleClick)
{
    // The label carries its field and module numbers, so a handler given the label can tell which
    // value it stands for without searching the panels.
    auto label = std::make_unique<KovLabel>(this, field, module);
    label->setText(text, juce::dontSendNotification);
    // A single click is left free for the slider linking, so only a double click may open the
    // text. The last false keeps the typed text when the focus moves away.
    label->setEditable(false, editOnDoubleClick, false);
    label->setBounds(x, y, width, height);
    label->setFont(juce::Font(10.0f, juce::Font::plain));
    styleKovLabel(label.get());
    addAndMakeVisible(*label);
    // Added first and then hidden: its place in the stacking order is settled now, and later only
    // the visibility changes.
    label->setVisible(false);
    return label;
}

std::unique_ptr<KovLabel> KovEditor::createValueLabel(const juce::String& text, int x, int y, int width, int height,
                                                     int field, int module)
{
    // Starts from the plain label and replaces its colours, font and margins, so the calls below
    // must come after it.
    auto label = createKovLabel(text, x, y, width, height, field, module, true);
    label->setColour(juce::Label::textColourId, juce::Colours::black);
    label->setColour(juce::Label::backgroundColourId, kFieldBackground);
    label->setBounds(x, y, width, height);
    label->setFont(juce::Font(kFieldFontHeight, juce::Font::plain));
    label->setBorderSize(kFieldBorder);
    label->addListener(this);
    // Makes the label visible again after createKovLabel hid it; buildModulePanels hides the
    // fields once all panels are made.
    addAndMakeVisible(*label);
    return label;
}

bool KovLabel::keyPressed(const juce::KeyPress& key)
{
    // Returning false lets the key travel on to the parent, so other keys, and Return on a field
    // that can't be edited, still reach their handlers.
    if (key != juce::KeyPress::returnKey || !isEditableOnDoubleClick())
        return false;
    showEditor();
    return true;
}

void KovEditor::buildModulePanels(int& failures)
{
    for (int m = 0; m < kModules; ++m)
    {
        // The panel object exists already; this fills in its controls. They are owned by the panel
        // but are children of the editor, so their positions are window coordinates.
        auto& panel = *modules[size_t(m)];
        // Panels 0 to 3 form the upper row and 4 to 7 the lower: panel 6 is shifted by 358 across
        // and 192 down.
        const int dx = kColumnStep * (m % 4);
        const int dy = kRowStep * (m / 4);

        for (int slot = 0; slot < KovModule::kImageSlots; ++slot)
        {
            const auto& picture = kPictures[slot];
            auto image = std::make_unique<genericImageController>(picture.x + kPictureOffsetX + dx,
                                                                  picture.y + kPictureOffsetY + dy, Ctl::kWhole,
                                                                  picture.file, failures);
            // The tag holds the slot only, so the same picture has the same tag in each panel.
            image->setTag(kTagPanelPicture + slot);
            addAndMakeVisible(*image);
            panel.imageLabels[size_t(slot)] = std::move(image);
        }

        auto combo = [&](const char* name, int x, int y, int width, const char* const* menu) {
            auto box = createComboBox(name, x + dx, y + dy, width, kComboHeight);
            // The boxes are filled after they are placed in the window; the editor listens from
            // here on, and later loads rely on not notifying.
            fillComboBox(*box, menu, true);
            return box;
        };
        // Made like the others but added last, so that they lie on top.
        auto comboOnTop = [&](const char* name, int x, int y, int width, const char* const* menu) {
            // Doesn't go through createComboBox because that would add the box to the window now,
            // below the fields that follow. The box has no parent until the loop near the end of
            // the panel.
            auto box = std::make_unique<juce::ComboBox>(name);
            box->setEditableText(false);
            box->setBounds(x + dx, y + dy, width, kComboHeight);
            fillComboBox(*box, menu, true);
            return box;
        };
        // The texts passed here are only what the field holds until the first value is loaded.
        auto field = [&](const Field& f) {
            panel.valueLabels[size_t(f.field)] =
                createValueLabel(f.text, f.x + dx, f.y + dy, f.width, kFieldHeight, f.field, m);
        };

        panel.sourceCombo = combo("SOURCE", 14, 110, 72, kSourceMenu);
        field(kPhaseField);
        field(kFrequencyField);
        panel.noteCombo = combo("Freq", 87, 110, 46, kNoteMenu);
        panel.octaveCombo = combo("freq_offset", 134, 110, 46, kOctaveMenu);
        panel.freqUnitsCombo = combo("freq_units", 134, 128, 46, kFreqUnitsMenu);
        panel.processCombo = comboOnTop("PROCESS", 14, 161, 72, kProcessMenu);
        field(kValue1Field);
        field(kValue2Field);
        // Lies over the second process value's field; updateProcessPart shows at most one of the
        // two.
        panel.timeUnitsCombo = combo("PROCESS val 2", 134, 161, 46, kTimeUnitsMenu);
        panel.modACombo = comboOnTop("mod1", 14, 194, 72, kModTypeMenu);
        panel.modBCombo = comboOnTop("mod2", 14, 212, 72, kModTypeMenu);
        panel.modATargetCombo = combo("mod1_dest", 87, 194, 46, kModTargetMenu);
        panel.modBTargetCombo = combo("mod2_dest", 87, 212, 46, kModTargetMenu);
        field(kModAField);
        field(kModBField);

        auto outputSwitch = [&](const char* file, int x, int tag) {
            auto button = std::make_unique<genericImageController>(x + dx, 236 + dy, Ctl::kStackedUp, file, failures);
            button->setNumFrames(2);
            button->setTag(tag);
            button->setListener(this);
            button->setBehaviour(Ctl::kToggle);
            // Lets Tab stop at the switch, which the focus order below counts on.
            button->setWantsKeyboardFocus(true);
            return button;
        };
        // The tag is a base plus the module number, so one listener can tell the side and the
        // module apart.
        panel.outLButton = outputSwitch("L_on.png", 41, kTagOutputL + m);
        panel.outRButton = outputSwitch("R_on.png", 114, kTagOutputR + m);

        auto outputField = [&](int f, const char* text, const genericImageController& button) {
            // The switch takes its size from its picture, so it must be made before its field.
            const auto at = button.getBounds();
            // Whatever the switch's width, the field ends 49 pixels from the switch's left edge: a
            // switch 12 pixels wide at x 41 gives a field from 53 to 90, and the percent sign
            // starts at 91.
            panel.valueLabels[size_t(f)] = createValueLabel(text, at.getRight(), at.getY(),
                                                            kOutputSpan - at.getWidth(), at.getHeight(), f, m);
        };
        outputField(6, "out_L_perc_value", *panel.outLButton);
        outputField(7, "out_R_perc_value", *panel.outRButton);

        // Later entries end up above earlier ones. The casts give the list a single element type.
        for (juce::Component* top : {static_cast<juce::Component*>(panel.sourceCombo.get()),
                                     static_cast<juce::Component*>(panel.processCombo.get()),
                                     static_cast<juce::Component*>(panel.modACombo.get()),
                                     static_cast<juce::Component*>(panel.modBCombo.get()),
                                     static_cast<juce::Component*>(panel.outLButton.get()),
                                     static_cast<juce::Component*>(panel.outRButton.get())})
        {
            // The source box is a child already: bring it up as well.
            addAndMakeVisible(*top);
            // Adding a component that is already a child doesn't restack it, so this call is what
            // raises the source box. False means it is raised without taking the keyboard focus.
            top->toFront(false);
        }

        // Tab runs down the panel in reading order, then on to the next panel.
        const auto& fields = panel.valueLabels;
        // Each entry must have been created by now, because the loop below uses the pointers
        // without a test.
        juce::Component* const order[] = {
            panel.sourceCombo.get(), panel.noteCombo.get(),     panel.octaveCombo.get(),     fields[1].get(),
            fields[0].get(),         panel.freqUnitsCombo.get(), panel.processCombo.get(),   fields[2].get(),
            fields[3].get(),         panel.timeUnitsCombo.get(), panel.modACombo.get(),      panel.modATargetCombo.get(),
            fields[4].get(),         panel.modBCombo.get(),      panel.modBTargetCombo.get(), fields[5].get(),
            panel.outLButton.get(),  fields[6].get(),            panel.outRButton.get(),     fields[7].get(),
        };
        // A longer list would run into the numbers of the next panel. The 20 entries leave 12
        // numbers spare.
        static_assert(std::size(order) <= kPanelFocusSlots);
        // Numbers start at 1 because JUCE takes 0 as "no explicit order". Panel 0 uses 1 to 20,
        // panel 1 starts at 33.
        for (size_t i = 0; i < std::size(order); ++i)
            order[i]->setExplicitFocusOrder(1 + kPanelFocusSlots * m + int(i));
    }
    // Done after the building, since the fields and boxes were made visible when they were added.
    // The panels stay empty of them until showModulePanel is called.
    for (int m = 0; m < kModules; ++m)
        setPanelControlsVisible(false, m);
}

void KovEditor::setPanelControlsVisible(bool visible, int m)
{
    // A module number out of range is ignored, so callers need not check it.
    if (m >= 0 && m < kModules)
        modules[size_t(m)]->setControlsVisible(visible);
}
