// Decorations from the eye line down (150..490 x 216..696), above the face: blush, freckles,
// tears, stickers, earrings, moustaches, beards, scarves, masks... An item is a family (the tag)
// drawn in one of its variants (the item's round), so that every item is its own design:
// pack 1 has twenty-two gentle families in three variants, pack 2 twenty bold ones in four.
// Item 1 is the "none" choice.
//
// Everything lines up on the head geometry shared with the faces: cheeks round (320 -/+ 96, 362),
// ear lobes at (320 -/+ 154, 334), the mouth at y 396 (beards leave it open), the neck below the
// chin from y 500. Jaw-hugging pieces stay inside the narrowest jaws of the pack.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "ThumbFraming.h"

namespace art {
namespace {

using namespace head;

// Each value doubles as an index into kTags through DecorTag, so this enum and kTags must list the
// same families in the same order; None is 0 and pairs with "none".
enum Fam {
    None,
    // pack 1
    Blush, Freckles, Tears, Sweat, Sparkles, Hearts, Plaster, Earrings, Flower, Bow, Whiskers, Necklace, Scarf,
    Mask, Mole, Paint, Glitter, Fruit, Headphones, Butterfly, Collar, Cloud,
    // pack 2
    Moustache, Handlebar, Beard, LongBeard, Tie, Scar, Wrinkles, Eyepatch, Bandit, ClownNose, Pipe, Chain,
    Piercing, Tattoo, Stubble, Dizzy
};
// One tag per Fam, 39 in all (None, 22 pack-1 families, 16 pack-2 families); a family added to or
// moved in Fam needs its tag at the same position here.
const char* const kTags[] = {"none", "bl", "frk", "tr", "swt", "spk", "hrt", "pl", "ear", "flw", "bow", "wsk", "nck",
                             "scf", "msk", "mol", "pnt", "gl", "fr", "hp", "bf", "col", "cld",
                             "mus", "hb", "brd", "lbd", "tie", "scr", "wr", "pch", "bnd", "cln", "pip", "chn",
                             "prc", "tat", "stb", "dz"};
// Pack 1's 22 families, which FamilyOf picks from when the style is not bold; the order here
// decides which family a given item number gets.
const Fam kSoftFams[] = {Blush, Freckles, Tears, Sweat, Sparkles, Hearts, Plaster, Earrings, Flower, Bow, Whiskers,
                         Necklace, Scarf, Mask, Mole, Paint, Glitter, Fruit, Headphones, Butterfly, Collar, Cloud};
// Pack 2's 20 families. Scarf, Earrings, Sweat and Blush also appear in pack 1; here their
// branches in DrawDecor also meet v 3, which Scarf, Earrings and Sweat draw as separate designs
// and Blush draws with its last branch.
const Fam kBoldFams[] = {Moustache, Beard, Scarf, Tie, Earrings, Scar, Handlebar, LongBeard, Wrinkles, Eyepatch,
                         Bandit, ClownNose, Pipe, Chain, Piercing, Tattoo, Stubble, Dizzy, Sweat, Blush};
// The list lengths, 22 and 20, are what FamilyOf and VariantOf pass on, so editing a list changes
// which family and variant every later item gets.
constexpr int kSoftN = int(std::size(kSoftFams)), kBoldN = int(std::size(kBoldFams));

// Item 1 is reserved for None; every other item passes the zero-based index item - 1 to Family
// together with the length of the pack's list, and the result indexes that list. Item 2, for
// example, passes index 1.
Fam FamilyOf(int item, const PackStyle& s) {
    if (item == 1) return None;
    return s.bold ? kBoldFams[Family(item - 1, kBoldN)] : kSoftFams[Family(item - 1, kSoftN)];
}

// Uses the same index item - 1 and the same list length as FamilyOf, so one item number fixes both
// its family and its variant; the branches in DrawDecor test v from 0 up to 3.
int VariantOf(int item, const PackStyle& s) { return Round(item - 1, s.bold ? kBoldN : kSoftN); }

// kPink is translucent (alpha 120), so the face shows through blush and hearts; kRed and kGold are
// opaque.
const QColor kPink(232, 112, 128, 120), kRed(206, 56, 76), kGold(214, 170, 60);

// Builds a closed star with 2 * points vertices that alternate between radius r and inner * r.
QPainterPath Star(QPointF c, qreal r, int points = 5, qreal inner = 0.45) {
    QPainterPath star;
    for (int i = 0; i < 2 * points; ++i) {
        // The angle starts at -pi/2, straight up because y grows downward, and steps pi/points;
        // even i lies on the outer radius and odd i on the inner one. A 5-point star therefore
        // gets 10 vertices 36 degrees apart.
        const qreal a = -M_PI / 2 + i * M_PI / points, rr = (i % 2 ? inner : 1.0) * r;
        const QPointF pt = c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
        i == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    return star;
}

// Starts at the bottom tip c + (0, r), sweeps left to the notch at c + (0, -0.4r), then mirrors
// back on the right to the tip, giving a closed outline with the lobes above c.
QPainterPath HeartShape(QPointF c, qreal r) {
    QPainterPath h(c + QPointF(0, r));
    h.cubicTo(c + QPointF(-r * 1.6, 0), c + QPointF(-r * 0.7, -r * 1.4), c + QPointF(0, -r * 0.4));
    h.cubicTo(c + QPointF(r * 0.7, -r * 1.4), c + QPointF(r * 1.6, 0), c + QPointF(0, r));
    return h;
}

// The point sits at top; both halves bulge out to 1.2r and meet at the round bottom top + (0,
// 2.6r), so a drop with r 10 is 26 units tall.
QPainterPath Drop(QPointF top, qreal r) {
    QPainterPath d(top);
    d.cubicTo(top + QPointF(-r * 1.2, r * 1.6), top + QPointF(-r, r * 2.6), top + QPointF(0, r * 2.6));
    d.cubicTo(top + QPointF(r, r * 2.6), top + QPointF(r * 1.2, r * 1.6), top);
    return d;
}

// Equal x and y radius in absolute units, so the corners stay round whatever the rectangle's size.
QPainterPath Rounded(QRectF r, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// Translate, rotate, translate back, so c stays fixed while the path turns; with y pointing down,
// a positive deg turns clockwise on screen.
QPainterPath Rotated(const QPainterPath& path, QPointF c, qreal deg) {
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(deg);
    t.translate(-c.x(), -c.y());
    return t.map(path);
}

// Clears Shape, then outlines it: the piece hides the decoration's own lines behind it.
void Piece(QPainter& p, const QPainterPath& shape, const PackStyle& s, qreal weight) {
    // Punch must come first: stroking first and then clearing would also erase the inner half of
    // the new outline.
    Punch(p, shape);
    Stroke(p, shape, s, weight);
}

// Plain filled circles of radius r with no outline, each one filled separately.
void Dots(QPainter& p, const std::vector<QPointF>& pts, qreal r, const QColor& c) {
    for (const QPointF& pt : pts) FillInk(p, Ellipse(pt, r, r), c);
}

// A scarf / collar band round the neck, from y Top, Depth deep; returns its outline.
QPainterPath NeckBand(qreal top, qreal depth, qreal halfW) {
    // Six points, smoothed and closed. The upper edge runs from top + 6 at +/-halfW down to top +
    // 20 at the centre; the lower edge is 6 wider on each side at top + depth and sags to top +
    // depth + 18. NeckBand(528, 54, 96), for example, spans +/-102 about the centre and y 534 to
    // 600.
    return Smooth({{kCenterX - halfW, top + 6}, {kCenterX, top + 20}, {kCenterX + halfW, top + 6},
                   {kCenterX + halfW + 6, top + depth}, {kCenterX, top + depth + 18}, {kCenterX - halfW - 6, top + depth}}, true);
}

// The outline of a beard round the jaw below the cheekbones, with the mouth left open.
QPainterPath BeardShape(qreal halfW, qreal bottom, qreal top, bool open) {
    // The outer contour runs from the cheekbones at +/-halfW, y top, down to the chin point at y
    // bottom; the inner edge climbs back through top + 50 to a peak at y 376 under the nose, so
    // the upper lip stays clear.
    QPainterPath beard = Smooth({{kCenterX - halfW, top}, {kCenterX - halfW + 4, (top + bottom) / 2},
                                 {kCenterX - halfW * 0.55, bottom - 16}, {kCenterX, bottom},
                                 {kCenterX + halfW * 0.55, bottom - 16}, {kCenterX + halfW - 4, (top + bottom) / 2},
                                 {kCenterX + halfW, top}, {kCenterX + halfW * 0.6, top + 50}, {kCenterX, 376},
                                 {kCenterX - halfW * 0.6, top + 50}}, true);
    // The cut ellipse spans y 378 to 430 and x +/-50, which leaves the mouth line at y 396
    // visible; Stubble and the full beard depend on this opening.
    if (open) beard = beard.subtracted(Ellipse({kCenterX, 404}, 50, 26));
    return beard;
}

}  // namespace

// Item 1 yields "none"; every other item yields its family's tag, so all items of one family share
// a tag whatever their variant.
std::string DecorTag(int item, const PackStyle& s) { return kTags[FamilyOf(item, s)]; }

namespace {

// The part cropped and centred, before the framing keeps the items apart.
QRectF NaturalSquare(int item, const PackStyle& s) {
    // The "none" item has nothing to frame and returns an empty rect.
    if (FamilyOf(item, s) == None) return {};
    // Where the decoration lies, from a quarter-size drawing of it; small pieces keep some of the
    // face round them, so a mole reads as a mole and not as a large dot.
    constexpr qreal kScale = 0.25;
    // The same rectangle as kBox in DecorThumbArea; NaturalSquare clamps its squares inside it.
    const QRectF box(150, 216, 340, 480);
    // At a quarter of the scale the 340 x 480 box becomes an 85 x 120 pixel probe, which keeps the
    // pixel scan below cheap.
    QImage probe(int(box.width() * kScale), int(box.height() * kScale), QImage::Format_ARGB32_Premultiplied);
    // Starting fully transparent means that only pixels the decoration draws can pass the alpha
    // test.
    probe.fill(Qt::transparent);
    {
        QPainter p(&probe);
        p.scale(kScale, kScale);
        // Scaling first and translating second means the translation is given in canvas units, so
        // the box's top-left corner (150, 216) lands on pixel (0, 0).
        p.translate(-box.topLeft());
        DrawDecor(p, item, s);
    }
    // Bounds of the visible pixels in columns [x0, x1).
    auto boundsOf = [&](int x0, int x1) {
        // The bounds start inverted; if no pixel passes the test, right stays -1 and the lambda
        // returns an empty rect.
        int left = x1, top = probe.height(), right = -1, bottom = -1;
        for (int y = 0; y < probe.height(); ++y)
            for (int x = x0; x < x1; ++x)
                if (qAlpha(probe.pixel(x, y)) > 8) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // Pixel indices map back to canvas units by dividing by 0.25, and the + 1 counts the whole
        // last pixel. Columns 10 to 13 and rows 4 to 5, for example, give x 190, width 16, y 232,
        // height 8.
        return right < 0 ? QRectF() : QRectF(box.left() + left / kScale, box.top() + top / kScale,
                                             (right - left + 1) / kScale, (bottom - top + 1) / kScale);
    };
    // The probe column of the head's centre line; a centre at canvas x 320, for example, would
    // give int(170 * 0.25) = 42.
    const int mid = int((kCenterX - box.left()) * kScale);
    const QRectF all = boundsOf(0, probe.width());
    // When nothing visible was drawn there is no square to return.
    if (all.isEmpty()) return {};
    // A pair (two cheeks, two ears...) shows one of its halves: clear of the centre line and
    // about as wide as the other half.
    const QRectF left = boundsOf(0, mid - 2), right = boundsOf(mid + 2, probe.width());
    // A pair needs both halves to be inked, each to stay more than 6 units clear of the centre,
    // their widths to differ by less than 30% of the wider one, and the four-column strip at the
    // centre to be empty. Blush at the cheeks passes; a necklace that crosses the centre fails.
    const bool pair = !left.isEmpty() && !right.isEmpty() && left.right() < kCenterX - 6 && right.left() > kCenterX + 6 &&
                      std::abs(left.width() - right.width()) < 0.3 * std::max(left.width(), right.width()) &&
                      boundsOf(mid - 2, mid + 2).isEmpty();
    // For a pair the left half stands for both, so the thumbnail enlarges one cheek or one ear
    // rather than the whole face.
    const QRectF bounds = pair ? left : all;
    // The side adds 10% plus 8 units of margin and never falls below 48. A 56 x 28 half, for
    // example, gives max(69.6, 38.8, 48) = 69.6.
    const qreal side = std::max({bounds.width() * 1.1 + 8, bounds.height() * 1.1 + 8, 48.0});
    QPointF c = bounds.center();
    // This keeps the square inside the box horizontally. A centre at x 160 with side 70 moves to
    // 185, so the square starts at the box edge, 150. The std::max keeps the upper limit at or
    // above the lower one, which std::clamp requires, when the side is wider than the box.
    c.setX(std::clamp(c.x(), box.left() + side / 2, std::max(box.left() + side / 2, box.right() - side / 2)));
    c.setY(std::clamp(c.y(), box.top() + side / 2, std::max(box.top() + side / 2, box.bottom() - side / 2)));
    // The square is centred on the clamped point; for pairs it is not centred on the whole
    // decoration.
    return QRectF(c.x() - side / 2, c.y() - side / 2, side, side);
}

}  // namespace

// Draws item for pack s in canvas units onto p, which the caller has set up; NaturalSquare and the
// thumbnail framing call it with their own transforms.
void DrawDecor(QPainter& p, int item, const PackStyle& s) {
    const Fam fam = FamilyOf(item, s);
    if (fam == None) return;
    const int v = VariantOf(item, s);
    // The generator depends on the pack, the "decor" key and the item. cheekY and cheekDX take its
    // first two draws, before any family draws its own values.
    ItemRng rng(s.pack, "decor", item);
    // Odd items draw their one-sided pieces on the +x side and even items on the -x side; item 3,
    // for example, puts its tear right of the centre.
    const qreal side = (item % 2) ? 1 : -1;
    // The cheek centre is jittered by up to 6 units vertically and 5 horizontally around (+/-96,
    // 364).
    const qreal cheekY = 364 + rng.Uniform(-6, 6), cheekDX = 96 + rng.Uniform(-5, 5);
    const QPointF cheek(kCenterX + side * cheekDX, cheekY);
    // The ear lobe on the item's side, fixed at 154 units out and y 334; Piercing v 3 builds its
    // rings from it.
    const QPointF lobe(kCenterX + side * 154, 334);
    // Calls draw with -1 and then +1, so paired pieces are drawn left side first.
    auto both = [](auto draw) {
        draw(-1.0);
        draw(1.0);
    };

    switch (fam) {
    // ---------------------------------------------------------------- pack 1
    case Blush:
        // The three blush styles are a hatched oval, a flat translucent pink disc and three short
        // slashes.
        both([&](qreal sd) {
            const QPointF c(kCenterX + sd * cheekDX, cheekY);
            if (v == 0) {
                const QPainterPath b = Ellipse(c, 28, 14);
                Hatch(p, b, s, 4.5, 70, 0.45);
            } else if (v == 1) {
                FillInk(p, Ellipse(c, 22, 18), kPink);
            } else {
                // Each slash rises 16 units over a run of 8, and the slashes sit 14 apart; the
                // first goes from c + (-18, 8) to c + (-10, -8).
                for (int k = 0; k < 3; ++k) Stroke(p, Line(c + QPointF(-18 + k * 14, 8), c + QPointF(-10 + k * 14, -8)), s, 0.6);
            }
        });
        break;
    case Freckles:
        both([&](qreal sd) {
            // Seven freckles per cheek, or three larger ones (radius 4.5) for v 2; v 1 draws small
            // stars in their place.
            for (int k = 0; k < (v == 2 ? 3 : 7); ++k) {
                // Scatter reaches +/-24 units horizontally around 10 units inside the cheek centre
                // and from 20 above to 2 below the cheek line, so the freckles sit a little above
                // the cheek.
                const QPointF pt(kCenterX + sd * (cheekDX - 10 + rng.Uniform(-24, 24)), cheekY - 8 + rng.Uniform(-12, 10));
                if (v == 1) FillInk(p, Star(pt, 5), s.accent);
                else FillInk(p, Ellipse(pt, v == 2 ? 4.5 : 2.4, v == 2 ? 4.5 : 2.4), s.accent);
            }
        });
        // Only v 0 also scatters three dots across the nose bridge at y 310 to 320.
        if (v == 0) Dots(p, {{kCenterX - 14, 312}, {kCenterX + 12, 310}, {kCenterX - 4, 320}}, 2.2, s.accent);
        break;
    case Tears: {
        // The tear starts 24 units below the eye line, 8 units outside the eye centre, on the
        // item's side.
        const QPointF top(kCenterX + side * (kEyeDX + 8), kEyeY + 24);
        if (v == 0) {
            Piece(p, Drop(top, 10), s, 0.8);
            // A small oval is cleared inside the drop as a highlight, 18 units below its point.
            Punch(p, Ellipse(top + QPointF(-3, 18), 2.5, 4));
        } else if (v == 1) {
            both([&](qreal sd) {
                const QPointF t(kCenterX + sd * (kEyeDX + 4), kEyeY + 22);
                // Each side gets a wavy main stream 120 units long plus a thinner, shorter one 16
                // units further out, both bent outward by sd.
                Stroke(p, Smooth({t, t + QPointF(sd * 6, 40), t + QPointF(-sd * 2, 80), t + QPointF(sd * 4, 120)}), s, 1.6);
                Stroke(p, Smooth({t + QPointF(sd * 16, 0), t + QPointF(sd * 20, 30), t + QPointF(sd * 14, 70)}), s, 1.0);
            });
        } else {
            // Three drops shrink to radius 8, 6.5 and 5, step down 34 units each and drift 10
            // units outward each.
            for (int k = 0; k < 3; ++k) Piece(p, Drop(top + QPointF(side * k * 10, k * 34), 8 - k * 1.5), s, 0.7);
        }
        break;
    }
    case Sweat: {
        // The temple point 132 units out at y 236, where every sweat style except v 3 sits.
        const QPointF t(kCenterX + side * 132, 236);
        if (v == 0) {
            const QPainterPath d = Drop(t, 14);
            Piece(p, d, s, 0.9);
            Punch(p, Ellipse(t + QPointF(-4, 24), 3, 6));
        } else if (v == 1) {
            // The drops trail inward (-side) and downward, 22 units across and 14 down per drop.
            for (int k = 0; k < 3; ++k) Piece(p, Drop(t + QPointF(-side * k * 22, k * 14), 7), s, 0.7);
        } else if (v == 3) {
            // v 3 is only reached in pack 2, whose families run to four variants; it puts a drop
            // at each temple.
            both([&](qreal sd) { Piece(p, Drop({kCenterX + sd * 128, 240}, 9), s, 0.8); });
        } else {
            // The cartoon "nervous" mark: three strokes fanning out at the temple.
            for (int k = 0; k < 3; ++k) {
                // Angles of -40, 0 and 40 degrees; mirroring the cosine by side fans the strokes
                // away from the face, each running from 14 to 36 units out from t.
                const qreal a = (-40 + k * 40) * M_PI / 180;
                const QPointF d(side * std::cos(a), std::sin(a));
                Stroke(p, Line(t + d * 14, t + d * 36), s, 1.1);
            }
        }
        break;
    }
    case Sparkles: {
        // The sparkles sit 128 units out at y 260, beside the upper face.
        const QPointF c(kCenterX + side * 128, 260);
        if (v == 0) {
            for (int k = 0; k < 3; ++k) {
                // The stars zigzag: odd k shifts 20 units outward, and each star is 34 units lower
                // and 3 units smaller than the one before.
                const QPointF pt = c + QPointF(side * (k % 2) * 20, k * 34 - 10);
                FillInk(p, Star(pt, 16 - k * 3, 4, 0.28), s.accent);
            }
        } else if (v == 1) {
            both([&](qreal sd) {
                // Four outlined stars per side alternate between 124 and 138 units out, 26 units
                // apart vertically, with radius cycling 8, 11, 14.
                for (int k = 0; k < 4; ++k)
                    Stroke(p, Star({kCenterX + sd * (124 + (k % 2) * 14), 236.0 + k * 26}, 8 + (k % 3) * 3, 5), s, 0.6);
            });
        } else {
            // A single gold star on the jittered cheek, filled first and then outlined.
            const QPainterPath st = Star(cheek, 22, 5, 0.5);
            FillInk(p, st, kGold);
            Stroke(p, st, s, 0.8);
        }
        break;
    }
    case Hearts:
        if (v == 0) {
            const QPainterPath h = HeartShape(cheek, 16);
            FillInk(p, h, kRed);
            Stroke(p, h, s, 0.6);
        } else if (v == 1) {
            for (int k = 0; k < 4; ++k) {
                // The column of hearts sits on the side opposite the item's side (-side); the
                // hearts shrink from radius 9 to 6, and odd k is filled red while even k is only
                // outlined.
                const QPainterPath h = HeartShape(QPointF(kCenterX - side * (120 + (k % 2) * 18), 250.0 + k * 28), 9 - k);
                k % 2 ? FillInk(p, h, kRed) : Stroke(p, h, s, 0.6);
            }
        } else {
            both([&](qreal sd) {
                const QPainterPath h = HeartShape({kCenterX + sd * cheekDX, cheekY - 4}, 20);
                FillInk(p, h, kPink);
                Hatch(p, h, s, 5, 60, 0.35);
            });
        }
        break;
    case Plaster: {
        // v 0 sits on the cheek, v 1 on the nose bridge at y 322 and v 2 at the forehead 60 units
        // out.
        const QPointF c = v == 0 ? cheek : v == 1 ? QPointF(kCenterX, 322) : QPointF(kCenterX + side * 60, 236);
        // v 1 stays level; the others tilt toward the item's side, by 30 degrees for v 0 and by
        // -14 for v 2.
        const qreal turn = v == 1 ? 0 : side * (v == 0 ? 30 : -14);
        auto plaster = [&](qreal deg) {
            // The band is 72 x 22, centred on c, then turned about c; Piece clears what lies under
            // it.
            const QPainterPath band = Rotated(Rounded(QRectF(c.x() - 36, c.y() - 11, 72, 22), 10), c, deg);
            Piece(p, band, s, 0.8);
            const QPainterPath pad = Rotated(Rounded(QRectF(c.x() - 11, c.y() - 9, 22, 18), 3), c, deg);
            // The pad's hatch angle adds the plaster's own turn, so the hatch keeps the same slant
            // relative to the plaster.
            Hatch(p, pad, s, 3.5, deg + 45, 0.35);
            Stroke(p, pad, s, 0.5);
        };
        plaster(turn);
        // v 0 lays a second plaster at 90 degrees over the first; that plaster's Piece clears the
        // first one's lines, so the cross looks layered.
        if (v == 0) plaster(turn + 90);
        break;
    }
    case Earrings:
        both([&](qreal sd) {
            const QPointF l(kCenterX + sd * 154, 334);
            if (v == 0) {
                // A plain hoop hanging 18 units below the lobe; it is drawn heavier in bold packs.
                Stroke(p, Ellipse(l + QPointF(0, 18), 10, 16), s, s.bold ? 1.6 : 1.2);
            } else if (v == 1) {  // a pearl stud with a pearl drop
                for (const QPointF& c : {l + QPointF(0, 4), l + QPointF(0, 26)}) {
                    // The lower circle, 26 units below the lobe, is the larger drop (radius 9);
                    // the stud 4 units below the lobe has radius 6.
                    const qreal r = c.y() > l.y() + 10 ? 9 : 6;
                    FillInk(p, Ellipse(c, r, r), QColor(240, 236, 226));
                    Stroke(p, Ellipse(c, r, r), s, 0.6);
                    // Clears a small glint in the upper-left of each pearl.
                    Punch(p, Ellipse(c + QPointF(-r * 0.35, -r * 0.35), r * 0.25, r * 0.25));
                }
                // The link runs from the stud's bottom (4 + 6 = 10) to the drop's top (26 - 9 =
                // 17).
                Stroke(p, Line(l + QPointF(0, 10), l + QPointF(0, 17)), s, 0.5);
            } else if (v == 2) {
                // A wire 22 units long; the heart, centred 34 units down with radius 10, hangs
                // with its notch close to the wire's end.
                Stroke(p, Line(l, l + QPointF(0, 22)), s, 0.5);
                const QPainterPath h = HeartShape(l + QPointF(0, 34), 10);
                FillInk(p, h, kRed);
                Stroke(p, h, s, 0.5);
            } else {
                // Pack 2's heavy gold drops.
                Stroke(p, Line(l, l + QPointF(0, 12)), s, 0.6);
                const QPainterPath d = Drop(l + QPointF(0, 12), 8);
                FillInk(p, d, kGold);
                Stroke(p, d, s, 0.8);
            }
        });
        break;
    case Flower: {
        // The petals lie on a ring of radius r, each a Piece of radius 0.75r, so every new petal
        // clears the last one's outline and they overlap like layers; the gold centre (0.55r) goes
        // on last.
        auto bloom = [&](QPointF c, qreal r, int petals) {
            for (int k = 0; k < petals; ++k) {
                const qreal a = k * 2 * M_PI / petals;
                Piece(p, Ellipse(c + QPointF(std::cos(a) * r, std::sin(a) * r), r * 0.75, r * 0.75), s, 0.6);
            }
            FillInk(p, Ellipse(c, r * 0.55, r * 0.55), kGold);
            Stroke(p, Ellipse(c, r * 0.55, r * 0.55), s, 0.5);
        };
        if (v == 0) {
            const QPointF c(kCenterX + side * 146, 244);
            // The leaf is drawn before the bloom so that the petals' Pieces cover its root.
            QPainterPath leaf = Smooth({c, c + QPointF(side * 30, 20), c + QPointF(side * 44, 40), c + QPointF(side * 10, 30)}, true);
            Piece(p, leaf, s, 0.6);
            bloom(c, 15, 5);
        } else if (v == 1) {
            // Three small blooms run down the side opposite the item's side, shrinking from radius
            // 6 to 4 as they move outward and down.
            for (int k = 0; k < 3; ++k) bloom(QPointF(kCenterX - side * (96 + k * 16), 350.0 + k * 18), 6 - k, 5);
        } else {
            // A daisy chain round the neck.
            for (int k = 0; k < 7; ++k) {
                // Seven blooms spread evenly from 90 left to 90 right of the centre; the sine sags
                // the chain from y 560 at the ends to 590 in the middle.
                const qreal t = k / 6.0;
                bloom(QPointF(kCenterX - 90 + t * 180, 560 + 30 * std::sin(t * M_PI)), 9, 6);
            }
        }
        break;
    }
    case Bow: {
        auto bow = [&](QPointF c, qreal r, bool dots) {
            // Each loop is one cubic that leaves c, swings out to 1.6r and returns to c, so the
            // bow has two closed lobes meeting at the knot.
            QPainterPath b(c);
            b.cubicTo(c + QPointF(-r * 1.6, -r * 1.2), c + QPointF(-r * 1.6, r * 1.2), c);
            b.cubicTo(c + QPointF(r * 1.6, -r * 1.2), c + QPointF(r * 1.6, r * 1.2), c);
            Piece(p, b, s, 0.9);
            // Dotted bows get four small accent dots; the plain bow is hatched at 30 degrees.
            if (dots) Dots(p, {c + QPointF(-r * 0.8, -r * 0.2), c + QPointF(-r * 0.6, r * 0.35), c + QPointF(r * 0.8, -r * 0.2), c + QPointF(r * 0.6, r * 0.35)}, r * 0.09, s.accent);
            else Hatch(p, b, s, 4, 30, 0.35);
            // The knot is filled last so that it covers where the two loops meet.
            FillInk(p, Ellipse(c, r * 0.25, r * 0.3), s.accent);
        };
        if (v == 0) bow(QPointF(kCenterX + side * 128, 240), 26, false);
        else if (v == 1) {
            // v 1 hangs its bow from a ribbon across the neck, with the bow centred 2 units below
            // the ribbon's lowest point.
            Stroke(p, Curve({kCenterX - 48, 548}, {kCenterX, 566}, {kCenterX + 48, 548}), s, 1.6);
            bow(QPointF(kCenterX, 568), 22, true);
        } else bow(QPointF(kCenterX - side * 128, 244), 20, true);
        break;
    }
    case Whiskers:
        both([&](qreal sd) {
            for (int k = -1; k <= 1; ++k) {
                // Three whiskers per side run from 62 to 132 units out; the inner ends are 12
                // apart (y 340 to 364) and the outer ends 22 apart (y 320 to 364), so they fan
                // out.
                const QPointF a(kCenterX + sd * 62, 352 + k * 12), b(kCenterX + sd * 132, 342 + k * 22);
                if (v == 2) {
                    // The dotted pen is set inside save/restore so that later strokes keep the
                    // default ink pen.
                    QPen pen = InkPen(s, 0.6);
                    pen.setStyle(Qt::DotLine);
                    p.save();
                    p.setPen(pen);
                    p.drawLine(a, b);
                    p.restore();
                } else {
                    Stroke(p, Curve(a, (a + b) / 2 + QPointF(0, -6), b), s, 0.6);
                }
            }
        });
        // v 1 adds a heart-shaped nose tip at y 326.
        if (v == 1) FillInk(p, HeartShape({kCenterX, 326}, 10), s.accent);
        break;
    case Necklace: {
        // The quadratic control point at y 620 makes the chain sag to about y 580 in the middle.
        const QPainterPath chain = Curve({kCenterX - 60, 540}, {kCenterX, 620}, {kCenterX + 60, 540});
        if (v == 0) {
            for (int k = 0; k <= 16; ++k) {
                // 17 pearls placed at equal fractions of the curve; each Piece clears the previous
                // pearl's edge, so they overlap like a strand.
                const QPainterPath pearl = Ellipse(chain.pointAtPercent(k / 16.0), 6, 6);
                Piece(p, pearl, s, 0.5);
            }
        } else if (v == 1) {
            Stroke(p, chain, s, 0.4);
            // The heart hangs 14 units below the chain's midpoint.
            const QPointF bottom = chain.pointAtPercent(0.5);
            const QPainterPath h = HeartShape(bottom + QPointF(0, 14), 14);
            FillInk(p, h, kGold);
            Stroke(p, h, s, 0.7);
        } else {
            // The choker band is filled with no outline, and the star charm hangs below it at y
            // 568.
            QPainterPath band = Rounded(QRectF(kCenterX - 50, 540, 100, 14), 6);
            FillInk(p, band, s.accent);
            const QPainterPath charm = Star({kCenterX, 568}, 12);
            FillInk(p, charm, kGold);
            Stroke(p, charm, s, 0.6);
        }
        break;
    }
    case Scarf: {
        // Long tail on one side, two tails, a chunky wrap, or a knot in front.
        const QPainterPath band = NeckBand(528, v == 2 ? 84 : 54, v == 2 ? 110 : 96);
        QPainterPath tail;
        // A single tail hanging on the item's side from y 570, 110 long.
        if (v == 0) tail = Rounded(QRectF(kCenterX + side * 44 - 26, 570, 52, 110), 8);
        if (v == 1) {
            // Two tails of different lengths, tilted apart about their top centres by 12 and -8
            // degrees.
            tail = Rotated(Rounded(QRectF(kCenterX - 70, 570, 46, 100), 8), {kCenterX - 47, 570}, 12)
                       .united(Rotated(Rounded(QRectF(kCenterX + 24, 570, 46, 120), 8), {kCenterX + 47, 570}, -8));
        }
        // v 3 is only reached in pack 2: a knot ellipse with one tail swung 16 degrees toward the
        // item's side.
        if (v == 3) tail = Ellipse({kCenterX, 600}, 26, 22).united(Rotated(Rounded(QRectF(kCenterX - 20, 610, 40, 86), 8), {kCenterX, 610}, side * 16));
        // v 2 has no tail, so the band alone is used; uniting band and tail gives Piece one
        // outline for the whole scarf.
        const QPainterPath all = tail.isEmpty() ? band : band.united(tail);
        Piece(p, all, s, 1.0);
        p.save();
        // The clip keeps the stripes and dots inside the scarf, and restore lifts the clip before
        // the fringe is drawn.
        p.setClipPath(all);
        if (v == 0) {
            // Stripes 9 high every 22 units, accent-coloured in bold packs and red in pack 1.
            for (qreal y = 540; y < 700; y += 22) FillInk(p, Rounded(QRectF(100, y, 440, 9), 0), s.bold ? s.accent : kRed);
        } else if (v == 1) {
            // A 16-unit grid of dots clipped to the scarf.
            for (qreal y = 536; y < 700; y += 16)
                for (qreal x = 200; x < 440; x += 16) FillInk(p, Ellipse({x + (int(y) % 32 ? 8 : 0), y}, 3, 3), s.accent);
        } else if (v == 2) {
            // Two hatch passes at +30 and -30 degrees give a knitted cross-hatch.
            Hatch(p, all, s, 8, 30, 0.5);
            Hatch(p, all, s, 8, -30, 0.5);
        } else {
            Hatch(p, all, s, 5, 90, 0.6);
        }
        p.restore();
        // Fringe at the end of the tail.
        for (int k = 0; k < (v == 0 ? 6 : 0); ++k) {
            const qreal x = kCenterX + side * 44 - 22 + k * 9;
            Stroke(p, Line({x, 680}, {x, 694}), s, 0.5);
        }
        break;
    }
    case Mask: {
        // v 1 is narrower (76); v 2 hangs lower, to y 500.
        const qreal wm = v == 1 ? 76 : 104, bottom = v == 2 ? 500 : 468;
        // v 2 is a four-point bandana shape; the others are a six-point mask with sides that step
        // in by 8 toward the chin.
        const QPainterPath mask = v == 2 ? Smooth({{kCenterX - 112, 346}, {kCenterX, 338}, {kCenterX + 112, 346}, {kCenterX, bottom}}, true)
                                         : Smooth({{kCenterX - wm, 352}, {kCenterX, 340}, {kCenterX + wm, 352},
                                                   {kCenterX + wm - 8, 430}, {kCenterX, bottom}, {kCenterX - wm + 8, 430}}, true);
        Piece(p, mask, s, 1.0);
        // The ear loops run from the mask's edge at y 356 to (+/-158, 320), near the ears.
        both([&](qreal sd) { Stroke(p, Curve({kCenterX + sd * wm, 356}, {kCenterX + sd * 140, 344}, {kCenterX + sd * 158, 320}), s, 0.6); });
        if (v == 0) {
            for (int k = 0; k < 3; ++k) Stroke(p, Curve({kCenterX - 84, 378.0 + k * 22}, {kCenterX, 372.0 + k * 24}, {kCenterX + 84, 378.0 + k * 22}), s, 0.45);
        } else if (v == 1) {
            // A cat's mouth and whisker dots.
            QPainterPath m(QPointF(kCenterX - 24, 404));
            m.quadTo(kCenterX - 12, 418, kCenterX, 404);
            m.quadTo(kCenterX + 12, 418, kCenterX + 24, 404);
            Stroke(p, m, s, 0.8);
            Dots(p, {{kCenterX - 50, 396}, {kCenterX - 60, 410}, {kCenterX + 50, 396}, {kCenterX + 60, 410}}, 2.6, s.accent);
        } else {
            p.save();
            p.setClipPath(mask);
            // A 6 x 8 grid of small hearts, with odd rows shifted by 14 and the grid clipped to
            // the mask.
            for (int r = 0; r < 6; ++r)
                for (int k = 0; k < 8; ++k)
                    FillInk(p, HeartShape({kCenterX - 98 + k * 28 + (r % 2) * 14, 356.0 + r * 20}, 5), kRed);
            p.restore();
        }
        break;
    }
    case Mole:
        // v 0 is a mole near the mouth, v 1 a small heart on the opposite side, v 2 two dots on
        // the item's side.
        if (v == 0) FillInk(p, Ellipse({kCenterX + side * 64, 378}, 4, 4), s.accent);
        else if (v == 1) FillInk(p, HeartShape({kCenterX - side * 30, 372}, 6), s.accent);
        else Dots(p, {{kCenterX + side * 84, 336}, {kCenterX + side * 70, 428}}, 3.5, s.accent);
        // A hint of a glint keeps the dot from looking like a hole.
        break;
    case Paint:
        if (v == 0) {  // a rainbow on the cheek
            for (int k = 0; k < 4; ++k) {
                QPainterPath arc;
                // Four nested arcs, each inset by 6 per side; angles 0 to 180 run
                // counter-clockwise from three o'clock, so each arc is the upper half of its
                // ellipse. Bands alternate between thick (1.4) and thin (0.6).
                arc.arcMoveTo(QRectF(cheek.x() - 30 + k * 6, cheek.y() - 24 + k * 6, 60 - k * 12, 48 - k * 12), 0);
                arc.arcTo(QRectF(cheek.x() - 30 + k * 6, cheek.y() - 24 + k * 6, 60 - k * 12, 48 - k * 12), 0, 180);
                Stroke(p, arc, s, k % 2 ? 0.6 : 1.4);
            }
        } else if (v == 1) {  // a lightning bolt over one eye
            // The bolt zigzags down from the forehead (y 226) to a point at y 360; every x is
            // mirrored by side.
            QPainterPath bolt(QPointF(kCenterX + side * 80, 226));
            bolt.lineTo(kCenterX + side * 50, 300);
            bolt.lineTo(kCenterX + side * 70, 300);
            bolt.lineTo(kCenterX + side * 44, 360);
            bolt.lineTo(kCenterX + side * 92, 286);
            bolt.lineTo(kCenterX + side * 72, 286);
            bolt.closeSubpath();
            FillInk(p, bolt, kGold);
            Stroke(p, bolt, s, 0.7);
        } else {  // moon and star
            // A crescent made by cutting a disc shifted by (8, -6) out of the cheek disc; the star
            // then sits 32 units out on the item's side.
            const QPainterPath moon = Ellipse(cheek, 18, 18).subtracted(Ellipse(cheek + QPointF(8, -6), 15, 15));
            FillInk(p, moon, s.accent);
            FillInk(p, Star(cheek + QPointF(side * 32, -22), 8), s.accent);
        }
        break;
    case Glitter:
        both([&](qreal sd) {
            for (int k = 0; k < 9; ++k) {
                // Nine angles from 20 to 164 degrees in 18-degree steps; their sines are positive,
                // so the dots form an arc under each eye.
                const qreal a = (20 + k * 18) * M_PI / 180;
                // v 0 uses a fixed radius of 46; the others cycle 36, 44, 52.
                const qreal r = v == 0 ? 46 : 36 + (k % 3) * 8;
                // v 2 squeezes the arc to 80% of its width.
                const QPointF pt(kCenterX + sd * (kEyeDX + std::cos(a) * r * (v == 2 ? 0.8 : 1)), kEyeY + std::sin(a) * r);
                if (v == 1) FillInk(p, Star(pt, 5, 4, 0.3), s.accent);
                else FillInk(p, Ellipse(pt, v == 2 ? 3.5 : 2, v == 2 ? 3.5 : 2), v == 2 ? kGold : s.accent);
            }
        });
        break;
    case Fruit: {
        // The fruit sits 4 units above the jittered cheek.
        const QPointF c = cheek + QPointF(0, -4);
        if (v == 0) {  // cherries
            // Two cherries at +/-12; each is filled red and then outlined.
            for (qreal dx : {-12.0, 12.0}) {
                FillInk(p, Ellipse(c + QPointF(dx, 12), 10, 10), kRed);
                Stroke(p, Ellipse(c + QPointF(dx, 12), 10, 10), s, 0.5);
                // The stems bend from each cherry top to a shared point at c + (4, -24).
                Stroke(p, Curve(c + QPointF(dx, 2), c + QPointF(dx * 0.3, -16), c + QPointF(4, -24)), s, 0.6);
            }
        } else if (v == 1) {  // a strawberry
            // A six-point berry, widest at the top (y -14 to -10) and pointed at the bottom (y
            // 22).
            const QPainterPath berry = Smooth({c + QPointF(-18, -10), c + QPointF(0, -14), c + QPointF(18, -10), c + QPointF(10, 14), c + QPointF(0, 22), c + QPointF(-10, 14)}, true);
            FillInk(p, berry, kRed);
            Stroke(p, berry, s, 0.6);
            // Pale seeds, drawn after the outline so that they sit on top of it.
            Dots(p, {c + QPointF(-6, -2), c + QPointF(6, -2), c + QPointF(0, 8), c + QPointF(-8, 8), c + QPointF(8, 8)}, 1.5, QColor(250, 230, 160));
            // An outlined star at the berry's top stands for the leafy cap.
            Stroke(p, Star(c + QPointF(0, -14), 10, 5, 0.3), s, 0.5);
        } else {  // a lemon slice
            const QPainterPath slice = Ellipse(c, 18, 18);
            FillInk(p, slice, QColor(240, 210, 80, 200));
            Stroke(p, slice, s, 0.7);
            // Six spokes, 60 degrees apart and 14 long, inside the slice's radius of 18.
            for (int k = 0; k < 6; ++k) Stroke(p, Line(c, c + QPointF(std::cos(k * M_PI / 3) * 14, std::sin(k * M_PI / 3) * 14)), s, 0.4);
        }
        break;
    }
    case Headphones: {
        // v 1 draws earbuds and leaves the switch early; the over-ear styles share the band code
        // below.
        if (v == 1) {  // earbuds and their wires
            both([&](qreal sd) {
                const QPointF bud(kCenterX + sd * 154, 330);
                Piece(p, Ellipse(bud, 9, 9), s, 0.8);
                // Each wire runs from the bottom of its bud down to the centre at y 640, where the
                // single cord continues to 690.
                Stroke(p, Smooth({bud + QPointF(0, 9), {kCenterX + sd * 150, 460}, {kCenterX + sd * 60, 600}, {kCenterX, 640}}), s, 0.5);
            });
            Stroke(p, Line({kCenterX, 640}, {kCenterX, 690}), s, 0.6);
            break;
        }
        // The band's control point drops 10 units per variant, so v 2 hangs lower than v 0.
        QPainterPath band = Curve({kCenterX - 110, 560}, {kCenterX, 640.0 + v * 10}, {kCenterX + 110, 560});
        Stroke(p, band, s, 1.4);
        both([&](qreal sd) {
            // v 2 has oval cups; the others have rounded 36 x 56 cups, 112 units out.
            const QPainterPath cup = v == 2 ? Ellipse({kCenterX + sd * 112, 546}, 20, 30) : Rounded(QRectF(kCenterX + sd * 112 - 18, 520, 36, 56), 14);
            Piece(p, cup, s, 1.0);
            if (v == 0) FillInk(p, Ellipse({kCenterX + sd * 112, 548}, 8, 14), s.accent);
            else Hatch(p, cup, s, 5, 45, 0.4);
        });
        break;
    }
    case Butterfly: {
        // v 1 is a ladybird and leaves the switch early; the other variants share the butterfly
        // code below.
        if (v == 1) {  // a ladybird on the cheek
            const QPainterPath shell = Ellipse(cheek, 15, 17);
            FillInk(p, shell, kRed);
            Stroke(p, shell, s, 0.7);
            Stroke(p, Line(cheek + QPointF(0, -17), cheek + QPointF(0, 17)), s, 0.5);
            FillInk(p, Ellipse(cheek + QPointF(0, -18), 8, 6), s.accent);
            Dots(p, {cheek + QPointF(-7, -4), cheek + QPointF(7, -4), cheek + QPointF(-6, 8), cheek + QPointF(6, 8)}, 3, s.accent);
            break;
        }
        // v 2 sits at the temple; the others sit on the cheek.
        const QPointF c = v == 2 ? QPointF(kCenterX + side * 130, 240) : cheek;
        const qreal r = v == 1 ? 12 : 18;
        QPainterPath wings;
        // Two lobes on each side, an upper one and a smaller lower one, all added to a single
        // path.
        for (qreal sd : {-1.0, 1.0}) {
            wings.addPath(Ellipse(c + QPointF(sd * r * 0.9, -r * 0.5), r * 0.9, r * 0.7));
            wings.addPath(Ellipse(c + QPointF(sd * r * 0.7, r * 0.6), r * 0.6, r * 0.5));
        }
        // simplified merges the overlapping lobes, so Piece draws only the outer contour.
        wings = wings.simplified();
        Piece(p, wings, s, 0.7);
        if (v != 1) Hatch(p, wings, s, 4, 20, 0.35);
        // The body is a thin rounded bar, 1.8r tall, filled last over the wings.
        FillInk(p, Rounded(QRectF(c.x() - 2.5, c.y() - r * 0.9, 5, r * 1.8), 2.5), s.accent);
        // The two antennae start at the top of the body and curl outward.
        Stroke(p, Curve(c + QPointF(0, -r * 0.9), c + QPointF(-4, -r * 1.3), c + QPointF(-8, -r * 1.4)), s, 0.4);
        Stroke(p, Curve(c + QPointF(0, -r * 0.9), c + QPointF(4, -r * 1.3), c + QPointF(8, -r * 1.4)), s, 0.4);
        break;
    }
    case Collar: {
        if (v == 0) {  // a ruffled pierrot collar
            QPainterPath ruff;
            for (int k = 0; k < 9; ++k) {
                const qreal x = kCenterX - 128 + k * 32;
                // Nine ellipses 32 apart; the ones further from the middle sit higher, up to 12
                // units at the ends (y 548 against 560).
                ruff.addEllipse(QPointF(x, 560 + std::abs(k - 4) * -3.0), 20, 16);
            }
            ruff = ruff.simplified();
            Piece(p, ruff, s, 0.9);
            // Pleat lines through each ruffle's centre.
            for (int k = 0; k < 9; ++k) Stroke(p, Line({kCenterX - 128 + k * 32.0, 552}, {kCenterX - 128 + k * 32.0, 572}), s, 0.4);
        } else if (v == 1) {  // a round Peter Pan collar
            both([&](qreal sd) {
                // Each flap runs from the centre at y 548 out to 86 units, curling back to 10
                // units from the centre at y 586.
                const QPainterPath c = Smooth({{kCenterX, 548}, {kCenterX + sd * 60, 536}, {kCenterX + sd * 86, 560},
                                               {kCenterX + sd * 60, 600}, {kCenterX + sd * 10, 586}}, true);
                Piece(p, c, s, 0.9);
                Stroke(p, Smooth({{kCenterX + sd * 14, 580}, {kCenterX + sd * 58, 590}, {kCenterX + sd * 76, 562}}), s, 0.4);
            });
        } else {  // a lace choker
            // A 104 x 16 band with eight small open loops hanging below it at y 556.
            const QPainterPath band = Rounded(QRectF(kCenterX - 52, 536, 104, 16), 6);
            Piece(p, band, s, 0.8);
            for (int k = 0; k < 8; ++k) Stroke(p, Ellipse({kCenterX - 42 + k * 12.0, 556}, 5, 4), s, 0.4);
        }
        break;
    }
    case Cloud: {
        // v 0 floats at the temple; the others sit on the cheek.
        const QPointF c = v == 0 ? QPointF(kCenterX + side * 118, 244) : cheek;
        const qreal r = v == 2 ? 9 : 14;
        // Four overlapping ellipses united into one shape: a wide top and two side puffs, over a
        // flat base.
        QPainterPath cloud = Ellipse(c, r * 1.3, r).united(Ellipse(c + QPointF(-r * 1.2, r * 0.4), r * 0.8, r * 0.7))
                                 .united(Ellipse(c + QPointF(r * 1.2, r * 0.4), r * 0.8, r * 0.7))
                                 .united(Ellipse(c + QPointF(0, r * 0.6), r * 1.4, r * 0.6));
        Piece(p, cloud, s, 0.7);
        // v 1 adds three slanted rain strokes below the cloud.
        if (v == 1) for (int k = 0; k < 3; ++k) Stroke(p, Line(c + QPointF(-10 + k * 10, r * 1.5), c + QPointF(-14 + k * 10, r * 2.6)), s, 0.6);
        // v 2 adds a small star beside the smaller cloud.
        if (v == 2) FillInk(p, Star(c + QPointF(side * 30, 20), 7), s.accent);
        break;
    }
    // ---------------------------------------------------------------- pack 2
    case Moustache: {
        // Walrus, chevron, toothbrush, pencil.
        QPainterPath m;
        // Every moustache is given as its left half only (x below the centre) and united with its
        // MirrorX counterpart into one shape.
        if (v == 0) {
            m = Smooth({{kCenterX, 350}, {kCenterX - 40, 344}, {kCenterX - 74, 370}, {kCenterX - 66, 398},
                        {kCenterX - 40, 386}, {kCenterX - 20, 392}, {kCenterX, 378}}, true);
        } else if (v == 1) {
            m = Smooth({{kCenterX, 346}, {kCenterX - 30, 344}, {kCenterX - 50, 366}, {kCenterX - 52, 388}, {kCenterX - 26, 380}, {kCenterX, 378}}, true);
        } else if (v == 2) {
            m = Rounded(QRectF(kCenterX - 24, 350, 28, 22), 4);
        } else {
            m = Smooth({{kCenterX - 4, 364}, {kCenterX - 40, 362}, {kCenterX - 62, 372}, {kCenterX - 40, 370}, {kCenterX - 4, 370}}, true);
        }
        // Filled in one pass with no outline, so the seam between the halves does not show.
        const QPainterPath all = m.united(MirrorX(m));
        FillInk(p, all, s.accent);
        if (v == 0) {
            // v 0 adds translucent white hair lines clipped to the moustache; restore drops both
            // the clip and the white pen.
            p.save();
            p.setClipPath(all);
            for (int k = -6; k <= 6; ++k) {
                QPen pen(QColor(255, 255, 255, 140), 1.2);
                p.setPen(pen);
                // The lines fan out, 10 units apart at the top and 12 at the bottom.
                p.drawLine(QPointF(kCenterX + k * 10, 360), QPointF(kCenterX + k * 12, 392));
            }
            p.restore();
        }
        break;
    }
    case Handlebar: {
        // Curled tips: handlebar, imperial, fu manchu, horseshoe.
        QPainterPath m;
        if (v == 0) {
            // The extra points past x -84 trace the curled tip of the handlebar.
            m = Smooth({{kCenterX, 356}, {kCenterX - 40, 352}, {kCenterX - 70, 368}, {kCenterX - 96, 348}, {kCenterX - 92, 334},
                        {kCenterX - 84, 344}, {kCenterX - 92, 356}, {kCenterX - 70, 378}, {kCenterX - 30, 374}, {kCenterX, 372}}, true);
        } else if (v == 1) {
            m = Smooth({{kCenterX, 354}, {kCenterX - 40, 350}, {kCenterX - 80, 360}, {kCenterX - 110, 320}, {kCenterX - 76, 368},
                        {kCenterX - 30, 372}, {kCenterX, 370}}, true);
        } else if (v == 2) {
            m = Smooth({{kCenterX, 354}, {kCenterX - 36, 354}, {kCenterX - 50, 380}, {kCenterX - 56, 450}, {kCenterX - 46, 470},
                        {kCenterX - 40, 446}, {kCenterX - 36, 384}, {kCenterX - 20, 370}, {kCenterX, 368}}, true);
        } else {
            m = Smooth({{kCenterX, 350}, {kCenterX - 40, 350}, {kCenterX - 60, 380}, {kCenterX - 62, 470}, {kCenterX - 44, 470},
                        {kCenterX - 42, 386}, {kCenterX - 24, 370}, {kCenterX, 368}}, true);
        }
        // Only the left half is given; uniting it with its mirror fills both sides without a seam.
        FillInk(p, m.united(MirrorX(m)), s.accent);
        break;
    }
    case Beard: {
        // Full, goatee, chinstrap, mutton chops.
        if (v == 0) {
            // The full beard's width varies per item from 100 to 112.
            const QPainterPath b = BeardShape(rng.Uniform(100, 112), 530, 330, true);
            // Two hatch passes, at 80 and 100 degrees with different spacing, build a denser,
            // crossing texture.
            Hatch(p, b, s, 5, 80, 0.55);
            Hatch(p, b, s, 9, 100, 0.4);
            Stroke(p, b, s, 0.7);
        } else if (v == 1) {
            // The goatee runs from y 430 to the chin point at 520; a short moustache half is
            // mirrored above it.
            const QPainterPath g = Smooth({{kCenterX - 30, 430}, {kCenterX - 26, 480}, {kCenterX, 520}, {kCenterX + 26, 480}, {kCenterX + 30, 430}, {kCenterX, 440}}, true);
            FillInk(p, g, s.accent);
            const QPainterPath m = Smooth({{kCenterX, 360}, {kCenterX - 50, 362}, {kCenterX - 44, 380}, {kCenterX, 372}}, true);
            FillInk(p, m.united(MirrorX(m)), s.accent);
        } else if (v == 2) {
            // The chinstrap is a ring: a smaller beard outline cut from a larger one, both with
            // the mouth closed.
            QPainterPath strap = BeardShape(104, 520, 330, false).subtracted(BeardShape(84, 496, 316, false));
            FillInk(p, strap, s.accent);
        } else {
            both([&](qreal sd) {
                // Each chop runs from the cheekbone at y 320 down to y 446, out to 110 units at
                // most.
                const QPainterPath chop = Smooth({{kCenterX + sd * 104, 320}, {kCenterX + sd * 110, 400}, {kCenterX + sd * 90, 446},
                                                  {kCenterX + sd * 56, 430}, {kCenterX + sd * 70, 380}, {kCenterX + sd * 84, 320}}, true);
                FillInk(p, chop, s.accent);
            });
        }
        break;
    }
    case LongBeard: {
        // Wizard, forked, braided, soul patch with a square chin beard.
        if (v == 0) {
            // Reaches to y 690 near the bottom of the layer box; the mouth ellipse is cut out as
            // in BeardShape.
            const QPainterPath b = Smooth({{kCenterX - 100, 340}, {kCenterX - 96, 460}, {kCenterX - 50, 600}, {kCenterX, 690},
                                           {kCenterX + 50, 600}, {kCenterX + 96, 460}, {kCenterX + 100, 340}, {kCenterX, 380}}, true)
                                        .subtracted(Ellipse({kCenterX, 404}, 46, 24));
            Piece(p, b, s, 0.9);
            // Nine hair strands, 18 apart at the top and converging toward the tip.
            for (int k = -4; k <= 4; ++k)
                Stroke(p, Smooth({{kCenterX + k * 18.0, 430}, {kCenterX + k * 14.0 + 6, 540}, {kCenterX + k * 6.0, 660}}), s, 0.45);
        } else if (v == 1) {
            const QPainterPath b = Smooth({{kCenterX - 96, 340}, {kCenterX - 90, 480}, {kCenterX - 50, 620}, {kCenterX - 16, 560},
                                           {kCenterX, 520}, {kCenterX + 16, 560}, {kCenterX + 50, 620}, {kCenterX + 90, 480},
                                           {kCenterX + 96, 340}, {kCenterX, 380}}, true)
                                        .subtracted(Ellipse({kCenterX, 404}, 46, 24));
            FillInk(p, b, s.accent);
            // The two side curves are punched out of the filled beard to break up the dark mass.
            Punch(p, Curve({kCenterX - 40, 470}, {kCenterX - 30, 540}, {kCenterX - 46, 600}).united(Curve({kCenterX + 40, 470}, {kCenterX + 30, 540}, {kCenterX + 46, 600})));
        } else if (v == 2) {
            // The cheek beard feeds a braid of five beads running from y 512 to 632, each Piece
            // hiding the one above it.
            const QPainterPath b = BeardShape(96, 500, 340, true);
            Hatch(p, b, s, 6, 90, 0.5);
            Stroke(p, b, s, 0.7);
            // Each bead's Piece clears the bead above, so the braid reads as overlapping links.
            for (int k = 0; k < 5; ++k) Piece(p, Ellipse({kCenterX, 512.0 + k * 30}, 14, 16), s, 0.8);
            FillInk(p, Rounded(QRectF(kCenterX - 12, 660, 24, 12), 4), s.accent);
        } else {
            // A small diamond patch under the lip, above the square chin beard at y 476 to 536.
            FillInk(p, Smooth({{kCenterX - 10, 440}, {kCenterX, 460}, {kCenterX + 10, 440}, {kCenterX, 434}}, true), s.accent);
            const QPainterPath sq = Rounded(QRectF(kCenterX - 40, 476, 80, 60), 10);
            Hatch(p, sq, s, 4, 90, 0.6);
            Stroke(p, sq, s, 0.6);
        }
        break;
    }
    case Tie: {
        if (v == 0) {  // a neck tie
            // The knot overlaps the top of the blade by 2 units (600 to 602).
            const QPainterPath knot = Smooth({{kCenterX - 16, 576}, {kCenterX + 16, 576}, {kCenterX + 10, 602}, {kCenterX - 10, 602}}, true);
            const QPainterPath blade = Smooth({{kCenterX - 10, 600}, {kCenterX + 10, 600}, {kCenterX + 24, 670}, {kCenterX, 696}, {kCenterX - 24, 670}}, true);
            // The blade is drawn first and striped through a clip; the knot's Piece then clears
            // the blade's top edge so that the knot lies on top.
            Piece(p, blade, s, 1.0);
            p.save();
            p.setClipPath(blade);
            // Diagonal stripes, each rising 30 units across the blade, clipped to the blade.
            for (int k = 0; k < 8; ++k) Stroke(p, Line({kCenterX - 40, 600.0 + k * 14}, {kCenterX + 40, 630.0 + k * 14}), s, 0.9);
            p.restore();
            Piece(p, knot, s, 1.0);
            FillInk(p, knot, s.accent);
        } else if (v == 1) {  // a bow tie
            // Two triangles meeting at the centre, y 562 to 618, forming one path.
            QPainterPath bow(QPointF(kCenterX, 590));
            bow.lineTo(kCenterX - 56, 562);
            bow.lineTo(kCenterX - 56, 618);
            bow.closeSubpath();
            bow.moveTo(kCenterX, 590);
            bow.lineTo(kCenterX + 56, 562);
            bow.lineTo(kCenterX + 56, 618);
            bow.closeSubpath();
            FillInk(p, bow, s.accent);
            FillInk(p, Rounded(QRectF(kCenterX - 12, 576, 24, 28), 6), s.accent);
            // White dots placed on both wings after the knot.
            Dots(p, {{kCenterX - 38, 578}, {kCenterX - 30, 602}, {kCenterX + 38, 578}, {kCenterX + 30, 602}}, 4, QColor(250, 250, 250));
        } else if (v == 2) {  // a bolo tie
            // The cord hangs from the collar to the clasp at y 600.
            Stroke(p, Curve({kCenterX - 50, 556}, {kCenterX, 600}, {kCenterX + 50, 556}), s, 0.6);
            const QPainterPath clasp = Ellipse({kCenterX, 600}, 16, 20);
            FillInk(p, clasp, kGold);
            Stroke(p, clasp, s, 0.9);
            // Two cord ends hang from the clasp with small tips at y 676 to 692.
            both([&](qreal sd) {
                Stroke(p, Line({kCenterX + sd * 6, 620}, {kCenterX + sd * 10, 680}), s, 0.6);
                FillInk(p, Rounded(QRectF(kCenterX + sd * 10 - 4, 676, 8, 16), 3), s.accent);
            });
        } else {  // a cravat
            // Eight points, smoothed and closed, with a split tail from y 660 to 680.
            const QPainterPath c = Smooth({{kCenterX - 50, 560}, {kCenterX, 580}, {kCenterX + 50, 560}, {kCenterX + 30, 620},
                                           {kCenterX + 20, 680}, {kCenterX, 660}, {kCenterX - 20, 680}, {kCenterX - 30, 620}}, true);
            Piece(p, c, s, 1.0);
            for (int k = -2; k <= 2; ++k) Stroke(p, Curve({kCenterX + k * 14.0, 584}, {kCenterX + k * 8.0, 620}, {kCenterX + k * 6.0, 660}), s, 0.4);
            FillInk(p, Ellipse({kCenterX, 600}, 7, 7), kGold);
        }
        break;
    }
    case Scar: {
        // Draws a line from a to b and crosses it with the given number of stitches, spaced evenly
        // between the ends.
        auto stitched = [&](QPointF a, QPointF b, int stitches) {
            Stroke(p, Line(a, b), s, 0.8);
            // The step along the scar: with 5 stitches it is one sixth of b - a, so no stitch
            // lands on an end.
            const QPointF d = (b - a) / (stitches + 1);
            // A unit normal times 9, so each stitch is 18 long; e.g. v 0 steps about (8.7, 13.3)
            // per stitch.
            const QPointF n = QPointF(-d.y(), d.x()) / std::hypot(d.x(), d.y()) * 9;
            for (int k = 1; k <= stitches; ++k) Stroke(p, Line(a + d * k - n, a + d * k + n), s, 0.5);
        };
        // v 0 runs down the cheek, v 1 through the brow and eye, v 2 is two crossing scars.
        if (v == 0) stitched({kCenterX + side * 60, 330}, {kCenterX + side * 112, 410}, 5);
        else if (v == 1) stitched({kCenterX + side * kEyeDX, 228}, {kCenterX + side * (kEyeDX + 6), 330}, 4);
        else if (v == 2) {
            stitched({kCenterX + side * 70, 350}, {kCenterX + side * 120, 400}, 3);
            stitched({kCenterX + side * 120, 350}, {kCenterX + side * 70, 400}, 3);
        } else {
            // A lip scar that crosses the centre toward the other side, plus a short scar at the
            // brow.
            Stroke(p, Smooth({{kCenterX - side * 40, 450}, {kCenterX - side * 10, 470}, {kCenterX + side * 30, 452}}), s, 1.2);
            Stroke(p, Line({kCenterX + side * 90, 250}, {kCenterX + side * 120, 290}), s, 1.2);
        }
        break;
    }
    case Wrinkles:
        both([&](qreal sd) {
            // Three short lines fanning out from the outer eye corner, about 112 to 134 units out.
            if (v == 0) {  // crow's feet
                for (int k = -1; k <= 1; ++k) Stroke(p, Line({kCenterX + sd * 112, 276 + k * 4.0}, {kCenterX + sd * 134, 268 + k * 12.0}), s, 0.45);
            } else if (v == 1) {  // smile lines
                Stroke(p, Smooth({{kCenterX + sd * 44, 344}, {kCenterX + sd * 60, 380}, {kCenterX + sd * 58, 420}}), s, 0.7);
                Stroke(p, Smooth({{kCenterX + sd * 38, 440}, {kCenterX + sd * 42, 460}}), s, 0.45);
            } else if (v == 2) {  // bags under the eyes
                // Two curves under each eye, the lower one narrower and lighter.
                Stroke(p, Curve({kCenterX + sd * (kEyeDX - 28), 306}, {kCenterX + sd * kEyeDX, 322}, {kCenterX + sd * (kEyeDX + 28), 304}), s, 0.5);
                Stroke(p, Curve({kCenterX + sd * (kEyeDX - 20), 316}, {kCenterX + sd * kEyeDX, 330}, {kCenterX + sd * (kEyeDX + 20), 314}), s, 0.4);
            } else {  // every line of a long life
                for (int k = -1; k <= 1; ++k) Stroke(p, Line({kCenterX + sd * 112, 276 + k * 4.0}, {kCenterX + sd * 134, 268 + k * 12.0}), s, 0.45);
                Stroke(p, Smooth({{kCenterX + sd * 44, 344}, {kCenterX + sd * 60, 380}, {kCenterX + sd * 58, 420}}), s, 0.7);
                Stroke(p, Curve({kCenterX + sd * 40, 500}, {kCenterX + sd * 30, 520}, {kCenterX + sd * 44, 540}), s, 0.5);
            }
        });
        break;
    case Eyepatch: {
        const QPointF c(kCenterX + side * kEyeDX, kEyeY + 4);
        // The ternary picks an ellipse, a star or a heart; v 3 then replaces it with a rounded
        // bar.
        QPainterPath patch = v == 2 ? HeartShape(c + QPointF(0, -4), 30) : v == 1 ? Star(c, 42, 5, 0.55) : Ellipse(c, 36, 30);
        if (v == 3) patch = Rounded(QRectF(c.x() - 38, c.y() - 18, 76, 36), 8);
        // The straps are drawn first so that the patch covers their inner ends; one runs up across
        // the face and the other out to the ear.
        Stroke(p, Line(c + QPointF(-side * 30, -20), c + QPointF(-side * 110, -46)), s, 0.9);
        Stroke(p, Line(c + QPointF(side * 30, -10), c + QPointF(side * 90, 10)), s, 0.9);
        // The bandage (v 3) is white; the other patches use the accent colour.
        FillInk(p, patch, v == 3 ? QColor(250, 250, 250) : s.accent);
        Stroke(p, patch, s, 0.8);
        // Only the oval patch gets a pale glint.
        if (v == 0) FillInk(p, Ellipse(c + QPointF(-10, -8), 6, 4), QColor(240, 240, 240));
        if (v == 3) Hatch(p, patch, s, 5, 45, 0.4);
        break;
    }
    case Bandit: {
        if (v == 1) {  // a masquerade mask with swept-up tips
            // v 1 is a masquerade mask that leaves the switch early; the other variants share the
            // code below.
            QPainterPath mask = Smooth({{kCenterX - 158, 218}, {kCenterX - 100, 250}, {kCenterX - 62, 246}, {kCenterX, 266},
                                        {kCenterX + 62, 246}, {kCenterX + 100, 250}, {kCenterX + 158, 218}, {kCenterX + 120, 296},
                                        {kCenterX + 62, 304}, {kCenterX, 290}, {kCenterX - 62, 304}, {kCenterX - 120, 296}}, true);
            // The eye holes are cut at +/-kEyeDX on the eye line, so the eyes drawn beneath show
            // through.
            mask = mask.subtracted(Ellipse({kCenterX - kEyeDX, kEyeY}, 26, 14)).subtracted(Ellipse({kCenterX + kEyeDX, kEyeY}, 26, 14));
            FillInk(p, mask, kRed);
            Hatch(p, mask, s, 5, 30, 0.4);
            Stroke(p, mask, s, 0.8);
            break;
        }
        if (v == 0) {  // the eye mask
            // v 0 is the eye mask; its holes are one unit taller than the masquerade's.
            const QPainterPath mask = Smooth({{kCenterX - 140, 262}, {kCenterX - 62, 244}, {kCenterX, 262}, {kCenterX + 62, 244},
                                              {kCenterX + 140, 262}, {kCenterX + 118, 300}, {kCenterX + 62, 308}, {kCenterX, 288},
                                              {kCenterX - 62, 308}, {kCenterX - 118, 300}}, true)
                                           .subtracted(Ellipse({kCenterX - kEyeDX, kEyeY}, 26, 15))
                                           .subtracted(Ellipse({kCenterX + kEyeDX, kEyeY}, 26, 15));
            FillInk(p, mask, v == 0 ? s.accent : kRed);
            Stroke(p, mask, s, 0.6);
            // Tie ends trail outward past the temples.
            both([&](qreal sd) { Stroke(p, Curve({kCenterX + sd * 140, 262}, {kCenterX + sd * 160, 280}, {kCenterX + sd * 168, 300}), s, 0.9); });
        } else {  // the bandana over the mouth
            // The bandana runs from the nose (y 326) down to a point at 520.
            const QPainterPath cloth = Smooth({{kCenterX - 130, 330}, {kCenterX, 326}, {kCenterX + 130, 330}, {kCenterX + 110, 430},
                                               {kCenterX, 520}, {kCenterX - 110, 430}}, true);
            Piece(p, cloth, s, 1.0);
            p.save();
            p.setClipPath(cloth);
            // v 2 has an open-dot pattern on a 28 x 24 grid; v 3 has diagonal hatching.
            if (v == 2) {
                for (int r = 0; r < 8; ++r)
                    for (int k = 0; k < 10; ++k) Stroke(p, Ellipse({kCenterX - 130 + k * 28.0 + (r % 2) * 14, 340.0 + r * 24}, 5, 5), s, 0.5);
            } else {
                Hatch(p, cloth, s, 7, 45, 0.5);
            }
            p.restore();
        }
        break;
    }
    case ClownNose: {
        // The nose is centred on the face's nose tip, so it sits over the drawn nose.
        const QPointF c(kCenterX, kNoseTipY);
        // The radius grows with the variant: 18, 21, 24, 27.
        const qreal r = 18 + v * 3;
        const QPainterPath nose = Ellipse(c, r, r);
        FillInk(p, nose, v == 3 ? s.accent : kRed);
        Stroke(p, nose, s, 0.8);
        // A small glint is cleared at the upper left.
        Punch(p, Ellipse(c + QPointF(-r * 0.35, -r * 0.4), r * 0.22, r * 0.14));
        // v 1 adds translucent red circles on both cheeks.
        if (v == 1) both([&](qreal sd) { FillInk(p, Ellipse({kCenterX + sd * cheekDX, cheekY}, 22, 22), QColor(206, 56, 76, 150)); });
        if (v == 2) both([&](qreal sd) {
            // v 2 adds small four-point stars above and below each eye.
            FillInk(p, Star({kCenterX + sd * kEyeDX, kEyeY - 36}, 10, 4, 0.3), s.accent);
            FillInk(p, Star({kCenterX + sd * kEyeDX, kEyeY + 40}, 10, 4, 0.3), s.accent);
        });
        if (v == 3) {
            // v 3 adds a wide painted smile below the mouth.
            QPainterPath sm = Curve({kCenterX - 80, 400}, {kCenterX, 470}, {kCenterX + 80, 400});
            Stroke(p, sm, s, 1.6);
        }
        break;
    }
    case Pipe: {
        // A mouth corner 30 units toward the item's side, on the mouth line at y 404.
        const QPointF m(kCenterX + side * 30, 404);
        if (v == 0) {  // a pipe
            // A curved stem leading to the bowl 70 units out.
            Stroke(p, Curve(m, m + QPointF(side * 40, 16), m + QPointF(side * 70, 16)), s, 2.0);
            const QPainterPath bowl = Rounded(QRectF(m.x() + side * 70 - 16, m.y() - 20, 32, 44), 10);
            FillInk(p, bowl, s.accent);
            for (int k = 0; k < 3; ++k) {
                // Three curls rising from the bowl, 22 units apart.
                const QPointF c = m + QPointF(side * 70, -30 - k * 22);
                Stroke(p, Curve(c, c + QPointF(10, -10), c + QPointF(0, -20)), s, 0.5);
            }
        } else if (v == 1) {  // a rose between the teeth
            // The stem crosses the mouth, with the rose at the end on the item's side.
            Stroke(p, Line(m + QPointF(-side * 60, 4), m + QPointF(side * 60, -6)), s, 1.0);
            const QPointF r = m + QPointF(side * 76, -10);
            FillInk(p, Ellipse(r, 18, 16), kRed);
            Stroke(p, Ellipse(r, 18, 16), s, 0.7);
            Stroke(p, Curve(r + QPointF(-6, 0), r + QPointF(0, -8), r + QPointF(6, 2)), s, 0.5);
            // The leaf is a closed, smoothed path hanging the other way from the mouth corner.
            Piece(p, Smooth({m, m + QPointF(-side * 20, 20), m + QPointF(-side * 34, 14)}, true), s, 0.5);
        } else if (v == 2) {  // a toothpick
            Stroke(p, Line(m, m + QPointF(side * 60, -14)), s, 0.6);
        } else {  // a lollipop
            // A straight stick down and out to the candy, centred 70 units across and 40 down.
            Stroke(p, Line(m, m + QPointF(side * 56, 30)), s, 0.8);
            const QPointF c = m + QPointF(side * 70, 40);
            QPainterPath swirl;
            // 41 points stepping 0.45 rad and 0.5 in radius, so the spiral grows from 2 to 22, the
            // same radius as the disc behind it.
            for (int k = 0; k <= 40; ++k) {
                const qreal a = k * 0.45, rr = 2 + k * 0.5;
                const QPointF pt = c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
                k == 0 ? swirl.moveTo(pt) : swirl.lineTo(pt);
            }
            FillInk(p, Ellipse(c, 22, 22), QColor(232, 112, 128, 160));
            Stroke(p, swirl, s, 0.6);
        }
        break;
    }
    case Chain: {
        // The control point moves 8 lower per variant, so the chain sags further as v grows.
        const QPainterPath chain = Curve({kCenterX - 70, 540}, {kCenterX, 650.0 + v * 8}, {kCenterX + 70, 540});
        const int links = 14;
        for (int k = 0; k <= links; ++k) {
            // 15 links placed at equal fractions along the curve.
            const QPointF pt = chain.pointAtPercent(qreal(k) / links);
            // v 1 uses solid beads and v 3 tiny rings; the other variants alternate upright and
            // flat ovals like chain links.
            if (v == 1) FillInk(p, Ellipse(pt, 6, 6), s.accent);
            else if (v == 3) Stroke(p, Ellipse(pt, 3, 3), s, 0.5);
            else Stroke(p, k % 2 ? Ellipse(pt, 4, 7) : Ellipse(pt, 7, 4), s, v == 2 ? 1.0 : 0.6);
        }
        if (v == 3) Stroke(p, Curve({kCenterX - 60, 552}, {kCenterX, 620}, {kCenterX + 60, 552}), s, 1.2);
        // The charm hangs below the chain's midpoint, further for higher variants (22 + 6v).
        const QPointF bottom = chain.pointAtPercent(0.5) + QPointF(0, 22 + v * 6);
        QPainterPath charm;
        if (v == 0) charm = Ellipse(bottom, 24, 24);
        else if (v == 1) charm = Star(bottom, 28);
        else if (v == 2) {
            // v 2 is a cross made of two overlapping rectangles, merged by simplified so that the
            // outline has no inner edges.
            charm.addRect(QRectF(bottom.x() - 5, bottom.y() - 20, 10, 40));
            charm.addRect(QRectF(bottom.x() - 16, bottom.y() - 10, 32, 10));
            charm = charm.simplified();
        } else charm = Rounded(QRectF(bottom.x() - 22, bottom.y() - 14, 44, 28), 6);
        FillInk(p, charm, kGold);
        Stroke(p, charm, s, 0.8);
        if (v == 3) Stroke(p, Line(bottom + QPointF(-12, 0), bottom + QPointF(12, 0)), s, 0.6);
        break;
    }
    case Piercing: {
        if (v == 0) {  // a nose ring
            // The ring sits on the nostril on the item's side, just below the nose tip.
            Stroke(p, Ellipse({kCenterX + side * 16, kNoseTipY + 14}, 8, 8), s, 0.8);
        } else if (v == 1) {  // a brow bar
            // A bar through the outer brow, with a bead at each end.
            const QPointF a(kCenterX + side * (kEyeDX + 24), 224), b(kCenterX + side * (kEyeDX + 30), 250);
            Stroke(p, Line(a, b), s, 0.6);
            FillInk(p, Ellipse(a, 4, 4), s.accent);
            FillInk(p, Ellipse(b, 4, 4), s.accent);
        } else if (v == 2) {  // a lip ring and a septum
            Stroke(p, Ellipse({kCenterX + side * 20, 420}, 7, 7), s, 0.8);
            Stroke(p, Curve({kCenterX - 8, kNoseTipY + 14}, {kCenterX, kNoseTipY + 26}, {kCenterX + 8, kNoseTipY + 14}), s, 0.8);
        } else {  // an ear full of rings
            // Four rings climb the ear 16 apart, each 2 units further inward.
            for (int k = 0; k < 4; ++k) Stroke(p, Ellipse(lobe + QPointF(-side * k * 2, 8 - k * 16), 7, 7), s, 0.7);
        }
        break;
    }
    case Tattoo: {
        if (v == 0) {  // a teardrop under the eye
            // A filled drop just below the outer corner of the eye.
            FillInk(p, Drop({kCenterX + side * (kEyeDX + 14), kEyeY + 36}, 6), s.accent);
        } else if (v == 1) {  // a star at the temple
            Stroke(p, Star({kCenterX + side * 122, 258}, 16), s, 0.8);
        } else if (v == 2) {  // a anchor on the neck
            const QPointF c(kCenterX + side * 28, 540);
            Stroke(p, Line(c + QPointF(0, -22), c + QPointF(0, 20)), s, 0.8);
            Stroke(p, Curve(c + QPointF(-16, 8), c + QPointF(0, 30), c + QPointF(16, 8)), s, 0.8);
            Stroke(p, Ellipse(c + QPointF(0, -26), 5, 5), s, 0.6);
            Stroke(p, Line(c + QPointF(-10, -12), c + QPointF(10, -12)), s, 0.7);
        } else {  // tribal lines on the cheek
            for (int k = 0; k < 3; ++k)
                FillInk(p, Smooth({cheek + QPointF(-30 + k * 14, -20), cheek + QPointF(-18 + k * 14, 0), cheek + QPointF(-30 + k * 14, 20), cheek + QPointF(-24 + k * 14, 0)}, true), s.accent);
        }
        break;
    }
    case Stubble: {
        // The sampling width grows by 4 per variant.
        const qreal w = 96 + v * 4;
        // v 2 confines the stubble to the chin; the other variants use the open-mouth beard
        // outline, starting higher or lower.
        const QPainterPath area = v == 2 ? Smooth({{kCenterX - 50, 430}, {kCenterX, 520}, {kCenterX + 50, 430}, {kCenterX, 440}}, true)
                                          : BeardShape(w, v == 3 ? 540 : 520, v == 1 ? 400 : 340, true);
        // These are attempts, not dots: only the samples that land inside the area are drawn, so
        // the number of visible dots varies.
        const int n = v == 1 ? 200 : 320;
        for (int i = 0; i < n; ++i) {
            // Samples cover x +/-w and y 330 to 560, a box around every stubble area.
            const QPointF pt(kCenterX + rng.Uniform(-w, w), rng.Uniform(330, 560));
            if (area.contains(pt)) FillInk(p, Ellipse(pt, 1.4, 1.4), s.accent);
        }
        if (v == 3) Stroke(p, area, s, 0.4);
        break;
    }
    case Dizzy: {
        if (v == 1) {  // an orbit with two stars riding it
            // An ellipse as the orbit, with two stars of different sizes riding on it.
            const QPointF c(kCenterX + side * 110, 240);
            Stroke(p, Ellipse(c, 50, 16), s, 0.7);
            FillInk(p, Star(c + QPointF(-44, 6), 12), s.accent);
            FillInk(p, Star(c + QPointF(40, -8), 9), s.accent);
        } else if (v == 0) {  // stars circling by the head
            for (int k = 0; k < 4; ++k) {
                // Four stars 90 degrees apart with an offset of 0.4 rad, on a flat 30 x 14 ellipse
                // near the temple.
                const qreal a = k * M_PI / 2 + 0.4;
                const QPointF c(kCenterX + side * 120 + std::cos(a) * 30, 250 + std::sin(a) * 14);
                v == 0 ? FillInk(p, Star(c, 10), s.accent) : Stroke(p, Star(c, 10), s, 0.7);
            }
        } else if (v == 2) {  // spiral eyes
            both([&](qreal sd) {
                QPainterPath sp;
                for (int k = 0; k <= 50; ++k) {
                    // 51 points stepping 0.4 rad, with the radius growing from 1 to 23, centred on
                    // each eye.
                    const qreal a = k * 0.4, r = 1 + k * 0.44;
                    const QPointF pt(kCenterX + sd * kEyeDX + std::cos(a) * r, kEyeY + std::sin(a) * r);
                    k == 0 ? sp.moveTo(pt) : sp.lineTo(pt);
                }
                Stroke(p, sp, s, 0.6);
            });
        } else {  // a bump with a bandage cross
            // A bandage cross on the forehead: the vertical strip's Piece clears the horizontal
            // one beneath it.
            const QPointF c(kCenterX + side * 80, 232);
            Piece(p, Rounded(QRectF(c.x() - 30, c.y() - 8, 60, 16), 6), s, 0.8);
            Piece(p, Rounded(QRectF(c.x() - 8, c.y() - 26, 16, 52), 6), s, 0.8);
        }
        break;
    }
    case None: break;
    }
}

// Returns the thumbnail area of the item in canvas units, using the framing object of the item's
// pack.
QRectF DecorThumbArea(int item, const PackStyle& s) {
    // sync: the layer box of the layout table.
    static const QRect kBox = QRect(150, 216, 340, 480);
    // Each framing object is built on the first call and kept for later calls; it pairs the pack's
    // drawing with NaturalSquare for that pack's style.
    static ThumbFraming soft(kBox, [](QPainter& p, int i) { DrawDecor(p, i, StyleForPack(1)); },
                             [](int i) { return NaturalSquare(i, StyleForPack(1)); });
    static ThumbFraming bold(kBox, [](QPainter& p, int i) { DrawDecor(p, i, StyleForPack(2)); },
                             [](int i) { return NaturalSquare(i, StyleForPack(2)); });
    // Picks the object by s.bold alone, so any bold style is framed with pack 2's drawings.
    return (s.bold ? bold : soft).Area(item);
}

}  // namespace art
