// Eyes: a pair on the eye line, each an upper and a lower lid round an iris with a pupil and a
// highlight; families change the lid shapes (round, almond, sleepy, closed...), parameters the
// size, the look direction and the lashes.
#include <cmath>

#include "Art.h"

namespace art {
namespace {

using namespace head;

enum Fam { Round, Sparkle, Almond, Sleepy, Happy, Lashes, Wink, Tall,
           Dot, Angry, Surprised, Squint, Droopy, Wide, Tired, Side, Star };
const Fam kSoftFams[] = {Round, Sparkle, Almond, Sleepy, Happy, Lashes, Wink, Tall};
const Fam kBoldFams[] = {Round, Sparkle, Almond, Sleepy, Happy, Lashes, Wink, Tall, Dot,
                         Angry, Surprised, Squint, Droopy, Wide, Tired, Side, Star};
const char* const kTags[] = {"rd", "spk", "alm", "slp", "hap", "lash", "wnk", "tal", "dot",
                             "ang", "sur", "sqt", "drp", "wid", "tir", "sid", "str"};

Fam FamilyOf(int item, const PackStyle& s) {
    return s.bold ? kBoldFams[art::Family(item, 17)] : kSoftFams[art::Family(item, 8)];
}

struct EyeGeom {
    qreal w, h;        // half width, half height of the opening
    qreal iris;        // iris radius
    QPointF look;      // pupil offset
    qreal tilt;        // outer corner up (+) or down (-)
    int lashes;
    qreal lid;         // 0 open .. 1 closed: how far the upper lid comes down
};

// One eye centred at C; Side -1 is the viewer's left eye, +1 the right (mirrored tilt).
void OneEye(QPainter& p, QPointF c, qreal side, const EyeGeom& g, Fam fam, const PackStyle& s) {
    const QPointF inner(c.x() - side * g.w, c.y() + 2), outer(c.x() + side * g.w, c.y() - g.tilt);
    if (fam == Happy || (fam == Wink && side > 0)) {
        QPainterPath arc(inner);
        arc.quadTo(QPointF(c.x(), c.y() - g.h * 1.6), outer);
        Stroke(p, arc, s, 1.2);
        return;
    }
    if (fam == Dot) {
        FillInk(p, Ellipse(c + g.look, g.iris * 0.55, g.iris * 0.7), s.accent);
        QPainterPath lid(QPointF(c.x() - g.w * 0.8, c.y() - g.h * 1.2));
        lid.quadTo(c.x(), c.y() - g.h * 1.8, c.x() + g.w * 0.8, c.y() - g.h * 1.2);
        Stroke(p, lid, s, 0.6);
        return;
    }
    const qreal upH = g.h * (fam == Surprised || fam == Wide ? 1.5 : 1.0);
    const qreal loH = g.h * (fam == Almond || fam == Squint ? 0.5 : fam == Sleepy ? 0.7 : 0.9);
    QPainterPath upper(inner);
    upper.cubicTo(QPointF(inner.x() + side * g.w * 0.3, c.y() - upH * 1.3),
                  QPointF(outer.x() - side * g.w * 0.35, c.y() - upH * 1.3 - g.tilt), outer);
    QPainterPath lower(outer);
    lower.cubicTo(QPointF(outer.x() - side * g.w * 0.3, c.y() + loH * 1.3),
                  QPointF(inner.x() + side * g.w * 0.3, c.y() + loH * 1.3), inner);
    QPainterPath opening = upper;
    opening.connectPath(lower);
    opening.closeSubpath();

    // Iris, pupil and highlight inside the opening; the lid line hides the top of the iris.
    p.save();
    p.setClipPath(opening);
    const QPointF ic = c + g.look;
    if (fam == Star) {
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            const qreal a = -M_PI / 2 + i * M_PI / 5, r = (i % 2 ? 0.45 : 1.0) * g.iris;
            const QPointF pt = ic + QPointF(std::cos(a) * r, std::sin(a) * r);
            i == 0 ? star.moveTo(pt) : star.lineTo(pt);
        }
        star.closeSubpath();
        FillInk(p, star, s.accent);
    } else {
        Stroke(p, Ellipse(ic, g.iris, g.iris), s, 0.7);
        if (s.pack != 2 || fam == Sparkle) Hatch(p, Ellipse(ic, g.iris, g.iris), s, 4.5, 35, 0.35);
        FillInk(p, Ellipse(ic, g.iris * 0.5, g.iris * 0.5), s.accent);
        Punch(p, Ellipse(ic + QPointF(-g.iris * 0.35, -g.iris * 0.35), g.iris * 0.28, g.iris * 0.28));
        if (fam == Sparkle) Punch(p, Ellipse(ic + QPointF(g.iris * 0.4, g.iris * 0.35), g.iris * 0.14, g.iris * 0.14));
    }
    p.restore();

