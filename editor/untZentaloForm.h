// The editor's main window: toolbar with part tabs and commands, the scaled face canvas with its
// ten layers and the logo, the thumbnail list, and the colour bar.
//
// Sections of the class are implemented by concern:
//   untZentaloForm.cpp          creation, sizing, destruction, part tabs and the thumbnail list
//   untZentaloForm_Change.cpp   part change, face redraw and random faces
//   untZentaloForm_Colors.cpp   swatches, colour box and part colours
//   untZentaloForm_Canvas.cpp   canvas swipes and the logo drag
//   untZentaloForm_Commands.cpp back, save and web buttons
//
// Busy flag: FChanging is set while a part change runs, including the two waits of its slide,
// during which events keep flowing. It holds off only further thumbnail clicks and canvas swipes;
// a part change takes everything it needs before its first wait, so tab clicks, colours, random
// faces and the commands may run in the middle of it. A change whose pack the back button replaced
// during its wait has nothing left to apply: it puts its layer back in place and ends.
//
// Entry indices belong to the pack they were chosen from. When the back button loads another
// pack, the glasses and decoration layers, which the new face does not redraw, go back to how
// the window starts them: empty, at entry 0.
#pragma once

#include <QDateTime>
#include <QGraphicsDropShadowEffect>
#include <QSizeF>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "Canvas.h"
#include "ColorBox.h"
#include "Controls.h"
#include "ListBox.h"
#include "SaveDialog.h"
#include "EditorRtl.h"
#include "untZentalo.h"

struct TSize {
    int32_t cx = 0;
    int32_t cy = 0;
};

struct TSizeF {
    float cx = 0;
    float cy = 0;
};

// The screen size in points, or nothing without a screen. Replaceable for tests.
extern std::function<std::optional<QSizeF>()> ScreenSizeQuery;
// The system's language code (the locale identifier's first two characters), or nothing
// without a locale service. Replaceable for tests.
extern std::function<std::optional<QString>()> LangIdQuery;

// Fills Size with the screen's width and height, truncated to whole points, and returns true;
// without a screen returns false and leaves Size alone.
bool GetScreenSize(TSize& Size);
// True when the system language is Chinese.
bool IsCHN();

class TfrmZentalo;

// The product's web address and host.
inline const QString WEB_ADDRESS = QStringLiteral("https://zentalo.example/");
inline const QString WEB_HOST = QStringLiteral("zentalo.example");

// The proposed name of a saved picture taken at Time.
QString ProposedFileName(const QDateTime& Time);
// The folder a save starts in: the user's documents folder where it exists, else the home folder;
// always an absolute path.
QString InitialSaveFolder();
// Writes Image as Path's image format (by its extension) without ever leaving a partly written
// file: the picture is written aside and replaces Path only once complete. Raises Exception
// "Saving bitmap failed." when no format belongs to the extension or the writer fails, and
// Exception with the system's reason when the file cannot be written.
void SaveImageFile(const QImage& Image, const QString& Path);

// Module state, one set per process.
extern TfrmZentalo* frmZentalo;
extern std::unique_ptr<TFaceRes> FaceRes;
extern int32_t FormWidth;
extern int32_t FormHeight;
extern int32_t ThumbColumns;
extern bool FacePrepared;
extern bool ThumbSizeSet;
extern int32_t FaceIndex;

// Puts the module state back to its program-start values, so one process can make several main
// windows one after the other (tests and benchmarks).
void ResetEditorState();

// Frees the part choice of a layer; a layer without one is left alone.
void FinalPosition(TLayerImage* Image);

