#pragma once
// The plug-in window: the main screen (preset browser and slider section) and
// the edit screen (the eight module panels). Every control is a child the
// editor owns; the engine is polled from a 33 ms timer. Everything here runs
// on the message thread.
//
// The methods are grouped by the file that defines them.

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <deque>
#include <functional>
#include <memory>

#include "editor/EditorDialog.h"
#include "plugin/EditorLink.h"

class AKov;
class GenericBrowserList;
class KorvaneAudioProcessor;
class KorvanePreset;
class KovModule;
class genericImageController;

// Opens url in the default browser: 3 for null, 0 when started, -43 when not.
int openUrl(const char* url);

class KovEditor : public juce::AudioProcessorEditor,
                  public EditorLink,
                  public juce::ComboBox::Listener,
                  public juce::Label::Listener,
                  public juce::Timer
{
public:
    // Control tags: the main controls are controls[tag].
    enum Tag
    {
        kTagTempoSync = 2,
        kTagRandom = 3,
        kTagEditScreen = 4,
        kTagMidi = 5,
        kTagLogo = 6,
        kTagAboutBox = 7,
        kTagClip = 8,
        kTagMarkerMode = 9,
        kTagBrowserUp = 10,
        kTagBrowserDown = 11,
        kTagScrollThumb = 12,
        kTagModuleButton = 14, // + module
        kTagOutputL = 22,      // + module
        kTagOutputR = 30,      // + module
        kTagSlider = 434543,   // + slider: its tube and its MIDI-learn light
        kTagPanelPicture = 10000, // + slot: the panels' picture labels
    };
    static constexpr int kControlSlots = 13;
    static constexpr int kColumns = 7;
    static constexpr int kModules = 8;
    // The window's size when the main background is missing.
    static constexpr int kDefaultWidth = 730;
    static constexpr int kDefaultHeight = 460;

    // ---- KovEditor.cpp: the window ----
    // Called only by the processor's createEditor. Writes nothing to the engine
    // and opens nothing outside itself: the wrapper makes a throw-away editor
    // just to learn the window size.
    KovEditor(KorvaneAudioProcessor* processor, AKov* engine);
    ~KovEditor() override;

    void paint(juce::Graphics& g) override;
    void timerCallback() override;
    // EditorLink: after a state load.
    void refreshAll() override;
    // true: the edit screen with the module panels; false: the main screen.
    void showEditScreen(bool edit);
    bool isMainScreen() const { return mainScreen; }
    // One dialog at a time inside the window; later ones wait their turn.
    // done (may be empty) gets true for OK, and runs only while the editor lives.
    void showDialog(const juce::String& heading, const juce::String& text, bool withCancel,
                    std::function<void(bool)> done = {});
    EditorDialog* getOpenDialog() const { return dialog.get(); }
    // Strip PNGs that failed to load while the editor was built.
    int getImageFailures() const { return imageFailures; }
    // The about box's link (the build's address, empty = no link) and how it
    // is opened; tests put their own in.
    void setAboutLink(const juce::String& address, std::function<int(const char*)> opener)
    {
        aboutUrl = address;
        urlOpener = std::move(opener);
    }

    // Read access for the other editor files' tests; null where a slot is empty.
    genericImageController* getControl(int tag) const;
    genericImageController* getTube(int k) const { return tubes[size_t(k)].get(); }
    genericImageController* getMidiLearnLed(int k) const { return midiLearnLeds[size_t(k)].get(); }
    enum LabelRow { kMaxRow, kValueRow, kMinRow, kNameRow };
    juce::Label* getRowLabel(LabelRow row, int k) const;
    juce::Label* getDescriptionLabel() const { return descriptionLabel.get(); }
    KovModule* getModule(int m) const { return modules[size_t(m)].get(); }

    // ---- MainScreen.cpp: the fixed layout ----
    void buildMainScreen(int& failures);
    static void setHelveticaFont(juce::Label* label, int height);
    static void styleKovLabel(juce::Label* label);

    // ---- ControlEvents.cpp: what the image-strip controls do ----
    // The listener callback of every image-strip control, and the target of the wheel.
    void handleControlEvent(genericImageController* control, const juce::MouseEvent& event, bool fromWheel,
                            bool isMouseUp);
    void updateTubes(int k);
    void sliderMoved(int k, bool fine);
    void randomizeSliders();
    int getClipIndicatorFrame();
    void toggleTempoSync();

    // ---- SliderSection.cpp: tubes, label rows and description ----
    void labelTextChanged(juce::Label* label) override;
    void refreshSliderSection();
    void setLabelText(juce::Label* label, const juce::String& text);
    void updateSliderLabel(int which, int k);
    // show false hides all seven lights (k unused).
    void showMidiLearnLed(int k, bool show);

    // ---- Browser.cpp: the preset browser ----
    bool keyPressed(const juce::KeyPress& key) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void buildBrowser();
    void setBrowserRowsVisible(bool visible);
    void initPresetSelection();
    void reselectCurrentPreset() override;
    void selectPreset(int slot) override;
    void renamePresetRow(int slot, const juce::String& name) override;
    KorvanePreset* getCurrentPreset();

    // ---- ModulePanels.cpp: the edit screen's panels ----
    void buildModulePanels(int& failures);
    void setPanelControlsVisible(bool visible, int m);
    void applyOutputButtons();

    // ---- PanelSync.cpp: panels read from the engine ----
    void syncAllModules();
    bool isTempoSynced();

    // ---- ParamEdits.cpp: panel edits written to the engine ----
    void comboBoxChanged(juce::ComboBox* box) override;
    // A panel value label was edited (the slider section hands them on).
    void panelLabelTextChanged(juce::Label* label);
    void applyParamChange(int m, int param, float value);

    // ---- SliderLinking.cpp: module fields linked to sliders ----
    void showAllSliderTags();

private:
    // ---- ControlEvents.cpp ----
    void aboutBoxReleased(const juce::MouseEvent& event);
    void tubeEvent(int k, const juce::MouseEvent& event, bool isMouseUp);
    void randomButtonEvent(bool on);
    void midiButtonEvent(bool on);
    void clipButtonEvent(bool on);
    // ---- Browser.cpp ----
    void browserArrowEvent(int tag, const juce::MouseEvent& event, bool fromWheel, bool isMouseUp);
    void scrollThumbEvent(bool isMouseUp);
    // ---- ModulePanels.cpp / SliderLinking.cpp ----
    void moduleButtonEvent(int m);
    void outputSwitchEvent(int i);
    void markerModeEvent(bool on);

    // ---- KovEditor.cpp ----
    void openNextDialog();
    void dialogClosed(bool ok);
    void reportImageFailures();
    // Deletes the children before the look goes: newest first.
    void releaseChildren();

    // Outlives every child: declared first, released last.
    juce::LookAndFeel_V2 look;

    bool midiLearnShown = false;
    bool mainScreen = true;
    juce::Image mainBackground;
    juce::Image editBackground;
    std::array<std::unique_ptr<genericImageController>, kColumns> tubes;
    std::array<std::unique_ptr<genericImageController>, kColumns> midiLearnLeds;
    std::array<std::unique_ptr<juce::Label>, kColumns> maxLabels;
    std::array<std::unique_ptr<juce::Label>, kColumns> valueLabels;
    std::array<std::unique_ptr<juce::Label>, kColumns> minLabels;
    std::array<std::unique_ptr<juce::Label>, kColumns> nameLabels;
    std::unique_ptr<juce::Label> descriptionLabel;
    // By tag; 0 and 1 stay empty.
    std::array<std::unique_ptr<genericImageController>, kControlSlots> controls;
    std::unique_ptr<GenericBrowserList> browser;
    // The browser's entries, one per bank slot.
    juce::OwnedArray<KorvanePreset> presetEntries;
    KorvaneAudioProcessor* processor = nullptr;
    std::array<std::unique_ptr<KovModule>, kModules> modules;
    AKov* engine = nullptr;

    int imageFailures = 0;
    juce::String aboutUrl;
    std::function<int(const char*)> urlOpener;
    struct DialogRequest
    {
        juce::String heading, text;
        bool withCancel = false;
        std::function<void(bool)> done;
    };
    std::unique_ptr<EditorDialog> dialog;
    std::function<void(bool)> dialogDone;
    std::deque<DialogRequest> pendingDialogs;

    friend class KovModule;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KovEditor)
};
