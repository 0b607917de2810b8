// Main window: creation, sizing by screen height, layer placement, destruction, part tabs and the
// thumbnail list.
#include "untZentaloForm.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <cmath>

#include "Application.h"
#include "Art.h"
#include "OuterSize.h"
#include "Resources.h"
#include "ThumbnailBatch.h"
#include "untSelectPack.h"

// The default query reports the primary screen's size in device-independent pixels, and nothing
// when there is no primary screen.
std::function<std::optional<QSizeF>()> ScreenSizeQuery = []() -> std::optional<QSizeF> {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    return QSizeF(screen->size());
};

// The locale name has the form language_territory, so "zh_CN" and "zh_TW" both give "zh", and
// "en_US" gives "en". This default never returns nothing.
std::function<std::optional<QString>()> LangIdQuery = []() -> std::optional<QString> {
    return QLocale::system().name().left(2);
};

// These initial values must match the ones ResetEditorState writes back.
TfrmZentalo* frmZentalo = nullptr;
std::unique_ptr<TFaceRes> FaceRes;
int32_t FormWidth = 842;
int32_t FormHeight = 664;
int32_t ThumbColumns = 2;
bool FacePrepared = false;
bool ThumbSizeSet = false;
int32_t FaceIndex = 0;

// Also sets the pack index back to the first pack. It does not touch frmZentalo or FaceRes.
void ResetEditorState() {
    PackIndex = 1;
    FormWidth = 842;
    FormHeight = 664;
    ThumbColumns = 2;
    FacePrepared = false;
    ThumbSizeSet = false;
    FaceIndex = 0;
}

// An unset query counts as no screen. Truncation drops any fraction, so a width of 1365.33 becomes
// 1365.
bool GetScreenSize(TSize& Size) {
    const std::optional<QSizeF> screen = ScreenSizeQuery ? ScreenSizeQuery() : std::nullopt;
    if (!screen) return false;
    Size.cx = int32_t(std::trunc(screen->width()));
    Size.cy = int32_t(std::trunc(screen->height()));
    return true;
}

// Only an exact two-letter "zh" matches. An unset query or a missing answer gives false.
bool IsCHN() {
    const std::optional<QString> lang = LangIdQuery ? LangIdQuery() : std::nullopt;
    return lang && *lang == QLatin1String("zh");
}

// Resetting the owning pointer frees the layer's TFaceItem. Afterwards TabClick finds no TagObject
// and skips the colour sync for that layer.
void FinalPosition(TLayerImage* Image) {
    if (Image) Image->TagObject.reset();
}

// fiGlasses maps to imgGlass and fiBG to imgBack. A value outside the listed cases gives nullptr,
// and the logo layer cannot be reached through this lookup.
TLayerImage* TfrmZentalo::Layer(TYPE_FACE_ITEM fiType) const {
    switch (fiType) {
    case fiFace: return imgFace;
    case fiHair: return imgHair;
    case fiEye: return imgEyes;
    case fiNose: return imgNose;
    case fiMouth: return imgMouth;
    case fiBrow: return imgBrow;
    case fiGlasses: return imgGlass;
    case fiDecor: return imgDecor;
    case fiHand: return imgHand;
    case fiBG: return imgBack;
    }
    return nullptr;
}

// ---- Layout ----------------------------------------------------------------------------------

TImage* TfrmZentalo::AddToolbarItem(const char* Name, int X, int Width, const char* Art) {
    // Items are children of the toolbar and move with it. Their fixed height of 50 matches the
    // toolbar height that PlaceComponents sets.
    auto* image = new TImage(rgtToolbar);
    image->setObjectName(Name);
    image->setGeometry(X, 0, Width, 50);
    image->SetBitmap(LoadArt(Art));
    return image;
}

