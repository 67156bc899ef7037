/*
 * Turns parameter values into the selected items, texts and visible controls of one panel.
 * setParamControl takes a value in, sets the matching control and, for the choices that others
 * depend on, calls the update methods. Those work from what the on/off button, the combo boxes and
 * the output switches show at that moment, so a control must be set before its update method runs;
 * updatePowerSuffix also asks the engine. Value fields are found by parameter number through
 * paramLabelSlot, pictures by the slot numbers below. Controls are tested for null before use, so
 * a call before the editor has built them does nothing to them.
 */
#include "editor/KovModule.h"

#include <cmath>

#include "editor/FittedNumber.h"
#include "editor/GenericImageController.h"
#include "editor/KovEditor.h"
#include "engine/AKov.h"
#include "engine/ModuleCodes.h"

namespace
{
// Picture slots of a panel.
enum Slot
{
    // The numbers index imageLabels and the picture table the editor builds it from, so a slot
    // can't be renumbered without moving its picture's row.
    kSlotCutoffSlope = 0,
    kSlotHoldTime = 1,
    kSlotLoHiFreq = 2,
    kSlotSemitones = 3,
    kSlotTime = 4,
    kSlotTimeConThresh = 5,
    kSlotHzAfter2 = 6,
    kSlotHzAfter1 = 7,
    kSlotMsAfter1 = 9,
    kSlotPercentAfter2 = 10,
    kSlotPercentAfter1 = 11,
    kSlotQ = 12,
    // Slots 14 to 16 have no names of their own: updatePowerSuffix reaches "nd", "rd" and "th" by
    // adding 1 to 3 to this one, so the four must stay together in this order.
    kSlotSuffixSt = 13,
    kSlotFrequency = 17,
    kSlotInitPhase = 18,
    kSlotLfoDepth = 19,
    kSlotInterval = 20,
    kSlotModAmount = 21,
    kSlotModAPercent = 22,
    kSlotModBPercent = 23,
    kSlotOutput = 24,
    kSlotOutLPercent = 25,
    kSlotOutRPercent = 26,
    kSlotSourceTitle = 27,
    kSlotProcessTitle = 28,
    kSlotModTitle = 29,
};

// Lies below slot 0, so showImage ignores it and a table row can be shown without testing its
// entries.
constexpr int kNone = -1;

struct ProcessControls
{
    int name, afterValue1, afterValue2;
};

// The pictures that name a process's values and their units, by process code.
ProcessControls processControls(int code)
{
    // A picture named in a row here must also stand in kProcessSlots, or it would stay visible
    // after a change to another process.
    switch (code)
    {
    case kProcessEnvFollow: return {kSlotTimeConThresh, kSlotMsAfter1, kSlotPercentAfter2};
    case kProcessPitchTrack: return {kSlotLoHiFreq, kSlotHzAfter1, kSlotHzAfter2};
    case kProcessQuantize: return {kSlotSemitones, kNone, kNone};
    case kProcessDcOffset:
    case kProcessPhaseShape: return {kNone, kSlotPercentAfter1, kNone};
    case kProcessDelay: return {kSlotTime, kNone, kNone};
    case kProcessSampleHold: return {kSlotHoldTime, kNone, kNone};
    case kProcessLowPass:
    case kProcessHighPass:
    case kProcessBandPass: return {kSlotCutoffSlope, kSlotHzAfter1, kSlotQ};
    // The power process lands here too: its ordinal depends on the exponent and not on the code
    // alone, so updatePowerSuffix picks it.
    default: return {kNone, kNone, kNone};
    }
}

// Every slot that some row of the process table names.
constexpr int kProcessSlots[] = {kSlotCutoffSlope, kSlotHoldTime, kSlotLoHiFreq, kSlotSemitones,
                                 kSlotTime,        kSlotTimeConThresh, kSlotHzAfter2, kSlotHzAfter1,
                                 kSlotMsAfter1,    kSlotPercentAfter2, kSlotPercentAfter1, kSlotQ};

// Relies on the oscillator codes being consecutive from sine to saw; a code put between them would
// count as an oscillator.
bool isOscillator(int source) { return source >= kSourceSine && source <= kSourceSaw; }

// Toward zero; values with no integer count as 0.
int truncated(float v)
{
    // As a float the limit rounds up to 2147483648, so the test must be "less than": the largest
    // float that passes is 2147483520, which an int holds. The cast turns -2.7 into -2.
    return std::isfinite(v) && std::fabs(v) < 2147483647.0f ? int(v) : 0;
}

void show(juce::Component* c, bool visible)
{
    if (c != nullptr)
        c->setVisible(visible);
}
}

