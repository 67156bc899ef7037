#pragma once
// A small VST 2.x host: loads a plug-in binary (or a .vst bundle folder)
// through its VSTPluginMain entry point, answers the plug-in's host calls
// itself and drives the plug-in through its effect record.

#include <cstdint>
#include <string>
#include <vector>

#include "pluginterfaces/vst2.x/aeffectx.h"

struct MidiEventSpec
{
    int32_t deltaFrames = 0;
    uint8_t bytes[3] = {0, 0, 0};
};

class PluginHost
{
public:
    PluginHost() = default;
    ~PluginHost();
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // A .vst folder is searched for Contents/x86_64-linux/*.so. False with a reason in error().
    bool load(const std::string& path);
    void unload();
    const std::string& error() const { return lastError; }
    AEffect* effect() const { return plugin; }

    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f);
    std::string text(VstInt32 opcode, VstInt32 index = 0);
    VstIntPtr canDo(const std::string& query);

    // Host set-up; the plug-in must be suspended for these.
    void setSampleRate(double rate);
    void setBlockSize(int32_t size);
    // Asks for channels in and out (1 or 2). True when the plug-in accepts it.
    bool setChannels(int channels);
    void resume();
    void suspend();
    bool setBypass(bool bypass);

    int32_t numPrograms() const { return plugin->numPrograms; }
    int32_t numParams() const { return plugin->numParams; }
    std::string programName(int32_t index);
    int32_t currentProgram();
    void setProgram(int32_t index);
    std::string paramName(int32_t index) { return text(effGetParamName, index); }
    std::string paramLabel(int32_t index) { return text(effGetParamLabel, index); }
    std::string paramDisplay(int32_t index) { return text(effGetParamDisplay, index); }
    float getParam(int32_t index);
    void setParam(int32_t index, float value);

    // Chunk of one program (preset) or of the bank.
    std::vector<uint8_t> getChunk(bool preset);
    VstIntPtr setChunk(const std::vector<uint8_t>& chunk, bool preset);

    // Events for the next processed block.
    VstIntPtr sendMidi(const std::vector<MidiEventSpec>& events);
    // One block; outputs may be the inputs for in-place processing.
    void process(float** inputs, float** outputs, int32_t frames);

    // What the plug-in asked of the host.
    double tempo = 120.0;          // 0 or less: time info without a valid tempo
    bool provideTimeInfo = true;
    std::string vendor = "Korvane Test Host";
    int displayUpdates = 0;
    int ioChanges = 0;
    int automations = 0;
    int32_t lastAutomatedIndex = -1;
    float lastAutomatedValue = 0.0f;
    int beginEdits = 0;
    int endEdits = 0;
    // Prints each automation, begin/end edit, display update and I/O change
    // on standard output as it comes.
    bool reportEdits = false;

private:
    static VstIntPtr hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
    VstIntPtr answer(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

    void* library = nullptr;
    AEffect* plugin = nullptr;
    std::string lastError;
    double sampleRate = 44100.0;
    int32_t blockSize = 512;
    double samplePos = 0.0;
    VstTimeInfo timeInfo {};
    bool resumed = false;
};
