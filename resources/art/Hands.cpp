// Hands: the figure's lower half entering from the bottom of the canvas: the neck continued from
// the face box, shoulders, a garment (family by item) and a gesture (family by item): a waving
// hand, a peace sign, a cup, a flower, a phone, a hand under the chin that passes behind it...
#include <cmath>

#include "Art.h"

namespace art {
namespace {

using namespace head;

enum Garment { Tee, VNeck, Shirt, Hoodie, Turtle, Stripes };
enum Gesture { Down, Wave, Peace, Thumb, Cup, Flower, Phone, ChinRest, Heart, Point };

constexpr qreal kCollarY = 612;

// A hand drawn round its wrist, fingers pointing up before rotation. Extended says, thumb first,
// which of the five digits are straight; the others are curled into the palm.
void HandShape(QPainter& p, QPointF wrist, qreal angle, const bool extended[5], qreal scale, const PackStyle& s) {
    p.save();
    p.translate(wrist);
    p.rotate(angle);
    p.scale(scale, scale);
    QPainterPath palm;
    palm.addRoundedRect(QRectF(-34, -84, 68, 84), 22, 22);
    QPainterPath digits;
    for (int f = 1; f < 5; ++f) {
        const qreal x = -27 + (f - 1) * 18;
        const qreal len = extended[f] ? (f == 2 || f == 3 ? 58 : 48) : 14;
        digits.addRoundedRect(QRectF(x - 2, -84 - len, 18, len + 12), 9, 9);
    }
    QPainterPath thumb;
    if (extended[0]) {
        thumb.addRoundedRect(QRectF(-14, -9, 17, 54), 8.5, 8.5);
        QTransform t;
        t.translate(-30, -30);
        t.rotate(-130);
        thumb = t.map(thumb);
    } else {
        thumb.addRoundedRect(QRectF(-36, -56, 40, 17), 8.5, 8.5);
    }
    const QPainterPath all = palm.united(digits).united(thumb);
    Punch(p, all);  // the hand hides what is drawn behind it (the garment)
    Stroke(p, all, s, 1.0 / scale);
    // knuckle creases on the curled fingers
    QPainterPath creases;
    for (int f = 1; f < 5; ++f)
        if (!extended[f]) {
            const qreal x = -27 + (f - 1) * 18;
            creases.moveTo(x + 1, -74);
            creases.lineTo(x + 13, -74);
        }
    Stroke(p, creases, s, 0.5 / scale);
    p.restore();
}

// The forearm from the bottom of the canvas up to a wrist.
void Forearm(QPainter& p, QPointF wrist, QPointF base, qreal angle, const PackStyle& s, bool sleeve) {
    const qreal a = angle * M_PI / 180;
    const QPointF across(std::cos(a) * 30, std::sin(a) * 30);
    QPainterPath arm(wrist - across);
    arm.lineTo(base - across * 1.5);
    arm.lineTo(base + across * 1.5);
    arm.lineTo(wrist + across);
    arm.closeSubpath();
    Punch(p, arm);
    QPainterPath sides(wrist - across);
    sides.lineTo(base - across * 1.5);
    sides.moveTo(wrist + across);
    sides.lineTo(base + across * 1.5);
    Stroke(p, sides, s, 1.0);
    if (sleeve) {
        const QPointF cuff = wrist + (base - wrist) * 0.45;
        QPainterPath c(cuff - across * 1.35);
        c.lineTo(cuff + across * 1.35);
        Stroke(p, c, s, 0.8);
    }
}

}  // namespace

void DrawHand(QPainter& p, int item, const PackStyle& s) {
    ItemRng rng(0, "hand", item);
    const Garment garment = static_cast<Garment>((item - 1) % 6);
    const Gesture gesture = static_cast<Gesture>(((item - 1) / 6 + (item - 1) % 3) % 10);
    const qreal side = (item % 2) ? 1 : -1;
    const qreal shoulder = rng.Uniform(200, 250);

    // Neck from the bottom of the face box to the collar.
    QPainterPath neck(QPointF(kCenterX - kNeckHalfW, 560));
    neck.lineTo(kCenterX - kNeckHalfW - 2, kCollarY + 6);
    neck.moveTo(kCenterX + kNeckHalfW, 560);
    neck.lineTo(kCenterX + kNeckHalfW + 2, kCollarY + 6);
    Stroke(p, neck, s, 0.9);

    // Shoulders and body down to the bottom edge.
    const std::vector<QPointF> left = {{kCenterX - kNeckHalfW - 4, kCollarY},
                                       {kCenterX - 130, kCollarY + 26},
                                       {kCenterX - shoulder, kCollarY + 70},
                                       {kCenterX - shoulder - 40, kCollarY + 170},
                                       {kCenterX - shoulder - 50, 1150}};
    std::vector<QPointF> outline;
    for (auto it = left.rbegin(); it != left.rend(); ++it) outline.push_back(*it);
    for (const QPointF& pt : left) outline.emplace_back(2 * kCenterX - pt.x(), pt.y());
    outline.erase(outline.begin() + left.size());  // no doubled point at the neck
    outline[left.size() - 1] = {kCenterX - kNeckHalfW - 4, kCollarY};
    const QPainterPath body = Smooth(outline);
    Stroke(p, body, s, 1.1);
    // Arms hang inside the body outline.
    QPainterPath arms(QPointF(kCenterX - shoulder + 34, kCollarY + 120));
    arms.quadTo(kCenterX - shoulder + 30, 900, kCenterX - shoulder + 24, 1150);
    arms.moveTo(kCenterX + shoulder - 34, kCollarY + 120);
    arms.quadTo(kCenterX + shoulder - 30, 900, kCenterX + shoulder - 24, 1150);
    Stroke(p, arms, s, 0.7);

    // The garment's neckline and details.
    QPainterPath g;
    switch (garment) {
    case Tee: g.moveTo(kCenterX - 60, kCollarY + 2); g.quadTo(kCenterX, kCollarY + 46, kCenterX + 60, kCollarY + 2); break;
    case VNeck: g.moveTo(kCenterX - 56, kCollarY + 2); g.lineTo(kCenterX, kCollarY + 90); g.lineTo(kCenterX + 56, kCollarY + 2); break;
    case Shirt:
        g.moveTo(kCenterX - 50, kCollarY - 8); g.lineTo(kCenterX - 8, kCollarY + 50); g.lineTo(kCenterX - 70, kCollarY + 40); g.closeSubpath();
        g.moveTo(kCenterX + 50, kCollarY - 8); g.lineTo(kCenterX + 8, kCollarY + 50); g.lineTo(kCenterX + 70, kCollarY + 40); g.closeSubpath();
        g.moveTo(kCenterX, kCollarY + 50); g.lineTo(kCenterX, 1150);
        for (int i = 0; i < 5; ++i) g.addEllipse(QPointF(kCenterX + 12, kCollarY + 90 + i * 80), 4, 4);
        break;
    case Hoodie:
        g.moveTo(kCenterX - 90, kCollarY - 20); g.quadTo(kCenterX, kCollarY + 80, kCenterX + 90, kCollarY - 20);
        g.moveTo(kCenterX - 20, kCollarY + 50); g.lineTo(kCenterX - 24, kCollarY + 170);
        g.moveTo(kCenterX + 20, kCollarY + 50); g.lineTo(kCenterX + 24, kCollarY + 170);
        g.addRoundedRect(QRectF(kCenterX - 110, 900, 220, 110), 20, 20);
        break;
    case Turtle:
        g.addRoundedRect(QRectF(kCenterX - kNeckHalfW - 12, 580, 2 * kNeckHalfW + 24, 48), 14, 14);
        for (qreal x = kCenterX - kNeckHalfW; x < kCenterX + kNeckHalfW + 6; x += 12) {
            g.moveTo(x, 586);
            g.lineTo(x, 622);
        }
        break;
    case Stripes: {
        g.moveTo(kCenterX - 60, kCollarY + 2);
        g.quadTo(kCenterX, kCollarY + 40, kCenterX + 60, kCollarY + 2);
        QPainterPath inside = body;
        inside.closeSubpath();
        p.save();
        p.setClipPath(inside);
        QPainterPath stripes;
        for (qreal y = kCollarY + 70; y < 1150; y += 44) {
            stripes.moveTo(0, y);
            stripes.lineTo(640, y + 8);
        }
        Stroke(p, stripes, s, 0.6);
        p.restore();
        break;
    }
    }
    if (garment == Turtle) Punch(p, g);
    Stroke(p, g, s, 0.8);

    // The gesture.
    bool fist[5] = {false, false, false, false, false};
    bool open[5] = {true, true, true, true, true};
    bool peace[5] = {false, true, true, false, false};
    bool thumb[5] = {true, false, false, false, false};
    bool point[5] = {false, true, false, false, false};
    const qreal sc = rng.Uniform(0.85, 1.0);
    const QPointF base(kCenterX + side * (shoulder - 40), 1150);
    switch (gesture) {
    case Down: break;
    case Wave: case Peace: case Thumb: case Point: {
        const QPointF wrist(kCenterX + side * rng.Uniform(190, 240), rng.Uniform(700, 760));
        const qreal angle = side * rng.Uniform(5, 25);
        Forearm(p, wrist, base, angle, s, true);
        HandShape(p, wrist, angle, gesture == Wave ? open : gesture == Peace ? peace : gesture == Thumb ? thumb : point, sc, s);
        if (gesture == Wave) {
            QPainterPath motion;
            for (int i = 0; i < 3; ++i) {
                const QPointF c = wrist + QPointF(side * (70 + i * 12), -120 + i * 20);
                motion.moveTo(c);
                motion.quadTo(c + QPointF(side * 10, 14), c + QPointF(0, 30));
            }
            Stroke(p, motion, s, 0.5);
        }
        break;
    }
    case ChinRest: {
        // The hand rests under the chin; the face's mask hides what passes behind it.
        const QPointF wrist(kCenterX + side * 30, 640);
        Forearm(p, wrist, QPointF(kCenterX + side * 120, 1150), side * 10, s, true);
        HandShape(p, wrist, side * 8, fist, 1.0, s);
        break;
    }
    case Cup: case Flower: case Phone: {
        const QPointF wrist(kCenterX + side * 150, 860);
        Forearm(p, wrist, base, side * 20, s, true);
        const QPointF held = wrist + QPointF(0, -90);
        QPainterPath thing;
        if (gesture == Cup) {
            thing.addRoundedRect(QRectF(held.x() - 40, held.y() - 50, 80, 90), 10, 10);
            thing.addEllipse(QPointF(held.x() + side * 48, held.y() - 6), 18, 22);
            QPainterPath steam;
            for (int i = -1; i <= 1; ++i) {
                steam.moveTo(held.x() + i * 18, held.y() - 60);
                steam.cubicTo(held.x() + i * 18 - 10, held.y() - 80, held.x() + i * 18 + 10, held.y() - 96, held.x() + i * 18, held.y() - 116);
            }
            Stroke(p, steam, s, 0.5);
        } else if (gesture == Phone) {
            thing.addRoundedRect(QRectF(held.x() - 36, held.y() - 110, 72, 130), 12, 12);
            thing.addRoundedRect(QRectF(held.x() - 28, held.y() - 98, 56, 100), 4, 4);
        } else {
            thing.moveTo(held + QPointF(0, 40));
            thing.lineTo(held + QPointF(side * 20, -150));
            for (int i = 0; i < 6; ++i) {
                const qreal a = i * M_PI / 3;
                thing.addEllipse(held + QPointF(side * 20, -170) + QPointF(std::cos(a) * 18, std::sin(a) * 18), 12, 12);
            }
        }
        Punch(p, thing);
        Stroke(p, thing, s, 0.9);
        HandShape(p, wrist, side * 15, fist, 0.95, s);
        break;
    }
    case Heart: {
        for (qreal sd : {-1.0, 1.0}) {
            const QPointF wrist(kCenterX + sd * 70, 820);
            Forearm(p, wrist, QPointF(kCenterX + sd * (shoulder - 40), 1150), sd * 30, s, true);
            HandShape(p, wrist, -sd * 30, peace, 0.85, s);
        }
        QPainterPath heart(QPointF(kCenterX, 700));
        heart.cubicTo(kCenterX - 40, 660, kCenterX - 20, 620, kCenterX, 650);
        heart.cubicTo(kCenterX + 20, 620, kCenterX + 40, 660, kCenterX, 700);
        FillInk(p, heart, QColor(210, 60, 80));
        break;
    }
    }
}

}  // namespace art