void selectComboId(juce::ComboBox* box, int id)
{
    if (box == nullptr)
        return;
    if (id == 0)
        box->setTextWhenNothingSelected("-");
    // The editor listens to these boxes, so a notification would report a loaded value back as if
    // the user had just picked it.
    box->setSelectedId(id, juce::dontSendNotification);
}

KovModule::KovModule(KovEditor* owner, int index) : editor(owner), moduleIndex(index) {}

KovModule::~KovModule() = default;

std::array<juce::ComboBox*, 10> KovModule::combos() const
{
    return {sourceCombo.get(), processCombo.get(), modACombo.get(), modBCombo.get(), noteCombo.get(),
            octaveCombo.get(), freqUnitsCombo.get(), modATargetCombo.get(), modBTargetCombo.get(),
            timeUnitsCombo.get()};
}

// A missing box reads like a box with nothing selected, so callers need no null test.
int KovModule::selectedId(const juce::ComboBox* box) const { return box != nullptr ? box->getSelectedId() : 0; }

// The button itself holds the panel's on/off state; there is no separate flag to keep in step with
// it.
bool KovModule::isOn() const { return moduleButton != nullptr && moduleButton->isOn(); }

void KovModule::showImage(int slot, bool visible)
{
    if (slot >= 0 && slot < kImageSlots)
        show(imageLabels[size_t(slot)].get(), visible);
}

void KovModule::showField(int p, bool visible)
{
    // For example, parameter 13 is found at index 2 of kFieldParams, so its field is
    // valueLabels[2].
    const int slot = paramLabelSlot(p);
    if (slot >= 0)
        show(valueLabels[size_t(slot)].get(), visible);
}

void KovModule::setControlsVisible(bool visible)
{
    for (auto* box : combos())
        show(box, visible);
    for (auto& label : valueLabels)
        show(label.get(), visible);
    show(outLButton.get(), visible);
    show(outRButton.get(), visible);
}

void KovModule::hideModulePanel()
{
    setControlsVisible(false);
    for (auto& image : imageLabels)
        show(image.get(), false);
    show(moduleButton.get(), false);
}

void KovModule::showModulePanel()
{
    // Shows the full set first and lets the on or off form take away what doesn't apply. The other
    // way round, fields hidden for the current choices would come back.
    setControlsVisible(true);
    show(moduleButton.get(), true);
    if (isOn())
        showModuleOn();
    else
        showModuleOff();
}

void KovModule::showModuleOn()
{
    // Comes first because all the updates below ask isOn(); with the button still at 0 they would
    // hide what they should show.
    if (moduleButton != nullptr)
        moduleButton->setValue(1, true);
    updateMainLabels();
    updateSourcePart();
    updateProcessPart();
    updatePhasePart();
    // The suffix is the process's too: without it a module switched on shows
    // no ordinal until the next sync.
    updatePowerSuffix();
    // A call lays out one MOD row only, so both rows need their own.
    updateModPart(kParamModTypeA);
    updateModPart(kParamModTypeB);
    updateOutputPart();
}

void KovModule::showModuleOff()
{
    // The button is set but not hidden, since it is what switches the module on again.
    if (moduleButton != nullptr)
        moduleButton->setValue(0, true);
    for (auto& image : imageLabels)
        show(image.get(), false);
    setControlsVisible(false);
}

int KovModule::paramLabelSlot(int p)
{
    // The index found is also the index in valueLabels, so the two arrays share one order: 14
    // gives 3, and 9, which has no field, gives -1.
    for (int f = 0; f < kValueFields; ++f)
        if (kFieldParams[f] == p)
            return f;
    return -1;
}

