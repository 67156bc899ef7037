#pragma once
// The artwork lives in the plug-in bundle's Contents/Resources folder.

#include <juce_graphics/juce_graphics.h>

// Message thread. The bundle's resource folder, or the folder set below.
juce::File resourceFolder();

// Message thread. Tests point the loader at a folder of their own (an
// executable's own file is no bundle); an empty File restores the bundle's.
void setResourceFolderOverride(const juce::File& folder);

// Message thread. Decodes fileName from the resource folder into destination;
// a missing, empty or undecodable file gives a null image. Nothing is counted.
void loadResourceImage(const juce::String& fileName, juce::Image& destination);
