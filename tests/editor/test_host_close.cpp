// The host closing the window, or unloading, while a field is typed into: the
// entry point's hook closes the open field editors first, their text thrown
// away, so that nothing of the window is modal when the framework deletes it
// (a modal part makes the framework keep the window past the host's close).

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "PanelTestSupport.h"
#include "plugin/EntryHooks.h"

using namespace editortest;
using namespace paneltest;

namespace
{
// Program 0: sliders 0 to 3, module 0's output levels at 75 %.
constexpr int kProgram = 0;

std::vector<char> recordBytes(const PanelEditor& e)
{
    std::vector<char> bytes(sizeof(PresetRecord));
    std::memcpy(bytes.data(), &e.record(), sizeof(PresetRecord));
    return bytes;
}
}

TEST(HostClose, OpenFieldsCloseWithoutTheirTextAndLeaveNothingModal)
{
    const struct
    {
        const char* name;
        bool editScreen;
        KovEditor::LabelRow row;
    } cases[] = {
        {"slider 1's value row", false, KovEditor::kValueRow},
        {"slider 1's maximum row", false, KovEditor::kMaxRow},
        {"slider 1's minimum row", false, KovEditor::kMinRow},
        {"slider 1's name row", false, KovEditor::kNameRow},
        {"module 1's left output level", true, KovEditor::kValueRow},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PanelEditor e(kProgram);
        if (c.editScreen)
            e.showEditScreen();
        juce::Label& label = c.editScreen ? static_cast<juce::Label&>(e.field(0, kParamOutLevelL))
                                          : *e.editor->getRowLabel(c.row, 1);
        const juce::String shown = label.getText();
        const std::vector<char> before = recordBytes(e);
        label.showEditor();
        auto* typing = label.getCurrentTextEditor();
        ASSERT_NE(typing, nullptr);
        typing->setText("7", false);
        ASSERT_EQ(juce::Component::getCurrentlyModalComponent(), &label) << "an open field makes its label modal";

        EXPECT_TRUE(entryhooks::closeFieldEditors(e.processor)) << "the window is open";
        EXPECT_FALSE(label.isBeingEdited());
        EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
        drainMessages();
        EXPECT_EQ(label.getText(), shown) << "the typed text was taken";
        EXPECT_TRUE(recordBytes(e) == before) << "the record changed";
    }
}

TEST(HostClose, TheHookFindsTheProcessorTheEntryMadeAndItsWindow)
{
    // The entry point pairs the effect record with the processor made on
    // its thread, once.
    std::unique_ptr<juce::AudioProcessor> made(createPluginFilter());
    EXPECT_EQ(static_cast<juce::AudioProcessor*>(entryhooks::takeProcessorMadeOnThisThread()), made.get());
    EXPECT_EQ(entryhooks::takeProcessorMadeOnThisThread(), nullptr);

    // Without a window nothing is to be closed; the effect then unloads as it is.
    auto& processor = *dynamic_cast<KorvaneAudioProcessor*>(made.get());
    EXPECT_FALSE(entryhooks::closeFieldEditors(processor));
    auto* editor = processor.createEditorIfNeeded();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(entryhooks::closeFieldEditors(processor)) << "nothing typed, the window still open";
    // Off the message thread nothing of the window is touched.
    bool answer = true;
    std::thread([&] { answer = entryhooks::closeFieldEditors(processor); }).join();
    EXPECT_FALSE(answer);
    processor.editorBeingDeleted(editor);
    delete editor;
    EXPECT_FALSE(entryhooks::closeFieldEditors(processor));
}
