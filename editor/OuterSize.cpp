#include "OuterSize.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "Application.h"

QMargins FrameMargins(const QWidget* Window) {
    const QRect f = Window->frameGeometry();
    const QRect g = Window->geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

TOuterSize::TOuterSize(QWidget* Window, QSize Outer, QSize Need)
    : QObject(Window), window_(Window), outer_(Outer), need_(Need) {
    Apply();
    Window->installEventFilter(this);
}

void TOuterSize::Apply() {
    // A full-screen or maximised window has no frame while the state lasts, on purpose. Sizing
    // it by that would also end the state (Qt drops it on any resize and tells the window
    // manager), which then puts the frame back around a client area left at the screen's corner.
    if (window_->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)) return;
    const QMargins frame = FrameMargins(window_);
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QScreen* screen = window_->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();

    QSize outer = outer_;
    if (need_.isValid()) {
        QSize grown = need_ + frameSize;
        if (available.isValid()) grown = grown.boundedTo(available.size());
        outer = outer.expandedTo(grown);
    }
    const QSize client = (outer - frameSize).expandedTo(QSize(0, 0));
    if (window_->minimumSize() != client || window_->maximumSize() != client) window_->setFixedSize(client);

    // Only a window that grew can have been pushed out of the area it was placed in.
    if (outer == outer_ || !available.isValid()) return;
    const QPoint corner = window_->frameGeometry().topLeft();
    QPoint to = corner;
    if (corner.x() + outer.width() > available.x() + available.width())
        to.setX(std::max(available.x(), available.x() + available.width() - outer.width()));
    if (corner.y() + outer.height() > available.y() + available.height())
        to.setY(std::max(available.y(), available.y() + available.height() - outer.height()));
    if (to != corner) window_->move(to);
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
