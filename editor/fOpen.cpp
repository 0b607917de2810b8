#include "fOpen.h"

#include <cstdlib>

namespace {

#if defined(Q_OS_MACOS)
constexpr const char* kOpenCommand = "open";
#else
constexpr const char* kOpenCommand = "xdg-open";
#endif

// Single quotes keep every character literal in a POSIX shell; a quote itself is closed,
// escaped and reopened.
QByteArray ShellQuote(const QByteArray& Text) {
    QByteArray quoted = "'";
    for (char c : Text) {
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    return quoted + "'";
}

}  // namespace

std::function<int(const char* Command)> TMisc::SystemHook;

QByteArray TMisc::CommandText(const QString& sCommand) {
    return QByteArray(kOpenCommand) + ' ' + ShellQuote(sCommand.toLocal8Bit());
}

void TMisc::Open(const QString& sCommand) {
    const QByteArray command = CommandText(sCommand);
    if (SystemHook) SystemHook(command.constData());
    else (void)std::system(command.constData());
}
