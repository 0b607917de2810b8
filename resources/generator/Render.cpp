#include "Render.h"

#include <QBuffer>
#include <QImageWriter>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "Art.h"

namespace gen {
namespace {

QImage Blank(QSize size) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void Prepare(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// The smallest rectangle holding every pixel that is more than faintly visible.
QRect VisibleBounds(const QImage& img) {
    int left = img.width(), top = img.height(), right = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (qAlpha(row[x]) > 8) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QByteArray Encode(const QImage& img, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(img)) throw std::runtime_error("encoding " + std::string(format) + ": " + writer.errorString().toStdString());
    return bytes;
}

// The face features choose their own thumbnail square (see art/FeatureThumbs.h); empty otherwise.
QRectF FeatureThumbArea(const Item& item, const art::PackStyle& s) {
    switch (item.part) {
    case Part::Eye: return art::EyesThumbArea(item.number, s);
    case Part::Brow: return art::BrowsThumbArea(item.number, s);
    case Part::Nose: return art::NoseThumbArea(item.number, s);
    case Part::Mouth: return art::MouthThumbArea(item.number, s);
    case Part::Glasses: return art::GlassesThumbArea(item.number, s);
    case Part::Decor: return art::DecorThumbArea(item.number, s);
    case Part::Hand: return art::HandThumbArea(item.number);  // the gesture, not the whole torso
    default: return {};
    }
}

}  // namespace

void DrawPart(QPainter& p, Part part, int number, const art::PackStyle& s) {
    switch (part) {
    case Part::Face: art::DrawFace(p, number, s); break;
    case Part::Hair: art::DrawHair(p, number, s); break;
    case Part::Eye: art::DrawEyes(p, number, s); break;
    case Part::Nose: art::DrawNose(p, number, s); break;
    case Part::Mouth: art::DrawMouth(p, number, s); break;
    case Part::Brow: art::DrawBrows(p, number, s); break;
    case Part::Glasses: art::DrawGlasses(p, number, s); break;
    case Part::Decor: art::DrawDecor(p, number, s); break;
    case Part::Hand: art::DrawHand(p, number, s); break;
    case Part::BG: art::DrawBackground(p, number); break;
    }
}

QImage RenderPart(Part part, int number, const art::PackStyle& s) {
    const QRect box = LayerBox(part);
    QImage img = Blank(box.size());
    if (part == Part::BG) img = QImage(box.size(), QImage::Format_RGB32);
    QPainter p(&img);
    Prepare(p);
    p.translate(-box.topLeft());
    DrawPart(p, part, number, s);
    p.end();
    return img;
}

QImage RenderMask(int number, const art::PackStyle& s) {
    const QRect box = LayerBox(Part::Face);
    QImage img = Blank(box.size());
    QPainter p(&img);
    p.translate(-box.topLeft());
    art::DrawFaceMask(p, number, s);
    p.end();
    return img;
}

// How much is going on in Img: the summed brightness steps between neighbouring pixels.
double Liveliness(const QImage& img) {
    const QImage grey = img.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int y = 0; y + 1 < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        const uchar* below = grey.constScanLine(y + 1);
        for (int x = 0; x + 1 < grey.width(); ++x) sum += std::abs(row[x] - row[x + 1]) + std::abs(row[x] - below[x]);
    }
    return sum;
}

// A background's thumbnail: the square of the page that says most about it. The designs keep the
// face's surroundings calm and put their character at the edges (frames, doodles, washes, rulings),
// mostly along the top; a square from the page's middle would show nearly blank paper, and the
// whole page fitted into the cell is too small to tell one paper from another. So the top and the
// bottom square of the page are weighed, and the livelier one is shown.
QImage BackgroundThumb(const QImage& full) {
    const int side = std::min(full.width(), full.height());
    const QRect squares[] = {QRect(0, 0, side, side), QRect(0, full.height() - side, side, side)};
    const QRect* best = &squares[0];
    double most = -1;
    for (const QRect& square : squares) {
        // Judged at a quarter of the size: fine enough for strokes, coarse enough to ignore grain.
        const double lively = Liveliness(full.copy(square).scaled(side / 4, side / 4, Qt::IgnoreAspectRatio,
                                                                  Qt::SmoothTransformation));
        if (lively > most) most = lively, best = &square;
    }
    // Area averaging keeps the fine ruling and doodles that a plain resampling would drop.
    return full.copy(*best)
        .scaled(kThumbSize, kThumbSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

QImage RenderThumb(const Item& item, const art::PackStyle& s, const QImage& full) {
    if (item.part == Part::BG && item.hasImage) return BackgroundThumb(full);
    QImage img = Blank(QSize(kThumbSize, kThumbSize));
    QPainter p(&img);
    Prepare(p);
    if (!item.hasImage) {
        art::DrawNoneThumb(p, kThumbSize);
        return img;
    }
    QRectF area;  // in canvas units
    if (item.part == Part::Face) {
        area = art::FaceThumbArea(item.number, s);
    } else if (const QRectF feature = FeatureThumbArea(item, s); !feature.isEmpty()) {
        area = feature;
    } else {
        const QRect bounds = VisibleBounds(full);
        area = bounds.isEmpty() ? QRectF(LayerBox(item.part)) : QRectF(bounds).translated(LayerBox(item.part).topLeft());
        const qreal side = std::max(area.width(), area.height()) * 1.1 + 8;
        area = QRectF(area.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    }
    p.scale(kThumbSize / area.width(), kThumbSize / area.height());
    p.translate(-area.topLeft());
    // Keep the part's own layer box: the thumbnail shows what the layer shows.
    p.setClipRect(LayerBox(item.part));
    if (item.part == Part::Face)
        art::DrawFaceThumb(p, item.number, s);
    else
        DrawPart(p, item.part, item.number, s);
    p.end();
    return img;
}

QByteArray EncodePng(const QImage& img) {
    return Encode(img.convertToFormat(QImage::Format_ARGB32), "png", -1);
}

QByteArray EncodeJpeg(const QImage& img) { return Encode(img.convertToFormat(QImage::Format_RGB32), "jpeg", 88); }

}  // namespace gen
