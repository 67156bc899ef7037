#include "editor/KovEditor.h"

#include "editor/GenericBrowserList.h"
#include "editor/GenericImageController.h"
#include "editor/KorvaneBrowserListItem.h"
#include "editor/KorvanePreset.h"
#include "editor/KovModule.h"
#include "editor/ResourceImages.h"
#include "engine/AKov.h"
#include "engine/ModuleCodes.h"
#include "engine/WholeValue.h"
#include "plugin/KorvaneAudioProcessor.h"

// The maker's web page behind the about box; a build setting, empty = none.
#ifndef KORVANE_ABOUT_URL
#define KORVANE_ABOUT_URL ""
#endif

KovEditor::KovEditor(KorvaneAudioProcessor* owner, AKov* effect)
    : juce::AudioProcessorEditor(owner), processor(owner), engine(effect), aboutUrl(KORVANE_ABOUT_URL), urlOpener(openUrl)
{
    setLookAndFeel(&look);
    setWantsKeyboardFocus(true);
    // Tab runs through this window's fields and wraps round inside it.
    setFocusContainerType(FocusContainerType::keyboardFocusContainer);
    for (int m = 0; m < kModules; ++m)
        modules[size_t(m)] = std::make_unique<KovModule>(this, m);
    buildMainScreen(imageFailures);
    buildModulePanels(imageFailures);
    initPresetSelection();
    refreshAll();
    showEditScreen(false);
    // Not the latched look until the first poll.
    controls[kTagClip]->setValue(getClipIndicatorFrame(), true);
    startTimer(33);
    juce::Desktop::getInstance().addFocusChangeListener(this);
    // A child of the window, so the throw-away editor the wrapper makes for
    // the size shows nothing anywhere.
    reportImageFailures();
}

KovEditor::~KovEditor()
{
    stopTimer();
    juce::Desktop::getInstance().removeFocusChangeListener(this);
    // A drag cut short by the window closing, or a one-shot edit still held
    // open, ends its edit for the host before the window goes.
    for (int k = 0; k < kColumns; ++k)
        engine->endSliderEdit(uint32_t(k));
    releaseChildren();
    setLookAndFeel(nullptr);
}

void KovEditor::releaseChildren()
{
    pendingDialogs.clear();
    dialog.reset();
    aboutLink.reset();
    for (auto& control : controls)
        control.reset();
    modules = {};
    for (int k = kColumns - 1; k >= 0; --k)
    {
        midiLearnLeds[size_t(k)].reset();
        tubes[size_t(k)].reset();
    }
    descriptionLabel.reset();
    for (auto* row : {&nameLabels, &minLabels, &valueLabels, &maxLabels})
        *row = {};
    presetRows.clear();
    browser.reset();
    presetEntries.clear();
}

EngineLock KovEditor::lockEngine() const
{
    return EngineLock(engine->engineMutex);
}

genericImageController* KovEditor::getControl(int tag) const
{
    return tag >= 0 && tag < kControlSlots ? controls[size_t(tag)].get() : nullptr;
}

juce::Label* KovEditor::getRowLabel(LabelRow row, int k) const
{
    const auto& labels = row == kMaxRow ? maxLabels : row == kValueRow ? valueLabels : row == kMinRow ? minLabels : nameLabels;
    return labels[size_t(k)].get();
}

void KovEditor::paint(juce::Graphics& g)
{
    const auto& background = mainScreen ? mainBackground : editBackground;
    // Without its background the window's colour keeps every text readable:
    // the browser's black rows would vanish on the host's black.
    if (!background.isValid())
    {
        g.fillAll(findColour(juce::ResizableWindow::backgroundColourId));
        return;
    }
    g.drawImage(background, 0, 0, background.getWidth(), background.getHeight(), 0, 0, background.getWidth(),
                background.getHeight(), false);
}

juce::Rectangle<int> KovEditor::getFocusRingArea() const
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused == nullptr || focused == this || !isParentOf(focused) || !focused->isShowing())
        return {};
    return EditorLook::focusRingArea(getLocalArea(focused, focused->getLocalBounds()));
}

