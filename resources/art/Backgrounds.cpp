// Backgrounds: light paper the face's skin is made of, calm behind the face box and livelier at
// the edges: tinted paper, grids, notebook lines, watercolour washes, gradients, confetti, frames.
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "Art.h"

namespace art {
namespace {

enum Fam { Paper, Grid, Dots, Notebook, Wash, Gradient, Confetti };

// Light tints, one per item within a family round.
const QColor kTints[] = {QColor(252, 246, 234), QColor(240, 246, 252), QColor(250, 238, 240),
                         QColor(242, 250, 238), QColor(248, 244, 252), QColor(254, 250, 230), QColor(238, 248, 248)};

bool NearFace(QPointF pt) { return QRectF(90, 140, 460, 700).contains(pt); }

}  // namespace

void DrawBackground(QPainter& p, int item) {
    const Fam fam = static_cast<Fam>((item - 1) % 7);
    const int round = (item - 1) / 7;
    const QColor paper = kTints[(item * 3 + round) % 7];
    ItemRng rng(0, "bg", item);
    const QRectF all(0, 0, 640, 1136);
    p.fillRect(all, paper);
    const QColor line = paper.darker(112 + round * 4);

    // Paper grain: faint specks everywhere.
    for (int i = 0; i < 1400; ++i) {
        const QPointF pt(rng.Uniform(0, 640), rng.Uniform(0, 1136));
        QColor c = paper.darker(int(rng.Uniform(103, 110)));
        p.fillRect(QRectF(pt, QSizeF(1.5, 1.5)), c);
    }

    switch (fam) {
    case Paper: {
        QPen pen(line, 3);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(all.adjusted(18, 18, -18, -18));
        pen.setWidthF(1);
        p.setPen(pen);
        p.drawRect(all.adjusted(28, 28, -28, -28));
        break;
    }
    case Grid: case Dots: {
        const qreal step = 24 + round * 8;
        p.setPen(QPen(line, 1));
        for (qreal x = step / 2; x < 640; x += step)
            for (qreal y = step / 2; y < 1136; y += step) {
                if (fam == Dots) p.fillRect(QRectF(x - 1.5, y - 1.5, 3, 3), line);
            }
        if (fam == Grid) {
            for (qreal x = step / 2; x < 640; x += step) p.drawLine(QPointF(x, 0), QPointF(x, 1136));
            for (qreal y = step / 2; y < 1136; y += step) p.drawLine(QPointF(0, y), QPointF(640, y));
        }
        break;
    }
    case Notebook: {
        p.setPen(QPen(QColor(150, 180, 220, 110), 1.5));
        for (qreal y = 120; y < 1136; y += 36) p.drawLine(QPointF(0, y), QPointF(640, y));
        p.setPen(QPen(QColor(220, 120, 120, 120), 2));
        p.drawLine(QPointF(70, 0), QPointF(70, 1136));
        for (int i = 0; i < 6; ++i) p.drawEllipse(QPointF(30, 160 + i * 160), 10, 10);
        break;
    }
    case Wash: {
        for (int i = 0; i < 9; ++i) {
            QPointF c(rng.Chance(0.5) ? rng.Uniform(-60, 80) : rng.Uniform(560, 700), rng.Uniform(0, 1136));
            if (i % 3 == 0) c = {rng.Uniform(0, 640), rng.Chance(0.5) ? rng.Uniform(-60, 80) : rng.Uniform(980, 1180)};
            const qreal r = rng.Uniform(120, 240);
            QColor tint = QColor::fromHsv((item * 47 + i * 23) % 360, 60, 240, 70);
            QRadialGradient grad(c, r);
            grad.setColorAt(0, tint);
            tint.setAlpha(0);
            grad.setColorAt(1, tint);
            p.fillRect(all, grad);
        }
        break;
    }
    case Gradient: {
        QLinearGradient grad(0, 0, round == 1 ? 640 : 0, 1136);
        QColor top = QColor::fromHsv((item * 53) % 360, 40, 250, 120), bottom = QColor::fromHsv((item * 53 + 60) % 360, 50, 245, 140);
        grad.setColorAt(0, top);
        grad.setColorAt(0.5, QColor(255, 255, 255, 0));
        grad.setColorAt(1, bottom);
        p.fillRect(all, grad);
        break;
    }
    case Confetti: {
        for (int i = 0; i < 220; ++i) {
            const QPointF pt(rng.Uniform(0, 640), rng.Uniform(0, 1136));
            if (NearFace(pt)) continue;
            QColor c = QColor::fromHsv(rng.Int(0, 359), 120, 235, 200);
            p.save();
            p.translate(pt);
            p.rotate(rng.Uniform(0, 180));
            if (i % 3 == 0) {
                p.setBrush(c);
                p.setPen(Qt::NoPen);
                p.drawEllipse(QPointF(0, 0), 5, 5);
            } else {
                p.fillRect(QRectF(-6, -3, 12, 6), c);
            }
            p.restore();
        }
        break;
    }
    }

    // Doodles round the edges on the later rounds: small stars and swirls outside the face area.
    if (round >= 1) {
        QPen pen(paper.darker(130), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 14; ++i) {
            const QPointF c(rng.Uniform(20, 620), rng.Uniform(20, 1116));
            if (NearFace(c)) continue;
            const qreal r = rng.Uniform(8, 16);
            QPainterPath star;
            for (int k = 0; k < 10; ++k) {
                const qreal a = -M_PI / 2 + k * M_PI / 5, rr = (k % 2 ? 0.45 : 1.0) * r;
                const QPointF pt = c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
                k == 0 ? star.moveTo(pt) : star.lineTo(pt);
            }
            star.closeSubpath();
            p.drawPath(star);
        }
    }
}

void DrawNoneThumb(QPainter& p, int size) {
    const qreal r = size * 0.36;
    const QPointF c(size / 2.0, size / 2.0);
    QPen pen(QColor(150, 40, 40), size * 0.05, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    const qreal d = r * std::sqrt(0.5);
    p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
}

}  // namespace art
