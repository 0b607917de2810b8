// The main window and its colour panel on a real screen (run by screen_xvfb.sh under Xvfb, with
// and without a window manager): the window's outer size, frame included, a colour bar that the
// canvas leaves free, and a colour panel that opens inside the screen next to the colour box.
#include <xcb/xcb.h>

#include <QColorDialog>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <cstdlib>
#include <cstring>

#include "EditorTestUtil.h"
#include "OuterSize.h"

namespace {

// The real screen query, kept before the tests replace it.
std::function<std::optional<QSizeF>()> RealScreen;

bool ExpectFrame() { return qEnvironmentVariableIsSet("ZT_EXPECT_FRAME"); }

std::unique_ptr<TfrmZentalo> ShowWindow() {
    ResetEnvironment();
    ScreenSizeQuery = RealScreen;
    auto w = std::make_unique<TfrmZentalo>();
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get())) return nullptr;
    return w;
}

// The window's outer size with the frame Frame: the sizing table's, or more where the contents
// need it.
QSize ExpectedOuter(const TfrmZentalo* Window, QMargins Frame) {
    const QSize contents(Window->slCanvas->width() + Window->plPreview->width(),
                         50 + Window->slCanvas->height() + 50);
    const QSize frame(Frame.left() + Frame.right(), Frame.top() + Frame.bottom());
    return QSize(FormWidth, FormHeight).expandedTo(contents + frame);
}

// Notes whether the window went full screen at any moment, however briefly.
class TStateChanges : public QObject {
public:
    explicit TStateChanges(QWidget* Window) : window_(Window) { Window->installEventFilter(this); }
    bool FullScreen = false;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched == window_ && Event->type() == QEvent::WindowStateChange)
            FullScreen = FullScreen || (window_->windowState() & Qt::WindowFullScreen);
        return false;
    }

private:
    QWidget* window_;
};

xcb_atom_t Atom(xcb_connection_t* Connection, const char* Name) {
    const auto cookie = xcb_intern_atom(Connection, 0, uint16_t(strlen(Name)), Name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(Connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// Asks the window manager to add or remove the fullscreen state of Window, the way a pager or
// wmctrl asks it: a _NET_WM_STATE message to the root window.
bool RequestFullscreen(QWidget* Window, bool Add) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return false;
    xcb_connection_t* c = x11->connection();
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(Window->winId());
    message.type = Atom(c, "_NET_WM_STATE");
    message.data.data32[0] = Add ? 1 : 0;
    message.data.data32[1] = Atom(c, "_NET_WM_STATE_FULLSCREEN");
    message.data.data32[3] = 1;  // from an application
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    return xcb_flush(c) > 0;
}

// Asks the window manager to take Window's frame away or bring it back where the window stands,
// as the Un/Decorate entry of openbox's window menu does: the decorations of its Motif hints.
bool SetDecorations(QWidget* Window, bool On) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return false;
    xcb_connection_t* c = x11->connection();
    const xcb_atom_t hints = Atom(c, "_MOTIF_WM_HINTS");
    const uint32_t value[5] = {2 /* decorations given */, 0, On ? 1u : 0u, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(Window->winId()), hints, hints, 32, 5, value);
    return xcb_flush(c) > 0;
}

}  // namespace

class TestEditorScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        qInfo() << "screen" << QGuiApplication::primaryScreen()->geometry() << "available"
                << QGuiApplication::primaryScreen()->availableGeometry();
    }

    // The sizing table gives the outer size: with a frame the client area is smaller by it, but
    // never smaller than toolbar, canvas and colour bar (the window grows by what is missing
    // instead); the frame's corner is where the table places the window, and the colour bar
    // stays at the bottom.
    void outerSize() {
        auto w = ShowWindow();
        QVERIFY(w);
        if (ExpectFrame()) QTRY_VERIFY_WITH_TIMEOUT(w->frameGeometry() != w->geometry(), 10000);
        const QMargins m = FrameMargins(w.get());
        const QSize frame(m.left() + m.right(), m.top() + m.bottom());
        const QSize contents(w->slCanvas->width() + w->plPreview->width(), 50 + w->slCanvas->height() + 50);
        const QSize outer = QSize(FormWidth, FormHeight).expandedTo(contents + frame);
        QTRY_COMPARE(w->frameGeometry().size(), outer);
        qInfo() << "frame" << w->frameGeometry() << "client" << w->geometry();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        if (FormHeight <= screen.height()) {
            QCOMPARE(w->frameGeometry().topLeft(),
                     QPoint((screen.width() - FormWidth) / 2, (screen.height() - FormHeight) / 2));
            QVERIFY(screen.contains(w->frameGeometry()));
        }
        QTRY_COMPARE(w->rgColor->geometry().bottom(), w->height() - 1);
        QCOMPARE(w->plPreview->geometry().right(), w->width() - 1);
        // Screens below 1440 keep the table's outer size: it leaves room for the frame.
        if (screen.height() < 1440) QCOMPARE(w->frameGeometry().size(), QSize(FormWidth, FormHeight));
    }

    // The canvas ends where the colour bar begins, so a click near a swatch's top edge, routed
    // by its position in the window as the window system's clicks are, recolours the part.
    void swatchesUncovered() {
        auto w = ShowWindow();
        QVERIFY(w);
        if (ExpectFrame()) QTRY_VERIFY_WITH_TIMEOUT(w->frameGeometry() != w->geometry(), 10000);
        QTRY_COMPARE(w->rgColor->geometry().bottom(), w->height() - 1);
        QVERIFY2(w->rgColor->geometry().top() > w->slCanvas->geometry().bottom(),
                 qPrintable(QDebug::toString(w->slCanvas->geometry())));
        QCOMPARE(w->imgHand->TagObject->miColor, 0);
        const QPoint nearTop = w->imgColor[1]->mapTo(w.get(), QPoint(25, 3));
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, nearTop);
        QVERIFY(w->imgHand->TagObject->miColor != 0);
        QCOMPARE(w->imgHand->TagObject->miColor, TColor(w->cmbColor->Value()));
        QVERIFY(ShownMessages().isEmpty());
    }

    // The panel lies inside the screen's available area, right above or below the box.
    void colourPanelOnScreen() {
        auto w = ShowWindow();
        QVERIFY(w);
        if (ExpectFrame()) QTRY_VERIFY_WITH_TIMEOUT(w->frameGeometry() != w->geometry(), 10000);
        QTest::mouseClick(w->cmbColor, Qt::LeftButton);
        QColorDialog* panel = w->cmbColor->Panel();
        QVERIFY(panel);
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        if (ExpectFrame()) QTRY_VERIFY_WITH_TIMEOUT(panel->frameGeometry() != panel->geometry(), 10000);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect box(w->cmbColor->mapToGlobal(QPoint(0, 0)), w->cmbColor->size());
        QTRY_VERIFY2(available.contains(panel->frameGeometry()),
                     qPrintable(QDebug::toString(panel->frameGeometry())));
        const QRect frame = panel->frameGeometry();
        qInfo() << "box" << box << "panel" << frame;
        QVERIFY(frame.top() == box.bottom() + 1 || frame.bottom() == box.top() - 1);
        QCOMPARE(frame.left(), std::min(box.left(), available.right() + 1 - frame.width()));
        QVERIFY(ShownMessages().isEmpty());
        panel->reject();
    }

    // A full-screen request for the fixed-size window drops its frame for as long as the state
    // lasts; once the state is removed the window is back where it was, at its outer size, with
    // its title bar on the screen.
    void keepsSizeThroughFullscreen() {
        if (!ExpectFrame()) QSKIP("only a window manager takes state requests");
        auto w = ShowWindow();
        QVERIFY(w);
        QTRY_VERIFY_WITH_TIMEOUT(w->frameGeometry() != w->geometry(), 10000);
        const QSize outer = ExpectedOuter(w.get(), FrameMargins(w.get()));
        QTRY_COMPARE(w->frameGeometry().size(), outer);
        // Placed: the frame's corner where the sizing table puts it (the widget may report the
        // frame around its asked-for position until the window manager's placement arrives).
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QTRY_COMPARE(w->frameGeometry().topLeft(),
                     QPoint((screen.width() - FormWidth) / 2, (screen.height() - FormHeight) / 2));
        const QRect before = w->frameGeometry();
        qInfo() << "before: frame" << before << "client" << w->geometry();

        TStateChanges changes(w.get());
        QVERIFY(RequestFullscreen(w.get(), true));
        QTRY_VERIFY(changes.FullScreen);
        qInfo() << "full screen: frame" << w->frameGeometry() << "client" << w->geometry();
        QVERIFY(RequestFullscreen(w.get(), false));
        QTRY_VERIFY(!(w->windowState() & Qt::WindowFullScreen));
        QTRY_COMPARE(w->frameGeometry(), before);
        qInfo() << "after: frame" << w->frameGeometry() << "client" << w->geometry();
        QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(w->frameGeometry()));
        QTRY_COMPARE(w->rgColor->geometry().bottom(), w->height() - 1);
    }

    // A frame that goes and comes back where the window stands moves nothing; the client area
    // follows it all the same.
    void keepsSizeThroughFrameChange() {
        if (!ExpectFrame()) QSKIP("only a window manager frames the window");
        auto w = ShowWindow();
        QVERIFY(w);
        QTRY_VERIFY_WITH_TIMEOUT(w->frameGeometry() != w->geometry(), 10000);
        const QSize outer = ExpectedOuter(w.get(), FrameMargins(w.get()));
        QTRY_COMPARE(w->frameGeometry().size(), outer);
        const QRect client = w->geometry();

        QVERIFY(SetDecorations(w.get(), false));
        QTRY_COMPARE(w->windowHandle()->frameMargins(), QMargins());
        QTRY_COMPARE(w->size(), ExpectedOuter(w.get(), QMargins()));
        qInfo() << "no frame: frame" << w->windowHandle()->frameGeometry() << "client" << w->geometry();
        QVERIFY(SetDecorations(w.get(), true));
        QTRY_COMPARE(w->geometry(), client);
        QTRY_COMPARE(w->windowHandle()->frameGeometry().size(), outer);
        qInfo() << "frame back: frame" << w->windowHandle()->frameGeometry() << "client" << w->geometry();
        QTRY_COMPARE(w->rgColor->geometry().bottom(), w->height() - 1);
    }

    // Where a panel keeps part of the screen, the window grows only as far as the rest allows,
    // and moves up where the grown frame would reach under the panel.
    void growsWithinAvailableArea() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        if (!ExpectFrame() || screen.height() < 1440) QSKIP("only a framed window on the largest screens grows");
        QWidget panel;
        panel.setGeometry(0, screen.height() - 200, screen.width(), 200);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const QStringList strut = {"-id", QString::number(panel.winId()), "-f", "_NET_WM_STRUT", "32c",
                                   "-set", "_NET_WM_STRUT", "0,0,0,200"};
        if (QProcess::execute("xprop", strut) != 0) QSKIP("xprop is not available");
        QTRY_COMPARE(QGuiApplication::primaryScreen()->availableGeometry().height(), screen.height() - 200);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();

        auto w = ShowWindow();
        QVERIFY(w);
        QTRY_VERIFY_WITH_TIMEOUT(w->frameGeometry() != w->geometry(), 10000);
        QTRY_COMPARE(w->frameGeometry(), QRect((screen.width() - FormWidth) / 2, available.top(), FormWidth,
                                               available.height()));
        qInfo() << "available" << available << "frame" << w->frameGeometry() << "client" << w->geometry();
        QTRY_COMPARE(w->rgColor->geometry().bottom(), w->height() - 1);
    }
};

int main(int argc, char** argv) {
    Randomize();
    TApplication app(argc, argv);
    RegisterMissingResources();
    RealScreen = ScreenSizeQuery;
    TestEditorScreen test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_editor_screen.moc"
