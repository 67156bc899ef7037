#pragma once
// What the browser tests look at: a row's highlight, and which rows of a
// list are shown or highlighted.

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "editor/GenericBrowserList.h"

namespace browsertest
{
inline bool highlighted(const juce::Label& row)
{
    return row.findColour(juce::Label::backgroundColourId) == juce::Colours::black &&
           row.findColour(juce::Label::textColourId) == juce::Colours::white;
}

inline bool plain(const juce::Label& row)
{
    return row.findColour(juce::Label::backgroundColourId) == juce::Colours::transparentBlack &&
           row.findColour(juce::Label::textColourId) == juce::Colours::black;
}

// Indices of the rows of list for which test holds.
template <typename Test>
std::vector<int> rowsWhere(const GenericBrowserList& list, Test test)
{
    std::vector<int> rows;
    for (int i = 0; i < list.getNumItems(); ++i)
        if (test(*list.getItem(i)))
            rows.push_back(i);
    return rows;
}

inline std::vector<int> shownRows(const GenericBrowserList& list)
{
    return rowsWhere(list, [](const GenericBrowserListItem& row) { return row.isVisible(); });
}

inline std::vector<int> highlightedRows(const GenericBrowserList& list)
{
    return rowsWhere(list, [](const GenericBrowserListItem& row) { return highlighted(row); });
}
}
