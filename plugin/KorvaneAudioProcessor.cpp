#include "plugin/KorvaneAudioProcessor.h"

#include <cstring>
#include <utility>

#include "engine/AKov.h"
#include "engine/FactoryBank.h"
#include "editor/KovEditor.h"
#include "plugin/EditorLink.h"
#include "plugin/EntryHooks.h"
#include "plugin/RecordText.h"

namespace
{
constexpr const char* kPluginName = "Korvane 1.5.1";
// The longest tail told to the host: a full delay line at 22.05 kHz.
constexpr double kMaxTailSeconds = 60.0;
// The editor's timer period: host changes that keep coming are shown at this pace.
constexpr int kEditorTickMs = 33;

// The processor the framework's entry made on this thread, for the entry
// point to pair with the effect record it returns.
thread_local KorvaneAudioProcessor* processorMadeOnThisThread = nullptr;
}

KorvaneAudioProcessor::KorvaneAudioProcessor()
{
    engine = new AKov(nullptr);
    if (engine != nullptr)
    {
        engine->createDspState();
        engine->sliderEditListener = this;
    }
    // The framework's default tempo is 120; before any block this one reads none.
    lastPosInfo.bpm = 0.0;
    lastPosInfo.timeSigNumerator = 0;
    lastPosInfo.timeSigDenominator = 0;
}

KorvaneAudioProcessor::~KorvaneAudioProcessor()
{
    alive->store(false);
    delete engine;
    engine = nullptr;
}

const juce::String KorvaneAudioProcessor::getName() const
{
    return kPluginName;
}

void KorvaneAudioProcessor::prepareToPlay(double sampleRate, int estimatedSamplesPerBlock)
{
    engine->setSampleRate(float(sampleRate));
    engine->setBlockSize(estimatedSamplesPerBlock);
    engine->resetEngine();
}

void KorvaneAudioProcessor::releaseResources() {}

void KorvaneAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    // Decaying tails stay out of the slow subnormal range.
    const juce::ScopedNoDenormals noDenormals;
    // MIDI first, whatever the lock result below. Raw bytes: nothing is built per event.
    for (const auto event : midiMessages)
    {
        if (event.numBytes < 2)
            continue;
        const uint8_t status = event.data[0];
        const uint8_t channel = uint8_t((status & 0x0F) + 1);
        if ((status & 0xF0) == 0xB0 && event.numBytes >= 3)
            engine->handleMidiController(channel, event.data[1], event.data[2], event.samplePosition);
        // A data byte with its top bit set is no MIDI data byte: such a
        // program change selects nothing (MIDI reaches programs 0..127 only).
        else if ((status & 0xF0) == 0xC0 && (event.data[1] & 0x80) == 0)
            engine->selectProgramFromMidi(channel, event.data[1]);
    }

    const int n = buffer.getNumSamples();
    const int numIn = getTotalNumInputChannels();
    const int numOut = getTotalNumOutputChannels();
    float* in[2] = {nullptr, nullptr};
    float* out[2] = {nullptr, nullptr};
    for (int ch = 0; ch < std::min(numIn, 2); ++ch)
        in[ch] = buffer.getWritePointer(ch);
    for (int ch = 0; ch < std::min(numOut, 2); ++ch)
        out[ch] = buffer.getWritePointer(ch);
    if (in[1] == nullptr)
        in[1] = in[0];
    if (out[1] == nullptr)
        out[1] = out[0];

    if (engine->engineMutex->tryLock())
    {
        // No time information keeps the last tempo; a host without a valid tempo gives 0.
        if (auto* head = getPlayHead())
            if (const auto position = head->getPosition())
                lastPosInfo.bpm = position->getBpm().orFallback(0.0);
        engine->hostTempo.store(float(lastPosInfo.bpm));
        engine->applyPendingSliders();
        // A block without an input or an output channel passes as it is.
        if (engine->dsp != nullptr && in[0] != nullptr && out[0] != nullptr)
        {
            // An unusable host rate counts as 44100 here too, as it does for the preset's rescaling.
            const float rate = engine->getSampleRateOrDefault();
            engine->dsp->processSamples(in, out, 2, uint64_t(n), 1, rate);
        }
        engine->engineMutex->unlock();
        if (engine->isClipLatched())
            engine->setClipIndicator();
    }

    for (int ch = numIn; ch < numOut; ++ch)
        buffer.clear(ch, 0, n);
}

