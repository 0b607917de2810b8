// Shared drawing vocabulary of the pack pictures: the two pack looks, the head geometry every part
// lines up on, ink pens and a few path helpers.
//
// Every part routine draws in canvas units (the 640 x 1136 canvas): the caller has already moved
// the painter so that the part's layer box lands where it belongs. A part is therefore drawn at
// the same place whatever its layer, and every part of a pack fits every other one.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace art {

// Pack 1 is soft and cute (thin pencil), pack 2 caricature (bold, varied ink). Hands and
// backgrounds are shared by both packs and use the neutral look of pack 0.
struct PackStyle {
    int pack = 0;      // 1, 2, or 0 for the shared packs
    bool bold = false;  // pack 2: heavier strokes, solid accents, exaggerated proportions
    qreal line = 3.0;   // base stroke width in canvas units
    QColor ink;         // line colour
    QColor accent;      // solid accents (pupils, hair shadows)
};

PackStyle StyleForPack(int pack);

// Head geometry in canvas units (see the layer boxes of the layout table).
namespace head {
constexpr qreal kCenterX = 320;
constexpr qreal kBrowY = 222;
constexpr qreal kEyeY = 276;
constexpr qreal kEyeDX = 62;       // eye centres at kCenterX -/+ kEyeDX
constexpr qreal kNoseTipY = 330;
constexpr qreal kNoseLineY = 380;  // bottom of the nose box; no face mask above it
constexpr qreal kMouthY = 396;
constexpr qreal kChinY = 500;
constexpr qreal kNeckBottomY = 576;  // bottom of the face box
constexpr qreal kNeckHalfW = 46;     // every neck reaches the bottom of the face box this wide
constexpr qreal kCraniumTopY = 60;
constexpr qreal kCraniumHalfW = 156;  // half width of the skull at the temples
}  // namespace head

// Deterministic per-item randomness: the same (pack, type, item) always gives the same numbers.
class ItemRng {
public:
    ItemRng(int pack, const char* type, int item);
    qreal Uniform(qreal lo, qreal hi);
    int Int(int lo, int hi);  // inclusive
    bool Chance(qreal p) { return Uniform(0, 1) < p; }

private:
    std::mt19937 gen_;
};

QPen InkPen(const PackStyle& s, qreal weight = 1.0);
void Stroke(QPainter& p, const QPainterPath& path, const PackStyle& s, qreal weight = 1.0);
void FillInk(QPainter& p, const QPainterPath& path, const QColor& c);
// Parallel ink lines across Area, Spacing apart at AngleDeg.
void Hatch(QPainter& p, const QPainterPath& area, const PackStyle& s, qreal spacing, qreal angleDeg,
           qreal weight = 0.5);
// Clears (makes transparent) the inside of Path: highlights in eyes, gaps in lines.
void Punch(QPainter& p, const QPainterPath& path);
// Mirror image around the head's centre line.
QPainterPath MirrorX(const QPainterPath& path);
QPainterPath Ellipse(QPointF c, qreal rx, qreal ry);
// A straight segment from A to B; a quadratic curve from A to B pulled towards C.
QPainterPath Line(QPointF a, QPointF b);
QPainterPath Curve(QPointF a, QPointF c, QPointF b);
// A smooth curve through every point (Catmull-Rom turned into cubic Beziers); Closed joins the
// last point back to the first.
QPainterPath Smooth(const std::vector<QPointF>& pts, bool closed = false);
// Left-side points (top to bottom) joined with their mirror image (bottom to top): a symmetric
// outline that starts at the left end and ends at the right end.
std::vector<QPointF> Symmetric(const std::vector<QPointF>& left);

// Family of item Item among N families (items 1, N+1, 2N+1 ... share family 0) and its round.
inline int Family(int item, int n) { return (item - 1) % n; }
inline int Round(int item, int n) { return (item - 1) / n; }

}  // namespace art
