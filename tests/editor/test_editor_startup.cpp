// Start-up, the pack choice window, the main window's sizing, caption, layers and first face,
// the part tabs with the thumbnail list, and the application-wide exception handler.
#include <QBuffer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSemaphore>
#include <QStyleFactory>
#include <QThreadPool>
#include <QTimer>
#include <optional>

#include "EditorTestUtil.h"
#include "Program.h"
#include "ThumbnailBatch.h"

namespace {

// Collects every top-level widget that is a main window, so the start-up tests can show that none
// exists before a cover is clicked and none is left after ShutDown.
QList<TfrmZentalo*> MainWindows() {
    QList<TfrmZentalo*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* m = qobject_cast<TfrmZentalo*>(w)) found << m;
    }
    return found;
}

// The glows of the ten part tabs that are on.
QStringList LitTabs(const TfrmZentalo& W) {
    // A tab counts as lit when its graphics effect is enabled. Names come back in the fixed tab
    // order, so comparing with a one-name list checks that exactly that tab glows.
    QStringList lit;
    for (TImage* tab : {W.imgTabFace, W.imgTabHair, W.imgTabBrow, W.imgTabEyes, W.imgTabNose, W.imgTabMouth,
                        W.imgTabGlass, W.imgTabDecor, W.imgTabHand, W.imgTabBKG}) {
        if (tab->graphicsEffect()->isEnabled()) lit << tab->objectName();
    }
    return lit;
}

// The application's style with scroll bars of another width, for the life of the object.
class ScopedScrollBarWidth {
public:
    // Remembers the current style's name and installs a proxy over a fresh style of that name.
    // QApplication takes ownership of each style set on it, so the destructor installs another
    // fresh instance of the remembered style rather than reusing the earlier object.
    explicit ScopedScrollBarWidth(int Width) : previous_(QApplication::style()->name()) {
        QApplication::setStyle(new Style(Width, QStyleFactory::create(previous_)));
    }
    ~ScopedScrollBarWidth() { QApplication::setStyle(QStyleFactory::create(previous_)); }

private:
    // Changes only the scroll bar extent; every other metric is answered by the base style the
    // proxy wraps.
    class Style : public QProxyStyle {
    public:
        Style(int Width, QStyle* Base) : QProxyStyle(Base), width_(Width) {}
        int pixelMetric(PixelMetric Metric, const QStyleOption* Option, const QWidget* Widget) const override {
            if (Metric == PM_ScrollBarExtent) return width_;
            return QProxyStyle::pixelMetric(Metric, Option, Widget);
        }

    private:
        int width_;
    };
    // The style's name, read before the proxy is installed, so the destructor can recreate the
    // style that was in place.
    QString previous_;
};

// Throws out of event() for QEvent::User alone, so a plain sendEvent lets an exception leave an
// event handler; every other event goes to QObject as usual.
class ThrowingObject : public QObject {
public:
    bool event(QEvent* Event) override {
        if (Event->type() == QEvent::User) throw Exception("Something went wrong.");
        return QObject::event(Event);
    }
};

// Keeps every thread of the global pool busy for the life of the object: a job then runs only
// where someone waits for it.
class ScopedBusyPool {
public:
    // Starts one blocking task per pool thread. Each task releases started and then waits on the
    // gate, and acquire(threads_) returns only when all of them are running, so every pool thread
    // is occupied once the constructor ends. The tasks hold their own copies of both shared
    // pointers, so the semaphores outlive this object while tasks still wait on them.
    ScopedBusyPool() : threads_(QThreadPool::globalInstance()->maxThreadCount()) {
        auto started = std::make_shared<QSemaphore>();
        for (int i = 0; i < threads_; ++i) {
            QThreadPool::globalInstance()->start([started, gate = gate_] {
                started->release();
                gate->acquire();
            });
        }
        started->acquire(threads_);
    }
    // Releases the gate once per task, which lets every blocked task finish. It does not wait for
    // them to end.
    ~ScopedBusyPool() { gate_->release(threads_); }
    ScopedBusyPool(const ScopedBusyPool&) = delete;
    ScopedBusyPool& operator=(const ScopedBusyPool&) = delete;

private:
    int threads_;
    // Created before the constructor body runs, because the tasks started there capture it.
    std::shared_ptr<QSemaphore> gate_ = std::make_shared<QSemaphore>();
};

}  // namespace

// The job handed to Start rethrows Failure whenever it runs. The batch therefore holds, at that
// position, a job whose result is an exception instead of a picture.
struct TThumbnailBatchTestAccess {
    // Starts a job that lets Failure escape: the pool's task stores it, as it stores a failure to
    // keep a job's result.
    static void StartFailing(TThumbnailBatch& Batch, std::exception_ptr Failure) {
        Batch.Start([Failure]() -> TThumbnailBatch::Result { std::rethrow_exception(Failure); });
    }
};

class TestEditorStartup : public QObject {
    Q_OBJECT

private slots:
    // QTest calls init before every test function, so each test begins after ResetEnvironment with
    // its default arguments.
    void init() { ResetEnvironment(); }