void KovEditor::paintOverChildren(juce::Graphics& g)
{
    const auto ring = getFocusRingArea();
    if (ring.isEmpty())
        return;
    g.setColour(EditorColours::kFocus);
    g.drawRect(ring, EditorLook::kFocusRingThickness);
}

void KovEditor::globalFocusChanged(juce::Component*)
{
    const auto ring = getFocusRingArea();
    if (ring == shownFocusRing)
        return;
    repaint(shownFocusRing);
    repaint(ring);
    shownFocusRing = ring;
}

void KovEditor::setAboutLink(const juce::String& address, std::function<int(const char*)> opener)
{
    aboutUrl = address;
    urlOpener = std::move(opener);
    if (aboutLink != nullptr)
        aboutLink->setVisible(aboutUrl.isNotEmpty());
}

void KovEditor::timerCallback()
{
    endHeldEdits(false);
    closeQuestionOnProgramChange();
    followEngineProgram();
    if (++tickCount % 16 == 0)
        pollControls();
    watchAltKey();

    // The flag is cleared before the value is read: a change arriving in
    // between sets it again and shows at the next tick.
    std::array<bool, kColumns> changed {};
    bool anyChanged = false;
    for (int k = 0; k < kColumns; ++k)
    {
        changed[size_t(k)] = engine->sliderChangedFlags[k].exchange(0) != 0;
        anyChanged = anyChanged || changed[size_t(k)];
    }
    if (!anyChanged)
        return;
    const auto ranges = readEngine([this] { return copySliderRanges(); });
    for (int k = 0; k < kColumns; ++k)
    {
        if (!changed[size_t(k)])
            continue;
        showTube(k, ranges[size_t(k)]);
        // A new text would close the row's editor and drop what is typed
        // there (Tab opens the next row's at once): it waits for the end
        // of the typing.
        auto* row = valueLabels[size_t(k)].get();
        if (row->isBeingEdited())
            engine->sliderChangedFlags[k].store(1);
        else
            showSliderNumber(row, ranges[size_t(k)].current);
    }
}

void KovEditor::pollControls()
{
    for (int tag = kTagTempoSync; tag < kControlSlots; ++tag)
    {
        auto* control = controls[size_t(tag)].get();
        if (control == nullptr)
            continue;
        const int v = control->getValue();
        if (tag == kTagMidi && !engine->isMidiLearnActive())
        {
            // Also the light of a learning armed and ended between two polls.
            showMidiLearnLed(0, false);
            if (midiLearnShown)
            {
                midiLearnShown = false;
                // Learning may have ended by a controller mid-animation.
                control->setValue(2, true);
            }
            continue;
        }
        if (tag == kTagMidi)
            midiLearnShown = true;
        if (tag == kTagClip)
        {
            const int f = getClipIndicatorFrame();
            if (f != v)
                control->setValue(f, true);
            continue;
        }
        int s = control->animationStep;
        if (s == 0)
            continue;
        if (v == control->getNumFrames() - 1)
            s = -1;
        if (v == 0)
            s = 1;
        control->animationStep = s;
        if (v + s != v)
            control->setValue(v + s, true);
    }
}

void KovEditor::refreshAll()
{
    closeQuestionOnProgramChange();
    controls[kTagTempoSync]->setValue(isTempoSynced() ? 1 : 0, true);
    if (!mainScreen)
    {
        for (auto& module : modules)
            module->hideModulePanel();
        syncAllModules();
        std::array<bool, kModules> on {};
        readEngine([this, &on] {
            for (int m = 0; m < kModules; ++m)
                on[size_t(m)] = engine->getParamValue(uint64_t(m), kParamModuleOn) != 0.0f;
        });
        for (int m = 0; m < kModules; ++m)
        {
            auto& panel = *modules[size_t(m)];
            panel.showModulePanel();
            if (on[size_t(m)])
                panel.showModuleOn();
            else
                panel.showModuleOff();
        }
    }
    refreshSliderSection();
}

