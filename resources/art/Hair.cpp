// Hairstyles: a silhouette round the cranium (volume, length, flare), a hairline over the
// forehead (height, parting), strands inside the hair mass, and a family feature (curls, spikes,
// bun, tails, fringe, hats...). Hair below the nose line inside the face is hidden by the mask.
#include <cmath>

#include "Art.h"

namespace art {
namespace {

using namespace head;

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

std::string HairTag(int item, const PackStyle& s) { return kTags[FamilyOf(item, s)]; }

void DrawHair(QPainter& p, int item, const PackStyle& s) {
    const Fam fam = FamilyOf(item, s);
    ItemRng rng(s.pack, "hair", item);
    const int round = s.bold ? Round(item, 20) : Round(item, 10);
    const qreal boldness = s.bold ? 1.5 : 1.0;

    HairGeom g;
    g.volume = rng.Uniform(8, 26) * boldness;
    g.bottomY = 290;
    g.hairlineY = rng.Uniform(150, 190);
    g.partX = (round % 3 == 0 ? 0 : (round % 3 == 1 ? -1 : 1)) * rng.Uniform(30, 60);
    g.flare = 0;
    switch (fam) {
    case Bob: g.bottomY = rng.Uniform(400, 460); g.flare = rng.Uniform(0, 16); break;
    case Long: case Wavy: case Braid: g.bottomY = rng.Uniform(520, 600); g.flare = rng.Uniform(10, 30); break;
    case Curly: g.bottomY = rng.Uniform(330, 480); g.volume += 14; break;
    case Afro: g.volume = rng.Uniform(50, 80); g.bottomY = rng.Uniform(360, 420); g.flare = 20; break;
    case Bangs: g.hairlineY = rng.Uniform(196, 212); g.bottomY = rng.Uniform(300, 520); break;
    case Mullet: g.bottomY = rng.Uniform(440, 500); break;
    case Bald: case Mohawk: g.volume = 2; g.hairlineY = 150; break;
    case Slick: g.volume = rng.Uniform(4, 10); g.partX = -rng.Uniform(40, 60); break;
    case Pony: case Twin: case Bun: g.volume = rng.Uniform(4, 14); break;
    default: break;
    }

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
        Stroke(p, skull, s, 1.0);
        for (qreal side : {-1.0, 1.0}) {
            QPainterPath tuft;
            tuft.moveTo(kCenterX + side * 160, 200);
            tuft.cubicTo(kCenterX + side * 176, 230, kCenterX + side * 170, 270, kCenterX + side * 152, 300);
            Stroke(p, tuft, s, 1.0);
            Hatch(p, tuft.united(Ellipse({kCenterX + side * 160, 250}, 12, 46)), s, 7, side * 60, 0.45);
        }
        QPainterPath shine;
        shine.moveTo(kCenterX - 60, 96);
        shine.quadTo(kCenterX - 30, 80, kCenterX, 82);
        Stroke(p, shine, s, 0.5);
        return;
    }
    case Mohawk: {
        Stroke(p, outer, s, 0.6);
        Hatch(p, mass, s, 9, 80, 0.3);  // shaved sides
        QPainterPath crest;
        crest.moveTo(kCenterX - 34, 170);
        for (int i = 0; i < 7; ++i) {
            const qreal x = kCenterX - 34 + i * 68.0 / 6;
            crest.lineTo(x + 4, kCraniumTopY - 50 - rng.Uniform(0, 40) - (i == 3 ? 20 : 0));
            crest.lineTo(x + 10, kCraniumTopY - 5);
        }
        crest.lineTo(kCenterX + 34, 170);
        FillInk(p, crest, s.accent);
        Stroke(p, hairline, s, 0.8);
        return;
    }
    case Cap: case Beanie: {
        // A hat on short hair: the sides of the hair show under it.
        g.bottomY = 300;
        Stroke(p, hairline, s, 0.8);
        QPainterPath band;
        band.addRect(QRectF(0, 200, 640, 120));
        Hatch(p, mass.intersected(band), s, 6, 70, 0.45);
        QPainterPath hat;
        const qreal w = kCraniumHalfW + 10;
        hat.moveTo(kCenterX - w, 200);
        hat.cubicTo(kCenterX - w, 40, kCenterX + w, 40, kCenterX + w, 200);
        hat.closeSubpath();
        if (fam == Cap) {
            QPainterPath brim;
            const qreal dir = (round % 2) ? 1 : -1;
            brim.moveTo(kCenterX - w, 200);
            brim.quadTo(kCenterX + dir * 40, 186, kCenterX + w, 200);
            brim.quadTo(kCenterX + dir * 120, 250, kCenterX - dir * 40 + dir * 0, 226);
            Stroke(p, hat, s, 1.1);
            Stroke(p, brim, s, 1.1);
            FillInk(p, Ellipse({kCenterX, 62}, 10, 6), s.accent);
            if (s.bold) Hatch(p, hat, s, 10, 45, 0.5);
        } else {
            QPainterPath band;
            band.addRoundedRect(QRectF(kCenterX - w - 4, 176, 2 * w + 8, 40), 14, 14);
            Stroke(p, hat, s, 1.1);
            Punch(p, band);
            Stroke(p, band, s, 1.1);
            QPainterPath ribs;
            for (qreal x = kCenterX - w + 12; x < kCenterX + w - 6; x += 16) {
                ribs.moveTo(x, 182);
                ribs.lineTo(x, 210);
            }
            Stroke(p, ribs, s, 0.45);
            Stroke(p, Ellipse({kCenterX, kCraniumTopY + 2}, 24, 18), s, 1.0);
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
            spikes.lineTo(mid + out / len * rng.Uniform(20, 40) * boldness);
            spikes.lineTo(b);
        }
        line = spikes;
    }
    if (s.bold && round % 2 == 1) {
        // Dark hair: a solid mass with strands left light.
        FillInk(p, mass, s.accent);
        p.save();
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setClipPath(mass);
        Strands(p, mass, g, s, rng, 9, 0.5);
        p.restore();
    } else {
        Strands(p, mass, g, s, rng, s.bold ? 10 : 8, 0.45);
    }
    Stroke(p, line, s, 1.0);
    Stroke(p, hairline, s, 0.9);
    // Close the sides where they end.
    QPainterPath ends;
    ends.moveTo(outer.pointAtPercent(0));
    ends.quadTo(kCenterX - 150, g.bottomY + 6, kCenterX - 150, std::min<qreal>(g.bottomY, 300));
    ends.moveTo(outer.pointAtPercent(1));
    ends.quadTo(kCenterX + 150, g.bottomY + 6, kCenterX + 150, std::min<qreal>(g.bottomY, 300));
    Stroke(p, ends, s, 0.9);

    switch (fam) {
    case Bun: {
        const qreal r = rng.Uniform(38, 54) * (s.bold ? 1.2 : 1.0);
        const QPointF c(kCenterX, kCraniumTopY - g.volume - r * 0.7);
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
        wave.cubicTo(kCenterX - 80, -40, kCenterX + 120, -30, kCenterX + 110, 100);
        wave.cubicTo(kCenterX + 60, 40, kCenterX - 40, 60, kCenterX - 100, 120);
        Punch(p, wave);
        if (s.bold) FillInk(p, wave, s.accent);
        Stroke(p, wave, s, 1.0);
        break;
    }
    case Wavy: case Long: case Mullet: {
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

}  // namespace art
