// Opening an address or path with the system's open command.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class TMisc {
public:
    TMisc() = delete;

    // Runs the system's open command for sCommand through the C library's system(); waits for the
    // command and ignores its result.
    static void Open(const QString& sCommand);

    // The shell command Open runs: the open command, a space, and sCommand in the system's 8-bit
    // encoding, quoted so the shell passes it as one word and interprets nothing in it.
    static QByteArray CommandText(const QString& sCommand);

    // Replaces system() in tests.
    static std::function<int(const char* Command)> SystemHook;
};
