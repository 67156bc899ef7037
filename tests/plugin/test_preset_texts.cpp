#include "PluginTestSupport.h"

// A factory slider name with a Mac Roman byte reaches the host decoded: the
// stored 0xA1 of "LFO Init Phase" is the degree sign.
TEST(PluginPresetTexts, DegreeSignOfASliderNameReachesTheHost)
{
    LoadedPlugin plugin;
    ASSERT_TRUE(plugin.ok());
    plugin.host.setProgram(242); // "PitchSweep DownUp"
    EXPECT_EQ(plugin.host.paramName(0), "LFO Init Phase\xC2\xB0");
}
