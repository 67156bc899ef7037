// Module fields linked to sliders: the linking click, the slider tags on the
// panels, the marker mode and the Alt watch, and how an edit of a linked
// field reaches its slider and the slider's other fields.
//
// The question about slave fields is a dialog inside the editor. An edit of a
// master field with slaves is stored only when the answer comes, and only if
// it still applies: until then the record holds nothing of it, so a program
// change meanwhile (which applies every slider to its targets) cannot move
// the slaves. Such a change closes the question as Cancel.

#include <cstdlib>
#include <cstring>
#include <utility>

#include "editor/GenericImageController.h"
#include "editor/KovEditor.h"
#include "editor/KovModule.h"
#include "engine/AKov.h"
#include "engine/ModuleCodes.h"
#include "engine/WholeValue.h"

namespace
{
// Entry 2k names slider k's master, 2k + 1 its slaves.
const char* const kSliderTags[2 * kSliderCount] = {"A", "A'", "B", "B'", "C", "C'", "D",
                                                   "D'", "E", "E'", "F", "F'", "G", "G'"};

const char* const kSlaveQuestion =
    "This (master) field is linked to other (slave) fields.\nDo you want changes in this field to affect the slave fields?";

// The sliders' targets and factors as one copy of the record; an edit reads
// them from here, since a host thread may load a chunk meanwhile.
struct SliderLinks
{
    uint16_t target[kSliderCount][kSliderTargetCount];
    float scale[kSliderCount][kSliderTargetCount];
};

// Engine lock held.
SliderLinks copyLinks(const PresetRecord& r)
{
    SliderLinks links;
    std::memcpy(links.target, r.sliderTarget, sizeof links.target);
    std::memcpy(links.scale, r.sliderScale, sizeof links.scale);
    return links;
}
}

KovLabel::KovLabel(KovEditor* editor, int fieldIndex, int moduleIndex)
    : owner(editor), field(fieldIndex), module(moduleIndex)
{
}

KovLabel::~KovLabel() = default;

void KovLabel::mouseDown(const juce::MouseEvent& e)
{
    if (owner == nullptr)
        return;
    const auto& mods = e.mods;
    owner->editParamLink(field, module, mods.isCommandDown(), mods.isShiftDown(), mods.isAltDown(), mods.isCtrlDown());
}

void KovEditor::alertBox(const juce::String& message) { showDialog(message, "Korvane", false); }

bool KovEditor::isMarkerModeOn() const
{
    const auto* button = getControl(kTagMarkerMode);
    return button != nullptr && button->isOn();
}

void KovEditor::editParamLink(int field, int module, bool command, bool shift, bool alt, bool ctrl)
{
    if (field < 0 || field >= KovModule::kValueFields || module < 0 || module >= kModules)
        return;
    const int p = KovModule::kFieldParams[field];
    const auto code = AKov::makeTargetCode(module, p);
    if (mainScreen || !(alt || isMarkerModeOn()))
        return;

    if (command || ctrl)
    {
        {
            EngineLock lock(engine->engineMutex);
            engine->clearSliderTargets();
        }
        syncActiveModules();
        return;
    }

    const int64_t linked = readEngine([this, code] { return engine->findSliderOfTarget(uint64_t(code)); });
    if (linked >= 0)
    {
        {
            EngineLock lock(engine->engineMutex);
            engine->unlinkTarget(uint64_t(linked), uint64_t(code));
        }
        syncActiveModules();
        showAllSliderTags();
        return;
    }

    struct LinkReading
    {
        int64_t last, freeTarget, freeSlider;
        uint16_t master;
        float value;
    };
    const LinkReading reading = readEngine([&] {
        const int64_t last = engine->lastUsedSlider();
        return LinkReading {last, engine->findFreeTarget(uint64_t(last)), engine->findFreeSlider(),
                            engine->currentRecord->sliderTarget[last][0],
                            engine->getParamValue(uint64_t(module), uint64_t(p))};
    });
    const int64_t last = reading.last;
    // With no slider in use there is no master to add to: link as a new slider.
    if (shift && reading.master != 0)
    {
        const float value = reading.value;
        if (value == 0.0f)
        {
            alertBox("You can't link to a field whose value is zero");
            return;
        }
        const int64_t j = reading.freeTarget;
        if (j < 0)
        {
            alertBox("There was no available marker");
            return;
        }
        const float master = getTargetValue(reading.master);
        if (master == 0.0f)
        {
            // The factor would be value / 0.
            alertBox("You can't link to a marker whose master value is zero");
            return;
        }
        {
            EngineLock lock(engine->engineMutex);
            auto& r = *engine->currentRecord;
            r.sliderTarget[last][j] = uint16_t(code);
            if (j < kSliderTargetCount - 1)
                r.sliderTarget[last][j + 1] = 0;
            r.sliderScale[last][j] = value / master;
        }
        showAllSliderTags();
        return;
    }

    const int64_t k = reading.freeSlider;
    if (k < 0)
    {
        alertBox("There was no available marker");
        return;
    }
    // The new slider starts from the rounded value the field shows.
    const float shown = float(std::atof(formattedParam(module, p).toRawUTF8()));
    if (shown == 0.0f)
    {
        alertBox("You can't link from a field whose value is zero");
        return;
    }
    {
        EngineLock lock(engine->engineMutex);
        engine->newSlider(uint64_t(k), int32_t(code), shown);
        // The label's bytes as they are (Mac Roman: "\xA1 InitPhase").
        char* name = engine->currentRecord->sliderName[k];
        const char* label = engine->getParamLabel(uint64_t(module), p);
        std::memset(name, 0, kTextFieldSize);
        if (label != nullptr)
            std::strncpy(name, label, kTextFieldSize - 1);
    }
    showAllSliderTags();
}

