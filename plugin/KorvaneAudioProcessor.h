#pragma once
// The audio processor a host reaches through JUCE's VST 2.x wrapper. It owns
// one engine and answers every host request by calling it; it holds no audio
// logic of its own.

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>

#include "engine/SliderEditListener.h"

class AKov;
class EditorLink;
class KorvanePreset;

class KorvaneAudioProcessor : public juce::AudioProcessor,
                              private SliderEditListener
{
public:
    KorvaneAudioProcessor();
    ~KorvaneAudioProcessor() override;

    const juce::String getName() const override;
    // Host set-up, not processing.
    void prepareToPlay(double sampleRate, int estimatedSamplesPerBlock) override;
    void releaseResources() override;
    // Audio thread. Try-locks the engine mutex, never waits for it; a MIDI
    // program change in the block's events takes it with a blocking lock.
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")
    const juce::String getInputChannelName(int channelIndex) const override;
    const juce::String getOutputChannelName(int channelIndex) const override;
    bool isInputChannelStereoPair(int index) const override;
    bool isOutputChannelStereoPair(int index) const override;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    // Host set-up, not processing.
    void reset() override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    // The host's parameters are the engine's seven sliders. Any thread, no
    // lock, except the name: a non-audio thread, under the engine mutex.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")
    int getNumParameters() override;
    const juce::String getParameterName(int index) override;
    float getParameter(int index) override;
    const juce::String getParameterText(int index) override;
    void setParameter(int index, float value) override;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    int getNumPrograms() override;
    int getCurrentProgram() override;
    // Host or message thread; take the engine mutex (the names too: a rename
    // or a chunk load writes them).
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& newName) override;

    // Host or message thread; the engine takes its mutex itself.
    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;

    // For the editor: the preset entry of the current program (always none).
    KorvanePreset* getCurrentPreset() const { return currentPreset; }
    AKov* getEngine() const { return engine; }

    // Message thread, before the host closes the window: the open editor's
    // field editors close, their typed text thrown away.
    void closeFieldEditors();
    // Message thread, engine lock not held: the window chose the current
    // program. The host learns its controls' values only from automation:
    // it hears every slider's position (as getParameter gives it, outside
    // any edit) and that the program changed, nothing of I/O or latency.
    // Programs the host chose itself are not told back.
    void programChosenInEditor();

private:
    // Message thread: the editor's own slider moves go to the host as the
    // framework's parameter gestures (begin edit, automate, end edit).
    void sliderEditBegan(uint32_t k) override;
    void sliderEdited(uint32_t k, float normalized) override;
    void sliderEditEnded(uint32_t k) override;

    // Any thread. Runs fn on the message thread against the open editor, now
    // when already there, else later; does nothing without an editor.
    void withEditor(std::function<void(EditorLink&)> fn);
    // Any thread, no lock. With an open editor, shows what changed: now on the
    // message thread; from any other thread through one queued refresh, which
    // takes every change made before it runs.
    void refreshEditor(uint8_t change);
    // Message thread: the queued refresh. Changes made while it shows wait a
    // tick, so that a host changing programs without pause still lets the
    // message loop return.
    void runQueuedRefresh();
    // Message thread. The editor shows the engine's state after the changes.
    void showChanges(EditorLink& editor, uint8_t change, int hostProgram);

    KorvanePreset* currentPreset = nullptr;
    AKov* engine = nullptr;
    juce::AudioPlayHead::CurrentPositionInfo lastPosInfo;

    // Cleared by the destructor, so editor calls still queued for the message
    // thread find the processor gone.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);

    // What the queued refresh is to show (kChanged... bits), whether one is
    // queued, and the program the host chose last: a host may change
    // programs far faster than the message thread shows them.
    static constexpr uint8_t kChangedState = 1;
    static constexpr uint8_t kChangedProgram = 2;
    std::atomic<uint8_t> queuedChanges {0};
    std::atomic<bool> refreshQueued {false};
    std::atomic<int> lastHostProgram {-1};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KorvaneAudioProcessor)
};
