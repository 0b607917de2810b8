// Eyes: a pair on the eye line (y 276, centres 320 -/+ 62 or so). Each eye is an opening between
// a brush-weight upper lid and a thin lower lid, holding an iris with a solid pupil and highlights
// punched out of it (light from the upper left on both eyes). Families set the build — open, closed,
// lidded, beady, bulging, starry — and the parameters its size, slant, gaze, lashes and lines.
// Pack 1 draws big, round, glossy eyes in thin pencil; pack 2 exaggerates every measure in ink.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "FeatureInk.h"
#include "FeatureThumbs.h"

namespace art {
namespace {

using namespace head;

enum Fam { Round, Sparkle, Almond, Sleepy, Happy, Lashes, Wink, Tall, Dot, Angry, Surprised, Squint, Droopy,
           Wide, Tired, Side, Star, Bulge, Heart, Closed };
const char* const kTags[] = {"rd", "spk", "alm", "slp", "hap", "lash", "wnk", "tal", "dot", "ang",
                             "sur", "sqt", "drp", "wid", "tir", "sid", "str", "blg", "hrt", "cls"};
const Fam kSoftFams[] = {Round, Sparkle, Almond, Sleepy, Happy, Lashes, Wink, Tall, Dot, Side};
const Fam kBoldFams[] = {Round, Sparkle, Almond, Sleepy, Happy, Lashes, Wink, Tall, Dot, Angry,
                         Surprised, Squint, Droopy, Wide, Tired, Side, Star, Bulge, Heart, Closed};

Fam FamilyOf(int item, const PackStyle& s) {
    return s.bold ? kBoldFams[Family(item, int(std::size(kBoldFams)))] : kSoftFams[Family(item, int(std::size(kSoftFams)))];
}

enum class Iris { Hatched, Solid, Pupil, Star, Bean, Heart, Ring };
enum class Shut { Open, Arc, Line, Squeeze };

struct EyeSpec {
    qreal w = 30, up = 20, lo = 16;  // half width, height of the upper and of the lower lid curve
    qreal tilt = 0;                  // outer corner up (+) or down (-)
    qreal r = 14;                    // iris radius
    qreal irisDrop = 0;              // iris centre below the eye centre
    QPointF look;                    // gaze offset of the iris
    Iris iris = Iris::Hatched;
    qreal pupil = 0.5;               // pupil radius as a share of the iris
    int glints = 2;                  // highlights
    qreal lid = 0;                   // 0 open .. 1 shut: how far a heavy upper lid comes down
    int lashes = 0;                  // on the upper lid, towards the outer corner
    qreal lashLen = 10;
    int lowLashes = 0;
    qreal liner = 1.2;               // upper lid weight (times the pack's line)
    qreal wing = 0;                  // flick beyond the outer corner
    bool crease = false;             // a fold line above the upper lid
    bool ball = false;               // the whole eyeball outlined (bulging caricature eyes)
    bool lowLine = true;             // draw the lower lid
    int bags = 0;                    // lines under the eye
    int crows = 0;                   // laughter lines at the outer corner
    int marks = 0;                   // surprise strokes above the eye
    bool angry = false;              // the inner end of the lid pulled down
    Shut shut = Shut::Open;
    qreal rightScale = 1;            // pack 2: the right eye a different size
};

QPointF Lerp(QPointF a, QPointF b, qreal t) { return a + (b - a) * t; }

QPainterPath HeartPath(QPointF c, qreal r) {
    QPainterPath h(c + QPointF(0, r * 0.9));
    h.cubicTo(c + QPointF(-r * 1.3, -r * 0.1), c + QPointF(-r * 0.6, -r * 1.1), c + QPointF(0, -r * 0.4));
    h.cubicTo(c + QPointF(r * 0.6, -r * 1.1), c + QPointF(r * 1.3, -r * 0.1), c + QPointF(0, r * 0.9));
    h.closeSubpath();
    return h;
}

QPainterPath StarPath(QPointF c, qreal r) {
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal a = -M_PI / 2 + i * M_PI / 5, rr = (i % 2 ? 0.42 : 1.0) * r;
        const QPointF pt = c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
        i == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    return star;
}

// Lines round an eye, open or shut: the lid fold above, bags below, laughter and surprise lines.
void Extras(QPainter& p, QPointF c, qreal side, const EyeSpec& e, const PackStyle& s, const QPainterPath& upper,
            QPointF inner, QPointF outer) {
    const qreal L = s.line;
    const qreal top = e.shut == Shut::Open ? e.up : e.up * 0.6 + 6;
    if (e.crease) {
        QPainterPath fold(Lerp(inner, outer, 0.25) + QPointF(0, -top * 1.05 - 5));
        fold.quadTo(Lerp(inner, outer, 0.6) + QPointF(0, -top * 1.35 - 7), Lerp(inner, outer, 0.95) + QPointF(0, -top * 0.6 - 6));
        InkSweep(p, fold, s, 0.2, L * 0.45, 0.2);
    }
    for (int i = 0; i < e.bags; ++i) {
        const qreal y = c.y() + (e.shut == Shut::Open ? e.lo : e.lo * 0.5) + 7 + i * 7;
        QPainterPath bag(QPointF(c.x() - side * e.w * (0.75 - 0.15 * i), y - 3));
        bag.quadTo(QPointF(c.x() + side * e.w * 0.1, y + 8), QPointF(c.x() + side * e.w * (0.85 - 0.1 * i), y - 2));
        InkSweep(p, bag, s, 0.2, L * (0.55 - 0.1 * i), 0.2);
    }
    for (int i = 0; i < e.crows; ++i) {
        const QPointF o = outer + QPointF(side * 7, -5 + i * 7);
        QPainterPath cr(o);
        cr.lineTo(o + QPointF(side * 11, -3 + i * 4));
        InkSweep(p, cr, s, L * 0.45, L * 0.35, 0.15);
    }
    for (int i = 0; i < e.marks; ++i) {
        const qreal t = 0.25 + 0.25 * i;
        const QPointF base = upper.pointAtPercent(side > 0 ? t : 1 - t) + QPointF(0, -8);
        QPainterPath m(base);
        m.lineTo(base + QPointF(side * (i - 1) * 4, -10));
        InkSweep(p, m, s, L * 0.5, L * 0.4, 0.2);
    }
}

// One eye centred at C; Side -1 is the viewer's left eye, +1 the right one (mirrored shape, same
// light).
void OneEye(QPainter& p, QPointF c, qreal side, EyeSpec e, const PackStyle& s) {
    const qreal L = s.line;
    const QPointF inner(c.x() - side * e.w, c.y() + (e.angry ? -e.up * 0.15 : 2));
    const QPointF outer(c.x() + side * e.w, c.y() - e.tilt);

    if (e.shut != Shut::Open) {
        QPainterPath line(inner);
        if (e.shut == Shut::Arc) {  // a happy, upturned arc
            line.cubicTo(Lerp(inner, outer, 0.2) + QPointF(0, -e.up * 1.3), Lerp(inner, outer, 0.8) + QPointF(0, -e.up * 1.3), outer);
        } else if (e.shut == Shut::Line) {  // asleep: a downturned lid with lashes hanging
            line.cubicTo(Lerp(inner, outer, 0.25) + QPointF(0, e.lo * 0.8), Lerp(inner, outer, 0.75) + QPointF(0, e.lo * 0.8), outer);
        } else {  // squeezed shut: a chevron pointing to the nose
            const QPointF tip(c.x() - side * e.w * 0.7, c.y());
            line = QPainterPath(QPointF(c.x() + side * e.w, c.y() - e.up * 0.9));
            line.quadTo(Lerp(tip, QPointF(c.x() + side * e.w, c.y() - e.up * 0.9), 0.5) + QPointF(0, 3), tip);
            line.quadTo(Lerp(tip, QPointF(c.x() + side * e.w, c.y() + e.lo * 0.9), 0.5) + QPointF(0, -3),
                        QPointF(c.x() + side * e.w, c.y() + e.lo * 0.9));
        }
        InkSweep(p, line, s, L * 0.5, L * e.liner, L * 0.6);
        for (int i = 0; i < e.lashes; ++i) {
            const qreal t = e.shut == Shut::Squeeze ? 0.1 + 0.15 * i : 0.55 + 0.4 * i / std::max(1, e.lashes - 1);
            const QPointF root = line.pointAtPercent(side > 0 ? t : 1 - t);
            const qreal dy = e.shut == Shut::Line ? 1 : -1;
            QPainterPath lash(root);
            lash.quadTo(root + QPointF(side * 2, dy * e.lashLen * 0.6), root + QPointF(side * (3 + i * 2), dy * e.lashLen));
            InkSweep(p, lash, s, L * 0.7, L * 0.5, 0.2);
        }
        if (s.bold && e.shut == Shut::Line) {
            // The closed lid bulges over the eye: hatch between the lash line and the lid's crown.
            QPainterPath crown(inner);
            crown.cubicTo(Lerp(inner, outer, 0.2) + QPointF(0, -e.up * 1.1), Lerp(inner, outer, 0.8) + QPointF(0, -e.up * 1.1), outer);
            QPainterPath lidArea = line;
            lidArea.connectPath(crown.toReversed());
            lidArea.closeSubpath();
            Hatch(p, lidArea, s, 4.5, 25, 0.3);
            Stroke(p, crown, s, 0.5);
        }
        Extras(p, c, side, e, s, line, inner, outer);
        return;
    }

    QPainterPath upper(inner);
    upper.cubicTo(Lerp(inner, outer, 0.15) + QPointF(0, -e.up * 1.33), Lerp(inner, outer, 0.85) + QPointF(0, -e.up * 1.33), outer);
    QPainterPath lower(outer);
    lower.cubicTo(Lerp(outer, inner, 0.2) + QPointF(0, e.lo * 1.33), Lerp(outer, inner, 0.8) + QPointF(0, e.lo * 1.33), inner);
    QPainterPath opening = upper;
    opening.connectPath(lower);
    opening.closeSubpath();

    const QPointF ic = c + e.look + QPointF(0, e.irisDrop);
    if (e.ball) {
        // A bulging eyeball: the whole globe outlined, the lids wrapped over it.
        const QPainterPath globe = Ellipse(c, e.w * 0.98, std::max(e.up, e.lo) * 1.05);
        p.save();
        p.setClipPath(globe);
        if (e.iris == Iris::Pupil) FillInk(p, Ellipse(ic, e.r * e.pupil, e.r * e.pupil), s.accent);
        else {
            Stroke(p, Ellipse(ic, e.r, e.r), s, 0.6);
            FillInk(p, Ellipse(ic, e.r * e.pupil, e.r * e.pupil), s.accent);
        }
        Punch(p, Ellipse(ic + QPointF(-e.r * 0.35, -e.r * 0.4), std::max<qreal>(2, e.r * 0.2), std::max<qreal>(2, e.r * 0.2)));
        p.restore();
        Stroke(p, globe, s, 0.8);
    } else {
        // Iris, pupil and highlights inside the opening; the lid line hides the top of the iris.
        p.save();
        p.setClipPath(opening);
        const QPainterPath irisPath = Ellipse(ic, e.r, e.r * (e.iris == Iris::Bean ? 1.35 : 1.0));
        switch (e.iris) {
        case Iris::Hatched:
            Hatch(p, irisPath, s, s.bold ? 5 : 3.2, 60, s.bold ? 0.35 : 0.4);
            Stroke(p, irisPath, s, 0.7);
            FillInk(p, Ellipse(ic, e.r * e.pupil, e.r * e.pupil), s.accent);
            break;
        case Iris::Ring:
            Stroke(p, irisPath, s, 0.9);
            Stroke(p, Ellipse(ic, e.r * 0.72, e.r * 0.72), s, 0.35);
            FillInk(p, Ellipse(ic, e.r * e.pupil, e.r * e.pupil), s.accent);
            break;
        case Iris::Solid:
        case Iris::Bean:
            FillInk(p, irisPath, s.accent);
            break;
        case Iris::Pupil:
            FillInk(p, Ellipse(ic, e.r * e.pupil, e.r * e.pupil), s.accent);
            break;
        case Iris::Star:
            Stroke(p, irisPath, s, 0.6);
            FillInk(p, StarPath(ic, e.r * 0.9), s.accent);
            break;
        case Iris::Heart:
            FillInk(p, HeartPath(ic, e.r * 0.95), s.accent);
            break;
        }
        if (e.glints > 0 && e.iris != Iris::Star && e.iris != Iris::Heart) {
            const qreal g = e.iris == Iris::Pupil ? e.r * e.pupil * 0.45 : e.r * 0.3;
            Punch(p, Ellipse(ic + QPointF(-e.r * 0.33, -e.r * 0.38), g, g * 1.1));
            if (e.glints > 1) Punch(p, Ellipse(ic + QPointF(e.r * 0.38, e.r * 0.34), g * 0.45, g * 0.45));
        }
        p.restore();
    }

    // A heavy lid comes down over the top of the opening.
    if (e.lid > 0) {
        const qreal drop = e.lid * (e.up + e.lo) * 0.9;
        QPainterPath lidLine(inner);
        lidLine.cubicTo(Lerp(inner, outer, 0.2) + QPointF(0, -e.up * 1.33 + drop * 1.2), Lerp(inner, outer, 0.8) + QPointF(0, -e.up * 1.33 + drop * 1.2), outer);
        QPainterPath lidArea = upper;
        lidArea.connectPath(lidLine.toReversed());
        lidArea.closeSubpath();
        Punch(p, lidArea);
        Hatch(p, lidArea, s, s.bold ? 4.5 : 3.2, s.bold ? 15 : -20, 0.3);
        InkSweep(p, lidLine, s, L * 0.4, L * 0.95, L * 0.5);
    }
    // The upper lid: a brush line swelling towards the outer corner, with an optional wing.
    QPainterPath lidStroke = upper;
    if (e.wing > 0) lidStroke.quadTo(outer + QPointF(side * e.wing * 0.6, -e.wing * 0.1), outer + QPointF(side * e.wing, -e.wing * 0.5));
    InkSweep(p, lidStroke, s, L * 0.45, L * e.liner, L * e.liner * (e.wing > 0 ? 0.3 : 0.9));
    if (e.lowLine && !e.ball) {
        QPainterPath part;
        const int n = 16;
        for (int i = 0; i <= n; ++i) {
            const QPointF pt = lower.pointAtPercent(0.04 + 0.8 * i / n);
            i == 0 ? part.moveTo(pt) : part.lineTo(pt);
        }
        InkSweep(p, part, s, L * 0.5, L * 0.55, L * 0.15);
    }
    for (int i = 0; i < e.lashes; ++i) {
        const qreal t = 0.5 + 0.5 * i / std::max(1, e.lashes - 1);
        const QPointF root = lidStroke.pointAtPercent(side > 0 ? t * (e.wing > 0 ? 0.85 : 1) : 1 - t);
        const QPointF root2 = upper.pointAtPercent(side > 0 ? std::min(0.98, t) : std::max(0.02, 1 - t));
        const QPointF base = e.wing > 0 ? root : root2;
        const qreal lean = (i + 1.0) / e.lashes;
        QPainterPath lash(base);
        lash.quadTo(base + QPointF(side * e.lashLen * 0.2 * lean, -e.lashLen * 0.7),
                    base + QPointF(side * e.lashLen * (0.35 + 0.5 * lean), -e.lashLen * (0.9 - 0.25 * lean)));
        InkSweep(p, lash, s, L * 0.75, L * 0.5, 0.15);
    }
    for (int i = 0; i < e.lowLashes; ++i) {
        const QPointF root = lower.pointAtPercent(0.12 + 0.16 * i);
        QPainterPath lash(root);
        lash.lineTo(root + QPointF(side * (3 + i), 5 + e.lashLen * 0.25));
        InkSweep(p, lash, s, L * 0.45, L * 0.3, 0.15);
    }
    Extras(p, c, side, e, s, upper, inner, outer);
}

// The measures of one drawing of an item: the family's build, the parameters from its variant.
EyeSpec SpecFor(Fam fam, int item, int variant, const PackStyle& s) {
    ItemRng rng = VariantRng(s.pack, "eye", item, variant);
    EyeSpec e;
    const bool b = s.bold;
    if (b) {
        e.w = rng.Uniform(22, 40);
        e.up = rng.Uniform(10, 24);
        e.lo = rng.Uniform(7, 18);
        e.r = rng.Uniform(7, 15);
        e.liner = rng.Uniform(1.0, 1.6);
        e.pupil = rng.Uniform(0.35, 0.6);
        e.iris = rng.Chance(0.5) ? Iris::Ring : Iris::Pupil;
        e.glints = rng.Int(0, 1);
        e.tilt = rng.Uniform(-4, 5);
        e.bags = rng.Chance(0.3) ? 1 : 0;
        e.rightScale = rng.Chance(0.25) ? rng.Uniform(0.8, 1.25) : 1.0;
    } else {
        e.w = rng.Uniform(29, 38);  // big, friendly eyes
        e.up = rng.Uniform(21, 30);
        e.lo = rng.Uniform(17, 25);
        e.r = rng.Uniform(16, 22);
        e.liner = rng.Uniform(1.2, 1.9);
        e.pupil = rng.Uniform(0.4, 0.6);
        e.glints = rng.Int(1, 2);
        e.tilt = rng.Uniform(-2, 5);
        e.lashes = rng.Int(0, 2);
        e.lashLen = rng.Uniform(7, 11);
        e.crease = rng.Chance(0.4);
        e.irisDrop = rng.Uniform(0, 4);
    }
    e.look = {rng.Uniform(-3, 3), rng.Uniform(-2, 2)};
    switch (fam) {
    case Round:
        e.up = e.lo = std::max(e.up, e.lo) * rng.Uniform(1.0, 1.15);
        if (b) e.iris = Iris::Pupil, e.pupil = rng.Uniform(0.4, 0.9), e.ball = rng.Chance(0.5);
        break;
    case Sparkle:
        e.iris = b ? Iris::Solid : Iris::Hatched;
        e.r = std::min(e.w * 0.8, e.r * 1.25);
        e.glints = 2;
        e.up *= 1.1;
        break;
    case Almond:
        e.up *= 0.7, e.lo *= 0.45;
        e.tilt += b ? 7 : 4;
        e.lashes = b ? rng.Int(0, 2) : rng.Int(1, 2);
        e.wing = rng.Uniform(4, 10);
        e.crease = rng.Chance(0.7);
        e.bags = b ? rng.Int(0, 1) : 0;
        break;
    case Sleepy:
        e.lid = rng.Uniform(0.35, 0.55);
        e.tilt -= 2;
        break;
    case Happy:
        e.shut = Shut::Arc;
        e.lashes = b ? 0 : rng.Int(0, 3);
        e.crows = b ? rng.Int(1, 3) : 0;
        e.bags = b ? rng.Int(0, 2) : rng.Int(0, 1);
        e.crease = rng.Chance(0.5);
        e.up *= rng.Uniform(0.4, 1.0);
        break;
    case Lashes:
        e.lashes = rng.Int(3, 5);
        e.lashLen = rng.Uniform(9, 15) * (b ? 1.2 : 1.0);
        e.lowLashes = rng.Int(0, 3);
        e.wing = rng.Chance(0.5) ? rng.Uniform(5, 12) : 0;
        e.liner *= 1.2;
        break;
    case Wink: break;  // the left eye drawn shut, see DrawVariant
    case Tall:
        e.iris = Iris::Bean;
        e.up *= 1.35, e.lo *= 1.25;
        e.w *= 0.75;
        e.r = e.w * rng.Uniform(0.55, 0.75);
        e.lowLine = rng.Chance(0.5);
        e.glints = 2;
        break;
    case Dot:
        e.iris = Iris::Bean;
        e.r = b ? rng.Uniform(5, 8) : rng.Uniform(7, 10);
        e.up = e.r * 1.8, e.lo = e.r * 1.8;
        e.w = e.r * 1.6;
        e.lowLine = false;
        e.liner = 0.6;  // a light lid arc over the dot
        e.lashes = b ? 0 : rng.Int(0, 2);
        e.glints = 1;
        break;
    case Angry:
        e.angry = true;
        e.tilt += 8;
        e.up *= 0.8;
        e.lid = rng.Uniform(0.15, 0.35);
        break;
    case Surprised:
        e.up *= 1.5, e.lo *= 1.3;
        e.iris = Iris::Pupil, e.pupil = rng.Uniform(0.25, 0.4);
        e.ball = true;
        e.marks = rng.Int(0, 3);
        break;
    case Squint:
        e.up *= 0.4, e.lo *= 0.3;
        e.iris = Iris::Solid;
        e.crows = rng.Int(1, 3);
        e.crease = rng.Chance(0.7);
        e.bags = rng.Int(1, 2);
        e.lashes = rng.Int(0, 3);
        e.tilt += rng.Uniform(-6, 6);
        e.lowLine = rng.Chance(0.6);
        break;
    case Droopy:
        e.tilt -= 9;
        e.lid = 0.2;
        e.bags = 1;
        break;
    case Wide:
        e.w = rng.Uniform(38, 46);
        e.up *= 0.8;
        e.iris = Iris::Pupil, e.pupil = rng.Uniform(0.5, 0.8);
        e.crease = rng.Chance(0.6);
        e.bags = rng.Int(0, 2);
        break;
    case Tired:
        e.lid = rng.Uniform(0.4, 0.6);
        e.bags = 2;
        break;
    case Side:
        e.look = {(item % 2 ? 1 : -1) * e.w * 0.45, rng.Uniform(-2, 2)};
        e.lid = b ? rng.Uniform(0.2, 0.45) : rng.Uniform(0.1, 0.3);
        break;
    case Star:
        e.iris = Iris::Star;
        e.r = std::min(e.w * 0.8, e.r * 1.3);
        e.up = std::max(e.up, e.r);
        break;
    case Bulge:
        e.ball = true;
        e.w = rng.Uniform(26, 40);
        e.up = e.lo = e.w * rng.Uniform(0.75, 1.0);
        e.lid = rng.Uniform(0, 0.3);
        e.look = {rng.Uniform(-8, 8), rng.Uniform(-6, 6)};
        break;
    case Heart:
        e.iris = Iris::Heart;
        e.r = std::min(e.w * 0.8, e.r * 1.3);
        e.up = std::max(e.up, e.r);
        break;
    case Closed:
        e.shut = Shut::Line;
        e.lashes = rng.Int(0, 4);
        e.crease = rng.Chance(0.5);
        e.bags = rng.Int(0, 1);
        break;
    }
    e.r = std::min(e.r, std::max(e.up, e.lo) * 1.15);
    return e;
}

void DrawVariant(QPainter& p, int item, int variant, const PackStyle& s) {
    const Fam fam = FamilyOf(item, s);
    EyeSpec e = SpecFor(fam, item, variant, s);
    ItemRng rng = VariantRng(s.pack, "eye-set", item, variant);
    const qreal dx = kEyeDX + rng.Uniform(-4, 4) * (s.bold ? 2.5 : 1) + (fam == Wide ? 4 : 0);
    EyeSpec left = e;
    if (fam == Wink) {
        left.shut = art::Round(item, 10) % 2 ? Shut::Arc : Shut::Squeeze;
        left.crows = s.bold ? rng.Int(1, 3) : 0;
        left.lashes = s.bold ? 0 : rng.Int(0, 3);
    }
    OneEye(p, {kCenterX - dx, kEyeY}, -1, left, s);
    if (e.rightScale != 1) e.w *= e.rightScale, e.up *= e.rightScale, e.lo *= e.rightScale, e.r *= e.rightScale;
    OneEye(p, {kCenterX + dx, kEyeY}, 1, e, s);
}

// The plans exist before main: the first question to any of them settles every feature at once.
const QRect kBox(170, 216, 300, 120);
// One eye shows the design best (for a wink, the winking one).
const auto focus = [](int) { return QRectF(170, 216, 150, 120); };
// sync: the eye counts of generator/PackPlan.cpp.
FeaturePlan softPlan(kBox, 40, [](QPainter& p, int i, int v) { DrawVariant(p, i, v, StyleForPack(1)); },
                     focus, SquareAround, {32, 9});
FeaturePlan boldPlan(kBox, 102, [](QPainter& p, int i, int v) { DrawVariant(p, i, v, StyleForPack(2)); },
                     focus, SquareAround, {32, 9});
FeaturePlan& PlanFor(const PackStyle& s) { return s.bold ? boldPlan : softPlan; }

}  // namespace

std::string EyesTag(int item, const PackStyle& s) { return kTags[FamilyOf(item, s)]; }

void DrawEyes(QPainter& p, int item, const PackStyle& s) { DrawVariant(p, item, PlanFor(s).Variant(item), s); }

QRectF EyesThumbArea(int item, const PackStyle& s) { return PlanFor(s).ThumbArea(item); }

}  // namespace art
