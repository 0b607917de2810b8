#include "Application.h"

#include <QMessageBox>
#include <exception>

std::function<void(const QString& Message)> TApplication::ExceptionHook;

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown error"));
    }
    return false;
}

void TApplication::ShowException(const QString& Message) {
    if (ExceptionHook) {
        ExceptionHook(Message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Zentalo"), Message, QMessageBox::Ok);
    box.exec();
}
