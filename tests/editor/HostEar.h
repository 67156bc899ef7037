#pragma once
// What a host learns of slider moves through the framework's processor
// listeners, which the wrapper turns into begin edit, automate and end edit.

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>
#include <vector>

namespace editortest
{
struct HostEar : juce::AudioProcessorListener
{
    struct Heard
    {
        char kind; // 'b' begin, 'v' value, 'e' end
        int index;
        float value;
    };
    std::vector<Heard> heard;

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override
    {
        heard.push_back({'v', index, value});
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override
    {
        heard.push_back({'b', index, 0.0f});
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override
    {
        heard.push_back({'e', index, 0.0f});
    }

    // The edits heard as one text per slider and edit, e.g. "0:bvve".
    std::vector<std::string> edits() const
    {
        std::vector<std::string> out;
        std::vector<int> open(7, -1);
        for (const Heard& h : heard)
        {
            if (h.kind == 'b' && open[size_t(h.index)] < 0)
            {
                open[size_t(h.index)] = int(out.size());
                out.push_back(std::to_string(h.index) + ":");
            }
            if (open[size_t(h.index)] < 0)
            {
                out.push_back(std::to_string(h.index) + ":" + h.kind + " outside an edit");
                continue;
            }
            out[size_t(open[size_t(h.index)])] += h.kind;
            if (h.kind == 'e')
                open[size_t(h.index)] = -1;
        }
        return out;
    }
    float lastValue(int index) const
    {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->kind == 'v' && it->index == index)
                return it->value;
        return -1.0f;
    }
};

using Edits = std::vector<std::string>;
}
