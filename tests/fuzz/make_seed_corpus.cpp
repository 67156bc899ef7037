// Writes the seed chunks of the state-chunk fuzzer into a directory: chunks
// the engine writes, the wide layout, variants it accepts and ones it refuses.
// Usage: make_seed_corpus <dir>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "../engine/ChunkTestSupport.h"

using namespace chunktest;

namespace
{

bool save(const std::string& dir, const char* name, const Chunk& chunk)
{
    const std::string path = dir + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool ok = std::fwrite(chunk.data(), 1, chunk.size(), f) == chunk.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <dir>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    auto e = makeEngine();
    e->toggleMidiLearn(1);
    e->handleMidiController(1, 7, 100, 0);

    struct Seed { const char* name; Chunk chunk; };
    std::vector<Seed> seeds;

    e->selectProgram(30, 1);
    const Chunk preset = exportChunk(*e, true);
    seeds.push_back({"preset.chunk", preset});

    e->selectProgram(60, 1);
    e->tempoSynced = 1;
    seeds.push_back({"preset-synced.chunk", exportChunk(*e, true)});
    e->tempoSynced = 0;

    // Three records with the last one current: a small bank, and a preset
    // load that takes its record 2.
    {
        const Chunk bank = exportChunk(*e, false);
        Chunk small(bank.begin(), bank.begin() + 44 + 3 * 2500);
        putBig32(small, 12, 3);
        putBig32(small, 20, 2);
        seeds.push_back({"three-records.chunk", small});
    }

    seeds.push_back({"wide.chunk", wideChunk({e->bank[30]}, kChunkVersion, 0, 7)});
    seeds.push_back({"wide-old-two-records.chunk", wideChunk({e->bank[0], e->bank[40]}, 0x00010100, 1, 7)});

    {
        Chunk c = preset;
        putBig32(c, 16, 2400);
        c.resize(44 + 2400);
        seeds.push_back({"short-records.chunk", c});
    }
    {
        Chunk c = preset;
        putBig32(c, 24, 5);
        seeds.push_back({"five-sliders.chunk", c});
    }
    seeds.push_back({"cut.chunk", Chunk(preset.begin(), preset.begin() + 1000)});
    {
        Chunk c = preset;
        putBig32(c, 8, 45);
        seeds.push_back({"header-size-45.chunk", c});
    }
    {
        Chunk c = preset;
        putBig32(c, 12, 0xFFFFFFFFu);
        putBig32(c, 16, 10);
        seeds.push_back({"negative-count.chunk", c});
    }
    {
        Chunk c = preset;
        putBig32(c, 24, 3000);
        seeds.push_back({"map-past-end.chunk", c});
    }

    // A pitch tracker's record with extreme periods and intervals: ranges
    // left empty or inverted, bounds far outside the window, and intervals
    // that would analyse every sample.
    {
        struct Variant { const char* name; int32_t minPeriod; int32_t maxPeriod; float interval; };
        const Variant variants[] = {
            {"pitch-inverted-range.chunk", 0, 10, 882.0f},
            {"pitch-min-above-max.chunk", 2, 3, 882.0f},
            {"pitch-negative-max.chunk", 147, -5, 882.0f},
            {"pitch-extreme-periods.chunk", INT32_MAX, INT32_MIN, 882.0f},
            {"pitch-interval-zero.chunk", 0, 0, 0.0f},
            {"pitch-interval-nan.chunk", 1, 0, __builtin_nanf("")},
        };
        for (const Variant& v : variants)
        {
            e->selectProgram(248, 1);
            // No slider sets the periods again when the chunk is loaded.
            std::memset(e->currentRecord->sliderTarget, 0, sizeof(e->currentRecord->sliderTarget));
            e->currentRecord->pitchMinPeriod[0] = v.minPeriod;
            e->currentRecord->pitchMaxPeriod[0] = v.maxPeriod;
            e->currentRecord->pitchInterval[0] = v.interval;
            seeds.push_back({v.name, exportChunk(*e, true)});
        }
    }

    for (const Seed& s : seeds)
        if (!save(dir, s.name, s.chunk))
        {
            std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), s.name);
            return 1;
        }
    return 0;
}
