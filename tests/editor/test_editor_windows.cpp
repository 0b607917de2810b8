// The editor's windows against their surroundings: the colour panel's opening and cancelling, the
// folder a save starts in, and where the pack choice's tilted logos land.
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "EditorTestUtil.h"

namespace {

// The panel's text field for the colour as #RRGGBB.
QLineEdit* HtmlField(QColorDialog* Panel) {
    for (QLineEdit* edit : Panel->findChildren<QLineEdit*>()) {
        if (edit->text().startsWith('#')) return edit;
    }
    return nullptr;
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* Name, const QByteArray& Value)
        : name_(Name), had_(qEnvironmentVariableIsSet(Name)), old_(qgetenv(Name)) {
        qputenv(Name, Value);
    }
    ~ScopedEnv() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// The smallest rectangle holding every pixel of Image with alpha above 0.
QRect PaintedBounds(const QImage& Image) {
    QRect bounds;
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = 0; x < Image.width(); ++x) {
            if (qAlpha(Image.pixel(x, y)) > 0) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

}  // namespace

class TestEditorWindows : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ResetEnvironment();
        TSaveDialog::ExecuteHook = nullptr;
    }

    // Opening the panel touches nothing and shows a colour the part can take; a colour typed in
    // is applied as the panel shows it; cancelling restores the part's colour and picture.
    void colourPanel_data() {
        QTest::addColumn<int>("swatch");
        QTest::addColumn<uint>("colour");
        QTest::addColumn<uint>("panelStart");
        QTest::newRow("no colour") << 1 << 0u << 0xFFFFFFFFu;
        QTest::newRow("a colour") << 7 << 0xFF1F7437u << 0xFF1F7437u;
    }
    void colourPanel() {
        QFETCH(int, swatch);
        QFETCH(uint, colour);
        QFETCH(uint, panelStart);
        auto w = MakeWindow();
        QVERIFY(w);
        QTest::mouseClick(w->imgTabMouth, Qt::LeftButton);
        QTest::mouseClick(w->imgColor[swatch - 1], Qt::LeftButton);
        QCOMPARE(w->imgMouth->TagObject->miColor, TColor(colour));
        const QImage before = w->imgMouth->Bitmap().Image();
        const qint64 key = before.cacheKey();
        int changes = 0;
        const auto apply = w->cmbColor->OnChange;
        w->cmbColor->OnChange = [&](QObject* Sender) {
            ++changes;
            apply(Sender);
        };

        QTest::mouseClick(w->cmbColor, Qt::LeftButton);
        QColorDialog* panel = w->cmbColor->Panel();
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(changes, 0);
        QCOMPARE(w->imgMouth->Bitmap().Image().cacheKey(), key);
        QCOMPARE(w->cmbColor->Value(), TAlphaColor(colour));
        QCOMPARE(panel->currentColor().rgba(), panelStart);

        QLineEdit* html = HtmlField(panel);
        QVERIFY(html);
        html->selectAll();
        QTest::keyClicks(html, "#ff0000");
        QVERIFY(changes > 0);
        QCOMPARE(w->imgMouth->TagObject->miColor, TColor(0xFFFF0000));
        QVERIFY(PaintedIn(w->imgMouth->Bitmap(), 0xFFFF0000));

        panel->reject();
        QCOMPARE(w->cmbColor->Value(), TAlphaColor(colour));
        QCOMPARE(w->imgMouth->TagObject->miColor, TColor(colour));
        QCOMPARE(w->imgMouth->Bitmap().Image(), before);
        QVERIFY(ShownMessages().isEmpty());
    }

    // Under the box where the panel fits, else above it, else as low as fits; moved sideways
    // into the available area, which may start anywhere on a desktop of several screens.
    void dropDownPlace_data() {
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("place");
        const QRect screen(0, 0, 1920, 1080);
        QTest::newRow("below") << QRect(100, 100, 69, 32) << screen << QPoint(100, 132);
        QTest::newRow("exactly fits below") << QRect(100, 548, 69, 32) << screen << QPoint(100, 580);
        QTest::newRow("above") << QRect(100, 549, 69, 32) << screen << QPoint(100, 49);
        QTest::newRow("neither") << QRect(100, 300, 69, 32) << QRect(0, 0, 1024, 600) << QPoint(100, 100);
        QTest::newRow("box above the area") << QRect(100, -300, 69, 32) << screen << QPoint(100, 0);
        QTest::newRow("right edge") << QRect(1900, 100, 69, 32) << screen << QPoint(1420, 132);
        QTest::newRow("second screen") << QRect(1900, 1200, 69, 32) << QRect(1920, 0, 1280, 1024)
                                       << QPoint(1920, 700);
    }
    void dropDownPlace() {
        QFETCH(QRect, box);
        QFETCH(QRect, available);
        QFETCH(QPoint, place);
        QCOMPARE(TComboColorBox::DropDownPlace(box, QSize(500, 500), available), place);
    }

    // A save starts in the documents folder where it exists, else in the home folder; the real
    // dialog proposes an absolute name there, and confirming it saves.
    void saveFolder_data() {
        QTest::addColumn<QString>("make");       // folder made under the home folder, or none
        QTest::addColumn<QString>("userDirs");   // the documents entry of the user's folder list
        QTest::addColumn<QString>("expected");   // under the home folder
        QTest::newRow("Documents") << "Documents" << "" << "Documents";
        QTest::newRow("no Documents") << "" << "" << "";
        QTest::newRow("listed folder") << "Papers" << "$HOME/Papers" << "Papers";
        QTest::newRow("listed folder missing") << "Documents" << "$HOME/Gone" << "";
    }
    void saveFolder() {
        QFETCH(QString, make);
        QFETCH(QString, userDirs);
        QFETCH(QString, expected);
        QTemporaryDir tmp;
        const QString home = QDir(tmp.path()).absoluteFilePath("home");
        const QString config = QDir(tmp.path()).absoluteFilePath("config");
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(config));
        if (!make.isEmpty()) QVERIFY(QDir(home).mkpath(make));
        if (!userDirs.isEmpty()) {
            QFile list(QDir(config).filePath("user-dirs.dirs"));
            QVERIFY(list.open(QIODevice::WriteOnly));
            list.write("XDG_DOCUMENTS_DIR=\"" + userDirs.toUtf8() + "\"\n");
        }
        ScopedEnv homeEnv("HOME", home.toUtf8());
        ScopedEnv configEnv("XDG_CONFIG_HOME", config.toUtf8());
        const QString folder = expected.isEmpty() ? home : QDir(home).filePath(expected);
        QCOMPARE(InitialSaveFolder(), folder);

        auto w = MakeWindow();
        QVERIFY(w);
        QString shownFolder;
        QStringList proposal;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            shownFolder = dialog->directory().absolutePath();
            proposal = dialog->selectedFiles();
            static_cast<QDialog*>(dialog)->accept();
        });
        QTest::mouseClick(w->imgTabSave, Qt::LeftButton);
        QCOMPARE(shownFolder, folder);
        QCOMPARE(proposal.size(), 1);
        const QFileInfo saved(proposal.first());
        QVERIFY(saved.isAbsolute());
        QCOMPARE(saved.absolutePath(), folder);
        QVERIFY(saved.fileName().startsWith("Zentalo_"));
        QVERIFY(ShownMessages().isEmpty());
        QVERIFY(saved.exists());
    }

    // The logos are scaled from their boxes' top-left corners and turned about the centres of the
    // scaled boxes; what they paint lies there, and hits stay inside it.
    void packLogos_data() {
        QTest::addColumn<QString>("logo");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QRect>("painted");
        // A 129 x 71 box turned by 30 degrees spans 147.2 x 126.0 about its centre.
        QTest::newRow("imgIcon") << "imgIcon" << QRect(294, 46, 258, 142) << QRect(QPoint(285, 19), QPoint(432, 144));
        QTest::newRow("imgIcon2") << "imgIcon2" << QRect(14, 38, 258, 142) << QRect(QPoint(5, 11), QPoint(152, 136));
    }
    void packLogos() {
        QFETCH(QString, logo);
        QFETCH(QRect, box);
        QFETCH(QRect, painted);
        TfrmSelectPack form;
        TImage* shown = form.findChild<TImage*>(logo);
        QVERIFY(shown);
        for (TImage* image : form.findChildren<TImage*>()) image->setVisible(image == shown);
        QImage solid(258, 142, QImage::Format_ARGB32);
        solid.fill(Qt::red);
        shown->SetBitmap(solid);
        QCOMPARE(shown->Box(), box);

        QImage shot(form.size(), QImage::Format_ARGB32);
        shot.fill(Qt::transparent);
        form.render(&shot, {}, {}, QWidget::DrawChildren);
        const QRect bounds = PaintedBounds(shot);
        for (const auto& [got, want] : {std::pair{bounds.left(), painted.left()}, {bounds.top(), painted.top()},
                                         {bounds.right(), painted.right()}, {bounds.bottom(), painted.bottom()}}) {
            if (std::abs(got - want) > 1) QFAIL(qPrintable(QString("painted %1, expected %2").arg(
                                                QDebug::toString(bounds), QDebug::toString(painted))));
        }
        // The picture's centre takes the mouse; the box's far corner, outside the picture, does not.
        QCOMPARE(form.childAt(painted.center()), shown);
        QVERIFY(form.childAt(box.bottomRight() - QPoint(2, 2)) != shown);
    }
};

ZT_EDITOR_TEST_MAIN(TestEditorWindows)
#include "test_editor_windows.moc"
