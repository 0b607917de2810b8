// What the user does with the face once the main window is up: part changes with their slide,
// random faces, colours, swipes, the logo drag, and the back, save and web buttons.
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QImageReader>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <tuple>
#include <unistd.h>

#include "EditorTestUtil.h"
#include "fOpen.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

bool FullyTransparent(const TBitmap& Bitmap) {
    for (int y = 0; y < Bitmap.Height(); ++y) {
        for (int x = 0; x < Bitmap.Width(); ++x) {
            if (Bitmap.GetPixel(x, y) >> 24) return false;
        }
    }
    return true;
}

void ClickCell(TfrmZentalo& W, int Index) {
    QTest::mouseClick(W.changeBox->viewport(), Qt::LeftButton, {},
                      W.changeBox->visualItemRect(W.changeBox->item(Index)).center());
}

// Runs the part change a swipe left to start after its release.
void RunSwipeChange() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

// A swipe on the canvas with real mouse events, in canvas units, and the part change it starts.
void Swipe(TfrmZentalo& W, QPointF From, QPointF To, Qt::MouseButton Button = Qt::LeftButton) {
    QTest::mousePress(W.slCanvas->viewport(), Button, {}, ViewPoint(W, From.x(), From.y()));
    QTest::mouseRelease(W.slCanvas->viewport(), Button, {}, ViewPoint(W, To.x(), To.y()));
    RunSwipeChange();
}

// A mouse move on the view with Buttons held, delivered to the view at once (the offscreen
// platform's own moves go astray off its 800 x 800 screen), without the event loop in between.
void MoveTo(TfrmZentalo& W, QPointF Canvas, Qt::MouseButtons Buttons) {
    QWidget* view = W.slCanvas->viewport();
    const QPointF local = ViewPoint(W, Canvas.x(), Canvas.y());
    QMouseEvent move(QEvent::MouseMove, local, view->mapToGlobal(local), Qt::NoButton, Buttons, {});
    QApplication::sendEvent(view, &move);
}

// A swipe handed to the canvas handlers directly, for movements between whole view pixels.
void SwipeBy(TfrmZentalo& W, float DX, float DY) {
    W.slCanvasMouseDown(W.slCanvas->Root(), Qt::LeftButton, {}, 300, 500);
    W.slCanvasMouseUp(W.slCanvas->Root(), Qt::LeftButton, {}, 300 + DX, 500 + DY);
    RunSwipeChange();
}

// False when the leak checker of a sanitizer build finds memory nothing points to any more (it
// prints what it found); always true in other builds and with leak detection off.
bool NoLeaks() {
#if defined(__SANITIZE_ADDRESS__)
    return __lsan_do_recoverable_leak_check() == 0;
#else
    return true;
#endif
}

// The back button with pack Pack picked in the pack choice.
void PickPackWithBack(TfrmZentalo& W, int Pack) {
    QTimer::singleShot(0, &W, [Pack] {
        QTest::mouseClick(Pack == 1 ? frmSelectPack->imgPack1 : frmSelectPack->imgPack2, Qt::LeftButton);
    });
    QTest::mouseClick(W.imgTabBack, Qt::LeftButton);
}

// The layer shows the entry its item names, in its item's colour.
bool ShowsItsEntry(const TLayerImage& Layer, TYPE_FACE_ITEM Type) {
    TBitmap expected;
    FaceRes->GetBitmap(expected, Type, Layer.TagObject->miIndex, ifFile);
    if (Layer.TagObject->miColor != 0) expected.ReplaceOpaqueColor(TAlphaColor(Layer.TagObject->miColor));
    return Layer.Bitmap().Image() == expected.Image();
}

QList<qint64> Keys(const TfrmZentalo& W) {
    QList<qint64> keys;
    for (int t = 0; t < FACE_ITEM_COUNT; ++t) keys << W.Layer(TYPE_FACE_ITEM(t))->Bitmap().Image().cacheKey();
    return keys;
}

class TDerivedImage : public TImage {
    Q_OBJECT
};

}  // namespace

