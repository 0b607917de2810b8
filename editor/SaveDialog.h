// The save dialog: filter, default extension, proposed file name and initial folder, then
// Execute. Tests replace the dialog itself through ExecuteHook; the default extension is added
// to a confirmed name without extension in either case.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

class TSaveDialog : public QObject {
    Q_OBJECT
public:
    explicit TSaveDialog(QObject* Parent = nullptr) : QObject(Parent) {}

    // Pairs of description and patterns separated by "|" ("png gile|*.png").
    QString Filter;
    QString DefaultExt;  // with or without the leading dot
    QString FileName;    // the proposal before Execute, the confirmed path after it
    QString InitialDir;

    // Runs the dialog; true when the user confirmed a path, which is then in FileName.
    bool Execute(QWidget* Parent);

    // Replaces the dialog: gets the dialog with its settings, returns whether a path was
    // confirmed and leaves it in FileName.
    static std::function<bool(TSaveDialog& Dialog)> ExecuteHook;

    // "desc|*.a;*.b|desc2|*.c" as Qt's name filters: "desc (*.a *.b);;desc2 (*.c)".
    static QString QtFilter(const QString& Filter);
    // Path with ".Ext" appended when its file name has no extension (Ext empty: unchanged).
    static QString WithDefaultExt(const QString& Path, const QString& Ext);
};