    // No main window exists until a cover is clicked; the right cover loads pack 2.
    void startUpOrder() {
        QVERIFY(MainWindows().isEmpty());
        bool checked = false;
        // The zero timer fires only once StartUp is processing events, so these checks run while
        // the pack window waits for a choice. A failing QVERIFY here returns only from the lambda;
        // checked then stays false, and the check after StartUp reports it.
        QTimer::singleShot(0, [&] {
            QVERIFY(frmSelectPack && frmSelectPack->isVisible());
            QVERIFY(MainWindows().isEmpty());
            // The logos choose nothing; the window stays open.
            QTest::mouseClick(frmSelectPack->imgIcon, Qt::LeftButton, {}, frmSelectPack->imgIcon->rect().center());
            QVERIFY(frmSelectPack && frmSelectPack->isVisible());
            checked = true;
            QTest::mouseClick(frmSelectPack->imgPack2, Qt::LeftButton);
        });
        // Returns after the click on the second cover has produced the main window.
        StartUp();
        QVERIFY(checked);
        QCOMPARE(PackIndex, 2);
        QVERIFY(frmZentalo && frmZentalo->isVisible());
        QCOMPARE(MainWindows().size(), 1);
        // A separately loaded copy of pack 2 gives the expected entry count for each item type, so
        // every type must match pack 2 and not the other pack.
        TFaceRes pack2;
        pack2.LoadRes("res_pack_2");
        for (int t = 0; t < FACE_ITEM_COUNT; ++t) {
            QCOMPARE(EntryCount(TYPE_FACE_ITEM(t)), pack2.FaceItems(TYPE_FACE_ITEM(t))->Count());
        }
        // Afterwards no main window may remain among the top-level widgets.
        ShutDown();
        QVERIFY(MainWindows().isEmpty());
    }

    // Closing the choice in another way keeps the previous pack.
    void packChoiceClosedOtherwise() {
        // Running the close once for each starting value shows that PackIndex keeps whatever it
        // held, rather than landing on one fixed value.
        for (int previous : {1, 2}) {
            PackIndex = previous;
            QTimer::singleShot(0, [] { frmSelectPack->close(); });
            ShowSelectPackForm();
            QCOMPARE(PackIndex, previous);
        }
        QTimer::singleShot(0, [] { QTest::mouseClick(frmSelectPack->imgPack1, Qt::LeftButton); });
        ShowSelectPackForm();
        QCOMPARE(PackIndex, 1);
        QVERIFY(!frmSelectPack);
    }

    // The expected corners equal (screen − window) / 2, truncated toward zero, for the 568 x 468
    // window. For example, (1920 − 568) / 2 = 676 and (1080 − 468) / 2 = 306. A height of 467
    // gives −0.5, which becomes 0; a height of 400 gives −34; and 1439.9 wide gives 435.95, which
    // becomes 435.
    void packWindowPlacement_data() {
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("1920x1080") << QSizeF(1920, 1080) << QPoint(676, 306);
        QTest::newRow("1365 wide") << QSizeF(1365, 900) << QPoint(398, 216);
        QTest::newRow("467 high") << QSizeF(1000, 467) << QPoint(216, 0);
        QTest::newRow("400 high") << QSizeF(1000, 400) << QPoint(216, -34);
        QTest::newRow("fractions truncate") << QSizeF(1439.9, 1079.9) << QPoint(435, 305);
    }
    void packWindowPlacement() {
        QFETCH(QSizeF, screen);
        QFETCH(QPoint, place);
        ResetEnvironment(screen);
        TfrmSelectPack form;
        QCOMPARE(QPoint(form.Left(), form.Top()), place);
        QCOMPARE(form.size(), QSize(568, 468));
        QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(form.testAttribute(Qt::WA_TranslucentBackground));
    }

    // A query that returns no value stands for having no screen. GetScreenSize then reports false
    // and leaves its argument at 7 x 9, and the window falls back to 842 x 664, the same as the
    // smallest rows of the sizing table.
    void noScreenService() {
        ScreenSizeQuery = [] { return std::optional<QSizeF>(); };
        TSize size{7, 9};
        QVERIFY(!GetScreenSize(size));
        QCOMPARE(size.cx, 7);
        QCOMPARE(size.cy, 9);
        auto window = std::make_unique<TfrmZentalo>();
        QCOMPARE(window->size(), QSize(842, 664));
        QCOMPARE(window->slCanvas->PositionX(), -74.0f);
        QCOMPARE(window->slCanvas->Scale(), 1.0f);
    }

