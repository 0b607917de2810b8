// Keeps a fixed-size window's outer size, frame included. The window system adds its frame (title
// bar and borders) only once the window is shown, and may change it later; each time Qt reports
// the frame, the client area is made smaller by it so that the frame and all stay at the outer size.
// A window whose contents need a certain client area grows instead where the frame would leave
// less, as far as its screen's available area allows.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QSize>
#include <functional>

class QWidget;

// The window frame around a top-level Window as the widget last learnt it, at its last move, and
// so consistent with its geometry; none before the window was first shown, and none without a
// window manager.
QMargins FrameMargins(const QWidget* Window);

class TOuterSize : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Gives Window (a top-level widget, which becomes the parent) the fixed outer size Outer.
    // Need, when valid, is the client size the window's contents take: where Outer less the frame
    // is smaller, the window grows by the difference, but never past the available area of its
    // screen, and moves up or left only as far as the grown frame would leave that area.
    TOuterSize(QWidget* Window, QSize Outer, QSize Need = {});

    // The outer size asked for, before any growth.
    QSize Outer() const { return outer_; }

    // Runs whenever the client area changed size, so that the window can lay itself out again.
    std::function<void()> OnClientResize;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr* Result) override;

private:
    // Sizes the window for the frame Frame.
    void Apply(QMargins Frame);
    void ApplyLater();

    QWidget* window_;
    QSize outer_;
    QSize need_;
    bool pending_ = false;
    bool placed_ = false;  // the window manager has placed the window since it was last shown
};