// Creation order matters here: the toolbar and colour bar must exist before their items, and the
// canvas layers are stacked in the order they are made. The initial 992x1236 size is the largest
// entry of InitFormSize's table; InitFormSize sets the real size later.
void TfrmZentalo::CreateComponents() {
    setObjectName("frmZentalo");
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(FillColor));
    setPalette(pal);
    setAutoFillBackground(true);
    resize(992, 1236);

    SaveDialog = new TSaveDialog(this);

    // This hidden image only holds the frame art, in a 1x and a 2x version. ScaledFrame reads it
    // at the list's pixel ratio to frame each thumbnail.
    imgThumbback = new TImage(this);
    imgThumbback->setObjectName("imgThumbback");
    imgThumbback->setGeometry(714, 158, 50, 50);
    imgThumbback->SetHitTest(false);
    imgThumbback->SetBitmap(LoadArt("res_ui_thumbback"), LoadArt("res_ui_thumbback_2x"));
    imgThumbback->setVisible(false);

    rgColor = new TRectangle(QColor::fromRgba(FillColor), this);
    rgColor->setObjectName("rgColor");
    rgtToolbar = new TRectangle(QColor::fromRgba(FillColor), this);
    rgtToolbar->setObjectName("rgtToolbar");
    plPreview = new QWidget(this);
    plPreview->setObjectName("plPreview");
    changeBox = new TListBox(plPreview);
    changeBox->setObjectName("changeBox");
    connect(changeBox, &TListBox::ItemClick, this,
            [this](QObject* Sender, TListBoxItem* Item) { Guarded([&] { changeBoxItemClick(Sender, Item); }); });

    // The canvas works in fixed logical units of 640x1136. InitFormSize may shrink its scale on
    // lower screens.
    slCanvas = new TScaledLayout(640, 1136, this);
    slCanvas->setObjectName("slCanvas");
    slCanvas->setBackgroundBrush(QColor::fromRgba(FillColor));

    // Toolbar, left to right. Buttons are 64 wide, separators 10.
    imgTabBack = AddToolbarItem("imgTabBack", 0, 64, "res_ui_tab_back");
    // Command buttons get a shadow as their hover effect. Part tabs get a glow instead, and
    // SelectTab switches that glow on for the active tab only.
    seBack = MakeShadow(imgTabBack, 0.6, false);
    imgTabBack->SetHoverEffect(seBack);
    imgTabSave = AddToolbarItem("imgTabSave", 64, 64, "res_ui_tab_save");
    seSave = MakeShadow(imgTabSave, 0.6, false);
    imgTabSave->SetHoverEffect(seSave);
    imgTabRandom = AddToolbarItem("imgTabRandom", 128, 64, "res_ui_tab_random");
    se2 = MakeShadow(imgTabRandom, 0.6, false);
    imgTabRandom->SetHoverEffect(se2);
    img1 = AddToolbarItem("img1", 192, 10, "res_ui_separator");
    se1 = MakeShadow(img1, 0.6, true);

    const QColor lime(0x00FF00);
    // One row per part tab. The row's order in the table sets each tab's x position.
    struct Tab {
        TImage** image;
        QGraphicsDropShadowEffect** glow;
        const char* name;
        const char* art;
        void (TfrmZentalo::*click)(QObject*);
    };
    const Tab tabs[] = {
        {&imgTabFace, &geFace, "imgTabFace", "res_ui_tab_face", &TfrmZentalo::imgTabFaceClick},
        {&imgTabHair, &geHair, "imgTabHair", "res_ui_tab_hair", &TfrmZentalo::imgTabHairClick},
        {&imgTabBrow, &geBrow, "imgTabBrow", "res_ui_tab_brow", &TfrmZentalo::imgTabBrowClick},
        {&imgTabEyes, &geEye, "imgTabEyes", "res_ui_tab_eyes", &TfrmZentalo::imgTabEyesClick},
        {&imgTabNose, &geNose, "imgTabNose", "res_ui_tab_nose", &TfrmZentalo::imgTabNoseClick},
        {&imgTabMouth, &geMouth, "imgTabMouth", "res_ui_tab_mouth", &TfrmZentalo::imgTabMouthClick},
        {&imgTabGlass, &geGlass, "imgTabGlass", "res_ui_tab_glass", &TfrmZentalo::imgTabGlassClick},
        {&imgTabDecor, &geDecor, "imgTabDecor", "res_ui_tab_decor", &TfrmZentalo::imgTabDecorClick},
        {&imgTabHand, &geHand, "imgTabHand", "res_ui_tab_hand", &TfrmZentalo::imgTabHandClick},
        {&imgTabBKG, &geBKG, "imgTabBKG", "res_ui_tab_bkg", &TfrmZentalo::imgTabBKGClick},
    };
    // 202 is the end of the first separator, 192 + 10. With ten 64-wide tabs, Face sits at 202,
    // Hair at 266, and so on up to BKG at 778, so the tabs end at 842, where the second separator
    // starts.
    int x = 202;
    for (const Tab& tab : tabs) {
        TImage* image = AddToolbarItem(tab.name, x, 64, tab.art);
        *tab.image = image;
        *tab.glow = MakeGlow(image, lime, 0.4, 0.9);
        // The image pointer and the member-function pointer are captured by value, because the
        // loop's row and local variables are gone by the time a click arrives.
        connect(image, &TImage::Click, this,
                [this, image, click = tab.click] { Guarded([&] { (this->*click)(image); }); });
        x += 64;
    }
    img2 = AddToolbarItem("img2", 842, 10, "res_ui_separator");
    se3 = MakeShadow(img2, 0.6, true);
    // 852 is 842 plus the separator's width of 10. The web glow is never switched by SelectTab.
    imgTabWeb = AddToolbarItem("imgTabWeb", 852, 64, "res_ui_tab_web");
    geWeb = MakeGlow(imgTabWeb, lime, 0.4, 0.9);

    connect(imgTabBack, &TImage::Click, this, [this] { Guarded([this] { imgTabBackClick(imgTabBack); }); });
    connect(imgTabSave, &TImage::Click, this, [this] { Guarded([this] { imgTabSaveClick(imgTabSave); }); });
    connect(imgTabRandom, &TImage::Click, this, [this] { Guarded([this] { imgTabRandomClick(imgTabRandom); }); });
    connect(imgTabWeb, &TImage::Click, this, [this] { Guarded([this] { imgTabWebClick(imgTabWeb); }); });

    // Colour bar: sixteen swatches, then the colour box.
    for (int n = 1; n <= 16; ++n) {
        auto* swatch = new TImage(rgColor);
        swatch->setObjectName(QString("imgColor%1").arg(n));
        // Swatch n sits at x = 50 × (n − 1), so swatch 16 spans 750 to 800, leaving room for the
        // colour box at 820. All swatches share imgColor1Click, and Tag tells them apart.
        swatch->setGeometry(50 * (n - 1), 0, 50, 50);
        swatch->Tag = n;
        swatch->SetBitmap(LoadArt(QString("res_ui_color_%1").arg(n).toLatin1().constData()));
        // The first swatch gets a stronger violet glow. The others get the same lime glow as the
        // tabs.
        geColor[n - 1] = n == 1 ? MakeGlow(swatch, QColor(0x8A2BE2), 0.7, 0.9) : MakeGlow(swatch, lime, 0.4, 0.9);
        connect(swatch, &TImage::Click, this, [this, swatch] { Guarded([&] { imgColor1Click(swatch); }); });
        imgColor[n - 1] = swatch;
    }
    cmbColor = new TComboColorBox(rgColor);
    cmbColor->setObjectName("cmbColor");
    cmbColor->setGeometry(820, 9, 69, 32);
    // The handler is attached only after the initial white is set, the same pattern TabClick uses
    // when it syncs the box without applying a colour.
    cmbColor->SetValue(0xFFFFFFFF);
    cmbColor->OnChange = ColorChangeHandler();

    // Canvas children in drawing order. Layers take no mouse button, so presses outside the logo
    // reach the canvas itself.
    QGraphicsItem* root = slCanvas->Root();
    // Every layer is a child of the canvas root, and later layers draw on top, so imgBack is at
    // the bottom and the logo is on top. The background and hand layers use Fit; the part layers
    // stretch to their layout size.
    const auto layer = [root](const char* name, TImageWrapMode mode) { return new TLayerImage(name, mode, root); };
    imgBack = layer("imgBack", TImageWrapMode::Fit);
    imgBrow = layer("imgBrow", TImageWrapMode::Stretch);
    imgEyes = layer("imgEyes", TImageWrapMode::Stretch);
    imgGlass = layer("imgGlass", TImageWrapMode::Stretch);
    imgHair = layer("imgHair", TImageWrapMode::Stretch);
    imgHand = layer("imgHand", TImageWrapMode::Fit);
    imgNose = layer("imgNose", TImageWrapMode::Stretch);
    imgFace = layer("imgFace", TImageWrapMode::Stretch);
    imgMouth = layer("imgMouth", TImageWrapMode::Stretch);
    imgDecor = layer("imgDecor", TImageWrapMode::Stretch);
    imgIcon = layer("imgIcon", TImageWrapMode::Fit);
    imgIcon->SetSize(258, 142);
    imgIcon->setPos(384, 1000);
    // The logo is the only layer with hit testing on. InitImage turns it off for the ten part
    // layers, so presses there reach the canvas root below.
    imgIcon->SetHitTest(true);
    imgIcon->OnMouseDown = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers m, float x, float y) {
        Guarded([&] { imgIconMouseDown(s, b, m, x, y); });
    };
    imgIcon->OnMouseMove = [this](QObject* s, Qt::KeyboardModifiers m, float x, float y) {
        Guarded([&] { imgIconMouseMove(s, m, x, y); });
    };
    imgIcon->OnMouseUp = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers m, float x, float y) {
        Guarded([&] { imgIconMouseUp(s, b, m, x, y); });
    };
    // The canvas root has press and release handlers but no move handler. A swipe is judged from
    // its two endpoints alone.
    slCanvas->Root()->OnMouseDown = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers m, float x, float y) {
        Guarded([&] { slCanvasMouseDown(s, b, m, x, y); });
    };
    slCanvas->Root()->OnMouseUp = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers m, float x, float y) {
        Guarded([&] { slCanvasMouseUp(s, b, m, x, y); });
    };

    // PlaceComponents sizes the aligned children from the widget's current size, so it has to run
    // after all of them exist.
    PlaceComponents();
}