void KovModule::setParamText(int p, const juce::String& text)
{
    const int slot = paramLabelSlot(p);
    if (slot >= 0 && valueLabels[size_t(slot)] != nullptr)
        valueLabels[size_t(slot)]->setText(text, juce::dontSendNotification);
}

void KovModule::showParamNumber(int p, const juce::String& text, double number)
{
    // The field is looked up here as well as in setParamText because fitting the number needs the
    // label itself.
    const int slot = paramLabelSlot(p);
    if (slot >= 0 && valueLabels[size_t(slot)] != nullptr)
        setParamText(p, fittedNumberText(*valueLabels[size_t(slot)], text, number));
}

std::string KovModule::getParamText(int p) const
{
    const int slot = paramLabelSlot(p);
    if (slot < 0 || valueLabels[size_t(slot)] == nullptr)
        return {};
    // With false, a text still being typed is left out and the last committed text is returned.
    std::string text = valueLabels[size_t(slot)]->getText(false).toStdString();
    if (text.size() > 255)
        text.resize(255);
    return text;
}

int KovModule::paramOfCombo(const juce::ComboBox* box) const
{
    // Without this test a null box would match the first entry that has not been built yet and be
    // taken for a real parameter.
    if (box == nullptr)
        return -1;
    // The frequency units box stands for the converting parameter, although setParamControl can
    // also load it from kParamFreqUnits.
    const std::pair<const juce::ComboBox*, int> table[] = {
        {sourceCombo.get(), kParamSource},       {processCombo.get(), kParamProcess},
        {noteCombo.get(), kParamNote},           {octaveCombo.get(), kParamOctave},
        {freqUnitsCombo.get(), kParamFreqUnitsConvert}, {modACombo.get(), kParamModTypeA},
        {modBCombo.get(), kParamModTypeB},       {modATargetCombo.get(), kParamModTargetA},
        {modBTargetCombo.get(), kParamModTargetB}, {timeUnitsCombo.get(), kParamTimeUnits},
    };
    for (const auto& [candidate, p] : table)
        if (candidate == box)
            return p;
    return -1;
}

int KovModule::fieldOfLabel(const juce::Label* label) const
{
    // The null test is needed for the same reason as in paramOfCombo: a field not yet built would
    // equal a null label.
    for (int f = 0; f < kValueFields; ++f)
        if (label != nullptr && valueLabels[size_t(f)].get() == label)
            return f;
    return -1;
}

void KovModule::setModTargetCombo(int p, int64_t value)
{
    // Any parameter other than the A target goes to the B box. Module 7 selects item 8; -1 and 8
    // both select nothing.
    auto* box = p == kParamModTargetA ? modATargetCombo.get() : modBTargetCombo.get();
    // A sync only shows: a receiving module outside 0..7 is "no target", not module 0.
    selectComboId(box, value >= 0 && value < kModuleCount ? int(value) + 1 : 0);
}

void KovModule::setProcessControl(int64_t code)
{
    // Clamped to the items 1 to 16, so a code of 0 shows the first item and not "-", and 40 shows
    // the last.
    selectComboId(processCombo.get(), int(juce::jlimit<int64_t>(1, 16, code)));
    updateProcessPart();
    // The phase field depends on the process too: pitch tracking can use it for its interval.
    updatePhasePart();
    updatePowerSuffix();
}

