/*
 * Gives each pack its stroke width and ink colours, a reproducible random stream per (pack, type,
 * item), and the pen, fill, hatch, punch, mirror and curve helpers the part routines draw with.
 * Every helper that changes the pen, brush, clip, transform or composition mode saves and restores
 * the painter around its drawing, so a part routine's own settings survive each call. Smooth and
 * Symmetric turn point lists into outlines, and MirrorX reflects a path across head::kCenterX, so
 * one side of a face drawn once gives both.
 */
#include "ArtStyle.h"

#include <QTransform>
#include <algorithm>
#include <cmath>
#include <functional>

namespace art {

PackStyle StyleForPack(int pack) {
    PackStyle s;
    s.pack = pack;
    switch (pack) {
    case 1:
        s.bold = false;
        s.line = 2.6;
        s.ink = QColor(58, 52, 60);
        s.accent = QColor(40, 36, 44);
        break;
    case 2:
        s.bold = true;
        s.line = 5.0;
        s.ink = QColor(18, 16, 20);
        s.accent = QColor(12, 10, 14);
        break;
    default:
        s.bold = false;
        s.line = 3.4;
        s.ink = QColor(40, 38, 44);
        s.accent = QColor(30, 28, 34);
        break;
    }
    return s;
}

ItemRng::ItemRng(int pack, const char* type, int item) {
    // A fixed, platform-independent seed: FNV-1a over the type name, mixed with pack and item.
    uint32_t h = 2166136261u;
    // FNV-1a over the type name one byte at a time; pack and item are then each mixed in as one
    // whole 32-bit step, so the seed does not depend on the platform's std::hash.
    for (const char* c = type; *c; ++c) h = (h ^ static_cast<uint8_t>(*c)) * 16777619u;
    h = (h ^ static_cast<uint32_t>(pack)) * 16777619u;
    h = (h ^ static_cast<uint32_t>(item)) * 16777619u;
    gen_.seed(h);
}

// The standard distributions are not specified bit for bit across libraries: map raw draws.
qreal ItemRng::Uniform(qreal lo, qreal hi) { return lo + (hi - lo) * (gen_() / 4294967296.0); }
// Int reduces the raw 32-bit draw modulo the width of the range, e.g. Int(0, 4) with a draw of 17
// gives 0 + 17 % 5 = 2. Uniform above divides by 2^32, so it returns values from lo up to but
// never reaching hi.
int ItemRng::Int(int lo, int hi) { return lo + static_cast<int>(gen_() % static_cast<uint32_t>(hi - lo + 1)); }

QPen InkPen(const PackStyle& s, qreal weight) {
    QPen pen(s.ink, s.line * weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

void Stroke(QPainter& p, const QPainterPath& path, const PackStyle& s, qreal weight) {
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(InkPen(s, weight));
    p.drawPath(path);
    p.restore();
}

void FillInk(QPainter& p, const QPainterPath& path, const QColor& c) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
    p.restore();
}

// The lines span a square of half-side reach around the area's centre, where reach is half the
// bounding box's diagonal plus one spacing, so after rotation by any angle they still cover the
// whole box; IntersectClip keeps any clip the caller already set.
void Hatch(QPainter& p, const QPainterPath& area, const PackStyle& s, qreal spacing, qreal angleDeg, qreal weight) {
    const QRectF r = area.boundingRect();
    const QPointF c = r.center();
    const qreal reach = std::hypot(r.width(), r.height()) / 2 + spacing;
    p.save();
    p.setClipPath(area, Qt::IntersectClip);
    p.setPen(InkPen(s, weight));
    p.translate(c);
    p.rotate(angleDeg);
    for (qreal d = -reach; d <= reach; d += spacing) p.drawLine(QPointF(-reach, d), QPointF(reach, d));
    p.restore();
}

// CompositionMode_Clear makes every covered pixel fully transparent whatever the brush colour, so
// this only leaves a visible hole on a target that has an alpha channel.
void Punch(QPainter& p, const QPainterPath& path) {
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(path);
    p.restore();
}

// Translating by 2 * kCenterX and then scaling x by -1 maps x to 640 - x, e.g. an eye at x = 258
// lands at 382.
QPainterPath MirrorX(const QPainterPath& path) {
    QTransform t;
    t.translate(2 * head::kCenterX, 0);
    t.scale(-1, 1);
    return t.map(path);
}

QPainterPath Ellipse(QPointF c, qreal rx, qreal ry) {
    QPainterPath path;
    path.addEllipse(c, rx, ry);
    return path;
}

QPainterPath Line(QPointF a, QPointF b) {
    QPainterPath path(a);
    path.lineTo(b);
    return path;
}

QPainterPath Curve(QPointF a, QPointF c, QPointF b) {
    QPainterPath path(a);
    path.quadTo(c, b);
    return path;
}

QPainterPath Smooth(const std::vector<QPointF>& pts, bool closed) {
    QPainterPath path;
    const size_t n = pts.size();
    if (n == 0) return path;
    path.moveTo(pts[0]);
    if (n == 1) return path;
    // An open curve clamps out-of-range neighbours to the end points, so the first and last
    // segments reuse the end point as their outer neighbour; a closed curve wraps the index round.
    auto at = [&](long i) {
        if (closed) return pts[static_cast<size_t>((i % long(n) + long(n)) % long(n))];
        return pts[static_cast<size_t>(std::clamp(i, 0L, long(n) - 1))];
    };
    const long segments = closed ? long(n) : long(n) - 1;
    for (long i = 0; i < segments; ++i) {
        const QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Catmull-Rom tangent divided by 6 gives the Bezier control points, so each segment passes
        // exactly through p1 and p2.
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    if (closed) path.closeSubpath();
    return path;
}

std::vector<QPointF> Symmetric(const std::vector<QPointF>& left) {
    std::vector<QPointF> all = left;
    for (auto it = left.rbegin(); it != left.rend(); ++it) {
        // Only the last left point is checked: if it lies on the centre line (within 0.01) it is
        // not repeated, e.g. {(200,100), (320,300)} gives (200,100), (320,300), (440,100).
        if (std::abs(it->x() - head::kCenterX) < 0.01 && it == left.rbegin()) continue;  // shared centre point
        all.emplace_back(2 * head::kCenterX - it->x(), it->y());
    }
    return all;
}

}  // namespace art
