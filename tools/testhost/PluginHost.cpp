/*
 * Loads one plug-in at a time from a shared library and drives it through the function pointers in
 * its effect record. Loading ends with the plug-in opened and told the stored sample rate and
 * block size, and the first processed block switches it on. Calls in the other direction arrive at
 * a static callback, which finds the host object they belong to and answers from its fields. Apart
 * from loading, unloading and destruction, the methods that talk to the plug-in need one loaded,
 * since they go through its record unchecked.
 */
#include "PluginHost.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace
{
// The plug-in calls back during VSTPluginMain, before its record carries our
// pointer; loads are serialised so that window knows its host.
std::mutex loadMutex;
// Set only while an entry point runs; otherwise null, so a callback that can name no host is
// answered with 0.
PluginHost* loadingHost = nullptr;

// A path that cannot be examined counts as no directory, so load() hands it to dlopen, whose
// message then explains the failure. Symbolic links are followed.
bool isDirectory(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Gives the full path of the first matching entry in directory order, which is not sorted, or an
// empty string when the folder is missing or holds no match. A file named just ".so" does not
// count, as the name must be longer than the suffix.
std::string findBinaryInBundle(const std::string& bundle)
{
    const std::string dir = bundle + "/Contents/x86_64-linux";
    DIR* d = opendir(dir.c_str());
    if (d == nullptr)
        return {};
    std::string found;
    while (dirent* entry = readdir(d))
    {
        const std::string name = entry->d_name;
        if (name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0)
        {
            found = dir + "/" + name;
            break;
        }
    }
    closedir(d);
    return found;
}
}

PluginHost::~PluginHost()
{
    unload();
}

bool PluginHost::load(const std::string& path)
{
    // The old plug-in goes first, so it is gone even if the new one then fails to load.
    unload();
    std::string binary = path;
    if (isDirectory(path))
    {
        binary = findBinaryInBundle(path);
        if (binary.empty())
        {
            lastError = "no Contents/x86_64-linux/*.so in " + path;
            return false;
        }
    }
    // RTLD_NOW makes unresolved symbols fail here, with a message, instead of in the middle of a
    // later call.
    library = dlopen(binary.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
    {
        lastError = dlerror();
        return false;
    }
    using EntryPoint = AEffect* (*)(audioMasterCallback);
    auto entry = reinterpret_cast<EntryPoint>(dlsym(library, "VSTPluginMain"));
    if (entry == nullptr)
        entry = reinterpret_cast<EntryPoint>(dlsym(library, "main"));
    if (entry == nullptr)
    {
        lastError = "no VSTPluginMain in " + binary;
        unload();
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(loadMutex);
        loadingHost = this;
        plugin = entry(hostCallback);
        loadingHost = nullptr;
    }
    if (plugin == nullptr || plugin->magic != kEffectMagic)
    {
        lastError = "the entry point gave no effect record";
        // With the pointer cleared, unload() only closes the library and sends no suspend or close
        // through a record that failed the check.
        plugin = nullptr;
        unload();
        return false;
    }
    // Must come before effOpen: loadingHost is null again by now, so callbacks made while opening
    // find this host through the record.
    plugin->user = this;
    dispatch(effOpen);
    // Settings outlive a plug-in, so a newly loaded one gets the values last set, or 44100 and 512
    // at first.
    setSampleRate(sampleRate);
    setBlockSize(blockSize);
    return true;
}

void PluginHost::unload()
{
    // The plug-in is suspended, closed and only then unmapped, because its dispatcher is code
    // inside the library. Both pointers end up null, so a second call does nothing.
    if (plugin != nullptr)
    {
        suspend();
        dispatch(effClose);
        plugin = nullptr;
    }
    if (library != nullptr)
    {
        dlclose(library);
        library = nullptr;
    }
}

VstIntPtr PluginHost::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    return plugin->dispatcher(plugin, opcode, index, value, ptr, opt);
}

std::string PluginHost::text(VstInt32 opcode, VstInt32 index)
{
    // Roomier than any text the interface documents, so a plug-in that
    // writes more than it should shows it instead of corrupting memory.
    char buffer[512] = {};
    // The buffer starts zeroed, so a plug-in that writes nothing yields an empty string.
    dispatch(opcode, index, 0, buffer);
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

VstIntPtr PluginHost::canDo(const std::string& query)
{
    std::string copy = query;
    return dispatch(effCanDo, 0, 0, copy.data());
}

void PluginHost::setSampleRate(double rate)
{
    sampleRate = rate;
    dispatch(effSetSampleRate, 0, 0, nullptr, float(rate));
}

void PluginHost::setBlockSize(int32_t size)
{
    blockSize = size;
    dispatch(effSetBlockSize, 0, size);
}

bool PluginHost::setChannels(int channels)
{
    // One layout serves both directions: 1 asks for a single centre speaker, 2 for left and right.
    // The input arrangement travels as an integer in the value argument, the output one as the
    // pointer.
    VstSpeakerArrangement in {};
    in.type = channels == 1 ? kSpeakerArrMono : kSpeakerArrStereo;
    in.numChannels = channels;
    for (int ch = 0; ch < channels; ++ch)
        in.speakers[ch].type = channels == 1 ? kSpeakerC : (ch == 0 ? kSpeakerL : kSpeakerR);
    VstSpeakerArrangement out = in;
    return dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&in), &out) != 0;
}

