#pragma once
// The editor part of the thread stress: the editor open in an X window on the
// thread that loaded the plug-in (its message thread), idled as a host idles
// it, while fake mouse clicks (from a thread and an X connection of their own)
// switch screens, open categories, choose presets, toggle tempo sync, drag
// tubes, press RANDOM and type into the slider section's rows, and the editor
// is closed and opened again now and then.

#include <atomic>

#include "pluginterfaces/vst2.x/aeffectx.h"

// Message thread (the one that loaded the plug-in). Returns false when no X
// display, no XTest or no editor can be had; the editor is closed on return.
// Runs until running turns false, about seconds after the call.
bool driveEditor(AEffect* effect, const std::atomic<bool>& running, double seconds);
