/*
 * Finds the artwork folder and decodes single images from it. The folder is worked out anew on
 * each load, so an override takes effect from the next one.
 */
#include "editor/ResourceImages.h"

namespace
{
juce::File& folderOverride()
{
    // Built on the first call, so it does not depend on the order in which other statics are
    // initialised.
    static juce::File folder;
    return folder;
}
}

juce::File resourceFolder()
{
    // A default File has an empty path and stands for "no override".
    if (folderOverride() != juce::File())
        return folderOverride();
    const auto self = juce::File::getSpecialLocation(juce::File::currentApplicationFile);
#if JUCE_MAC
    // The bundle folder itself.
    return self.getChildFile("Contents").getChildFile("Resources");
#else
    // The binary: <bundle>/Contents/x86_64-linux/Korvane.so.
    return self.getParentDirectory().getParentDirectory().getChildFile("Resources");
#endif
}

void setResourceFolderOverride(const juce::File& folder)
{
    folderOverride() = folder;
}

void loadResourceImage(const juce::String& fileName, juce::Image& destination)
{
    juce::MemoryBlock data;
    const auto file = resourceFolder().getChildFile(fileName);
    if (!file.existsAsFile() || !file.loadFileAsData(data) || data.getSize() == 0)
    {
        // Assigned even on failure, so the caller's previous picture does not linger.
        destination = juce::Image();
        return;
    }
    destination = juce::ImageFileFormat::loadFrom(data.getData(), data.getSize());
}
