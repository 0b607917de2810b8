// Turning drawing routines into encoded picture files: a part at its layer's size, a face's
// mask, a thumbnail cropped to the part, and PNG/JPEG encoding with fixed settings.
#pragma once

#include <QByteArray>
#include <QImage>

#include "ArtStyle.h"
#include "PackPlan.h"

namespace gen {

constexpr int kThumbSize = 200;

// Draws item Number of Part in canvas units onto a painter already placed for its target.
void DrawPart(QPainter& p, Part part, int number, const art::PackStyle& s);

QImage RenderPart(Part part, int number, const art::PackStyle& s);      // the layer box's size
QImage RenderMask(int number, const art::PackStyle& s);                 // the face box's size
// The part redrawn (not rescaled) to fit a square thumbnail: cropped to what Full shows, with a
// margin, centred; faces in their own thumbnail look. Backgrounds show the livelier of the top
// and the bottom square of Full, scaled down; "none" items a crossed-out circle.
QImage RenderThumb(const Item& item, const art::PackStyle& s, const QImage& full);

QByteArray EncodePng(const QImage& img);
QByteArray EncodeJpeg(const QImage& img);

}  // namespace gen
