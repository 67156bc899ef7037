#pragma once
// The controls of one module panel of the edit screen. The editor owns the
// eight panels; each panel owns its controls, which are the editor's children.

#include <memory>

class KovEditor;
class genericImageController;

class KovModule
{
public:
    KovModule(KovEditor* editor, int moduleIndex);
    ~KovModule();

    int getModuleIndex() const { return moduleIndex; }
    KovEditor* getEditor() const { return editor; }
    // The panel's controls, on-off button aside.
    void showModulePanel();
    // The panel with its on/off button.
    void hideModulePanel();
    void showModuleOn();
    void showModuleOff();

    // The on/off button (tag 14 + module), made with the main screen.
    std::unique_ptr<genericImageController> moduleButton;

private:
    KovEditor* editor = nullptr;
    int moduleIndex = 0;
};
