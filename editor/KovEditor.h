#pragma once
// The plug-in window: the main screen (preset browser and slider section) and
// the edit screen (the eight module panels). Every control is a child the
// editor owns; the engine is polled from a 33 ms timer. Everything here runs
// on the message thread.
//
// The methods are grouped by the file that defines them.

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "editor/EditorDialog.h"
#include "editor/EditorLook.h"
#include "engine/EngineMutex.h"
#include "plugin/EditorLink.h"

class AKov;
class GenericBrowserList;
class KorvaneAudioProcessor;
class KorvaneBrowserListItem;
class KorvanePreset;
class KovLabel;
class KovModule;
class genericImageController;

// Opens url in the default browser: 3 for null, 0 when started, -43 when not.
int openUrl(const char* url);

// Room for any slider number formatSliderNumber writes, with its zero.
constexpr int kSliderNumberSize = 48;
// A slider number as the slider section shows it: the decimals by size.
// out (kSliderNumberSize chars) is left alone when null.
void formatSliderNumber(char* out, float v);
// That text for a label: every row of the slider section shows its numbers so.
juce::String sliderNumberText(float v);
// A typed number as every field reads it: a text that does not start with a
// finite number ("abc", nothing, "nan", 1e39) is refused (false).
bool readTypedNumber(const std::string& text, float& number);

