// Mouths round (320, 396): a lip line whose curve (smile, flat, frown, smirk) and opening (closed,
// open, teeth, tongue) come from the family, width and curvature from the item.
#include <cmath>

#include "Art.h"

namespace art {
namespace {

using namespace head;

enum Fam { Smile, Grin, Open, SmallO, Flat, Smirk, Cat, Tongue, Teeth, Laugh, Frown, Pout, Buck, Wavy, Lips, Shout };
const Fam kSoftFams[] = {Smile, Grin, Open, SmallO, Flat, Smirk, Cat, Tongue};
const Fam kBoldFams[] = {Smile, Grin, Open, SmallO, Flat, Smirk, Teeth, Tongue, Laugh, Frown,
                         Pout, Buck, Wavy, Lips, Shout, Cat};
const char* const kTags[] = {"sm", "grn", "op", "o", "fl", "smk", "cat", "tng",
                             "tth", "lau", "frn", "pt", "bck", "wav", "lip", "sht"};

Fam FamilyOf(int item, const PackStyle& s) {
    return s.bold ? kBoldFams[Family(item, 16)] : kSoftFams[Family(item, 8)];
}

void TeethRow(QPainter& p, const QPainterPath& opening, qreal y, qreal w, int n, const PackStyle& s) {
    p.save();
    p.setClipPath(opening);
    QPainterPath gaps(QPointF(kCenterX - w, y));
    gaps.lineTo(kCenterX + w, y);
    for (int i = 1; i < n; ++i) {
        const qreal x = kCenterX - w + 2 * w * i / n;
        gaps.moveTo(x, y - 30);
        gaps.lineTo(x, y);
    }
    Stroke(p, gaps, s, 0.5);
    p.restore();
}

}  // namespace

std::string MouthTag(int item, const PackStyle& s) { return kTags[FamilyOf(item, s)]; }

void DrawMouth(QPainter& p, int item, const PackStyle& s) {
    const Fam fam = FamilyOf(item, s);
    ItemRng rng(s.pack, "mouth", item);
    const qreal w = (s.bold ? rng.Uniform(34, 78) : rng.Uniform(22, 40)) * (fam == SmallO || fam == Pout ? 0.45 : 1.0);
    const qreal curve = rng.Uniform(8, 20) * (s.bold ? 1.4 : 1.0);
    const qreal y = kMouthY + rng.Uniform(-8, 8);
    const QPointF l(kCenterX - w, y), r(kCenterX + w, y);

    auto corners = [&](qreal up) {
        QPainterPath c(l + QPointF(-6, -up - 2));
        c.quadTo(l + QPointF(-2, 0), l + QPointF(4, 2));
        c.moveTo(r + QPointF(6, -up - 2));
        c.quadTo(r + QPointF(2, 0), r + QPointF(-4, 2));
        Stroke(p, c, s, 0.55);
    };

    switch (fam) {
    case Smile: {
        QPainterPath m(l);
        m.quadTo(QPointF(kCenterX, y + curve * 1.4), r);
        Stroke(p, m, s, 1.0);
        if (Round(item, 8) % 2) corners(2);
        break;
    }
    case Flat: case Smirk: {
        QPainterPath m(l + QPointF(0, fam == Smirk ? 4 : 0));
        m.cubicTo(QPointF(kCenterX - w / 3, y + 3), QPointF(kCenterX + w / 3, y + 2),
                  r + QPointF(0, fam == Smirk ? -curve * 0.8 : 0));
        Stroke(p, m, s, 1.0);
        break;
    }
    case Frown: {
        QPainterPath m(l + QPointF(0, 6));
        m.quadTo(QPointF(kCenterX, y - curve * 1.2), r + QPointF(0, 6));
        Stroke(p, m, s, 1.0);
        break;
    }
    case Cat: {
        QPainterPath m(l);
        m.quadTo(QPointF(kCenterX - w / 2, y + curve), QPointF(kCenterX, y));
        m.quadTo(QPointF(kCenterX + w / 2, y + curve), r);
        Stroke(p, m, s, 1.0);
        break;
    }
    case Wavy: {
        QPainterPath m(l);
        for (int i = 0; i < 4; ++i)
            m.quadTo(QPointF(kCenterX - w + w * (2 * i + 1) / 4, y + (i % 2 ? -8 : 8)), QPointF(kCenterX - w + w * (i + 1) / 2, y));
        Stroke(p, m, s, 1.0);
        break;
    }
    case SmallO: case Pout: {
        const QPainterPath o = Ellipse({kCenterX, y + 4}, w, w * (fam == Pout ? 0.7 : 1.1));
        Stroke(p, o, s, 1.0);
        if (fam == SmallO) FillInk(p, Ellipse({kCenterX, y + 6}, w * 0.6, w * 0.7), s.accent);
        else {
            QPainterPath crease(QPointF(kCenterX - w * 0.6, y + 4));
            crease.quadTo(kCenterX, y + 8, kCenterX + w * 0.6, y + 4);
            Stroke(p, crease, s, 0.6);
        }
        break;
    }
    case Lips: {
        QPainterPath upper(l);
        upper.cubicTo(QPointF(kCenterX - w * 0.6, y - curve), QPointF(kCenterX - 8, y - curve * 0.9), QPointF(kCenterX, y - curve * 0.5));
        upper.cubicTo(QPointF(kCenterX + 8, y - curve * 0.9), QPointF(kCenterX + w * 0.6, y - curve), r);
        QPainterPath lower(r);
        lower.cubicTo(QPointF(kCenterX + w * 0.5, y + curve * 1.3), QPointF(kCenterX - w * 0.5, y + curve * 1.3), l);
        QPainterPath both = upper;
        both.connectPath(lower);
        Hatch(p, both, s, 5, 20, 0.4);
        Stroke(p, both, s, 0.9);
        QPainterPath line(l);
        line.quadTo(QPointF(kCenterX, y + 4), r);
        Stroke(p, line, s, 0.8);
        break;
    }
    default: {
        // Open mouths: an upper lip line and a deeper lower curve, filled dark inside.
        const qreal depth = std::min<qreal>(68, curve * (fam == Laugh || fam == Shout ? 3.2 : fam == Grin || fam == Teeth ? 2.0 : 2.6));
        QPainterPath opening(l);
        if (fam == Shout) opening.quadTo(QPointF(kCenterX, y - curve), r);
        else opening.quadTo(QPointF(kCenterX, y + curve * 0.4), r);
        opening.cubicTo(QPointF(r.x() - w * 0.1, y + depth), QPointF(l.x() + w * 0.1, y + depth), l);
        opening.closeSubpath();
        if (fam == Grin || fam == Teeth || fam == Buck) {
            Stroke(p, opening, s, 1.0);
            TeethRow(p, opening, y + depth * 0.45, w, fam == Buck ? 2 : 6, s);
            if (fam == Buck) {
                QPainterPath teeth;
                teeth.addRect(QRectF(kCenterX - 14, y + 2, 28, 16));
                Punch(p, teeth);
                Stroke(p, teeth, s, 0.7);
            }
        } else {
            FillInk(p, opening, s.accent);
            if (fam == Tongue || fam == Laugh) {
                p.save();
                p.setClipPath(opening);
                const QPainterPath tongue = Ellipse({kCenterX + (fam == Tongue ? 6 : 0), y + depth * 0.8}, w * 0.5, depth * 0.4);
                Punch(p, tongue);
                Stroke(p, tongue, s, 0.6);
                p.restore();
            }
            if (fam == Laugh || fam == Open) {
                p.save();
                p.setClipPath(opening);
                QPainterPath top;
                top.addRect(QRectF(l.x(), y - 20, 2 * w, 20 + curve * 0.4 + 6));
                Punch(p, top.intersected(opening));
                p.restore();
                TeethRow(p, opening, y + curve * 0.4 + 6, w, 6, s);
                Stroke(p, opening, s, 1.0);
            }
        }
        break;
    }
    }
}

}  // namespace art