namespace
{
void closeLabelEditors(juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* label = dynamic_cast<juce::Label*>(child); label != nullptr && label->isBeingEdited())
            label->hideEditor(true);
        closeLabelEditors(*child);
    }
}
}

void KovEditor::closeFieldEditors()
{
    // An open label editor makes its label modal, and the wrapper then keeps
    // the window past the host's close, to delete it at unload, where the
    // framework's own message thread paints it while it goes.
    closeLabelEditors(*this);
}

void KovEditor::showEditScreen(bool edit)
{
    mainScreen = !edit;
    const bool main = mainScreen;
    if (edit)
        controls[kTagMarkerMode]->setValue(0, true);
    showMidiLearnLed(0, false);
    for (int k = 0; k < kColumns; ++k)
    {
        tubes[size_t(k)]->setVisible(main);
        for (auto* row : {&maxLabels, &valueLabels, &minLabels, &nameLabels})
            (*row)[size_t(k)]->setVisible(main);
    }
    descriptionLabel->setVisible(main);
    for (int tag : {kTagRandom, kTagMidi, kTagLogo, kTagBrowserUp, kTagBrowserDown})
        controls[size_t(tag)]->setVisible(main);
    setBrowserRowsVisible(main);
    updateBrowserScrollThumb();
    controls[kTagMarkerMode]->setVisible(edit);
    if (edit)
    {
        for (auto& module : modules)
            module->moduleButton->setVisible(true);
        syncAllModules();
        for (auto& module : modules)
            module->showModulePanel();
    }
    else
    {
        for (auto& module : modules)
            module->hideModulePanel();
        refreshSliderSection();
    }
    repaint();
}

void KovEditor::reportImageFailures()
{
    if (imageFailures > 0)
        showDialog("Korvane Error", juce::String(imageFailures) + " images could not be loaded!", false);
}

void KovEditor::showDialog(const juce::String& heading, const juce::String& text, bool withCancel,
                           std::function<void(bool)> done)
{
    queueDialog({heading, text, withCancel, std::move(done)});
}

void KovEditor::askAboutRecord(const juce::String& heading, const juce::String& text, std::function<void(bool)> done)
{
    queueDialog({heading, text, true, std::move(done), int64_t(engine->presetPreparations.load())});
}

void KovEditor::queueDialog(DialogRequest request)
{
    pendingDialogs.push_back(std::move(request));
    if (dialog == nullptr)
        openNextDialog();
}

void KovEditor::closeQuestionOnProgramChange()
{
    // The record asked about is gone: whatever was typed meant that one.
    if (dialog != nullptr && dialogPreparation >= 0 && dialogPreparation != int64_t(engine->presetPreparations.load()))
        dialog->close(false);
}

void KovEditor::openNextDialog()
{
    if (pendingDialogs.empty())
        return;
    auto request = std::move(pendingDialogs.front());
    pendingDialogs.pop_front();
    // The keys go back there when the dialog has closed.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    focusBeforeDialog = isParentOf(focused) ? focused : nullptr;
    dialogDone = std::move(request.done);
    dialogPreparation = request.preparation;
    // The result comes back through the message loop: the button that was
    // clicked is gone by then, and so may be the editor.
    juce::Component::SafePointer<KovEditor> self(this);
    dialog = std::make_unique<EditorDialog>(request.heading, request.text, request.withCancel, [self](bool ok) {
        juce::MessageManager::callAsync([self, ok] {
            if (self != nullptr)
                self->dialogClosed(ok);
        });
    });
    addAndMakeVisible(*dialog);
    dialog->setBounds(getLocalBounds());
    // A question that waited its turn may be about a record already gone.
    closeQuestionOnProgramChange();
}

void KovEditor::dialogClosed(bool ok)
{
    dialog.reset();
    dialogPreparation = -1;
    if (focusBeforeDialog != nullptr && focusBeforeDialog->isShowing())
        focusBeforeDialog->grabKeyboardFocus();
    auto done = std::move(dialogDone);
    juce::Component::SafePointer<KovEditor> self(this);
    if (done)
        done(ok);
    if (self != nullptr)
        openNextDialog();
}
