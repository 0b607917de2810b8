#include "untSelectPack.h"

#include "Application.h"
#include "Art.h"
#include "untZentaloForm.h"

int32_t PackIndex = 1;
TfrmSelectPack* frmSelectPack = nullptr;

TfrmSelectPack::TfrmSelectPack() : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("frmSelectPack");
    setWindowTitle("Zentalo");
    // Only the pictures are painted; the desktop shows through their transparent corners.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    // The main window may be hidden while this one is open (back button): closing this window
    // must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(ClientWidth, ClientHeight);

    imgPack1 = new TImage(this);
    imgPack1->setObjectName("imgPack1");
    imgPack1->setGeometry(0, 0, 284, 468);
    imgPack1->SetBitmap(LoadArt("res_ui_cover_1"));
    sePack1 = MakeShadow(imgPack1, 0.8, false);
    imgPack1->SetHoverEffect(sePack1);
    connect(imgPack1, &TImage::Click, this, [this] { Guarded([this] { imgPack1Click(imgPack1); }); });

    imgPack2 = new TImage(this);
    imgPack2->setObjectName("imgPack2");
    imgPack2->setGeometry(284, 0, 284, 468);
    imgPack2->SetBitmap(LoadArt("res_ui_cover_2"));
    sePack2 = MakeShadow(imgPack2, 0.8, false);
    imgPack2->SetHoverEffect(sePack2);
    connect(imgPack2, &TImage::Click, this, [this] { Guarded([this] { imgPack2Click(imgPack2); }); });

    // Where the two logos land (the covers' art keeps these areas calm). Each logo control keeps
    // the 258 x 142 box the layout gives it; scale 0.5 shrinks the picture towards the box's
    // top-left corner, which stays put, so the picture fills a 129 x 71 box there; that box is
    // then turned by 330 degrees (30 degrees anticlockwise) about its own centre:
    //   imgIcon  (over pack 2): box at 294, 46, turned about 358.5, 81.5; painted within
    //                           x 284.9 .. 432.1, y 18.5 .. 144.5
    //   imgIcon2 (over pack 1): box at 14, 38, turned about 78.5, 73.5; painted within
    //                           x 4.9 .. 152.1, y 10.5 .. 136.5
    const QImage icon = LoadArt("res_ui_icon");
    imgIcon = new TImage(this);
    imgIcon->setObjectName("imgIcon");
    imgIcon2 = new TImage(this);
    imgIcon2->setObjectName("imgIcon2");
    imgIcon->setGeometry(294, 46, 258, 142);
    imgIcon2->setGeometry(14, 38, 258, 142);
    for (TImage* logo : {imgIcon, imgIcon2}) {
        logo->SetBitmap(icon);
        logo->SetOpacity(0.5);
        logo->SetTransform(LogoRotation, LogoScale);
    }

    FormCreate(this);
}

void TfrmSelectPack::FormCreate(QObject*) {
    TSize size;
    if (!GetScreenSize(size)) return;
    move((size.cx - ClientWidth) / 2, (size.cy - ClientHeight) / 2);
}

void TfrmSelectPack::imgPack1Click(QObject*) {
    PackIndex = 1;
    close();
}

void TfrmSelectPack::imgPack2Click(QObject*) {
    PackIndex = 2;
    close();
}

void ShowSelectPackForm() {
    TfrmSelectPack form;
    frmSelectPack = &form;
    struct Reset {
        ~Reset() { frmSelectPack = nullptr; }
    } reset;
    // Opened again from the main window, the choice is centred on the main window's area, which
    // stays where it was while that window is hidden.
    if (frmZentalo) {
        const QRect main = frmZentalo->frameGeometry();
        form.move(main.center() - QPoint(TfrmSelectPack::ClientWidth / 2, TfrmSelectPack::ClientHeight / 2));
    }
    form.exec();
}