bool KorvaneAudioProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    // The two channel configurations, 2 in / 2 out and 1 in / 1 out.
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();
    return in == out && (in == juce::AudioChannelSet::stereo() || in == juce::AudioChannelSet::mono());
}

const juce::String KorvaneAudioProcessor::getInputChannelName(int channelIndex) const
{
    return juce::String(channelIndex + 1);
}

const juce::String KorvaneAudioProcessor::getOutputChannelName(int channelIndex) const
{
    return juce::String(channelIndex + 1);
}

bool KorvaneAudioProcessor::isInputChannelStereoPair(int) const { return true; }
bool KorvaneAudioProcessor::isOutputChannelStereoPair(int) const { return true; }
double KorvaneAudioProcessor::getTailLengthSeconds() const
{
    // The engine stores an endless tail as 0; the host hears it as the longest.
    const double seconds = engine->tailSeconds.load();
    return seconds > 0.0 && seconds < kMaxTailSeconds ? seconds : kMaxTailSeconds;
}
bool KorvaneAudioProcessor::acceptsMidi() const { return true; }
bool KorvaneAudioProcessor::producesMidi() const { return false; }

void KorvaneAudioProcessor::reset()
{
    engine->resetEngine();
}

juce::AudioProcessorEditor* KorvaneAudioProcessor::createEditor() { return new KovEditor(this, engine); }
bool KorvaneAudioProcessor::hasEditor() const { return true; }

int KorvaneAudioProcessor::getNumParameters()
{
    return kSliderCount;
}

const juce::String KorvaneAudioProcessor::getParameterName(int index)
{
    if (index < 0 || index >= kSliderCount)
        return {};
    // Read under the lock: a program change or a chunk load replaces the name.
    char name[kTextFieldSize];
    {
        EngineLock lock(engine->engineMutex);
        if (!engine->isSliderUsed(uint64_t(index)))
            return "(unused)";
        std::memcpy(name, engine->currentRecord->sliderName[index], kTextFieldSize);
    }
    return RecordText::fromRecord(name, std::min(strnlen(name, kTextFieldSize), size_t(kTextFieldSize - 1)));
}

float KorvaneAudioProcessor::getParameter(int index)
{
    return engine->getSliderNormalized(uint64_t(int64_t(index)));
}

const juce::String KorvaneAudioProcessor::getParameterText(int)
{
    return {};
}

void KorvaneAudioProcessor::setParameter(int index, float value)
{
    engine->setSliderNormalized(uint64_t(int64_t(index)), 1, value);
}

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")
void KorvaneAudioProcessor::sliderEditBegan(uint32_t k)
{
    beginParameterChangeGesture(int(k));
}

// The engine holds the value already: the host is told, the slider is not set again.
void KorvaneAudioProcessor::sliderEdited(uint32_t k, float normalized)
{
    sendParamChangeMessageToListeners(int(k), normalized);
}

void KorvaneAudioProcessor::sliderEditEnded(uint32_t k)
{
    endParameterChangeGesture(int(k));
}

void KorvaneAudioProcessor::programChosenInEditor()
{
    float positions[kSliderCount] = {};
    {
        EngineLock lock(engine->engineMutex);
        for (int k = 0; k < kSliderCount; ++k)
            positions[k] = engine->getSliderNormalizedLocked(uint64_t(k));
    }
    for (int k = 0; k < kSliderCount; ++k)
        sendParamChangeMessageToListeners(k, positions[k]);
    updateHostDisplay(ChangeDetails().withProgramChanged(true).withParameterInfoChanged(true));
}
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

int KorvaneAudioProcessor::getNumPrograms()
{
    return kProgramCount;
}

int KorvaneAudioProcessor::getCurrentProgram()
{
    return int(engine->currentProgram);
}

void KorvaneAudioProcessor::setCurrentProgram(int index)
{
    if (index == engine->currentProgram)
        return;
    engine->selectProgram(uint64_t(int64_t(index)), 1);
    // Before the refresh is queued: a refresh already queued but not yet run
    // shows this program too.
    lastHostProgram.store(index);
    refreshEditor(kChangedProgram);
}

const juce::String KorvaneAudioProcessor::getProgramName(int index)
{
    if (index < 0 || index > int(kLastProgram))
        return {};
    char name[kTextFieldSize];
    {
        EngineLock lock(engine->engineMutex);
        std::memcpy(name, engine->bank[index].name, kTextFieldSize);
    }
    return RecordText::fromRecord(name, kTextFieldSize);
}

