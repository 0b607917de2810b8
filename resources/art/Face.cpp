// Face contours: a jaw-shape family per item, its own proportions, ears, neck and a few accents
// (shadows under the chin, along the jaw, cheek marks, chin details) chosen so that every item
// reads as its own face even at thumbnail size.
//
// Every face starts at the top of the face box about as wide as the cranium the hairstyles draw,
// so any hair of the pack sits on any face. The face layer lies above the eyes, brows and nose:
// nothing is drawn inside the face above the nose line except near the cheek edges, and ears are
// kept inside the face box.
#include <QLinearGradient>
#include <QRectF>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <functional>

#include "Art.h"
#include "DistinctPlan.h"
#include "InkLine.h"
#include "ThumbFraming.h"

namespace art {
namespace {

using namespace head;

constexpr qreal kBoxHalfW = 190;  // the face box spans kCenterX -/+ this
constexpr qreal kTopY = 216;      // top of the face box: the hair takes over above

struct FaceShape {
    const char* tag;
    qreal top, cheek, jaw, jawY, chinW, chinY;  // half widths and heights in canvas units
};

// Pack 1: soft, childlike proportions, small chins and round cheeks.
const FaceShape kSoft[] = {
    {"ov", 150, 148, 116, 444, 46, 496},  {"rd", 152, 158, 140, 432, 72, 488},
    {"ht", 154, 150, 96, 440, 26, 500},   {"sq", 150, 152, 146, 454, 82, 494},
    {"lg", 144, 140, 110, 466, 44, 518},  {"pch", 148, 162, 150, 420, 60, 480},
    {"vee", 150, 146, 104, 420, 16, 506}, {"bb", 154, 164, 156, 418, 86, 476},
};
// Pack 2: caricature families, exaggerated jaws, chins and cheeks.
const FaceShape kBold[] = {
    {"ov", 148, 150, 116, 444, 44, 506},  {"rd", 152, 168, 152, 432, 80, 486},
    {"ht", 156, 160, 88, 440, 16, 516},   {"sq", 148, 152, 158, 466, 96, 502},
    {"lg", 138, 132, 104, 480, 38, 540},  {"pr", 136, 142, 170, 462, 104, 512},
    {"dm", 138, 170, 104, 432, 20, 520},  {"jw", 150, 156, 166, 478, 110, 532},
    {"tc", 156, 162, 80, 414, 14, 468},   {"wd", 156, 174, 162, 442, 74, 490},
};

enum Ears { RoundEar, BigEar, SmallEar, PointEar, LobeEar, kEarKinds };
enum Neck { PlainNeck, ThinNeck, AppleNeck, TendonNeck, ThickNeck, kNeckKinds };
// Shaded zones, one bit each: pencil hatching (solid ink along the jaw in the bold pack).
enum Zone : unsigned {
    TempleL = 1, TempleR = 2, JawL = 4, JawR = 8, NeckL = 16, NeckR = 32, ChinShadow = 64, CheekShade = 128,
    kAllZones = 255
};
enum Cheek { NoCheek, Blush, Dimples, CheekLines, Freckle, kCheekKinds };
enum Chin { PlainChin, Cleft, ChinArc, DoubleChin, kChinKinds };

struct FaceGeom {
    QPainterPath contour;  // open: from the top left round the chin to the top right
    QPainterPath closed;   // the same, closed across the top
    qreal neckTop = kNeckHalfW, neckY = 480;
    qreal earY = 272, earSize = 18, cheekX = 150;
    qreal chinY = 500;
    unsigned zones = 0;
    int ears = RoundEar, neck = PlainNeck, cheek = NoCheek, chin = PlainChin;
    qreal hatch = 5;  // spacing of the shading lines: denser reads darker
    bool bold = false;
    const char* tag = "";
};

int FamilyCount(const PackStyle& s) { return s.bold ? int(std::size(kBold)) : int(std::size(kSoft)); }

// The face of Item as drawn in Variant: variant 0 is the designed look, later ones re-roll the
// proportions and accents of the same family.
FaceGeom Geometry(int item, int variant, const PackStyle& s) {
    const int n = FamilyCount(s);
    const int fam = Family(item, n);
    const int round = Round(item, n);
    FaceShape f = (s.bold ? kBold : kSoft)[fam];
    ItemRng rng(s.pack, "face", item + 1000 * variant);
    const qreal j = s.bold ? 12 : 7;  // how far an item strays from its family
    // Rounds walk through the family: wider, narrower, longer, shorter chins.
    const qreal widen = (round % 3 - 1) * (s.bold ? 8 : 5);
    const qreal lengthen = ((round / 3) % 3 - 1) * (s.bold ? 12 : 7);
    f.top = std::clamp<qreal>(f.top + rng.Uniform(-4, 4), 136, 158);
    f.cheek += widen + rng.Uniform(-j, j) * 0.6;
    f.jaw += widen + rng.Uniform(-j, j);
    f.jawY += lengthen * 0.5 + rng.Uniform(-j, j);
    f.chinW = std::max<qreal>(10, f.chinW + rng.Uniform(-j, j));
    f.chinY += lengthen + rng.Uniform(-j, j) * 0.6;
    f.cheek = std::min<qreal>(f.cheek, 172);
    f.jaw = std::min<qreal>(f.jaw, 172);
    f.chinY = std::clamp<qreal>(f.chinY, 482, 548);  // short chins still leave the mask a jaw to cover

    FaceGeom g;
    g.bold = s.bold;
    g.tag = f.tag;
    const std::vector<QPointF> left = {
        {kCenterX - f.top, kTopY},
        {kCenterX - f.cheek, 300},
        {kCenterX - (f.cheek + f.jaw) / 2 - 2, (300 + f.jawY) / 2 + 6},
        {kCenterX - f.jaw, f.jawY},
        {kCenterX - f.chinW, f.chinY - 8},
        {kCenterX, f.chinY + (f.chinW < 30 ? 4 : f.chinW * 0.12)},
    };
    g.contour = Smooth(Symmetric(left));
    g.closed = g.contour;
    g.closed.closeSubpath();
    g.chinY = f.chinY;

    // The accents: variant 0 walks every kind with coprime steps so neighbours differ.
    if (variant == 0) {
        g.ears = (item * 2 + round) % kEarKinds;
        g.neck = (item + round * 2) % kNeckKinds;
        g.zones = (unsigned(item) * 73u + unsigned(round) * 29u) % 256u;
        g.cheek = (item + 2 * round + 1) % kCheekKinds;
        g.chin = (item * 3 + round * 2) % kChinKinds;
    } else {
        g.ears = rng.Int(0, kEarKinds - 1);
        g.neck = rng.Int(0, kNeckKinds - 1);
        g.zones = unsigned(rng.Int(0, kAllZones));
        g.cheek = rng.Int(0, kCheekKinds - 1);
        g.chin = rng.Int(0, kChinKinds - 1);
    }
    g.hatch = s.bold ? rng.Uniform(4, 7.5) : rng.Uniform(3.2, 6);
    if (!s.bold && g.chin == DoubleChin) g.chin = ChinArc;
    if (!s.bold && g.cheek == CheekLines) g.cheek = Blush;

    // The neck leaves the contour where it is neckTop from the centre line.
    g.neckTop = kNeckHalfW + rng.Uniform(-6, 8);
    if (g.neck == ThinNeck) g.neckTop = kNeckHalfW - (s.bold ? 14 : 8);
    if (g.neck == ThickNeck) g.neckTop = kNeckHalfW + (s.bold ? 26 : 14);
    g.neckY = [&] {
        for (const QPolygonF& line : DensePolylines(g.contour, 2))
            for (const QPointF& pt : line)
                if (pt.y() > 400 && pt.x() >= kCenterX - g.neckTop) return pt.y();
        return f.chinY;
    }();
    g.earY = 274 + rng.Uniform(-6, 6);
    const qreal base = s.bold ? rng.Uniform(20, 26) : rng.Uniform(16, 19);
    g.earSize = g.ears == BigEar ? base * 1.35 : g.ears == SmallEar ? base * 0.75 : base;
    // Ears sit where the contour is at the ear's middle.
    g.cheekX = kCenterX - FirstPointBelow(g.contour, g.earY + 20).x();
    return g;
}

// The left side: the contour's half from the top left down to the chin.
qreal ContourXAt(const FaceGeom& g, qreal y) { return kCenterX - FirstPointBelow(g.contour, y).x(); }

QPainterPath NeckSide(const FaceGeom& g, qreal side) {
    const QPointF top(kCenterX + side * g.neckTop, g.neckY - 2);
    const QPointF bottom(kCenterX + side * kNeckHalfW, kNeckBottomY + 2);
    QPainterPath path(top);
    const qreal pinch = g.neck == ThinNeck ? -6 : g.neck == ThickNeck ? 6 : 0;
    path.cubicTo(QPointF(top.x() + side * pinch, top.y() + 30), QPointF(bottom.x() + side * pinch, bottom.y() - 30),
                 bottom);
    return path;
}

QPainterPath NeckArea(const FaceGeom& g) {
    QPainterPath area(QPointF(kCenterX - g.neckTop, g.neckY - 14));
    area.lineTo(kCenterX - g.neckTop, g.neckY);
    area.connectPath(NeckSide(g, -1));
    area.lineTo(kCenterX + kNeckHalfW, kNeckBottomY);
    area.connectPath(NeckSide(g, 1).toReversed());
    area.lineTo(kCenterX + g.neckTop, g.neckY - 14);
    area.closeSubpath();
    return area;
}

// One ear on Side (-1 left, +1 right), drawn outward from the cheek; its reach is kept inside the box.
QPainterPath EarOutline(const FaceGeom& g, qreal side, QPainterPath* fold) {
    const qreal x = kCenterX + side * (g.cheekX - 2);
    const qreal reach = std::min(g.earSize * 1.3, kBoxHalfW - 4 - g.cheekX);
    const qreal w = reach / 1.3 * side;
    const qreal y = g.earY;
    QPainterPath ear(QPointF(x, y - 10));
    switch (g.ears) {
    case PointEar:
        ear.cubicTo(QPointF(x - w * 0.6, y - 30), QPointF(x - w * 1.3, y - 44), QPointF(x - w * 1.3, y - 40));
        ear.cubicTo(QPointF(x - w * 1.3, y + 6), QPointF(x - w * 1.1, y + 40), QPointF(x - w * 0.4, y + 50));
        ear.quadTo(QPointF(x - w * 0.05, y + 56), QPointF(x + side, y + 50));
        break;
    case LobeEar:
        ear.cubicTo(QPointF(x - w * 1.1, y - 24), QPointF(x - w * 1.4, y + 10), QPointF(x - w * 0.9, y + 40));
        ear.cubicTo(QPointF(x - w * 0.6, y + 62), QPointF(x - w * 1.0, y + 78), QPointF(x - w * 0.3, y + 76));
        ear.quadTo(QPointF(x, y + 74), QPointF(x + side, y + 62));
        break;
    default:
        ear.cubicTo(QPointF(x - w * 1.1, y - 24), QPointF(x - w * 1.4, y + 20), QPointF(x - w * 0.6, y + 48));
        ear.quadTo(QPointF(x - w * 0.1, y + 60), QPointF(x + side, y + 58));
        break;
    }
    fold->moveTo(QPointF(x - w * 0.25, y + 2));
    fold->cubicTo(QPointF(x - w * 0.9, y - 4), QPointF(x - w * 0.8, y + 26), QPointF(x - w * 0.45, y + 36));
    return ear;
}

// A line of the pack's ink: pencil-thin with a slight swell in the soft pack, a brush stroke that
// swells in the middle in the caricature pack.
void Line(QPainter& p, const QPainterPath& path, const PackStyle& s, qreal weight, qreal endRatio = 0.35) {
    const qreal w = s.line * weight;
    if (s.bold)
        FillInk(p, TaperOutline(path, w * endRatio, w * 1.35, w * endRatio), s.ink);
    else
        FillInk(p, TaperOutline(path, w * 0.55, w * 1.1, w * 0.55), s.ink);
}

void HatchArea(QPainter& p, const QPainterPath& area, const PackStyle& s, qreal spacing, qreal angle) {
    Hatch(p, area, s, spacing, angle, s.bold ? 0.32 : 0.36);
}

qreal SmoothStep(qreal e0, qreal e1, qreal x) {
    const qreal t = std::clamp<qreal>((x - e0) / (e1 - e0), 0, 1);
    return t * t * (3 - 2 * t);
}

// How strongly a shading zone shows at a canvas point, 0..1.
using Fade = std::function<qreal(QPointF)>;

// Hatching whose strokes thin out in opacity wherever Fade falls, so a zone ends in a soft edge
// instead of a cut. Each stroke carries its own gradient along its length, sampled from Fade.
void FadedHatch(QPainter& p, const QPainterPath& area, const PackStyle& s, qreal spacing, qreal angleDeg,
                const Fade& fade) {
    if (area.isEmpty()) return;
    constexpr int kSamples = 24;
    const QRectF r = area.boundingRect();
    const QPointF c = r.center();
    const qreal reach = std::hypot(r.width(), r.height()) / 2 + spacing;
    const qreal a = qDegreesToRadians(angleDeg);
    const QPointF along(std::cos(a), std::sin(a));
    const QPointF across(-std::sin(a), std::cos(a));
    p.save();
    p.setClipPath(area, Qt::IntersectClip);
    for (qreal d = -reach; d <= reach; d += spacing) {
        const QPointF from = c + across * d - along * reach;
        const QPointF to = c + across * d + along * reach;
        QLinearGradient ramp(from, to);
        bool any = false;
        for (int i = 0; i <= kSamples; ++i) {
            const qreal t = qreal(i) / kSamples;
            const qreal k = fade(from + (to - from) * t);
            any = any || k > 0.01;
            QColor ink = s.ink;
            ink.setAlphaF(float(s.ink.alphaF() * k));
            ramp.setColorAt(t, ink);
        }
        if (!any) continue;
        QPen pen = InkPen(s, s.bold ? 0.32 : 0.36);
        pen.setBrush(ramp);
        p.setPen(pen);
        p.drawLine(from, to);
    }
    p.restore();
}

// The crescent just inside the contour on Side, between heights Y0 and Y1.
QPainterPath Crescent(const FaceGeom& g, qreal side, qreal y0, qreal y1, qreal depth) {
    QTransform shrink;
    shrink.translate(kCenterX - side * depth, 226);
    shrink.scale(1 - depth / 140, 1 - depth / 300);
    shrink.translate(-kCenterX, -226);
    QPainterPath zone;
    zone.addRect(side < 0 ? QRectF(kCenterX - kBoxHalfW, y0, kBoxHalfW - 12, y1 - y0)
                          : QRectF(kCenterX + 12, y0, kBoxHalfW - 12, y1 - y0));
    return g.closed.subtracted(shrink.map(g.closed)).intersected(zone);
}

// The solid ink along the jaw in the bold pack: a brush stroke just inside the contour that swells
// below the jaw corner and tapers away toward the cheek and the chin.
QPainterPath JawInk(const FaceGeom& g, qreal side) {
    QTransform shrink;  // halfway into the band the crescent of depth 9 would cover
    shrink.translate(kCenterX - side * 4.5, 226);
    shrink.scale(1 - 4.5 / 140, 1 - 4.5 / 300);
    shrink.translate(-kCenterX, -226);
    QPolygonF stroke;
    for (const QPolygonF& line : DensePolylines(shrink.map(g.contour), 2))
        for (const QPointF& pt : line)
            if (pt.y() >= 396 && (pt.x() - kCenterX) * side >= 14) stroke << pt;
    if (stroke.size() < 2) return {};
    QPainterPath centre;
    centre.addPolygon(stroke);
    return TaperOutline(centre, 0.5, 14, 1);
}

// Thumb: drawn at a reduced scale, where the zone outlines must be simplified: the boolean
// operations leave a seam traced both ways along a zone's inner edge, which clipping at a
// fractional pixel position turns into a faint line (at full size it falls on a pixel edge).
void DrawShading(QPainter& p, const FaceGeom& g, const PackStyle& s, bool thumb) {
    const qreal depth = g.bold ? 24 : 20;
    const auto band = [&](qreal side, qreal y0, qreal y1) {
        const QPainterPath zone = Crescent(g, side, y0, y1, depth);
        return thumb ? zone.simplified() : zone;
    };
    // Zones fade out over a band instead of stopping on a line: the temple into the cheek, the jaw
    // out of the cheek and into the chin, the neck toward its middle and its foot.
    const auto top = [](QPointF q) { return SmoothStep(224, 240, q.y()); };
    const auto chinEnd = [](QPointF q) { return SmoothStep(12, 36, std::abs(q.x() - kCenterX)); };
    for (qreal side : {-1.0, 1.0}) {
        const bool left = side < 0;
        const bool temple = g.zones & (left ? TempleL : TempleR);
        const bool jaw = g.zones & (left ? JawL : JawR);
        if (temple && jaw)
            FadedHatch(p, band(side, 226, 600), s, g.hatch, side * 35,
                       [&](QPointF q) { return top(q) * chinEnd(q); });
        else if (temple)
            FadedHatch(p, band(side, 226, 416), s, g.hatch, side * 35,
                       [&](QPointF q) { return top(q) * (1 - SmoothStep(366, 414, q.y())); });
        else if (jaw)
            FadedHatch(p, band(side, 330, 600), s, g.hatch, side * 35,
                       [&](QPointF q) { return SmoothStep(330, 378, q.y()) * chinEnd(q); });
        if (jaw && g.bold) FillInk(p, JawInk(g, side), s.accent);  // the darkest part along the jaw
        if (g.zones & (left ? NeckL : NeckR)) {
            QPainterPath half;
            half.addRect(left ? QRectF(kCenterX - 120, 380, 120 - 8, 200) : QRectF(kCenterX + 8, 380, 120 - 8, 200));
            FadedHatch(p, NeckArea(g).subtracted(g.closed).intersected(half), s, g.hatch * 0.9, side * -50,
                       [](QPointF q) {
                           return SmoothStep(8, 34, std::abs(q.x() - kCenterX)) *
                                  (1 - 0.6 * SmoothStep(kNeckBottomY - 50, kNeckBottomY, q.y()));
                       });
        }
    }
    if (g.zones & ChinShadow) {
        // The shadow the chin throws on the neck: from the contour down to a curve that is
        // deepest under the middle of the chin.
        const qreal drop = g.bold ? 30 : 24;
        QPainterPath lower(QPointF(kCenterX - 110, g.neckY - 30));
        lower.cubicTo(QPointF(kCenterX - 60, g.neckY + 6), QPointF(kCenterX - 30, g.chinY + drop),
                      QPointF(kCenterX, g.chinY + drop));
        lower.cubicTo(QPointF(kCenterX + 30, g.chinY + drop), QPointF(kCenterX + 60, g.neckY + 6),
                      QPointF(kCenterX + 110, g.neckY - 30));
        lower.closeSubpath();
        const QPainterPath shadow = lower.subtracted(g.closed).intersected(NeckArea(g));
        if (g.bold && (g.zones & (NeckL | NeckR)) == 0)
            FillInk(p, shadow, s.accent);
        else
            HatchArea(p, shadow, s, g.hatch * 0.8, -35);
    }
    if (g.zones & CheekShade) {
        // Round cheeks: a hatched patch under each cheekbone, dense in the middle and fading out.
        for (qreal side : {-1.0, 1.0}) {
            const qreal x = std::min<qreal>(ContourXAt(g, 400) - 40, 116);
            const QPointF c(kCenterX + side * x, 404);
            constexpr qreal rx = 34, ry = 23;
            FadedHatch(p, Ellipse(c, rx, ry).intersected(g.closed), s, g.hatch, side * -30, [c](QPointF q) {
                const qreal r = std::hypot((q.x() - c.x()) / rx, (q.y() - c.y()) / ry);
                return 1 - SmoothStep(0.6, 1.0, r);
            });
        }
    }
}

void DrawCheeks(QPainter& p, const FaceGeom& g, const PackStyle& s, ItemRng& rng) {
    const qreal cx = std::min<qreal>(ContourXAt(g, 372) - 30, 118);
    switch (g.cheek) {
    case Blush:
        for (qreal side : {-1.0, 1.0}) {
            const QPainterPath oval = Ellipse({kCenterX + side * cx, 368}, 22, 11);
            HatchArea(p, oval, s, 5, 60);
        }
        break;
    case Dimples:
        for (qreal side : {-1.0, 1.0}) {
            QPainterPath tick;
            tick.moveTo(kCenterX + side * (cx - 6), 392);
            tick.quadTo(kCenterX + side * (cx + 4), 402, kCenterX + side * (cx - 2), 414);
            Line(p, tick, s, 0.5);
        }
        break;
    case CheekLines:
        for (qreal side : {-1.0, 1.0}) {
            QPainterPath fold;
            fold.moveTo(kCenterX + side * (cx + 8), 336);
            fold.cubicTo(kCenterX + side * (cx - 10), 362, kCenterX + side * (cx - 14), 392,
                         kCenterX + side * (cx - 4), 424);
            Line(p, fold, s, 0.45);
        }
        break;
    case Freckle:
        for (qreal side : {-1.0, 1.0})
            for (int i = 0; i < 5; ++i) {
                const QPointF c(kCenterX + side * (cx + rng.Uniform(-16, 16)), rng.Uniform(350, 378));
                FillInk(p, Ellipse(c, s.line * 0.45, s.line * 0.45), s.ink);
            }
        break;
    default: break;
    }
}

void DrawChin(QPainter& p, const FaceGeom& g, const PackStyle& s) {
    const qreal y = g.chinY;
    switch (g.chin) {
    case Cleft: {
        QPainterPath cleft;
        cleft.moveTo(kCenterX - 2, y - 24);
        cleft.quadTo(kCenterX + 4, y - 12, kCenterX, y - 4);
        Line(p, cleft, s, 0.5);
        break;
    }
    case ChinArc: {
        QPainterPath arc;
        arc.moveTo(kCenterX - 20, y - 26);
        arc.quadTo(kCenterX, y - 34, kCenterX + 20, y - 26);
        Line(p, arc, s, 0.45);
        break;
    }
    case DoubleChin: {
        QPainterPath fold;
        fold.moveTo(kCenterX - 56, y - 4);
        fold.quadTo(kCenterX, y + 30, kCenterX + 56, y - 4);
        Line(p, fold, s, 0.7);
        break;
    }
    default: break;
    }
}

void DrawNeckDetail(QPainter& p, const FaceGeom& g, const PackStyle& s) {
    if (g.neck == AppleNeck) {
        QPainterPath apple;
        apple.moveTo(kCenterX - 6, 530);
        apple.quadTo(kCenterX + 2, 522, kCenterX + 8, 532);
        Line(p, apple, s, 0.45);
    }
    if (g.neck == TendonNeck) {
        for (qreal side : {-1.0, 1.0}) {
            QPainterPath t;
            t.moveTo(kCenterX + side * (g.neckTop - 8), g.neckY + 10);
            t.quadTo(kCenterX + side * 22, 540, kCenterX + side * 10, 572);
            Line(p, t, s, 0.4);
        }
        QPainterPath notch;
        notch.moveTo(kCenterX - 8, 566);
        notch.quadTo(kCenterX, 574, kCenterX + 8, 566);
        Line(p, notch, s, 0.4);
    }
}

// How a face is drawn: as the part picture, or as its thumbnail, where the outline must hold at a
// few tenths of its size and a light fill inside it lets the shape read at a glance (thumbnails are
// never composed, so the fill hides nothing).
enum class Look { Picture, Thumb };

// Thumbnail fill tones: a little warmer than the paper they are shown on.
QColor ThumbFill(const PackStyle& s) { return s.bold ? QColor(248, 226, 206) : QColor(252, 236, 222); }

// The fill of the thumbnail: inside the contour, the ears and the neck, fading in from the top of
// the face box, where the contour is open and the hair would take over.
void ThumbFillArea(QPainter& p, const FaceGeom& g, const PackStyle& s) {
    QPainterPath area = g.closed.united(NeckArea(g));
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath fold;
        QPainterPath ear = EarOutline(g, side, &fold);
        ear.closeSubpath();
        area = area.united(ear);
    }
    area = area.simplified();  // one outline: pieces meeting edge to edge would leave faint seams
    QLinearGradient fade(0, kTopY, 0, kTopY + 44);
    QColor clear = ThumbFill(s);
    clear.setAlpha(0);
    fade.setColorAt(0, clear);
    fade.setColorAt(1, ThumbFill(s));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fade);
    p.drawPath(area);
    p.restore();
}