// Aligned components follow the window's size: toolbar on top, colour bar at the bottom, the
// preview panel on the right between them. The canvas is placed on its own, above them all.
void TfrmZentalo::PlaceComponents() {
    // For example, w = 992, h = 836 and a panel of 500 give a 992x50 toolbar at the top, a colour
    // bar at y = 786, and a 500x736 panel at x = 492. The max with 0 keeps heights valid when h is
    // below 100.
    const int w = width();
    const int h = height();
    rgtToolbar->setGeometry(0, 0, w, 50);
    rgColor->setGeometry(0, h - 50, w, 50);
    const int panel = int(std::lround(plPreviewWidth_));
    plPreview->setGeometry(w - panel, 50, panel, std::max(0, h - 100));
    changeBox->setGeometry(0, 0, panel, std::max(0, h - 100));
    // raise keeps the canvas drawn above its sibling widgets, whatever their creation order.
    slCanvas->raise();
}

// ---- Creation and destruction ----------------------------------------------------------------

TfrmZentalo::TfrmZentalo() : QWidget(nullptr) {
    // If the constructor throws, the destructor is not run. That is why FormDestroy is called here
    // before rethrowing; the child widgets still go with the QWidget base.
    CreateComponents();
    try {
        FormCreate(this);
    } catch (...) {
        FormDestroy(this);
        throw;
    }
}

