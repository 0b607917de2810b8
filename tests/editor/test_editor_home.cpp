// One run of the editor with a home folder of its own: start, save once through the real save
// dialog, quit. The program keeps no settings, so the home folder then holds the picture and
// nothing else.
#include <QDirIterator>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "EditorTestUtil.h"

namespace {

QString& Home() {
    static QString home;
    return home;
}

// Every file and folder under Home, hidden ones included, relative to it.
QStringList HomeEntries() {
    QStringList entries;
    QDirIterator it(Home(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) entries << QDir(Home()).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

}  // namespace

class TestEditorHome : public QObject {
    Q_OBJECT

private slots:
    void saveOnceWritesOnlyThePicture() {
        QVERIFY(HomeEntries().isEmpty());
        auto w = MakeWindow();
        QVERIFY(w);
        QVERIFY(!TSaveDialog::ExecuteHook);
        // The real dialog, answered once it is up: a name typed into it, then Save. It is Qt's
        // own, not a platform's that keeps a list of recent files.
        QTimer answer;
        answer.setInterval(10);
        bool qtDialog = false;
        connect(&answer, &QTimer::timeout, this, [&answer, &qtDialog] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            answer.stop();
            qtDialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
            dialog->selectFile("face.png");
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as Save does
        });
        answer.start();
        QTest::mouseClick(w->imgTabSave, Qt::LeftButton);
        QVERIFY(!answer.isActive());
        QVERIFY(qtDialog);
        QVERIFY(ShownMessages().isEmpty());
        QCOMPARE(QImage(QDir(Home()).filePath("face.png")).size(), QSize(640, 1136));
        w.reset();
        QCOMPARE(HomeEntries().join(", "), QString("face.png"));
    }
};

int main(int argc, char** argv) {
    // The home folder and everything the program could find through it are in place before the
    // application object exists.
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    Home() = home.path();
    qputenv("HOME", Home().toLocal8Bit());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qunsetenv(name);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int failed = 0;
    {
        Randomize();
        TApplication app(argc, argv);
        RegisterMissingResources();
        TestEditorHome test;
        failed = QTest::qExec(&test, argc, argv);
    }
    // What the application writes as it ends counts as well.
    const QStringList left = HomeEntries();
    if (!failed && left != QStringList("face.png")) {
        std::fprintf(stderr, "FAIL: after the end the home folder holds: %s\n", qPrintable(left.join(", ")));
        return 1;
    }
    return failed;
}
#include "test_editor_home.moc"
