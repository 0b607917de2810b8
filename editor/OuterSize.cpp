#include "OuterSize.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "Application.h"

QMargins FrameMargins(const QWidget* Window) {
    const QRect f = Window->frameGeometry();
    const QRect g = Window->geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

TOuterSize::TOuterSize(QWidget* Window, QSize Outer, QSize Need)
    : QObject(Window), window_(Window), outer_(Outer), need_(Need) {
    Apply(FrameMargins(Window));
    Window->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

void TOuterSize::Apply(QMargins Frame) {
    // A full-screen or maximised window has no frame while the state lasts, on purpose. Sizing
    // it by that would also end the state (Qt drops it on any resize and tells the window
    // manager), which then puts the frame back around a client area left at the screen's corner.
    if (window_->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)) return;
    const QSize frameSize(Frame.left() + Frame.right(), Frame.top() + Frame.bottom());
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
    const QPoint corner = window_->geometry().topLeft() - QPoint(Frame.left(), Frame.top());
    QPoint to = corner;
    if (corner.x() + outer.width() > available.x() + available.width())
        to.setX(std::max(available.x(), available.x() + available.width() - outer.width()));
    if (corner.y() + outer.height() > available.y() + available.height())
        to.setY(std::max(available.y(), available.y() + available.height() - outer.height()));
    if (to != corner) window_->move(to);
}

void TOuterSize::ApplyLater() {
    if (pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            pending_ = false;
            // The widget learns a new frame only when it moves; the window system's is current.
            const QWindow* handle = window_->windowHandle();
            Guarded([this, handle] { Apply(handle ? handle->frameMargins() : FrameMargins(window_)); });
        },
        Qt::QueuedConnection);
}

bool TOuterSize::nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) {
    // The window manager may change the frame where the window stands (taking it away or
    // bringing it back), which moves nothing, so Qt sends no event. It does announce the frame in
    // a property of the window, and this runs before Qt has read that, so look after it.
    if (Type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(Message);
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
    const auto* property = static_cast<const xcb_property_notify_event_t*>(Message);
    // Not before the window manager has placed the window: till then the window's position is the
    // one asked for, not the client area's, and a resize with the window system's frame already
    // known would move the frame up and left by it.
    if (placed_ && window_->internalWinId() && property->window == window_->internalWinId()) ApplyLater();
    return false;
}

bool TOuterSize::eventFilter(QObject* Watched, QEvent* Event) {
    // The frame arrives with a move of the window (the window manager places the frame where the
    // window was, and the client area inside it).
    if (Watched != window_) return false;
    if (Event->type() == QEvent::Show || Event->type() == QEvent::Hide) placed_ = false;
    if (Event->type() == QEvent::Move && window_->isVisible()) placed_ = true;
    if (Event->type() == QEvent::Move || Event->type() == QEvent::Show) {
        Guarded([this] { Apply(FrameMargins(window_)); });
    } else if (Event->type() == QEvent::Resize && OnClientResize) {
        Guarded([this] { OnClientResize(); });
    }
    return false;
}
