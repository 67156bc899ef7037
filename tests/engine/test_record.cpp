/*
 * Checks that the category table divides slots 0 to 352 into adjoining groups and that each record
 * in a group carries the group's name.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/AKov.h"
#include "engine/FactoryBank.h"

TEST(FactoryBank, CategoryTableMatchesSlotsAndCounts)
{
    AKov engine(nullptr);
    struct Row { int row; const char* name; int64_t first; int64_t count; };
    const Row rows[] = {{0, "Assorted FX", 0, 22}, {2, "Delay", 30, 24}, {9, "Granular", 146, 18},
                        {10, "Limiter", 164, 1}, {21, "User Presets", 301, 25}, {23, "Vibrato", 345, 8}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        EXPECT_STREQ(engine.categories[r.row].name, r.name);
        EXPECT_EQ(engine.categories[r.row].firstSlot, r.first);
        EXPECT_EQ(engine.categories[r.row].count, r.count);
    }
    int64_t total = 0;
    for (int row = 0; row < kCategoryCount; ++row)
    {
        // The running sum leaves room for neither gap nor overlap: Delay starts at 30 with 24
        // slots, so the next row must start at 54.
        EXPECT_EQ(engine.categories[row].firstSlot, total);
        total += engine.categories[row].count;
        for (int64_t s = engine.categories[row].firstSlot; s < total; ++s)
            EXPECT_STREQ(engine.bank[s].category, engine.categories[row].name) << "slot " << s;
    }
    EXPECT_EQ(total, 353);
}
