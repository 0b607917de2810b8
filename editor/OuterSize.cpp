#include "OuterSize.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

#include "Application.h"

QMargins FrameMargins(const QWidget* Window) {
    const QRect f = Window->frameGeometry();
    const QRect g = Window->geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

TOuterSize::TOuterSize(QWidget* Window, QSize Outer) : QObject(Window), window_(Window), outer_(Outer) {
    Apply();
    Window->installEventFilter(this);
}

void TOuterSize::Apply() {
    const QMargins frame = FrameMargins(window_);
    const QSize client(std::max(0, outer_.width() - frame.left() - frame.right()),
                       std::max(0, outer_.height() - frame.top() - frame.bottom()));
    if (window_->minimumSize() != client || window_->maximumSize() != client) window_->setFixedSize(client);
}

bool TOuterSize::eventFilter(QObject* Watched, QEvent* Event) {
    // The frame arrives with a move of the window (the window manager places the frame where the
    // window was, and the client area inside it).
    if (Watched != window_) return false;
    if (Event->type() == QEvent::Move || Event->type() == QEvent::Show) {
        Guarded([this] { Apply(); });
    } else if (Event->type() == QEvent::Resize && OnClientResize) {
        Guarded([this] { OnClientResize(); });
    }
    return false;
}
