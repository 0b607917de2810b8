#include "fOpen.h"

#include <QProcess>

#if defined(Q_OS_MACOS)
QString TMisc::OpenCommand = QStringLiteral("open");
#else
QString TMisc::OpenCommand = QStringLiteral("xdg-open");
#endif

void TMisc::Open(const QString& sCommand) {
    // Detached: an opener that runs the browser in the foreground (xdg-open without a desktop)
    // would otherwise hold the window until the browser exits. It gets none of our standard
    // channels either, so it holds no pipe of whoever started us once we are gone.
    QProcess opener;
    opener.setProgram(OpenCommand);
    opener.setArguments({sCommand});
    opener.setStandardInputFile(QProcess::nullDevice());
    opener.setStandardOutputFile(QProcess::nullDevice());
    opener.setStandardErrorFile(QProcess::nullDevice());
    (void)opener.startDetached();
}