// FormDestroy also frees the process-wide FaceRes, so resources must be loaded again for another
// window.
TfrmZentalo::~TfrmZentalo() { FormDestroy(this); }

// The size is chosen by screen height. A 1080-high screen falls in the 900 band: 992x836, a 500
// panel, canvas scale 0.62 and three thumbnail columns. A screen below 700, or no known screen,
// keeps the current FormWidth and FormHeight with a 350 panel and an unchanged scale. ThumbColumns
// is left as it stands for screens of 1440 and up.
void TfrmZentalo::InitFormSize() {
    TSize screen;
    const bool known = GetScreenSize(screen);
    if (known) {
        if (screen.cy >= 1440) {
            FormWidth = 992;
            FormHeight = 1236;
            plPreviewWidth_ = 350;
        } else if (screen.cy >= 900) {
            FormWidth = 992;
            FormHeight = 836;
            plPreviewWidth_ = 500;
            slCanvas->SetScale(0.62f);
            ThumbColumns = 3;
        } else if (screen.cy >= 700) {
            FormWidth = 992;
            FormHeight = 676;
            plPreviewWidth_ = 600;
            slCanvas->SetScale(0.48f);
            ThumbColumns = 3;
        }
    }
    // The sizes are the window's outer size, its frame included; it cannot be resized. The
    // window system reports the frame only once the window is shown, and the client area then
    // shrinks by it, except that it never gets too small for the canvas beside the panel and
    // between the toolbar and the colour bar: the window grows by the frame instead, as far as
    // the screen has room. Lower screens keep the table's size whatever it covers.
    QSize need;
    // need stays an empty QSize for lower or unknown screens. It is the room that the canvas
    // beside the panel, and between the two bars, takes up.
    if (known && screen.cy >= 700) {
        need = QSize(slCanvas->width() + int(std::lround(plPreviewWidth_)),
                     rgtToolbar->height() + slCanvas->height() + rgColor->height());
    }
    // OnClientResize re-runs PlaceComponents, so the aligned parts follow the client area once the
    // frame is known.
    auto* outer = new TOuterSize(this, QSize(FormWidth, FormHeight), need);
    outer->OnClientResize = [this] { PlaceComponents(); };
    PlaceComponents();
    // Integer centring: on a 1920x1080 screen the window goes to (464, 122).
    if (known) move((screen.cx - FormWidth) / 2, (screen.cy - FormHeight) / 2);
}

