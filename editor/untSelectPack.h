// The pack choice window: two cover pictures side by side, each chosen by a click, with a tilted
// half-size logo over each. Shown modally at start-up before the main window exists, and again
// by the main window's back button.
#pragma once

#include <QDialog>
#include <QGraphicsDropShadowEffect>
#include <cstdint>

#include "Controls.h"

// The chosen face-part pack, 1 or 2; 1 at program start. Written only by the two cover clicks.
extern int32_t PackIndex;

class TfrmSelectPack : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 568;
    static constexpr int ClientHeight = 468;
    // Both logos: tilt in degrees (clockwise) and size factor; see the constructor for where they land.
    static constexpr qreal LogoRotation = 330;
    static constexpr qreal LogoScale = 0.5;

    // Builds the window and runs FormCreate.
    TfrmSelectPack();

    // Components, in creation and drawing order (first at the bottom).
    TImage* imgPack1;
    QGraphicsDropShadowEffect* sePack1;
    TImage* imgPack2;
    QGraphicsDropShadowEffect* sePack2;
    TImage* imgIcon;
    TImage* imgIcon2;

    int Left() const { return x(); }
    int Top() const { return y(); }

    void FormCreate(QObject* Sender);
    void imgPack1Click(QObject* Sender);
    void imgPack2Click(QObject* Sender);
};

// The window ShowSelectPackForm is showing; nullptr otherwise.
extern TfrmSelectPack* frmSelectPack;

// Shows the pack choice modally and returns once it is closed, with the choice in PackIndex.
void ShowSelectPackForm();
