#pragma once
// The effect engine: owner of the bank, the current preset, the sliders'
// run-time state, MIDI learn, the chunk header and the DSP state.

#include <atomic>
#include <cstdint>

#include "engine/EngineMutex.h"
#include "engine/PresetBank.h"
#include "engine/PresetRecord.h"
#include "engine/SliderEditListener.h"
#include "engine/dsp/DspState.h"
#include "engine/dsp/ModRuntime.h"
#include "platform/AudioEffectX.h"

struct ChunkHeader;

enum SliderCurve : uint32_t
{
    kCurveLinear = 0,
    kCurveCubic = 1,
    kCurveSquare = 2,
};

constexpr uint16_t kEngineFlags = 0x0300;
constexpr uint32_t kPresetChunkSize = 2544;
constexpr uint32_t kBankChunkSize = 885044;
constexpr int64_t kMidiLearnIdle = -1;
// Host rates above this (or not positive, or not a number) count as 44100.
constexpr float kMaxSampleRate = 1.0e6f;

class AKov : public AudioEffectX
{
public:
    // ---- lifecycle (AKov.cpp) ----
    explicit AKov(audioMasterCallback audioMaster);
    ~AKov() override;
    AKov(const AKov&) = delete;
    AKov& operator=(const AKov&) = delete;

    // Message thread, once after construction.
    void createDspState();
    void deleteDspState();
    // Host set-up (prepareToPlay), host not processing; allocates.
    void setBlockSize(VstInt32 blockSize) override;
    void updateBlockBuffers();
    // Host set-up / reset / resume, host not processing; takes no lock.
    void resetEngine();
    // The host's rate, or 44100 when it is not usable. Any thread.
    float getSampleRateOrDefault() const;
    int64_t currentBlockSize() const;

    // ---- factory bank (FactoryBank.cpp) ----
    void buildFactoryBank();
    void initDefaultPreset(PresetRecord* record, int64_t channels);

    // ---- program selection and preparation (ProgramSelection.cpp) ----
    // Any non-audio thread, or the audio thread for a MIDI program change;
    // takes the engine mutex with a blocking lock.
    bool selectProgram(uint64_t index, uint8_t notify);
    void afterProgramSelected();
    void afterStateLoaded();
    // Engine mutex held (or host not processing).
    void preparePreset();
    void resetRuntime();
    void adaptToSampleRate(PresetRecord* record);
    void allocateDelayLines();

    // ---- tail time (TailTime.cpp) ----
    // Engine mutex held (the record may change under an unlocked read).
    bool hasMixCycle() const;
    double computeTailSeconds() const;
    // Any non-audio thread (or a MIDI program change); takes the engine mutex.
    void updateTail();

    // ---- module codes (ModuleCodes.cpp) ----
    static int64_t targetModule(int64_t code);
    static int64_t targetParam(int64_t code);
    static int64_t makeTargetCode(int64_t module, int64_t param);

    // ---- module parameters (ModuleParams.cpp) ----
    // Readers take no lock; setters expect the engine mutex (or the audio
    // thread inside the block's try-lock).
    float getParamValue(uint64_t m, uint64_t p) const;
    void formatModuleParam(uint64_t m, int64_t p, char* out) const;
    // The number formatModuleParam writes for a value field's p (0 for other p).
    double formattedParamNumber(uint64_t m, int64_t p) const;
    const char* getParamLabel(uint64_t m, int64_t p) const;
    void setModuleParam(uint64_t m, uint64_t p, float v);
    void setModuleChoice(uint64_t m, int64_t p, int64_t code);
    void applyModuleParam(uint64_t m, int64_t p, float v);
    void removeSlidersForModule(int64_t m, uint64_t kind, uint64_t previous);
    float noteFrequency(uint64_t m) const;
    // Parameters 8, 11, 13 and 14 of module m in display units; any thread, no lock.
    float getDisplayFrequency(uint64_t m) const;
    float getDisplayPhase(uint64_t m) const;
    float getDisplayProcessValue1(uint64_t m) const;
    float getDisplayProcessValue2(uint64_t m) const;
    // hostTempo, or 120 BPM while the host reports none; any thread, no lock.
    float effectiveTempo() const;

