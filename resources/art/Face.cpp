// Face contours: a family of jaw shapes, each item with its own widths and chin, ears at the eye
// line and a neck that meets the bottom of the face box kNeckHalfW wide (where the hands go on).
#include <QRectF>

#include "Art.h"

namespace art {
namespace {

using namespace head;

struct FaceShape {
    const char* tag;
    qreal top, cheek, jaw, jawY, chinW, chinY;  // half widths and heights in canvas units
};

// Pack 1: gentle, childlike proportions. Pack 2 adds the caricature families.
const FaceShape kSoft[] = {
    {"ov", 148, 150, 118, 440, 48, 498}, {"rd", 150, 158, 140, 430, 70, 490}, {"ht", 156, 150, 98, 440, 28, 502},
    {"sq", 148, 150, 146, 452, 80, 496}, {"lg", 138, 138, 112, 460, 46, 516},
};
const FaceShape kBold[] = {
    {"ov", 146, 150, 116, 440, 44, 504},  {"rd", 150, 164, 148, 430, 76, 488}, {"ht", 160, 156, 92, 440, 20, 512},
    {"sq", 146, 152, 154, 460, 90, 500},  {"lg", 132, 132, 106, 470, 40, 530}, {"pr", 128, 138, 166, 456, 96, 510},
    {"dm", 124, 166, 104, 430, 22, 514},  {"jw", 150, 156, 164, 470, 104, 528}, {"tc", 158, 160, 84, 420, 18, 474},
    {"wd", 166, 170, 150, 440, 70, 492},
};

struct FaceGeom {
    QPainterPath contour;  // open: from the top left of the box round the chin to the top right
    QPainterPath closed;   // the same, closed across the top
    QPointF neckTopL, neckTopR;
    qreal earY, earSize;
    bool bold;
    int family;
    const char* tag;
};

FaceGeom Geometry(int item, const PackStyle& s) {
    const FaceShape* shapes = s.bold ? kBold : kSoft;
    const int n = s.bold ? int(std::size(kBold)) : int(std::size(kSoft));
    const int fam = Family(item, n);
    FaceShape f = shapes[fam];
    ItemRng rng(s.pack, "face", item);
    const qreal j = s.bold ? 10 : 6;  // how far an item strays from its family
    f.top += rng.Uniform(-j, j * 0.5);
    f.cheek += rng.Uniform(-j, j);
    f.jaw += rng.Uniform(-j, j);
    f.jawY += rng.Uniform(-j, j);
    f.chinW = std::max<qreal>(10, f.chinW + rng.Uniform(-j, j));
    f.chinY += rng.Uniform(-j, j);
    f.cheek = std::min<qreal>(f.cheek, 166);  // ears must stay inside the box

    FaceGeom g;
    const std::vector<QPointF> left = {
        {kCenterX - f.top, 216},
        {kCenterX - f.cheek, 300},
        {kCenterX - (f.cheek + f.jaw) / 2 - 2, (300 + f.jawY) / 2 + 6},
        {kCenterX - f.jaw, f.jawY},
        {kCenterX - f.chinW, f.chinY - 6},
        {kCenterX, f.chinY + (f.chinW < 30 ? 4 : 0)},
    };
    g.contour = Smooth(Symmetric(left));
    g.closed = g.contour;
    g.closed.closeSubpath();

    // The neck leaves the contour where it is kNeckHalfW (+/- a little) from the centre line.
    const qreal neckTop = kNeckHalfW + rng.Uniform(-6, 8) + (s.bold && fam == 7 ? 14 : 0);
    qreal neckY = f.chinY;
    for (int i = 0; i <= 400; ++i) {
        const QPointF pt = g.contour.pointAtPercent(i / 800.0);
        if (pt.y() > 400 && pt.x() >= kCenterX - neckTop) {
            neckY = pt.y();
            break;
        }
    }
    g.neckTopL = {kCenterX - neckTop, neckY - 2};
    g.neckTopR = {kCenterX + neckTop, neckY - 2};
    g.earY = 272 + rng.Uniform(-6, 6);
    g.earSize = (s.bold ? rng.Uniform(18, 28) : rng.Uniform(16, 20));
    g.bold = s.bold;
    g.family = fam;
    g.tag = f.tag;
    return g;
}

QPainterPath NeckLine(QPointF top, qreal side) {
    QPainterPath path(top);
    const QPointF bottom(kCenterX + side * kNeckHalfW, kNeckBottomY + 2);
    path.cubicTo(QPointF(top.x(), top.y() + 30), QPointF(bottom.x(), bottom.y() - 30), bottom);
    return path;
}

QPainterPath Ear(const FaceGeom& g, qreal side, qreal cheekX) {
    const qreal x = kCenterX + side * (cheekX - 2);
    const qreal w = g.earSize * side;
    QPainterPath ear(QPointF(x, g.earY - 8));
    ear.cubicTo(QPointF(x - w * 1.1, g.earY - 22), QPointF(x - w * 1.5, g.earY + 20), QPointF(x - w * 0.6, g.earY + 48));
    ear.quadTo(QPointF(x - w * 0.1, g.earY + 60), QPointF(x + side, g.earY + 58));
    // the inner fold
    ear.moveTo(QPointF(x - w * 0.2, g.earY + 2));
    ear.quadTo(QPointF(x - w * 0.8, g.earY + 8), QPointF(x - w * 0.45, g.earY + 36));
    return ear;
}

}  // namespace

std::string FaceTag(int item, const PackStyle& s) { return Geometry(item, s).tag; }

void DrawFace(QPainter& p, int item, const PackStyle& s) {
    const FaceGeom g = Geometry(item, s);
    Stroke(p, g.contour, s, 1.0);
    Stroke(p, NeckLine(g.neckTopL, -1), s, 0.9);
    Stroke(p, NeckLine(g.neckTopR, 1), s, 0.9);

    // Ears sit where the contour is at the eye line.
    qreal cheekX = 150;
    for (int i = 0; i <= 200; ++i) {
        const QPointF pt = g.contour.pointAtPercent(i / 400.0);
        if (pt.y() >= g.earY + 20) {
            cheekX = kCenterX - pt.x();
            break;
        }
    }
    Stroke(p, Ear(g, -1, cheekX), s, 0.9);
    Stroke(p, Ear(g, 1, cheekX), s, 0.9);

    ItemRng rng(s.pack, "face-detail", item);
    if (s.bold) {
        // Caricature details: cheekbone creases, a chin cleft or a double chin on some items.
        const int detail = Round(item, 10) % 5;
        if (detail == 1 || detail == 3) {
            QPainterPath fold;
            fold.moveTo(kCenterX - 70, 360);
            fold.quadTo(kCenterX - 86, 392, kCenterX - 74, 420);
            Stroke(p, fold, s, 0.5);
            Stroke(p, MirrorX(fold), s, 0.5);
        }
        if (detail == 2) {
            const qreal y = g.contour.pointAtPercent(0.5).y();
            QPainterPath cleft;
            cleft.moveTo(kCenterX, y - 22);
            cleft.quadTo(kCenterX + 3, y - 12, kCenterX, y - 4);
            Stroke(p, cleft, s, 0.45);
        }
        if (detail == 4) {
            const qreal y = g.contour.pointAtPercent(0.5).y();
            QPainterPath chin;
            chin.moveTo(kCenterX - 50, y + 4);
            chin.quadTo(kCenterX, y + 28, kCenterX + 50, y + 4);
            Stroke(p, chin, s, 0.6);
        }
    } else if (Round(item, 5) % 2 == 1) {
        // A soft shading tick under the cheekbones.
        QPainterPath tick;
        tick.moveTo(kCenterX - 112, 372);
        tick.quadTo(kCenterX - 104, 384, kCenterX - 92, 386);
        Stroke(p, tick, s, 0.5);
        Stroke(p, MirrorX(tick), s, 0.5);
    }
}

void DrawFaceMask(QPainter& p, int item, const PackStyle& s) {
    const FaceGeom g = Geometry(item, s);
    QPainterPath neck;
    neck.moveTo(g.neckTopL.x(), g.neckTopL.y() - 12);
    neck.lineTo(kCenterX - kNeckHalfW, kNeckBottomY);
    neck.lineTo(kCenterX + kNeckHalfW, kNeckBottomY);
    neck.lineTo(g.neckTopR.x(), g.neckTopR.y() - 12);
    neck.closeSubpath();
    QPainterPath below;
    below.addRect(QRectF(130, kNoseLineY, 380, kNeckBottomY - kNoseLineY));
    const QPainterPath area = g.closed.united(neck).intersected(below);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);  // any alpha counts as covered: keep the edge crisp
    FillInk(p, area, QColor(0, 0, 0));
    p.restore();
}

}  // namespace art