class TestEditorHandlers : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ResetEnvironment();
        TSaveDialog::ExecuteHook = nullptr;
        // No test opens a browser.
        TMisc::OpenCommand = QStringLiteral("/nonexistent/opener");
    }

    // A sliding change: out to -640 and in from +640, y untouched, FChanging held, and clicks and
    // swipes during it dropped; the layer's colour survives. Every position the layer takes is
    // recorded as it is set, so the check does not depend on how often the event loop gets a turn.
    void slidingChange() {
        auto w = MakeWindow();
        QVERIFY(w);
        QTest::mouseClick(w->imgTabHair, Qt::LeftButton);
        QVERIFY(w->changeBox->Count() >= 3);
        QTest::mouseClick(w->imgColor[5], Qt::LeftButton);
        const TAlphaColor colour = 0xFF1F3F74;
        const QPointF home = w->imgHair->pos();

        QList<qreal> xs;
        bool allWhileChanging = true;
        bool yMoved = false;
        bool triedDuringSlide = false;
        QObject scope;  // ends the connections below before the locals they use
        connect(w->imgHair, &QGraphicsObject::xChanged, &scope, [&] {
            xs << w->imgHair->x();
            allWhileChanging = allWhileChanging && w->FChanging;
            if (!triedDuringSlide && w->imgHair->x() < home.x()) {
                triedDuringSlide = true;
                ClickCell(*w, 2);
                Swipe(*w, {300, 500}, {100, 500});
            }
        });
        connect(w->imgHair, &QGraphicsObject::yChanged, &scope, [&] { yMoved = true; });
        ClickCell(*w, 1);

        QVERIFY(triedDuringSlide);
        QVERIFY(allWhileChanging);
        QVERIFY(!yMoved);
        QVERIFY(!w->FChanging);
        QCOMPARE(w->imgHair->TagObject->miIndex, 1);
        QCOMPARE(w->imgHair->pos(), home);
        QVERIFY(PaintedIn(w->imgHair->Bitmap(), colour));
        QCOMPARE(w->imgHair->TagObject->miColor, TColor(colour));
        // Out to -640, then a jump to +640, then back home; never beyond either end.
        const qsizetype jump = xs.indexOf(640.0);
        QVERIFY2(jump > 0 && xs[jump - 1] == -640.0, qPrintable(QString::number(xs.size())));
        QCOMPARE(xs.last(), home.x());
        for (qsizetype i = 1; i < xs.size(); ++i) {
            QVERIFY(xs[i] >= -640 && xs[i] <= 640);
            if (i < jump) QVERIFY(xs[i] <= xs[i - 1]);
            if (i > jump) QVERIFY(xs[i] <= xs[i - 1]);
        }
        QVERIFY(!w->FisMouseDown);
    }

    // A tab click in the middle of a slide: the change finishes on the layer it started with.
    void tabClickDuringSlide() {
        auto w = MakeWindow();
        QVERIFY(w);
        QTest::mouseClick(w->imgTabMouth, Qt::LeftButton);
        const qint64 eyes = w->imgEyes->Bitmap().Image().cacheKey();
        const QPointF home = w->imgMouth->pos();
        const int target = w->changeBox->Count() - 1;
        bool clicked = false;
        QObject scope;
        connect(w->imgMouth, &QGraphicsObject::xChanged, &scope, [&] {
            if (clicked || w->imgMouth->x() >= home.x()) return;
            clicked = true;
            QTest::mouseClick(w->imgTabEyes, Qt::LeftButton);
        });
        ClickCell(*w, target);
        QVERIFY(clicked);
        QCOMPARE(w->FCurrentImage, w->imgEyes);
        QCOMPARE(w->imgMouth->TagObject->miIndex, target);
        QCOMPARE(w->imgMouth->pos(), home);
        QCOMPARE(w->imgEyes->Bitmap().Image().cacheKey(), eyes);
        QVERIFY(!w->FChanging);
    }

    // Face, hand and background change in place.
    void inPlaceChanges() {
        auto w = MakeWindow();
        QVERIFY(w);

        QTest::mouseClick(w->imgTabFace, Qt::LeftButton);
        const int face = w->changeBox->Count() - 1;
        ClickCell(*w, face);
        QCOMPARE(FaceIndex, face);
        QCOMPARE(w->imgFace->TagObject->miIndex, face);
        QCOMPARE(w->imgFace->Bitmap().Width(), 380);

        QTest::mouseClick(w->imgTabHand, Qt::LeftButton);
        QTest::mouseClick(w->imgColor[10], Qt::LeftButton);
        const QPointF hand = w->imgHand->pos();
        bool moved = false;
        {
            QObject scope;
            connect(w->imgHand, &QGraphicsObject::xChanged, &scope, [&moved] { moved = true; });
            ClickCell(*w, 1);
        }
        QVERIFY(!moved);
        QCOMPARE(w->imgHand->TagObject->miIndex, 1);
        QVERIFY(PaintedIn(w->imgHand->Bitmap(), 0xFFD22A2A));
        QCOMPARE(w->imgHand->pos(), hand);

        QTest::mouseClick(w->imgTabBKG, Qt::LeftButton);
        const qint64 faceKey = w->imgFace->Bitmap().Image().cacheKey();
        const int background = (w->imgBack->TagObject->miIndex + 1) % w->changeBox->Count();
        ClickCell(*w, background);
        QCOMPARE(w->imgBack->TagObject->miIndex, background);
        QCOMPARE(FaceIndex, face);
        QVERIFY(w->imgFace->Bitmap().Image().cacheKey() != faceKey);
        QVERIFY(!w->FChanging);
    }

    // A failed reload ends the change with the layer back in place and the list usable.
    void failedReload() {
        auto w = MakeWindow();
        QVERIFY(w);
        QTest::mouseClick(w->imgTabNose, Qt::LeftButton);
        const QPointF home = w->imgNose->pos();
        {
            ScopedResource broken("res_pack_1", {1, 2, 3, 4});
            QVERIFY_THROWS_EXCEPTION(std::exception, w->changeBoxItemClick(nullptr, w->changeBox->ItemByIndex(1)));
            QVERIFY(!w->FChanging);
            QCOMPARE(w->imgNose->pos(), home);
            ClickCell(*w, 0);
            QCOMPARE(ShownMessages().size(), 1);
        }
        ClickCell(*w, 1);
        QCOMPARE(w->imgNose->TagObject->miIndex, 1);
        QCOMPARE(ShownMessages().size(), 1);
    }

    // A swipe whose part change fails is reported once and lets go of everything: the layer is
    // back in place, the canvas takes swipes again and the scene no longer holds the mouse for
    // the canvas, so the logo can be dragged.
    void failedSwipeThenLogoDrag() {
        auto w = MakeWindow();
        QVERIFY(w);
        QTest::mouseClick(w->imgTabNose, Qt::LeftButton);
        const QPointF home = w->imgNose->pos();
        {
            ScopedResource broken("res_pack_1", {1, 2, 3, 4});
            Swipe(*w, {300, 500}, {200, 500});
            QTRY_COMPARE(ShownMessages().size(), 1);
        }
        QVERIFY(!w->FChanging);
        QVERIFY(!w->FisMouseDown);
        QCOMPARE(w->imgNose->pos(), home);

        QWidget* view = w->slCanvas->viewport();
        QTest::mousePress(view, Qt::LeftButton, {}, ViewPoint(*w, 400, 1050));
        QVERIFY(w->DownLogo);
        MoveTo(*w, {300, 900}, Qt::LeftButton);
        QCOMPARE(w->imgIcon->pos(), QPointF(284, 850));
        QTest::mouseRelease(view, Qt::LeftButton, {}, ViewPoint(*w, 300, 900));
        QVERIFY(!w->DownLogo);
        Swipe(*w, {300, 500}, {200, 500});
        QTRY_COMPARE(w->imgNose->TagObject->miIndex, w->changeBox->ItemIndex());
        QTRY_VERIFY(!w->FChanging);
        QCOMPARE(ShownMessages().size(), 1);
    }

    // A swipe's slide starts after its release has been handled, so the scene no longer holds
    // the mouse for the canvas: a press on the logo during the slide starts a drag.
    void logoDragDuringSwipeSlide() {
        auto w = MakeWindow();
        QVERIFY(w);
        QTest::mouseClick(w->imgTabHair, Qt::LeftButton);
        const QPointF home = w->imgHair->pos();
        QWidget* view = w->slCanvas->viewport();
        bool dragged = false;
        bool logoTaken = false;
        QObject scope;
        connect(w->imgHair, &QGraphicsObject::xChanged, &scope, [&] {
            if (dragged || w->imgHair->x() >= home.x()) return;
            dragged = true;
            QTest::mousePress(view, Qt::LeftButton, {}, ViewPoint(*w, 400, 1050));
            logoTaken = w->DownLogo;
            MoveTo(*w, {300, 900}, Qt::LeftButton);
            QTest::mouseRelease(view, Qt::LeftButton, {}, ViewPoint(*w, 300, 900));
        });
        QTest::mousePress(view, Qt::LeftButton, {}, ViewPoint(*w, 300, 500));
        QTest::mouseRelease(view, Qt::LeftButton, {}, ViewPoint(*w, 200, 500));
        QVERIFY(!dragged);
        RunSwipeChange();
        QVERIFY(dragged);
        QVERIFY(logoTaken);
        QCOMPARE(w->imgIcon->pos(), QPointF(284, 850));
        QVERIFY(!w->DownLogo);
        QVERIFY(!w->FChanging);
        QCOMPARE(w->imgHair->TagObject->miIndex, 0);
        QCOMPARE(w->imgHair->pos(), home);
    }

    // A handler that fails while a slide waits is reported once; the slide then ends as usual.
    void failureDuringSlideWait() {
        auto w = MakeWindow();
        QVERIFY(w);
        QTest::mouseClick(w->imgTabHair, Qt::LeftButton);
        const QPointF home = w->imgHair->pos();
        bool failed = false;
        QObject scope;
        connect(w->imgHair, &QGraphicsObject::xChanged, &scope, [&] {
            if (failed || w->imgHair->x() >= home.x()) return;
            failed = true;
            ScopedResource broken("res_bg", {1, 2, 3, 4});
            QTest::mouseClick(w->imgTabBKG, Qt::LeftButton);
        });
        ClickCell(*w, 1);
        QVERIFY(failed);
        QCOMPARE(ShownMessages().size(), 1);
        QVERIFY(!w->FChanging);
        QCOMPARE(w->imgHair->pos(), home);
        QCOMPARE(w->imgHair->TagObject->miIndex, 1);
    }

    // A change without an item, or while one runs, does nothing and holds nothing.
    void changeGuards() {
        auto w = MakeWindow();
        QVERIFY(w);
        const QList<qint64> keys = Keys(*w);
        w->changeBoxItemClick(nullptr, nullptr);
        TListBoxItem bare;
        w->changeBoxItemClick(nullptr, &bare);
        w->FChanging = true;
        w->changeBoxItemClick(nullptr, w->changeBox->ItemByIndex(0));
        QCOMPARE(Keys(*w), keys);
        w->FChanging = false;
    }

    // The random face renews hand, face, hair, eyes, nose, mouth and brows in their colours and
    // keeps glasses, decoration, background, the tab, the list and the colour box.
    void randomFace() {
        auto w = MakeWindow();
        QVERIFY(w);
        QTest::mouseClick(w->imgTabGlass, Qt::LeftButton);
        ClickCell(*w, 1);
        QTest::mouseClick(w->imgTabHair, Qt::LeftButton);
        QTest::mouseClick(w->imgColor[3], Qt::LeftButton);
        w->changeBox->SetItemIndex(1);
        const QList<qint64> before = Keys(*w);
        QList<int> indices;
        for (int t = 0; t < FACE_ITEM_COUNT; ++t) indices << w->Layer(TYPE_FACE_ITEM(t))->TagObject->miIndex;

        QTest::mouseClick(w->imgTabRandom, Qt::LeftButton);

        const QList<qint64> after = Keys(*w);
        for (int t = 0; t < FACE_ITEM_COUNT; ++t) {
            const auto type = TYPE_FACE_ITEM(t);
            const bool kept = type == fiGlasses || type == fiDecor || type == fiBG;
            QCOMPARE(after[t] == before[t], kept);
            if (kept) QCOMPARE(w->Layer(type)->TagObject->miIndex, indices[t]);
        }
        QCOMPARE(FaceIndex, w->imgFace->TagObject->miIndex);
        QVERIFY(PaintedIn(w->imgHair->Bitmap(), 0xFF975F10));
        QCOMPARE(w->imgHair->TagObject->miColor, TColor(0xFF975F10));
        QCOMPARE(w->FCurrentImage, w->imgHair);
        QCOMPARE(w->changeBox->ItemIndex(), 1);
        QCOMPARE(w->cmbColor->Value(), 0xFF975F10u);
    }

    void swatches_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<uint>("colour");
        const uint table[] = {0, 0xFF381508, 0xFF434343, 0xFF975F10, 0xFF5A5908, 0xFF1F3F74, 0xFF1F7437, 0xFF6B1BA8,
                              0xFFCB40A9, 0xFF95844A, 0xFFD22A2A, 0xFFA96383, 0xFFED9F18, 0xFFE4AD80, 0xFFD57A5A,
                              0xFF956D58};
        for (int n = 1; n <= 16; ++n) QTest::addRow("swatch %d", n) << n << table[n - 1];
    }
    void swatches() {
        QFETCH(int, tag);
        QFETCH(uint, colour);
        auto w = MakeWindow();
        QVERIFY(w);
        QTest::mouseClick(w->imgTabEyes, Qt::LeftButton);
        QTest::mouseClick(w->imgColor[8], Qt::LeftButton);  // start from another colour
        QTest::mouseClick(w->imgColor[size_t(tag - 1)], Qt::LeftButton);
        QCOMPARE(w->cmbColor->Value(), TAlphaColor(colour));
        QCOMPARE(w->imgEyes->TagObject->miColor, TColor(colour));
        TBitmap own;
        FaceRes->GetBitmap(own, fiEye, w->imgEyes->TagObject->miIndex, ifFile);
        if (colour == 0) QCOMPARE(w->imgEyes->Bitmap().Image(), own.Image());
        else QVERIFY(PaintedIn(w->imgEyes->Bitmap(), colour));
    }

    void swatchSenderRules() {
        auto w = MakeWindow();
        QVERIFY(w);
        QTest::mouseClick(w->imgTabNose, Qt::LeftButton);
        QTest::mouseClick(w->imgColor[2], Qt::LeftButton);
        TDerivedImage derived;
        derived.Tag = 5;
        w->imgColor1Click(&derived);
        w->imgColor1Click(w->changeBox);
        QCOMPARE(w->imgNose->TagObject->miColor, TColor(0xFF434343));
        for (int tag : {0, -1, 17}) {
            TImage plain;
            plain.Tag = tag;
            w->imgColor1Click(&plain);
            QCOMPARE(w->imgNose->TagObject->miColor, 0);
        }
        // The background takes no colour; the box still shows the swatch.
        QTest::mouseClick(w->imgTabBKG, Qt::LeftButton);
        const qint64 back = w->imgBack->Bitmap().Image().cacheKey();
        QTest::mouseClick(w->imgColor[6], Qt::LeftButton);
        QCOMPARE(w->cmbColor->Value(), 0xFF1F7437u);
        QCOMPARE(w->imgBack->TagObject->miColor, 0);
        QCOMPARE(w->imgBack->Bitmap().Image().cacheKey(), back);
        QTest::mouseClick(w->imgTabBKG, Qt::LeftButton);
        QCOMPARE(w->cmbColor->Value(), 0u);
    }

    // A colour with alpha 00 makes the part invisible, also after a part change; the face is
    // recoloured over the background shown; reset clears every colour without reloading.
    void colourBoxAndReset() {
        auto w = MakeWindow();
        QVERIFY(w);
        QTest::mouseClick(w->imgTabMouth, Qt::LeftButton);
        w->cmbColor->SetValue(0x00FF8040);
        QCOMPARE(w->imgMouth->TagObject->miColor, TColor(0x00FF8040));
        QVERIFY(FullyTransparent(w->imgMouth->Bitmap()));
        ClickCell(*w, 1);
        QVERIFY(FullyTransparent(w->imgMouth->Bitmap()));

        // The drop-down reports each change at once, and cancelling puts the colour back.
        w->cmbColor->DropDown();
        w->cmbColor->Panel()->setCurrentColor(QColor::fromRgba(0x80102030));
        QCOMPARE(w->imgMouth->TagObject->miColor, TColor(0x80102030));
        w->cmbColor->Panel()->reject();
        QCOMPARE(w->imgMouth->TagObject->miColor, TColor(0x00FF8040));

        QTest::mouseClick(w->imgTabFace, Qt::LeftButton);
        QTest::mouseClick(w->imgColor[1], Qt::LeftButton);
        TBitmap expected;
        FaceRes->GetBitmapWithMask(expected, w->imgBack->Bitmap(), fiFace, w->imgFace->TagObject->miIndex, ifFile,
                                   0xFF381508);
        QCOMPARE(w->imgFace->Bitmap().Image(), expected.Image());

        const QList<qint64> keys = Keys(*w);
        w->FaceResetColor();
        for (int t = 0; t < FACE_ITEM_COUNT; ++t) QCOMPARE(w->Layer(TYPE_FACE_ITEM(t))->TagObject->miColor, 0);
        QCOMPARE(Keys(*w), keys);
    }

    // Strict thresholds: 20 and 50 do nothing, 20.5 and 50.5 act; a diagonal does both.
    void swipeThresholds_data() {
        QTest::addColumn<float>("dx");
        QTest::addColumn<float>("dy");
        QTest::addColumn<int>("nudge");
        QTest::addColumn<int>("step");
        QTest::newRow("down 20") << 0.f << 20.f << 0 << 0;
        QTest::newRow("down 20.5") << 0.f << 20.5f << 1 << 0;
        QTest::newRow("up 20") << 0.f << -20.f << 0 << 0;
        QTest::newRow("up 20.5") << 0.f << -20.5f << -1 << 0;
        QTest::newRow("long down") << 0.f << 300.f << 1 << 0;
        QTest::newRow("right 50") << 50.f << 0.f << 0 << 0;
        QTest::newRow("right 50.5") << 50.5f << 0.f << 0 << -1;
        QTest::newRow("left 50") << -50.f << 0.f << 0 << 0;
        QTest::newRow("left 50.5") << -50.5f << 0.f << 0 << 1;
        QTest::newRow("left and down") << -60.f << 30.f << 1 << 1;
    }
    void swipeThresholds() {
        QFETCH(float, dx);
        QFETCH(float, dy);
        QFETCH(int, nudge);
        QFETCH(int, step);
        auto w = MakeWindow();
        QVERIFY(w);
        QTest::mouseClick(w->imgTabBKG, Qt::LeftButton);
        const int n = w->changeBox->Count();
        w->changeBox->SetItemIndex(1);
        SwipeBy(*w, dx, dy);
        QCOMPARE(w->imgBack->y(), qreal(nudge));
        QCOMPARE(w->changeBox->ItemIndex(), (1 + step + n) % n);
        if (step) QCOMPARE(w->imgBack->TagObject->miIndex, (1 + step + n) % n);
        QVERIFY(!w->FisMouseDown);
    }

    // The same with real mouse events on the view, in whole canvas units.
    void swipeWithMouse() {
        auto w = MakeWindow();
        QVERIFY(w);
        QTest::mouseClick(w->imgTabBKG, Qt::LeftButton);
        Swipe(*w, {320, 500}, {320, 520});
        QCOMPARE(w->imgBack->y(), 0.0);
        Swipe(*w, {320, 500}, {320, 521});
        QCOMPARE(w->imgBack->y(), 1.0);
        Swipe(*w, {320, 500}, {250, 500});
        QCOMPARE(w->changeBox->ItemIndex(), 0);
        // A right press after a left press cancels it.
        QTest::mousePress(w->slCanvas->viewport(), Qt::LeftButton, {}, ViewPoint(*w, 320, 500));
        QTest::mousePress(w->slCanvas->viewport(), Qt::RightButton, {}, ViewPoint(*w, 320, 500));
        QTest::mouseRelease(w->slCanvas->viewport(), Qt::RightButton, {}, ViewPoint(*w, 320, 500));
        QTest::mouseRelease(w->slCanvas->viewport(), Qt::LeftButton, {}, ViewPoint(*w, 320, 600));
        QCOMPARE(w->imgBack->y(), 1.0);
        // A press on the logo starts no swipe.
        QTest::mousePress(w->slCanvas->viewport(), Qt::LeftButton, {}, ViewPoint(*w, 500, 1100));
        QVERIFY(!w->FisMouseDown);
        QTest::mouseRelease(w->slCanvas->viewport(), Qt::LeftButton, {}, ViewPoint(*w, 500, 1100));
    }

    // Nudges stay within 20 units of the default top; face, hair and hand never move.
    void nudgeRange() {
        auto w = MakeWindow();
        QVERIFY(w);
        QTest::mouseClick(w->imgTabEyes, Qt::LeftButton);
        for (int i = 0; i < 21; ++i) SwipeBy(*w, 0, 30);
        QCOMPARE(w->imgEyes->y(), 236.0);
        for (int i = 0; i < 40; ++i) SwipeBy(*w, 0, -30);
        QCOMPARE(w->imgEyes->y(), 196.0);
        SwipeBy(*w, 0, -30);
        QCOMPARE(w->imgEyes->y(), 196.0);
        QCOMPARE(w->imgEyes->TagObject->miY, 216);
        for (auto tab : {w->imgTabFace, w->imgTabHair, w->imgTabHand}) {
            QTest::mouseClick(tab, Qt::LeftButton);
            const qreal y = w->FCurrentImage->y();
            SwipeBy(*w, 0, 30);
            SwipeBy(*w, 0, -90);
            QCOMPARE(w->FCurrentImage->y(), y);
        }
    }

    // Next and previous wrap around, from a fresh list too; an empty list passes no item.
    void wrapAround() {
        auto w = MakeWindow();
        QVERIFY(w);
        const int last = w->changeBox->Count() - 1;
        QVERIFY(last > 0);
        SwipeBy(*w, -60, 0);
        QCOMPARE(w->changeBox->ItemIndex(), 0);
        QCOMPARE(w->imgHand->TagObject->miIndex, 0);
        SwipeBy(*w, 60, 0);
        QCOMPARE(w->changeBox->ItemIndex(), last);
        QCOMPARE(w->imgHand->TagObject->miIndex, last);
        SwipeBy(*w, -60, 0);
        QCOMPARE(w->imgHand->TagObject->miIndex, 0);
        QTest::mouseClick(w->imgTabHand, Qt::LeftButton);
        SwipeBy(*w, 60, 0);
        QCOMPARE(w->imgHand->TagObject->miIndex, last);

        w->CleanChangeBox();
        const QList<qint64> keys = Keys(*w);
        SwipeBy(*w, -60, 0);
        SwipeBy(*w, 60, 0);
        QCOMPARE(w->changeBox->ItemIndex(), -1);
        QCOMPARE(Keys(*w), keys);
        QVERIFY(!w->FChanging);
        QTest::mouseClick(w->imgTabHand, Qt::LeftButton);
        ClickCell(*w, 1);
        QCOMPARE(w->imgHand->TagObject->miIndex, 1);
    }

    void logoDrag() {
        auto w = MakeWindow();
        QVERIFY(w);
        QWidget* view = w->slCanvas->viewport();
        // The first move of a drag snaps the logo into its range.
        QTest::mousePress(view, Qt::LeftButton, {}, ViewPoint(*w, 400, 1050));
        QVERIFY(w->DownLogo);
        QVERIFY(!w->FisMouseDown);
        MoveTo(*w, {400, 1050}, Qt::LeftButton);
        QCOMPARE(w->imgIcon->pos(), QPointF(382, 994));
        MoveTo(*w, {-40, -40}, Qt::LeftButton);
        QCOMPARE(w->imgIcon->pos(), QPointF(-30, -30));
        MoveTo(*w, {0, 0}, Qt::LeftButton);
        QCOMPARE(w->imgIcon->pos(), QPointF(-16, -30));
        MoveTo(*w, {639, 1135}, Qt::LeftButton);
        QCOMPARE(w->imgIcon->pos(), QPointF(382, 994));
        QTest::mouseRelease(view, Qt::LeftButton, {}, ViewPoint(*w, 639, 1135));
        QVERIFY(!w->DownLogo);
        // Without a held press the logo stays.
        MoveTo(*w, {450, 1050}, Qt::NoButton);
        QCOMPARE(w->imgIcon->pos(), QPointF(382, 994));
        // A right release during a drag ends it.
        QTest::mousePress(view, Qt::LeftButton, {}, ViewPoint(*w, 450, 1050));
        QTest::mousePress(view, Qt::RightButton, {}, ViewPoint(*w, 450, 1050));
        QTest::mouseRelease(view, Qt::RightButton, {}, ViewPoint(*w, 450, 1050));
        QVERIFY(!w->DownLogo);
        MoveTo(*w, {100, 100}, Qt::LeftButton);
        QCOMPARE(w->imgIcon->pos(), QPointF(382, 994));
        QTest::mouseRelease(view, Qt::LeftButton, {}, ViewPoint(*w, 450, 1050));
        // Only the logo moves itself.
        w->DownLogo = true;
        w->imgIconMouseMove(w->slCanvas->Root(), {}, 0, 0);
        QCOMPARE(w->imgIcon->pos(), QPointF(382, 994));
        w->DownLogo = false;
    }

    void back_data() {
        QTest::addColumn<int>("pack");
        QTest::newRow("same pack") << 1;
        QTest::newRow("other pack") << 2;
    }
    void back() {
        QFETCH(int, pack);
        auto w = MakeWindow();
        QVERIFY(w);
        QTest::mouseClick(w->imgTabEyes, Qt::LeftButton);
        SwipeBy(*w, 0, 30);
        QTest::mouseClick(w->imgColor[4], Qt::LeftButton);
        QTest::mouseClick(w->imgTabDecor, Qt::LeftButton);
        ClickCell(*w, 1);
        QTest::mouseClick(w->imgColor[4], Qt::LeftButton);
        const qint64 decor = w->imgDecor->Bitmap().Image().cacheKey();
        const qint64 background = w->imgBack->Bitmap().Image().cacheKey();
        bool hidden = false;
        QTimer::singleShot(0, w.get(), [&] {
            hidden = !w->isVisible();
            QTest::mouseClick(pack == 1 ? frmSelectPack->imgPack1 : frmSelectPack->imgPack2, Qt::LeftButton);
        });
        QTest::mouseClick(w->imgTabBack, Qt::LeftButton);
        QVERIFY(hidden);
        QVERIFY(w->isVisible());
        QCOMPARE(PackIndex, pack);
        TFaceRes expected;
        expected.LoadRes(QString("res_pack_%1").arg(pack));
        QCOMPARE(EntryCount(fiEye), expected.FaceItems(fiEye)->Count());
        for (int t = 0; t < FACE_ITEM_COUNT; ++t) QCOMPARE(w->Layer(TYPE_FACE_ITEM(t))->TagObject->miColor, 0);
        if (pack == 1) {
            QCOMPARE(w->imgDecor->Bitmap().Image().cacheKey(), decor);
            QCOMPARE(w->imgDecor->TagObject->miIndex, 1);
        } else {
            QVERIFY(w->imgDecor->Bitmap().IsEmpty());
            QCOMPARE(w->imgDecor->TagObject->miIndex, 0);
        }
        QCOMPARE(w->imgBack->Bitmap().Image().cacheKey(), background);
        QCOMPARE(w->imgEyes->y(), 217.0);
        QCOMPARE(w->FCurrentImage, w->imgHand);
        QCOMPARE(w->changeBox->Count(), EntryCount(fiHand));
        QCOMPARE(w->changeBox->ItemIndex(), -1);
        QVERIFY(ShownMessages().isEmpty());
    }

    // Glasses and decoration chosen in one pack do not outlive it: after another pack is loaded
    // a colour reloads the entry the layer starts with, not the old pack's index in the new pack
    // (out of range there, or another picture).
    void packChangeForgetsPackParts_data() {
        QTest::addColumn<int>("accessories");
        QTest::newRow("index beyond the new pack") << 4;
        QTest::newRow("index within the new pack") << 2;
    }
    void packChangeForgetsPackParts() {
        QFETCH(int, accessories);
        ScopedResource pack1("res_pack_1", FixtureFacePack(1, accessories));
        ScopedResource pack2("res_pack_2", FixtureFacePack(2, 2));
        auto w = MakeWindow();
        QVERIFY(w);
        for (TImage* tab : {w->imgTabGlass, w->imgTabDecor}) {
            QTest::mouseClick(tab, Qt::LeftButton);
            ClickCell(*w, accessories - 1);
        }
        PickPackWithBack(*w, 2);
        for (auto [tab, layer, type] : {std::tuple{w->imgTabGlass, w->imgGlass, fiGlasses},
                                        std::tuple{w->imgTabDecor, w->imgDecor, fiDecor}}) {
            QVERIFY(layer->Bitmap().IsEmpty());
            QCOMPARE(layer->TagObject->miIndex, 0);
            QTest::mouseClick(tab, Qt::LeftButton);
            QTest::mouseClick(w->imgColor[0], Qt::LeftButton);
            QTest::mouseClick(w->imgColor[3], Qt::LeftButton);
            QCOMPARE(layer->TagObject->miIndex, 0);
            QVERIFY(ShowsItsEntry(*layer, type));
        }
        QVERIFY(ShownMessages().isEmpty());
    }

    // The back button during a part change's slide: a change whose pack was replaced leaves the
    // new face alone and puts its layer back; with the same pack it applies its entry. Either
    // way each layer shows the entry its item names.
    void backDuringSlide_data() {
        QTest::addColumn<bool>("glasses");
        QTest::addColumn<int>("pack");
        QTest::newRow("glasses, other pack") << true << 2;
        QTest::newRow("hair, other pack") << false << 2;
        QTest::newRow("hair, same pack") << false << 1;
    }
    void backDuringSlide() {
        QFETCH(bool, glasses);
        QFETCH(int, pack);
        ScopedResource pack1("res_pack_1", FixtureFacePack(1, 4));
        ScopedResource pack2("res_pack_2", FixtureFacePack(2, 2));
        auto w = MakeWindow();
        QVERIFY(w);
        TLayerImage* layer = glasses ? w->imgGlass : w->imgHair;
        const TYPE_FACE_ITEM type = glasses ? fiGlasses : fiHair;
        QTest::mouseClick(glasses ? w->imgTabGlass : w->imgTabHair, Qt::LeftButton);
        const QPointF home = layer->pos();
        const int chosen = glasses ? 3 : 1;
        bool backed = false;
        QObject scope;
        connect(layer, &QGraphicsObject::xChanged, &scope, [&] {
            if (backed || layer->x() >= home.x()) return;
            backed = true;
            QTimer::singleShot(0, w.get(), [&] { PickPackWithBack(*w, pack); });
        });
        ClickCell(*w, chosen);
        QVERIFY(backed);
        QCOMPARE(PackIndex, pack);
        QVERIFY(!w->FChanging);
        QCOMPARE(layer->pos(), home);
        if (pack == 1) QCOMPARE(layer->TagObject->miIndex, chosen);
        if (glasses) QVERIFY(layer->Bitmap().IsEmpty());
        QVERIFY(ShowsItsEntry(*layer, type));
        QTest::mouseClick(glasses ? w->imgTabGlass : w->imgTabHair, Qt::LeftButton);
        QTest::mouseClick(w->imgColor[3], Qt::LeftButton);
        QVERIFY(ShowsItsEntry(*layer, type));
        QVERIFY(ShownMessages().isEmpty());
    }

    // A failing step of the back button still shows the window again.
    void backFailure() {
        auto w = MakeWindow();
        QVERIFY(w);
        ScopedResource broken("res_pack_2", {1, 2, 3, 4});
        QTimer::singleShot(0, w.get(), [] { QTest::mouseClick(frmSelectPack->imgPack2, Qt::LeftButton); });
        QTest::mouseClick(w->imgTabBack, Qt::LeftButton);
        QCOMPARE(ShownMessages().size(), 1);
        QVERIFY(w->isVisible());
    }

    void proposedFileName() {
        QCOMPARE(ProposedFileName(QDateTime(QDate(2015, 3, 9), QTime(14, 5, 33))),
                 QString("Zentalo_2015-14-09_14-05-33.png"));
        QCOMPARE(ProposedFileName(QDateTime(QDate(2015, 3, 9), QTime(9, 0, 0))),
                 QString("Zentalo_2015-09-09_09-00-00.png"));
        QCOMPARE(ProposedFileName(QDateTime(QDate(2016, 12, 25), QTime(8, 7, 6))),
                 QString("Zentalo_2016-08-25_08-07-06.png"));
    }

    // The dialog's settings, a saved picture's size, and its transparent top after a nudge.
    void save() {
        auto w = MakeWindow();
        QVERIFY(w);
        QTemporaryDir dir;
        QTest::mouseClick(w->imgTabBKG, Qt::LeftButton);
        for (int i = 0; i < 5; ++i) SwipeBy(*w, 0, 30);
        QCOMPARE(w->imgBack->y(), 5.0);
        TSaveDialog seen;
        TSaveDialog::ExecuteHook = [&](TSaveDialog& d) {
            seen.Filter = d.Filter;
            seen.DefaultExt = d.DefaultExt;
            seen.FileName = d.FileName;
            seen.InitialDir = d.InitialDir;
            d.FileName = dir.filePath("face");
            return true;
        };
        QTest::mouseClick(w->imgTabSave, Qt::LeftButton);
        QCOMPARE(seen.Filter, QString("png gile|*.png"));
        QCOMPARE(seen.DefaultExt, QString(".png"));
        QVERIFY(QRegularExpression("^Zentalo_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.png$").match(seen.FileName).hasMatch());
        QCOMPARE(seen.InitialDir, InitialSaveFolder());
        QVERIFY(ShownMessages().isEmpty());
        QImage saved(dir.filePath("face.png"));
        QCOMPARE(QImageReader(dir.filePath("face.png")).format(), QByteArray("png"));
        QCOMPARE(saved.size(), QSize(640, 1136));
        QCOMPARE(qAlpha(saved.pixel(5, 2)), 0);
        QCOMPARE(qAlpha(saved.pixel(5, 10)), 255);
        QVERIFY(w->imgTabSave->isEnabled());
    }

    // Cancel writes nothing; a failed write reports, keeps an existing file and the button works.
    void saveFailures() {
        auto w = MakeWindow();
        QVERIFY(w);
        QTemporaryDir dir;
        TSaveDialog::ExecuteHook = [](TSaveDialog&) { return false; };
        QTest::mouseClick(w->imgTabSave, Qt::LeftButton);
        QVERIFY(QDir(dir.path()).isEmpty());
        QVERIFY(w->imgTabSave->isEnabled());

        QFile blocker(dir.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QFile keep(dir.filePath("keep.xyz"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.write("precious");
        keep.close();
        const QStringList targets = {dir.filePath("not-a-folder/face.png"), dir.filePath("keep.xyz")};
        for (const QString& target : targets) {
            TSaveDialog::ExecuteHook = [target](TSaveDialog& d) {
                d.FileName = target;
                return true;
            };
            QTest::mouseClick(w->imgTabSave, Qt::LeftButton);
            QVERIFY(w->imgTabSave->isEnabled());
        }
        QCOMPARE(ShownMessages().size(), 2);
        QCOMPARE(ShownMessages().last(), QString("Saving bitmap failed."));
        QVERIFY(keep.open(QIODevice::ReadOnly));
        QCOMPARE(keep.readAll(), QByteArray("precious"));

        TSaveDialog::ExecuteHook = [&](TSaveDialog& d) {
            d.FileName = dir.filePath("later.png");
            return true;
        };
        QTest::mouseClick(w->imgTabSave, Qt::LeftButton);
        QVERIFY(QFile::exists(dir.filePath("later.png")));
    }

    // A failed write names the file and gives the system's reason.
    void saveFailureMessages_data() {
        QTest::addColumn<QString>("target");  // inside the test's folder
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << "missing/face.png" << "No such file or directory";
        QTest::newRow("folder is a file") << "file/face.png" << "Not a directory";
        QTest::newRow("read-only folder") << "read-only/face.png" << "Permission denied";
    }
    void saveFailureMessages() {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        // Root writes into any folder, whatever its permissions.
        if (QTest::currentDataTag() == QByteArray("read-only folder") && geteuid() == 0)
            QSKIP("root may write into a folder without write permission");
        QTemporaryDir dir;
        QFile file(dir.filePath("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(QDir(dir.path()).mkdir("read-only"));
        QVERIFY(QFile::setPermissions(dir.filePath("read-only"), QFile::ReadOwner | QFile::ExeOwner));
        auto w = MakeWindow();
        QVERIFY(w);
        const QString path = dir.filePath(target);
        TSaveDialog::ExecuteHook = [path](TSaveDialog& d) {
            d.FileName = path;
            return true;
        };
        QTest::mouseClick(w->imgTabSave, Qt::LeftButton);
        QCOMPARE(ShownMessages(), QStringList(QString("Saving \"%1\" failed: %2").arg(path, reason)));
        QVERIFY(w->imgTabSave->isEnabled());
    }

    // Failed saves clicked with the mouse are each reported once and leave nothing behind: the
    // failure is handled before control returns to Qt, so Qt's own clean-up of the click runs.
    void failedSavesLeakNothing() {
        auto w = MakeWindow();
        QVERIFY(w);
        QTemporaryDir dir;
        TSaveDialog::ExecuteHook = [&](TSaveDialog& d) {
            d.FileName = dir.filePath("missing/face.png");
            return true;
        };
        for (int i = 1; i <= 5; ++i) {
            QTest::mouseClick(w->imgTabSave, Qt::LeftButton);
            QCOMPARE(ShownMessages().size(), i);
            QVERIFY(w->imgTabSave->isEnabled());
        }
        QVERIFY(NoLeaks());
    }

    void saveDialogSettings_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qt");
        QTest::newRow("one") << "png gile|*.png" << "png gile (*.png)";
        QTest::newRow("two") << "Pictures|*.png;*.jpg|All|*" << "Pictures (*.png *.jpg);;All (*)";
    }
    void saveDialogSettings() {
        QFETCH(QString, filter);
        QFETCH(QString, qt);
        QCOMPARE(TSaveDialog::QtFilter(filter), qt);
        QCOMPARE(TSaveDialog::WithDefaultExt("/d/face", ".png"), QString("/d/face.png"));
        QCOMPARE(TSaveDialog::WithDefaultExt("/d.x/face", "png"), QString("/d.x/face.png"));
        QCOMPARE(TSaveDialog::WithDefaultExt("/d/face.jpg", ".png"), QString("/d/face.jpg"));
    }

    // The opener starts on its own with the address as its one argument, so the click returns
    // at once however long the opener runs: a stand-in opener, and the system's opener running a
    // browser in the foreground (as it does without a desktop). The opener holds none of our
    // output channels, and one that cannot start is not reported.
    void web_data() {
        QTest::addColumn<bool>("systemOpener");
        QTest::newRow("opener") << false;
        QTest::newRow("system opener, browser in the foreground") << true;
    }
    void web() {
        QFETCH(bool, systemOpener);
        const QString xdgOpen = QStandardPaths::findExecutable("xdg-open");
        if (systemOpener && xdgOpen.isEmpty()) QSKIP("no xdg-open");
        auto w = MakeWindow();
        QVERIFY(w);
        QTemporaryDir dir;
        const QString slow = dir.filePath("slow");
        const QString seen = dir.filePath("seen");
        QFile script(slow);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // It records its arguments and where its output goes, then outlasts the click.
        script.write(QString("#!/bin/sh\nout=$(readlink /proc/$$/fd/1)\necho \"$out\" > '%1.out'\n"
                             "printf '%s\\n' \"$#\" \"$@\" > '%1.part'\nmv '%1.part' '%1'\nsleep 5\n")
                         .arg(seen)
                         .toUtf8());
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        const QByteArray browser = qgetenv("BROWSER");
        const auto restore = qScopeGuard([&] {
            if (browser.isNull()) qunsetenv("BROWSER");
            else qputenv("BROWSER", browser);
        });
        if (systemOpener) {
            TMisc::OpenCommand = xdgOpen;
            qputenv("BROWSER", slow.toLocal8Bit());
        } else {
            TMisc::OpenCommand = slow;
        }

        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(w->imgTabWeb, Qt::LeftButton);
        QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(seen), 10000);
        QFile args(seen);
        QVERIFY(args.open(QIODevice::ReadOnly));
        QCOMPARE(args.readAll(), QByteArray("1\nhttps://zentalo.example/\n"));
        QFile output(seen + ".out");
        QVERIFY(output.open(QIODevice::ReadOnly));
        QCOMPARE(output.readAll().trimmed(), QByteArray("/dev/null"));

        TMisc::OpenCommand = dir.filePath("missing");
        QTest::mouseClick(w->imgTabWeb, Qt::LeftButton);
        QVERIFY(ShownMessages().isEmpty());
    }
};

ZT_EDITOR_TEST_MAIN(TestEditorHandlers)
#include "test_editor_handlers.moc"