// InitFormSize must run first, because PrepareFace reads the width and the panel width. FaceRes
// must be loaded before any thumbnails are read or random parts drawn; the first pack is named
// res_pack_1.
void TfrmZentalo::FormCreate(QObject*) {
    InitFormSize();
    FChanging = false;
    FisMouseDown = false;
    FDownX = 0;
    FDownY = 0;

    FaceRes = std::make_unique<TFaceRes>();
    FaceRes->LoadRes(QString("res_pack_%1").arg(PackIndex));

    // Close and minimise buttons only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    const bool chinese = IsCHN();
    {
        // The stream is scoped so it is released as soon as the logo is loaded.
        TResourceStream logo(chinese ? "res_logo_cn" : "res_logo_en");
        imgIcon->Bitmap().LoadFromStream(logo);
        imgIcon->update();
    }
    setWindowTitle((chinese ? QStringLiteral("赞塔洛 - ") : QStringLiteral("Zentalo - ")) + WEB_HOST);

    // PrepareFace gives each layer its TFaceItem. The FaceRandom calls below need those items, or
    // imgBack->TagObject.get() would be null.
    PrepareFace();
    // Reads the hand thumbnails ahead so they decode while the random face is drawn. The final
    // hand tab click takes them. If it doesn't, this object's destructor drops them when
    // FormCreate returns.
    const TPreparedFill hands(*this, fiHand);
    // The background comes first: the face is composed over it.
    FaceRandom(imgBack->Bitmap(), fiBG, imgBack->TagObject.get());
    FaceRandomAll();
    // Ends the start-up with the hand tab selected. This is the click that can take the prepared
    // fill.
    imgTabHandClick(imgTabHand);
    // The logo keeps the mouse while a button is held on it: the scene grabs the mouse for the
    // item that accepted the press.
}

