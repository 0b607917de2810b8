#include "fOpen.h"

#include <QProcess>

#if defined(Q_OS_MACOS)
QString TMisc::OpenCommand = QStringLiteral("open");
#else
QString TMisc::OpenCommand = QStringLiteral("xdg-open");
#endif

void TMisc::Open(const QString& sCommand) {
    // Detached: an opener that runs the browser in the foreground (xdg-open without a desktop)
    // would otherwise hold the window until the browser exits.
    (void)QProcess::startDetached(OpenCommand, {sCommand});
}