    // The shadow of a cover shows exactly while the mouse is over it.
    void coverHoverShadow() {
        TfrmSelectPack form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!form.sePack1->isEnabled() && !form.sePack2->isEnabled());
        QTest::mouseMove(&form, QPoint(100, 300));
        QTRY_VERIFY(form.sePack1->isEnabled());
        QVERIFY(!form.sePack2->isEnabled());
        QTest::mouseMove(&form, QPoint(400, 300));
        QTRY_VERIFY(form.sePack2->isEnabled());
        QVERIFY(!form.sePack1->isEnabled());
    }

    // The rows mark the height thresholds. A height of 1440 or more gives 992 x 1236; 900 to 1439
    // gives 992 x 836; 700 to 899 gives 992 x 676; below 700 gives 842 x 664. The corner follows
    // (screen − size) / 2, for example (1439 − 836) / 2 = 301.5, which becomes 301.
    void mainWindowSizing_data() {
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("panel");
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("columns");
        QTest::addColumn<float>("canvasX");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<float>("cell");
        // The cell size is the panel width divided by the column count, minus 10. That gives 350 /
        // 2 − 10 = 165, 500 / 3 − 10 ≈ 156.7, and 600 / 3 − 10 = 190.
        QTest::newRow("2560x1440") << QSizeF(2560, 1440) << QSize(992, 1236) << 350 << 1.0f << 2 << 1.0f
                                   << QPoint(784, 102) << 165.0f;
        QTest::newRow("1439") << QSizeF(2560, 1439) << QSize(992, 836) << 500 << 0.62f << 3 << 47.6f
                              << QPoint(784, 301) << 500.0f / 3 - 10;
        QTest::newRow("1920x1080") << QSizeF(1920, 1080) << QSize(992, 836) << 500 << 0.62f << 3 << 47.6f
                                   << QPoint(464, 122) << 500.0f / 3 - 10;
        QTest::newRow("900") << QSizeF(1920, 900) << QSize(992, 836) << 500 << 0.62f << 3 << 47.6f
                             << QPoint(464, 32) << 500.0f / 3 - 10;
        QTest::newRow("899") << QSizeF(1920, 899) << QSize(992, 676) << 600 << 0.48f << 3 << 42.4f
                             << QPoint(464, 111) << 190.0f;
        QTest::newRow("1366x768") << QSizeF(1366, 768) << QSize(992, 676) << 600 << 0.48f << 3 << 42.4f
                                  << QPoint(187, 46) << 190.0f;
        QTest::newRow("700") << QSizeF(1366, 700) << QSize(992, 676) << 600 << 0.48f << 3 << 42.4f
                             << QPoint(187, 12) << 190.0f;
        QTest::newRow("699") << QSizeF(1366, 699) << QSize(842, 664) << 350 << 1.0f << 2 << -74.0f
                             << QPoint(262, 17) << 165.0f;
        QTest::newRow("1024x600") << QSizeF(1024, 600) << QSize(842, 664) << 350 << 1.0f << 2 << -74.0f
                                  << QPoint(91, -32) << 165.0f;
    }
    void mainWindowSizing() {
        QFETCH(QSizeF, screen);
        QFETCH(QSize, size);
        QFETCH(int, panel);
        QFETCH(float, scale);
        QFETCH(int, columns);
        QFETCH(float, canvasX);
        QFETCH(QPoint, place);
        QFETCH(float, cell);
        ResetEnvironment(screen);
        auto w = std::make_unique<TfrmZentalo>();
        // The global form size must agree with the widget's size, and equal minimum and maximum
        // sizes make the window fixed-size.
        QCOMPARE(QSize(FormWidth, FormHeight), size);
        QCOMPARE(w->size(), size);
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->plPreview->width(), panel);
        QCOMPARE(w->slCanvas->Scale(), scale);
        QCOMPARE(ThumbColumns, columns);
        QCOMPARE(w->slCanvas->PositionX(), canvasX);
        QCOMPARE(w->slCanvas->PositionY(), 50.0f);
        QCOMPARE(QPoint(w->Left(), w->Top()), place);
        QCOMPARE(w->changeBox->ItemWidth(), cell);
        QCOMPARE(w->changeBox->ItemHeight(), cell);
    }

    // Only the exact language "zh" selects the Chinese caption and logo. Upper-case "ZH" falls
    // back to English, so the match is case-sensitive.
    void captionAndLogo_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("logo");
        QTest::newRow("zh") << "zh" << QString::fromUtf8("赞塔洛 - zentalo.example") << "res_logo_cn";
        QTest::newRow("en") << "en" << "Zentalo - zentalo.example" << "res_logo_en";
        QTest::newRow("ZH is not zh") << "ZH" << "Zentalo - zentalo.example" << "res_logo_en";
        QTest::newRow("no locale") << "" << "Zentalo - zentalo.example" << "res_logo_en";
    }
    void captionAndLogo() {
        QFETCH(QString, lang);
        QFETCH(QString, caption);
        QFETCH(QString, logo);
        ResetEnvironment({2560, 1440}, lang);
        // For this row the language query is replaced by one that returns no value at all, so the
        // fallback is tested without any language being reported.
        if (lang.isEmpty()) LangIdQuery = [] { return std::optional<QString>(); };
        auto w = std::make_unique<TfrmZentalo>();
        QCOMPARE(w->windowTitle(), caption);
        TBitmap expected;
        TResourceStream stream(logo.toStdString());
        expected.LoadFromStream(stream);
        // The expected logo is decoded independently from the named resource, and the test
        // compares its pixels with the icon's.
        QCOMPARE(w->imgIcon->Bitmap().Image(), expected.Image());
    }

    // Every layer must carry its own tag item, with its type, colour 0, the position and size of
    // its FACE_ITEM_LAYOUT row, and hit testing off. Glasses and decor start empty at index 0;
    // every other layer has a picture and an index below its entry count. The hand tab starts out
    // current.
    void stateAfterCreation() {
        auto w = MakeWindow();
        QVERIFY(w);
        const Qt::WindowFlags flags = w->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        for (int t = 0; t < FACE_ITEM_COUNT; ++t) {
            const auto type = TYPE_FACE_ITEM(t);
            TLayerImage* layer = w->Layer(type);
            const auto& row = FACE_ITEM_LAYOUT[type];
            QVERIFY(layer->TagObject);
            QCOMPARE(layer->TagObject->moType, type);
            QCOMPARE(layer->TagObject->miColor, 0);
            QCOMPARE(layer->pos(), QPointF(row.miX, row.miY));
            QCOMPARE(QSizeF(layer->Width(), layer->Height()), QSizeF(row.miWidth, row.miHeight));
            QVERIFY(!layer->HitTest());
            if (type == fiGlasses || type == fiDecor) {
                QVERIFY(layer->Bitmap().IsEmpty());
                QCOMPARE(layer->TagObject->miIndex, 0);
            } else {
                QVERIFY(!layer->Bitmap().IsEmpty());
                QVERIFY(layer->TagObject->miIndex < EntryCount(type));
            }
        }
        QCOMPARE(FaceIndex, w->imgFace->TagObject->miIndex);
        QCOMPARE(w->imgFace->Bitmap().Width(), 380);
        QCOMPARE(w->FCurrentImage, w->imgHand);
        QCOMPARE(w->FCurrentTab, w->imgTabHand);
        QCOMPARE(LitTabs(*w), QStringList{"imgTabHand"});
        QVERIFY(!w->geWeb->isEnabled());
        QCOMPARE(w->changeBox->Count(), EntryCount(fiHand));
        QCOMPARE(w->changeBox->ItemIndex(), -1);
        QCOMPARE(w->cmbColor->Value(), 0u);
        QVERIFY(!w->FChanging && !w->FisMouseDown && !w->DownLogo);
        QCOMPARE(w->imgIcon->pos(), QPointF(384, 1000));
        QVERIFY(w->imgIcon->HitTest());
        // Toolbar places and the canvas on top of everything.
        QCOMPARE(w->imgTabWeb->geometry(), QRect(852, 0, 64, 50));
        QCOMPARE(w->img2->geometry(), QRect(842, 0, 10, 50));
        QCOMPARE(w->imgColor[15]->geometry(), QRect(750, 0, 50, 50));
        QCOMPARE(w->cmbColor->geometry(), QRect(820, 9, 69, 32));
        // A widget's children list follows its stacking order, so the canvas being last means it
        // is stacked above every sibling.
        QCOMPARE(w->children().last(), w->slCanvas);
    }

    // After any tab click exactly its glow is on, cell i carries entry i, nothing is selected, the
    // colour box shows the layer's colour, and no layer picture changes.
    void tabClicks() {
        auto w = MakeWindow();
        QVERIFY(w);
        struct Tab {
            TImage* tab;
            TLayerImage* layer;
            TYPE_FACE_ITEM type;
        };
        const Tab tabs[] = {
            {w->imgTabFace, w->imgFace, fiFace},    {w->imgTabHair, w->imgHair, fiHair},
            {w->imgTabBrow, w->imgBrow, fiBrow},    {w->imgTabEyes, w->imgEyes, fiEye},
            {w->imgTabNose, w->imgNose, fiNose},    {w->imgTabMouth, w->imgMouth, fiMouth},
            {w->imgTabGlass, w->imgGlass, fiGlasses}, {w->imgTabDecor, w->imgDecor, fiDecor},
            {w->imgTabHand, w->imgHand, fiHand},    {w->imgTabBKG, w->imgBack, fiBG},
        };
        int changes = 0;
        w->cmbColor->OnChange = [&](QObject*) { ++changes; };
        const float cell = w->changeBox->ItemWidth();
        for (const Tab& t : tabs) {
            // A colour stored but never applied: showing it must not apply it.
            const TColor colour = TColor(0xFF102030 + t.type);
            t.layer->TagObject->miColor = colour;
            QList<qint64> before;
            // QImage cache keys change when a picture is replaced or modified, so equal key lists
            // before and after prove that no layer picture was touched.
            for (int k = 0; k < FACE_ITEM_COUNT; ++k) before << w->Layer(TYPE_FACE_ITEM(k))->Bitmap().Image().cacheKey();

            // The same tab is clicked twice. The second click refills a list that is already
            // current, and because cell 0 was selected in between, that refill must also clear the
            // selection back to −1.
            for (int again = 0; again < 2; ++again) {
                QTest::mouseClick(t.tab, Qt::LeftButton);
                QCOMPARE(LitTabs(*w), QStringList{t.tab->objectName()});
                QCOMPARE(w->FCurrentImage, t.layer);
                QCOMPARE(w->FCurrentTab, t.tab);
                QCOMPARE(w->changeBox->Count(), EntryCount(t.type));
                for (int i = 0; i < w->changeBox->Count(); ++i) {
                    const TFaceItem* item = w->changeBox->ItemByIndex(i)->TagObject.get();
                    QCOMPARE(item->moType, t.type);
                    QCOMPARE(item->miIndex, i);
                    QVERIFY(!w->changeBox->ItemByIndex(i)->Frame.isNull());
                }
                QCOMPARE(w->changeBox->ItemIndex(), -1);
                QCOMPARE(w->cmbColor->Value(), TAlphaColor(colour));
                // Selects a cell by code, so the next click has a selection to clear. The later
                // cache-key comparison also shows that this selection changed no picture.
                w->changeBox->SetItemIndex(0);
            }
            QList<qint64> after;
            for (int k = 0; k < FACE_ITEM_COUNT; ++k) after << w->Layer(TYPE_FACE_ITEM(k))->Bitmap().Image().cacheKey();
            QCOMPARE(after, before);
        }
        QCOMPARE(changes, 0);
        QCOMPARE(w->changeBox->ItemWidth(), cell);
    }

    // The cells are laid out in ThumbColumns columns, and a cell click selects it.
    void thumbnailGrid() {
        // At 1920 x 1080 the sizing table gives three columns, so cells 0 and 2 share a row and
        // cell 3 opens the next one.
        auto w = MakeWindow(1, {1920, 1080});
        QVERIFY(w);
        QTest::mouseClick(w->imgTabEyes, Qt::LeftButton);
        QVERIFY(w->changeBox->Count() >= 3);
        // QTRY waits for the list to lay out its items before their rectangles are read.
        QTRY_VERIFY(w->changeBox->visualItemRect(w->changeBox->item(2)).isValid());
        const QRect r0 = w->changeBox->visualItemRect(w->changeBox->item(0));
        const QRect r2 = w->changeBox->visualItemRect(w->changeBox->item(2));
        QCOMPARE(r0.top(), r2.top());
        QVERIFY(r2.left() > r0.left());
        if (w->changeBox->Count() > 3) {
            QVERIFY(w->changeBox->visualItemRect(w->changeBox->item(3)).top() > r0.top());
        }
    }

    // A thumbnail failing at cell k, wherever in its reading it fails, leaves exactly the cells
    // 0 .. k-1, each whole; the failure is shown once, the colour box is not updated, and the
    // next tab fills as usual.
    void thumbnailFailure_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("damage");
        QTest::addColumn<QString>("message");  // how the message starts
        QTest::newRow("first picture") << 0 << int(TDamage::Picture) << "Loading bitmap failed.";
        QTest::newRow("middle picture") << 3 << int(TDamage::Picture) << "Loading bitmap failed.";
        QTest::newRow("last entry") << 5 << int(TDamage::Entry) << "Decrypt stream error.";
        QTest::newRow("archive") << 2 << int(TDamage::Archive) << "Error reading zip file";
    }
    void thumbnailFailure() {
        QFETCH(int, cell);
        QFETCH(int, damage);
        QFETCH(QString, message);
        // Entry names count from 1, so cell k reads file 0(k+1). For example, the "middle picture"
        // row, with cell 3, damages item_eye_04.
        const std::string entry = "Eye/item_eye_0" + std::to_string(cell + 1) + "_t_thumb.png";
        ScopedResource pack("res_pack_1", DamagedFacePack(2, entry, TDamage(damage)));
        auto w = MakeWindow(1);
        QVERIFY(w);
        // Pack 1 has six eye entries, so cell 5 in the "last entry" row is the final one.
        QCOMPARE(EntryCount(fiEye), 6);
        // A stored colour that the failed refill must not show: the colour box stays at 0 instead.
        w->imgEyes->TagObject->miColor = TColor(0xFF102030);

        QTest::mouseClick(w->imgTabEyes, Qt::LeftButton);
        QCOMPARE(ShownMessages().size(), 1);
        QVERIFY2(ShownMessages().first().startsWith(message), qPrintable(ShownMessages().first()));
        QCOMPARE(w->changeBox->Count(), cell);
        for (int i = 0; i < cell; ++i) {
            const TListBoxItem* item = w->changeBox->ItemByIndex(i);
            QCOMPARE(item->TagObject->miIndex, i);
            QVERIFY(!item->Thumb.isNull());
            QVERIFY(!item->Frame.isNull());
        }
        QCOMPARE(w->cmbColor->Value(), 0u);
        QCOMPARE(LitTabs(*w), QStringList{"imgTabEyes"});
        QCOMPARE(w->changeBox->ItemIndex(), -1);

        // The nose tab fills completely and adds no message, so nothing from the failed eye tab
        // carries over.
        QTest::mouseClick(w->imgTabNose, Qt::LeftButton);
        QCOMPARE(w->changeBox->Count(), EntryCount(fiNose));
        QCOMPARE(ShownMessages().size(), 1);
    }

    // The back button reads the hand list ahead of the random face. A hand thumbnail failing at
    // cell k still fails at the hand tab, after the new face: k cells, one message, the window
    // shown. Nothing read ahead outlives the button: the next hand tab reads the pack afresh.
    void backWithAFailingHandThumbnail() {
        // The hand list is replaced by a four-entry pack for the whole test.
        ScopedResource hands("res_hand", HandPack());
        auto w = MakeWindow();
        QVERIFY(w);
        QCOMPARE(EntryCount(fiHand), 4);
        // The face picture's cache key, so the test can show that the back button produced a new
        // face.
        const qint64 face = w->imgFace->Bitmap().Image().cacheKey();
        {
            ScopedResource damaged("res_hand", HandPack("Hand/item_hand_03_thumb.png", TDamage::Picture));
            // The back button opens the pack choice, and this zero timer answers it with the first
            // cover. The damaged pack stays in place only for the duration of the click.
            QTimer::singleShot(0, w.get(), [] { QTest::mouseClick(frmSelectPack->imgPack1, Qt::LeftButton); });
            QTest::mouseClick(w->imgTabBack, Qt::LeftButton);
        }
        QCOMPARE(ShownMessages(), QStringList{"Loading bitmap failed."});
        QVERIFY(w->isVisible());
        QVERIFY(w->imgFace->Bitmap().Image().cacheKey() != face);
        QCOMPARE(w->FCurrentImage, w->imgHand);
        // The damaged entry is item_hand_03, that is cell 2, so only cells 0 and 1 survive.
        QCOMPARE(w->changeBox->Count(), 2);
        QTest::mouseClick(w->imgTabHand, Qt::LeftButton);
        QCOMPARE(w->changeBox->Count(), 4);
        QCOMPARE(ShownMessages().size(), 1);
    }

    // At start-up the same failure ends the window's creation with its message.
    void startUpWithAFailingHandThumbnail() {
        // With the second hand thumbnail damaged, constructing the window throws. Once the intact
        // pack is back, the same construction gives all four cells.
        ScopedResource damaged("res_hand", HandPack("Hand/item_hand_02_thumb.png", TDamage::Entry));
        ResetEnvironment();
        QVERIFY_THROWS_EXCEPTION(Exception, TfrmZentalo());
        ScopedResource hands("res_hand", HandPack());
        auto w = MakeWindow();
        QVERIFY(w);
        QCOMPARE(w->changeBox->Count(), 4);
    }

    // A thumbnail comes fitted into its box at the screen's device pixels, placed on a whole
    // device pixel, so that painting it only copies it.
    void thumbnailScaling_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QPointF>("offset");
        // The box is 151 x 151 at (7, 7). The picture is fitted into 151 logical units at the
        // given ratio, and the offset is snapped to whole device pixels. At 1.5x, 7 units are 10.5
        // device pixels, which become 11, so x = 11 / 1.5 ≈ 7.3333. The 200 x 100 picture at 1x is
        // 75.5 high, which becomes 76, giving y = 7 + (151 − 76) / 2 = 44.5, which becomes 45.
        QTest::newRow("square, 1x") << QSize(200, 200) << 1.0 << QSize(151, 151) << QPointF(7, 7);
        QTest::newRow("square, 2x") << QSize(200, 200) << 2.0 << QSize(302, 302) << QPointF(7, 7);
        QTest::newRow("wide, 1x") << QSize(200, 100) << 1.0 << QSize(151, 76) << QPointF(7, 45);
        QTest::newRow("wide, 1.5x") << QSize(200, 100) << 1.5 << QSize(227, 113) << QPointF(7.3333, 44.6667);
        QTest::newRow("tall, 2x") << QSize(50, 100) << 2.0 << QSize(151, 302) << QPointF(45, 7);
    }
    void thumbnailScaling() {
        QFETCH(QSize, picture);
        QFETCH(qreal, dpr);
        QFETCH(QSize, pixels);
        QFETCH(QPointF, offset);
        QImage image(picture, QImage::Format_ARGB32);
        image.fill(0x80FF0000);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        TMemoryStream data;
        data.WriteBuffer(png.constData(), png.size());
        data.SetPosition(0);

        const TScaledThumb thumb = ScaleThumb(data, QRectF(7, 7, 151, 151), dpr);
        QCOMPARE(thumb.Image.size(), pixels);
        QCOMPARE(thumb.Image.devicePixelRatio(), dpr);
        QVERIFY(qAbs(thumb.Offset.x() - offset.x()) < 1e-3 && qAbs(thumb.Offset.y() - offset.y()) < 1e-3);
        // The offset times the ratio is a whole number of device pixels.
        QCOMPARE(thumb.Offset * dpr, (thumb.Offset * dpr).toPoint().toPointF());
        const QImage plain = thumb.Image.convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(plain.pixel(pixels.width() / 2, pixels.height() / 2), 0x80FF0000u);
    }

    // An empty stream gives a null picture without throwing, while bytes that are not a picture
    // raise Exception.
    void thumbnailScalingOfNothingAndGarbage() {
        TMemoryStream empty;
        QVERIFY(ScaleThumb(empty, QRectF(0, 0, 10, 10), 1).Image.isNull());
        TMemoryStream garbage;
        garbage.WriteBuffer("not a picture", 13);
        garbage.SetPosition(0);
        QVERIFY_THROWS_EXCEPTION(Exception, ScaleThumb(garbage, QRectF(0, 0, 10, 10), 1));
    }

    // A failure the pool's task stored ends nothing: the destructor and Help pass it by, and only
    // Take of its own picture raises it, as it was raised.
    void thumbnailBatchWithAFailureThePoolStored() {
        TFaceRes res;
        res.LoadRes("res_pack_1");
        // Positions: entry 0 at 0, the failing job at 1, entry 1 at 2.
        const auto fill = [&](TThumbnailBatch& Batch) {
            Batch.Add(res.ReadImage(fiHand, 0, ifThumb));
            TThumbnailBatchTestAccess::StartFailing(Batch, std::make_exception_ptr(Exception("Out of memory.")));
            Batch.Add(res.ReadImage(fiHand, 1, ifThumb));
        };
        {
            // Destroyed without any Take, so the stored failure must not escape the destructor.
            TThumbnailBatch untaken(QRectF(7, 7, 151, 151), 1);
            fill(untaken);
        }
        TThumbnailBatch batch(QRectF(7, 7, 151, 151), 1);
        fill(batch);
        batch.Help();
        QVERIFY(!batch.Take(0).Image.isNull());
        QString message;
        try {
            // Only taking the failing position raises, and it raises with the original message.
            batch.Take(1);
        } catch (const Exception& e) {
            message = e.what();
        }
        QCOMPARE(message, "Out of memory.");
        QVERIFY(!batch.Take(2).Image.isNull());
    }

    // However large the entries and however far the pool lags behind, what one batch holds of
    // entries not decoded yet stays within its budget and one entry; every picture still comes.
    void thumbnailBatchBoundsWhatWaitsUndecoded_data() {
        QTest::addColumn<bool>("poolBusy");
        QTest::newRow("pool busy elsewhere") << true;
        QTest::newRow("pool free") << false;
    }
    void thumbnailBatchBoundsWhatWaitsUndecoded() {
        QFETCH(bool, poolBusy);
        // Four entries fill the budget, so six make the batch wait.
        const int64_t entry = TThumbnailBatch::HeldBytesBudget / 4 - (64 << 10);
        ScopedResource hands("res_hand", PaddedHandPack(size_t(entry)));
        TFaceRes res;
        res.LoadRes("res_pack_1");
        // In the busy row every pool thread stays blocked until busy is destroyed at the end of
        // the function. Every picture taken before then was therefore produced without the pool.
        std::optional<ScopedBusyPool> busy;
        if (poolBusy) busy.emplace();

        // The box takes the 96 x 96 thumbnails as they are: scaling would draw through the pool.
        TThumbnailBatch batch(QRectF(0, 0, 96, 96), 1);
        int64_t largest = 0, peak = 0;
        for (int i = 0; i < 6; ++i) {
            TPackedImage packed = res.ReadImage(fiHand, 0, ifThumb);
            largest = std::max(largest, packed.StoredSize());
            batch.Add(std::move(packed));
            peak = std::max(peak, batch.HeldBytes());
        }
        // Confirms that the padding gave the entries the intended size, so the bound tested below
        // is not met trivially.
        QVERIFY(largest >= entry);
        // The peak may exceed the budget by at most the largest single entry.
        QVERIFY2(peak <= TThumbnailBatch::HeldBytesBudget + largest, QByteArray::number(peak));
        // After Help nothing undecoded remains held, and every position yields a picture.
        batch.Help();
        QCOMPARE(batch.HeldBytes(), 0);
        for (int i = 0; i < batch.Count(); ++i) QVERIFY(!batch.Take(i).Image.isNull());
    }

    // Every refill of the list, by a tab or by the back button, opens at its first row.
    void refillStartsAtTop() {
        // At 1366 x 768 the table gives three columns, so more than nine hand entries, three rows,
        // are required before this test runs.
        auto w = MakeWindow(1, {1366, 768});
        QVERIFY(w);
        QScrollBar* bar = w->changeBox->verticalScrollBar();
        const auto scrolledDown = [&] {
            // Waits until the list has a scroll range, then scrolls to the bottom. It returns
            // whether the scrolling took effect.
            if (!QTest::qWaitFor([&] { return bar->maximum() > 0; })) return false;
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
            return bar->value() > 0;
        };
        const auto atTop = [&] {
            QCoreApplication::processEvents();
            // The list counts as opened at its start when the bar is at 0 and the first item's
            // rectangle begins at the top of the viewport.
            return bar->value() == 0 && w->changeBox->visualItemRect(w->changeBox->item(0)).top() == 0;
        };
        if (EntryCount(fiHand) <= 9) QSKIP("the list is too short to scroll");
        QVERIFY(scrolledDown());
        QTest::mouseClick(w->imgTabHair, Qt::LeftButton);
        QVERIFY(atTop());
        QTest::mouseClick(w->imgTabHand, Qt::LeftButton);
        QVERIFY(scrolledDown());
        QTest::mouseClick(w->imgTabHand, Qt::LeftButton);
        QVERIFY(atTop());
        QVERIFY(scrolledDown());
        // Answers the pack choice that the back button opens, so the click returns after the
        // refill.
        QTimer::singleShot(0, w.get(), [] { QTest::mouseClick(frmSelectPack->imgPack1, Qt::LeftButton); });
        QTest::mouseClick(w->imgTabBack, Qt::LeftButton);
        QVERIFY(atTop());
    }

    // The rows hold ThumbColumns cells also where the style's scroll bar is wider than the room
    // the cells leave free (20 units in the widest row).
    void columnsBesideAWideScrollBar_data() {
        QTest::addColumn<QSizeF>("screen");
        QTest::newRow("1440") << QSizeF(2560, 1440);
        QTest::newRow("1080") << QSizeF(1920, 1080);
        QTest::newRow("768") << QSizeF(1366, 768);
    }
    void columnsBesideAWideScrollBar() {
        QFETCH(QSizeF, screen);
        // The 24-unit bar is wider than the 20 units that the widest row leaves free beside its
        // cells.
        ScopedScrollBarWidth wide(24);
        auto w = MakeWindow(1, screen);
        QVERIFY(w);
        QTest::mouseClick(w->imgTabHand, Qt::LeftButton);
        // Eight or fewer rows fit without a scroll bar, so the test is skipped then.
        if (w->changeBox->Count() <= ThumbColumns * 8) QSKIP("the list is too short to need a scroll bar");
        QTRY_VERIFY(w->changeBox->verticalScrollBar()->isVisible());
        QScrollBar* bar = w->changeBox->verticalScrollBar();
        QCOMPARE(bar->width(), 24);
        // A point two units inside the list's right edge hits the bar, so the bar lies within the
        // list's own width.
        QCOMPARE(w->changeBox->childAt(w->changeBox->width() - 2, 20), bar);
        const auto rect = [&](int i) { return w->changeBox->visualItemRect(w->changeBox->item(i)); };
        QCOMPARE(rect(ThumbColumns - 1).top(), rect(0).top());
        QVERIFY(rect(ThumbColumns - 1).left() > rect(0).left());
        QVERIFY(rect(ThumbColumns).top() > rect(0).top());
        QCOMPARE(rect(ThumbColumns).left(), rect(0).left());
        // The cells keep their size, and a click on the last column still picks its cell.
        QCOMPARE(rect(ThumbColumns - 1).width(), int(w->changeBox->ItemWidth()));
        // The centre of the last column's cell is not covered by the bar, so the click selects
        // that cell.
        QTest::mouseClick(w->changeBox->viewport(), Qt::LeftButton, {}, rect(ThumbColumns - 1).center());
        QCOMPARE(w->changeBox->ItemIndex(), ThumbColumns - 1);
    }

    // A second PrepareFace keeps each layer's existing tag item, pointer for pointer, and leaves
    // the eyes at the y = 230 set just before the call.
    void prepareFaceOnce() {
        auto w = MakeWindow();
        QVERIFY(w);
        QList<TFaceItem*> items;
        for (int t = 0; t < FACE_ITEM_COUNT; ++t) items << w->Layer(TYPE_FACE_ITEM(t))->TagObject.get();
        w->imgEyes->setY(230);
        w->PrepareFace();
        for (int t = 0; t < FACE_ITEM_COUNT; ++t) QCOMPARE(w->Layer(TYPE_FACE_ITEM(t))->TagObject.get(), items[t]);
        QCOMPARE(w->imgEyes->y(), 230.0);
    }

    // Destruction frees the list's items, each layer item once, and the catalog; repeating it
    // or skipping layers without item is harmless.
    void destruction() {
        // FormDestroy empties the list, clears every layer's tag item and the catalog. Calling
        // FreePosition and FinalPosition afterwards, and then destroying the window, must cope
        // with tag items that are already gone.
        auto w = MakeWindow();
        QVERIFY(w);
        w->FormDestroy(w.get());
        QCOMPARE(w->changeBox->Count(), 0);
        for (int t = 0; t < FACE_ITEM_COUNT; ++t) QVERIFY(!w->Layer(TYPE_FACE_ITEM(t))->TagObject);
        QVERIFY(!FaceRes);
        w->FreePosition();
        FinalPosition(w->imgHair);
        w.reset();
    }

    // An exception leaving a handler shows its message, and the program goes on.
    void applicationWideHandler() {
        // The exception leaves ThrowingObject::event during sendEvent; the test then expects its
        // message to have been shown, and the code after it still runs.
        ThrowingObject thrower;
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &event);
        QCOMPARE(ShownMessages(), QStringList{"Something went wrong."});

        // A tab whose thumbnails cannot be read: the message is shown, the glow already moved,
        // and the window works on.
        auto w = MakeWindow();
        QVERIFY(w);
        {
            // During the hair-tab click the pack resource holds just these four bytes, so reading
            // any hair thumbnail fails.
            ScopedResource broken("res_pack_1", {1, 2, 3, 4});
            QTest::mouseClick(w->imgTabHair, Qt::LeftButton);
        }
        QCOMPARE(ShownMessages().size(), 1);
        // The glow moved to hair even though the list could not be filled.
        QCOMPARE(LitTabs(*w), QStringList{"imgTabHair"});
        QTest::mouseClick(w->imgTabNose, Qt::LeftButton);
        QCOMPARE(w->changeBox->Count(), EntryCount(fiNose));
        QCOMPARE(ShownMessages().size(), 1);
    }

    // %s takes a string, %d an integer, and %% gives a literal percent sign. A missing argument,
    // an argument of the wrong kind, and an unknown directive each raise EConvertError.
    void logFormat_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("log line") << "%s %d/%d" << "Hair 3/50";
        QTest::newRow("percent") << "%s%% %d" << "Hair% 3";
        QTest::newRow("missing argument") << "%s %d/%d/%d" << "";
        QTest::newRow("wrong kind") << "%d %s" << "";
        QTest::newRow("unknown directive") << "%x" << "";
    }
    void logFormat() {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        // An empty expected string in the data marks a row that must throw instead of formatting.
        if (expected.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(EConvertError, Format(format, {QString("Hair"), 3, 50}));
        } else {
            QCOMPARE(Format(format, {QString("Hair"), 3, 50}), expected);
        }
    }

    void randomDraws() {
        // Zero, negative and one all give 0.
        QCOMPARE(Random(0), 0);
        QCOMPARE(Random(-3), 0);
        QCOMPARE(Random(1), 0);
        QSet<int> seen;
        for (int i = 0; i < 400; ++i) {
            const int r = Random(4);
            QVERIFY(r >= 0 && r < 4);
            seen << r;
        }
        // All four values must appear in 400 draws. Missing one has a probability of at most 4 ×
        // (3/4)^400, far below 10^-49.
        QCOMPARE(seen.size(), 4);
    }
};

ZT_EDITOR_TEST_MAIN(TestEditorStartup)
#include "test_editor_startup.moc"
