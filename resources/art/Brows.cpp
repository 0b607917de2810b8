// Brows: a mirrored pair over the eyes (brow line y 222). Each brow is a centre line from its
// inner end (near the nose) to its outer end — arched, straight, peaked, raised, worried or
// frowning — drawn as a brush stroke swelling and tapering along it, as pencil hairs, as an
// outline filled with hatching, or as dots. Pack 1 keeps them light and short; pack 2 thickens,
// lengthens and tilts them, adds bushy, single, one-raised and frowning brows.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Art.h"
#include "FeatureInk.h"
#include "FeatureThumbs.h"

namespace art {
namespace {

using namespace head;

enum Fam { Arch, Straight, Thin, Raised, Angled, Soft, Dots, Short, Thick, Bushy, Uni, Worried, Hatched, Sly, Frown,
           Wavy };
const char* const kTags[] = {"arc", "str", "thn", "rsd", "ang", "sft", "dot", "sht",
                             "thk", "bsh", "uni", "wor", "hat", "sly", "frn", "wav"};
const Fam kSoftFams[] = {Arch, Straight, Thin, Raised, Angled, Soft, Dots, Short, Worried, Hatched};
const Fam kBoldFams[] = {Arch, Straight, Thin, Raised, Angled, Soft, Short, Thick, Bushy, Uni, Worried, Sly, Frown, Wavy, Hatched};

Fam FamilyOf(int item, const PackStyle& s) {
    return s.bold ? kBoldFams[Family(item, int(std::size(kBoldFams)))] : kSoftFams[Family(item, int(std::size(kSoftFams)))];
}

struct BrowSpec {
    qreal gap = 26;          // inner end's distance from the centre line
    qreal len = 64;
    qreal y = kBrowY;        // inner end height
    qreal outerDy = 0;       // outer end below (+) or above (-) the inner end
    qreal arch = 12;         // height of the curve over the chord
    qreal peak = 0.55;       // where along the brow the curve is highest (0 inner .. 1 outer)
    bool sharp = false;      // a peaked brow: straight legs meeting at the peak
    qreal wave = 0;          // ripples along the brow
    qreal wIn = 6, wMid = 7, wOut = 2;  // stroke widths at the inner end, the middle, the outer end
    qreal leftLift = 0;      // one brow raised (pack 2's sceptical look)
    int uniStyle = 0;        // a single brow: 0 solid, 1 hairy, 2 hatched
    qreal dip = 4;           // a single brow: how far the bridge sags over the nose
};

// The left brow's (viewer's left) centre line from its inner to its outer end.
QPainterPath LeftBrow(const BrowSpec& b, qreal lift) {
    const QPointF in(kCenterX - b.gap, b.y - lift), out(kCenterX - b.gap - b.len, b.y + b.outerDy - lift * 1.4);
    std::vector<QPointF> pts;
    const int n = 12;
    const qreal k = std::log(0.5) / std::log(std::clamp<qreal>(b.peak, 0.15, 0.85));
    for (int i = 0; i <= n; ++i) {
        const qreal t = qreal(i) / n;
        qreal bump = b.sharp ? (t < b.peak ? t / b.peak : (1 - t) / (1 - b.peak)) : std::sin(M_PI * std::pow(t, k));
        bump += b.wave * std::sin(t * 3 * M_PI) / std::max<qreal>(1, b.arch);
        pts.push_back(in + (out - in) * t + QPointF(0, -b.arch * bump));
    }
    if (b.sharp) {
        QPainterPath path(pts.front());
        const int peakAt = std::clamp(int(std::lround(b.peak * n)), 1, n - 1);
        path.lineTo(pts[size_t(peakAt)]);
        path.lineTo(pts.back());
        return path;
    }
    return Smooth(pts);
}

// Pencil hairs along Centre: short strokes rising from the lower edge and leaning towards the
// outer end, the way brow hair grows; Spread lets them stray past the brow's edges.
void Hairs(QPainter& p, const QPainterPath& centre, const PackStyle& s, qreal width, int count, qreal weight,
           ItemRng& rng, qreal spread = 1.0) {
    for (int i = 0; i < count; ++i) {
        const qreal t = std::clamp((i + rng.Uniform(0.2, 0.8)) / count, 0.0, 1.0);
        const QPointF pt = centre.pointAtPercent(t);
        const qreal a = centre.angleAtPercent(t) * M_PI / 180;
        const QPointF along(std::cos(a), -std::sin(a)), up(-std::sin(a), -std::cos(a));
        const qreal w = width * (1 - 0.55 * t);
        const QPointF a0 = pt - up * (w * 0.5 * spread) + up * rng.Uniform(-1.5, 1.5);
        const QPointF a1 = a0 + up * (w * rng.Uniform(0.8, 1.1) * spread) + along * (w * rng.Uniform(0.5, 0.9));
        QPainterPath h(a0);
        h.quadTo(a0 + (a1 - a0) * 0.5 + up * 1.2, a1);
        FillInk(p, SweepOutline(h, s.line * weight, s.line * weight * 0.8, 0.15, 8), s.ink);
    }
}

void OneBrow(QPainter& p, Fam fam, const BrowSpec& b, const QPainterPath& centre, qreal side, const PackStyle& s,
             ItemRng& rng) {
    const qreal L = s.line;
    switch (fam) {
    case Thin:
        InkSweep(p, centre, s, L * 0.5, b.wMid * 0.45, L * 0.2);
        break;
    case Dots: {
        const QPointF c = centre.pointAtPercent(0.3);
        const QPainterPath dot = Ellipse(c, b.wMid * 1.3, b.wMid * 0.75);
        if (b.len > 40) {  // a second, smaller dot for the longer ones
            FillInk(p, Ellipse(centre.pointAtPercent(0.75), b.wMid * 0.8, b.wMid * 0.55), s.accent);
        }
        FillInk(p, dot, s.accent);
        break;
    }
    case Soft:
        Hairs(p, centre, s, b.wMid * 1.4, int(b.len / (s.bold ? 3.5 : 3.2)), s.bold ? 0.4 : 0.42, rng);
        break;
    case Bushy: {
        FillInk(p, SweepOutline(centre, b.wIn * 0.7, b.wMid * 0.7, b.wOut * 0.5), s.accent);
        Hairs(p, centre, s, b.wMid * 1.1, int(b.len / 2.6), 0.36, rng, 1.5);
        break;
    }
    case Hatched: {
        const QPainterPath shape = SweepOutline(centre, b.wIn, b.wMid, b.wOut);
        Hatch(p, shape, s, s.bold ? 4 : 3, side < 0 ? 60 : 120, s.bold ? 0.35 : 0.4);
        Stroke(p, shape.simplified(), s, s.bold ? 0.45 : 0.5);
        break;
    }
    default:
        if (s.bold) FillInk(p, SweepOutline(centre, b.wIn, b.wMid, b.wOut), s.accent);
        else {
            // Pencil: a soft outline darkened with a few strokes along the brow.
            const QPainterPath shape = SweepOutline(centre, b.wIn, b.wMid, b.wOut);
            FillInk(p, shape, QColor(s.ink.red(), s.ink.green(), s.ink.blue(), 150));
            InkSweep(p, centre, s, b.wIn * 0.5, b.wMid * 0.55, b.wOut * 0.4);
        }
        break;
    }
}

BrowSpec SpecFor(Fam fam, int item, int variant, const PackStyle& s) {
    ItemRng rng = VariantRng(s.pack, "brow", item, variant);
    BrowSpec b;
    const bool bold = s.bold;
    b.gap = rng.Uniform(20, 34);
    b.len = bold ? rng.Uniform(58, 84) : rng.Uniform(48, 66);
    b.y = kBrowY + (bold ? rng.Uniform(-10, 12) : rng.Uniform(-6, 8));
    b.outerDy = rng.Uniform(-4, 10);
    b.arch = rng.Uniform(6, 16);
    b.peak = rng.Uniform(0.35, 0.7);
    const qreal w = bold ? rng.Uniform(9, 16) : rng.Uniform(5.5, 9);
    b.wIn = w * rng.Uniform(0.7, 1.1);
    b.wMid = w;
    b.wOut = w * rng.Uniform(0.15, 0.45);
    // Caricature brows may be club-shaped: heavy at the outer end.
    if (bold && rng.Chance(0.3)) std::swap(b.wIn, b.wOut), b.wOut = std::max(b.wOut, b.wMid * 1.1);
    switch (fam) {
    case Arch: b.arch = rng.Uniform(12, 20); break;
    case Straight: b.arch = rng.Uniform(0, 4), b.outerDy = rng.Uniform(-10, 4); break;
    case Thin: b.arch = rng.Uniform(8, 18); break;
    case Raised: b.arch = rng.Uniform(16, 26), b.y -= 12, b.peak = rng.Uniform(0.4, 0.55); break;
    case Angled: b.sharp = true, b.arch = rng.Uniform(10, 20), b.peak = rng.Uniform(0.45, 0.7); break;
    case Soft: b.arch = rng.Uniform(6, 14); break;
    case Dots: b.len = rng.Uniform(20, 56), b.wMid = rng.Uniform(4.5, 7); break;
    case Short: b.len *= 0.55, b.wIn *= 1.2, b.wOut = b.wMid * 0.7, b.arch *= 0.6; break;
    case Thick: b.wIn *= 1.7, b.wMid *= 1.8, b.wOut = b.wMid * rng.Uniform(0.4, 0.8), b.arch *= 0.6; break;
    case Bushy: b.wMid *= 1.2; break;
    case Uni:
        b.gap = 8, b.arch = rng.Uniform(4, 12), b.wIn = b.wMid, b.uniStyle = rng.Int(0, 2), b.dip = rng.Uniform(-6, 8);
        break;
    case Worried: b.outerDy = rng.Uniform(10, 18), b.y -= 8, b.peak = rng.Uniform(0.2, 0.35); break;
    case Hatched: b.wIn *= 1.6, b.wMid *= 1.9, b.wOut = b.wMid * 0.3; break;
    case Sly: b.leftLift = rng.Uniform(10, 18); break;
    case Frown: b.outerDy = -rng.Uniform(8, 16), b.y += 6, b.arch = rng.Uniform(0, 6), b.sharp = rng.Chance(0.5),
                b.peak = 0.4; break;
    case Wavy: b.wave = rng.Uniform(3, 6), b.arch = rng.Uniform(4, 10); break;
    }
    // Keep the top of the brow (and a bushy brow's hairs) inside the layer box.
    const qreal top = std::min(b.y, b.y + b.outerDy) - b.leftLift * 1.4 - b.arch - b.wave - std::max(b.wIn, b.wMid) * 1.8;
    if (top < 176) b.y += 176 - top;
    return b;
}

void DrawVariant(QPainter& p, int item, int variant, const PackStyle& s) {
    const Fam fam = FamilyOf(item, s);
    const BrowSpec b = SpecFor(fam, item, variant, s);
    ItemRng rng = VariantRng(s.pack, "brow-hair", item, variant);
    const QPainterPath left = LeftBrow(b, b.leftLift);
    const Fam look = fam == Uni ? (b.uniStyle == 1 ? Bushy : b.uniStyle == 2 ? Hatched : Thick) : fam;
    OneBrow(p, look, b, left, -1, s, rng);
    OneBrow(p, look, b, MirrorX(LeftBrow(b, 0)), 1, s, rng);
    if (fam == Uni) {
        // The two brows joined over the nose by a lighter bridge.
        QPainterPath bridge(QPointF(kCenterX - b.gap - 4, b.y));
        bridge.quadTo(kCenterX, b.y + b.dip, kCenterX + b.gap + 4, b.y);
        InkSweep(p, bridge, s, b.wIn * 0.8, b.wIn * 0.55, b.wIn * 0.8, true);
    }
}

// The plans exist before main: the first question to any of them settles every feature at once.
const QRect kBox(170, 172, 300, 100);
const QRectF kLeft(170, 172, 150, 100);  // one brow shows the design best
// The brow keeps its height over the eye in the thumbnail: a raised brow shows high.
const auto frame = [](const QRectF& seen) {
    const qreal side = seen.width() * 1.1 + 8;
    return QRectF(seen.center().x() - side / 2, 210 - side / 2, side, side);
};
// sync: the brow counts of generator/PackPlan.cpp.
FeaturePlan softPlan(kBox, 40, [](QPainter& p, int i, int v) { DrawVariant(p, i, v, StyleForPack(1)); },
                     [](int) { return kLeft; }, frame, {64, 9});
FeaturePlan boldPlan(kBox, 60, [](QPainter& p, int i, int v) { DrawVariant(p, i, v, StyleForPack(2)); },
                     [](int) { return kLeft; }, frame, {64, 9});
FeaturePlan& PlanFor(const PackStyle& s) { return s.bold ? boldPlan : softPlan; }

}  // namespace

std::string BrowsTag(int item, const PackStyle& s) { return kTags[FamilyOf(item, s)]; }

void DrawBrows(QPainter& p, int item, const PackStyle& s) { DrawVariant(p, item, PlanFor(s).Variant(item), s); }

QRectF BrowsThumbArea(int item, const PackStyle& s) { return PlanFor(s).ThumbArea(item); }

}  // namespace art