void PluginHost::resume()
{
    // The flag lets process() call this before every block while the plug-in hears of it only on a
    // change.
    if (!resumed)
        dispatch(effMainsChanged, 0, 1);
    resumed = true;
}

void PluginHost::suspend()
{
    if (resumed)
        dispatch(effMainsChanged, 0, 0);
    resumed = false;
}

bool PluginHost::setBypass(bool bypass)
{
    return dispatch(effSetBypass, 0, bypass ? 1 : 0) != 0;
}

std::string PluginHost::programName(int32_t index)
{
    char buffer[512] = {};
    dispatch(effGetProgramNameIndexed, index, -1, buffer);
    return buffer;
}

int32_t PluginHost::currentProgram()
{
    return int32_t(dispatch(effGetProgram));
}

void PluginHost::setProgram(int32_t index)
{
    dispatch(effSetProgram, 0, index);
}

float PluginHost::getParam(int32_t index)
{
    return plugin->getParameter(plugin, index);
}

void PluginHost::setParam(int32_t index, float value)
{
    plugin->setParameter(plugin, index, value);
}

std::vector<uint8_t> PluginHost::getChunk(bool preset)
{
    void* data = nullptr;
    const VstIntPtr size = dispatch(effGetChunk, preset ? 1 : 0, 0, &data);
    if (size <= 0 || data == nullptr)
        return {};
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Copied out, so the result does not depend on how long the plug-in keeps its own buffer.
    return std::vector<uint8_t>(bytes, bytes + size);
}

VstIntPtr PluginHost::setChunk(const std::vector<uint8_t>& chunk, bool preset)
{
    // The dispatcher takes a writable pointer; the copy keeps the caller's chunk unchanged.
    std::vector<uint8_t> copy = chunk;
    return dispatch(effSetChunk, preset ? 1 : 0, VstIntPtr(copy.size()), copy.data());
}

VstIntPtr PluginHost::sendMidi(const std::vector<MidiEventSpec>& events)
{
    // Sized once and never grown, so the addresses stored in the list stay valid. Events and list
    // live only until the dispatch returns.
    std::vector<VstMidiEvent> midi(events.size());
    // VstEvents ends in room for two pointers; more follow it in the same block.
    std::vector<uint8_t> storage(sizeof(VstEvents) + sizeof(VstEvent*) * events.size());
    auto* list = reinterpret_cast<VstEvents*>(storage.data());
    list->numEvents = VstInt32(events.size());
    VstEvent** entries = list->events;
    for (size_t i = 0; i < events.size(); ++i)
    {
        midi[i].type = kVstMidiType;
        midi[i].byteSize = sizeof(VstMidiEvent);
        midi[i].deltaFrames = events[i].deltaFrames;
        for (int b = 0; b < 3; ++b)
            midi[i].midiData[b] = char(events[i].bytes[b]);
        entries[i] = reinterpret_cast<VstEvent*>(&midi[i]);
    }
    return dispatch(effProcessEvents, 0, 0, list);
}