void DrawFaceVariant(QPainter& p, int item, int variant, const PackStyle& s, Look look = Look::Picture) {
    const FaceGeom g = Geometry(item, variant, s);
    ItemRng rng(s.pack, "face-detail", item + 1000 * variant);
    const bool thumb = look == Look::Thumb;
    // The thumbnail is drawn with a heavier pen throughout, so that the outline and the accents
    // that tell the faces of a family apart (shading, cheeks, chin, neck) survive the reduction.
    PackStyle ink = s;
    if (thumb) ink.line *= s.bold ? 1.6 : 2.0;

    if (thumb) ThumbFillArea(p, g, s);
    DrawShading(p, g, ink, thumb);
    DrawCheeks(p, g, ink, rng);
    DrawChin(p, g, ink);
    DrawNeckDetail(p, g, ink);

    // The contour: heavier along the jaw than at the temples (in the thumbnail its ends thin out
    // less, as it carries the whole shape).
    const qreal weight = thumb ? (s.bold ? 0.9 : 1.15) : 1.0;
    Line(p, g.contour, ink, weight, thumb ? 0.55 : 0.25);
    for (qreal side : {-1.0, 1.0}) Line(p, NeckSide(g, side), ink, 0.85 * weight, thumb ? 0.7 : 0.5);
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath fold;
        const QPainterPath ear = EarOutline(g, side, &fold);
        const bool shaded = g.zones & (side < 0 ? TempleL : TempleR);
        if (shaded || g.ears == BigEar || g.ears == LobeEar) {
            // A shadow in the bowl of the ear.
            QPainterPath bowl = fold;
            bowl.lineTo(kCenterX + side * (g.cheekX - 2), g.earY + 30);
            bowl.closeSubpath();
            if (g.bold)
                FillInk(p, bowl, s.accent);
            else
                HatchArea(p, ear.united(bowl).subtracted(g.closed), ink, g.hatch * 0.8, side * 60);
        }
        Line(p, ear, ink, 0.9 * weight, thumb ? 0.6 : 0.4);
        Line(p, fold, ink, thumb ? 0.4 : 0.5);
    }
}

