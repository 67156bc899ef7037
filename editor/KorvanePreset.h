#pragma once
// The browser's entry for one bank slot: its category and name.

class KorvanePreset
{
public:
    virtual ~KorvanePreset() = default;
};