// The global flag makes this run once per process until ResetEditorState. The canvas is centred in
// the space left of the panel: w = 992, panel 500, 640 × 0.62 = 396.8 gives x = 47.6, with its top
// at the toolbar's bottom edge.
void TfrmZentalo::PrepareFace() {
    if (FacePrepared) return;
    FacePrepared = true;
    // Layers are placed in canvas units; the canvas applies its own scale, so each layer stays at
    // 1.
    const float scale = 1;
    const float canvasX = (float(width()) - plPreviewWidth_ - float(slCanvas->Width()) * slCanvas->Scale()) / 2;
    slCanvas->SetPosition(canvasX, float(rgtToolbar->height()));
    InitImage(imgHair, fiHair, scale);
    InitImage(imgFace, fiFace, scale);
    InitImage(imgGlass, fiGlasses, scale);
    InitImage(imgDecor, fiDecor, scale);
    InitImage(imgBrow, fiBrow, scale);
    InitImage(imgEyes, fiEye, scale);
    InitImage(imgNose, fiNose, scale);
    InitImage(imgMouth, fiMouth, scale);
    InitImage(imgHand, fiHand, scale);
    InitImage(imgBack, fiBG, scale);
}

// The layout row is indexed by part type. It sets the layer's origin and size and records them in
// a new TFaceItem, which replaces and frees any earlier one.
void TfrmZentalo::InitImage(TLayerImage* Image, TYPE_FACE_ITEM fiType, float Scale) {
    const STRU_FACE_ITEM_LAYOUT_ROW& row = FACE_ITEM_LAYOUT[fiType];
    Image->setScale(Scale);
    Image->SetSize(row.miWidth, row.miHeight);
    Image->setPos(row.miX, row.miY);
    Image->SetHitTest(false);
    Image->TagObject = std::make_unique<TFaceItem>(fiType, row.miX, row.miY, row.miWidth, row.miHeight);
}

// Runs both from the destructor and after a failed FormCreate. The list cells are cleared and the
// layers' items freed before the shared resources go.
void TfrmZentalo::FormDestroy(QObject*) {
    CleanChangeBox();
    FreePosition();
    FaceRes.reset();
}

// The logo layer has no part choice, so it is left out.
void TfrmZentalo::FreePosition() {
    for (TLayerImage* image : {imgHair, imgFace, imgGlass, imgDecor, imgBrow, imgEyes, imgNose, imgMouth, imgHand,
                               imgBack}) {
        FinalPosition(image);
    }
}

// ---- Part tabs and thumbnail list -------------------------------------------------------------

void TfrmZentalo::imgTabFaceClick(QObject*) {
    // FCurrentImage must be set before TabClick, which reads this layer's colour to sync the
    // colour box.
    FCurrentImage = imgFace;
    SelectTab(imgTabFace);
    TabClick(fiFace);
}

void TfrmZentalo::imgTabHairClick(QObject*) {
    FCurrentImage = imgHair;
    SelectTab(imgTabHair);
    TabClick(fiHair);
}

void TfrmZentalo::imgTabBrowClick(QObject*) {
    FCurrentImage = imgBrow;
    SelectTab(imgTabBrow);
    TabClick(fiBrow);
}

void TfrmZentalo::imgTabEyesClick(QObject*) {
    FCurrentImage = imgEyes;
    SelectTab(imgTabEyes);
    TabClick(fiEye);
}

void TfrmZentalo::imgTabNoseClick(QObject*) {
    FCurrentImage = imgNose;
    SelectTab(imgTabNose);
    TabClick(fiNose);
}

