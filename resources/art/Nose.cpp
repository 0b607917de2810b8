// Noses: drawn round the tip at (320, 330) inside the nose box (260..380 x 260..380): the bridge
// line, the tip and the nostrils vary by family, size and slant by item.
#include <cmath>

#include "Art.h"

namespace art {
namespace {

using namespace head;

enum Fam { Button, Hook, Dot, Line, Bulb, Ell, Nostrils, Curve, Big, Long, Wide, Pointy, Roman, Snub, Bumpy, Tri };
const Fam kSoftFams[] = {Button, Hook, Dot, Line, Bulb, Ell, Nostrils, Curve};
const Fam kBoldFams[] = {Big, Long, Hook, Wide, Pointy, Roman, Snub, Bumpy, Tri, Bulb};
const char* const kTags[] = {"btn", "hk", "dot", "ln", "blb", "el", "nos", "cv",
                             "big", "lng", "wd", "pt", "rom", "snb", "bmp", "tri"};

Fam FamilyOf(int item, const PackStyle& s) {
    return s.bold ? kBoldFams[Family(item, 10)] : kSoftFams[Family(item, 8)];
}

}  // namespace

std::string NoseTag(int item, const PackStyle& s) { return kTags[FamilyOf(item, s)]; }

void DrawNose(QPainter& p, int item, const PackStyle& s) {
    const Fam fam = FamilyOf(item, s);
    ItemRng rng(s.pack, "nose", item);
    const qreal size = s.bold ? rng.Uniform(0.9, 1.3) : rng.Uniform(0.6, 0.9);
    const qreal dir = (item % 2) ? 1 : -1;  // which way a profile-like nose points
    const qreal tipY = kNoseTipY + rng.Uniform(-6, 8);
    const QPointF tip(kCenterX, tipY);
    auto nostrils = [&](qreal spread, qreal w) {
        for (qreal side : {-1.0, 1.0}) {
            QPainterPath n(tip + QPointF(side * spread * size, -4));
            n.quadTo(tip + QPointF(side * (spread + w) * size, 6), tip + QPointF(side * (spread - 4) * size, 10 * size));
            Stroke(p, n, s, 0.7);
        }
    };
    switch (fam) {
    case Dot: FillInk(p, Ellipse(tip, 6 * size + 2, 4 * size + 2), s.accent); break;
    case Button: {
        Stroke(p, Ellipse(tip, 14 * size, 10 * size), s, 0.8);
        FillInk(p, Ellipse(tip + QPointF(-6 * size, 4 * size), 2.5, 2), s.accent);
        FillInk(p, Ellipse(tip + QPointF(6 * size, 4 * size), 2.5, 2), s.accent);
        break;
    }
    case Line: {
        QPainterPath l(tip + QPointF(dir * 4, -40 * size));
        l.quadTo(tip + QPointF(dir * 12 * size, -6), tip + QPointF(-dir * 6 * size, 6 * size));
        Stroke(p, l, s, 0.8);
        break;
    }
    case Ell: case Hook: {
        QPainterPath l(tip + QPointF(dir * 2, -46 * size));
        l.lineTo(tip + QPointF(dir * (fam == Hook ? 22 : 14) * size, 0));
        l.quadTo(tip + QPointF(dir * 18 * size, 12 * size), tip + QPointF(-dir * 8 * size, 10 * size));
        Stroke(p, l, s, 0.9);
        break;
    }
    case Nostrils: nostrils(8, 8); break;
    case Curve: {
        QPainterPath c(tip + QPointF(-20 * size, 0));
        c.cubicTo(tip + QPointF(-12 * size, 14 * size), tip + QPointF(12 * size, 14 * size), tip + QPointF(20 * size, 0));
        Stroke(p, c, s, 0.9);
        break;
    }
    default: {
        // The caricature noses share one build: bridge lines, a tip shape, nostril wings.
        qreal tipR = 16, length = 56, wing = 22, drop = 0;
        switch (fam) {
        case Big: tipR = 26; break;
        case Bulb: tipR = 30; length = 40; break;
        case Long: length = 80; tipR = 14; drop = 10; break;
        case Wide: wing = 34; tipR = 18; break;
        case Pointy: tipR = 8; length = 66; break;
        case Roman: length = 70; drop = 6; break;
        case Snub: length = 36; tipR = 14; drop = -8; break;
        case Bumpy: length = 60; tipR = 18; break;
        case Tri: tipR = 0; wing = 28; break;
        default: break;
        }
        tipR *= size * (s.bold ? 1.0 : 0.8);
        length = std::min<qreal>(length * size, 68);
        const QPointF t = tip + QPointF(0, drop);
        QPainterPath bridge(QPointF(t.x() - dir * 8, t.y() - length));
        if (fam == Bumpy || fam == Roman)
            bridge.cubicTo(t + QPointF(dir * 14, -length * 0.6), t + QPointF(-dir * 6, -length * 0.3), t + QPointF(dir * tipR, -tipR * 0.4));
        else
            bridge.quadTo(t + QPointF(dir * 2, -length * 0.4), t + QPointF(dir * tipR, -tipR * 0.4));
        Stroke(p, bridge, s, 0.9);
        if (fam == Tri) {
            QPainterPath base(t + QPointF(-wing * size, 6));
            base.lineTo(t + QPointF(wing * size, 6));
            Stroke(p, base, s, 0.9);
        } else {
            QPainterPath tipArc(t + QPointF(dir * tipR, -tipR * 0.4));
            tipArc.cubicTo(t + QPointF(dir * tipR * 1.5, tipR * 1.2), t + QPointF(-dir * tipR * 1.2, tipR * 1.3),
                           t + QPointF(-dir * tipR * 0.6, tipR * 0.5));
            Stroke(p, tipArc, s, 0.9);
        }
        for (qreal side : {-1.0, 1.0}) {
            QPainterPath w(t + QPointF(side * (tipR + 2), tipR * 0.3));
            w.quadTo(t + QPointF(side * (wing * size + tipR * 0.6), tipR * 0.2), t + QPointF(side * (wing * size * 0.8), tipR + 4));
            Stroke(p, w, s, 0.7);
        }
        if (s.bold) FillInk(p, Ellipse(t + QPointF(-dir * tipR * 0.3, tipR * 0.75), tipR * 0.35 + 2, 3), s.accent);
        break;
    }
    }
}

}  // namespace art
