/*
 * Runs a Qt save dialog, or the test hook in its place, from the filter, default extension,
 * proposed name and initial folder. The pipe-separated filter becomes Qt name filters, and a
 * confirmed name without extension gets the default one.
 */
#include "SaveDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

std::function<bool(TSaveDialog& Dialog)> TSaveDialog::ExecuteHook;

QString TSaveDialog::QtFilter(const QString& Filter) {
    const QStringList parts = Filter.split('|');
    QStringList filters;
    // Reads description and pattern pairs; a trailing description without patterns is dropped, so
    // "a|*.x|b" gives only "a (*.x)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& p : patterns) p = p.trimmed();
        filters << QString("%1 (%2)").arg(parts[i], patterns.join(' '));
    }
    return filters.join(";;");
}

QString TSaveDialog::WithDefaultExt(const QString& Path, const QString& Ext) {
    QString ext = Ext.startsWith('.') ? Ext.mid(1) : Ext;
    if (ext.isEmpty() || Path.isEmpty()) return Path;
    // A name with any extension is kept as it is, so "pic.jpg" with Ext "png" stays "pic.jpg".
    if (!QFileInfo(Path).suffix().isEmpty()) return Path;
    return Path + '.' + ext;
}

bool TSaveDialog::Execute(QWidget* Parent) {
    bool confirmed = false;
    if (ExecuteHook) {
        confirmed = ExecuteHook(*this);
    } else {
        QFileDialog dialog(Parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A platform's own dialog keeps a list of recently used files of its own.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(QtFilter(Filter));
        dialog.setDefaultSuffix(DefaultExt.startsWith('.') ? DefaultExt.mid(1) : DefaultExt);
        dialog.setDirectory(InitialDir);
        dialog.selectFile(QDir(InitialDir).filePath(FileName));
        confirmed = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
        if (confirmed) FileName = dialog.selectedFiles().first();
    }
    // Applied after the hook too, so both paths give the same result.
    if (confirmed) FileName = WithDefaultExt(FileName, DefaultExt);
    return confirmed;
}
