// Glasses on the eye line: two lenses round the eye centres (one for a monocle, a single visor for
// a shield), a bridge, and arms reaching to the sides of the head. An item is a lens shape (its
// family, the tag) worn in one of a pack's frame styles: pack 1 thin pencil frames, tinted or
// doubled rims and little chains; pack 2 heavy solid frames, dark sunglasses and half rims.
// Item 1 is the "none" choice.
#include <QLinearGradient>
#include <cmath>

#include "Art.h"
#include "ThumbFraming.h"

namespace art {
namespace {

using namespace head;

enum Fam { None, RoundG, Oval, Square, CatEye, Aviator, Heart, Star, Blossom, Wayfarer, Granny, Browline, Goggles,
           Monocle, Shield, Octagon, Slim };
const char* const kTags[] = {"none", "rd", "ov", "sq", "cat", "av", "hrt", "st", "flw", "wf", "gr", "brw",
                             "gog", "mon", "shd", "oct", "sl"};
const Fam kSoftFams[] = {RoundG, CatEye, Heart, Square, Star, Oval, Blossom, Wayfarer, Granny, Aviator};
const Fam kBoldFams[] = {RoundG, Square, Aviator, Browline, Goggles, Monocle, Shield, Octagon, Wayfarer, Slim};

// How a frame is drawn; each pack cycles through its own styles, one per round of families.
enum FrameStyle { Pencil, Tinted, DoubleRim, Chain, Solid, Dark, HalfRim };
const FrameStyle kSoftStyles[] = {Pencil, Tinted, DoubleRim, Chain};
const FrameStyle kBoldStyles[] = {Solid, Dark, HalfRim};

Fam FamilyOf(int item, const PackStyle& s) {
    if (item == 1) return None;
    return s.bold ? kBoldFams[Family(item - 1, 10)] : kSoftFams[Family(item - 1, 10)];
}

FrameStyle StyleOf(int item, const PackStyle& s) {
    const int round = Round(item - 1, 10);
    return s.bold ? kBoldStyles[round % 3] : kSoftStyles[round % 4];
}

QPainterPath Polygon(QPointF c, qreal w, qreal h, int corners, qreal turn) {
    QPainterPath path;
    for (int k = 0; k < corners; ++k) {
        const qreal a = turn + k * 2 * M_PI / corners;
        const QPointF pt = c + QPointF(std::cos(a) * w, std::sin(a) * h);
        k == 0 ? path.moveTo(pt) : path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// One lens outline round C, W and H its half sizes; Side is -1 for the left lens, +1 the right.
QPainterPath Lens(Fam fam, QPointF c, qreal w, qreal h, qreal side) {
    QPainterPath lens;
    auto at = [&](qreal x, qreal y) { return c + QPointF(side * w * x, h * y); };
    switch (fam) {
    case Square: lens.addRoundedRect(QRectF(c.x() - w, c.y() - h, 2 * w, 2 * h), w * 0.3, h * 0.3); break;
    case Slim: lens.addRoundedRect(QRectF(c.x() - w, c.y() - h * 0.55, 2 * w, h * 1.1), 6, 6); break;
    case Oval: lens.addEllipse(c, w * 1.1, h * 0.72); break;
    case Granny: lens.addEllipse(c + QPointF(0, h * 0.3), w * 0.62, w * 0.62); break;
    case CatEye: lens = Smooth({at(-1, -0.3), at(0, -0.75), at(1.2, -1.25), at(0.9, 0.5), at(0, 1), at(-0.9, 0.5)}, true); break;
    case Aviator: lens = Smooth({at(-1, -0.8), at(0.2, -0.9), at(1, -0.7), at(0.85, 0.45), at(0.2, 1.1), at(-0.7, 0.7)}, true); break;
    case Wayfarer: {
        lens.moveTo(at(-1.05, -0.85));
        lens.lineTo(at(1.1, -0.95));
        lens.quadTo(at(1, 0.6), at(0.55, 0.85));
        lens.lineTo(at(-0.7, 0.8));
        lens.quadTo(at(-1, 0.5), at(-1.05, -0.85));
        break;
    }
    case Browline: lens = Smooth({at(-1, -0.7), at(1, -0.7), at(0.95, 0.3), at(0.4, 0.95), at(-0.6, 0.9), at(-1, 0.2)}, true); break;
    case Heart:
        lens.moveTo(c + QPointF(0, h * 1.05));
        lens.cubicTo(c + QPointF(-w * 1.5, 0), c + QPointF(-w * 0.7, -h * 1.55), c + QPointF(0, -h * 0.45));
        lens.cubicTo(c + QPointF(w * 0.7, -h * 1.55), c + QPointF(w * 1.5, 0), c + QPointF(0, h * 1.05));
        break;
    case Star: {
        for (int k = 0; k < 10; ++k) {
            const qreal a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? 0.55 : 1.2;
            const QPointF pt = c + QPointF(std::cos(a) * w * r, std::sin(a) * h * r * 1.05);
            k == 0 ? lens.moveTo(pt) : lens.lineTo(pt);
        }
        lens.closeSubpath();
        break;
    }
    case Blossom: {  // six round petals
        for (int k = 0; k < 6; ++k) {
            const qreal a = k * M_PI / 3;
            lens = lens.united(Ellipse(c + QPointF(std::cos(a) * w * 0.55, std::sin(a) * h * 0.55), w * 0.5, w * 0.5));
        }
        lens = lens.united(Ellipse(c, w * 0.6, w * 0.6)).simplified();
        break;
    }
    case Octagon: lens = Polygon(c, w * 1.08, h * 1.08, 8, M_PI / 8); break;
    case Goggles: lens.addRoundedRect(QRectF(c.x() - w * 1.1, c.y() - h, 2.2 * w, 2 * h), h * 0.8, h * 0.8); break;
    default: lens.addEllipse(c, w, h); break;
    }
    return lens;
}

// The lens shrunk towards its centre: the inside edge of a thick rim.
QPainterPath Inset(const QPainterPath& lens, QPointF c, qreal f) {
    QTransform t;
    t.translate(c.x(), c.y());
    t.scale(f, f);
    t.translate(-c.x(), -c.y());
    return t.map(lens);
}

QColor Alpha(const QColor& c, int a) { return QColor(c.red(), c.green(), c.blue(), a); }

struct Size {
    qreal w, h;  // a lens's half width and height
    qreal y;     // the lens centres' height
};

Size SizeOf(int item, const PackStyle& s) {
    const Fam fam = FamilyOf(item, s);
    ItemRng rng(s.pack, "glasses", item);
    Size z;
    z.w = rng.Uniform(36, 44);
    z.h = std::min<qreal>(rng.Uniform(28, 36), z.w * 0.9);
    if (s.bold && fam == RoundG) z.w = z.h = rng.Uniform(40, 46);  // big owl rounds
    if (fam == Goggles) z.h = 34;
    z.y = kEyeY + rng.Uniform(-2, 4);
    return z;
}

}  // namespace

namespace {

// The part cropped and centred, before the framing keeps the items apart.
QRectF NaturalSquare(int item, const PackStyle& s) {
    const Fam fam = FamilyOf(item, s);
    if (fam == None) return {};
    // One lens large, with the bridge leaving it: at thumbnail size a whole pair is a thin strip
    // in which every shape looks the same.
    const Size z = SizeOf(item, s);
    const qreal k = fam == Granny ? 0.62 : 1.0;
    static const qreal kZoom[4] = {1.3, 1.75, 1.3, 1.5};
    const qreal half = std::max(z.w, z.h) * k * kZoom[Round(item - 1, 10) % 4] + 8;
    // Each frame style is framed a little differently, which keeps a shape's styles apart.
    static const QPointF kShift[4] = {{0.7, 0}, {0.25, 0.2}, {1.0, -0.15}, {0.45, -0.3}};
    const QPointF shift = kShift[Round(item - 1, 10) % 4];
    QPointF c(kCenterX - kEyeDX + z.w * k * shift.x(), z.y + z.h * shift.y() + (fam == Granny ? z.h * 0.3 : 0));
    if (fam == Monocle) c = QPointF(kCenterX + kEyeDX + z.w * 0.2, z.y + 14);
    if (fam == Shield) c = QPointF(kCenterX - 50, z.y);
    return QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half);
}

}  // namespace

std::string GlassesTag(int item, const PackStyle& s) { return kTags[FamilyOf(item, s)]; }

void DrawGlasses(QPainter& p, int item, const PackStyle& s) {
    const Fam fam = FamilyOf(item, s);
    if (fam == None) return;
    const FrameStyle style = StyleOf(item, s);
    const Size size = SizeOf(item, s);
    const qreal w = size.w, h = size.h, y = size.y;
    const QPointF lc(kCenterX - kEyeDX, y), rc(kCenterX + kEyeDX, y);
    const qreal weight = s.bold ? 1.0 : 0.8;
    // Shading runs one way or the other, and rims and beads differ in size, by family.
    const int fi = Family(item - 1, 10);
    static const int kFlow[10] = {0, 1, 2, 0, 1, 2, 0, 2, 1, 0};
    const QPointF flow = kFlow[fi] == 0 ? QPointF(w, h * 0.3) : kFlow[fi] == 1 ? QPointF(-w, h * 0.3) : QPointF(0, -h);

    // Lenses (a shield is one visor over both eyes, a monocle one lens).
    std::vector<std::pair<QPainterPath, QPointF>> lenses;
    if (fam == Shield) {
        const QPainterPath visor = Smooth({{kCenterX - 120, y - 34}, {kCenterX, y - 40}, {kCenterX + 120, y - 34},
                                           {kCenterX + 112, y + 22}, {kCenterX + 40, y + 34}, {kCenterX, y + 12},
                                           {kCenterX - 40, y + 34}, {kCenterX - 112, y + 22}}, true);
        lenses.push_back({visor, QPointF(kCenterX, y)});
    } else if (fam == Monocle) {
        lenses.push_back({Ellipse(rc, w, w), rc});
    } else {
        lenses.push_back({Lens(fam, lc, w, h, -1), lc});
        lenses.push_back({Lens(fam, rc, w, h, 1), rc});
    }

    for (const auto& [lens, c] : lenses) {
        switch (style) {
        case Tinted: {
            // Rose glass, shaded darker towards the top.
            QLinearGradient shade(c - flow, c + flow);
            shade.setColorAt(0, QColor(226, 110, 138, 30));
            shade.setColorAt(1, QColor(170, 60, 96, 190));
            p.save();
            p.setPen(Qt::NoPen);
            p.setBrush(shade);
            p.drawPath(lens);
            p.restore();
            Stroke(p, lens, s, weight);
            break;
        }
        case DoubleRim: {
            // A thick rim: a solid outer band and a pencil line inside it.
            const QPainterPath inner = Inset(lens, c, 0.88 - fi * 0.025);
            FillInk(p, lens.subtracted(inner), Alpha(s.accent, 235));
            Stroke(p, Inset(lens, c, 0.7), s, 0.4);
            break;
        }
        case Solid:
            FillInk(p, lens.subtracted(Inset(lens, c, 0.9 - fi * 0.025)), s.accent);
            Stroke(p, lens, s, 0.5);
            break;
        case Dark: {
            QLinearGradient shade(c - flow, c + flow);
            shade.setColorAt(0, Alpha(s.accent, 130));
            shade.setColorAt(1, Alpha(s.accent, 245));
            p.save();
            p.setPen(Qt::NoPen);
            p.setBrush(shade);
            p.drawPath(lens);
            p.restore();
            Stroke(p, lens, s, weight);
            // Two glints across the lens.
            const QPainterPath glint = Ellipse(c + QPointF(-w * 0.35, -h * 0.35), w * 0.22, h * 0.14);
            Punch(p, glint);
            Punch(p, Ellipse(c + QPointF(-w * 0.05, -h * 0.5), w * 0.07, h * 0.07));
            break;
        }
        case HalfRim: {
            p.save();
            p.setClipRect(QRectF(0, 0, 640, c.y() - h * 0.1));
            FillInk(p, lens.subtracted(Inset(lens, c, 0.8)), s.accent);
            p.restore();
            Stroke(p, lens, s, 0.3);
            Stroke(p, Ellipse(c + QPointF(w * 0.35, h * 0.3), w * 0.14, h * 0.05), s, 0.25);
            break;
        }
        case Chain:
            // Pearls set along the rim.
            Stroke(p, lens, s, 0.6);
            for (int k = 0, n = 7 + fi; k < n; ++k) {
                const QPainterPath pearl = Ellipse(lens.pointAtPercent(qreal(k) / n), 3.5 + fi * 0.5, 3.5 + fi * 0.5);
                Punch(p, pearl);
                fi % 2 ? FillInk(p, pearl, s.accent) : Stroke(p, pearl, s, 0.5);
            }
            break;
        case Pencil:
            Stroke(p, lens, s, weight);
            // A short glint stroke on the glass.
            {
                QPainterPath glint(c + QPointF(-w * 0.5, -h * 0.1));
                glint.quadTo(c + QPointF(-w * 0.48, -h * 0.5), c + QPointF(-w * 0.15, -h * 0.55));
                Stroke(p, glint, s, 0.35);
            }
            break;
        }
    }

    // Extra marks of a family.
    if (fam == Star || fam == CatEye) {
        for (qreal sd : {-1.0, 1.0})  // little gems at the outer corners
            FillInk(p, Ellipse(QPointF(kCenterX + sd * (kEyeDX + w * 1.05), y - h * 0.95), 3.2, 3.2), s.accent);
    }
    if (fam == Goggles) {
        QPainterPath strap;
        strap.addRect(QRectF(kCenterX - 170, y - 12, 340, 24));
        for (const auto& [lens, c] : lenses) strap = strap.subtracted(lens);
        Hatch(p, strap, s, 5, 90, 0.5);
        Stroke(p, strap, s, 0.5);
    }
    if (fam == Browline) {
        for (const QPointF& c : {lc, rc}) {
            QPainterPath bar;
            bar.addRoundedRect(QRectF(c.x() - w * 1.05, c.y() - h * 0.85, 2.1 * w, h * 0.42), 6, 6);
            FillInk(p, bar, s.accent);
        }
    }

    // Bridge, hinges and arms.
    const qreal wEdge = fam == Granny ? w * 0.62 : (fam == Oval ? w * 1.1 : w);
    QPainterPath frame;
    if (fam == Monocle) {
        QPainterPath chain(rc + QPointF(w, 0));
        chain.cubicTo(rc + QPointF(w * 1.4, 30), rc + QPointF(w * 1.2, 60), rc + QPointF(w * 1.5, 78));
        QPen pen = InkPen(s, 0.45);
        pen.setStyle(Qt::DotLine);
        p.save();
        p.setPen(pen);
        p.drawPath(chain);
        p.restore();
        frame.moveTo(rc.x() + w, y - 4);
        frame.lineTo(kCenterX + 166, y - 14);
    } else {
        if (fam != Shield) {
            const qreal by = y - h * (fam == Granny ? 0.0 : 0.35);
            frame.moveTo(lc.x() + wEdge * 0.92, by);
            if (fam == Aviator) {
                frame.lineTo(rc.x() - wEdge * 0.92, by);
                frame.moveTo(lc.x() + wEdge * 0.8, y - h * 0.75);
                frame.lineTo(rc.x() - wEdge * 0.8, y - h * 0.75);
            } else {
                frame.quadTo(QPointF(kCenterX, by - h * (fam == Granny ? 0.2 : 0.45)), QPointF(rc.x() - wEdge * 0.92, by));
            }
        }
        const qreal ay = fam == Shield ? y - 24 : y - h * 0.45;
        const qreal ax = fam == Shield ? 120 : kEyeDX + wEdge;
        frame.moveTo(kCenterX - ax, ay);
        frame.lineTo(kCenterX - 166, ay - 8);
        frame.moveTo(kCenterX + ax, ay);
        frame.lineTo(kCenterX + 166, ay - 8);
    }
    Stroke(p, frame, s, s.bold && style == Solid ? 1.3 : weight);
    if (style == Chain) {
        // A beaded chain hanging from both hinges.
        QPainterPath chain(QPointF(kCenterX - kEyeDX - wEdge, y - h * 0.3));
        chain.cubicTo(QPointF(kCenterX - 150, y + 40), QPointF(kCenterX - 150, y + 70), QPointF(kCenterX - 140, 352));
        chain.moveTo(kCenterX + kEyeDX + wEdge, y - h * 0.3);
        chain.cubicTo(QPointF(kCenterX + 150, y + 40), QPointF(kCenterX + 150, y + 70), QPointF(kCenterX + 140, 352));
        for (int k = 1; k < 12; ++k) {
            FillInk(p, Ellipse(chain.pointAtPercent(k / 24.0), 2.2, 2.2), s.accent);
            FillInk(p, Ellipse(chain.pointAtPercent(0.5 + k / 24.0), 2.2, 2.2), s.accent);
        }
    }
}

QRectF GlassesThumbArea(int item, const PackStyle& s) {
    // sync: the layer box of the layout table.
    static const QRect kBox = QRect(150, 216, 340, 140);
    static ThumbFraming soft(kBox, [](QPainter& p, int i) { DrawGlasses(p, i, StyleForPack(1)); },
                             [](int i) { return NaturalSquare(i, StyleForPack(1)); });
    static ThumbFraming bold(kBox, [](QPainter& p, int i) { DrawGlasses(p, i, StyleForPack(2)); },
                             [](int i) { return NaturalSquare(i, StyleForPack(2)); });
    return (s.bold ? bold : soft).Area(item);
}

}  // namespace art
