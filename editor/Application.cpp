#include "Application.h"

#include <QMessageBox>
#include <QSettings>
#include <exception>

std::function<void(const QString& Message)> TApplication::ExceptionHook;

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The program keeps no settings, but Qt's own dialogs store theirs (the save dialog its
    // history and last folder, the colour dialog its custom colours) in the user's settings,
    // whether asked to or not. Pointed under a file, those settings can never be written: the
    // folder cannot be made, so no lock, temporary or settings file is created.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
    try {
        return QApplication::notify(Receiver, Event);
    } catch (...) {
        ShowCurrentException();
    }
    return false;
}

void TApplication::ShowCurrentException() noexcept {
    // The message box runs a nested event loop; whatever fails in there is guarded on its own, and
    // a failure of the box itself must not escape into the frame that called us.
    try {
        try {
            throw;
        } catch (const std::exception& e) {
            ShowException(QString::fromUtf8(e.what()));
        } catch (...) {
            ShowException(QStringLiteral("Unknown error"));
        }
    } catch (...) {
    }
}

void TApplication::ShowException(const QString& Message) {
    if (ExceptionHook) {
        ExceptionHook(Message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Zentalo"), Message, QMessageBox::Ok);
    box.exec();
}