void KorvaneAudioProcessor::changeProgramName(int index, const juce::String& newName)
{
    if (index < 0 || index > int(kLastProgram))
        return;
    {
        EngineLock lock(engine->engineMutex);
        PresetRecord& record = engine->bank[index];
        RecordText::toRecord(newName, record.name, sizeof record.name);
    }
    withEditor([index, newName](EditorLink& editor) { editor.renamePresetRow(index, newName); });
}

void KorvaneAudioProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    void* chunk = nullptr;
    const int32_t size = engine->writeStateChunk(&chunk, true);
    if (size > 0 && chunk != nullptr)
        destData.replaceAll(chunk, size_t(size));
}

void KorvaneAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    engine->readStateChunk(data, sizeInBytes, true);
    refreshEditor(kChangedState);
}

void KorvaneAudioProcessor::refreshEditor(uint8_t change)
{
    if (getActiveEditor() == nullptr)
        return;
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    if (mm != nullptr && mm->isThisTheMessageThread())
    {
        if (auto* editor = dynamic_cast<EditorLink*>(getActiveEditor()))
            showChanges(*editor, change, lastHostProgram.load());
        return;
    }
    queuedChanges.fetch_or(change);
    if (!refreshQueued.exchange(true))
        juce::MessageManager::callAsync([this, token = alive] {
            if (token->load())
                runQueuedRefresh();
        });
}

void KorvaneAudioProcessor::runQueuedRefresh()
{
    // Taken before the program is read: what comes later is shown later.
    const uint8_t changes = queuedChanges.exchange(0);
    if (auto* editor = dynamic_cast<EditorLink*>(getActiveEditor()))
        showChanges(*editor, changes, lastHostProgram.load());
    const auto later = [this, token = alive] {
        if (token->load())
            runQueuedRefresh();
    };
    // Changes made meanwhile are shown one editor tick later, not at once: a
    // refresh queued at once would keep the message loop busy for as long as
    // the host goes on.
    if (queuedChanges.load() != 0)
    {
        juce::Timer::callAfterDelay(kEditorTickMs, later);
        return;
    }
    refreshQueued.store(false);
    // A change between the test and the store found a refresh queued.
    if (queuedChanges.load() != 0 && !refreshQueued.exchange(true))
        juce::Timer::callAfterDelay(kEditorTickMs, later);
}

void KorvaneAudioProcessor::showChanges(EditorLink& editor, uint8_t change, int hostProgram)
{
    if ((change & kChangedProgram) == 0)
    {
        editor.refreshAll();
        return;
    }
    editor.reselectCurrentPreset();
    // Arriving late from the host's thread, the program may have changed
    // again meanwhile (MIDI): show that one, never select the host's back.
    if (engine->currentProgram == hostProgram)
        editor.selectPreset(hostProgram);
    else
        editor.refreshAll();
}

void KorvaneAudioProcessor::withEditor(std::function<void(EditorLink&)> fn)
{
    if (getActiveEditor() == nullptr)
        return;
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    if (mm != nullptr && mm->isThisTheMessageThread())
    {
        if (auto* editor = dynamic_cast<EditorLink*>(getActiveEditor()))
            fn(*editor);
        return;
    }
    juce::MessageManager::callAsync([this, token = alive, fn = std::move(fn)] {
        if (!token->load())
            return;
        if (auto* editor = dynamic_cast<EditorLink*>(getActiveEditor()))
            fn(*editor);
    });
}

void KorvaneAudioProcessor::closeFieldEditors()
{
    if (auto* editor = dynamic_cast<EditorLink*>(getActiveEditor()))
        editor->closeFieldEditors();
}

KorvaneAudioProcessor* entryhooks::takeProcessorMadeOnThisThread()
{
    return std::exchange(processorMadeOnThisThread, nullptr);
}

bool entryhooks::closeFieldEditors(KorvaneAudioProcessor& processor)
{
    if (!juce::MessageManager::existsAndIsCurrentThread() || processor.getActiveEditor() == nullptr)
        return false;
    processor.closeFieldEditors();
    return true;
}

void entryhooks::channelCounts(KorvaneAudioProcessor& processor, int& inputs, int& outputs)
{
    inputs = processor.getTotalNumInputChannels();
    outputs = processor.getTotalNumOutputChannels();
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto* processor = new KorvaneAudioProcessor();
    processorMadeOnThisThread = processor;
    return processor;
}
