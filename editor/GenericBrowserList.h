#pragma once
// The preset browser's lists: the categories, and the presets of each.
// The rows are children of the editor.

class GenericBrowserList
{
public:
    virtual ~GenericBrowserList() = default;
};