void KovModule::setParamControl(int p, float v)
{
    // Switches and menu items work with the whole part, so 0.5 sent to an on/off parameter means
    // off.
    const int n = truncated(v);
    switch (p)
    {
    // Moves only the button. The rest of the panel follows when showModuleOn, showModuleOff or
    // showModulePanel is called.
    case kParamModuleOn:
        if (moduleButton != nullptr)
            moduleButton->setValue(n != 0 ? 1 : 0, true);
        break;
    case kParamSource:
        selectComboId(sourceCombo.get(), n);
        updateSourcePart();
        // The source has the first say in what the phase field means, so that part is redone along
        // with the source's own controls.
        updatePhasePart();
        break;
    case kParamProcess: setProcessControl(n); break;
    case kParamNote: selectComboId(noteCombo.get(), n); break;
    case kParamOctave: selectComboId(octaveCombo.get(), n); break;
    // This parameter arrives as a stored code and has to be translated to a menu position, while
    // kParamFreqUnitsConvert already is one.
    case kParamFreqUnits: selectComboId(freqUnitsCombo.get(), int(menuItemFromFreqUnits(n))); break;
    case kParamFreqUnitsConvert: selectComboId(freqUnitsCombo.get(), n); break;
    case kParamModTypeA:
    case kParamModTypeB:
        selectComboId(p == kParamModTypeA ? modACombo.get() : modBCombo.get(), n);
        updateModPart(p);
        break;
    case kParamModTargetA:
    case kParamModTargetB: setModTargetCombo(p, n); break;
    case kParamOutOnL:
    case kParamOutOnR:
    {
        auto* button = p == kParamOutOnL ? outLButton.get() : outRButton.get();
        if (button != nullptr)
            button->setValue(n, true);
        // Reads both switches back, so it must come after the button has taken its new value.
        updateOutputPart();
        break;
    }
    // An exact 0 shows the first unit. The test is on v and not on n: 0.4 also truncates to 0 but
    // shows "-".
    case kParamTimeUnits: selectComboId(timeUnitsCombo.get(), v == 0.0f ? 1 : n); break;
    default: break;
    }
}

int64_t KovModule::getParamControlValue(int p) const
{
    switch (p)
    {
    case kParamProcess: return selectedId(processCombo.get());
    case kParamNote: return selectedId(noteCombo.get());
    case kParamOctave: return selectedId(octaveCombo.get());
    case kParamModTypeA: return selectedId(modACombo.get());
    case kParamModTypeB: return selectedId(modBCombo.get());
    case kParamOutOnL: return outLButton != nullptr && outLButton->isOn() ? 1 : 0;
    case kParamOutOnR: return outRButton != nullptr && outRButton->isOn() ? 1 : 0;
    // A parameter not listed gives the same 0 as a box with nothing selected or a switch that is
    // off, so 0 doesn't tell them apart.
    default: return 0;
    }
}

void KovModule::updateMainLabels()
{
    for (int slot : {kSlotSourceTitle, kSlotProcessTitle, kSlotModTitle})
        showImage(slot, isOn());
}

void KovModule::updateSourcePart()
{
    const bool on = isOn();
    const int s = selectedId(sourceCombo.get());
    // The LFO has a frequency as the oscillators do; with other sources the field, note, octave
    // and units boxes go together.
    const bool frequency = on && (isOscillator(s) || s == kSourceSineLfo);
    show(sourceCombo.get(), on);
    showField(kParamFrequency, frequency);
    show(noteCombo.get(), frequency);
    show(octaveCombo.get(), frequency);
    show(freqUnitsCombo.get(), frequency);
    showImage(kSlotFrequency, frequency);
}

void KovModule::updateProcessPart()
{
    const bool on = isOn();
    const int q = selectedId(processCombo.get());
    show(processCombo.get(), on);
    if (!on)
        show(timeUnitsCombo.get(), false);
    // Processes share pictures, the "Hz" after the first value for one, so all are cleared first
    // and the previous process need not be known.
    for (int slot : kProcessSlots)
        showImage(slot, false);
    // The process box stays visible for a module that is on, so that another process can be
    // chosen.
    if (q == kProcessNone || !on)
    {
        showField(kParamProcessValue1, false);
        showField(kParamProcessValue2, false);
        show(timeUnitsCombo.get(), false);
        return;
    }
    showField(kParamProcessValue1, true);
    showField(kParamProcessValue2, q == kProcessEnvFollow || q == kProcessPitchTrack || q == kProcessLowPass
                                       || q == kProcessHighPass || q == kProcessBandPass);
    // This box covers the second value's place (x 134 to 180 over 139 to 169), so no process may
    // be in both this condition and the one above.
    show(timeUnitsCombo.get(), q == kProcessDelay || q == kProcessSampleHold);
    const auto row = processControls(q);
    for (int slot : {row.name, row.afterValue1, row.afterValue2})
        showImage(slot, true);
}