class TfrmZentalo : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb FillColor = 0xFF404040;

    // Builds the layout and runs FormCreate; an exception from it leaves nothing behind.
    TfrmZentalo();
    // Runs FormDestroy.
    ~TfrmZentalo() override;

    // ---- Components, in creation order --------------------------------------------------
    TSaveDialog* SaveDialog;
    TImage* imgThumbback;
    TRectangle* rgColor;
    TRectangle* rgtToolbar;
    QWidget* plPreview;
    TListBox* changeBox;
    TScaledLayout* slCanvas;

    TImage* imgTabBack;   QGraphicsDropShadowEffect* seBack;
    TImage* imgTabSave;   QGraphicsDropShadowEffect* seSave;
    TImage* imgTabRandom; QGraphicsDropShadowEffect* se2;
    TImage* img1;         QGraphicsDropShadowEffect* se1;
    TImage* imgTabFace;   QGraphicsDropShadowEffect* geFace;
    TImage* imgTabHair;   QGraphicsDropShadowEffect* geHair;
    TImage* imgTabBrow;   QGraphicsDropShadowEffect* geBrow;
    TImage* imgTabEyes;   QGraphicsDropShadowEffect* geEye;
    TImage* imgTabNose;   QGraphicsDropShadowEffect* geNose;
    TImage* imgTabMouth;  QGraphicsDropShadowEffect* geMouth;
    TImage* imgTabGlass;  QGraphicsDropShadowEffect* geGlass;
    TImage* imgTabDecor;  QGraphicsDropShadowEffect* geDecor;
    TImage* imgTabHand;   QGraphicsDropShadowEffect* geHand;
    TImage* imgTabBKG;    QGraphicsDropShadowEffect* geBKG;
    TImage* img2;         QGraphicsDropShadowEffect* se3;
    TImage* imgTabWeb;    QGraphicsDropShadowEffect* geWeb;

    // imgColor1 .. imgColor16 and geColor1 .. geColor16 at [0] .. [15].
    std::array<TImage*, 16> imgColor;
    std::array<QGraphicsDropShadowEffect*, 16> geColor;
    TComboColorBox* cmbColor;

    // Canvas children, in drawing order (first at the bottom).
    TLayerImage* imgBack;
    TLayerImage* imgBrow;
    TLayerImage* imgEyes;
    TLayerImage* imgGlass;
    TLayerImage* imgHair;
    TLayerImage* imgHand;
    TLayerImage* imgNose;
    TLayerImage* imgFace;
    TLayerImage* imgMouth;
    TLayerImage* imgDecor;
    TLayerImage* imgIcon;

    // ---- Fields -------------------------------------------------------------------------
    TLayerImage* FCurrentImage = nullptr;  // the layer the active tab edits
    TImage* FCurrentTab = nullptr;         // the active tab button
    bool FChanging = false;                // a part change is running
    float FDownX = 0;                      // the pending canvas press, in canvas units
    float FDownY = 0;
    bool FisMouseDown = false;             // a left-button press on the canvas is pending
    bool DownLogo = false;                 // the logo is being dragged
    TSizeF DownLogoPos;                    // the press point inside the logo

    int Left() const { return x(); }
    int Top() const { return y(); }

    // ---- Creation and destruction (untZentaloForm.cpp) ----------------------------------
    void FormCreate(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void PrepareFace();
    void FreePosition();

    // ---- Part tabs and thumbnail list (untZentaloForm.cpp) -------------------------------
    void imgTabFaceClick(QObject* Sender);
    void imgTabHairClick(QObject* Sender);
    void imgTabBrowClick(QObject* Sender);
    void imgTabEyesClick(QObject* Sender);
    void imgTabNoseClick(QObject* Sender);
    void imgTabMouthClick(QObject* Sender);
    void imgTabGlassClick(QObject* Sender);
    void imgTabDecorClick(QObject* Sender);
    void imgTabHandClick(QObject* Sender);
    void imgTabBKGClick(QObject* Sender);
    void TabClick(TYPE_FACE_ITEM fiType);
    void SelectTab(TImage* aoTab);
    void CleanChangeBox();

    // ---- Part change, face redraw, random faces (untZentaloForm_Change.cpp) --------------
    void changeBoxItemClick(QObject* Sender, TListBoxItem* Item);
    void ReDrawFace(int32_t aiIndex);
    void imgTabRandomClick(QObject* Sender);
    void imgBackDblClick(QObject* Sender);
    void FaceRandom(TBitmap& aoBitmap, TYPE_FACE_ITEM fiType, TFaceItem* aoItem);
    void FaceRandomAll();
    void Log(const QString& asLog);
    void Log(const QString& asLog, std::initializer_list<TVarRec> aoArgs);

    // ---- Part colours (untZentaloForm_Colors.cpp) ---------------------------------------
    void imgColor1Click(QObject* Sender);
    void cmbColorChange(QObject* Sender);
    void FaceSetColor(TAlphaColor aiColor);
    void FaceResetColor();

    // ---- Canvas swipes and logo drag (untZentaloForm_Canvas.cpp) -------------------------
    void slCanvasMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, float X, float Y);
    void slCanvasMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, float X, float Y);
    void imgIconMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, float X, float Y);
    void imgIconMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, float X, float Y);
    void imgIconMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, float X, float Y);

    // ---- Back, save and web (untZentaloForm_Commands.cpp) ---------------------------------
    void imgTabBackClick(QObject* Sender);
    void imgTabSaveClick(QObject* Sender);
    void imgTabWebClick(QObject* Sender);
    // Empties the glasses and decoration layers and sets their items back to entry 0, no colour.
    void ForgetPackParts();

    // The ten layers, indexed by part type.
    TLayerImage* Layer(TYPE_FACE_ITEM fiType) const;

