// The engine's own VST 2.4 face. No host receives this effect record: the
// plug-in's host talks to the JUCE processor, which calls the engine directly.
// The face is complete all the same so the engine stands as an effect of its
// own, reached through the base's dispatcher.

#include "engine/VstFace.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "engine/AKov.h"
#include "engine/FactoryBank.h"
#include "engine/NoDenormals.h"

namespace
{
// Answers both the effect name and the product string. Both getters copy it with strcpy and no
// length check, so a longer text must still fit the buffer the caller passes.
constexpr const char* kEffectName = "Korvane 1.5.1";
constexpr const char* kVendorName = "Haskwell, Inc.";
// One byte per part: 01, 05 and 01 match the 1.5.1 in kEffectName, so the two change together.
constexpr VstInt32 kVendorVersion = 0x00010501;

// Copies a record text field (possibly without a terminating zero) into out.
void copyFieldText(char* out, const char* field, size_t width)
{
    // A field of width 32 without a zero gives n = 32 and puts the terminator at out[32], so out
    // must hold width + 1 bytes.
    const size_t n = strnlen(field, width);
    std::memcpy(out, field, n);
    out[n] = '\0';
}

bool isSliderIndex(VstInt32 index)
{
    // Tested while the index is still signed: -1 fails here, but would be a huge number after the
    // cast to unsigned that isSliderUsed takes.
    return index >= 0 && index < kSliderCount;
}

void fillPin(VstPinProperties* properties, VstInt32 index, const char* labelFormat, const char* shortFormat)
{
    // Indexes start at 0 and the texts at 1, so index 0 reads "Korvane input 1". Both formats must
    // take exactly one int.
    std::snprintf(properties->label, sizeof properties->label, labelFormat, int(index) + 1);
    std::snprintf(properties->shortLabel, sizeof properties->shortLabel, shortFormat, int(index) + 1);
    properties->flags = kVstPinIsActive | kVstPinIsStereo;
}
}

void splitSliderName(const char* sliderName, char* name, char* label)
{
    char whole[kTextFieldSize + 1];
    copyFieldText(whole, sliderName, kTextFieldSize);
    const char* blank = std::strrchr(whole, ' ');
    // Without a blank, or with the last one at the very start, a split would lose the name. The
    // whole text then becomes the name and the label is a single blank.
    if (blank == nullptr || blank == whole)
    {
        std::strcpy(name, whole);
        std::strcpy(label, " ");
        return;
    }
    // "Filter Freq Hz" splits into "Filter Freq" and "Hz". A text that ends in a blank gives an
    // empty label.
    const size_t nameLength = size_t(blank - whole);
    std::memcpy(name, whole, nameLength);
    name[nameLength] = '\0';
    std::strcpy(label, blank + 1);
}

void AKov::resume()
{
    resetEngine();
}

void AKov::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames)
{
    // Local copies of the pointers, so the substitutions below leave the caller's arrays as they
    // were.
    float* in[2] = {inputs[0], inputs[1]};
    float* out[2] = {outputs[0], outputs[1]};
    if (in[1] == nullptr)
        in[1] = in[0];
    if (out[1] == nullptr)
        out[1] = out[0];

    // The block is processed in place in the outputs: the processing touches
    // its input (the denormal guard), and the host's input buffers may feed
    // other plug-ins. A busy engine passes the copied input on unchanged.
    if (sampleFrames > 0)
        for (int ch = 0; ch < 2; ++ch)
            if (in[ch] != out[ch] && in[ch] != nullptr && out[ch] != nullptr)
                std::memmove(out[ch], in[ch], size_t(sampleFrames) * sizeof(float));
    // From here on the input pointers name the outputs. out[1] cannot be null inside this branch,
    // because it has fallen back to out[0].
    if (out[0] != nullptr)
    {
        in[0] = out[0];
        in[1] = out[1];
    }

    // The audio thread does not wait for the mutex. If another thread holds it, the pending
    // sliders stay unapplied in this call.
    if (engineMutex->tryLock())
    {
        const ScopedNoDenormalsMode noDenormals;
        applyPendingSliders();
        // A negative count would become a huge unsigned one: such a block has nothing to process.
        if (dsp != nullptr && sampleFrames > 0 && in[0] != nullptr && out[0] != nullptr)
            dsp->processSamples(in, out, 2, uint64_t(sampleFrames), 1, getSampleRateOrDefault());
        // Released before the clip indicator is set, so setClipIndicator runs without the engine
        // mutex.
        engineMutex->unlock();
        if (isClipLatched())
            setClipIndicator();
    }
}

VstInt32 AKov::processEvents(VstEvents* events)
{
    if (events == nullptr)
        return 1;
    for (VstInt32 i = 0; i < events->numEvents; ++i)
    {
        const VstEvent* event = events->events[i];
        // The cast below holds only for MIDI events, so other types are passed over first.
        if (event == nullptr || event->type != kVstMidiType)
            continue;
        const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
        const uint8_t status = uint8_t(midi->midiData[0]);
        const uint8_t d1 = uint8_t(midi->midiData[1]) & 0x7F;
        const uint8_t d2 = uint8_t(midi->midiData[2]) & 0x7F;
        // The high half of the status byte is the message and the low half the channel, counted
        // from 0. The bytes C3 05 select program 5 on channel 3, and B0 07 64 sends controller 7
        // with value 100 on channel 0. A controller carries its frame offset along; a program
        // change does not.
        if ((status & 0xF0) == 0xC0)
            selectProgramFromMidi(status & 0x0F, d1);
        else if ((status & 0xF0) == 0xB0)
            handleMidiController(status & 0x0F, d1, d2, midi->deltaFrames);
    }
    return 1;
}

