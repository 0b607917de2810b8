// Hairstyles: a silhouette round the cranium (volume, length, flare), a hairline over the
// forehead (height, parting), strands inside the hair mass, and a family feature (curls, spikes,
// bun, tails, fringe, hats...). Hair below the nose line inside the face is hidden by the mask.
#include <cmath>

#include "Art.h"
#include "DistinctPlan.h"
#include "InkLine.h"

namespace art {
namespace {

using namespace head;

constexpr qreal kTopMargin = 6;  // the canvas starts at y 0: nothing of a hairstyle reaches above this

enum Fam { Short, Bob, Long, Curly, Bun, Pony, Bangs, Spiky, Twin, Wavy,
           Mohawk, Afro, Bald, Cap, Quiff, Slick, Beanie, Braid, Part, Mullet };

const Fam kSoftFams[] = {Short, Bob, Long, Curly, Bun, Pony, Bangs, Spiky, Twin, Wavy};
const Fam kBoldFams[] = {Short, Bob, Long, Curly, Bun, Pony, Bangs, Spiky, Twin, Wavy,
                         Mohawk, Afro, Bald, Cap, Quiff, Slick, Beanie, Braid, Part, Mullet};
const char* const kTags[] = {"sh", "bob", "long", "curl", "bun", "pony", "bang", "spik", "twin", "wavy",
                             "mohk", "afro", "bald", "cap", "quif", "slik", "bean", "brd", "part", "mul"};

Fam FamilyOf(int item, const PackStyle& s) {
    return s.bold ? kBoldFams[Family(item, 20)] : kSoftFams[Family(item, 10)];
}

// How the hair mass is inked: outline and strands only, hatched all over, solid dark with light
// strands, or a hatched shadow under the crown and along the hairline.
enum Fill { Lines, Hatched, Dark, Shadowed, kFills };

struct HairGeom {
    qreal volume;     // how far the hair stands off the skull
    qreal bottomY;    // where the sides end
    qreal hairlineY;  // top of the forehead
    qreal partX;      // parting, relative to the centre line
    qreal flare;      // how far long hair swings out at the bottom
};

// Outer silhouette, left half from the bottom of the side up to the crown.
std::vector<QPointF> OuterLeft(const HairGeom& g) {
    const qreal w = kCraniumHalfW + g.volume;
    std::vector<QPointF> pts;
    pts.push_back({kCenterX - 150 - g.volume * 0.3 - g.flare, g.bottomY});
    if (g.bottomY > 330) pts.push_back({kCenterX - w - g.flare * 0.6, (g.bottomY + 250) / 2});
    pts.push_back({kCenterX - w, 230});
    pts.push_back({kCenterX - w * 0.92, 150});
    pts.push_back({kCenterX - w * 0.66, kCraniumTopY + 20 - g.volume * 0.7});
    pts.push_back({kCenterX, kCraniumTopY - g.volume});
    return pts;
}

QPainterPath HairlinePath(const HairGeom& g) {
    // From the left temple over the forehead to the right temple, dipping at the parting.
    std::vector<QPointF> pts = {
        {kCenterX - 150, 286},
        {kCenterX - 146, 236},
        {kCenterX - 110, g.hairlineY + 24},
        {kCenterX + g.partX - 30, g.hairlineY + 4},
        {kCenterX + g.partX, g.hairlineY + (std::abs(g.partX) > 10 ? 10 : 0)},
        {kCenterX + g.partX + 30, g.hairlineY + 2},
        {kCenterX + 110, g.hairlineY + 22},
        {kCenterX + 146, 236},
        {kCenterX + 150, 286},
    };
    return Smooth(pts);
}

void Strands(QPainter& p, const QPainterPath& mass, const HairGeom& g, const PackStyle& s, ItemRng& rng,
             int count, qreal weight) {
    p.save();
    p.setClipPath(mass);
    const QPointF crown(kCenterX + g.partX, kCraniumTopY + 10);
    for (int i = 0; i < count; ++i) {
        const qreal t = (i + 0.5) / count;
        const qreal side = t < 0.5 ? -1 : 1;
        const qreal spread = std::abs(t - 0.5) * 2;  // 0 at the crown, 1 at the sides
        const QPointF end(kCenterX + side * (60 + spread * (110 + g.volume + g.flare)),
                          std::max<qreal>(g.hairlineY + 20, 140 + spread * (g.bottomY - 140)) + rng.Uniform(-10, 10));
        QPainterPath strand(crown + QPointF(side * rng.Uniform(4, 20), rng.Uniform(0, 20)));
        strand.cubicTo(QPointF(kCenterX + side * (30 + spread * 80), kCraniumTopY + 40),
                       QPointF(end.x() - side * 20, (end.y() + 120) / 2), end);
        Stroke(p, strand, s, weight);
    }
    p.restore();
}

// A bumpy outline: little arcs along Path, for curls and afros.
QPainterPath Scallops(const QPainterPath& path, int bumps, qreal depth) {
    QPainterPath out;
    out.moveTo(path.pointAtPercent(0));
    for (int i = 0; i < bumps; ++i) {
        const QPointF a = path.pointAtPercent(qreal(i) / bumps), b = path.pointAtPercent(qreal(i + 1) / bumps);
        const QPointF mid = (a + b) / 2;
        const QPointF d = b - a;
        const QPointF normal(d.y(), -d.x());
        const qreal len = std::hypot(normal.x(), normal.y());
        out.quadTo(mid + (len > 0 ? normal / len * depth : QPointF()), b);
    }
    return out;
}

}  // namespace

namespace {

// The ear zones: solid and hatched hair leaves them clear so the face's ears read on top.
QPainterPath EarWindows() {
    QPainterPath ears = Ellipse({kCenterX - 172, 300}, 24, 46);
    ears.addEllipse(QPointF(kCenterX + 172, 300), 24, 46);
    return ears;
}

void InkLine(QPainter& p, const QPainterPath& path, const PackStyle& s, qreal weight) {
    const qreal w = s.line * weight;
    if (s.bold)
        FillInk(p, TaperOutline(path, w * 0.35, w * 1.35, w * 0.35), s.ink);
    else
        FillInk(p, TaperOutline(path, w * 0.6, w * 1.1, w * 0.6), s.ink);
}

void DrawHairVariant(QPainter& p, int item, int variant, const PackStyle& s);

}  // namespace

std::string HairTag(int item, const PackStyle& s) { return kTags[FamilyOf(item, s)]; }

void DrawHair(QPainter& p, int item, const PackStyle& s) {
    // Settles each hairstyle on a drawing that lies apart from every earlier one at thumbnail size.
    static DistinctPlan soft(
        QRect(20, -130, 600, 740), [](QPainter& q, int i, int v) { DrawHairVariant(q, i, v, StyleForPack(1)); }, 80, 7);
    static DistinctPlan bold(
        QRect(20, -130, 600, 740), [](QPainter& q, int i, int v) { DrawHairVariant(q, i, v, StyleForPack(2)); }, 80, 7);
    DrawHairVariant(p, item, (s.bold ? bold : soft).Variant(item), s);
}

namespace {

void DrawHairVariant(QPainter& p, int item, int variant, const PackStyle& s) {
    const Fam fam = FamilyOf(item, s);
    ItemRng rng(s.pack, "hair", item + 1000 * variant);
    const int round = s.bold ? Round(item, 20) : Round(item, 10);
    const qreal boldness = s.bold ? 1.5 : 1.0;
    // Rounds of a family walk through the fills and partings; variants re-roll them.
    const int fill = variant == 0 ? (round + item / 3) % kFills : rng.Int(0, kFills - 1);
    const int parting = variant == 0 ? (round + 1) % 3 : rng.Int(0, 2);

    HairGeom g;
    // Later variants range wider, so that a look-alike can always move away.
    g.volume = (variant == 0 ? rng.Uniform(8, 26) : rng.Uniform(2, 36)) * boldness;
    g.bottomY = 290;
    g.hairlineY = variant == 0 ? rng.Uniform(150, 186) : rng.Uniform(136, 194);
    g.partX = (parting == 0 ? 0 : (parting == 1 ? -1 : 1)) * rng.Uniform(30, 60);
    g.flare = 0;
    switch (fam) {
    case Bob: g.bottomY = rng.Uniform(400, 460); g.flare = rng.Uniform(0, 16); break;
    case Long: case Wavy: case Braid: g.bottomY = rng.Uniform(500, 570); g.flare = rng.Uniform(10, 30); break;
    case Curly: g.bottomY = rng.Uniform(330, 480); g.volume += 14; break;
    case Afro: g.volume = rng.Uniform(36, 50); g.bottomY = rng.Uniform(360, 420); g.flare = 20; break;
    case Bangs: g.hairlineY = rng.Uniform(178, 194); g.bottomY = rng.Uniform(300, 520); break;
    case Mullet: g.flare = rng.Uniform(0, 30); break;  // short in front; the long back is drawn below
    case Bald: case Mohawk: g.volume = 2; g.hairlineY = 150; break;
    case Slick: g.volume = rng.Uniform(4, 20); g.partX = (parting == 2 ? 1 : -1) * rng.Uniform(30, 70); break;
    case Pony: case Twin: case Bun: g.volume = rng.Uniform(4, 14); break;
    default: break;
    }

    // The crown stays on the canvas, bumps of curly outlines included.
    g.volume = std::min(g.volume, kCraniumTopY - kTopMargin - (fam == Curly || fam == Afro ? (s.bold ? 16 : 12) : 0));
    std::vector<QPointF> outerPts = Symmetric(OuterLeft(g));
    QPainterPath outer = Smooth(outerPts);
    QPainterPath hairline = HairlinePath(g);

    // The hair mass: inside the silhouette, outside the forehead and face.
    QPainterPath silhouette = outer;
    silhouette.lineTo(kCenterX + 150, g.bottomY);
    silhouette.lineTo(kCenterX - 150, g.bottomY);
    silhouette.closeSubpath();
    QPainterPath face = hairline;
    face.lineTo(kCenterX + 150, 620);
    face.lineTo(kCenterX - 150, 620);
    face.closeSubpath();
    const QPainterPath mass = silhouette.subtracted(face);

    switch (fam) {
    case Bald: {
        // The bare cranium, a fringe of hair over the ears.
        QPainterPath skull = Smooth(Symmetric(OuterLeft(g)));
        InkLine(p, skull, s, 1.0);
        const qreal tuftW = rng.Uniform(10, 22) * boldness;
        const qreal tuftTop = rng.Uniform(150, 210);
        for (qreal side : {-1.0, 1.0}) {
            QPainterPath tuft;
            tuft.moveTo(kCenterX + side * 156, tuftTop);
            tuft.cubicTo(kCenterX + side * (158 + tuftW * 1.4), tuftTop + 30, kCenterX + side * (156 + tuftW), 270,
                         kCenterX + side * 150, 300);
            const QPainterPath tuftArea =
                tuft.united(Ellipse({kCenterX + side * (152 + tuftW * 0.4), (tuftTop + 300) / 2}, tuftW, (300 - tuftTop) / 2))
                    .subtracted(EarWindows());
            if (fill == Dark)
                FillInk(p, tuftArea, s.accent);
            else
                Hatch(p, tuftArea, s, fill == Lines ? 7 : 4.5, side * 60, 0.45);
            InkLine(p, tuft, s, 1.0);
        }
        if (fill == Hatched || fill == Dark) {
            // Stubble over the crown.
            QPainterPath crown = skull;
            crown.closeSubpath();
            QPainterPath top;
            top.addRect(QRectF(0, -200, 640, 330));
            Hatch(p, crown.intersected(top).subtracted(Ellipse({kCenterX - 40, 90}, 50, 26)), s, 6, 80, 0.3);
        }
        if (fill == Shadowed) {
            // The shaded side of the dome.
            QPainterPath dome = skull;
            dome.closeSubpath();
            Hatch(p, dome.subtracted(Ellipse({kCenterX - 30, 150}, 150, 140)).subtracted(EarWindows()), s, 5, -40, 0.4);
        }
        QPainterPath shine;
        shine.moveTo(kCenterX - 60, 96);
        shine.quadTo(kCenterX - 30, 80, kCenterX, 82);
        InkLine(p, shine, s, 0.5);
        if (s.bold && round % 2 == 1) {
            // Caricature: a furrowed brow high on the forehead.
            for (int i = 0; i < 3; ++i) {
                QPainterPath wrinkle;
                wrinkle.moveTo(kCenterX - 56 + i * 8, 150 + i * 14);
                wrinkle.quadTo(kCenterX, 142 + i * 14, kCenterX + 56 - i * 8, 150 + i * 14);
                InkLine(p, wrinkle, s, 0.45);
            }
        }
        return;
    }
    case Mohawk: {
        InkLine(p, outer, s, 0.6);
        const QPainterPath sides = mass.subtracted(EarWindows());
        if (fill == Dark || fill == Shadowed)
            Hatch(p, sides, s, 5, 80, 0.35);  // shaved sides, dark stubble
        else if (fill == Hatched)
            Hatch(p, sides, s, 9, 80, 0.3);
        const qreal half = rng.Uniform(18, 60);
        const qreal rise = rng.Uniform(14, 50);
        const bool solid = fill != Lines && fill != Shadowed;
        QPainterPath crest;
        crest.moveTo(kCenterX - half, 170);
        std::vector<QPointF> tips;  // where the light strands of a solid crest run to
        if (parting == 0) {
            // A smooth fin swept back over the crown.
            crest.cubicTo(kCenterX - half * 1.4, kCraniumTopY - rise, kCenterX + half * 0.6, kCraniumTopY - rise * 1.05,
                          kCenterX + half, 170);
        } else {
            const int spikes = rng.Int(4, 9);
            QPointF from(kCenterX - half, 170);
            for (int i = 0; i < spikes; ++i) {
                const qreal x = kCenterX - half + i * 2 * half / (spikes - 1);
                const QPointF tip(x + 4, std::max<qreal>(kTopMargin, kCraniumTopY - rise - rng.Uniform(0, 14)));
                const QPointF valley(x + 10, kCraniumTopY - 5 + rise * 0.3);
                if (solid) {
                    // Brushed locks: each edge bows a little, the tips lean back.
                    crest.quadTo(QPointF(from.x() - 3, (from.y() + tip.y()) / 2), tip);
                    crest.quadTo(QPointF(valley.x() - 1, (tip.y() + valley.y()) / 2 + 4), valley);
                } else {
                    crest.lineTo(tip);
                    crest.lineTo(valley);
                }
                tips.push_back(tip);
                from = valley;
            }
            crest.lineTo(kCenterX + half, 170);
        }
        crest.closeSubpath();
        if (!solid) {
            Punch(p, crest);
            Hatch(p, crest, s, 6, 20, 0.4);
            InkLine(p, crest, s, 0.9);
        } else {
            // Solid like the pack's dark hair: the crest grows out of the scalp behind the
            // hairline, light strands follow it to its tips, and the brush outlines it.
            QPainterPath scalp = hairline;
            scalp.lineTo(kCenterX + 150, 620);
            scalp.lineTo(kCenterX - 150, 620);
            scalp.closeSubpath();
            crest = crest.subtracted(scalp);
            FillInk(p, crest, s.accent);
            if (tips.empty()) {
                // Along the fin's back, where it sweeps over.
                QPainterPath back(QPointF(kCenterX - half, 170));
                back.cubicTo(kCenterX - half * 1.4, kCraniumTopY - rise, kCenterX + half * 0.6,
                             kCraniumTopY - rise * 1.05, kCenterX + half, 170);
                for (int i = 0; i < 4; ++i) tips.push_back(back.pointAtPercent(0.3 + i * 0.14) + QPointF(0, 4));
            }
            p.save();
            p.setClipPath(crest);
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            for (size_t i = 0; i < tips.size(); ++i) {
                const qreal t = (i + 0.5) / tips.size();
                const QPointF root(kCenterX - half * 0.7 + t * half * 1.4, g.hairlineY + 8);
                const QPointF tip = tips[i] + QPointF(0, 12);
                QPainterPath strand(root);
                strand.quadTo(QPointF(std::min(root.x(), tip.x()) - 6, (root.y() + tip.y()) / 2), tip);
                p.fillPath(TaperOutline(strand, 0.5, s.line * 0.5, 0.3), Qt::black);
            }
            p.restore();
            InkLine(p, crest, s, 0.9);
        }
        InkLine(p, hairline, s, 0.8);
        return;
    }
    case Cap: case Beanie: {
        // A hat on short hair: the sides of the hair show under it.
        g.bottomY = 300;
        InkLine(p, hairline, s, 0.8);
        QPainterPath band;
        band.addRect(QRectF(0, 200, 640, 120));
        Hatch(p, mass.intersected(band).subtracted(EarWindows()), s, 6, 70, 0.45);
        QPainterPath hat;
        const qreal w = kCraniumHalfW + 10;
        const qreal top = rng.Uniform(30, 50) - (s.bold ? 8 : 0);  // the top of the hat's dome
        const qreal crown = (top - 50) / 0.75;
        hat.moveTo(kCenterX - w, 200);
        hat.cubicTo(kCenterX - w, crown, kCenterX + w, crown, kCenterX + w, 200);
        hat.closeSubpath();
        Punch(p, hat);
        if (fill == Dark)
            FillInk(p, hat, s.accent);
        else if (fill == Hatched)
            Hatch(p, hat, s, 6, 45, 0.4);
        else if (fill == Shadowed)
            Hatch(p, hat.subtracted(Ellipse({kCenterX - 60, 100}, 120, 90)), s, 5, -45, 0.4);
        if (fam == Cap) {
            QPainterPath brim;
            const qreal dir = parting == 1 ? 1 : -1;
            brim.moveTo(kCenterX - w, 200);
            brim.quadTo(kCenterX + dir * 40, 186, kCenterX + w, 200);
            brim.quadTo(kCenterX + dir * 120, 250, kCenterX - dir * 40, 226);
            brim.closeSubpath();
            Punch(p, brim);
            if (fill != Lines) Hatch(p, brim, s, 4, 0, 0.4);
            InkLine(p, hat, s, 1.1);
            InkLine(p, brim, s, 1.1);
            const QPainterPath button = Ellipse({kCenterX, top - 3}, 12, 7);
            Punch(p, button);
            Stroke(p, button, s, 0.8);
        } else {
            QPainterPath cuff;
            cuff.addRoundedRect(QRectF(kCenterX - w - 4, 176, 2 * w + 8, 40), 14, 14);
            InkLine(p, hat, s, 1.1);
            Punch(p, cuff);
            InkLine(p, cuff, s, 1.1);
            QPainterPath ribs;
            for (qreal x = kCenterX - w + 12; x < kCenterX + w - 6; x += 16) {
                ribs.moveTo(x, 182);
                ribs.lineTo(x, 210);
            }
            Stroke(p, ribs, s, 0.45);
            const QPainterPath pompom = Ellipse({kCenterX, std::max<qreal>(top - 8, kTopMargin + 20)}, 26, 20);
            Punch(p, pompom);
            if (parting == 2) Hatch(p, pompom, s, 4, 30, 0.4);
            InkLine(p, pompom, s, 1.0);
        }
        return;
    }
    default: break;
    }

    // The silhouette.
    QPainterPath line = outer;
    if (fam == Curly || fam == Afro) line = Scallops(outer, fam == Afro ? 26 : 18, s.bold ? 16 : 12);
    if (fam == Spiky) {
        QPainterPath spikes;
        spikes.moveTo(outer.pointAtPercent(0));
        const int n = 14;
        for (int i = 0; i < n; ++i) {
            const QPointF a = outer.pointAtPercent(qreal(i) / n), b = outer.pointAtPercent(qreal(i + 1) / n);
            const QPointF mid = (a + b) / 2;
            const QPointF out = mid - QPointF(kCenterX, 260);
            const qreal len = std::hypot(out.x(), out.y());
            QPointF tip = mid + out / len * rng.Uniform(20, 40) * boldness;
            if (tip.y() < kTopMargin) tip = mid + (tip - mid) * ((mid.y() - kTopMargin) / std::max<qreal>(1, mid.y() - tip.y()));
            spikes.lineTo(tip);
            spikes.lineTo(b);
        }
        line = spikes;
    }
    const QPainterPath inked = mass.subtracted(EarWindows());
    switch (fill) {
    case Dark:
        // Dark hair: a solid mass with strands left light.
        FillInk(p, inked, s.accent);
        p.save();
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setClipPath(inked);
        Strands(p, mass, g, s, rng, 9, s.bold ? 0.5 : 0.7);
        {
            // The shine: a curved streak of light across the crown, swelling in the middle.
            const qreal y = rng.Uniform(40, 150), tilt = rng.Uniform(-30, 30), from = rng.Uniform(-150, -60);
            QPainterPath shine;
            shine.moveTo(kCenterX + from, y + 40 + tilt);
            shine.quadTo(kCenterX + from / 3, y - 20, kCenterX + from + rng.Uniform(150, 260), y + 30 - tilt);
            const qreal w = rng.Uniform(8, 16) * boldness;
            p.fillPath(TaperOutline(shine, 1, w, 1), Qt::black);
        }
        p.restore();
        break;
    case Hatched:
        Hatch(p, inked, s, s.bold ? 7 : 5.5, rng.Uniform(50, 75) * (parting == 1 ? -1 : 1), 0.4);
        Strands(p, mass, g, s, rng, 6, 0.45);
        break;
    case Shadowed: {
        // Shade where the hair turns under: a band along the hairline and the ends of the sides.
        QPainterPathStroker wide;
        wide.setWidth(s.bold ? 70 : 56);
        wide.setCapStyle(Qt::RoundCap);
        const QPainterPath shade = wide.createStroke(hairline).intersected(mass).subtracted(EarWindows());
        Hatch(p, shade, s, s.bold ? 5 : 4, -55, 0.4);
        Strands(p, mass, g, s, rng, s.bold ? 10 : 8, 0.45);
        break;
    }
    default: Strands(p, mass, g, s, rng, s.bold ? 12 : 10, 0.45); break;
    }
    InkLine(p, line, s, 1.0);
    InkLine(p, hairline, s, 0.9);
    // Close the sides where they end.
    QPainterPath ends;
    ends.moveTo(outer.pointAtPercent(0));
    ends.quadTo(kCenterX - 150, g.bottomY + 6, kCenterX - 150, std::min<qreal>(g.bottomY, 300));
    ends.moveTo(outer.pointAtPercent(1));
    ends.quadTo(kCenterX + 150, g.bottomY + 6, kCenterX + 150, std::min<qreal>(g.bottomY, 300));
    Stroke(p, ends, s, 0.9);

    switch (fam) {
    case Bun: {
        const qreal r = rng.Uniform(28, 40) * (s.bold ? 1.1 : 1.0);
        const QPointF c(kCenterX, std::max(kCraniumTopY - g.volume - r * 0.2, kTopMargin + r * 0.85));
        Punch(p, Ellipse(c, r, r * 0.85));
        Stroke(p, Ellipse(c, r, r * 0.85), s, 1.0);
        QPainterPath swirl;
        swirl.moveTo(c + QPointF(-r * 0.6, 0));
        swirl.cubicTo(c + QPointF(-r * 0.4, -r * 0.6), c + QPointF(r * 0.5, -r * 0.5), c + QPointF(r * 0.5, 0.1 * r));
        Stroke(p, swirl, s, 0.5);
        break;
    }
    case Pony: case Twin: {
        const int tails = fam == Twin ? 2 : 1;
        for (int t = 0; t < tails; ++t) {
            const qreal side = fam == Twin ? (t == 0 ? -1 : 1) : (round % 2 ? 1 : -1);
            const qreal len = rng.Uniform(200, 320);
            const qreal x0 = kCenterX + side * (kCraniumHalfW + g.volume - 6);
            QPainterPath tail(QPointF(x0, 150));
            tail.cubicTo(x0 + side * 80, 160, x0 + side * 90, 150 + len * 0.6, x0 + side * 40, 150 + len);
            tail.cubicTo(x0 + side * 50, 150 + len * 0.5, x0 + side * 20, 230, x0, 210);
            tail.closeSubpath();
            Punch(p, tail);
            if (s.bold) Hatch(p, tail, s, 8, side * 30, 0.5);
            Stroke(p, tail, s, 1.0);
            FillInk(p, Ellipse({x0 + side * 6, 180}, 10, 16), s.accent);  // the hair tie
        }
        break;
    }
    case Bangs: {
        // Fringe: strokes straight down from the crown to the cut.
        p.save();
        p.setClipPath(silhouette);
        for (qreal x = kCenterX - 120; x <= kCenterX + 120; x += rng.Uniform(16, 26)) {
            QPainterPath strand(QPointF(x * 0.6 + kCenterX * 0.4, 90));
            strand.quadTo(x, 140, x + rng.Uniform(-6, 6), g.hairlineY + 18);
            Stroke(p, strand, s, 0.5);
        }
        p.restore();
        break;
    }
    case Braid: {
        const qreal side = round % 2 ? 1 : -1;
        for (int i = 0; i < 7; ++i) {
            const QPointF c(kCenterX + side * (150 + g.flare), 330 + i * 34);
            const QPainterPath link = Ellipse(c + QPointF(side * (i % 2 ? 6 : -6), 0), 20, 18);
            Punch(p, link);
            Stroke(p, link, s, 0.8);
        }
        break;
    }
    case Quiff: {
        QPainterPath wave;
        wave.moveTo(kCenterX - 100, 120);
        wave.cubicTo(kCenterX - 80, -10, kCenterX + 120, 0, kCenterX + 110, 100);
        wave.cubicTo(kCenterX + 60, 40, kCenterX - 40, 60, kCenterX - 100, 120);
        Punch(p, wave);
        if (s.bold) FillInk(p, wave, s.accent);
        Stroke(p, wave, s, 1.0);
        break;
    }
    case Mullet: {
        // Business in front, the long back falling behind the ears to the shoulders, in locks.
        const qreal len = rng.Uniform(440, 560);
        for (qreal side : {-1.0, 1.0}) {
            const qreal x0 = kCenterX + side * 146, x1 = kCenterX + side * (186 + g.flare);
            QPainterPath back(QPointF(x0, 250));
            back.cubicTo(QPointF(x1 + side * 10, 260), QPointF(x1, len - 80), QPointF(x1 - side * 6, len));
            const int locks = rng.Int(2, 4);
            for (int i = 1; i <= locks; ++i) {
                const qreal x = x1 - side * (x1 - x0) * i / locks;
                back.lineTo(x + side * 8, len - 34 + (i % 2) * 18);
                back.lineTo(x, i == locks ? len - 60 : len - (i % 2) * 10);
            }
            back.lineTo(x0, 300);
            back.closeSubpath();
            const QPainterPath area = back.subtracted(EarWindows());
            if (fill == Dark)
                FillInk(p, area, s.accent);
            else if (fill != Lines)
                Hatch(p, area, s, s.bold ? 6 : 5, side * 70, 0.4);
            InkLine(p, back, s, 0.9);
        }
        break;
    }
    case Wavy: case Long: {
        // A few loose locks at the ends.
        for (qreal side : {-1.0, 1.0}) {
            QPainterPath lock(QPointF(kCenterX + side * (150 + g.flare * 0.5), g.bottomY - 80));
            lock.cubicTo(kCenterX + side * (180 + g.flare), g.bottomY - 40, kCenterX + side * (150 + g.flare),
                         g.bottomY - 10, kCenterX + side * (170 + g.flare), g.bottomY + 14);
            Stroke(p, lock, s, 0.6);
        }
        break;
    }
    default: break;
    }
}

}  // namespace

}  // namespace art
