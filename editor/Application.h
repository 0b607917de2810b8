// The application object, with the application-wide exception handler: an exception that leaves
// an event handler shows its message and the program goes on.
#pragma once

#include <QApplication>
#include <functional>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* Receiver, QEvent* Event) override;

    // Shows Message the way the application-wide handler does.
    static void ShowException(const QString& Message);

    // Replaces the message box (tests record the messages instead).
    static std::function<void(const QString& Message)> ExceptionHook;
};