class KovEditor : public juce::AudioProcessorEditor,
                  public EditorLink,
                  public juce::ComboBox::Listener,
                  public juce::Label::Listener,
                  public juce::FocusChangeListener,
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
    // The ring around the field, box or button that has the keyboard focus.
    void paintOverChildren(juce::Graphics& g) override;
    void globalFocusChanged(juce::Component* focused) override;
    void timerCallback() override;
    // EditorLink: after a state load.
    void refreshAll() override;
    // EditorLink: the host is about to close the window.
    void closeFieldEditors() override;
    // true: the edit screen with the module panels; false: the main screen.
    void showEditScreen(bool edit);
    bool isMainScreen() const { return mainScreen; }
    // One dialog at a time inside the window; later ones wait their turn.
    // done (may be empty) gets true for OK, and runs only while the editor lives.
    void showDialog(const juce::String& heading, const juce::String& text, bool withCancel,
                    std::function<void(bool)> done = {});
    EditorDialog* getOpenDialog() const { return dialog.get(); }
    // PNGs that failed to load while the editor was built, backgrounds included.
    int getImageFailures() const { return imageFailures; }
    // The about box's link (the build's address, empty = no link: the box
    // then shows no link text) and how it is opened; tests put their own in.
    void setAboutLink(const juce::String& address, std::function<int(const char*)> opener);
    // The milliseconds the held edits are timed by; tests put their own in.
    void setClock(std::function<double()> milliseconds) { clock = std::move(milliseconds); }

    // Read access for the other editor files' tests; null where a slot is empty.
    genericImageController* getControl(int tag) const;
    genericImageController* getTube(int k) const { return tubes[size_t(k)].get(); }
    genericImageController* getMidiLearnLed(int k) const { return midiLearnLeds[size_t(k)].get(); }
    enum LabelRow { kMaxRow, kValueRow, kMinRow, kNameRow };
    juce::Label* getRowLabel(LabelRow row, int k) const;
    juce::Label* getDescriptionLabel() const { return descriptionLabel.get(); }
    juce::Label* getAboutLinkLabel() const { return aboutLink.get(); }
    KovModule* getModule(int m) const { return modules[size_t(m)].get(); }
    AKov* getEngine() const { return engine; }

    // Message thread, engine lock not held. Runs read under the engine lock
    // and returns what it copied: a host thread may load a chunk or change
    // the program meanwhile. read makes engine calls and copies only, never
    // a control update, so the lock is never held while painting.
    template <typename Read>
    auto readEngine(Read read) const
    {
        const EngineLock lock = lockEngine();
        return read();
    }
    // Message thread, engine lock not held. The editor's writes to the
    // current record: edit reads what it changes and stores the change under
    // one hold of the engine lock, so the edit lands in the record it was
    // made from, and returns what it copied for showing. Like read, it makes
    // engine calls, copies and stores only: no control update, no dialog, no
    // host notification (a host may call back in, or wait for a lock of its
    // own that one of its threads holds while it waits for the engine's).
    template <typename Edit>
    auto editEngine(Edit edit)
    {
        const EngineLock lock = lockEngine();
        return edit();
    }
    EngineLock lockEngine() const;

    // ---- MainScreen.cpp: the fixed layout ----
    void buildMainScreen(int& failures);
    static void setHelveticaFont(juce::Label* label, int height);
    static void styleKovLabel(juce::Label* label);

    // ---- ControlEvents.cpp: what the image-strip controls do ----
    // The listener callback of every image-strip control, and the target of the wheel.
    void handleControlEvent(genericImageController* control, const juce::MouseEvent& event, bool fromWheel,
                            bool isMouseUp);
    // A switch that has the focus was toggled with the keyboard.
    void controlToggledByKey(genericImageController* control);
    // k < 0: all seven.
    void updateTubes(int k);
    struct SliderRange
    {
        float min, current, max;
    };
    // Engine lock held: the ranges and values every tube shows.
    std::array<SliderRange, kColumns> copySliderRanges() const;
    void showTube(int k, const SliderRange& range);
    void sliderMoved(int k, bool fine);
    // A one-shot edit of slider k (not a drag) for the host. Its edit stays
    // open until the first tick kHeldEditMs after its last value, so that a
    // host's touch lasts into a cycle that sees the value.
    void reportSliderEdit(int k);
    static constexpr double kHeldEditMs = 15.0;
    void randomizeSliders();
    int getClipIndicatorFrame();
    void toggleTempoSync();
    void startTempoSync();
    void endTempoSync();

    // ---- SliderSection.cpp: tubes, label rows and description ----
    void labelTextChanged(juce::Label* label) override;
    void refreshSliderSection();
    void setLabelText(juce::Label* label, const juce::String& text);
    // A number row: v as sliderNumberText writes it, with fewer decimals
    // where the row would not show that whole.
    void showSliderNumber(juce::Label* label, float v);
    void updateSliderLabel(int which, int k);
    // Row which of column k, as updateSliderLabel counts them (0 value, 1
    // minimum, 2 maximum, 3 name).
    juce::Label* sliderRowLabel(int which, int k) const;
    // The description row; description is the record's field (no zero needed).
    void showDescription(const char* description);
    // show false hides all seven lights (k unused).
    void showMidiLearnLed(int k, bool show);

    // ---- Browser.cpp: the preset browser ----
    bool keyPressed(const juce::KeyPress& key) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void buildBrowser();
    // Every category's preset list scrolls with thumb.
    void setBrowserScrollThumb(genericImageController* thumb);
    void setBrowserRowsVisible(bool visible);
    // The thumb shows on the main screen while the open category has more
    // presets than its list shows.
    void updateBrowserScrollThumb();
    void initPresetSelection();
    void reselectCurrentPreset() override;
    // The host chose slot: shown, and the host is not told back.
    void selectPreset(int slot) override;
    // The window chose slot (a browser row): selected, and the host told.
    void choosePreset(int slot);
    void renamePresetRow(int slot, const juce::String& name) override;
    // The entry of the engine's current program.
    KorvanePreset* getCurrentPreset();
    GenericBrowserList* getBrowser() const { return browser.get(); }
    // The timer's part: a program the engine took behind the editor's back
    // (MIDI program change) is shown, not selected again.
    void followEngineProgram();

    // ---- ModulePanels.cpp: the edit screen's panels ----
    void buildModulePanels(int& failures);
    // Added to the editor, visible, the editor listening.
    std::unique_ptr<juce::ComboBox> createComboBox(const juce::String& name, int x, int y, int width, int height);
    // items ends with a null entry; "-" is a separator; item ID = position from 1.
    void fillComboBox(juce::ComboBox& box, const char* const* items, bool listen);
    // Added to the editor, hidden.
    std::unique_ptr<KovLabel> createKovLabel(const juce::String& text, int x, int y, int width, int height, int field,
                                             int module, bool editOnDoubleClick);
    // A value field: black on light cyan, edited by a double click, added and visible.
    std::unique_ptr<KovLabel> createValueLabel(const juce::String& text, int x, int y, int width, int height,
                                               int field, int module);
    void setPanelControlsVisible(bool visible, int m);

    // ---- PanelSync.cpp: panels read from the engine; nothing is written ----
    void syncParamControl(int m, int p);
    void syncNoteDisplay(int m);
    void syncModuleControls(int m);
    void syncActiveModules();
    // Applies the pending slider values (engine lock for that call), then reads every panel.
    void syncAllModules();
    float getTargetValue(int64_t code) const;
    bool isTempoSynced();
    // The engine's display text of parameter p of module m.
    juce::String formattedParam(int m, int p) const;
    // That text in the value field of p on panel m.
    void showParamText(int m, int p);

    // ---- ParamEdits.cpp: panel edits written to the engine ----
    void comboBoxChanged(juce::ComboBox* box) override;
    // A panel value label was edited (the slider section hands them on).
    void panelLabelTextChanged(juce::Label* label);
    void editorHidden(juce::Label* label, juce::TextEditor& textEditor) override;
    // value: a combo's item ID, a switch's state, 0 for typed values.
    // An edit of a master field with slaves waits for the slave question's
    // answer; nothing of it is stored before.
    void applyParamChange(int m, int p, int64_t value);
    void commitParamText(int m, int p, float number);
    void applyOutputButtons();

    // ---- SliderLinking.cpp: module fields linked to sliders ----
    void editParamLink(int field, int module, bool command, bool shift, bool alt, bool ctrl);
    void propagateFromField(int m, int p);
    void propagateUnitChange(int m, int p, int64_t newItem, int64_t oldUnits);
    void showSliderTags(int k);
    void showAllSliderTags();
    // A message inside the window: the heading is the message, OK only.
    void alertBox(const juce::String& message);
    bool isMarkerModeOn() const;

