// Shared set-up of the editor tests: the screen and language they pretend to have, the messages
// the application-wide handler showed, and a fresh main window on a real pack.
#pragma once

#include <QImage>
#include <QStringList>
#include <QTest>
#include <memory>

#include "Application.h"
#include "FixtureResources.h"
#include "untSelectPack.h"
#include "untZentaloForm.h"

// Messages shown by the application-wide handler since the last Reset.
inline QStringList& ShownMessages() {
    static QStringList messages;
    return messages;
}

// Program-start state, a screen of Size, the given language, recorded messages.
inline void ResetEnvironment(QSizeF Size = {2560, 1440}, QString Lang = "en") {
    ResetEditorState();
    ScreenSizeQuery = [Size]() -> std::optional<QSizeF> { return Size; };
    LangIdQuery = [Lang]() -> std::optional<QString> { return Lang; };
    ShownMessages().clear();
    TApplication::ExceptionHook = [](const QString& Message) { ShownMessages() << Message; };
}

// A shown main window on pack Pack; the screen is 2560 x 1440 unless given, so the canvas is
// at scale 1 and view pixels are canvas units.
inline std::unique_ptr<TfrmZentalo> MakeWindow(int Pack = 1, QSizeF Screen = {2560, 1440}) {
    ResetEnvironment(Screen);
    PackIndex = Pack;
    auto window = std::make_unique<TfrmZentalo>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    return window;
}

// Every pixel with alpha > 0 has Colour's red, green and blue; at least one such pixel exists.
inline bool PaintedIn(const TBitmap& Bitmap, TAlphaColor Colour) {
    int painted = 0;
    for (int y = 0; y < Bitmap.Height(); ++y) {
        for (int x = 0; x < Bitmap.Width(); ++x) {
            const TAlphaColor p = Bitmap.GetPixel(x, y);
            if ((p >> 24) == 0) continue;
            if ((p & 0xFFFFFF) != (Colour & 0xFFFFFF)) return false;
            ++painted;
        }
    }
    return painted > 0;
}

inline int EntryCount(TYPE_FACE_ITEM fiType) {
    const auto* list = FaceRes->FaceItems(fiType);
    return list ? list->Count() : 0;
}

// The view point of canvas point (X, Y).
inline QPoint ViewPoint(const TfrmZentalo& W, qreal X, qreal Y) {
    return W.slCanvas->mapFromScene(QPointF(X, Y));
}

// Test main: the application object with its exception handler, the resources, one test object.
#define ZT_EDITOR_TEST_MAIN(TestObject)                       \
    int main(int argc, char** argv) {                         \
        qputenv("QT_QPA_PLATFORM", "offscreen");              \
        Randomize();                                          \
        TApplication app(argc, argv);                         \
        RegisterMissingResources();                           \
        TestObject test;                                      \
        return QTest::qExec(&test, argc, argv);               \
    }
