#pragma once
// Extended VST 2.x interface: 2.x opcodes, time info, events and pins.

#include "aeffect.h"
