// Brows: one stroke or a filled tapered shape over each eye, mirrored; families set the curve
// (arch, straight, raised, angled...), parameters the length, thickness and height.
#include <cmath>

#include "Art.h"

namespace art {
namespace {

using namespace head;

enum Fam { Arch, Straight, Thin, Raised, Angled, Soft, Dots, Short, Thick, Bushy, Uni, Worried };
const Fam kSoftFams[] = {Arch, Straight, Thin, Raised, Angled, Soft, Dots, Short};
const Fam kBoldFams[] = {Arch, Straight, Thin, Raised, Angled, Soft, Dots, Short, Thick, Bushy, Uni, Worried};
const char* const kTags[] = {"arc", "str", "thn", "rsd", "ang", "sft", "dot", "sht", "thk", "bsh", "uni", "wor"};

Fam FamilyOf(int item, const PackStyle& s) {
    return s.bold ? kBoldFams[Family(item, 12)] : kSoftFams[Family(item, 8)];
}

// The left brow (viewer's left) as a centre line from its inner to its outer end.
QPainterPath LeftBrow(Fam fam, qreal len, qreal lift, qreal y) {
    const qreal inner = kCenterX - 26, outer = inner - len;
    QPainterPath path(QPointF(inner, y));
    switch (fam) {
    case Straight: case Thick: case Uni: path.lineTo(outer, y - 2); break;
    case Angled: path.lineTo(inner - len * 0.6, y - 14 - lift); path.lineTo(outer, y + 2); break;
    case Worried: path.quadTo(inner - len * 0.3, y - 16, outer, y + 10); break;
    case Raised: path.quadTo(inner - len * 0.5, y - 30 - lift, outer, y - 6); break;
    default: path.quadTo(inner - len * 0.5, y - 16 - lift, outer, y + 4); break;
    }
    return path;
}

// A tapered brow: the centre line swept with a width that thins towards the outer end.
QPainterPath Tapered(const QPainterPath& centre, qreal width) {
    QPainterPath shape;
    const int n = 24;
    std::vector<QPointF> top, bottom;
    for (int i = 0; i <= n; ++i) {
        const qreal t = qreal(i) / n;
        const QPointF pt = centre.pointAtPercent(t);
        const qreal a = centre.angleAtPercent(t) * M_PI / 180;
        const QPointF normal(-std::sin(a), -std::cos(a));
        const qreal w = width * (1 - 0.75 * t) / 2;
        top.push_back(pt + normal * w);
        bottom.push_back(pt - normal * w);
    }
    shape.moveTo(top[0]);
    for (size_t i = 1; i < top.size(); ++i) shape.lineTo(top[i]);
    for (auto it = bottom.rbegin(); it != bottom.rend(); ++it) shape.lineTo(*it);
    shape.closeSubpath();
    return shape;
}

}  // namespace

std::string BrowsTag(int item, const PackStyle& s) { return kTags[FamilyOf(item, s)]; }

void DrawBrows(QPainter& p, int item, const PackStyle& s) {
    const Fam fam = FamilyOf(item, s);
    ItemRng rng(s.pack, "brow", item);
    const qreal len = rng.Uniform(54, 76) * (fam == Short ? 0.6 : 1.0);
    const qreal lift = rng.Uniform(-4, 8);
    const qreal y = kBrowY + rng.Uniform(-8, 8) + (fam == Raised ? -6 : 0);
    const qreal width = (s.bold ? rng.Uniform(8, 16) : rng.Uniform(5, 9)) * (fam == Thick || fam == Bushy ? 1.8 : 1.0);
    const QPainterPath left = LeftBrow(fam, len, lift, y);
    for (const QPainterPath& brow : {left, MirrorX(left)}) {
        switch (fam) {
        case Thin: Stroke(p, brow, s, 0.6); break;
        case Dots:
            FillInk(p, Ellipse(brow.pointAtPercent(0.35), width * 0.9, width * 0.6), s.accent);
            break;
        case Bushy: {
            const QPainterPath shape = Tapered(brow, width);
            Stroke(p, shape, s, 0.5);
            for (int i = 0; i < 16; ++i) {
                const QPointF pt = brow.pointAtPercent(i / 16.0);
                QPainterPath hair(pt + QPointF(rng.Uniform(-3, 3), width * 0.4));
                hair.lineTo(pt + QPointF(rng.Uniform(-8, 8), -width * 0.6 - rng.Uniform(0, 5)));
                Stroke(p, hair, s, 0.35);
            }
            break;
        }
        default:
            if (s.bold || fam == Thick) {
                FillInk(p, Tapered(brow, width), s.accent);
            } else {
                Stroke(p, Tapered(brow, width), s, 0.45);
                Hatch(p, Tapered(brow, width), s, 3.5, 60, 0.3);
            }
            break;
        }
    }
    if (fam == Uni) {
        QPainterPath bridge(QPointF(kCenterX - 28, y));
        bridge.quadTo(kCenterX, y + 6, kCenterX + 28, y);
        Stroke(p, bridge, s, width / s.line * 0.7);
    }
}

}  // namespace art