void AKov::setParameter(VstInt32 index, float value)
{
    // A negative index is widened with its sign, so -1 arrives as 2^64 - 1 and not as a valid
    // slider number.
    setSliderNormalized(uint64_t(int64_t(index)), 1, value);
}

float AKov::getParameter(VstInt32 index)
{
    return getSliderNormalized(uint64_t(int64_t(index)));
}

void AKov::setProgram(VstInt32 program)
{
    selectProgram(uint64_t(int64_t(program)), 1);
}

void AKov::setProgramName(char* name)
{
    // While a caller holds this lock, processReplacing fails its tryLock and that block goes out
    // unprocessed, so the locked work must stay short.
    EngineLock lock(engineMutex);
    copyRecordText(currentRecord->name, sizeof currentRecord->name, name);
}

void AKov::getProgramName(char* name)
{
    EngineLock lock(engineMutex);
    copyFieldText(name, currentRecord->name, sizeof currentRecord->name);
}

void AKov::getParameterLabel(VstInt32 index, char* label)
{
    EngineLock lock(engineMutex);
    // An index outside the sliders reads no record field: it counts as unused.
    if (!isSliderIndex(index) || !isSliderUsed(uint64_t(index)))
    {
        label[0] = '\0';
        return;
    }
    // Scratch for the half of the split that is not wanted here. It needs room for a full field
    // plus the zero.
    char name[kTextFieldSize + 1];
    splitSliderName(currentRecord->sliderName[index], name, label);
}

void AKov::getParameterDisplay(VstInt32 index, char* text)
{
    EngineLock lock(engineMutex);
    if (!isSliderIndex(index) || !isSliderUsed(uint64_t(index)))
    {
        std::strcpy(text, " ");
        return;
    }
    // Shows the record's current value with two decimals, so 0.5 reads "0.50". Longer text is cut
    // at kTextCapacity.
    std::snprintf(text, kTextCapacity, "%.2f", double(currentRecord->sliderCurrent[index]));
}

void AKov::getParameterName(VstInt32 index, char* text)
{
    EngineLock lock(engineMutex);
    if (!isSliderIndex(index) || !isSliderUsed(uint64_t(index)))
    {
        std::strcpy(text, "---");
        return;
    }
    char label[kTextFieldSize + 1];
    splitSliderName(currentRecord->sliderName[index], text, label);
}

VstInt32 AKov::getChunk(void** data, bool isPreset)
{
    const int32_t size = writeStateChunk(data, isPreset);
    // A size of 0 or less is returned as 1, so the caller gets a positive length in either case.
    return size <= 0 ? 1 : size;
}

VstInt32 AKov::setChunk(void* data, VstInt32 byteSize, bool isPreset)
{
    return readStateChunk(data, byteSize, isPreset) ? 1 : 0;
}

bool AKov::getProgramNameIndexed(VstInt32, VstInt32 index, char* text)
{
    // kLastProgram is itself a valid index, hence the test with > and not >=. The category
    // argument is ignored.
    if (text == nullptr || index < 0 || index > VstInt32(kLastProgram))
        return false;
    EngineLock lock(engineMutex);
    copyFieldText(text, bank[index].name, sizeof bank[index].name);
    return true;
}

bool AKov::getInputProperties(VstInt32 index, VstPinProperties* properties)
{
    if (properties == nullptr || index < 0 || index > 1)
        return false;
    fillPin(properties, index, "Korvane input %d", "in %d");
    return true;
}

bool AKov::getOutputProperties(VstInt32 index, VstPinProperties* properties)
{
    if (properties == nullptr || index < 0 || index > 1)
        return false;
    fillPin(properties, index, "Korvane output %d", "out %d");
    return true;
}

VstInt32 AKov::getGetTailSize()
{
    return getTailSamples();
}

bool AKov::getEffectName(char* name)
{
    std::strcpy(name, kEffectName);
    return true;
}

bool AKov::getVendorString(char* text)
{
    std::strcpy(text, kVendorName);
    return true;
}

bool AKov::getProductString(char* text)
{
    std::strcpy(text, kEffectName);
    return true;
}

VstInt32 AKov::getVendorVersion()
{
    return kVendorVersion;
}

VstInt32 AKov::canDo(char* text)
{
    // In VST 2.4, 1 means yes and -1 a definite no, while 0 would mean "don't know".
    if (std::strcmp(text, "receiveVstEvents") == 0 || std::strcmp(text, "receiveVstMidiEvent") == 0)
        return 1;
    return -1;
}

VstInt32 AKov::getPlugCategory()
{
    return kPlugCategEffect;
}

void AKov::notifyHostIfAbleton()
{
    char vendor[kVstMaxVendorStrLen] = {};
    if (!getHostVendorString(vendor))
        return;
    // The host may fill the whole buffer, so the last byte is forced to zero before the compare.
    // The compare ignores case but needs the entire string to match.
    vendor[kVstMaxVendorStrLen - 1] = '\0';
    if (strcasecmp(vendor, "Ableton") == 0)
        updateDisplay();
}