void KovEditor::showSliderTags(int k)
{
    uint16_t targets[kSliderTargetCount];
    readEngine([this, k, &targets] { std::memcpy(targets, engine->currentRecord->sliderTarget[k], sizeof targets); });
    for (int j = 0; j < kSliderTargetCount && targets[j] != 0; ++j)
    {
        const int64_t m = AKov::targetModule(targets[j]);
        if (m >= 0 && m < kModules)
            modules[size_t(m)]->setParamText(int(AKov::targetParam(targets[j])), kSliderTags[2 * k + (j == 0 ? 0 : 1)]);
    }
}

void KovEditor::showAllSliderTags()
{
    const SliderLinks links = readEngine([this] { return copyLinks(*engine->currentRecord); });
    for (int k = 0; k < kSliderCount; ++k)
        if (links.target[k][0] != 0)
            showSliderTags(k);
}

void KovEditor::markerModeEvent(bool on)
{
    if (on)
        showAllSliderTags();
    else
        syncAllModules();
}

void KovEditor::watchAltKey()
{
    if (mainScreen || isMarkerModeOn())
        return;
    const bool alt = juce::ModifierKeys::getCurrentModifiers().isAltDown();
    if (alt != altDown)
    {
        if (!altDown)
            showAllSliderTags();
        else
            syncAllModules();
    }
    altDown = juce::ModifierKeys::getCurrentModifiers().isAltDown();
}

bool KovEditor::findSlaveQuestion(int m, int p, QuestionMemory*& memory, int& k, int64_t& code)
{
    // The fields whose edits propagate: the value fields, the receiving
    // modules, the note and octave (as the frequency) and the units.
    int field = p;
    memory = &masterQuestion;
    if (p == kParamNote || p == kParamOctave)
        field = kParamFrequency;
    else if (p == kParamFreqUnitsConvert || p == kParamTimeUnits)
    {
        field = p == kParamTimeUnits ? kParamProcessValue1 : kParamFrequency;
        memory = &unitQuestion;
    }
    else if (KovModule::paramLabelSlot(p) < 0 && p != kParamModTargetA && p != kParamModTargetB)
        return false;
    if (mainScreen)
        return false;
    code = AKov::makeTargetCode(m, field);
    const SliderLinks links = readEngine([this] { return copyLinks(*engine->currentRecord); });
    for (k = 0; k < kSliderCount; ++k)
        if (links.target[k][0] == code)
            return links.target[k][1] != 0 && memory->code != code;
    return false;
}

void KovEditor::askAboutSlaves(QuestionMemory& memory, int k, int64_t code, std::function<void(bool)> apply)
{
    // Nothing is remembered until an answer that still applies arrives; it
    // is remembered before the edit is stored, whose propagation reads it.
    memory.code = -1;
    const int64_t program = engine->currentProgram;
    QuestionMemory* remembered = &memory;
    askAboutRecord(kSlaveQuestion, "Korvane", [this, remembered, k, code, program, apply](bool ok) {
        const SliderLinks links = readEngine([this] { return copyLinks(*engine->currentRecord); });
        const auto& targets = links.target[k];
        if (engine->currentProgram != program || targets[0] != code || targets[1] == 0)
            return;
        *remembered = {code, ok};
        apply(ok);
    });
}

