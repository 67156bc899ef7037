// The framework's GUI side for the whole run; no display is needed.

#include <gtest/gtest.h>

#include "EditorTestSupport.h"

namespace
{
class GuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        setResourceFolderOverride(editortest::bundleResources());
    }
    void TearDown() override
    {
        editortest::drainMessages();
        gui.reset();
    }

    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);
}
