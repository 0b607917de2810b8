// The program's start-up: the pack choice first, then the main window.
#pragma once

// Shows the pack choice modally and then creates and shows the main window (frmZentalo), which
// loads the chosen pack. REQUIRES: the application object exists.
void StartUp();
// Destroys the main window, after the event loop has ended.
void ShutDown();