void KovModule::updatePhasePart()
{
    const int s = selectedId(sourceCombo.get());
    const int q = selectedId(processCombo.get());
    showField(kParamPhase, false);
    for (int slot : {kSlotInitPhase, kSlotLfoDepth, kSlotInterval})
        showImage(slot, false);
    if (!isOn())
        return;
    // One field serves three meanings and the source decides before the process: an oscillator
    // with pitch tracking shows the initial phase, not the interval.
    const int picture = s == kSourceSineLfo ? kSlotLfoDepth
                        : isOscillator(s)   ? kSlotInitPhase
                        : q == kProcessPitchTrack ? kSlotInterval
                                                  : kNone;
    if (picture == kNone)
        return;
    showField(kParamPhase, true);
    showImage(picture, true);
}

void KovModule::updatePowerSuffix()
{
    // The suffix slots are not in kProcessSlots, so updateProcessPart leaves them alone and they
    // have to be cleared here.
    for (int i = 0; i < 4; ++i)
        showImage(kSlotSuffixSt + i, false);
    if (!isOn() || selectedId(processCombo.get()) != kProcessPower || editor == nullptr)
        return;
    // The exponent as stored: the parameter reading stops at 0, and -3 is a "rd" too.
    const auto* engine = editor->getEngine();
    const float e = std::fabs(editor->readEngine([engine, m = moduleIndex] { return engine->getDisplayProcessValue1(uint64_t(m)); }));
    // Only exact values get their own ending: -3 becomes 3, index 2 and slot 15, "rd", while 2.5
    // and 0 fall through to "th".
    const int suffix = e == 1.0f ? 0 : e == 2.0f ? 1 : e == 3.0f ? 2 : 3;
    showImage(kSlotSuffixSt + suffix, true);
}

void KovModule::updateModPart(int p)
{
    // A module that is off loses both rows, whichever of the two p names.
    if (!isOn())
    {
        for (auto* c : {static_cast<juce::Component*>(modACombo.get()), static_cast<juce::Component*>(modBCombo.get()),
                        static_cast<juce::Component*>(modATargetCombo.get()),
                        static_cast<juce::Component*>(modBTargetCombo.get())})
            show(c, false);
        showField(kParamModAmountA, false);
        showField(kParamModAmountB, false);
        showImage(kSlotModAPercent, false);
        showImage(kSlotModBPercent, false);
        return;
    }
    show(modACombo.get(), true);
    show(modBCombo.get(), true);
    // Both kind boxes are shown above, but the target, amount and percent sign are set for the row
    // of p alone; any p other than type A means row B.
    const bool a = p == kParamModTypeA;
    const auto* kind = a ? modACombo.get() : modBCombo.get();
    const bool row = kind == nullptr || kind->getSelectedId() != kModNone;
    show(a ? modATargetCombo.get() : modBTargetCombo.get(), row);
    showField(a ? kParamModAmountA : kParamModAmountB, row);
    showImage(a ? kSlotModAPercent : kSlotModBPercent, row);
    updateModAmountLabel();
}

void KovModule::updateModAmountLabel()
{
    // The heading is shared by the two rows, so it goes only when neither has a kind selected.
    const bool none = selectedId(modACombo.get()) == kModNone && selectedId(modBCombo.get()) == kModNone;
    showImage(kSlotModAmount, isOn() && !none);
}

void KovModule::updateOutputPart()
{
    const bool on = isOn();
    // A side's level and percent sign need both the module and that side's switch on; the switches
    // themselves need only the module.
    const bool left = on && outLButton != nullptr && outLButton->isOn();
    const bool right = on && outRButton != nullptr && outRButton->isOn();
    show(outLButton.get(), on);
    show(outRButton.get(), on);
    showImage(kSlotOutput, on);
    showImage(kSlotOutLPercent, left);
    showField(kParamOutLevelL, left);
    showImage(kSlotOutRPercent, right);
    showField(kParamOutLevelR, right);
}