private:
    void CreateComponents();
    TImage* AddToolbarItem(const char* Name, int X, int Width, const char* Art);
    void InitFormSize();
    void InitImage(TLayerImage* Image, TYPE_FACE_ITEM fiType, float Scale);
    void PlaceComponents();
    // Loads entry aiIndex of fiType into Layer and recolours it with Color when that is not 0.
    void LoadPart(TLayerImage* Layer, TYPE_FACE_ITEM fiType, int32_t aiIndex, TColor Color);
    // Slides Layer's X to Target over Seconds while events keep flowing; returns at the end.
    static void AnimateFloatWait(TLayerImage* Layer, float Target, float Seconds);
    // Applies the list's selected entry through the part change once the current event is done.
    void ApplySelectedAfterRelease();
    void CanvasChanged();
    // The thumbnail frame picture stretched to Size (units) at DevicePixelRatio.
    QPixmap ScaledFrame(const QSizeF& Size, qreal DevicePixelRatio) const;

    // A refill of the thumbnail list in two steps: ReadThumbnails reads the entries of fiType
    // from the catalog and starts their pictures decoding on the pool, FillChangeBox then puts the
    // cells in the list. TabClick runs both at once; the start-up and the back button read the
    // hand list before they make the random face (TPreparedFill), so that its pictures decode
    // while the face is made.
    struct TListFill;
    std::unique_ptr<TListFill> ReadThumbnails(TYPE_FACE_ITEM fiType);
    void FillChangeBox(TListFill& Fill);
    // The cell size the list has, or takes at the first fill.
    float CellSize() const;

    // The hand list read ahead for the hand tab that ends the start-up and the back button; what
    // the tab does not take is dropped, its pictures finished, when the object goes.
    class TPreparedFill {
    public:
        TPreparedFill(TfrmZentalo& Form, TYPE_FACE_ITEM fiType);
        ~TPreparedFill();
        TPreparedFill(const TPreparedFill&) = delete;
        TPreparedFill& operator=(const TPreparedFill&) = delete;

    private:
        TfrmZentalo& form_;
    };
    std::unique_ptr<TListFill> FPreparedFill;
    // The colour box's change handler: cmbColorChange, guarded (the box calls it for the panel too).
    std::function<void(QObject*)> ColorChangeHandler();

    float plPreviewWidth_ = 350;
    // Counts the packs the back button replaced, so a part change can tell that its pack went away.
    int FPackChanges = 0;
};
