// Main window: swipes on the canvas and the logo drag.
//
// A left press on the canvas is pending until a left release evaluates it: a vertical movement
// of more than 20 units nudges the active layer by one unit (within 20 units of its default top,
// for all types but face, hair and hand); a horizontal one of more than 50 units steps the
// thumbnail list, wrapping around, and applies the entry once the release has been handled. Both
// can happen in one diagonal swipe.
#include "Application.h"
#include "untZentaloForm.h"

namespace {

constexpr float kVerticalSwipe = 20.0f;
constexpr float kHorizontalSwipe = 50.0f;
constexpr float kNudgeStep = 1.0f;
constexpr float kNudgeRange = 20.0f;
constexpr float kLogoMin = -30.0f;

}  // namespace

void TfrmZentalo::slCanvasMouseDown(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, float X, float Y) {
    if (FChanging) return;
    FisMouseDown = false;
    if (Button == Qt::LeftButton) {
        FisMouseDown = true;
        FDownX = X;
        FDownY = Y;
    }
}

void TfrmZentalo::slCanvasMouseUp(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, float X, float Y) {
    if (FChanging || !FCurrentImage || !FCurrentImage->TagObject) return;
    const TFaceItem* item = FCurrentImage->TagObject.get();
    const bool nudgeable = item->moType != fiFace && item->moType != fiHair && item->moType != fiHand;
    if (Button != Qt::LeftButton) return;

    // The press is used up by this release, before the part change it may start.
    struct Release {
        bool& down;
        ~Release() { down = false; }
    } release{FisMouseDown};
    if (!FisMouseDown) return;

    const bool down = Y - FDownY > kVerticalSwipe;
    const bool up = FDownY - Y > kVerticalSwipe;
    const bool rightwards = X - FDownX > kHorizontalSwipe;
    const bool leftwards = FDownX - X > kHorizontalSwipe;

    TLayerImage* layer = FCurrentImage;
    if (down && nudgeable && float(item->miY) + kNudgeRange > float(layer->y())) layer->setY(layer->y() + kNudgeStep);
    if (up && nudgeable && float(item->miY) - kNudgeRange < float(layer->y())) layer->setY(layer->y() - kNudgeStep);
    if (leftwards) {
        changeBox->SetItemIndex(changeBox->Count() - 1 > changeBox->ItemIndex() ? changeBox->ItemIndex() + 1 : 0);
        ApplySelectedAfterRelease();
    }
    if (rightwards) {
        changeBox->SetItemIndex(changeBox->ItemIndex() > 0 ? changeBox->ItemIndex() - 1 : changeBox->Count() - 1);
        ApplySelectedAfterRelease();
    }
}

void TfrmZentalo::ApplySelectedAfterRelease() {
    // The part change waits on its slide while events flow. Run inside the release, it would keep
    // the scene holding the mouse for the canvas all that time, and a press on the logo would never
    // reach it; so it starts once the release has been delivered. It applies what is selected
    // then, so a tab switch in between leaves it nothing to apply.
    QMetaObject::invokeMethod(
        this,
        [this] { Guarded([this] { changeBoxItemClick(nullptr, changeBox->ItemByIndex(changeBox->ItemIndex())); }); },
        Qt::QueuedConnection);
}

void TfrmZentalo::imgIconMouseDown(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, float X, float Y) {
    if (Button != Qt::LeftButton) return;
    DownLogoPos = {X, Y};
    DownLogo = true;
}

void TfrmZentalo::imgIconMouseMove(QObject* Sender, Qt::KeyboardModifiers, float X, float Y) {
    float newX = X - DownLogoPos.cx + float(imgIcon->x());
    float newY = Y - DownLogoPos.cy + float(imgIcon->y());
    if (newX < kLogoMin) newX = kLogoMin;
    if (newY < kLogoMin) newY = kLogoMin;
    const float maxX = float(slCanvas->Width() - imgIcon->Width());
    const float maxY = float(slCanvas->Height() - imgIcon->Height());
    if (newX > maxX) newX = maxX;
    if (newY > maxY) newY = maxY;
    if (Sender == imgIcon && DownLogo) {
        imgIcon->setX(newX);
        imgIcon->setY(newY);
    }
}

void TfrmZentalo::imgIconMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, float, float) {
    DownLogo = false;
}
