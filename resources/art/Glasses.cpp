// Glasses on the eye line: two lenses round the eye centres, a bridge and the arms reaching to
// the sides of the head. Item 1 is the "none" choice.
#include <cmath>

#include "Art.h"

namespace art {
namespace {

using namespace head;

enum Fam { None, RoundG, Square, CatEye, Oval, Aviator, HalfRim, Sun, Heart, Goggles, Monocle, Thick };
const Fam kSoftFams[] = {RoundG, Square, CatEye, Oval, Aviator, HalfRim, Sun, Heart};
const Fam kBoldFams[] = {RoundG, Square, CatEye, Aviator, HalfRim, Sun, Goggles, Monocle, Thick, Oval};
const char* const kTags[] = {"none", "rd", "sq", "cat", "ov", "av", "hr", "sun", "hrt", "gog", "mon", "thk"};

Fam FamilyOf(int item, const PackStyle& s) {
    if (item == 1) return None;
    return s.bold ? kBoldFams[Family(item - 1, 10)] : kSoftFams[Family(item - 1, 8)];
}

QPainterPath Lens(Fam fam, QPointF c, qreal w, qreal h, qreal side) {
    QPainterPath lens;
    switch (fam) {
    case Square: case Thick: lens.addRoundedRect(QRectF(c.x() - w, c.y() - h, 2 * w, 2 * h), 8, 8); break;
    case Oval: lens.addEllipse(c, w, h * 0.8); break;
    case CatEye: {
        const std::vector<QPointF> pts = {c + QPointF(-side * w, -h * 0.5), c + QPointF(0, -h * 0.9),
                                          c + QPointF(side * w * 1.15, -h * 1.2), c + QPointF(side * w * 0.8, h * 0.6),
                                          c + QPointF(0, h), c + QPointF(-side * w, h * 0.4)};
        lens = Smooth(pts, true);
        break;
    }
    case Aviator: {
        const std::vector<QPointF> pts = {c + QPointF(-side * w, -h * 0.8), c + QPointF(side * w, -h * 0.8),
                                          c + QPointF(side * w * 0.9, h * 0.5), c + QPointF(side * w * 0.1, h * 1.1),
                                          c + QPointF(-side * w * 0.8, h * 0.4)};
        lens = Smooth(pts, true);
        break;
    }
    case Heart: {
        lens.moveTo(c + QPointF(0, h));
        lens.cubicTo(c + QPointF(-w * 1.4, 0), c + QPointF(-w * 0.6, -h * 1.5), c + QPointF(0, -h * 0.45));
        lens.cubicTo(c + QPointF(w * 0.6, -h * 1.5), c + QPointF(w * 1.4, 0), c + QPointF(0, h));
        break;
    }
    default: lens.addEllipse(c, w, h); break;
    }
    return lens;
}

}  // namespace

std::string GlassesTag(int item, const PackStyle& s) { return kTags[FamilyOf(item, s)]; }

void DrawGlasses(QPainter& p, int item, const PackStyle& s) {
    const Fam fam = FamilyOf(item, s);
    if (fam == None) return;
    ItemRng rng(s.pack, "glasses", item);
    const qreal w = rng.Uniform(36, 46) * (fam == Goggles ? 1.1 : 1.0);
    const qreal h = std::min<qreal>(rng.Uniform(26, 36), w * 0.95);
    const qreal y = kEyeY + rng.Uniform(-3, 5);
    const qreal weight = (fam == Thick ? 2.0 : 1.0) * (fam == HalfRim ? 0.7 : 1.0);
    const QPointF lc(kCenterX - kEyeDX, y), rc(kCenterX + kEyeDX, y);

    if (fam == Monocle) {
        const QPainterPath lens = Ellipse(rc, w * 0.9, w * 0.9);
        Stroke(p, lens, s, 1.2);
        QPainterPath chain(rc + QPointF(w * 0.9, 0));
        chain.cubicTo(rc + QPointF(w * 1.3, 40), rc + QPointF(w * 1.1, 70), rc + QPointF(w * 1.2, 72));
        p.save();
        QPen pen = InkPen(s, 0.5);
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawPath(chain);
        p.restore();
        return;
    }
    const QPainterPath left = Lens(fam, lc, w, h, -1), right = Lens(fam, rc, w, h, 1);
    if (fam == Sun || (s.bold && Round(item - 1, 10) % 3 == 2)) {
        FillInk(p, left, QColor(s.ink.red(), s.ink.green(), s.ink.blue(), fam == Sun ? 200 : 90));
        FillInk(p, right, QColor(s.ink.red(), s.ink.green(), s.ink.blue(), fam == Sun ? 200 : 90));
        const QPainterPath glint = Ellipse(lc + QPointF(-w * 0.4, -h * 0.4), w * 0.18, h * 0.12);
        Punch(p, glint);
        Punch(p, glint.translated(2 * kEyeDX, 0));
    }
    if (fam == HalfRim) {
        p.save();
        p.setClipRect(QRectF(0, 0, 640, y - h * 0.2));
        Stroke(p, left, s, 1.4);
        Stroke(p, right, s, 1.4);
        p.restore();
        Stroke(p, left, s, 0.4);
        Stroke(p, right, s, 0.4);
    } else {
        Stroke(p, left, s, weight);
        Stroke(p, right, s, weight);
    }
    if (fam == Goggles) {
        QPainterPath strap;
        strap.addRect(QRectF(kCenterX - 170, y - 10, 340, 20));
        Hatch(p, strap.subtracted(left).subtracted(right), s, 6, 90, 0.5);
    }
    // Bridge and arms.
    QPainterPath frame(QPointF(lc.x() + w * 0.95, y - h * 0.3));
    frame.quadTo(QPointF(kCenterX, y - h * 0.7), QPointF(rc.x() - w * 0.95, y - h * 0.3));
    frame.moveTo(lc.x() - w, y - h * 0.4);
    frame.lineTo(kCenterX - 166, y - h * 0.55);
    frame.moveTo(rc.x() + w, y - h * 0.4);
    frame.lineTo(kCenterX + 166, y - h * 0.55);
    Stroke(p, frame, s, weight);
}

}  // namespace art