// The square every face thumbnail starts from: ear to ear with a small margin, centred on the
// contour from the top of the face box to the chin. Being the same for every face, it lets a long
// face look longer than a round one in the list, as it does on the canvas.
QRectF ThumbSquare() {
    constexpr qreal kSide = 392;
    return QRectF(kCenterX - kSide / 2, 384 - kSide / 2, kSide, kSide);
}

// Faces of one pack often differ less than a difference hash of their thumbnails can tell, so
// each settles on a framing of the square apart from the earlier ones; the framings stay centred
// and only a little closer, farther, higher or lower, so the sizes still compare.
const std::vector<ThumbFraming::Framing>& FaceFramings() {
    static const std::vector<ThumbFraming::Framing> framings = {
        {1, 0, 0},        {1, 0, 0.03},      {1, 0, -0.03},    {0.97, 0, 0},     {1.04, 0, 0},
        {0.97, 0, 0.03},  {0.97, 0, -0.03},  {1.04, 0, 0.03},  {1.04, 0, -0.03}, {1, 0, 0.06},
        {1, 0, -0.06},    {1.08, 0, 0},      {1.08, 0, 0.04},  {1.08, 0, -0.04}, {0.97, 0, 0.06},
        {0.97, 0, -0.06}, {1.04, 0, 0.06},   {1.04, 0, -0.06}, {1.08, 0, 0.07},  {1.08, 0, -0.07},
    };
    return framings;
}

