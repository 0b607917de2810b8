// Decorations from the eye line down (150..490 x 216..696): blush, freckles, tears, stickers,
// earrings, moustaches, beards, scarves, masks... Item 1 is the "none" choice.
#include <cmath>

#include "Art.h"

namespace art {
namespace {

using namespace head;

enum Fam { None, Blush, Freckles, Tears, Stars, HeartSticker, Bandage, Earrings, Mole, Flower, Sweat, Bow,
           Moustache, Beard, Goatee, Stubble, Scarf, Mask, Scar, Wrinkles, BowTie };
const Fam kSoftFams[] = {Blush, Freckles, Tears, Stars, HeartSticker, Bandage, Earrings, Mole, Flower, Sweat, Bow};
const Fam kBoldFams[] = {Moustache, Beard, Goatee, Stubble, Scarf, Mask, Earrings, Blush, Freckles,
                         Bandage, Scar, Wrinkles, BowTie, Tears, Stars, Sweat};
const char* const kTags[] = {"none", "bl", "frk", "tr", "st", "hrt", "bnd", "ear", "mol", "flw", "swt", "bow",
                             "mus", "brd", "gt", "stb", "scf", "msk", "scr", "wr", "bt"};

Fam FamilyOf(int item, const PackStyle& s) {
    if (item == 1) return None;
    return s.bold ? kBoldFams[Family(item - 1, 16)] : kSoftFams[Family(item - 1, 11)];
}

QPainterPath Star(QPointF c, qreal r) {
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal a = -M_PI / 2 + i * M_PI / 5, rr = (i % 2 ? 0.45 : 1.0) * r;
        const QPointF pt = c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
        i == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    return star;
}

QPainterPath HeartShape(QPointF c, qreal r) {
    QPainterPath h(c + QPointF(0, r));
    h.cubicTo(c + QPointF(-r * 1.6, 0), c + QPointF(-r * 0.7, -r * 1.4), c + QPointF(0, -r * 0.4));
    h.cubicTo(c + QPointF(r * 0.7, -r * 1.4), c + QPointF(r * 1.6, 0), c + QPointF(0, r));
    return h;
}

QPainterPath Drop(QPointF top, qreal r) {
    QPainterPath d(top);
    d.cubicTo(top + QPointF(-r * 1.2, r * 1.6), top + QPointF(-r, r * 2.6), top + QPointF(0, r * 2.6));
    d.cubicTo(top + QPointF(r, r * 2.6), top + QPointF(r * 1.2, r * 1.6), top);
    return d;
}

}  // namespace

std::string DecorTag(int item, const PackStyle& s) { return kTags[FamilyOf(item, s)]; }

void DrawDecor(QPainter& p, int item, const PackStyle& s) {
    const Fam fam = FamilyOf(item, s);
    if (fam == None) return;
    ItemRng rng(s.pack, "decor", item);
    const qreal side = (item % 2) ? 1 : -1;
    const qreal cheekY = 362 + rng.Uniform(-8, 8), cheekDX = 96 + rng.Uniform(-6, 6);
    switch (fam) {
    case Blush:
        for (qreal sd : {-1.0, 1.0}) {
            const QPainterPath b = Ellipse({kCenterX + sd * cheekDX, cheekY}, rng.Uniform(20, 30), rng.Uniform(10, 15));
            Hatch(p, b, s, 5, 70, 0.5);
            if (Round(item - 1, 11) % 2) FillInk(p, b, QColor(230, 110, 120, 90));
        }
        break;
    case Freckles:
        for (qreal sd : {-1.0, 1.0})
            for (int i = 0; i < 7; ++i)
                FillInk(p, Ellipse({kCenterX + sd * (cheekDX + rng.Uniform(-22, 22)), cheekY + rng.Uniform(-14, 10)}, 2.4, 2.4), s.accent);
        break;
    case Tears: case Sweat: {
        const QPointF top = fam == Tears ? QPointF(kCenterX + side * (kEyeDX + 10), kEyeY + 22)
                                         : QPointF(kCenterX + side * 130, 232);
        const QPainterPath d = Drop(top, rng.Uniform(7, 11));
        Stroke(p, d, s, 0.8);
        if (fam == Tears) {
            QPainterPath trail(top + QPointF(0, 30));
            trail.quadTo(top + QPointF(side * 6, 60), top + QPointF(0, 90));
            Stroke(p, trail, s, 0.5);
        }
        break;
    }
    case Stars:
        for (int i = 0; i < 3; ++i)
            Stroke(p, Star({kCenterX + side * (130 - i * 14), 250.0 + i * 30 + rng.Uniform(-6, 6)}, 14 - i * 3), s, 0.7);
        break;
    case HeartSticker: {
        const QPainterPath h = HeartShape({kCenterX + side * cheekDX, cheekY - 4}, rng.Uniform(12, 18));
        FillInk(p, h, QColor(220, 70, 90, 220));
        Stroke(p, h, s, 0.6);
        break;
    }
    case Bandage: {
        p.save();
        p.translate(kCenterX + side * cheekDX, cheekY - 6);
        p.rotate(side * rng.Uniform(20, 40));
        QPainterPath b;
        b.addRoundedRect(QRectF(-34, -10, 68, 20), 9, 9);
        Stroke(p, b, s, 0.8);
        QPainterPath pad;
        pad.addRect(QRectF(-10, -10, 20, 20));
        Hatch(p, pad, s, 4, 45, 0.35);
        Stroke(p, pad, s, 0.5);
        p.restore();
        break;
    }
    case Earrings:
        for (qreal sd : {-1.0, 1.0}) {
            const QPointF lobe(kCenterX + sd * 160, 334);
            if (Round(item - 1, 11) % 2) {
                Stroke(p, Ellipse(lobe + QPointF(0, 14), 10, 12), s, 0.8);
            } else {
                QPainterPath hook(lobe);
                hook.lineTo(lobe + QPointF(0, 16));
                Stroke(p, hook, s, 0.5);
                FillInk(p, Drop(lobe + QPointF(0, 14), 6), s.accent);
            }
        }
        break;
    case Mole: FillInk(p, Ellipse({kCenterX + side * rng.Uniform(40, 80), rng.Uniform(340, 420)}, 3.5, 3.5), s.accent); break;
    case Flower: {
        const QPointF c(kCenterX + side * 140, 210 + 24);
        for (int i = 0; i < 5; ++i) {
            const qreal a = i * 2 * M_PI / 5;
            Stroke(p, Ellipse(c + QPointF(std::cos(a) * 13, std::sin(a) * 13), 9, 9), s, 0.7);
        }
        FillInk(p, Ellipse(c, 6, 6), s.accent);
        break;
    }
    case Bow: {
        const QPointF c(kCenterX + side * 120, 232);
        QPainterPath bow(c);
        bow.cubicTo(c + QPointF(-36, -26), c + QPointF(-36, 26), c);
        bow.cubicTo(c + QPointF(36, -26), c + QPointF(36, 26), c);
        Stroke(p, bow, s, 0.9);
        FillInk(p, Ellipse(c, 6, 7), s.accent);
        break;
    }
    case Moustache: {
        const qreal w = rng.Uniform(40, 70), curl = rng.Uniform(0, 18);
        QPainterPath m(QPointF(kCenterX, 360));
        m.cubicTo(QPointF(kCenterX - w * 0.5, 346), QPointF(kCenterX - w, 356), QPointF(kCenterX - w - 6, 372 - curl));
        m.cubicTo(QPointF(kCenterX - w * 0.6, 384), QPointF(kCenterX - w * 0.3, 374), QPointF(kCenterX, 372));
        m.closeSubpath();
        const QPainterPath both = m.united(MirrorX(m));
        FillInk(p, both, s.accent);
        break;
    }
    case Beard: case Goatee: case Stubble: {
        // Round the jaw of an average face, below the mouth, open where the mouth is.
        const qreal w = fam == Goatee ? rng.Uniform(30, 44) : rng.Uniform(120, 150);
        const qreal bottom = fam == Goatee ? rng.Uniform(470, 500) : rng.Uniform(520, 560);
        QPainterPath beard(QPointF(kCenterX - w, fam == Goatee ? 430 : 340));
        beard.cubicTo(QPointF(kCenterX - w, bottom - 30), QPointF(kCenterX - w * 0.4, bottom), QPointF(kCenterX, bottom));
        beard.cubicTo(QPointF(kCenterX + w * 0.4, bottom), QPointF(kCenterX + w, bottom - 30), QPointF(kCenterX + w, fam == Goatee ? 430 : 340));
        if (fam != Goatee) beard.cubicTo(QPointF(kCenterX + w - 20, 410), QPointF(kCenterX + 60, 440), QPointF(kCenterX, 436));
        else beard.quadTo(QPointF(kCenterX, 446), QPointF(kCenterX - w, 430));
        if (fam != Goatee) beard.cubicTo(QPointF(kCenterX - 60, 440), QPointF(kCenterX - w + 20, 410), QPointF(kCenterX - w, 340));
        beard.closeSubpath();
        if (fam == Stubble) {
            for (int i = 0; i < 260; ++i) {
                const QPointF pt(kCenterX + rng.Uniform(-w, w), rng.Uniform(360, bottom));
                if (beard.contains(pt)) FillInk(p, Ellipse(pt, 1.3, 1.3), s.accent);
            }
        } else {
            Hatch(p, beard, s, 5, 80, 0.5);
            Hatch(p, beard, s, 9, 100, 0.4);
            Stroke(p, Smooth({{kCenterX - w, 340}, {kCenterX - w * 0.8, bottom - 20}, {kCenterX, bottom}, {kCenterX + w * 0.8, bottom - 20}, {kCenterX + w, 340}}), s, 0.8);
        }
        break;
    }
    case Scarf: {
        QPainterPath scarf;
        scarf.addRoundedRect(QRectF(kCenterX - 100, 560, 200, 60), 24, 24);
        QPainterPath tail;
        tail.addRect(QRectF(kCenterX + side * 40 - 22, 600, 44, 86));
        const QPainterPath all = scarf.united(tail);
        Punch(p, all);
        Hatch(p, all, s, 12, 0, 1.0);
        Stroke(p, all, s, 1.0);
        break;
    }
    case Mask: {
        QPainterPath mask;
        mask.moveTo(kCenterX - 110, 350);
        mask.quadTo(kCenterX, 330, kCenterX + 110, 350);
        mask.quadTo(kCenterX + 100, 460, kCenterX, 470);
        mask.quadTo(kCenterX - 100, 460, kCenterX - 110, 350);
        Stroke(p, mask, s, 1.0);
        QPainterPath pleats;
        for (int i = 0; i < 3; ++i) {
            pleats.moveTo(kCenterX - 80, 380 + i * 24);
            pleats.quadTo(kCenterX, 370 + i * 24, kCenterX + 80, 380 + i * 24);
        }
        pleats.moveTo(kCenterX - 110, 350);
        pleats.lineTo(kCenterX - 160, 320);
        pleats.moveTo(kCenterX + 110, 350);
        pleats.lineTo(kCenterX + 160, 320);
        Stroke(p, pleats, s, 0.5);
        break;
    }
    case Scar: {
        QPainterPath scar(QPointF(kCenterX + side * 60, 300));
        scar.lineTo(kCenterX + side * 100, 380);
        for (int i = 1; i < 5; ++i) {
            const QPointF pt(kCenterX + side * (60 + i * 8), 300 + i * 16);
            scar.moveTo(pt + QPointF(-10, 4));
            scar.lineTo(pt + QPointF(10, -4));
        }
        Stroke(p, scar, s, 0.6);
        break;
    }
    case Wrinkles: {
        QPainterPath w;
        for (qreal sd : {-1.0, 1.0})
            for (int i = 0; i < 3; ++i) {
                w.moveTo(kCenterX + sd * 108, 262 + i * 9);
                w.lineTo(kCenterX + sd * 124, 258 + i * 12);
            }
        Stroke(p, w, s, 0.45);
        break;
    }
    case BowTie: {
        const QPointF c(kCenterX, 600);
        QPainterPath bow(c);
        bow.lineTo(c + QPointF(-50, -26));
        bow.lineTo(c + QPointF(-50, 26));
        bow.closeSubpath();
        bow.moveTo(c);
        bow.lineTo(c + QPointF(50, -26));
        bow.lineTo(c + QPointF(50, 26));
        bow.closeSubpath();
        FillInk(p, bow, s.accent);
        FillInk(p, Ellipse(c, 10, 12), s.accent);
        break;
    }
    case None: break;
    }
}

}  // namespace art
