// Mouths round (320, 396). A mouth is a lip line from corner to corner — smiling, flat,
// frowning, crooked or wavy — and, when open, an opening below it filled with solid ink, with
// teeth and a tongue cut out of the dark; lips, dimples and a lower-lip shadow finish it. Pack 1
// keeps mouths small and sweet (smiles, a cat mouth, a little "o", a laugh); pack 2 widens them and
// adds full lips, big teeth, gaps, grimaces and shouts in heavy ink.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "FeatureInk.h"
#include "FeatureThumbs.h"

namespace art {
namespace {

using namespace head;

// The order of these families is the index used by kTags and by the two family tables, so a new
// family has to be added to each of them in the same position.
enum Fam { Smile, Grin, Open, SmallO, Flat, Smirk, Cat, Tongue, Laugh, Pout, Teeth, Frown, Buck, Wavy, Lips, Shout,
           Gap, Grimace, Bite, Sad };
// Indexed by Fam, so there must be exactly one tag per enum value, in enum order (twenty here).
const char* const kTags[] = {"sm", "grn", "op", "o", "fl", "smk", "cat", "tng", "lau", "pt",
                             "tth", "frn", "bck", "wav", "lip", "sht", "gap", "grm", "bit", "sad"};
// Pack 1 draws only from the first ten families, Smile through Pout.
const Fam kSoftFams[] = {Smile, Grin, Open, SmallO, Flat, Smirk, Cat, Tongue, Laugh, Pout};
// Pack 2 draws from all twenty families, so the soft families keep the same Fam values in both
// packs.
const Fam kBoldFams[] = {Smile, Grin, Open, SmallO, Flat, Smirk, Cat, Tongue, Laugh, Pout,
                         Teeth, Frown, Buck, Wavy, Lips, Shout, Gap, Grimace, Bite, Sad};

// Passes the size of the table for the pack to Family, and the index it returns must lie below
// that size; the result depends only on the item and the pack, never on the variant.
Fam FamilyOf(int item, const PackStyle& s) {
    return s.bold ? kBoldFams[Family(item, int(std::size(kBoldFams)))] : kSoftFams[Family(item, int(std::size(kSoftFams)))];
}

// All the numbers that shape one mouth. SpecFor fills it and DrawMouthSpec reads it; distances are
// in the same units as kCenterX and kMouthY, and y grows downward.
struct MouthSpec {
    qreal w = 30;            // half width
    qreal y = kMouthY;
    qreal lift = 8;          // corners above (+) or below (-) the middle of the lip line
    qreal skew = 0;          // the right corner raised further (a smirk)
    qreal depth = 0;         // open mouths: how far the opening hangs below the lip line
    qreal topBow = 0;        // open mouths: the upper edge bowing up (+) or down (-)
    int upperTeeth = 0;      // teeth along the upper edge (0: none)
    int lowerTeeth = 0;
    qreal teethH = 8;
    int gapAt = -1;          // a missing tooth
    bool bigFront = false;   // two buck teeth
    qreal tongue = 0;        // tongue size as a share of the opening
    qreal tongueX = 0;
    bool tongueOut = false;  // sticking out below the lip line
    bool lips = false;       // full lips drawn round the mouth
    qreal lipH = 8;
    bool lowerLip = false;   // a short curve under the mouth
    bool dimples = false;
    qreal lowerLipW = 0.35;  // its half width as a share of the mouth's
    qreal wave = 0;
    int waves = 4;           // half waves along a wavy mouth
    bool ticks = false;      // short strokes across the corners (tight lips)
    qreal folds = 0;         // cheek folds rising from the corners (their length)
    qreal foldOut = 8;       // how far they lean out
    qreal weight = 1;
};

QPointF Lerp(QPointF a, QPointF b, qreal t) { return a + (b - a) * t; }

void DrawMouthSpec(QPainter& p, Fam fam, const MouthSpec& m, const PackStyle& s) {
    const qreal L = s.line * m.weight;
    // Corners sit lift above the lip line's y, and the right corner sits a further skew above
    // that. For example, with w=30, y=400, lift=8 and skew=0, both corners are at y 392, 30 either
    // side of kCenterX.
    const QPointF l(kCenterX - m.w, m.y - m.lift), r(kCenterX + m.w, m.y - m.lift - m.skew);
    const QPointF mid(kCenterX, m.y);

    // The lip line: from corner to corner through the middle (the upper edge of an open mouth).
    QPainterPath line(l);
    // Wavy line: m.waves quadratic pieces, each spanning 1/waves of the corner-to-corner span.
    // Each control point is at the middle of its piece, pushed alternately down (even i) and up by
    // wave; with waves=4 the controls fall at t = 1/8, 3/8, 5/8 and 7/8.
    if (m.wave > 0) {
        for (int i = 0; i < m.waves; ++i) {
            const QPointF a = Lerp(l, r, (2 * i + 1) / (2.0 * m.waves)) + QPointF(0, (i % 2 ? -m.wave : m.wave));
            line.quadTo(a, Lerp(l, r, (i + 1.0) / m.waves));
        }
    } else if (m.depth > 0) {
        // Open upper edge: the controls drop only 0.6 of lift below the corners, and a positive
        // topBow lifts them, so the edge bows upward.
        line.cubicTo(Lerp(l, r, 0.3) + QPointF(0, m.lift * 0.6 - m.topBow), Lerp(l, r, 0.7) + QPointF(0, m.lift * 0.6 + m.skew * 0.5 - m.topBow), r);
    } else {
        // Closed line: controls at 1.3×lift below the corners bring the curve's midpoint back to
        // about m.y. The Bézier midpoint is (2·(y−lift) + 6·(y+0.3·lift))/8 = y − 0.025·lift.
        line.cubicTo(Lerp(l, r, 0.3) + QPointF(0, m.lift * 1.3 + m.skew * 0.3), Lerp(l, r, 0.7) + QPointF(0, m.lift * 1.3 + m.skew * 0.7), r);
    }

    // Round mouths return early, so the lip line, ticks, folds and lips below are never drawn for
    // them, and lift and skew have no effect.
    if (fam == SmallO || fam == Pout) {
        // A round little mouth: an "o" or a pursed kiss with creases.
        const qreal rx = m.w, ry = m.w * (fam == Pout ? 0.75 : 1.15);
        const QPainterPath o = Ellipse(mid, rx, ry);
        if (fam == SmallO) {
            // The dark inside is 72% of the outline, shifted down by a tenth of ry.
            FillInk(p, Ellipse(mid + QPointF(0, ry * 0.1), rx * 0.72, ry * 0.72), s.accent);
            if (m.tongue > 0) {
                p.save();
                // Clipping to the dark inside keeps the tongue shape given to Punch inside the
                // "o". save/restore drop the clip again before the outline is drawn.
                p.setClipPath(Ellipse(mid + QPointF(0, ry * 0.1), rx * 0.72, ry * 0.72));
                Punch(p, Ellipse(mid + QPointF(0, ry * 0.75), rx * 0.6, ry * 0.4));
                p.restore();
            }
            // The outline is swept after the fill so its ink lies on top of the dark.
            InkSweep(p, o, s, L * 0.9, L * 1.1, L * 0.9);
        } else {
            // Pursed upper lip: it rises from the left side to a dip 0.8·ry above the centre,
            // comes down to the right side, then swings back below to the left.
            QPainterPath upper(mid + QPointF(-rx, 0));
            upper.cubicTo(mid + QPointF(-rx, -ry * 1.2), mid + QPointF(-rx * 0.2, -ry * 1.3), mid + QPointF(0, -ry * 0.8));
            upper.cubicTo(mid + QPointF(rx * 0.2, -ry * 1.3), mid + QPointF(rx, -ry * 1.2), mid + QPointF(rx, 0));
            upper.cubicTo(mid + QPointF(rx, ry * 1.4), mid + QPointF(-rx, ry * 1.4), mid + QPointF(-rx, 0));
            InkSweep(p, upper, s, L * 0.6, L * 1.0, L * 0.6);
            QPainterPath seam(mid + QPointF(-rx * 0.6, 0));
            seam.quadTo(mid + QPointF(0, ry * 0.35), mid + QPointF(rx * 0.6, 0));
            InkSweep(p, seam, s, L * 0.3, L * 0.9, L * 0.3);
            // Three creases at angles −0.35π, 0 and 0.35π. Each starts on a lower arc round the
            // mouth and runs outward along (sin a, cos a), so the middle one points straight down.
            for (int i = 0; i < 3; ++i) {
                const qreal a = (-0.35 + 0.35 * i) * M_PI;
                const QPointF from = mid + QPointF(std::sin(a) * rx * 0.55, ry * 0.2 + std::cos(a) * ry * 0.35);
                QPainterPath crease(from);
                crease.lineTo(from + QPointF(std::sin(a) * 4, std::cos(a) * 5));
                InkSweep(p, crease, s, L * 0.4, L * 0.3, 0.15);
            }
        }
        if (m.dimples) {
            for (qreal side : {-1.0, 1.0}) {
                // For the round mouths the dimples sit 10 beside the ellipse rather than beside
                // corners.
                QPainterPath d(mid + QPointF(side * (rx + 10), -ry * 0.4));
                d.quadTo(mid + QPointF(side * (rx + 14), 0), mid + QPointF(side * (rx + 10), ry * 0.4));
                InkSweep(p, d, s, 0.2, L * 0.5, 0.2);
            }
        }
        return;
    }

    if (fam == Cat) {
        // The ":3" mouth: two small bumps meeting under the nose.
        QPainterPath c(l);
        // The two bumps sag 10 below the corners and meet 2 above mid. The lip line built above is
        // not used here.
        c.cubicTo(l + QPointF(m.w * 0.1, m.lift + 10), mid + QPointF(-m.w * 0.2, 10), mid + QPointF(0, -2));
        c.cubicTo(mid + QPointF(m.w * 0.2, 10), r + QPointF(-m.w * 0.1, m.lift + 10), r);
        InkSweep(p, c, s, L * 0.4, L * 1.1, L * 0.4);
        if (m.depth > 0) {
            // Optional small opening spanning 0.7·w, hanging depth below a point 7 under mid.
            QPainterPath open(mid + QPointF(-m.w * 0.35, 7));
            open.quadTo(mid + QPointF(0, 7 + m.depth), mid + QPointF(m.w * 0.35, 7));
            open.closeSubpath();
            FillInk(p, open, s.accent);
        }
    } else if (m.depth > 0) {
        // The opening: the lip line above, a deeper curve below, dark inside.
        QPainterPath opening = line;
        const qreal down = m.depth;
        opening.cubicTo(r + QPointF(-m.w * 0.15, down * 1.1), l + QPointF(m.w * 0.15, down * 1.1), l);
        opening.closeSubpath();
        FillInk(p, opening, s.accent);
        p.save();
        // Everything drawn until restore is clipped to the opening, so the tongue and the teeth
        // bands cannot spill outside it.
        p.setClipPath(opening);
        if (m.tongue > 0) {
            const QPointF tc = mid + QPointF(m.tongueX, down * 0.95);
            // The tongue is centred 0.95·depth down and is 0.55·depth tall, so it runs past the
            // lower edge; the clip trims it to the mouth.
            const QPainterPath tongue = Ellipse(tc, m.w * m.tongue, down * 0.55);
            Punch(p, tongue);
            Hatch(p, tongue, s, s.bold ? 5 : 3.6, 100, 0.3);
            QPainterPath groove(tc + QPointF(0, -down * 0.4));
            groove.lineTo(tc + QPointF(0, -down * 0.1));
            Stroke(p, groove, s, 0.5);
        }
        // Draws one row of count teeth. The band reaches from 30 above the higher corner down to h
        // below mid (upper row), or from h above 0.75·depth below mid down 80 (lower row). count−1
        // dividers are placed evenly; with count=5 and w=40 they fall at l.x+16, 32, 48 and 64. A
        // line also marks the edge of the teeth.
        auto teethRow = [&](int count, bool upper) {
            const qreal h = m.teethH;
            QPainterPath band;
            if (upper) band.addRect(QRectF(l.x() - 4, std::min(l.y(), r.y()) - 30, 2 * m.w + 8, mid.y() - std::min(l.y(), r.y()) + 30 + h));
            else band.addRect(QRectF(l.x() - 4, mid.y() + down * 0.75 - h, 2 * m.w + 8, 80));
            Punch(p, band);
            QPainterPath gaps;
            const qreal y0 = upper ? mid.y() - 30 : mid.y() + down * 0.75 - h, y1 = upper ? mid.y() + h : mid.y() + 80;
            for (int i = 1; i < count; ++i) {
                const qreal x = l.x() + 2 * m.w * i / count;
                gaps.moveTo(x, y0);
                gaps.lineTo(x, y1);
            }
            gaps.moveTo(l.x(), upper ? mid.y() + h : mid.y() + down * 0.75 - h);
            gaps.lineTo(r.x(), upper ? mid.y() + h : mid.y() + down * 0.75 - h);
            Stroke(p, gaps, s, 0.45);
            // A missing tooth: slot gapAt of the upper row is filled dark again. Its width
            // 2w/count matches one tooth.
            if (m.gapAt >= 0 && upper) {
                const qreal x = l.x() + 2 * m.w * m.gapAt / count;
                QPainterPath hole;
                hole.addRect(QRectF(x, mid.y() - 30, 2 * m.w / count, 30 + h));
                FillInk(p, hole, s.accent);
            }
        };
        // Both rows are only called with a positive count, so the divisions by count inside
        // teethRow never divide by zero.
        if (m.upperTeeth > 0) teethRow(m.upperTeeth, true);
        if (m.lowerTeeth > 0) teethRow(m.lowerTeeth, false);
        p.restore();
        // Swept after restore, so the outline is not clipped and lies over the teeth and the
        // tongue.
        InkSweep(p, opening, s, L * 0.8, L * 1.0, L * 0.8);
        // The tongue hanging out is drawn after the clip is removed, so it can reach up to about
        // depth·1.8+10 below mid, past the opening.
        if (m.tongueOut) {
            const QPointF tc = mid + QPointF(m.tongueX, down * 0.9);
            QPainterPath t(tc + QPointF(-m.w * 0.42, -2));
            t.cubicTo(tc + QPointF(-m.w * 0.5, down * 0.9 + 12), tc + QPointF(m.w * 0.5, down * 0.9 + 12), tc + QPointF(m.w * 0.42, -2));
            Punch(p, t);
            InkSweep(p, t, s, L * 0.7, L * 0.9, L * 0.7);
            QPainterPath groove(tc + QPointF(0, 2));
            groove.lineTo(tc + QPointF(0, down * 0.5 + 6));
            Stroke(p, groove, s, 0.5);
        }
    } else {
        InkSweep(p, line, s, L * 0.45, L * 1.15, L * 0.45);
        if (m.bigFront) {
            QPainterPath teeth;
            // The two buck teeth form a 26-wide rounded block centred under the line. They are
            // split down the middle by the stroke that follows.
            teeth.addRoundedRect(QRectF(kCenterX - 13, m.y + m.lift * 0.1 - 1, 26, m.teethH + 6), 3, 3);
            Punch(p, teeth);
            Stroke(p, teeth, s, 0.6);
            QPainterPath split(QPointF(kCenterX, m.y + m.lift * 0.1));
            split.lineTo(kCenterX, m.y + m.lift * 0.1 + m.teethH + 5);
            Stroke(p, split, s, 0.5);
        }
        if (fam == Bite) {
            // The upper teeth resting on the lower lip.
            QPainterPath teeth;
            // The biting teeth span 0.9·w centred, hang just under the line and are divided into
            // four by three strokes.
            teeth.addRect(QRectF(kCenterX - m.w * 0.45, m.y + 1, m.w * 0.9, m.teethH));
            Punch(p, teeth);
            Stroke(p, teeth, s, 0.55);
            for (int i = 1; i < 4; ++i) {
                QPainterPath g(QPointF(kCenterX - m.w * 0.45 + m.w * 0.9 * i / 4, m.y + 1));
                g.lineTo(kCenterX - m.w * 0.45 + m.w * 0.9 * i / 4, m.y + 1 + m.teethH);
                Stroke(p, g, s, 0.4);
            }
        }
    }

    if (m.lips) {
        // Full lips: a cupid's bow above and a round lower lip, hatched, round the lip line.
        const qreal h = m.lipH;
        // An open mouth's lower lip has to clear the opening (1.1·depth) as well; a closed mouth's
        // lower lip hangs 1.3·h.
        const qreal bottom = m.depth > 0 ? m.depth * 1.1 + h * 0.6 : h * 1.3;
        QPainterPath upper(l);
        // Cupid's bow: the controls rise to 1.5·h near the centre, while the endpoint dips back to
        // 0.9·h over mid.
        upper.cubicTo(Lerp(l, mid, 0.5) + QPointF(0, -h * 1.2), mid + QPointF(-m.w * 0.18, -h * 1.5), mid + QPointF(0, -h * 0.9));
        upper.cubicTo(mid + QPointF(m.w * 0.18, -h * 1.5), Lerp(r, mid, 0.5) + QPointF(0, -h * 1.2), r);
        QPainterPath lower(r);
        lower.cubicTo(r + QPointF(-m.w * 0.2, bottom * 1.2), l + QPointF(m.w * 0.2, bottom * 1.2), l);
        // Hatching only for closed mouths. The upper area runs along the bow and back along the
        // reversed lip line; the lower area runs along the lip line and then the lower curve. An
        // open mouth already has its dark opening there.
        if (m.depth <= 0) {
            QPainterPath upperArea = upper;
            upperArea.connectPath(line.toReversed());
            upperArea.closeSubpath();
            Hatch(p, upperArea, s, s.bold ? 4.5 : 3.4, 30, 0.35);
            QPainterPath lowerArea = line;
            lowerArea.connectPath(lower);
            lowerArea.closeSubpath();
            Hatch(p, lowerArea, s, s.bold ? 4.5 : 3.4, -30, 0.35);
        }
        InkSweep(p, upper, s, L * 0.3, L * 0.8, L * 0.3);
        InkSweep(p, lower, s, L * 0.3, L * 0.8, L * 0.3);
    } else if (m.lowerLip) {
        // Distance under mid: 0.85·depth for open mouths, otherwise 0.3·lift (never negative),
        // plus 9. For example, a closed mouth with lift 10 gives 12.
        const qreal below = (m.depth > 0 ? m.depth * 0.85 : std::max<qreal>(0, m.lift * 0.3)) + 9;
        QPainterPath lip(mid + QPointF(-m.w * m.lowerLipW, below));
        // Its half width is lowerLipW·w; it dips a further 5+6·lowerLipW at the middle, and its
        // ink is heavier in pack 2.
        lip.quadTo(mid + QPointF(0, below + 5 + m.lowerLipW * 6), mid + QPointF(m.w * m.lowerLipW, below));
        InkSweep(p, lip, s, 0.2, L * (s.bold ? 1.4 : 0.6), 0.2);
    }
    if (m.ticks) {
        for (const QPointF& c : {l, r}) {
            // A vertical stroke 14 long through each corner.
            QPainterPath t(c + QPointF(0, -7));
            t.lineTo(c + QPointF(0, 7));
            InkSweep(p, t, s, L * 0.3, L * 0.8, L * 0.3);
        }
    }
    if (m.folds > 0) {
        for (const QPointF& c : {l, r}) {
            // side is −1 for the left corner and +1 for the right, so each fold leans away from
            // the face's centre.
            const qreal side = c.x() < kCenterX ? -1 : 1;
            QPainterPath f(c + QPointF(side * 6, 4));
            // The fold starts 6 out and 4 below the corner and ends folds above it, leaning out by
            // foldOut+2.
            f.cubicTo(c + QPointF(side * (8 + m.foldOut * 0.4), -m.folds * 0.3), c + QPointF(side * (6 + m.foldOut), -m.folds * 0.7),
                      c + QPointF(side * (2 + m.foldOut), -m.folds));
            InkSweep(p, f, s, L * 0.8, L * 0.6, 0.2);
        }
    }
    if (m.dimples) {
        for (const QPointF& c : {l, r}) {
            const qreal side = c.x() < kCenterX ? -1 : 1;
            // A small arc bulging outward beside each corner, 7 above to 7 below it.
            QPainterPath d(c + QPointF(side * 2, -7));
            d.quadTo(c + QPointF(side * 7, 0), c + QPointF(side * 3, 7));
            InkSweep(p, d, s, 0.2, L * 0.6, 0.2);
        }
    }
}

// Builds the mouth for one item and variant from VariantRng for this pack. The draws shared by all
// families come first; then each family overrides some fields.
MouthSpec SpecFor(Fam fam, int item, int variant, const PackStyle& s) {
    ItemRng rng = VariantRng(s.pack, "mouth", item, variant);
    MouthSpec m;
    const bool b = s.bold;
    m.w = b ? rng.Uniform(36, 66) : rng.Uniform(18, 32);
    m.y = kMouthY + (b ? rng.Uniform(-12, 14) : rng.Uniform(-6, 8));
    m.lift = (b ? rng.Uniform(6, 18) : rng.Uniform(5, 12));
    m.weight = rng.Uniform(0.85, 1.15);
    m.lowerLip = rng.Chance(b ? 0.4 : 0.35);
    m.dimples = rng.Chance(0.3);
    m.lowerLipW = rng.Uniform(0.2, 0.5);
    if (b && rng.Chance(0.45)) m.folds = rng.Uniform(16, 34), m.foldOut = rng.Uniform(0, 16);
    m.teethH = b ? rng.Uniform(7, 12) : rng.Uniform(5, 8);
    switch (fam) {
    case Smile: m.lift *= rng.Uniform(0.8, 1.5); break;
    case Grin:
        m.depth = m.w * rng.Uniform(0.35, 0.6), m.topBow = -m.lift * 0.3;
        // Grin teeth are 0.45 of the opening's depth. Pack 2 gets 4–8 upper teeth.
        m.upperTeeth = b ? rng.Int(4, 8) : rng.Int(0, 1) * 6, m.teethH = m.depth * 0.45;
        // Soft grins end with either one upper tooth or none.
        if (!b) m.upperTeeth = rng.Chance(0.5) ? 1 : 0;
        break;
    case Open: m.depth = m.w * rng.Uniform(0.5, 0.8), m.tongue = rng.Uniform(0.4, 0.6), m.tongueX = rng.Uniform(-4, 4); break;
    // For SmallO, tongue acts only as an on/off flag (1 or 0).
    case SmallO: m.w = b ? rng.Uniform(10, 18) : rng.Uniform(6, 11), m.tongue = rng.Chance(0.5) ? 1 : 0; break;
    case Flat:
        m.lift = rng.Uniform(-3, 4), m.skew = rng.Uniform(-4, 4), m.lowerLip = rng.Chance(0.6), m.ticks = rng.Chance(0.5);
        m.weight = rng.Uniform(0.8, 1.5);
        break;
    // A positive skew raises the right corner; pack 2 smirks tilt 1.4 times as much.
    case Smirk: m.lift = rng.Uniform(0, 4), m.skew = rng.Uniform(8, 16) * (b ? 1.4 : 1), m.w *= 0.85; break;
    // Half the cats get no opening (depth 0).
    case Cat: m.w *= b ? 0.38 : 0.55, m.lift = rng.Uniform(0, 4), m.depth = rng.Chance(0.5) ? rng.Uniform(6, 12) : 0; break;
    case Tongue: m.depth = m.w * rng.Uniform(0.25, 0.45), m.tongueOut = true, m.tongueX = rng.Uniform(-m.w * 0.3, m.w * 0.3); break;
    case Laugh:
        m.depth = m.w * rng.Uniform(0.8, 1.1), m.topBow = rng.Uniform(-4, 4), m.upperTeeth = rng.Int(0, 1) ? rng.Int(4, 7) : 0;
        m.tongue = rng.Uniform(0.45, 0.6), m.teethH = m.depth * 0.22;
        break;
    case Pout: m.w = b ? rng.Uniform(14, 22) : rng.Uniform(9, 14); break;
    case Teeth: m.depth = m.w * rng.Uniform(0.4, 0.55), m.upperTeeth = rng.Int(5, 9), m.lowerTeeth = rng.Int(5, 9), m.teethH = m.depth * 0.4; break;
    // A negative lift puts the corners below the middle.
    case Frown: m.lift = -rng.Uniform(8, 16), m.lowerLip = false; break;
    case Buck: m.bigFront = true, m.lift = rng.Uniform(2, 10), m.teethH = rng.Uniform(8, 14); break;
    case Wavy: m.wave = rng.Uniform(3, 9), m.waves = rng.Int(3, 6), m.lift = rng.Uniform(-4, 4), m.ticks = rng.Chance(0.3); break;
    case Lips: m.lips = true, m.lipH = rng.Uniform(7, 12), m.lift = rng.Uniform(-2, 8), m.w *= 0.8; break;
    case Shout:
        // A positive topBow arches the upper edge up over a deep opening.
        m.depth = m.w * rng.Uniform(0.9, 1.2), m.topBow = rng.Uniform(6, 14), m.lift = -rng.Uniform(2, 8), m.w *= 0.8;
        m.tongue = 0.5, m.lowerTeeth = rng.Chance(0.5) ? 6 : 0, m.teethH = 7;
        break;
    case Gap:
        m.depth = m.w * rng.Uniform(0.35, 0.5), m.upperTeeth = rng.Int(5, 7), m.gapAt = rng.Int(1, 3), m.teethH = m.depth * 0.5;
        break;
    case Grimace:
        // Grimace rows always have the same tooth count above and below.
        m.depth = rng.Uniform(18, 26), m.lift = -rng.Uniform(0, 6), m.topBow = 0, m.upperTeeth = rng.Int(6, 9),
        m.lowerTeeth = m.upperTeeth, m.teethH = 9, m.lips = rng.Chance(0.3), m.lipH = 6;
        break;
    case Bite: m.lift = rng.Uniform(0, 6), m.teethH = rng.Uniform(6, 10); break;
    case Sad: m.depth = rng.Uniform(8, 14), m.lift = -rng.Uniform(10, 16), m.topBow = rng.Uniform(8, 16), m.tongue = 0.5; break;
    }
    // Pack 2 adds lips 20% of the time. Grimace and Lips keep their own choice and Cat never gains
    // lips; the chance is drawn only when lips is still false.
    if (b) m.lips = m.lips || (fam != Grimace && fam != Lips && fam != Cat && rng.Chance(0.2));
    // Every face's chin must stay below the mouth: the lowest stroke keeps above y 450.
    const qreal extra = (m.lips ? m.lipH : 0) + 10;
    // reach estimates how far below m.y the lowest stroke goes: about 1.05·depth for an opening,
    // or 1.75·depth+10 when a tongue hangs out. extra leaves room for lips plus a margin of 10.
    const qreal reach = m.depth * (m.tongueOut ? 1.75 : 1.05) + (m.tongueOut ? 10 : 0);
    if (m.y + reach + extra > 450) {
        const qreal room = 450 - extra - m.y;
        // The depth is scaled down to fit, but never below half. For example, y=400, depth=50, no
        // tongue and no lips give reach 52.5 and room 40, so depth becomes 50·0.762 ≈ 38.1.
        if (reach > 0 && room > 0) m.depth *= std::max<qreal>(0.5, room / reach);
        // Then the line is raised if it still doesn't fit. In the example above, 450−10−40 = 400,
        // so y stays at 400. When room ≤ 0 the depth is kept and only y moves up.
        m.y = std::min(m.y, 450 - extra - m.depth * (m.tongueOut ? 1.75 : 1.05) - (m.tongueOut ? 10 : 0));
    }
    return m;
}

// The family comes from the item alone; only the spec's random values depend on the variant.
void DrawVariant(QPainter& p, int item, int variant, const PackStyle& s) {
    const Fam fam = FamilyOf(item, s);
    DrawMouthSpec(p, fam, SpecFor(fam, item, variant, s), s);
}

// The plans exist before main: the first question to any of them settles every feature at once.
const QRect kBox(170, 316, 300, 160);
// The frame keeps the lip line at one height, so open mouths show hanging below it.
const auto frame = [](const QRectF& seen) {
    // A square 1.1 times the larger side of the seen area, plus 8.
    const qreal side = std::max(seen.width(), seen.height()) * 1.1 + 8;
    // It is centred no lower than 402 but pushed down so its bottom clears the drawing by 4. For
    // example, an area 60×40 centred at y 420 with bottom 440 gives side 74 and cy = max(402,
    // 444−37) = 407.
    const qreal cy = std::max(std::min(seen.center().y(), 402.0), seen.bottom() + 4 - side / 2);
    return QRectF(seen.center().x() - side / 2, cy - side / 2, side, side);
};
// sync: the mouth counts of generator/PackPlan.cpp.
FeaturePlan softPlan(kBox, 40, [](QPainter& p, int i, int v) { DrawVariant(p, i, v, StyleForPack(1)); },
                     [](int) { return QRectF(kBox); }, frame, {64, 9});
FeaturePlan boldPlan(kBox, 100, [](QPainter& p, int i, int v) { DrawVariant(p, i, v, StyleForPack(2)); },
                     [](int) { return QRectF(kBox); }, frame, {64, 9});
// The plan for pack 2 is chosen by s.bold, the same flag FamilyOf uses.
FeaturePlan& PlanFor(const PackStyle& s) { return s.bold ? boldPlan : softPlan; }

}  // namespace

// The tag depends only on the family, so every variant of an item shares it.
std::string MouthTag(int item, const PackStyle& s) { return kTags[FamilyOf(item, s)]; }

// The plan picks which variant of the item is drawn.
void DrawMouth(QPainter& p, int item, const PackStyle& s) { DrawVariant(p, item, PlanFor(s).Variant(item), s); }

// The thumbnail area comes from the same plan that chooses the variant, so both follow the pack's
// style.
QRectF MouthThumbArea(int item, const PackStyle& s) { return PlanFor(s).ThumbArea(item); }

}  // namespace art
