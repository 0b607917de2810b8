// The main window and its colour panel on a real screen (run by screen_xvfb.sh under Xvfb, with
// and without a window manager): the window's outer size, frame included, and a colour panel
// that opens inside the screen next to the colour box.
#include <QColorDialog>
#include <QScreen>

#include "EditorTestUtil.h"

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

}  // namespace

class TestEditorScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        qInfo() << "screen" << QGuiApplication::primaryScreen()->geometry() << "available"
                << QGuiApplication::primaryScreen()->availableGeometry();
    }

    // The sizing table gives the outer size: with a frame the client area is smaller by it, the
    // frame's corner is where the table places the window, and the colour bar stays at the bottom.
    void outerSize() {
        auto w = ShowWindow();
        QVERIFY(w);
        const QSize outer(FormWidth, FormHeight);
        if (ExpectFrame()) QTRY_VERIFY_WITH_TIMEOUT(w->frameGeometry() != w->geometry(), 10000);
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