private:
    // ---- ControlEvents.cpp ----
    // Timer: ends the held edits that are due; all: every one.
    void endHeldEdits(bool all);
    void aboutBoxReleased(const juce::MouseEvent& event);
    void tubeEvent(int k, const juce::MouseEvent& event, bool isMouseUp);
    // Closes the host's edit of a dragged tube at any release of its button:
    // the tube itself reports only releases without Shift.
    struct TubeReleaseWatch : juce::MouseListener
    {
        explicit TubeReleaseWatch(KovEditor& owner) : editor(owner) {}
        void mouseUp(const juce::MouseEvent& event) override;
        KovEditor& editor;
    };
    void randomButtonEvent(bool on);
    void midiButtonEvent(bool on);
    void clipButtonEvent(bool on);
    // ---- Browser.cpp ----
    void browserArrowEvent(int tag, const juce::MouseEvent& event, bool fromWheel, bool isMouseUp);
    void scrollThumbEvent(bool isMouseUp);
    // ---- ParamEdits.cpp ----
    void moduleButtonEvent(int m);
    void outputSwitchEvent(int i);
    // One engine call under the engine lock.
    void setModuleParamLocked(int m, int p, float v);
    // A panel edit as it was made: value as for applyParamChange, number the
    // typed one (for the typed fields).
    struct ParamChange
    {
        int m, p;
        int64_t value;
        float number;
    };
    void storeParamChange(const ParamChange& change);
    bool findValueField(const juce::Label* label, int& m, int& field) const;
    // ---- SliderLinking.cpp ----
    // The last field whose slaves were asked about, and the answer; -1 none.
    struct QuestionMemory
    {
        int64_t code = -1;
        bool answer = false;
    };
    void markerModeEvent(bool on);
    // Timer: tags while Alt is held on the edit screen (marker mode off).
    void watchAltKey();
    // apply runs with the answer only if the field is still that slider's
    // master with slaves in the same program; only then is it remembered,
    // before apply runs.
    void askAboutSlaves(QuestionMemory& memory, int k, int64_t code, std::function<void(bool)> apply);
    // The question an edit of parameter p of panel m asks before it is
    // stored: its memory, slider and field code; false when none is asked.
    bool findSlaveQuestion(int m, int p, QuestionMemory*& memory, int& k, int64_t& code);
    void applyMasterAnswer(int k, float x, bool ok);
    void applyUnitAnswer(int k, int p, int64_t newItem, int64_t oldUnits);

    // ---- KovEditor.cpp ----
    // Where the focus ring goes (empty: the focus is on none of the children).
    juce::Rectangle<int> getFocusRingArea() const;
    // Every 16th tick: MIDI learn's button and lights, the clip light.
    void pollControls();
    struct DialogRequest
    {
        juce::String heading, text;
        bool withCancel = false;
        std::function<void(bool)> done;
        // A question about the record of this preparation; -1 for none.
        int64_t preparation = -1;
    };
    // As showDialog with OK and Cancel, for a question about the current
    // record: closed as Cancel once the record has been prepared again (a
    // program change, a state load), even when the program number came back.
    void askAboutRecord(const juce::String& heading, const juce::String& text, std::function<void(bool)> done);
    void queueDialog(DialogRequest request);
    void openNextDialog();
    void dialogClosed(bool ok);
    void closeQuestionOnProgramChange();
    void reportImageFailures();
    // Deletes the children before the look goes: newest first.
    void releaseChildren();

    // Outlives every child: declared first, released last.
    EditorLook look;

    // Where the focus ring was last drawn, to be cleared from there.
    juce::Rectangle<int> shownFocusRing;
    bool midiLearnShown = false;
    // This editor's own ticks: every 16th polls MIDI learn and the clip latch.
    uint32_t tickCount = 0;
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
    // On the about box, shown only when there is an address.
    std::unique_ptr<juce::Label> aboutLink;
    // By tag; 0 and 1 stay empty.
    std::array<std::unique_ptr<genericImageController>, kControlSlots> controls;
    std::unique_ptr<GenericBrowserList> browser;
    // The browser's preset rows and their entries, one each per bank slot.
    juce::OwnedArray<KorvaneBrowserListItem> presetRows;
    juce::OwnedArray<KorvanePreset> presetEntries;
    // The program the browser and the slider section last showed.
    int64_t shownProgram = -1;
    KorvaneAudioProcessor* processor = nullptr;
    std::array<std::unique_ptr<KovModule>, kModules> modules;
    AKov* engine = nullptr;
    TubeReleaseWatch tubeReleaseWatch {*this};

    int imageFailures = 0;
    juce::String aboutUrl;
    std::function<int(const char*)> urlOpener;
    std::unique_ptr<EditorDialog> dialog;
    juce::Component::SafePointer<juce::Component> focusBeforeDialog;
    std::function<void(bool)> dialogDone;
    int64_t dialogPreparation = -1;
    std::deque<DialogRequest> pendingDialogs;
    // The linking's memories are this window's own: another instance's
    // answers never apply here.
    QuestionMemory masterQuestion;
    QuestionMemory unitQuestion;
    bool altDown = false;
    // When each slider's held edit got its last value; negative: none held.
    std::array<double, kColumns> heldEditSince {-1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
    std::function<double()> clock = [] { return juce::Time::getMillisecondCounterHiRes(); };

    friend class KovModule;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KovEditor)
};
