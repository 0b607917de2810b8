// Program entry: the generator is seeded, the application object made, the pack chosen, and the
// main window runs until it is closed.
#include <exception>

#include "Application.h"
#include "Program.h"
#include "EditorRtl.h"

int main(int argc, char** argv) {
    Randomize();
    // No application display name: the platform would append it to every window caption.
    TApplication app(argc, argv);
    try {
        StartUp();
    } catch (const std::exception& e) {
        // Without its main window the program cannot go on.
        TApplication::ShowException(QString::fromUtf8(e.what()));
        ShutDown();
        return 1;
    }
    const int result = app.exec();
    ShutDown();
    return result;
}
