#include "editor/KovModule.h"

#include "editor/GenericImageController.h"
#include "editor/KovEditor.h"

KovModule::KovModule(KovEditor* owner, int index) : editor(owner), moduleIndex(index) {}

KovModule::~KovModule() = default;

void KovModule::showModulePanel() {}

void KovModule::hideModulePanel()
{
    if (moduleButton != nullptr)
        moduleButton->setVisible(false);
}

void KovModule::showModuleOn() {}

void KovModule::showModuleOff() {}