    // ---- sliders (Sliders.cpp) ----
    // Any thread, never waits: try-locks the engine mutex; when it is busy
    // the set is left as a request for the next block and the read gives
    // the last value asked for or published.
    float getSliderNormalized(uint64_t k) const;
    void setSliderNormalized(uint64_t k, int32_t apply, float v);
    // Engine mutex held (the editor's edits, which wait for it): what the
    // two above do once they hold it.
    float getSliderNormalizedLocked(uint64_t k) const;
    void setSliderNormalizedLocked(uint64_t k, int32_t apply, float v);
    // Engine mutex held: the set itself, the busy engine's requests, and the
    // positions the busy reads give.
    void setSliderLocked(uint64_t k, int32_t apply, float v);
    void takeSliderRequests();
    void publishSliderPositions() const;
    float sliderFromNormalized(uint64_t k, float v) const;
    float sliderToNormalized(uint64_t k, float x);
    // Engine mutex held (a program change or a chunk load rewrites the targets).
    bool isSliderUsed(uint64_t k) const;
    // Message thread, no engine lock held; they tell sliderEditListener, and
    // sliderChanged takes the engine lock for its read of slider k.
    // The editor calls sliderChanged after it has set slider k itself: the
    // slider's position goes out within the open edit of k, else as an edit
    // of its own, which holdOpen leaves open for the caller to end (true is
    // returned then). A tube drag opens an edit before its first move and
    // closes it at its release; closing an edit that is not open does nothing.
    bool sliderChanged(uint32_t k, bool holdOpen = false);
    void beginSliderEdit(uint32_t k);
    void endSliderEdit(uint32_t k);
    // Audio thread inside the block's try-lock, or engine mutex held.
    void applyPendingSliders();
    void applyLimiterSetup();
    int64_t findFreeSlider() const;
    int64_t lastUsedSlider() const;
    int64_t findFreeTarget(uint64_t k) const;
    int64_t findSliderOfTarget(uint64_t code) const;
    void findTarget(uint64_t m, uint64_t p, uint64_t* k, uint8_t* isSlave, uint8_t* isMaster) const;
    void newSlider(uint64_t k, int32_t code, float value);
    void removeTarget(uint64_t k, int64_t code);
    void removeSlider(uint64_t k);
    void unlinkTarget(uint64_t k, uint64_t code);
    void clearSliderTargets();
    float fixSliderRange(uint64_t k, bool widen, float x);
    // Preset preparation, engine mutex held: finite bounds and value for slider k.
    void makeSliderFinite(uint64_t k);
    // Preset preparation, engine mutex held: the curve of slider k from its master target.
    void chooseSliderCurve(uint64_t k);

    // ---- tempo sync (TempoSync.cpp) ----
    // Engine mutex held.
    void syncToHostTempo();
    void undoTempoSync();
    // Any thread, no lock: the flag is written whole, under the lock.
    uint8_t isTempoSynced() const;
    void convertSliderUnits(int64_t from, int64_t to, uint64_t m, uint64_t p);
    void updateTempoSyncCache(uint64_t k, uint64_t p, uint64_t m);
    // Preset preparation and sync, engine mutex held: mark slider k's entry as holding nothing.
    void emptySliderCache(uint64_t k);
    // The markers of an empty tempo-sync cache entry.
    static constexpr float kNoSavedSliderNumber = -3726403.0f;
    static constexpr char kNoSavedSliderName[] = "he3fhxy";

    // ---- state chunk (StateChunk.cpp) ----
    // Host thread, never the audio thread; take the engine mutex (blocking)
    // and release it before anything that takes it again.
    int32_t writeStateChunk(void** out, bool isPreset);
    bool readStateChunk(const void* data, int32_t size, bool isPreset);
    // Any thread, no lock: convert a chunk of size bytes between big-endian and
    // host order in place, normal layout or wide layout; fromDisk says the
    // header is big-endian. Nothing outside the size bytes is touched.
    static void swapChunk(uint8_t* chunk, uint64_t size, bool fromDisk);
    static void swapWideChunk(uint8_t* chunk, uint64_t size, bool fromDisk);

    // ---- MIDI (Midi.cpp) ----
    // Audio thread, before the block's try-lock: no lock, no allocation.
    void handleMidiController(uint8_t channel, uint8_t controller, uint8_t value, int32_t samplePos);
    // Audio thread, before the block's try-lock: waits on the engine mutex.
    void selectProgramFromMidi(uint8_t channel, uint8_t program);
    // Message thread, lock-free.
    bool isMidiLearnActive() const;
    void toggleMidiLearn(int64_t k);
    void cancelMidiLearn();
    // Any thread, lock-free: the slider being learned, -1 when not armed.
    int64_t midiLearnSlider() const { return midiLearnState.load(); }