void TfrmZentalo::imgTabMouthClick(QObject*) {
    FCurrentImage = imgMouth;
    SelectTab(imgTabMouth);
    TabClick(fiMouth);
}

void TfrmZentalo::imgTabGlassClick(QObject*) {
    FCurrentImage = imgGlass;
    SelectTab(imgTabGlass);
    TabClick(fiGlasses);
}

void TfrmZentalo::imgTabDecorClick(QObject*) {
    FCurrentImage = imgDecor;
    SelectTab(imgTabDecor);
    TabClick(fiDecor);
}

void TfrmZentalo::imgTabHandClick(QObject*) {
    FCurrentImage = imgHand;
    SelectTab(imgTabHand);
    TabClick(fiHand);
}

void TfrmZentalo::imgTabBKGClick(QObject*) {
    FCurrentImage = imgBack;
    SelectTab(imgTabBKG);
    TabClick(fiBG);
}

// Exactly one part-tab glow is enabled: the one for aoTab. Passing any other image turns all ten
// off.
void TfrmZentalo::SelectTab(TImage* aoTab) {
    FCurrentTab = aoTab;
    geBrow->setEnabled(FCurrentTab == imgTabBrow);
    geDecor->setEnabled(FCurrentTab == imgTabDecor);
    geEye->setEnabled(FCurrentTab == imgTabEyes);
    geFace->setEnabled(FCurrentTab == imgTabFace);
    geGlass->setEnabled(FCurrentTab == imgTabGlass);
    geHair->setEnabled(FCurrentTab == imgTabHair);
    geHand->setEnabled(FCurrentTab == imgTabHand);
    geMouth->setEnabled(FCurrentTab == imgTabMouth);
    geNose->setEnabled(FCurrentTab == imgTabNose);
    geBKG->setEnabled(FCurrentTab == imgTabBKG);
}

// One pending list refill. type, cell and dpr are the key that TabClick matches against. frame is
// shared by every cell. readFailure holds a catalog error until FillChangeBox, so the cells read
// before it still appear.
struct TfrmZentalo::TListFill {
    TListFill(TYPE_FACE_ITEM Type, QSizeF Cell, qreal Dpr) : type(Type), cell(Cell), dpr(Dpr),
        batch(TListBoxItem::ThumbBox(Cell), Dpr) {}

    TYPE_FACE_ITEM type;
    QSizeF cell;
    qreal dpr;
    QPixmap frame;
    TThumbnailBatch batch;
    std::exception_ptr readFailure;
};

// Before the first fill, the size comes from the client width: 500 across 3 columns gives 500 / 3
// − 10 ≈ 156.7. After that, the list's fixed item width is used.
float TfrmZentalo::CellSize() const {
    return ThumbSizeSet ? changeBox->ItemWidth() : changeBox->ClientWidth() / float(ThumbColumns) - 10;
}

std::unique_ptr<TfrmZentalo::TListFill> TfrmZentalo::ReadThumbnails(TYPE_FACE_ITEM fiType) {
    const float size = CellSize();
    auto fill = std::make_unique<TListFill>(fiType, QSizeF(size, size), changeBox->devicePixelRatioF());
    fill->frame = ScaledFrame(TListBoxItem::FrameBox(fill->cell).size(), fill->dpr);
    // The catalog is read here, in entry order; the pictures decode on the pool meanwhile.
    const TList<PSTRU_FACE_ITEM_DATA>* entries = FaceRes->FaceItems(fiType);
    // When a type has no catalog entry list, n is 0 and the list ends up empty.
    const int32_t n = entries ? entries->Count() : 0;
    try {
        for (int32_t i = 0; i < n && !fill->batch.Failed(); ++i)
            fill->batch.Add(FaceRes->ReadImage(fiType, i, ifThumb));
    } catch (...) {
        // Reading stops at the first error, and the entries added so far keep decoding.
        fill->readFailure = std::current_exception();
    }
    return fill;
}

