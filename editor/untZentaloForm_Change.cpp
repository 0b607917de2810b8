// Main window: part change with its slide, face redraw, random faces and the logging hook.
#include <QEventLoop>
#include <QPointer>
#include <QPropertyAnimation>

#include "Application.h"
#include "untZentaloForm.h"

namespace {

bool Slides(TYPE_FACE_ITEM fiType) {
    switch (fiType) {
    case fiHair:
    case fiEye:
    case fiNose:
    case fiMouth:
    case fiBrow:
    case fiGlasses:
    case fiDecor:
        return true;
    case fiFace:
    case fiHand:
    case fiBG:
        return false;
    }
    return false;
}

}  // namespace

void TfrmZentalo::CanvasChanged() { slCanvas->viewport()->update(); }

void TfrmZentalo::LoadPart(TLayerImage* Layer, TYPE_FACE_ITEM fiType, int32_t aiIndex, TColor Color) {
    FaceRes->GetBitmap(Layer->Bitmap(), fiType, aiIndex, ifFile);
    if (Color != 0) Layer->Bitmap().ReplaceOpaqueColor(TAlphaColor(Color));
    CanvasChanged();
}

void TfrmZentalo::AnimateFloatWait(TLayerImage* Layer, float Target, float Seconds) {
    if (Layer->Animation) Layer->Animation->stop();
    QPropertyAnimation animation(Layer, "x");
    animation.setStartValue(Layer->x());
    animation.setEndValue(qreal(Target));
    animation.setDuration(int(std::lround(Seconds * 1000)));
    animation.setEasingCurve(QEasingCurve::Linear);
    QEventLoop wait;
    // Stopped for any reason (finished, stopped by a newer slide, the layer gone): the wait ends.
    QObject::connect(&animation, &QAbstractAnimation::stateChanged, &wait,
                     [&wait](QAbstractAnimation::State New) {
                         Guarded([&] {
                             if (New == QAbstractAnimation::Stopped) wait.quit();
                         });
                     });
    Layer->Animation = &animation;
    QPointer<TLayerImage> alive(Layer);
    animation.start();
    if (animation.state() == QAbstractAnimation::Running) wait.exec();
    if (alive && alive->Animation == &animation) alive->Animation = nullptr;
}

void TfrmZentalo::changeBoxItemClick(QObject*, TListBoxItem* Item) {
    if (FChanging) return;
    if (!Item || !Item->TagObject || !FCurrentImage || !FCurrentImage->TagObject) return;
    FChanging = true;

    // Everything the change needs is taken now: during the waits a tab click may free the cell
    // and make another layer current, and the change goes on with the layer it started with.
    TLayerImage* const layer = FCurrentImage;
    TFaceItem* const L = layer->TagObject.get();
    const TYPE_FACE_ITEM type = Item->TagObject->moType;
    const int32_t index = Item->TagObject->miIndex;
    L->miIndex = index;
    const bool slides = Slides(type);
    const float x0 = float(layer->x());
    const int pack = FPackChanges;
    const QPointer<TfrmZentalo> alive(this);

    try {
        if (slides) {
            AnimateFloatWait(layer, -float(slCanvas->Width()), 0.1f);
            if (!alive) return;
            if (FPackChanges != pack) {
                // The entry belongs to a pack that is gone; the new face stays as it is.
                layer->setX(x0);
                FChanging = false;
                return;
            }
            // A random face may have drawn another entry into this layer meanwhile; the layer's
            // item names the picture it ends up with.
            L->miIndex = index;
        }
        switch (type) {
        case fiFace:
            ReDrawFace(index);
            break;
        case fiBG:
            LoadPart(layer, fiBG, index, L->miColor);
            // The face box holds background pixels under the face's mask.
            ReDrawFace(FaceIndex);
            break;
        default:
            LoadPart(layer, type, index, L->miColor);
            break;
        }
        if (slides) {
            layer->setX(slCanvas->Width());
            AnimateFloatWait(layer, x0, 0.1f);
            if (!alive) return;
        }
    } catch (...) {
        // A failed reload leaves the layer in place and the list usable again.
        if (alive) {
            if (layer->Animation) layer->Animation->stop();
            layer->setX(x0);
            FChanging = false;
        }
        throw;
    }
    FChanging = false;
}

void TfrmZentalo::ReDrawFace(int32_t aiIndex) {
    FaceIndex = aiIndex;
    const TAlphaColor c = imgFace->TagObject ? TAlphaColor(imgFace->TagObject->miColor) : 0;
    FaceRes->GetBitmapWithMask(imgFace->Bitmap(), imgBack->Bitmap(), fiFace, aiIndex, ifFile, c);
    CanvasChanged();
}

void TfrmZentalo::imgTabRandomClick(QObject*) { FaceRandomAll(); }

void TfrmZentalo::imgBackDblClick(QObject*) { FaceRandom(imgBack->Bitmap(), fiBG, imgBack->TagObject.get()); }

void TfrmZentalo::FaceRandom(TBitmap& aoBitmap, TYPE_FACE_ITEM fiType, TFaceItem* aoItem) {
    // A type without an entry list counts as a type without entries.
    const TList<PSTRU_FACE_ITEM_DATA>* entries = FaceRes->FaceItems(fiType);
    const int32_t n = entries ? entries->Count() : 0;
    aoItem->miIndex = Random(n);
    Log("%s %d/%d", {QString::fromLatin1(FACE_ITEM_NAMES[fiType]), aoItem->miIndex, n});
    if (n > 0) {
        FaceRes->GetBitmap(aoBitmap, fiType, aoItem->miIndex, ifFile);
        if (aoItem->miColor != 0) aoBitmap.ReplaceOpaqueColor(TAlphaColor(aoItem->miColor));
    } else {
        aoBitmap.Clear(0);
    }
    CanvasChanged();
}

void TfrmZentalo::FaceRandomAll() {
    Randomize();
    FaceRandom(imgHand->Bitmap(), fiHand, imgHand->TagObject.get());
    const TList<PSTRU_FACE_ITEM_DATA>* faces = FaceRes->FaceItems(fiFace);
    const int32_t i = Random(faces ? faces->Count() : 0);
    imgFace->TagObject->miIndex = i;
    ReDrawFace(i);
    FaceRandom(imgHair->Bitmap(), fiHair, imgHair->TagObject.get());
    FaceRandom(imgEyes->Bitmap(), fiEye, imgEyes->TagObject.get());
    FaceRandom(imgNose->Bitmap(), fiNose, imgNose->TagObject.get());
    FaceRandom(imgMouth->Bitmap(), fiMouth, imgMouth->TagObject.get());
    FaceRandom(imgBrow->Bitmap(), fiBrow, imgBrow->TagObject.get());
}

void TfrmZentalo::Log(const QString&) {}

void TfrmZentalo::Log(const QString& asLog, std::initializer_list<TVarRec> aoArgs) { Log(Format(asLog, aoArgs)); }
