/*
 * Creates the main window only after the pack choice closes, and clears frmZentalo before
 * destroying it.
 */
#include "Program.h"

#include <memory>

#include "untSelectPack.h"
#include "untZentaloForm.h"

namespace {
std::unique_ptr<TfrmZentalo> mainWindow;
}

void StartUp() {
    ShowSelectPackForm();
    mainWindow = std::make_unique<TfrmZentalo>();
    frmZentalo = mainWindow.get();
    frmZentalo->show();
}

void ShutDown() {
    frmZentalo = nullptr;
    mainWindow.reset();
}
