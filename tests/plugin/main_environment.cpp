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

// Under AddressSanitizer an allocation the memory cannot hold gives null, as
// the C library's does, rather than ending the run: the host-boundary tests
// cap the address space to see what the plug-in does then.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}
#endif