    // A heavy lid (sleepy, tired, droopy) comes down over the top of the opening.
    if (g.lid > 0) {
        QPainterPath lidLine(inner);
        const qreal y = c.y() - upH + g.lid * upH * 1.4;
        lidLine.quadTo(QPointF(c.x(), y - upH * 0.2), outer);
        Stroke(p, lidLine, s, 1.0);
        QPainterPath lidArea = lidLine;
        lidArea.connectPath(upper.toReversed());
        if (s.bold) Hatch(p, lidArea, s, 4, 20, 0.35);
    }
    Stroke(p, upper, s, s.bold ? 1.3 : 1.25);
    Stroke(p, lower, s, fam == Almond ? 0.5 : 0.6);

    for (int i = 0; i < g.lashes; ++i) {
        const qreal t = 0.55 + 0.42 * i / std::max(1, g.lashes - 1);
        const QPointF root = upper.pointAtPercent(side > 0 ? t : 1 - t);
        const QPointF tip = root + QPointF(side * (6 + i * 2), -8 - i);
        QPainterPath lash(root);
        lash.quadTo(root + QPointF(side * 2, -6), tip);
        Stroke(p, lash, s, 0.6);
    }
    if (fam == Tired) {
        QPainterPath bag(QPointF(c.x() - side * g.w * 0.7, c.y() + loH + 8));
        bag.quadTo(QPointF(c.x(), c.y() + loH + 20), QPointF(c.x() + side * g.w * 0.8, c.y() + loH + 6));
        Stroke(p, bag, s, 0.5);
    }
    if (fam == Angry) {
        QPainterPath crease(QPointF(c.x() - side * g.w * 1.05, c.y() - upH * 1.6));
        crease.lineTo(QPointF(c.x() - side * g.w * 0.6, c.y() - upH * 1.1));
        Stroke(p, crease, s, 0.6);
    }
}

}  // namespace

std::string EyesTag(int item, const PackStyle& s) { return kTags[FamilyOf(item, s)]; }

void DrawEyes(QPainter& p, int item, const PackStyle& s) {
    const Fam fam = FamilyOf(item, s);
    ItemRng rng(s.pack, "eye", item);
    EyeGeom g;
    if (s.bold) {
        g.w = rng.Uniform(18, 34);
        g.h = rng.Uniform(8, 18);
        g.iris = rng.Uniform(6, 13);
    } else {
        g.w = rng.Uniform(24, 32);  // big, friendly eyes
        g.h = rng.Uniform(16, 22);
        g.iris = rng.Uniform(11, 15);
    }
    if (fam == Tall) g.h *= 1.35, g.iris *= 1.1;
    if (fam == Almond || fam == Squint) g.h *= 0.65;
    g.iris = std::min(g.iris, g.h * 1.1);
    g.look = {rng.Uniform(-3, 3), rng.Uniform(-2, 2)};
    if (fam == Side) g.look = {(item % 2 ? 1 : -1) * g.w * 0.45, 0};
    g.tilt = rng.Uniform(-3, 4) + (fam == Angry ? 6 : fam == Droopy ? -7 : 0);
    g.lashes = (fam == Lashes || fam == Tall) ? rng.Int(2, 4) : (s.bold ? 0 : rng.Int(0, 1));
    g.lid = (fam == Sleepy || fam == Tired) ? rng.Uniform(0.35, 0.55) : fam == Droopy ? 0.25 : 0;
    const qreal dx = kEyeDX + rng.Uniform(-4, 4) * (s.bold ? 2 : 1);
    OneEye(p, {kCenterX - dx, kEyeY}, -1, g, fam, s);
    OneEye(p, {kCenterX + dx, kEyeY}, 1, g, fam, s);
}

}  // namespace art
