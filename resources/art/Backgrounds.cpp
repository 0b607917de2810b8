// Backgrounds: light paper the face's skin is made of. Every item is its own design (tinted
// paper, notebook and graph ruling, watercolour washes, soft gradients, doodles, confetti,
// frames); all keep the face box calm and light, and put their liveliness at the edges.
//
// The lively part of a design is drawn onto its own layer, which is then faded towards the
// middle of the face (see Calm), so nothing busy ever lies behind the skin, whatever a design's
// random placement does.
#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "Art.h"

namespace art {
namespace {

// The canvas size in canvas units; every layer image below is made this many pixels, so one pixel
// equals one unit and CalmDistance can take pixel coordinates directly.
constexpr qreal kW = 640, kH = 1136;
constexpr qreal kPi = 3.14159265358979323846;

// The calm zone: an ellipse round the face box, reaching a little beyond it, joined to a band
// below it where the figure's shoulders and clothes (line art too) let the paper show through.
// 1 is its edge; inside it only the paper and a faint ruling may show.
constexpr qreal kCalmX = 320, kCalmY = 396, kCalmRX = 250, kCalmRY = 262;
// Below y = 640 the figure term's vertical part is zero, so the band's distance there depends only
// on the horizontal offset from x = 320 over 265.
constexpr qreal kFigureTop = 640, kFigureRX = 265;

// The smaller of two normalised distances, each below 1 inside its zone. For (320, 396) it is 0;
// for (585, 900) the face ellipse gives about 2.2 but the figure band gives 265 / 265 = 1.0, so
// the result is 1.0.
qreal CalmDistance(QPointF pt) {
    const qreal face = std::hypot((pt.x() - kCalmX) / kCalmRX, (pt.y() - kCalmY) / kCalmRY);
    const qreal figure = std::hypot((pt.x() - kCalmX) / kFigureRX, std::max(0.0, kFigureTop - pt.y()) / kCalmRY);
    return std::min(face, figure);
}

// Cubic ease that is 0 below 0 and 1 above 1, with zero slope at both ends, so the fade has no
// visible edge.
qreal SmoothStep(qreal t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Fades Layer towards the face: full strength outside the calm ellipse, Floor inside it.
void Calm(QImage& layer, qreal floor) {
    // The factor k rises from Floor at calm distance 0.82 to 1 at 1.32. For Floor 0 at distance
    // 1.07, t = 0.5, SmoothStep gives 0.5 and the pixel keeps half its strength. Fully transparent
    // pixels are skipped untouched.
    for (int y = 0; y < layer.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            if (!line[x]) continue;
            const qreal k = floor + (1 - floor) * SmoothStep((CalmDistance(QPointF(x, y)) - 0.82) / 0.5);
            if (k >= 1) continue;
            const QRgb c = line[x];
            // The layer is premultiplied, so scaling all four channels by the same k keeps a valid
            // premultiplied colour and fades the pixel towards transparent rather than towards
            // black.
            line[x] = qRgba(int(qRed(c) * k), int(qGreen(c) * k), int(qBlue(c) * k), int(qAlpha(c) * k));
        }
    }
}

// Premultiplied ARGB at canvas size, filled transparent; Calm's channel scaling depends on this
// format.
QImage NewLayer() {
    QImage img(int(kW), int(kH), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void Prepare(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QPen Pencil(QColor c, qreal width) { return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

QColor Alpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// Paper grain: faint specks and a few short fibres, in a shade of the paper itself.
void Grain(QPainter& p, ItemRng& rng, QColor paper, int specks) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < specks; ++i) {
        const QPointF pt(rng.Uniform(0, kW), rng.Uniform(0, kH));
        p.fillRect(QRectF(pt, QSizeF(1.4, 1.4)), paper.darker(int(rng.Uniform(103, 109))));
    }
    for (int i = 0; i < specks / 40; ++i) {
        const QPointF a(rng.Uniform(0, kW), rng.Uniform(0, kH));
        const qreal ang = rng.Uniform(0, 2 * kPi), len = rng.Uniform(4, 12);
        p.setPen(Pencil(paper.darker(108), 0.8));
        p.drawLine(a, a + QPointF(std::cos(ang) * len, std::sin(ang) * len));
    }
}

// --- doodles, each drawn round the origin with radius about R --------------------------------

QPainterPath StarPath(qreal r, int points = 5, qreal inner = 0.45) {
    // Alternates outer and inner radius over 2 * Points vertices starting straight up, so a
    // five-point star has ten vertices 36 degrees apart.
    QPainterPath star;
    for (int k = 0; k < points * 2; ++k) {
        const qreal a = -kPi / 2 + k * kPi / points, rr = (k % 2 ? inner : 1.0) * r;
        const QPointF pt(std::cos(a) * rr, std::sin(a) * rr);
        k == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    return star;
}

// Two mirrored cubics from the bottom tip at 0.9 R up to the notch at -0.35 R.
QPainterPath HeartPath(qreal r) {
    QPainterPath h;
    h.moveTo(0, r * 0.9);
    h.cubicTo(-r * 1.3, r * 0.1, -r * 0.9, -r * 1.0, 0, -r * 0.35);
    h.cubicTo(r * 0.9, -r * 1.0, r * 1.3, r * 0.1, 0, r * 0.9);
    return h;
}

// 41 points over two full turns (4 pi) with the radius growing linearly from 0 to R.
QPainterPath SwirlPath(qreal r) {
    QPainterPath s;
    for (int i = 0; i <= 40; ++i) {
        const qreal t = i / 40.0, a = t * 4 * kPi, rr = r * t;
        const QPointF pt(std::cos(a) * rr, std::sin(a) * rr);
        i == 0 ? s.moveTo(pt) : s.lineTo(pt);
    }
    return s;
}

// Each petal is a lens from the origin out to (R, 0), rotated by 360 / Petals degrees per copy,
// with a centre disc of 0.22 R added as its own subpath.
QPainterPath FlowerPath(qreal r, int petals) {
    QPainterPath f;
    for (int k = 0; k < petals; ++k) {
        QTransform t;
        t.rotate(360.0 * k / petals);
        QPainterPath petal;
        petal.moveTo(0, 0);
        petal.cubicTo(r * 0.45, -r * 0.35, r * 1.05, -r * 0.3, r, 0);
        petal.cubicTo(r * 1.05, r * 0.3, r * 0.45, r * 0.35, 0, 0);
        f.addPath(t.map(petal));
    }
    f.addEllipse(QPointF(0, 0), r * 0.22, r * 0.22);
    return f;
}

// A lens from tip to tip plus a midrib that stops at 0.7 R, short of the right tip.
QPainterPath LeafPath(qreal r) {
    QPainterPath l;
    l.moveTo(-r, 0);
    l.quadTo(0, -r * 0.7, r, 0);
    l.quadTo(0, r * 0.7, -r, 0);
    l.moveTo(-r, 0);
    l.lineTo(r * 0.7, 0);
    return l;
}

QPainterPath CloudPath(qreal r) {
    QPainterPath c;
    c.moveTo(-r, r * 0.3);
    c.cubicTo(-r * 1.3, r * 0.3, -r * 1.2, -r * 0.3, -r * 0.7, -r * 0.2);
    c.cubicTo(-r * 0.6, -r * 0.8, r * 0.1, -r * 0.9, r * 0.25, -r * 0.4);
    c.cubicTo(r * 0.6, -r * 0.7, r * 1.1, -r * 0.4, r * 0.95, -r * 0.05);
    c.cubicTo(r * 1.35, 0, r * 1.3, r * 0.35, r, r * 0.3);
    c.closeSubpath();
    return c;
}

// A crescent: the full disc minus a slightly smaller disc shifted right and up.
QPainterPath MoonPath(qreal r) {
    QPainterPath outer, inner;
    outer.addEllipse(QPointF(0, 0), r, r);
    inner.addEllipse(QPointF(r * 0.45, -r * 0.2), r * 0.85, r * 0.85);
    return outer.subtracted(inner);
}

// Each quarter is a quadratic pulled into the origin, giving four points with concave sides.
QPainterPath SparklePath(qreal r) {
    QPainterPath s;
    s.moveTo(0, -r);
    s.quadTo(0, 0, r, 0);
    s.quadTo(0, 0, 0, r);
    s.quadTo(0, 0, -r, 0);
    s.quadTo(0, 0, 0, -r);
    return s;
}

// A single note is head, stem and curved flag; a pair adds a second, higher head and stem and
// joins the two stem tops with a beam instead of the flag.
QPainterPath NotePath(qreal r, bool pair) {
    QPainterPath n;
    n.addEllipse(QPointF(-r * 0.3, r * 0.6), r * 0.32, r * 0.24);
    n.moveTo(-r * 0.02, r * 0.6);
    n.lineTo(-r * 0.02, -r * 0.8);
    if (pair) {
        n.addEllipse(QPointF(r * 0.7, r * 0.45), r * 0.32, r * 0.24);
        n.moveTo(r * 1.0, r * 0.45);
        n.lineTo(r * 1.0, -r * 0.95);
        n.moveTo(-r * 0.02, -r * 0.8);
        n.lineTo(r * 1.0, -r * 0.95);
    } else {
        n.moveTo(-r * 0.02, -r * 0.8);
        n.quadTo(r * 0.5, -r * 0.5, r * 0.35, -r * 0.1);
    }
    return n;
}

enum class Doodle { Star, Heart, Swirl, Flower, Leaf, Cloud, Moon, Sparkle, Note, Dot, Ring };

// Flower and Note take one extra draw from Rng, so the kind picked changes every later number of
// the same stream.
QPainterPath DoodlePath(Doodle d, qreal r, ItemRng& rng) {
    switch (d) {
    case Doodle::Star: return StarPath(r);
    case Doodle::Heart: return HeartPath(r);
    case Doodle::Swirl: return SwirlPath(r);
    case Doodle::Flower: return FlowerPath(r, rng.Int(5, 6));
    case Doodle::Leaf: return LeafPath(r);
    case Doodle::Cloud: return CloudPath(r);
    case Doodle::Moon: return MoonPath(r);
    case Doodle::Sparkle: return SparklePath(r);
    case Doodle::Note: return NotePath(r, rng.Chance(0.4));
    case Doodle::Dot: return Ellipse({0, 0}, r * 0.3, r * 0.3);
    case Doodle::Ring: return Ellipse({0, 0}, r * 0.5, r * 0.5);
    }
    return {};
}

// Brace initialisers elsewhere fill these in order: kinds, inks, count, minR, maxR, fillChance,
// keepOut.
struct DoodleSet {
    std::vector<Doodle> kinds;
    std::vector<QColor> inks;
    int count;
    qreal minR, maxR;
    qreal fillChance;   // some doodles are filled with a light tint of their ink
    qreal keepOut;      // no doodle centre within this calm distance
};

// Doodles scattered round the edges, tilted a little; they never start near the face.
void ScatterDoodles(QPainter& p, ItemRng& rng, const DoodleSet& set) {
    // At most Count * 30 tries; a rejected centre still uses up its two draws, and when too many
    // centres fall near the face fewer than Count doodles are placed.
    int placed = 0;
    for (int tries = 0; placed < set.count && tries < set.count * 30; ++tries) {
        const QPointF c(rng.Uniform(14, kW - 14), rng.Uniform(14, kH - 14));
        if (CalmDistance(c) < set.keepOut) continue;
        const Doodle kind = set.kinds[size_t(rng.Int(0, int(set.kinds.size()) - 1))];
        const QColor ink = set.inks[size_t(rng.Int(0, int(set.inks.size()) - 1))];
        const qreal r = rng.Uniform(set.minR, set.maxR);
        const QPainterPath path = DoodlePath(kind, r, rng);
        p.save();
        p.translate(c);
        p.rotate(rng.Uniform(-25, 25));
        // A Dot is always filled solid in its ink and never outlined; every other kind is filled
        // with a lighter, translucent tint only by chance, then outlined with a pen at least 1.3
        // wide (R / 9 for larger doodles).
        const bool solid = kind == Doodle::Dot;
        if (solid || rng.Chance(set.fillChance)) {
            p.setPen(Qt::NoPen);
            p.setBrush(solid ? ink : Alpha(ink.lighter(125), 110));
            p.drawPath(path);
        }
        if (!solid) {
            p.setPen(Pencil(ink, std::max(1.3, r / 9)));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        }
        p.restore();
        ++placed;
    }
}

// A watercolour blot: a few irregular, translucent layers, each with the darker rim that
// pigment leaves where the water dried, and some granulation.
void Blot(QPainter& p, ItemRng& rng, QPointF c, qreal r, QColor tint) {
    // Three layers at R, 0.78 R and 0.56 R, each centre jittered by up to 0.3 R and each rim 13
    // points at 0.7 to 1.05 of the radius with a slightly squashed height; the alpha 44 fills
    // overlap, so the colour deepens towards the middle.
    for (int layer = 0; layer < 3; ++layer) {
        const QPointF cc = c + QPointF(rng.Uniform(-r, r) * 0.3, rng.Uniform(-r, r) * 0.3);
        const qreal rr = r * (1 - layer * 0.22);
        std::vector<QPointF> rim;
        for (int k = 0; k < 13; ++k) {
            const qreal a = 2 * kPi * k / 13, d = rr * rng.Uniform(0.7, 1.05);
            rim.push_back(cc + QPointF(std::cos(a) * d, std::sin(a) * d * rng.Uniform(0.8, 1.0)));
        }
        const QPainterPath shape = Smooth(rim, true);
        p.setPen(QPen(Alpha(tint.darker(112), 70), 2.2));
        p.setBrush(Alpha(tint, 44));
        p.drawPath(shape);
    }
    // About 0.8 R specks; taking the square root of the uniform draw spreads them evenly over the
    // disc of radius 0.8 R instead of crowding the centre.
    for (int i = 0; i < int(r * 0.8); ++i) {
        const qreal a = rng.Uniform(0, 2 * kPi), d = r * std::sqrt(rng.Uniform(0, 1)) * 0.8;
        p.fillRect(QRectF(c + QPointF(std::cos(a) * d, std::sin(a) * d), QSizeF(1.6, 1.6)), Alpha(tint.darker(118), 60));
    }
}

// Lines across the whole page, Step apart: horizontal (Angle 0) or any other slant.
void Ruling(QPainter& p, qreal step, qreal angleDeg, const QPen& pen, qreal offset = 0) {
    // Lines are laid out round the page centre over half the diagonal plus one step, so any angle
    // still reaches every corner; Offset, taken modulo Step, shifts the whole set so two rulings
    // of the same step can interleave.
    p.save();
    p.translate(kW / 2, kH / 2);
    p.rotate(angleDeg);
    p.setPen(pen);
    const qreal reach = std::hypot(kW, kH) / 2 + step;
    for (qreal y = -reach + std::fmod(offset, step); y < reach; y += step) p.drawLine(QPointF(-reach, y), QPointF(reach, y));
    p.restore();
}

// --- the designs ---------------------------------------------------------------------------

struct Page {
    // A design draws on p for what must stay at full strength behind the face, and on lively for
    // what Calm may fade.
    QPainter& p;  // the paper itself
    QPainter& lively;  // the layer that Calm fades towards the face
    ItemRng& rng;
};

// A double border with one curl shape, drawn for the top-left corner and mirrored into the other
// three by the per-corner translate and scale; no random numbers are drawn.
void CreamFrame(Page& pg) {
    const QColor ink(196, 176, 146);
    QPainter& p = pg.lively;
    p.setBrush(Qt::NoBrush);
    p.setPen(Pencil(ink, 2.4));
    p.drawRect(QRectF(22, 22, kW - 44, kH - 44));
    p.setPen(Pencil(ink, 1));
    p.drawRect(QRectF(32, 32, kW - 64, kH - 64));
    // Curls in the corners, mirrored.
    for (int cx = 0; cx < 2; ++cx)
        for (int cy = 0; cy < 2; ++cy) {
            p.save();
            p.translate(cx ? kW - 32 : 32, cy ? kH - 32 : 32);
            p.scale(cx ? -1 : 1, cy ? -1 : 1);
            QPainterPath curl;
            curl.moveTo(0, 70);
            curl.cubicTo(20, 40, 20, 20, 46, 18);
            curl.cubicTo(62, 18, 62, 38, 48, 38);
            curl.cubicTo(38, 38, 38, 28, 44, 26);
            curl.moveTo(70, 0);
            curl.cubicTo(40, 20, 20, 20, 18, 46);
            p.setPen(Pencil(ink, 1.6));
            p.drawPath(curl);
            p.setBrush(ink);
            p.drawEllipse(QPointF(12, 12), 3.5, 3.5);
            p.setBrush(Qt::NoBrush);
            p.restore();
        }
}

// Blue rules 34 apart from y = 118 and a double red margin at x = 84 and 89. The three holes, at y
// = 230, 570 and 910, go on the paper layer and so are not faded.
void Notebook(Page& pg) {
    QPainter& p = pg.lively;
    p.setPen(Pencil(QColor(150, 186, 226, 150), 1.4));
    for (qreal y = 118; y < kH; y += 34) p.drawLine(QPointF(0, y), QPointF(kW, y));
    p.setPen(Pencil(QColor(232, 140, 140, 170), 1.6));
    p.drawLine(QPointF(84, 0), QPointF(84, kH));
    p.drawLine(QPointF(89, 0), QPointF(89, kH));
    // Punched holes, each with a faint shadow edge.
    for (int i = 0; i < 3; ++i) {
        const QPointF c(40, 230 + i * 340);
        pg.p.setPen(Qt::NoPen);
        pg.p.setBrush(QColor(236, 238, 242));
        pg.p.drawEllipse(c, 13, 13);
        pg.p.setPen(Pencil(QColor(205, 210, 218), 1.5));
        pg.p.setBrush(Qt::NoBrush);
        pg.p.drawArc(QRectF(c - QPointF(13, 13), QSizeF(26, 26)), 20 * 16, 140 * 16);
    }
    ScatterDoodles(p, pg.rng, {{Doodle::Star, Doodle::Swirl, Doodle::Heart}, {QColor(120, 150, 200)}, 8, 9, 16, 0, 1.3});
}

// Minor lines every 16 and major lines every 80, both starting at 8, so each major line lies on
// every fifth minor one.
void Graph(Page& pg) {
    QPainter& p = pg.lively;
    const QColor ink(120, 190, 160);
    p.setPen(Pencil(Alpha(ink, 70), 0.8));
    for (qreal x = 8; x < kW; x += 16) p.drawLine(QPointF(x, 0), QPointF(x, kH));
    for (qreal y = 8; y < kH; y += 16) p.drawLine(QPointF(0, y), QPointF(kW, y));
    p.setPen(Pencil(Alpha(ink, 130), 1.3));
    for (qreal x = 8; x < kW; x += 80) p.drawLine(QPointF(x, 0), QPointF(x, kH));
    for (qreal y = 8; y < kH; y += 80) p.drawLine(QPointF(0, y), QPointF(kW, y));
    // A few squares coloured in, as if by a bored pencil.
    for (int i = 0; i < 26; ++i) {
        // Column 0 to 38 and row 0 to 70 snap each coloured square to a cell of the minor grid;
        // cells near the face are skipped, but the loop still makes 26 attempts.
        const QPointF c(8 + 16 * pg.rng.Int(0, 38), 8 + 16 * pg.rng.Int(0, 70));
        if (CalmDistance(c) < 1.3) continue;
        p.fillRect(QRectF(c, QSizeF(16, 16)), Alpha(ink, 60));
    }
}

// Blots spread round the whole edge of the page, a little outside it, so every side gets colour.
void WashEdges(Page& pg, const std::vector<QColor>& tints, int blots) {
    const qreal perimeter = 2 * (kW + kH);
    for (int i = 0; i < blots; ++i) {
        // T walks the perimeter clockwise from the top-left corner (top, right side, bottom, left
        // side); each blot gets its own slot of Perimeter / Blots with a random place inside it,
        // and 300 shifts the start. With 12 blots the slot is 296, and i = 0 at 0.5 gives 148 +
        // 300 = 448, i.e. the point (448, 0).
        qreal t = std::fmod((i + pg.rng.Uniform(0.1, 0.9)) / blots * perimeter + 300, perimeter);
        QPointF c;
        if (t < kW) c = QPointF(t, 0);
        else if ((t -= kW) < kH) c = QPointF(kW, t);
        else if ((t -= kH) < kW) c = QPointF(kW - t, kH);
        else c = QPointF(0, kH - (t - kW));
        c += QPointF(pg.rng.Uniform(-30, 30), pg.rng.Uniform(-30, 30));
        Blot(pg.lively, pg.rng, c, pg.rng.Uniform(90, 170), tints[size_t(i) % tints.size()]);
    }
}

void RoseWash(Page& pg) {
    WashEdges(pg, {QColor(240, 150, 160), QColor(250, 190, 150), QColor(230, 160, 200)}, 12);
}

// The sky gradient goes on the paper layer, unfaded; four clouds sit near the top (y 30 to 170)
// and three near the bottom (y 900 to 1100), and birds in the band y 190 to 260 are dropped when
// close to the face.
void Sky(Page& pg) {
    QLinearGradient g(0, 0, 0, kH);
    g.setColorAt(0, QColor(214, 232, 252));
    g.setColorAt(0.45, QColor(246, 248, 252));
    g.setColorAt(1, QColor(255, 238, 222));
    pg.p.fillRect(QRectF(0, 0, kW, kH), g);
    QPainter& p = pg.lively;
    for (int i = 0; i < 7; ++i) {
        const QPointF c(pg.rng.Uniform(30, kW - 30), i < 4 ? pg.rng.Uniform(30, 170) : pg.rng.Uniform(900, 1100));
        const qreal r = pg.rng.Uniform(34, 60);
        p.save();
        p.translate(c);
        p.setPen(Pencil(QColor(150, 180, 220), 2));
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawPath(CloudPath(r));
        p.restore();
    }
    p.setPen(Pencil(QColor(140, 150, 170), 1.8));
    for (int i = 0; i < 5; ++i) {
        const QPointF c(pg.rng.Uniform(40, kW - 40), pg.rng.Uniform(190, 260));
        if (CalmDistance(c) < 1.05) continue;
        QPainterPath bird;
        bird.moveTo(c + QPointF(-9, -3));
        bird.quadTo(c + QPointF(-4, -6), c);
        bird.quadTo(c + QPointF(4, -6), c + QPointF(9, -3));
        p.drawPath(bird);
    }
}

// A dot grid 20 apart plus two translucent tape strips near opposite corners, their diagonal
// stripes clipped to the strip.
void BulletDots(Page& pg) {
    QPainter& p = pg.lively;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 160, 210, 150));
    for (qreal x = 10; x < kW; x += 20)
        for (qreal y = 10; y < kH; y += 20) p.drawEllipse(QPointF(x, y), 1.3, 1.3);
    // Washi tape across two corners: a translucent strip with little stripes.
    for (int corner = 0; corner < 2; ++corner) {
        p.save();
        p.translate(corner ? kW - 40 : 40, corner ? kH - 60 : 60);
        p.rotate(corner ? -40 : -40);
        const QRectF strip(-90, -20, 180, 40);
        const QColor tape = corner ? QColor(250, 190, 200, 170) : QColor(180, 220, 200, 170);
        p.fillRect(strip, tape);
        p.setClipRect(strip);
        p.setPen(Pencil(tape.darker(115), 5));
        for (qreal x = -110; x < 110; x += 16) p.drawLine(QPointF(x, 24), QPointF(x + 20, -24));
        p.restore();
    }
}

void Confetti(Page& pg) {
    QPainter& p = pg.lively;
    for (int i = 0; i < 260; ++i) {
        const QPointF pt(pg.rng.Uniform(0, kW), pg.rng.Uniform(0, kH));
        // A point near the face is dropped before its colour and angle are drawn, so the number of
        // draws depends on where the points fall.
        if (CalmDistance(pt) < 1.0) continue;
        const QColor c = QColor::fromHsv(pg.rng.Int(0, 359), 110, 240, 210);
        p.save();
        p.translate(pt);
        p.rotate(pg.rng.Uniform(0, 180));
        // Index modulo 4 picks the shape: 0 a dot, 1 a squiggle, 2 and 3 a rectangle, so half the
        // confetti are rectangles.
        switch (i % 4) {
        case 0:
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawEllipse(QPointF(0, 0), 4.5, 4.5);
            break;
        case 1: {
            QPainterPath squiggle;
            squiggle.moveTo(-10, 0);
            squiggle.cubicTo(-5, -8, 0, 8, 5, 0);
            squiggle.cubicTo(8, -5, 10, 0, 12, 2);
            p.setPen(Pencil(c, 2.2));
            p.setBrush(Qt::NoBrush);
            p.drawPath(squiggle);
            break;
        }
        default: p.fillRect(QRectF(-6, -3, 12, 6), c); break;
        }
        p.restore();
    }
}

// A dashed rounded border and, in each corner, a cross-stitch heart from the 7 by 6 pattern: every
// 'X' becomes a small cross 5 units across on a 6-unit grid, so a heart covers 42 by 36 units.
void Stitched(Page& pg) {
    QPainter& p = pg.lively;
    const QColor thread(200, 150, 120);
    QPen dash = Pencil(thread, 2);
    dash.setDashPattern({4, 3});
    p.setPen(dash);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(24, 24, kW - 48, kH - 48), 18, 18);
    // Cross-stitched hearts in the corners.
    for (int cx = 0; cx < 2; ++cx)
        for (int cy = 0; cy < 2; ++cy) {
            const QPointF o(cx ? kW - 90 : 50, cy ? kH - 90 : 50);
            static const char* const kHeart[] = {".XX.XX.", "XXXXXXX", "XXXXXXX", ".XXXXX.", "..XXX..", "...X..."};
            p.setPen(Pencil(Alpha(thread, 200), 1.4));
            for (int r = 0; r < 6; ++r)
                for (int c = 0; c < 7; ++c)
                    if (kHeart[r][c] == 'X') {
                        const QPointF a = o + QPointF(c * 6, r * 6);
                        p.drawLine(a, a + QPointF(5, 5));
                        p.drawLine(a + QPointF(5, 0), a + QPointF(0, 5));
                    }
        }
}

// 46 hearts of radius 8 to 22, half of them tinted, never centred within calm distance 1.05.
void Hearts(Page& pg) {
    ScatterDoodles(pg.lively, pg.rng,
                   {{Doodle::Heart}, {QColor(236, 140, 160), QColor(246, 176, 190), QColor(220, 150, 200)}, 46, 8, 22, 0.5, 1.05});
}

void StarsMoons(Page& pg) {
    ScatterDoodles(pg.lively, pg.rng,
                   {{Doodle::Star, Doodle::Moon, Doodle::Sparkle, Doodle::Dot},
                    {QColor(226, 190, 110), QColor(150, 170, 220), QColor(190, 170, 230)},
                    54,
                    6,
                    20,
                    0.45,
                    1.0});
}

// The washes run first and the leaves after, both from the same stream, so changing the blot count
// moves every leaf.
void Leafy(Page& pg) {
    WashEdges(pg, {QColor(150, 210, 150), QColor(190, 225, 140), QColor(150, 210, 200)}, 11);
    ScatterDoodles(pg.lively, pg.rng, {{Doodle::Leaf}, {QColor(110, 170, 110), QColor(150, 190, 100)}, 34, 10, 24, 0.6, 1.1});
}

// Same step and angle, the second set offset by half a step (23 of 46), so the thin mint lines
// fall midway between the wide pink ones.
void CandyStripes(Page& pg) {
    QPainter& p = pg.lively;
    Ruling(p, 46, -35, QPen(QColor(250, 200, 210, 110), 16));
    Ruling(p, 46, -35, QPen(QColor(200, 235, 220, 110), 6), 23);
}

void Polka(Page& pg) {
    QPainter& p = pg.lively;
    p.setPen(Qt::NoPen);
    const QColor dot(248, 190, 120, 150);
    int row = 0;
    for (qreal y = 12; y < kH; y += 34, ++row)
        for (qreal x = row % 2 ? 29 : 12; x < kW; x += 34) {
            p.setBrush(dot);
            p.drawEllipse(QPointF(x, y), 7, 7);
        }
}

// Drawn entirely at full strength: the perforation is ground-coloured discs over the card edge.
// The card is 572 by 1068, so across = round(572 / 22) = 26 and down = round(1068 / 22) = 49, and
// dividing the side by these counts puts a hole exactly on every corner.
void Stamp(Page& pg) {
    // A card with a perforated edge lying on a slightly darker ground.
    QPainter& p = pg.p;
    const QRectF card(34, 34, kW - 68, kH - 68);
    const QColor ground(226, 220, 206);
    const qreal step = 22;
    p.fillRect(QRectF(0, 0, kW, kH), ground);
    p.fillRect(card, QColor(251, 248, 241));
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    const int across = int(std::round(card.width() / step)), down = int(std::round(card.height() / step));
    for (int i = 0; i <= across; ++i)
        for (qreal y : {card.top(), card.bottom()}) p.drawEllipse(QPointF(card.left() + card.width() * i / across, y), 6, 6);
    for (int i = 0; i <= down; ++i)
        for (qreal x : {card.left(), card.right()}) p.drawEllipse(QPointF(x, card.top() + card.height() * i / down), 6, 6);
    pg.lively.setPen(Pencil(QColor(190, 170, 140), 1.4));
    pg.lively.setBrush(Qt::NoBrush);
    pg.lively.drawRect(card.adjusted(24, 24, -24, -24));
    // A postmark in the corner.
    pg.lively.setPen(Pencil(QColor(170, 170, 200, 200), 2));
    pg.lively.drawEllipse(QPointF(kW - 130, 130), 56, 56);
    pg.lively.drawEllipse(QPointF(kW - 130, 130), 44, 44);
    for (int i = 0; i < 4; ++i) {
        QPainterPath wave;
        wave.moveTo(kW - 360, 100 + i * 20);
        for (int k = 0; k < 6; ++k) wave.quadTo(kW - 340 + k * 40, 90 + i * 20, kW - 320 + k * 40, 100 + i * 20);
        pg.lively.drawPath(wave);
    }
}

// Concentric rings of radius 210 down to 130, 15 wide, round centres just off opposite corners so
// only a quarter of each shows; the lower corner takes the bands in reverse order. The clouds have
// fixed places and no random numbers are drawn.
void Rainbow(Page& pg) {
    QPainter& p = pg.lively;
    const QColor bands[] = {QColor(250, 170, 170), QColor(250, 210, 160), QColor(250, 240, 170), QColor(180, 230, 180),
                            QColor(170, 200, 240), QColor(200, 180, 235)};
    for (int corner = 0; corner < 2; ++corner) {
        const QPointF c = corner ? QPointF(kW + 10, kH + 30) : QPointF(-10, 40);
        for (int b = 0; b < 6; ++b) {
            const qreal r = 210 - b * 16;
            p.setPen(QPen(Alpha(bands[corner ? 5 - b : b], 170), 15, Qt::SolidLine, Qt::FlatCap));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, r, r);
        }
    }
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(i == 0 ? QPointF(150, 190) : i == 1 ? QPointF(500, 960) : QPointF(560, 120));
        p.setPen(Pencil(QColor(170, 190, 220), 2));
        p.setBrush(QColor(255, 255, 255, 230));
        p.drawPath(CloudPath(i == 2 ? 30 : 44));
        p.restore();
    }
}

