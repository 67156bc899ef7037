/*
 * Anchors the entry's virtual destructor here; a new entry's strings start empty.
 */
#include "editor/KorvanePreset.h"

KorvanePreset::KorvanePreset() = default;

KorvanePreset::~KorvanePreset() = default;
