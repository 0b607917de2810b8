// The application object, with the application-wide exception handler: an exception that leaves
// an event handler shows its message and the program goes on.
#pragma once

#include <QApplication>
#include <exception>
#include <functional>
#include <utility>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* Receiver, QEvent* Event) override;

    // Shows Message the way the application-wide handler does.
    static void ShowException(const QString& Message);

    // Replaces the message box (tests record the messages instead).
    static std::function<void(const QString& Message)> ExceptionHook;

    // Hands the exception being handled to ShowException. Call only inside a catch block.
    static void ShowCurrentException() noexcept;
};

// Every place where Qt calls our code (slots, event overrides, hooks, animation and timer callbacks)
// runs its body through Guarded: a failure reaches the application-wide handler before control goes
// back to Qt, because Qt is built without unwind tables and an exception must never cross its frames.
// TApplication::notify stays only as the last resort.
template <class F>
void Guarded(F&& Handler) noexcept {
    try {
        std::forward<F>(Handler)();
    } catch (...) {
        TApplication::ShowCurrentException();
    }
}

// The same for a handler that answers Qt with a value: Fallback is returned when it fails.
template <class R, class F>
R Guarded(R Fallback, F&& Handler) noexcept {
    try {
        return std::forward<F>(Handler)();
    } catch (...) {
        TApplication::ShowCurrentException();
        return Fallback;
    }
}
