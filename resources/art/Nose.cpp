// Noses round the tip at (320, 330) inside the nose box (260..380 on both axes): a tip curve,
// nostrils and wings, a bridge line down one side and a hatched shadow, combined per family.
// Pack 1 keeps them small and soft (a button, a dot, a little hook); pack 2 makes them the
// caricature's centrepiece (long, hooked, bulbous, wide, pointed, snub...), in heavy ink. Every
// stroke stays inside the box and above the face mask's line at y 380.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Art.h"
#include "FeatureInk.h"
#include "FeatureThumbs.h"

namespace art {
namespace {

using namespace head;

enum Fam { Button, Hook, Dot, Line, Bulb, Ell, Nostrils, Curve, Tri, Shade,
           Big, Long, Wide, Pointy, Roman, Snub, Bumpy, Potato, Beak, Flat };
const char* const kTags[] = {"btn", "hk", "dot", "ln", "blb", "el", "nos", "cv", "tri", "sh",
                             "big", "lng", "wd", "pt", "rom", "snb", "bmp", "pot", "bk", "flt"};
const Fam kSoftFams[] = {Button, Hook, Dot, Line, Bulb, Ell, Nostrils, Curve, Tri, Shade};
const Fam kBoldFams[] = {Big, Long, Hook, Wide, Pointy, Roman, Snub, Bumpy, Potato, Beak, Flat, Bulb};

Fam FamilyOf(int item, const PackStyle& s) {
    return s.bold ? kBoldFams[Family(item, int(std::size(kBoldFams)))] : kSoftFams[Family(item, int(std::size(kSoftFams)))];
}

struct NoseSpec {
    qreal scale = 1;
    qreal dir = 1;           // the side the bridge line and the shadow fall on
    QPointF tip{kCenterX, kNoseTipY};
    qreal tipR = 10;         // half width of the tip's ball
    qreal tipDepth = 8;      // how far the tip curve hangs below the tip point
    qreal nostrilX = 10, nostrilY = 6, nostrilR = 3;
    qreal wing = 16;         // half width across the wings
    qreal bridge = 40;       // length of the bridge line above the tip
    qreal bridgeBend = 6;    // bulge of the bridge line
    qreal hook = 0;          // how far the tip overhangs the nostrils (profile-like noses)
    qreal bump = 0;          // a bump on the bridge
    bool solidNostrils = false;
    bool shadow = false;
    bool bothSides = false;  // bridge lines on both sides
    qreal weight = 1;        // stroke weight (times the pack's line)
};

QPointF At(const NoseSpec& n, qreal x, qreal y) { return n.tip + QPointF(x * n.scale, y * n.scale); }

void DrawNoseSpec(QPainter& p, Fam fam, const NoseSpec& n, const PackStyle& s) {
    const qreal L = s.line * n.weight;
    const qreal d = n.dir;
    auto nostrilsAt = [&](qreal spread, qreal y) {
        for (qreal side : {-1.0, 1.0}) {
            const QPointF c = At(n, side * spread, y);
            if (n.solidNostrils) {
                QTransform t;
                t.translate(c.x(), c.y());
                t.rotate(side * 25);
                FillInk(p, t.map(Ellipse({0, 0}, n.nostrilR * n.scale * 1.3, n.nostrilR * n.scale * 0.8)), s.accent);
            } else {
                QPainterPath arc(c + QPointF(-side * n.nostrilR * n.scale, -n.nostrilR * n.scale * 0.6));
                arc.quadTo(c + QPointF(side * n.nostrilR * n.scale, n.nostrilR * n.scale), c + QPointF(side * n.nostrilR * n.scale * 1.2, -n.nostrilR * n.scale * 0.3));
                InkSweep(p, arc, s, L * 0.4, L * 0.75, L * 0.3);
            }
        }
    };
    // The shadow side: a hatched band along the bridge line, widening towards the tip.
    auto shadow = [&](const QPainterPath& bridge) {
        std::vector<QPointF> edge, outside;
        for (int i = 0; i <= 12; ++i) {
            const qreal t = i / 12.0;
            const QPointF pt = bridge.pointAtPercent(t);
            edge.push_back(pt);
            outside.push_back(pt + QPointF(d * (2 + 9 * std::sin(t * M_PI * 0.6)) * n.scale, 0));
        }
        QPainterPath area(edge.front());
        for (const QPointF& pt : edge) area.lineTo(pt);
        for (auto it = outside.rbegin(); it != outside.rend(); ++it) area.lineTo(*it);
        area.closeSubpath();
        Hatch(p, area, s, s.bold ? 4 : 3, d > 0 ? 60 : 120, s.bold ? 0.35 : 0.38);
    };
    auto bridgeLine = [&](qreal side, qreal w0, qreal w1, qreal w2) {
        QPainterPath b(At(n, side * 6 - d * 2, -n.bridge));
        if (n.bump > 0) {
            b.cubicTo(At(n, side * (6 + n.bump * 1.6), -n.bridge * 0.55), At(n, side * (4 - n.bump * 0.4), -n.bridge * 0.3),
                      At(n, side * n.tipR * 0.9, -n.tipR * 0.6));
        } else {
            b.quadTo(At(n, side * (6 + n.bridgeBend), -n.bridge * 0.4), At(n, side * n.tipR * 0.9, -n.tipR * 0.6));
        }
        InkSweep(p, b, s, w0, w1, w2);
        return b;
    };

    switch (fam) {
    case Dot: {
        // A solid little nose: an oval, or a rounded triangle like a pet's, with a shine.
        const qreal r = n.tipR * n.scale;
        QPainterPath dot = Ellipse(At(n, 0, 0), r, r * n.tipDepth / 8);
        if (n.hook > 0) {
            dot = QPainterPath(At(n, -n.tipR * 1.1, -n.tipR * 0.5));
            dot.quadTo(At(n, 0, -n.tipR * 0.9), At(n, n.tipR * 1.1, -n.tipR * 0.5));
            dot.quadTo(At(n, n.tipR * 0.9, n.tipR * 0.4), At(n, 0, n.tipR * 0.75));
            dot.quadTo(At(n, -n.tipR * 0.9, n.tipR * 0.4), At(n, -n.tipR * 1.1, -n.tipR * 0.5));
            dot.closeSubpath();
        }
        FillInk(p, dot, s.accent);
        Punch(p, Ellipse(At(n, -d * n.tipR * 0.35, -n.tipR * 0.25), r * 0.28, r * 0.2));
        if (n.shadow) {
            QPainterPath philtrum(At(n, 0, n.tipR * 0.6));
            philtrum.lineTo(At(n, 0, n.tipR * 0.6 + 8));
            InkSweep(p, philtrum, s, L * 0.6, L * 0.5, L * 0.2);
        }
        return;
    }
    case Nostrils:
        nostrilsAt(n.nostrilX, n.nostrilY);
        if (n.bridge > 30) {
            QPainterPath tick(At(n, -d * 2, -n.tipR * 0.9));
            tick.quadTo(At(n, 0, -n.tipR * 0.3), At(n, d * 3, -n.tipR * 0.5));
            InkSweep(p, tick, s, 0.2, L * 0.6, 0.2);
        }
        return;
    case Curve: {
        QPainterPath c(At(n, -n.wing, -n.tipDepth * 0.4));
        c.cubicTo(At(n, -n.wing * 0.5, n.tipDepth * 1.2), At(n, n.wing * 0.5, n.tipDepth * 1.2), At(n, n.wing, -n.tipDepth * 0.4));
        InkSweep(p, c, s, L * 0.3, L * 1.1, L * 0.3);
        if (n.solidNostrils) nostrilsAt(n.nostrilX, n.nostrilY * 0.4);
        return;
    }
    case Tri: {
        QPainterPath t(At(n, d * 2, -n.bridge));
        t.lineTo(At(n, d * n.wing, n.tipDepth * 0.6));
        t.quadTo(At(n, 0, n.tipDepth * 1.1), At(n, -d * n.wing * 0.8, n.tipDepth * 0.7));
        InkSweep(p, t, s, L * 0.3, L * 0.9, L * 0.5);
        if (n.shadow) {
            QPainterPath area(At(n, d * 2, -n.bridge));
            area.lineTo(At(n, d * n.wing, n.tipDepth * 0.6));
            area.lineTo(At(n, 0, n.tipDepth * 0.8));
            area.closeSubpath();
            Hatch(p, area, s, s.bold ? 4 : 3, 45, 0.35);
        }
        return;
    }
    case Hook: case Ell: case Line: case Beak: {
        // A profile-like line: down the bridge, out to the tip, back under it.
        QPainterPath l(At(n, -d * 4, -n.bridge));
        if (fam == Line) {
            l.cubicTo(At(n, d * n.bridgeBend, -n.bridge * 0.5), At(n, d * (n.tipR + n.hook), -n.tipDepth), At(n, d * n.tipR * 0.2, n.tipDepth));
        } else if (fam == Ell) {
            l.lineTo(At(n, d * (n.tipR + n.hook), n.tipDepth * 0.3));
            l.lineTo(At(n, -d * n.tipR * 0.3, n.tipDepth));
        } else {
            l.quadTo(At(n, d * n.bridgeBend, -n.bridge * 0.45), At(n, d * (n.tipR + n.hook), -n.tipDepth * 0.2));
            l.quadTo(At(n, d * (n.tipR + n.hook * 1.2), n.tipDepth * 1.3), At(n, d * n.tipR * 0.1, n.tipDepth * 0.9));
        }
        InkSweep(p, l, s, L * 0.3, L * 1.0, L * 0.6);
        if (fam != Line) nostrilsAt(n.nostrilX, n.nostrilY);
        if (n.shadow) {
            QPainterPath area = l;
            area.lineTo(At(n, d * (n.tipR + n.hook + 8), -n.bridge * 0.2));
            area.closeSubpath();
            Hatch(p, area, s, s.bold ? 4.5 : 3.2, 35, 0.35);
        }
        return;
    }
    default: break;
    }

    if (!s.bold) {
        // Soft frontal noses: a small tip curve or ball, nostrils, perhaps a bridge and its shadow.
        if (fam == Shade || n.bridgeBend > 4) {
            const QPainterPath bridge = bridgeLine(d, L * 0.2, L * 0.7, L * 0.5);
            if (fam == Shade) shadow(bridge);
        }
        if (fam == Bulb) {
            Stroke(p, Ellipse(At(n, 0, 0), n.tipR * n.scale, n.tipR * n.scale * 0.85), s, n.weight);
        } else {
            QPainterPath u(At(n, -n.tipR, -n.tipDepth * 0.3));
            u.cubicTo(At(n, -n.tipR * 0.6, n.tipDepth * 1.2), At(n, n.tipR * 0.6, n.tipDepth * 1.2), At(n, n.tipR, -n.tipDepth * 0.3));
            InkSweep(p, u, s, L * 0.3, L * 1.05, L * 0.3);
        }
        nostrilsAt(n.nostrilX, n.nostrilY);
        return;
    }

    // Frontal noses: a ball at the tip, wings either side, nostrils, a bridge line.
    const QPainterPath bridge = bridgeLine(d, L * 0.25, L * 0.8, L * 0.7);
    if (n.bothSides) bridgeLine(-d, L * 0.2, L * 0.6, L * 0.5);
    if (n.shadow) shadow(bridge);
    QPainterPath ball(At(n, -n.tipR * 0.95, -n.tipR * 0.2));
    ball.cubicTo(At(n, -n.tipR * 1.2, n.tipDepth * 1.6), At(n, n.tipR * 1.2, n.tipDepth * 1.6), At(n, n.tipR * 0.95, -n.tipR * 0.2));
    if (fam == Button || fam == Bulb || fam == Potato || fam == Big) {
        // A round tip drawn all the way round on the lit side.
        ball = QPainterPath();
        ball.arcMoveTo(QRectF(At(n, -n.tipR, -n.tipR), QSizeF(2 * n.tipR * n.scale, 2 * n.tipR * n.scale * 0.9)), d > 0 ? 200 : -20);
        ball.arcTo(QRectF(At(n, -n.tipR, -n.tipR), QSizeF(2 * n.tipR * n.scale, 2 * n.tipR * n.scale * 0.9)), d > 0 ? 200 : -20, d > 0 ? 250 : -250);
    }
    InkSweep(p, ball, s, L * 0.35, L * 1.05, L * 0.35);
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath w(At(n, side * n.tipR * 0.85, n.tipDepth * 0.2 - 2));
        w.cubicTo(At(n, side * n.wing * 1.1, -n.tipR * 0.5), At(n, side * n.wing * 1.2, n.tipDepth + 4), At(n, side * n.tipR * 0.7, n.tipDepth + 3));
        InkSweep(p, w, s, L * 0.3, L * (side == d ? 0.95 : 0.7), L * 0.3);
    }
    nostrilsAt(n.nostrilX, n.nostrilY);
}

NoseSpec SpecFor(Fam fam, int item, int variant, const PackStyle& s) {
    ItemRng rng = VariantRng(s.pack, "nose", item, variant);
    NoseSpec n;
    const bool b = s.bold;
    n.dir = rng.Chance(0.5) ? 1 : -1;
    n.scale = b ? rng.Uniform(0.95, 1.2) : rng.Uniform(0.75, 1.0);
    n.tip = {kCenterX, kNoseTipY + rng.Uniform(-4, 6)};
    n.tipR = b ? rng.Uniform(10, 16) : rng.Uniform(6, 10);
    n.tipDepth = b ? rng.Uniform(6, 12) : rng.Uniform(4, 8);
    n.nostrilX = n.tipR * rng.Uniform(0.8, 1.3);
    n.nostrilY = n.tipDepth * rng.Uniform(0.7, 1.2);
    n.nostrilR = b ? rng.Uniform(3, 6) : rng.Uniform(2, 3.5);
    n.wing = n.tipR * rng.Uniform(1.4, 2.0);
    n.bridge = b ? rng.Uniform(36, 58) : rng.Uniform(16, 34);
    n.bridgeBend = rng.Uniform(-4, 8);
    n.solidNostrils = b ? rng.Chance(0.6) : rng.Chance(0.4);
    n.shadow = b ? rng.Chance(0.5) : rng.Chance(0.25);
    n.bothSides = b && rng.Chance(0.3);
    n.weight = rng.Uniform(0.85, 1.15);
    switch (fam) {
    case Button: n.tipR *= 1.2, n.bridge *= 0.4, n.wing = n.tipR * 1.4; break;
    case Hook: n.hook = b ? rng.Uniform(10, 20) : rng.Uniform(3, 8), n.tipDepth *= 1.2; break;
    case Dot: n.tipR = rng.Uniform(5, 9), n.tipDepth = rng.Uniform(4.5, 9), n.hook = rng.Chance(0.5) ? 1 : 0; break;
    case Line: n.hook = rng.Uniform(0, 6), n.bridge *= 1.3; break;
    case Bulb: n.tipR *= b ? 1.7 : 1.35, n.wing = n.tipR * 1.5, n.bridge *= 0.8; break;
    case Ell: n.hook = rng.Uniform(2, 8); break;
    case Nostrils: n.solidNostrils = rng.Chance(0.5), n.nostrilX = rng.Uniform(4, 9); break;
    case Curve: n.wing = rng.Uniform(7, 14); break;
    case Tri: n.wing = n.tipR * rng.Uniform(1.0, 1.8), n.bridge *= 1.2; break;
    case Shade: n.shadow = true; break;
    case Big: n.tipR *= 1.5, n.wing = n.tipR * 1.6, n.bridge = rng.Uniform(44, 58); break;
    case Long: n.bridge = rng.Uniform(54, 64), n.tipDepth *= 1.4, n.tip.ry() += 6, n.tipR *= 0.9; break;
    case Wide: n.wing = n.tipR * rng.Uniform(2.4, 3.0), n.nostrilX = n.tipR * 1.6; break;
    case Pointy: n.tipR *= 0.55, n.tipDepth *= 1.3, n.bridge = rng.Uniform(48, 60); break;
    case Roman: n.bump = rng.Uniform(4, 9), n.bridge = rng.Uniform(50, 60); break;
    case Snub: n.bridge *= 0.6, n.nostrilY *= 0.4, n.solidNostrils = true, n.nostrilR *= 1.3; break;
    case Bumpy: n.bump = rng.Uniform(8, 14), n.bridgeBend = 8; break;
    case Potato: n.tipR *= 1.8, n.wing = n.tipR * 1.3, n.bridge *= 0.6, n.shadow = true; break;
    case Beak: n.hook = rng.Uniform(16, 26), n.bridge = rng.Uniform(50, 60), n.tipDepth *= 1.6; break;
    case Flat: n.tipR *= 1.3, n.wing = n.tipR * 2.2, n.tipDepth *= 0.5, n.bridge *= 0.5; break;
    }
    // Keep the nose inside its box: the wings within 262..378, the bridge below 264, the nostrils above 376.
    const qreal halfW = std::max({n.wing * 1.25, n.tipR + n.hook * 1.3, n.nostrilX + n.nostrilR * 1.4}) * n.scale;
    n.scale *= std::min<qreal>(1, 54 / std::max<qreal>(1, halfW));
    n.bridge = std::min(n.bridge, (n.tip.y() - 266) / n.scale);
    const qreal below = std::max({n.tipDepth * 1.6, n.nostrilY + n.nostrilR * 1.2, n.tipDepth + 6}) * n.scale;
    if (n.tip.y() + below > 374) n.tip.ry() = 374 - below;
    return n;
}

void DrawVariant(QPainter& p, int item, int variant, const PackStyle& s) {
    const Fam fam = FamilyOf(item, s);
    DrawNoseSpec(p, fam, SpecFor(fam, item, variant, s), s);
}

// The plans exist before main: the first question to any of them settles every feature at once.
const QRect kBox(260, 260, 120, 120);
// sync: the nose counts of generator/PackPlan.cpp.
FeaturePlan softPlan(kBox, 40, [](QPainter& p, int i, int v) { DrawVariant(p, i, v, StyleForPack(1)); },
                     [](int) { return QRectF(kBox); }, SquareAround, {32, 9});
FeaturePlan boldPlan(kBox, 40, [](QPainter& p, int i, int v) { DrawVariant(p, i, v, StyleForPack(2)); },
                     [](int) { return QRectF(kBox); }, SquareAround, {32, 9});
FeaturePlan& PlanFor(const PackStyle& s) { return s.bold ? boldPlan : softPlan; }

}  // namespace

std::string NoseTag(int item, const PackStyle& s) { return kTags[FamilyOf(item, s)]; }

void DrawNose(QPainter& p, int item, const PackStyle& s) { DrawVariant(p, item, PlanFor(s).Variant(item), s); }

QRectF NoseThumbArea(int item, const PackStyle& s) { return PlanFor(s).ThumbArea(item); }

}  // namespace art