    // ---- clip indicator (dsp/OutputStage.cpp) ----
    // Any thread, no lock: the flags move as whole values.
    void setClipIndicator();
    void clearClipIndicator();
    // A block clipped since the indicator was last lit or cleared.
    bool isClipLatched() const;

    // ---- engine's own VST face (VstFace.cpp) ----
    // Reached only through the base's dispatcher; no host receives this record.
    // Host set-up, not processing.
    void resume() override;
    // Audio thread; try-locks the engine mutex, never waits.
    void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;
    // Audio thread, before the block; a program change takes the engine mutex.
    VstInt32 processEvents(VstEvents* events) override;
    // Any thread, no lock.
    void setParameter(VstInt32 index, float value) override;
    float getParameter(VstInt32 index) override;
    // Non-audio thread; takes the engine mutex through selectProgram.
    void setProgram(VstInt32 program) override;
    // Non-audio thread; texts are bounded copies to and from the current
    // record, under the engine mutex.
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;
    void getParameterLabel(VstInt32 index, char* label) override;
    void getParameterDisplay(VstInt32 index, char* text) override;
    void getParameterName(VstInt32 index, char* text) override;
    // Non-audio thread; the state functions take the engine mutex themselves.
    VstInt32 getChunk(void** data, bool isPreset) override;
    VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset) override;
    bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;
    bool getInputProperties(VstInt32 index, VstPinProperties* properties) override;
    bool getOutputProperties(VstInt32 index, VstPinProperties* properties) override;
    VstInt32 getGetTailSize() override;
    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    VstInt32 getVendorVersion() override;
    VstInt32 canDo(char* text) override;
    VstInt32 getPlugCategory() override;
    // After every program selection, on the selecting thread; asks the host only.
    void notifyHostIfAbleton();

    // ---- engine's own virtual slot, after all of the base's (TailTime.cpp) ----
    virtual int32_t getTailSamples();

    // ---- fields, in the documented order ----
    PresetRecord* currentRecord = nullptr;
    ChunkHeader* chunkHeader = nullptr;
    uint8_t* chunkBuffer = nullptr;
    uint32_t presetChunkSize = kPresetChunkSize;
    uint32_t bankChunkSize = kBankChunkSize;
    DspState* dsp = nullptr;
    uint16_t engineFlags = kEngineFlags;
    int32_t intSampleRate = 44100;
    PresetRecord* bank = nullptr;
    ModRuntime* modRuntime = nullptr;
    PresetCategory* categories = nullptr;
    std::atomic<uint8_t>* sliderPending = nullptr;
    uint32_t* sliderCurve = nullptr;
    // Written whole under the lock; the editor reads it without.
    uint8_t tempoSynced = 0;
    std::atomic<uint8_t> sliderChangedFlags[kSliderCount] = {};
    // Slider sets that found the engine busy: the normalised value and what
    // to do with it, taken under the lock by the next block.
    static constexpr uint8_t kRequestFlagsOnly = 1;
    static constexpr uint8_t kRequestValue = 2;
    std::atomic<float> sliderRequestValue[kSliderCount] = {};
    std::atomic<uint8_t> sliderRequest[kSliderCount] = {};
    // Positions published under the lock, for reads that find it busy.
    mutable std::atomic<float> sliderPosition[kSliderCount] = {};
    // Read by the host's threads without the lock; written under it.
    std::atomic<int64_t> currentProgram {0};
    float savedSliderMin[kSliderCount] = {};
    float savedSliderMax[kSliderCount] = {};
    float savedSliderCurrent[kSliderCount] = {};
    char savedSliderName[kSliderCount][kTextFieldSize] = {};
    // Armed flag and learning slider as one value, so that no thread sees one
    // without the other: kMidiLearnIdle, or the slider 0..6 being learned.
    std::atomic<int64_t> midiLearnState {kMidiLearnIdle};
    // Published whole: the host's tail query reads it on any thread.
    std::atomic<double> tailSeconds {0.0};
    EngineMutex* engineMutex = nullptr;
    std::atomic<float> hostTempo {120.0f};
    // The tempo the latest slider pass saw; the thread applying the sliders only.
    float lastTempo = 120.0f;
    // Set once by the engine's owner before any editor exists; may be null.
    SliderEditListener* sliderEditListener = nullptr;
    // Message thread only: the sliders with an editor edit open.
    bool sliderEditOpen[kSliderCount] = {};
    // One more at every preparation of the current record (a program change,
    // a state load): a record asked about has been replaced when this moved,
    // even if the program number came back. Any thread, no lock.
    std::atomic<uint32_t> presetPreparations {0};
};