void FlowerBorder(Page& pg) {
    QPainter& p = pg.lively;
    // A vine along the bottom and up the sides, with flowers on it.
    QPainterPath vine;
    vine.moveTo(20, 620);
    vine.cubicTo(40, 820, 10, 1000, 120, 1090);
    vine.cubicTo(260, 1140, 380, 1050, 520, 1100);
    vine.cubicTo(620, 1130, 640, 900, 610, 700);
    p.setPen(Pencil(QColor(130, 180, 120), 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(vine);
    // Fifteen points spaced by length along the vine: odd ones get leaves, even ones flowers, pink
    // at 2, 6, 10 and 14 and orange at 0, 4, 8 and 12.
    for (int i = 0; i <= 14; ++i) {
        const QPointF pt = vine.pointAtPercent(i / 14.0);
        p.save();
        p.translate(pt);
        p.rotate(pg.rng.Uniform(0, 360));
        if (i % 2) {
            p.setPen(Pencil(QColor(130, 180, 120), 1.6));
            p.setBrush(QColor(190, 225, 170, 160));
            p.drawPath(LeafPath(14));
        } else {
            const QColor petal = i % 4 ? QColor(240, 150, 170) : QColor(240, 190, 120);
            p.setPen(Pencil(petal.darker(110), 1.6));
            p.setBrush(Alpha(petal.lighter(120), 150));
            p.drawPath(FlowerPath(pg.rng.Uniform(16, 24), 5));
        }
        p.restore();
    }
    ScatterDoodles(p, pg.rng, {{Doodle::Flower, Doodle::Dot}, {QColor(240, 150, 170), QColor(150, 170, 230)}, 14, 8, 14, 0.5, 1.15});
}

void Sunburst(Page& pg) {
    QPainter& p = pg.lively;
    const QPointF c(320, -160);
    p.setPen(Qt::NoPen);
    // Eighteen rays, every other 5-degree wedge of a half turn, from a centre above the canvas;
    // length 1600 carries them past the canvas corners.
    for (int k = 0; k < 36; k += 2) {
        QPainterPath ray;
        const qreal a0 = kPi * k / 36, a1 = kPi * (k + 1) / 36, R = 1600;
        ray.moveTo(c);
        ray.lineTo(c + QPointF(std::cos(a0) * R, std::sin(a0) * R));
        ray.lineTo(c + QPointF(std::cos(a1) * R, std::sin(a1) * R));
        ray.closeSubpath();
        p.setBrush(QColor(250, 210, 150, 70));
        p.drawPath(ray);
    }
    QRadialGradient sun(QPointF(320, -60), 220);
    sun.setColorAt(0, QColor(255, 220, 150, 190));
    sun.setColorAt(1, QColor(255, 220, 150, 0));
    p.setBrush(sun);
    p.drawEllipse(QPointF(320, -60), 220, 220);
}

void Music(Page& pg) {
    QPainter& p = pg.lively;
    const QColor ink(150, 140, 190);
    for (int staff = 0; staff < 2; ++staff) {
        const qreal y0 = staff ? 1010 : 90;
        auto wave = [&](qreal x) { return std::sin(x / 90 + staff) * 14; };
        p.setPen(Pencil(Alpha(ink, 150), 1.2));
        for (int l = 0; l < 5; ++l) {
            QPainterPath line;
            for (qreal x = 0; x <= kW; x += 8) {
                const QPointF pt(x, y0 + l * 10 + wave(x));
                x == 0 ? line.moveTo(pt) : line.lineTo(pt);
            }
            p.drawPath(line);
        }
        for (qreal x = 60; x < kW - 30; x += pg.rng.Uniform(50, 80)) {
            p.save();
            p.translate(x, y0 + pg.rng.Int(0, 4) * 10 + wave(x));
            p.setPen(Pencil(ink, 2));
            p.setBrush(ink);
            p.drawPath(NotePath(16, pg.rng.Chance(0.35)));
            p.restore();
        }
    }
    ScatterDoodles(p, pg.rng, {{Doodle::Note, Doodle::Sparkle}, {ink, QColor(220, 160, 190)}, 12, 10, 18, 0.3, 1.2});
}

void Triangles(Page& pg) {
    QPainter& p = pg.lively;
    // Horizontal lines every h plus two rulings at plus and minus 60 degrees with the same step
    // form the triangle lattice; h = 40 * sqrt(3) / 2, about 34.64.
    const qreal side = 40, h = side * std::sqrt(3.0) / 2;
    p.setPen(Pencil(QColor(190, 170, 225, 90), 0.9));
    for (qreal y = 0; y < kH + h; y += h) p.drawLine(QPointF(0, y), QPointF(kW, y));
    Ruling(p, h, 60, Pencil(QColor(190, 170, 225, 90), 0.9));
    Ruling(p, h, -60, Pencil(QColor(190, 170, 225, 90), 0.9));
    const QColor fills[] = {QColor(200, 180, 240, 120), QColor(170, 220, 230, 120), QColor(250, 200, 220, 120)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        // Forty attempts, each picking a cell and then a pointing-down or pointing-up triangle;
        // odd rows shift half a side, and cells near the face are skipped.
        const int row = pg.rng.Int(0, int(kH / h)), col = pg.rng.Int(0, int(kW / side));
        const qreal x = col * side + (row % 2 ? side / 2 : 0), y = row * h;
        if (CalmDistance(QPointF(x, y)) < 1.2) continue;
        QPolygonF tri;
        if (pg.rng.Chance(0.5))
            tri << QPointF(x, y) << QPointF(x + side, y) << QPointF(x + side / 2, y + h);
        else
            tri << QPointF(x + side / 2, y) << QPointF(x + side, y + h) << QPointF(x, y + h);
        p.setBrush(fills[i % 3]);
        p.drawPolygon(tri);
    }
}

void Scribbles(Page& pg) {
    QPainter& p = pg.lively;
    const QColor inks[] = {QColor(150, 170, 200), QColor(200, 160, 170), QColor(170, 170, 170)};
    for (int i = 0; i < 9; ++i) {
        QPointF c;
        // Redraws the start until it lies at calm distance 1.25 or more; each scribble then takes
        // 14 quadratic steps that drift right on average (-26 to 30).
        do c = QPointF(pg.rng.Uniform(20, kW - 20), pg.rng.Uniform(20, kH - 20));
        while (CalmDistance(c) < 1.25);
        QPainterPath loop;
        loop.moveTo(c);
        QPointF pt = c;
        for (int k = 0; k < 14; ++k) {
            const QPointF next = pt + QPointF(pg.rng.Uniform(-26, 30), pg.rng.Uniform(-18, 18));
            loop.quadTo(pt + QPointF(pg.rng.Uniform(-30, 30), pg.rng.Uniform(-30, 30)), next);
            pt = next;
        }
        p.setPen(Pencil(Alpha(inks[i % 3], 170), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(loop);
    }
    // Ink splats: a blob with droplets.
    for (int i = 0; i < 4; ++i) {
        QPointF c;
        // Each splat is a smoothed 12-point blob of radius 10 to 22 with seven droplets 28 to 50
        // away, centred at calm distance 1.3 or more.
        do c = QPointF(pg.rng.Uniform(30, kW - 30), pg.rng.Uniform(30, kH - 30));
        while (CalmDistance(c) < 1.3);
        const QColor ink = Alpha(inks[i % 2], 120);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        std::vector<QPointF> rim;
        for (int k = 0; k < 12; ++k) {
            const qreal a = 2 * kPi * k / 12, r = pg.rng.Uniform(10, 22);
            rim.push_back(c + QPointF(std::cos(a) * r, std::sin(a) * r));
        }
        p.drawPath(Smooth(rim, true));
        for (int k = 0; k < 7; ++k) {
            const qreal a = pg.rng.Uniform(0, 2 * kPi), d = pg.rng.Uniform(28, 50);
            p.drawEllipse(c + QPointF(std::cos(a) * d, std::sin(a) * d), pg.rng.Uniform(1.5, 4), pg.rng.Uniform(1.5, 4));
        }
    }
}

void Polaroid(Page& pg) {
    QPainter& p = pg.p;
    p.fillRect(QRectF(0, 0, kW, kH), QColor(238, 236, 232));
    const QRectF card(26, 40, kW - 52, kH - 70);
    // Six translucent copies of the card, each shifted a little further, build a soft shadow
    // before the card itself covers them.
    for (int i = 6; i > 0; --i) p.fillRect(card.translated(i * 0.8, i * 1.2), QColor(0, 0, 0, 5));
    QLinearGradient g(0, card.top(), 0, card.bottom());
    g.setColorAt(0, QColor(255, 244, 236));
    g.setColorAt(1, QColor(252, 236, 242));
    p.fillRect(card, g);
    QPainter& l = pg.lively;
    l.setPen(Pencil(QColor(220, 214, 206), 2));
    l.setBrush(Qt::NoBrush);
    // The photo frame stops 90 units above the card bottom, leaving the strip where the
    // handwritten caption zigzags across in 16 quadratic strokes.
    l.drawRect(card.adjusted(16, 16, -16, -90));
    // Two strips of tape holding the photo.
    for (int side = 0; side < 2; ++side) {
        l.save();
        l.translate(side ? kW - 90 : 90, 44);
        l.rotate(side ? 28 : -28);
        l.fillRect(QRectF(-60, -16, 120, 32), QColor(250, 240, 200, 170));
        l.restore();
    }
    // A caption line handwritten under the picture.
    QPainterPath hand;
    hand.moveTo(card.left() + 150, card.bottom() - 42);
    for (int k = 0; k < 16; ++k)
        hand.quadTo(card.left() + 160 + k * 16, card.bottom() - (k % 2 ? 58 : 30), card.left() + 168 + k * 16,
                    card.bottom() - 42);
    l.setPen(Pencil(QColor(170, 170, 190), 1.8));
    l.drawPath(hand);
}

struct Design {
    QColor paper;
    // Floor passed to Calm: 1.0 keeps the lively layer unfaded, 0.0 lets it vanish in the middle
    // of the face.
    qreal calmFloor;  // how much of the lively layer stays in the middle of the face
    void (*draw)(Page&);
};

// Indexed by (item - 1) modulo the design count: item 1 draws CreamFrame, and item 22 wraps back
// to CreamFrame with a different random seed.
const Design kDesigns[] = {
    {QColor(253, 248, 236), 1.0, CreamFrame},    // 1
    {QColor(250, 252, 255), 0.35, Notebook},     // 2
    {QColor(245, 251, 247), 0.3, Graph},         // 3
    {QColor(255, 250, 247), 0.0, RoseWash},      // 4
    {QColor(246, 248, 252), 0.0, Sky},           // 5
    {QColor(249, 247, 255), 0.35, BulletDots},   // 6
    {QColor(255, 252, 244), 0.0, Confetti},      // 7
    {QColor(250, 244, 231), 1.0, Stitched},      // 8
    {QColor(255, 245, 246), 0.0, Hearts},        // 9
    {QColor(244, 245, 255), 0.0, StarsMoons},    // 10
    {QColor(247, 252, 243), 0.0, Leafy},         // 11
    {QColor(255, 251, 247), 0.0, CandyStripes},  // 12
    {QColor(255, 252, 238), 0.0, Polka},         // 13
    {QColor(251, 248, 241), 1.0, Stamp},         // 14
    {QColor(255, 252, 248), 0.0, Rainbow},       // 15
    {QColor(247, 252, 249), 0.0, FlowerBorder},  // 16
    {QColor(255, 249, 238), 0.0, Sunburst},      // 17
    {QColor(249, 248, 253), 0.0, Music},         // 18
    {QColor(251, 247, 255), 0.25, Triangles},    // 19
    {QColor(252, 252, 250), 0.0, Scribbles},     // 20
    {QColor(238, 236, 232), 1.0, Polaroid},      // 21
};
constexpr int kDesignCount = int(sizeof kDesigns / sizeof kDesigns[0]);

}  // namespace

void DrawBackground(QPainter& p, int item) {
    // The design wraps round, but the stream is seeded with the item itself, so wrapped items
    // repeat a design with different random placement.
    const Design& d = kDesigns[(item - 1) % kDesignCount];
    ItemRng rng(0, "bg", item);
    p.save();
    p.fillRect(QRectF(0, 0, kW, kH), d.paper);

    // Paper and lively layer are drawn at canvas size, then placed through P, so a thumbnail
    // (P scaled) shows exactly the full picture.
    QImage paper = NewLayer(), lively = NewLayer();
    {
        // Both painters are ended by the closing brace before Calm reads the lively image and
        // before the layers are drawn through P. Grain runs after the design, so every design's
        // draws come first in the stream.
        QPainter pp(&paper), lp(&lively);
        Prepare(pp);
        Prepare(lp);
        Page page{pp, lp, rng};
        d.draw(page);
        Grain(pp, rng, d.paper, 2400);
    }
    Calm(lively, d.calmFloor);
    // Paper first, then the faded lively layer over it, both stretched to the canvas rectangle in
    // P's own coordinates.
    p.drawImage(QRectF(0, 0, kW, kH), paper);
    p.drawImage(QRectF(0, 0, kW, kH), lively);
    p.restore();
}

void DrawNoneThumb(QPainter& p, int size) {
    const qreal r = size * 0.36;
    const QPointF c(size / 2.0, size / 2.0);
    QPen pen(QColor(150, 40, 40), size * 0.05, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    // d = r / sqrt(2) puts both ends of the diagonal on the circle; for size 100, r = 36 and d is
    // about 25.5.
    const qreal d = r * std::sqrt(0.5);
    p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
}

}  // namespace art