void KovEditor::applyMasterAnswer(int k, float x, bool ok)
{
    const SliderLinks r = readEngine([this] { return copyLinks(*engine->currentRecord); });
    for (int j = 1; j < kSliderTargetCount && r.target[k][j] != 0; ++j)
    {
        const int64_t code = r.target[k][j];
        const int m = int(AKov::targetModule(code));
        const int p = int(AKov::targetParam(code));
        if (ok)
        {
            if (m < 0 || m >= kModules)
                continue;
            setModuleParamLocked(m, p, r.scale[k][j] * x);
            showParamText(m, p);
        }
        else if (x != 0.0f)
        {
            // The slave keeps its value; its factor follows.
            const float factor = getTargetValue(code) / x;
            EngineLock lock(engine->engineMutex);
            engine->currentRecord->sliderScale[k][j] = factor;
        }
    }
}

void KovEditor::propagateFromField(int m, int p)
{
    if (mainScreen)
        return;
    const auto code = AKov::makeTargetCode(m, p);
    const auto reading = readEngine([this, m, p] {
        return std::pair(engine->getParamValue(uint64_t(m), uint64_t(p)), copyLinks(*engine->currentRecord));
    });
    const float x = reading.first;
    const SliderLinks& r = reading.second;
    for (int k = 0; k < kSliderCount; ++k)
    {
        if (r.target[k][0] == code)
        {
            const bool moved = editEngine([this, k, x] {
                auto& record = *engine->currentRecord;
                const float before = engine->getSliderNormalizedLocked(uint64_t(k));
                if (x > loadWhole(record.sliderMax[k]))
                    storeWhole(record.sliderMax[k], x);
                if (x < loadWhole(record.sliderMin[k]))
                    storeWhole(record.sliderMin[k], x);
                storeWhole(record.sliderCurrent[k], x);
                return engine->getSliderNormalizedLocked(uint64_t(k)) != before;
            });
            if (moved)
                reportSliderEdit(k);
            if (r.target[k][1] == 0)
                break;
            // The answer was remembered before the edit was stored. Without
            // one (the links changed under the edit) no slave moves, and no
            // answer is made up.
            const bool remembered = masterQuestion.code == code;
            applyMasterAnswer(k, x, remembered && masterQuestion.answer);
            if (!remembered)
                return;
            break;
        }
        bool slave = false;
        for (int j = 1; j < kSliderTargetCount && r.target[k][j] != 0; ++j)
        {
            if (r.target[k][j] != code)
                continue;
            slave = true;
            const float master = getTargetValue(r.target[k][0]);
            if (master != 0.0f)
            {
                EngineLock lock(engine->engineMutex);
                engine->currentRecord->sliderScale[k][j] = x / master;
            }
            break;
        }
        if (slave)
            break;
    }
    masterQuestion.code = code;
}

void KovEditor::applyUnitAnswer(int k, int p, int64_t newItem, int64_t oldUnits)
{
    const SliderLinks links = readEngine([this] { return copyLinks(*engine->currentRecord); });
    for (int j = 1; j < kSliderTargetCount && links.target[k][j] != 0; ++j)
    {
        const int64_t code = links.target[k][j];
        if (p == kParamTimeUnits && newItem != oldUnits)
        {
            EngineLock lock(engine->engineMutex);
            float& scale = engine->currentRecord->sliderScale[k][j];
            if (scale != 0.0f)
                scale = 1.0f / scale;
        }
        applyParamChange(int(AKov::targetModule(code)), p, newItem);
    }
}

void KovEditor::propagateUnitChange(int m, int p, int64_t newItem, int64_t oldUnits)
{
    if ((p != kParamFreqUnitsConvert && p != kParamTimeUnits) || mainScreen)
        return;
    const SliderLinks r = readEngine([this] { return copyLinks(*engine->currentRecord); });
    const auto code = AKov::makeTargetCode(m, p == kParamFreqUnitsConvert ? kParamFrequency : kParamProcessValue1);
    for (int k = 0; k < kSliderCount; ++k)
    {
        if (r.target[k][0] != code)
            continue;
        if (r.target[k][1] == 0)
            break;
        // As for the values: the answer was remembered before the edit.
        if (unitQuestion.code != code)
            return;
        if (unitQuestion.answer)
            applyUnitAnswer(k, p, newItem, oldUnits);
        break;
    }
    unitQuestion.code = code;
}