// The variants are judged by the picture itself, cropped to what it shows; the thumbnail then
// settles its framing in its own look (FaceThumbArea).
int PlannedVariant(int item, const PackStyle& s) {
    static DistinctPlan soft(
        QRect(130, 216, 380, 360), [](QPainter& p, int i, int v) { DrawFaceVariant(p, i, v, StyleForPack(1)); }, 40, 7);
    static DistinctPlan bold(
        QRect(130, 216, 380, 360), [](QPainter& p, int i, int v) { DrawFaceVariant(p, i, v, StyleForPack(2)); }, 40, 7);
    return (s.bold ? bold : soft).Variant(item);
}

}  // namespace

std::string FaceTag(int item, const PackStyle& s) {
    const FaceShape* shapes = s.bold ? kBold : kSoft;
    return shapes[Family(item, FamilyCount(s))].tag;
}

void DrawFace(QPainter& p, int item, const PackStyle& s) { DrawFaceVariant(p, item, PlannedVariant(item, s), s); }

void DrawFaceThumb(QPainter& p, int item, const PackStyle& s) {
    DrawFaceVariant(p, item, PlannedVariant(item, s), s, Look::Thumb);
}

QRectF FaceThumbArea(int item, const PackStyle& s) {
    static ThumbFraming soft(QRect(130, 216, 380, 360), [](QPainter& p, int i) { DrawFaceThumb(p, i, StyleForPack(1)); },
                             [](int) { return ThumbSquare(); }, FaceFramings());
    static ThumbFraming bold(QRect(130, 216, 380, 360), [](QPainter& p, int i) { DrawFaceThumb(p, i, StyleForPack(2)); },
                             [](int) { return ThumbSquare(); }, FaceFramings());
    return (s.bold ? bold : soft).Area(item);
}

void DrawFaceMask(QPainter& p, int item, const PackStyle& s) {
    const FaceGeom g = Geometry(item, PlannedVariant(item, s), s);
    QPainterPath below;
    below.addRect(QRectF(kCenterX - kBoxHalfW, kNoseLineY, 2 * kBoxHalfW, kNeckBottomY - kNoseLineY));
    const QPainterPath area = g.closed.united(NeckArea(g)).intersected(below);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);  // any alpha counts as covered: keep the edge crisp
    FillInk(p, area, QColor(0, 0, 0));
    p.restore();
}

}  // namespace art
