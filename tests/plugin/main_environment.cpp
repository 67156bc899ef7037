// Keeps the plug-in binary loaded for the whole run, so the many instances the
// tests create and close do not load and unload the framework every time.

#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "PluginTestSupport.h"

namespace
{
class KeepPluginLoaded : public ::testing::Environment
{
public:
    void SetUp() override
    {
        const std::string dir = bundlePath() + "/Contents/x86_64-linux/Korvane.so";
        handle = dlopen(dir.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
    }

    void* handle = nullptr;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new KeepPluginLoaded);
}
