// Main window: the colour swatches, the colour box and the colours of the parts.
#include <cstring>

#include "Application.h"
#include "untZentaloForm.h"

namespace {

// The colour each swatch applies, by Tag 1 .. 16; swatch 1 takes the colour away.
constexpr std::array<TAlphaColor, 16> SWATCH_COLORS = {
    0x00000000, 0xFF381508, 0xFF434343, 0xFF975F10, 0xFF5A5908, 0xFF1F3F74, 0xFF1F7437, 0xFF6B1BA8,
    0xFFCB40A9, 0xFF95844A, 0xFFD22A2A, 0xFFA96383, 0xFFED9F18, 0xFFE4AD80, 0xFFD57A5A, 0xFF956D58,
};

TAlphaColor SwatchColor(int Tag) { return Tag >= 1 && Tag <= 16 ? SWATCH_COLORS[size_t(Tag - 1)] : 0; }

}  // namespace

void TfrmZentalo::imgColor1Click(QObject* Sender) {
    // Only a plain image control counts, not one of a derived class.
    if (!Sender || std::strcmp(Sender->metaObject()->className(), "TImage") != 0) return;
    cmbColor->SetValue(SwatchColor(static_cast<TImage*>(Sender)->Tag));
}

void TfrmZentalo::cmbColorChange(QObject*) { FaceSetColor(cmbColor->Value()); }

std::function<void(QObject*)> TfrmZentalo::ColorChangeHandler() {
    return [this](QObject* Sender) { Guarded([&] { cmbColorChange(Sender); }); };
}

void TfrmZentalo::FaceSetColor(TAlphaColor aiColor) {
    if (!FCurrentImage || FCurrentImage == imgBack || !FCurrentImage->TagObject) return;
    TFaceItem* item = FCurrentImage->TagObject.get();
    item->miColor = TColor(aiColor);
    // Reload the part's own picture first, so colours never add up.
    LoadPart(FCurrentImage, item->moType, item->miIndex, item->miColor);
    if (item->moType == fiFace) ReDrawFace(item->miIndex);
}

void TfrmZentalo::FaceResetColor() {
    for (TLayerImage* image : {imgHair, imgFace, imgGlass, imgDecor, imgBrow, imgEyes, imgNose, imgMouth, imgHand,
                               imgBack}) {
        if (image->TagObject) image->TagObject->miColor = 0;
    }
}
