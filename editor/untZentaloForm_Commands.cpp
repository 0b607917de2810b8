// Main window: the back, save and web buttons.
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QStandardPaths>

#include "Exceptions.h"
#include "fOpen.h"
#include "untSelectPack.h"
#include "untZentaloForm.h"

QString ProposedFileName(const QDateTime& Time) {
    // Year, hour of the day, day of the month, then the time: the second field is the hour.
    return "Zentalo_" + Time.toString(QStringLiteral("yyyy-HH-dd_HH-mm-ss")) + ".png";
}

QString InitialSaveFolder() {
    // The platform names a documents folder even where none was ever made; a dialog told to open
    // a missing folder falls back to the working folder and proposes a name nobody can save to.
    const QFileInfo documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!documents.filePath().isEmpty() && documents.isDir()) return documents.absoluteFilePath();
    const QFileInfo home(QDir::homePath());
    return home.isDir() ? home.absoluteFilePath() : QDir::rootPath();
}

// The system's reason alone does not tell the user which file it is about.
[[noreturn]] static void SaveFailed(const QString& Path, const QString& Reason) {
    throw Exception(QStringLiteral("Saving \"%1\" failed: %2").arg(Path, Reason).toStdString());
}

void SaveImageFile(const QImage& Image, const QString& Path) {
    const QByteArray format = QFileInfo(Path).suffix().toLower().toLatin1();
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format)) {
        throw Exception("Saving bitmap failed.");
    }
    QSaveFile file(Path);
    if (!file.open(QIODevice::WriteOnly)) SaveFailed(Path, file.errorString());
    QImageWriter writer(&file, format);
    if (!writer.write(Image)) {
        file.cancelWriting();
        throw Exception("Saving bitmap failed.");
    }
    if (!file.commit()) SaveFailed(Path, file.errorString());
}

void TfrmZentalo::imgTabBackClick(QObject*) {
    hide();
    try {
        const int32_t loaded = PackIndex;
        ShowSelectPackForm();
        if (PackIndex != loaded) ForgetPackParts();
        FaceRes->LoadRes(QString("res_pack_%1").arg(PackIndex));
        const TPreparedFill hands(*this, fiHand);
        FaceResetColor();
        FaceRandomAll();
        imgTabHandClick(imgTabHand);
    } catch (...) {
        // Never leave the program without a visible window.
        show();
        throw;
    }
    show();
}

void TfrmZentalo::ForgetPackParts() {
    ++FPackChanges;
    for (TLayerImage* layer : {imgGlass, imgDecor}) {
        layer->Bitmap().SetSize(0, 0);
        if (layer->TagObject) {
            layer->TagObject->miIndex = 0;
            layer->TagObject->miColor = 0;
        }
    }
    CanvasChanged();
}

void TfrmZentalo::imgTabSaveClick(QObject*) {
    SaveDialog->Filter = QStringLiteral("png gile|*.png");
    SaveDialog->DefaultExt = QStringLiteral(".png");
    SaveDialog->FileName = ProposedFileName(QDateTime::currentDateTime());
    SaveDialog->InitialDir = InitialSaveFolder();
    if (!SaveDialog->Execute(this)) return;

    imgTabSave->setEnabled(false);
    struct Enable {
        TImage* button;
        ~Enable() { button->setEnabled(true); }
    } enable{imgTabSave};
    const QImage shot = slCanvas->MakeScreenshot(devicePixelRatioF());
    SaveImageFile(shot, SaveDialog->FileName);
}

void TfrmZentalo::imgTabWebClick(QObject*) { TMisc::Open(WEB_ADDRESS); }