void TfrmZentalo::FillChangeBox(TListFill& Fill) {
    // The item size is fixed at the first fill. Later fills reuse it, which is what keeps CellSize
    // stable across tabs.
    if (!ThumbSizeSet) {
        changeBox->SetItemSize(float(Fill.cell.width()), float(Fill.cell.height()));
        ThumbSizeSet = true;
    }
    CleanChangeBox();
    // A new list opens at its first row.
    changeBox->scrollToTop();

    // A cell joins the list only with its picture, so a failure at cell k leaves cells 0 .. k-1,
    // and the batch waits for its last job before the failure goes on.
    Fill.batch.Help();
    for (int32_t i = 0; i < Fill.batch.Count(); ++i) {
        TScaledThumb thumb = Fill.batch.Take(i);
        auto* item = new TListBoxItem;
        item->setSizeHint(QSize(int(Fill.cell.width()), int(Fill.cell.height())));
        // The cell records the part type and the entry index i. The thumbnail click uses these to
        // load that entry.
        item->TagObject = std::make_unique<TFaceItem>(Fill.type, i);
        item->Frame = Fill.frame;
        item->Thumb = std::move(thumb.Image);
        item->ThumbOffset = thumb.Offset;
        changeBox->addItem(item);
    }
    // The rethrow comes after the cells are added, so a partial list stays visible.
    if (Fill.readFailure) std::rethrow_exception(Fill.readFailure);
}

void TfrmZentalo::TabClick(TYPE_FACE_ITEM fiType) {
    std::unique_ptr<TListFill> fill;
    // Both sides come from CellSize, so the exact float comparison matches when nothing changed.
    // Taking the fill leaves FPreparedFill empty.
    if (FPreparedFill && FPreparedFill->type == fiType && FPreparedFill->cell == QSizeF(CellSize(), CellSize()) &&
        FPreparedFill->dpr == changeBox->devicePixelRatioF())
        fill = std::move(FPreparedFill);
    else
        fill = ReadThumbnails(fiType);
    FillChangeBox(*fill);

    // A layer whose item was freed has no colour to show, so the box keeps its value.
    if (FCurrentImage && FCurrentImage->TagObject) {
        // Show the layer's colour without applying it again.
        cmbColor->OnChange = nullptr;
        cmbColor->SetValue(TAlphaColor(FCurrentImage->TagObject->miColor));
        cmbColor->OnChange = ColorChangeHandler();
    }
}

// The prepared list is stored on the form. TabClick can find it there without any reference to
// this object.
TfrmZentalo::TPreparedFill::TPreparedFill(TfrmZentalo& Form, TYPE_FACE_ITEM fiType) : form_(Form) {
    form_.FPreparedFill = form_.ReadThumbnails(fiType);
}

// Resets the list whether or not TabClick took it; after a take, FPreparedFill is already empty.
TfrmZentalo::TPreparedFill::~TPreparedFill() { form_.FPreparedFill.reset(); }

// Returns an empty pixmap when the frame art is missing or Size is empty. Otherwise the art is
// stretched to Size in device pixels and tagged with the ratio. At ratio 2, a 100x100 cell gets
// 200x200 pixels that still draw over 100x100 units.
QPixmap TfrmZentalo::ScaledFrame(const QSizeF& Size, qreal DevicePixelRatio) const {
    const QImage& art = imgThumbback->Bitmap(DevicePixelRatio);
    if (art.isNull() || Size.isEmpty()) return {};
    QPixmap frame = QPixmap::fromImage(
        art.scaled(DevicePixelSize(Size, DevicePixelRatio), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    frame.setDevicePixelRatio(DevicePixelRatio);
    return frame;
}

void TfrmZentalo::CleanChangeBox() {
    // Each cell owns its part choice and its pictures; clearing the list frees them and leaves
    // no cell selected.
    changeBox->clear();
}