void PluginHost::process(float** inputs, float** outputs, int32_t frames)
{
    resume();
    plugin->processReplacing(plugin, inputs, outputs, frames);
    // Advanced after the block, so time info asked for during processing gives the position of the
    // block's first frame.
    samplePos += frames;
}

VstIntPtr PluginHost::hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    // Answered before any host is looked up, as it needs none.
    if (opcode == audioMasterVersion)
        return kVstVersion;
    PluginHost* host = effect != nullptr ? static_cast<PluginHost*>(effect->user) : nullptr;
    if (host == nullptr)
        host = loadingHost;
    return host != nullptr ? host->answer(opcode, index, value, ptr, opt) : 0;
}

VstIntPtr PluginHost::answer(VstInt32 opcode, VstInt32 index, VstIntPtr, void* ptr, float opt)
{
    switch (opcode)
    {
    case audioMasterAutomate:
        ++automations;
        lastAutomatedIndex = index;
        lastAutomatedValue = opt;
        if (reportEdits)
        {
            std::printf("host: automate %d %.6f\n", int(index), double(opt));
            std::fflush(stdout);
        }
        return 1;
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
        // The conditional picks which counter is incremented.
        ++(opcode == audioMasterBeginEdit ? beginEdits : endEdits);
        if (reportEdits)
        {
            std::printf("host: %s %d\n", opcode == audioMasterBeginEdit ? "begin" : "end", int(index));
            std::fflush(stdout);
        }
        return 1;
    case audioMasterGetTime:
        // The answer is a pointer in integer form, so 0 tells the plug-in there is no time info.
        if (!provideTimeInfo)
            return 0;
        // Kept in a member because the plug-in reads it after this call returns; the next request
        // overwrites it.
        timeInfo = VstTimeInfo {};
        timeInfo.samplePos = samplePos;
        timeInfo.sampleRate = sampleRate;
        timeInfo.timeSigNumerator = 4;
        timeInfo.timeSigDenominator = 4;
        timeInfo.flags = kVstTimeSigValid;
        if (tempo > 0.0)
        {
            timeInfo.tempo = tempo;
            // Position in quarter notes: at 44100 Hz and tempo 120, sample 66150 is 1.5 seconds
            // in, which gives 3.0.
            timeInfo.ppqPos = samplePos / sampleRate * tempo / 60.0;
            timeInfo.flags |= kVstTempoValid | kVstPpqPosValid;
        }
        return reinterpret_cast<VstIntPtr>(&timeInfo);
    case audioMasterGetSampleRate: return VstIntPtr(sampleRate);
    case audioMasterGetBlockSize: return blockSize;
    case audioMasterWantMidi: return 1;
    case audioMasterIOChanged:
    case audioMasterUpdateDisplay:
        ++(opcode == audioMasterIOChanged ? ioChanges : displayUpdates);
        if (reportEdits)
        {
            std::printf("host: %s\n", opcode == audioMasterIOChanged ? "io-changed" : "update-display");
            std::fflush(stdout);
        }
        return 1;
    case audioMasterGetVendorString:
        if (ptr != nullptr)
        {
            // strncpy adds no terminator when the name fills the space, so the last byte is set by
            // hand.
            std::strncpy(static_cast<char*>(ptr), vendor.c_str(), kVstMaxVendorStrLen - 1);
            static_cast<char*>(ptr)[kVstMaxVendorStrLen - 1] = '\0';
        }
        return 1;
    case audioMasterGetProductString:
        if (ptr != nullptr)
            std::strcpy(static_cast<char*>(ptr), "testhost");
        return 1;
    case audioMasterGetVendorVersion: return 1;
    default: return 0;
    }
}
