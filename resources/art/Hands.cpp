// Hands: the figure's lower half entering from the bottom of the canvas. The neck continues the
// face box's neck down to a collar, the shoulders widen into a garment (fifteen kinds) and one or
// two hands make a gesture or hold something (sixteen kinds). An item's garment and gesture come
// from its number modulo 15 and 16, so every item below 240 is its own pair; which side the hand
// is on and the pose's angles come from ItemRng.
//
// Everything above the face box's bottom edge within the jaw is hidden by the face's mask, so
// gestures stay below the chin or beside the face. Hands, sleeves and held things clear what lies
// behind them in this layer (Punch) before their outline is drawn, so the garment's lines never
// show through a hand.
#include <QTransform>
#include <cmath>

#include "Art.h"
#include "ThumbFraming.h"

namespace art {
namespace {

using namespace head;

// Garments in a fixed order. kGarments is their count (15) and serves as the modulus in LayoutOf,
// so reordering the list changes which garment every item gets.
enum Garment { Tee, VNeck, Shirt, Hoodie, Turtle, Breton, Dress, Overalls, Blazer, Sweater, Tank, Sailor,
               Cardigan, Puffer, Kimono, kGarments };
// Gestures in a fixed order. kGestures (16) is the modulus in LayoutOf and also sets how many
// items pass before the side, shift and wristband cycles advance.
enum Gesture { Down, Wave, Peace, Thumb, Point, Okay, Rock, Cheer, Cup, Flower, Phone, IceCream, Balloon,
               Mic, Book, HeartHands, kGestures };
// How the arms are finished. SleeveOf picks one per garment, and HangingArms and DrawArm draw
// hems, cuffs or shoulder lines to match.
enum Sleeve { LongSleeve, ShortSleeve, Bare };

constexpr qreal kBottom = 1150;  // a little below the layer box, so no outline ends inside it

// Everything an item's drawing depends on, worked out once so the thumbnail crop agrees with it.
struct Layout {
    // Always i % kGarments, so never kGarments itself.
    Garment garment;
    // Always i % kGestures. Down and HeartHands leave the figure without a single raised hand.
    Gesture gesture;
    qreal side;        // +1: the gesturing hand is on the right of the canvas
    // The neckline's centre height: 606 plus a draw from -4 to 6, so it lies between 602 and 612.
    qreal collarY;
    // Drawn from 196 to 228. TorsoOutline, TorsoArea, HangingArms and DrawArm all measure outward
    // from kCenterX by this amount.
    qreal shoulderW;   // half width at the shoulders
    // 690 plus a draw from -8 to 8. The armpits sit 80 below it and the torso widens 110 below it.
    qreal shoulderY;
    QPointF wrist;     // the gesturing hand's wrist (canvas units)
    // Where the raised arm bends. DrawArm joins shoulder to elbow to wrist with capsules.
    QPointF elbow;
    qreal angle;       // degrees, the hand's tilt (0: fingers up), in the hand's own mirrored frame
    // Between 1.15 and 1.3. HandFrame scales every hand-frame coordinate by it, and the hand code
    // divides its stroke weights by it so outlines keep their canvas weight.
    qreal scale;
    // (i / 15) % 3, so 0, 1 or 2. It changes every 15 items, out of step with the 16-item gesture
    // cycle.
    int variant;       // a second choice inside the gesture (flower kind, cup pattern...)
    int wristband;     // 0 none, 1 a watch, 2 beads, 3 a sweatband
    QRectF focus;      // what the thumbnail shows
};

// Tee, VNeck, Breton and Overalls get short sleeves. Dress and Tank leave the arm bare. Every
// other garment, including the kGarments count, falls to long sleeves.
Sleeve SleeveOf(Garment g) {
    switch (g) {
    case Tee: case VNeck: case Breton: case Overalls: return ShortSleeve;
    case Dress: case Tank: return Bare;
    default: return LongSleeve;
    }
}

// item starts at 1, so i = item - 1 is non-negative and the moduli stay in range. Example: item 20
// gives i = 19, garment 19 % 15 = Turtle, gesture 19 % 16 = Thumb, side -1 (19 / 16 = 1 is odd),
// variant (19 / 15) % 3 = 1, wristband (1 + 0) % 4 = 1, a watch.
Layout LayoutOf(int item) {
    ItemRng rng(0, "hand", item);
    Layout l{};
    const int i = item - 1;
    l.garment = static_cast<Garment>(i % kGarments);
    l.gesture = static_cast<Gesture>(i % kGestures);
    // Items 1 to 16 raise the right hand, 17 to 32 the left, and so on in blocks of 16, so each
    // gesture appears on both sides in turn.
    l.side = ((i / kGestures) % 2) ? -1 : 1;
    l.collarY = 606 + rng.Uniform(-4, 6);
    l.shoulderW = rng.Uniform(196, 228);
    l.shoulderY = 690 + rng.Uniform(-8, 8);
    l.scale = rng.Uniform(1.15, 1.3);
    l.variant = (i / kGarments) % 3;
    // Adds one extra step every 64 items, so the band kind does not repeat in lockstep with the
    // side. Example: i = 70 gives 4 + 1 = 5, and 5 % 4 = 1, a watch. Items 1 to 16 always have
    // none.
    l.wristband = (i / kGestures + i / (4 * kGestures)) % 4;
    const qreal sd = l.side;
    // Each case below is written for the right-hand side. at() mirrors the horizontal offset by
    // sd, so a left-side item lands at the same distance left of kCenterX.
    auto at = [&](qreal dx, qreal y) { return QPointF(kCenterX + sd * dx, y); };
    switch (l.gesture) {
    // No raised hand. DrawHand never reaches DrawHeld for Down, so wrist stays a placeholder. The
    // thumbnail is a fixed 460-wide square starting 60 above the collar.
    case Down:
        l.wrist = at(0, 0);
        l.focus = QRectF(kCenterX - 230, l.collarY - 60, 460, 460);
        return l;
    // Open-hand signs rise beside the face, 226 to 262 out from centre and 730 to 790 down. The
    // elbow is outside the shoulder and 170 to 200 below the wrist, so the forearm slants up and
    // inward.
    case Wave: case Peace: case Point: case Okay: case Rock:
        l.wrist = at(rng.Uniform(226, 262), rng.Uniform(730, 790));
        l.angle = rng.Uniform(-4, 22);
        l.elbow = at(l.shoulderW + rng.Uniform(40, 60), l.wrist.y() + rng.Uniform(170, 200));
        break;
    // The thumbs-up fist sits lower and a little nearer the body than the open-hand signs.
    case Thumb:
        l.wrist = at(rng.Uniform(196, 236), rng.Uniform(800, 840));
        l.angle = rng.Uniform(-6, 8);
        l.elbow = at(l.shoulderW + 36, l.wrist.y() + 170);
        break;
    // The highest wrist of any gesture, 680 to 720, for a raised fist with burst lines.
    case Cheer:
        l.wrist = at(rng.Uniform(246, 270), rng.Uniform(680, 720));
        l.angle = rng.Uniform(4, 16);
        l.elbow = at(l.shoulderW + 56, l.wrist.y() + 180);
        break;
    // Held objects are brought in close to the chest, 120 to 160 from centre and low at 880 to
    // 910, with a shorter forearm.
    case Cup: case Phone: case Mic:
        l.wrist = at(rng.Uniform(120, 160), rng.Uniform(880, 910));
        l.angle = rng.Uniform(-4, 6);
        l.elbow = at(l.shoulderW + 24, l.wrist.y() + 150);
        break;
    case Flower: case IceCream:
        l.wrist = at(rng.Uniform(170, 214), rng.Uniform(880, 910));
        l.angle = rng.Uniform(-6, 6);
        l.elbow = at(l.shoulderW + 34, l.wrist.y() + 160);
        break;
    // The wrist sits low and far out. The balloon itself is placed by DrawHeld relative to the
    // canvas, not to the wrist.
    case Balloon:
        l.wrist = at(rng.Uniform(228, 252), rng.Uniform(900, 940));
        l.angle = rng.Uniform(-4, 4);
        l.elbow = at(l.shoulderW + 44, l.wrist.y() + 150);
        break;
    case Book:
        l.wrist = at(rng.Uniform(150, 176), rng.Uniform(900, 930));
        // The only range that is wholly negative, tilting the hand that cradles the book.
        l.angle = rng.Uniform(-20, -8);
        l.elbow = at(l.shoulderW + 20, l.wrist.y() + 150);
        break;
    // Both hands meet near the centre line (66 to 80 out) to form the heart. The focus is centred
    // on kCenterX and reaches 250 above the wrist, so it takes in both hands and the heart between
    // them.
    case HeartHands:
        l.wrist = at(rng.Uniform(66, 80), rng.Uniform(840, 870));
        l.angle = -30;
        l.elbow = at(l.shoulderW - 20, 1120);
        l.focus = QRectF(kCenterX - 190, l.wrist.y() - 250, 380, 380);
        return l;
    // Never reached. It is listed so the switch names every enumerator.
    case kGestures: break;
    }
    // The hand and what it holds, with a little of the arm and the garment round it.
    qreal up = 75, half = 150;
    switch (l.gesture) {
    case Cheer: up = 85; half = 160; break;
    case Cup: case Phone: case Mic: up = 95; half = 165; break;
    case Flower: case IceCream: up = 140; half = 195; break;
    case Book: up = 70; half = 175; break;
    default: break;
    }
    // Moves the centre 12 toward the body and up by `up`, then nudges it by (wristband % 3 - 1) *
    // 18. That is -18, 0 or +18, so items with no band look slightly higher than items with beads.
    QPointF c = l.wrist + QPointF(-sd * 12, -up + (l.wristband % 3 - 1) * 18);
    // The book extends toward the thumb side of the hand frame, which HandFrame's mirror turns
    // toward the body, so the centre follows it 80 inward.
    if (l.gesture == Book) c += QPointF(-sd * 80, 0);
    if (l.gesture == Balloon) {
        // Midway in y between the wrist and a point 100 above the balloon's knot (knot y = 590 -
        // variant * 20), with a 250 half width so string and balloon both fit.
        c = QPointF(kCenterX + sd * 236, (l.wrist.y() + 590 - 100 - l.variant * 20) / 2);
        half = 250;
    }
    // Items of one gesture differ in how close the thumbnail looks, so no two look alike there.
    static const QPointF kShift[7] = {{0, 0}, {48, -20}, {-40, 24}, {24, 30}, {-56, -10}, {36, 10}, {-20, -30}};
    // Example: with the default 150 and i / 16 = 1, the half width is 187.5 + 10 = 197.5, a
    // 395-unit square.
    half = half * 1.25 + 10 * ((i / kGestures) % 3);
    // Subtracting (sd * 40, -20) moves the centre a further 40 toward the body and 20 down, on top
    // of the per-block shift.
    c -= kShift[(i / kGestures) % 7] + QPointF(sd * 40, -20);
    // A square around c. Thumbnail framing in HandThumbArea reads it through LayoutOf, so any
    // change here moves the thumbnails too.
    l.focus = QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half);
    return l;
}

// ---- pens and shapes ----

QPainterPath Capsule(QPointF a, QPointF b, qreal wa, qreal wb) {
    // A tapered rod: the quad joins each end circle's opposite side points, and its width goes
    // from wa at a to wb at b.
    const QPointF d = b - a;
    const qreal len = std::hypot(d.x(), d.y());
    // When a == b the length is zero, so an arbitrary unit normal avoids dividing by it and the
    // result is just the end circles.
    const QPointF n = len > 0 ? QPointF(-d.y() / len, d.x() / len) : QPointF(1, 0);
    QPainterPath body;
    body.moveTo(a + n * wa / 2);
    body.lineTo(b + n * wb / 2);
    body.lineTo(b - n * wb / 2);
    body.lineTo(a - n * wa / 2);
    body.closeSubpath();
    // simplified() merges the quad and both circles into one outline, so Stroke draws no seams
    // where they overlap.
    return body.united(Ellipse(a, wa / 2, wa / 2)).united(Ellipse(b, wb / 2, wb / 2)).simplified();
}

// Clears Shape and outlines it; with Join, the part of the outline inside Join is left out, so a
// finger grows out of the palm without a seam.
void Piece(QPainter& p, const QPainterPath& shape, const PackStyle& s, qreal weight,
           const QPainterPath& join = QPainterPath()) {
    // Punch runs before any clip is set, so the whole shape is cleared even where the join later
    // hides its outline.
    Punch(p, shape);
    p.save();
    if (!join.isEmpty()) {
        QPainterPath clip;
        // A rectangle far larger than anything drawn in either canvas or hand-frame units.
        // Subtracting the join leaves a clip that covers everything except the join.
        clip.addRect(QRectF(-2000, -2000, 4000, 4000));
        // IntersectClip keeps any clip already set by the caller, such as the torso clip used for
        // the obi. save and restore remove only this one.
        p.setClipPath(clip.subtracted(join), Qt::IntersectClip);
    }
    Stroke(p, shape, s, weight);
    p.restore();
}

// A curve whose ink swells in the middle and thins at both ends, like a brush line.
void Brush(QPainter& p, const QPainterPath& path, const PackStyle& s, qreal weight) {
    const int n = 24;
    std::vector<QPointF> l, r;
    for (int k = 0; k <= n; ++k) {
        const qreal t = qreal(k) / n;
        const QPointF pt = path.pointAtPercent(t);
        // angleAtPercent counts degrees counterclockwise with y pointing up. Negating turns it
        // into a screen angle with y down, so (cos a, sin a) is the travel direction and nrm is
        // perpendicular to it.
        const qreal a = -path.angleAtPercent(t) * M_PI / 180;
        const qreal w = s.line * weight * (0.25 + 0.75 * std::sin(M_PI * t)) / 2;
        const QPointF nrm(-std::sin(a) * w, std::cos(a) * w);
        l.push_back(pt + nrm);
        r.push_back(pt - nrm);
    }
    // The left side runs forward and the right side backward, closing into one ribbon. It is
    // filled with ink rather than stroked.
    QPainterPath shape(l.front());
    for (const QPointF& pt : l) shape.lineTo(pt);
    for (auto it = r.rbegin(); it != r.rend(); ++it) shape.lineTo(*it);
    shape.closeSubpath();
    FillInk(p, shape, s.ink);
}

// ---- hands, in the hand's own frame: wrist at the origin, fingers up (-y), thumb towards -x ----

enum Digit { Ext, Curl };
// One hand pose for DrawOpenHand. Curled fingers are drawn as folded blocks, and splay is the
// angle in degrees between neighbouring extended fingers.
struct Pose {
    Digit finger[4];   // index, middle, ring, little
    enum { ThumbOut, ThumbAcross, ThumbUp, ThumbTouch } thumb;
    qreal splay;       // how far the extended fingers fan out
};

// Hand-frame measurements before HandFrame scales them. Fingers index to little sit left to right,
// with the thumb on the -x side. Knuckles sit near the palm's top edge, which reaches about -72.
constexpr qreal kFingerX[4] = {-20, -6, 8, 21};
constexpr qreal kFingerLen[4] = {44, 50, 46, 36};
constexpr qreal kFingerW[4] = {14.5, 15, 14, 12};
constexpr qreal kKnuckleY[4] = {-64, -67, -65, -60};

// A closed curve: the wrist edge runs along y = 2 from x = -21 to 20, and the top lies around y =
// -70. DrawOpenHand uses it as the join for extended fingers and the thumb.
QPainterPath Palm() {
    return Smooth({{-21, 2}, {-29, -30}, {-28, -60}, {-16, -70}, {4, -72}, {22, -66}, {29, -44}, {25, -14}, {20, 2}}, true);
}

void DrawOpenHand(QPainter& p, const Pose& pose, const PackStyle& s, qreal w) {
    const QPainterPath palm = Palm();
    // The palm goes first. Every finger and the thumb is punched over it afterwards.
    Piece(p, palm, s, w);
    // Palm lines.
    Stroke(p, Curve({-24, -28}, {-12, -20}, {-8, -4}), s, 0.35 * w);
    Stroke(p, Curve({-20, -50}, {0, -44}, {20, -52}), s, 0.3 * w);
    // Little finger first and index last, so each finger's Punch clears the one drawn before it,
    // and the index lies in front where they overlap.
    for (int f = 3; f >= 0; --f) {
        // Six below the knuckle line, so the finger's rounded root sinks into the palm. Passing
        // the palm as join hides that root's outline.
        const QPointF base(kFingerX[f], kKnuckleY[f] + 6);
        if (pose.finger[f] == Ext) {
            // The fan is centred between middle and ring. Example: splay 12 gives -18, -6, 6 and
            // 18 degrees for index, middle, ring and little.
            const qreal a = (f - 1.5) * pose.splay * M_PI / 180;
            const QPointF tip = base + QPointF(std::sin(a), -std::cos(a)) * kFingerLen[f];
            Piece(p, Capsule(base, tip, kFingerW[f], kFingerW[f] * 0.86), s, w, palm);
            // Creases at the two upper joints.
            const QPointF dir = (tip - base) / kFingerLen[f];
            const QPointF nrm(-dir.y(), dir.x());
            for (qreal t : {0.42, 0.72}) {
                const QPointF c = base + (tip - base) * t;
                Stroke(p, Line(c - nrm * kFingerW[f] * 0.22, c + nrm * kFingerW[f] * 0.22), s, 0.3 * w);
            }
        } else {
            // Folded: the middle joints face the viewer as a short rounded block.
            const QPainterPath folded = Capsule({kFingerX[f], kKnuckleY[f] + 4}, {kFingerX[f], kKnuckleY[f] + 26},
                                                kFingerW[f] + 1, kFingerW[f] + 1);
            Piece(p, folded, s, w);
            Stroke(p, Line({kFingerX[f] - 4, kKnuckleY[f] + 14}, {kFingerX[f] + 4, kKnuckleY[f] + 14}), s, 0.3 * w);
        }
    }
    switch (pose.thumb) {
    case Pose::ThumbOut:
        // Points out and up from the palm's lower thumb side. The palm join hides its root.
        Piece(p, Capsule({-22, -20}, {-46, -56}, 17, 15), s, w, palm);
        Stroke(p, Curve({-38, -40}, {-35, -44}, {-33, -48}), s, 0.3 * w);
        break;
    case Pose::ThumbAcross:
        // No join, so the thumb's whole outline lies in front of the palm and any curled fingers.
        Piece(p, Capsule({-26, -30}, {2, -42}, 17, 15), s, w);
        break;
    case Pose::ThumbUp:
        Piece(p, Capsule({-24, -48}, {-26, -96}, 17, 15), s, w, palm);
        break;
    case Pose::ThumbTouch: {
        // Thumb and index tips meet in a ring.
        const QPointF c(-34, -82);
        // A thick ring with its hole shifted by 1. A capsule from the palm joins it, and the palm
        // join hides that capsule's root.
        QPainterPath ring = Ellipse(c, 19, 17).subtracted(Ellipse(c + QPointF(1, 0), 8, 7));
        Piece(p, ring.united(Capsule({-22, -20}, c + QPointF(-6, 12), 17, 15)), s, w, palm);
        break;
    }
    }
}

// A fist seen from the side, closed round a vertical stem at x = 8: four fingers wrap across the
// front, the thumb lies over the top one or points up.
void DrawGrip(QPainter& p, bool thumbUp, const PackStyle& s, qreal w) {
    // The back of the fist. Its right edge (x 12 to 16) lies beyond the stem at x = 8, so the
    // fingers cross in front of whatever is held.
    const QPainterPath back = Smooth({{-22, 4}, {-34, -30}, {-34, -72}, {-18, -86}, {4, -84}, {14, -60}, {16, -20}, {12, 4}}, true);
    Piece(p, back, s, w);
    // Fingers stack from y = -76 (top) down to -29.5 (bottom). The bottom one is drawn first and
    // each higher one is punched over it. The lowest, little finger is 36 long and the others 44,
    // so their tips pass the stem.
    for (int k = 3; k >= 0; --k) {
        const qreal y = -76 + k * 15.5;
        const qreal len = k == 3 ? 36 : 44;
        Piece(p, Capsule({-20, y}, {-20 + len, y + 2}, 16, 15), s, w, back);
        Stroke(p, Curve({-20 + len - 12, y - 5}, {-20 + len - 9, y}, {-20 + len - 12, y + 5}), s, 0.3 * w);
    }
    if (thumbUp) {
        // The upright thumb rises to -124. The back shape is its join, so its root merges into the
        // fist.
        Piece(p, Capsule({-20, -78}, {-16, -124}, 18, 16), s, w, back);
        Stroke(p, Line({-24, -106}, {-12, -106}), s, 0.3 * w);
    } else {
        // Lies across the top finger with no join, so its outline shows in full over the fingers.
        Piece(p, Capsule({-28, -82}, {12, -88}, 16, 14), s, w);
    }
}

// ---- the body ----

QPainterPath TorsoOutline(const Layout& l) {
    // Only the left edge, from the bottom up to the collar. The mirrored copy is added as a
    // separate subpath, so the outline stays open across the neck and the bottom.
    const std::vector<QPointF> left = {{kCenterX - l.shoulderW - 18, kBottom},
                                       {kCenterX - l.shoulderW - 12, l.shoulderY + 110},
                                       {kCenterX - l.shoulderW + 4, l.shoulderY},
                                       {kCenterX - 124, l.collarY + 22},
                                       {kCenterX - 54, l.collarY}};
    QPainterPath path = Smooth(left);
    path.addPath(MirrorX(Smooth(left)));
    return path;
}

QPainterPath TorsoArea(const Layout& l) {
    // The same five points as TorsoOutline. They must stay in step, or the area used for clips and
    // joins will drift from the drawn outline.
    std::vector<QPointF> pts = {{kCenterX - l.shoulderW - 18, kBottom},
                                {kCenterX - l.shoulderW - 12, l.shoulderY + 110},
                                {kCenterX - l.shoulderW + 4, l.shoulderY},
                                {kCenterX - 124, l.collarY + 22},
                                {kCenterX - 54, l.collarY}};
    std::vector<QPointF> all = pts;
    // Reflects about kCenterX in reverse order, so the path runs left bottom to left collar to
    // right collar to right bottom. closeSubpath then shuts it along y = kBottom.
    for (auto it = pts.rbegin(); it != pts.rend(); ++it) all.emplace_back(2 * kCenterX - it->x(), it->y());
    QPainterPath area = Smooth(all);
    area.closeSubpath();
    return area;
}

// The inside lines of the arms hanging at the sides, and where a sleeve ends.
void HangingArms(QPainter& p, const Layout& l, Sleeve sleeve, qreal skip, const PackStyle& s) {
    // skip equal to the raised arm's side drops that side's hanging arm. Any other value, such as
    // the 2.0 DrawHand passes, draws both.
    for (qreal sd : {-1.0, 1.0}) {
        if (sd == skip) continue;
        // The armpit, 36 inside the shoulder edge and 80 below shoulderY. The inner arm line falls
        // from here to kBottom.
        const QPointF pit(kCenterX + sd * (l.shoulderW - 36), l.shoulderY + 80);
        Stroke(p, Curve(pit, pit + QPointF(sd * 2, 200), pit + QPointF(sd * 8, kBottom - pit.y())), s, 0.7);
        const qreal x0 = kCenterX + sd * (l.shoulderW + 14), x1 = pit.x() + sd * 2;
        // The short-sleeve hem sits at fixed heights of 846 to 858, whatever the shoulder height.
        if (sleeve == ShortSleeve) Stroke(p, Curve({x0, 846}, {(x0 + x1) / 2, 858}, {x1, 852}), s, 0.8);
        if (sleeve == Bare) Stroke(p, Curve({kCenterX + sd * (l.shoulderW - 60), l.shoulderY - 10},
                                            {kCenterX + sd * (l.shoulderW - 50), l.shoulderY + 50}, pit), s, 0.6);
        // Two faint lines near the canvas bottom (1000 to 1052) mark the cuff of a long sleeve.
        if (sleeve == LongSleeve) {
            Stroke(p, Curve({x0 - sd * 4, 1010}, {(x0 + x1) / 2, 1000}, {x1, 1020}), s, 0.35);
            Stroke(p, Curve({x0 - sd * 6, 1040}, {(x0 + x1) / 2, 1052}, {x1 + sd * 4, 1046}), s, 0.35);
        }
    }
}

// The garment's neckline and details over the torso.
void DrawGarment(QPainter& p, const Layout& l, const PackStyle& s) {
    const qreal c = kCenterX, y = l.collarY;
    const QPainterPath area = TorsoArea(l);
    // Runs draw() with the torso area as an extra clip, so repeating patterns stop at the body's
    // edge. The restore drops the clip again.
    auto clipped = [&](auto draw) {
        p.save();
        p.setClipPath(area, Qt::IntersectClip);
        draw();
        p.restore();
    };
    switch (l.garment) {
    case Tee: {
        Stroke(p, Curve({c - 58, y - 2}, {c, y + 60}, {c + 58, y - 2}), s, 1.0);
        Stroke(p, Curve({c - 50, y + 4}, {c, y + 50}, {c + 50, y + 4}), s, 0.6);
        // A simple star print on the chest.
        QPainterPath star;
        // Ten points alternate between radius 34 and 14 at 36-degree steps from straight up,
        // giving a five-pointed star centred at y = 860.
        for (int k = 0; k < 10; ++k) {
            const qreal a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? 14 : 34;
            const QPointF pt(c + std::cos(a) * r, 860 + std::sin(a) * r);
            k == 0 ? star.moveTo(pt) : star.lineTo(pt);
        }
        star.closeSubpath();
        Stroke(p, star, s, 0.8);
        Hatch(p, star, s, 6, 35, 0.4);
        break;
    }
    case VNeck:
        Stroke(p, Smooth({{c - 54, y}, {c - 24, y + 50}, {c, y + 92}}), s, 1.0);
        Stroke(p, Smooth({{c + 54, y}, {c + 24, y + 50}, {c, y + 92}}), s, 1.0);
        Stroke(p, Smooth({{c - 42, y + 4}, {c - 18, y + 46}, {c, y + 78}, {c + 18, y + 46}, {c + 42, y + 4}}), s, 0.5);
        {
            QPainterPath pocket;
            pocket.addRect(QRectF(c + 70, 790, 56, 62));
            Stroke(p, pocket, s, 0.7);
            Stroke(p, Line({c + 72, 800}, {c + 124, 800}), s, 0.4);
        }
        break;
    case Shirt: {
        QPainterPath collar;
        for (qreal sd : {-1.0, 1.0}) {
            // Each wing is a closed triangle. Piece clears what it covers, so the neck line drawn
            // earlier is hidden under the collar.
            QPainterPath wing(QPointF(c + sd * 54, y - 14));
            wing.lineTo(c + sd * 4, y + 40);
            wing.lineTo(c + sd * 76, y + 50);
            wing.closeSubpath();
            Piece(p, wing, s, 0.9);
        }
        Stroke(p, Line({c - 4, y + 40}, {c - 4, kBottom}), s, 0.7);
        Stroke(p, Line({c + 14, y + 44}, {c + 14, kBottom}), s, 0.5);
        // Five buttons, 90 apart, starting 90 below the collar.
        for (int k = 0; k < 5; ++k) Stroke(p, Ellipse({c + 5, y + 90 + k * 90.0}, 4.5, 4.5), s, 0.6);
        QPainterPath pocket;
        pocket.addRect(QRectF(c - 140, 800, 60, 66));
        Stroke(p, pocket, s, 0.7);
        Stroke(p, Line({c - 140, 818}, {c - 80, 818}), s, 0.5);
        break;
    }
    case Hoodie: {
        // The hood lies folded round the back of the neck.
        QPainterPath hood = Smooth({{c - 118, y + 40}, {c - 104, y - 24}, {c - 60, y - 36}, {c, y - 30},
                                    {c + 60, y - 36}, {c + 104, y - 24}, {c + 118, y + 40}, {c + 40, y + 40},
                                    {c, y + 50}, {c - 40, y + 40}}, true);
        const QPainterPath neckHole = Smooth({{c - 50, y - 30}, {c - 50, y + 10}, {c, y + 34}, {c + 50, y + 10}, {c + 50, y - 30}}, true);
        // The neck hole is cut out before Punch, so the neck drawn earlier stays visible inside
        // the hood's ring.
        hood = hood.subtracted(neckHole);
        Punch(p, hood);
        Stroke(p, hood, s, 1.0);
        Stroke(p, Curve({c - 96, y + 10}, {c - 80, y - 16}, {c - 56, y - 20}), s, 0.4);
        Stroke(p, Curve({c + 96, y + 10}, {c + 80, y - 16}, {c + 56, y - 20}), s, 0.4);
        for (qreal sd : {-1.0, 1.0}) {
            Stroke(p, Curve({c + sd * 22, y + 46}, {c + sd * 18, y + 110}, {c + sd * 26, y + 180}), s, 0.7);
            // A filled capsule at the end of each drawstring.
            FillInk(p, Capsule({c + sd * 26, y + 178}, {c + sd * 26, y + 196}, 8, 8), s.ink);
        }
        QPainterPath pocket = Smooth({{c - 120, 1150}, {c - 96, 980}, {c + 96, 980}, {c + 120, 1150}});
        Stroke(p, pocket, s, 0.8);
        break;
    }
    case Turtle: {
        QPainterPath roll;
        // At fixed heights 566 to 626 rather than at collarY, so the roll covers the neck's lower
        // end for every collar height.
        roll.addRoundedRect(QRectF(c - 60, 566, 120, 60), 22, 22);
        Piece(p, roll, s, 1.0);
        // Nine ribs, 11.5 apart from c - 46 to c + 46.
        for (qreal x = c - 46; x <= c + 46; x += 11.5) Stroke(p, Line({x, 574}, {x, 618}), s, 0.4);
        clipped([&] {
            for (qreal x = c - 240; x <= c + 240; x += 30) Stroke(p, Line({x, 650}, {x, kBottom}), s, 0.3);
        });
        break;
    }
    case Breton:
        Stroke(p, Curve({c - 92, y + 6}, {c, y + 36}, {c + 92, y + 6}), s, 0.9);
        clipped([&] {
            // 16-tall bands every 46 from 70 below the collar. The full-width rectangles are
            // trimmed by the torso clip.
            for (qreal yy = y + 70; yy < kBottom; yy += 46) {
                QPainterPath band;
                band.addRect(QRectF(0, yy, 640, 16));
                FillInk(p, band, s.ink);
            }
        });
        break;
    case Dress: {
        // Bare shoulders, thin straps and a sweetheart neckline.
        const qreal top = 772;
        QPainterPath line = Smooth({{c - 200, top + 30}, {c - 100, top - 8}, {c - 50, top + 4}, {c, top + 30}});
        // Mirroring the left half of the neckline completes the sweetheart shape as a second
        // subpath.
        line.addPath(MirrorX(line));
        Stroke(p, line, s, 1.0);
        for (qreal sd : {-1.0, 1.0}) Stroke(p, Line({c + sd * 100, top - 6}, {c + sd * 118, l.collarY + 24}), s, 0.7);
        // Necklace with a pendant.
        Stroke(p, Curve({c - 52, y + 4}, {c, y + 70}, {c + 52, y + 4}), s, 0.4);
        QPainterPath gem = Smooth({{c, y + 52}, {c - 9, y + 64}, {c, y + 80}, {c + 9, y + 64}}, true);
        FillInk(p, gem, s.accent);
        // The falling fold lines are clipped to the torso so they end at the body's sides.
        clipped([&] {
            for (qreal x = c - 180; x <= c + 180; x += 40)
                Stroke(p, Curve({x, top + 50}, {x + 6, top + 200}, {x - 4, kBottom}), s, 0.35);
        });
        QPainterPath waist = Curve({c - 230, 1010}, {c, 1030}, {c + 230, 1010});
        Stroke(p, waist, s, 0.8);
        break;
    }
    case Overalls: {
        Stroke(p, Curve({c - 56, y}, {c, y + 44}, {c + 56, y}), s, 0.9);
        QPainterPath bib = Smooth({{c - 100, kBottom}, {c - 98, 900}, {c - 90, 820}, {c + 90, 820}, {c + 98, 900}, {c + 100, kBottom}});
        Stroke(p, bib, s, 1.0);
        for (qreal sd : {-1.0, 1.0}) {
            // Each strap runs from the bib's top corner up to near the shoulder. Piece clears the
            // bib line and collar beneath it.
            QPainterPath strap = Capsule({c + sd * 76, 822}, {c + sd * 130, l.collarY + 30}, 30, 28);
            Piece(p, strap, s, 0.9);
            FillInk(p, Ellipse({c + sd * 76, 836}, 9, 9), s.ink);
            // Filled ink followed by a smaller Punch leaves a ring for the button.
            Punch(p, Ellipse({c + sd * 76, 836}, 4, 4));
        }
        QPainterPath pocket;
        pocket.addRoundedRect(QRectF(c - 46, 880, 92, 70), 8, 8);
        Stroke(p, pocket, s, 0.7);
        Stroke(p, Line({c - 40, 896}, {c + 40, 896}), s, 0.35);
        break;
    }
    case Blazer: {
        Stroke(p, Curve({c - 44, y - 4}, {c, y + 30}, {c + 44, y - 4}), s, 0.7);
        // The tie is filled first. The knot is then punched and outlined over its top.
        QPainterPath tie = Smooth({{c, y + 28}, {c - 14, y + 44}, {c - 20, 930}, {c, 960}, {c + 20, 930}, {c + 14, y + 44}}, true);
        FillInk(p, tie, s.accent);
        QPainterPath knot;
        knot.addRoundedRect(QRectF(c - 14, y + 16, 28, 24), 6, 6);
        Piece(p, knot, s, 0.8);
        for (qreal sd : {-1.0, 1.0}) {
            QPainterPath lapel(QPointF(c + sd * 60, y - 6));
            lapel.lineTo(c + sd * 96, y + 80);
            lapel.lineTo(c + sd * 70, y + 96);
            lapel.lineTo(c + sd * 104, y + 120);
            // Each lapel is an open polyline that ends at y = 1000 near the centre, where the
            // lower front line continues it.
            lapel.lineTo(c + sd * 30, 1000);
            Stroke(p, lapel, s, 1.0);
        }
        Stroke(p, Line({c - 30, 1000}, {c - 10, kBottom}), s, 0.8);
        for (int k = 0; k < 2; ++k) Stroke(p, Ellipse({c - 6, 1030.0 + k * 60}, 6, 6), s, 0.7);
        QPainterPath square = Smooth({{c + 120, 830}, {c + 130, 812}, {c + 142, 826}, {c + 152, 810}, {c + 162, 830}});
        Stroke(p, square, s, 0.6);
        Stroke(p, Line({c + 112, 832}, {c + 174, 832}), s, 0.9);
        break;
    }
    case Sweater: {
        QPainterPath band = Smooth({{c - 70, y - 4}, {c, y + 40}, {c + 70, y - 4}});
        QPainterPath inner = Smooth({{c - 54, y + 2}, {c, y + 22}, {c + 54, y + 2}});
        Stroke(p, band, s, 1.0);
        Stroke(p, inner, s, 0.7);
        // 13 rib lines between the inner curve and the band, at parameters 0.5 ± k / 14, from
        // about 0.07 to 0.93.
        for (int k = -6; k <= 6; ++k) {
            const qreal t = 0.5 + k / 14.0;
            Stroke(p, Line(inner.pointAtPercent(t), band.pointAtPercent(t)), s, 0.35);
        }
        // Cable knit: braided columns.
        for (qreal x : {c - 110, c, c + 110}) {
            QPainterPath cable;
            // Every 40 units, one strand crosses fully from left to right and the other starts
            // from the right but stops near the centre. Together they read as a braid.
            for (qreal yy = 700; yy < kBottom; yy += 40) {
                cable.moveTo(x - 14, yy);
                cable.cubicTo(x - 14, yy + 16, x + 14, yy + 24, x + 14, yy + 40);
                cable.moveTo(x + 14, yy);
                cable.cubicTo(x + 14, yy + 14, x + 4, yy + 18, x + 2, yy + 20);
            }
            Stroke(p, cable, s, 0.5);
            Stroke(p, Line({x - 26, 690}, {x - 26, kBottom}), s, 0.3);
            Stroke(p, Line({x + 26, 690}, {x + 26, kBottom}), s, 0.3);
        }
        break;
    }
    case Tank:
        Stroke(p, Curve({c - 70, y + 4}, {c, y + 120}, {c + 70, y + 4}), s, 1.0);
        for (qreal sd : {-1.0, 1.0}) {
            // Armholes run from beside the neckline down to the side seam near the armpit.
            Stroke(p, Curve({c + sd * 110, y + 20}, {c + sd * 120, y + 140}, {c + sd * (l.shoulderW - 26), l.shoulderY + 100}), s, 1.0);
            Stroke(p, Line({c + sd * 70, y + 4}, {c + sd * 110, y + 20}), s, 0.7);
        }
        break;
    case Sailor: {
        QPainterPath flap = Smooth({{c - 150, y + 40}, {c - 140, y + 100}, {c - 110, y + 130}, {c, y + 200},
                                    {c + 110, y + 130}, {c + 140, y + 100}, {c + 150, y + 40}});
        Stroke(p, flap, s, 1.0);
        Stroke(p, Smooth({{c - 60, y}, {c - 30, y + 80}, {c, y + 160}}), s, 0.9);
        Stroke(p, Smooth({{c + 60, y}, {c + 30, y + 80}, {c, y + 160}}), s, 0.9);
        Stroke(p, Smooth({{c - 130, y + 56}, {c - 100, y + 110}, {c, y + 180}, {c + 100, y + 110}, {c + 130, y + 56}}), s, 0.5);
        // The scarf's knot and tails.
        QPainterPath knot = Smooth({{c, y + 150}, {c - 40, y + 140}, {c - 46, y + 170}, {c, y + 164},
                                    {c + 46, y + 170}, {c + 40, y + 140}}, true);
        FillInk(p, knot, s.accent);
        for (qreal sd : {-1.0, 1.0}) {
            QPainterPath tail = Smooth({{c + sd * 6, y + 164}, {c + sd * 20, y + 230}, {c + sd * 40, y + 250},
                                        {c + sd * 14, y + 240}}, true);
            FillInk(p, tail, s.accent);
        }
        break;
    }
    case Cardigan:
        Stroke(p, Curve({c - 50, y}, {c, y + 40}, {c + 50, y}), s, 0.7);
        for (qreal sd : {-1.0, 1.0}) {
            Stroke(p, Smooth({{c + sd * 62, y - 4}, {c + sd * 48, y + 100}, {c + sd * 30, y + 240}, {c + sd * 28, kBottom}}), s, 1.0);
            Stroke(p, Smooth({{c + sd * 80, y + 4}, {c + sd * 66, y + 100}, {c + sd * 48, y + 240}, {c + sd * 46, kBottom}}), s, 0.5);
        }
        // Four accent buttons along the left front edge, 70 apart, starting 260 below the collar.
        for (int k = 0; k < 4; ++k) FillInk(p, Ellipse({c - 38, y + 260.0 + k * 70}, 6, 6), s.accent);
        for (qreal sd : {-1.0, 1.0}) {
            QPainterPath pocket;
            pocket.addRect(QRectF(c + sd * 120 - 34, 1010, 68, 70));
            Stroke(p, pocket, s, 0.6);
        }
        break;
    case Puffer: {
        QPainterPath collar;
        // At fixed heights 560 to 636, like the turtle roll, so it covers the neck's end.
        collar.addRoundedRect(QRectF(c - 66, 560, 132, 76), 18, 18);
        Piece(p, collar, s, 1.0);
        Stroke(p, Line({c, 560}, {c, kBottom}), s, 0.8);
        // Zipper teeth: 22 short lines every 22 units from y = 640.
        for (int k = 0; k < 22; ++k) Stroke(p, Line({c - 5, 640.0 + k * 22}, {c + 5, 640.0 + k * 22}), s, 0.35);
        FillInk(p, Capsule({c + 8, 596}, {c + 8, 624}, 8, 8), s.accent);
        clipped([&] {
            // Quilt seams every 78 units. Each curve spans the full canvas width and is trimmed by
            // the torso clip.
            for (qreal yy = 720; yy < kBottom; yy += 78) Stroke(p, Curve({0, yy - 20}, {c, yy + 28}, {640, yy - 20}), s, 0.7);
        });
        break;
    }
    case Kimono: {
        Stroke(p, Smooth({{c - 56, y}, {c - 10, y + 140}, {c + 80, 1000}}), s, 1.0);
        Stroke(p, Smooth({{c - 74, y + 8}, {c - 30, y + 140}, {c + 60, 1000}}), s, 0.5);
        Stroke(p, Smooth({{c + 56, y}, {c + 30, y + 90}, {c + 20, y + 140}}), s, 1.0);
        QPainterPath obi;
        obi.addRect(QRectF(c - 260, 1000, 520, 70));
        // The obi is drawn inside the torso clip, so Piece's Punch clears only inside the body and
        // the outline stops at the sides.
        p.save();
        p.setClipPath(area, Qt::IntersectClip);
        Piece(p, obi, s, 1.0);
        Hatch(p, obi, s, 7, 90, 0.35);
        p.restore();
        // A little blossom pattern.
        for (const QPointF& f : {QPointF(c - 150, 800), QPointF(c + 150, 760), QPointF(c - 100, 930), QPointF(c + 170, 920)}) {
            // Five small circles 9 units from each centre make one blossom.
            for (int k = 0; k < 5; ++k) {
                const qreal a = k * 2 * M_PI / 5;
                Stroke(p, Ellipse(f + QPointF(std::cos(a) * 9, std::sin(a) * 9), 6, 6), s, 0.35);
            }
        }
        break;
    }
    case kGarments: break;
    }
}

// ---- arms and what the hands hold ----

// The gesturing arm: the upper arm leaves the shoulder, bends at the elbow and the forearm rises
// to the wrist, in front of the torso (whose lines it clears). Sleeves follow the garment.
void DrawArm(QPainter& p, const Layout& l, QPointF wrist, QPointF elbow, qreal sd, Sleeve sleeve, const PackStyle& s) {
    // The shoulder joint sits 34 inside the shoulder edge and 40 below shoulderY.
    const QPointF shoulder(kCenterX + sd * (l.shoulderW - 34), l.shoulderY + 40);
    // ww matches the hand's scale. The elbow width we and the shoulder-end width 74 are fixed
    // canvas widths.
    const qreal ww = 40 * l.scale, we = 62;
    const bool covered = sleeve == LongSleeve;
    // Long sleeves widen the upper arm and the elbow by 10, but not the wrist.
    const qreal grow = covered ? 10 : 0;  // cloth sits a little off the arm
    const QPainterPath upper = Capsule(shoulder, elbow, 74 + grow, we + grow);
    const QPainterPath fore = Capsule(elbow, wrist, we + grow, ww);
    const QPainterPath arm = upper.united(fore);
    const QPainterPath torso = TorsoArea(l);
    // The join is the torso minus a disc round the elbow. The arm's outline disappears where it
    // overlaps the torso, so it blends into the body, except around the elbow, where the bend
    // stays outlined. Punch still clears the garment lines under the whole arm.
    Piece(p, arm, s, 1.0, torso.subtracted(Ellipse(elbow, we, we)));
    const QPointF d = wrist - elbow;
    const qreal len = std::hypot(d.x(), d.y());
    const QPointF u = d / len, n(-u.y(), u.x());
    // The elbow's crease.
    const QPointF inner = elbow + (shoulder - elbow) / std::hypot(shoulder.x() - elbow.x(), shoulder.y() - elbow.y()) * 10;
    Stroke(p, Curve(inner - n * 8, elbow, elbow + u * 14 + n * 8), s, 0.4);
    if (sleeve == LongSleeve) {
        // The cuff sits 78% of the way from elbow to wrist. cw is half the capsule's width there
        // plus 5. Example: at scale 1.2, ww is 48, so (62 + (48 - 62) * 0.78) / 2 + 5 ≈ 30.5.
        const QPointF cuff = elbow + d * 0.78;
        const qreal cw = (we + (ww - we) * 0.78) / 2 + 5;
        Stroke(p, Line(cuff - n * cw, cuff + n * cw), s, 0.9);
        Stroke(p, Line(cuff - n * cw - u * 12, cuff + n * cw - u * 12), s, 0.4);
        // Two fold marks at 20% and 42% along the forearm.
        for (qreal f : {0.2, 0.42})
            Stroke(p, Curve(elbow + d * f + n * cw * 0.9, elbow + d * (f + 0.05), elbow + d * (f - 0.03) - n * cw * 0.3), s, 0.4);
    } else if (sleeve == ShortSleeve) {
        // The hem sits halfway from shoulder to elbow, 84 wide across the upper arm's direction.
        const QPointF hem = shoulder + (elbow - shoulder) * 0.5;
        const QPointF v = (elbow - shoulder) / std::hypot(elbow.x() - shoulder.x(), elbow.y() - shoulder.y());
        const QPointF m(-v.y(), v.x());
        Stroke(p, Curve(hem - m * 42, hem + v * 8, hem + m * 42), s, 0.9);
    }
}

QTransform HandFrame(const Layout& l, QPointF wrist, qreal angle, qreal mirror) {
    // Qt applies these steps to points in reverse: a hand-frame point is scaled by l.scale,
    // rotated by angle degrees, mirrored in x, then moved to the wrist. Because the mirror comes
    // after the rotation, the same angle tilts the opposite way on a left-side hand.
    QTransform t;
    t.translate(wrist.x(), wrist.y());
    t.scale(mirror, 1);
    t.rotate(angle);
    t.scale(l.scale, l.scale);
    return t;
}

void DrawHeld(QPainter& p, const Layout& l, const PackStyle& s) {
    // Each pose reads index, middle, ring and little, then the thumb and the splay in degrees.
    const Pose open{{Ext, Ext, Ext, Ext}, Pose::ThumbOut, 7};
    const Pose peace{{Ext, Ext, Curl, Curl}, Pose::ThumbAcross, 12};
    const Pose point{{Ext, Curl, Curl, Curl}, Pose::ThumbAcross, 0};
    const Pose okay{{Curl, Ext, Ext, Ext}, Pose::ThumbTouch, 9};
    const Pose rock{{Ext, Curl, Curl, Ext}, Pose::ThumbAcross, 10};
    const Pose fist{{Curl, Curl, Curl, Curl}, Pose::ThumbAcross, 0};
    const qreal sd = l.side;
    const Sleeve sleeve = SleeveOf(l.garment);
    // Mirror so that the thumb always faces the body's centre line.
    const qreal mirror = sd;
    // Compounds with the painter's current transform, so it must run only once inside each
    // save/restore pair.
    auto frame = [&] { p.setTransform(HandFrame(l, l.wrist, l.angle, mirror), true); };

    // The arm ends 10 below the wrist, so its end tucks under the band and hand drawn afterwards.
    DrawArm(p, l, l.wrist + QPointF(0, 10), l.elbow, sd, sleeve, s);
    p.save();
    if (l.wristband) {
        p.save();
        // The band takes half the hand's tilt, so it lies between the forearm's line and the
        // hand's. It sits at y 0 to 22, just below the palm's wrist edge.
        p.setTransform(HandFrame(l, l.wrist, l.angle * 0.5, mirror), true);
        // The frame scales coordinates by l.scale, so weights are divided by it to keep strokes at
        // their canvas weight.
        const qreal w = 1.0 / l.scale;
        if (l.wristband == 1) {
            QPainterPath strap;
            strap.addRoundedRect(QRectF(-22, 4, 44, 12), 4, 4);
            FillInk(p, strap, s.accent);
            const QPainterPath face = Ellipse({0, 10}, 11, 11);
            Piece(p, face, s, 0.8 * w);
            Stroke(p, Curve({0, 10}, {0, 6}, {0, 3}), s, 0.4 * w);
            Stroke(p, Line({0, 10}, {5, 10}), s, 0.4 * w);
        } else if (l.wristband == 2) {
            // Six beads 8 apart, dipping slightly toward the middle pair.
            for (int k = 0; k < 6; ++k) Piece(p, Ellipse({-20 + k * 8.0, 10 + std::abs(k - 2.5) * 0.8}, 4.6, 4.6), s, 0.5 * w);
        } else {
            QPainterPath band;
            band.addRoundedRect(QRectF(-23, 0, 46, 22), 5, 5);
            Piece(p, band, s, 0.8 * w);
            Hatch(p, band, s, 4, 0, 0.4 * w);
        }
        p.restore();
    }
    switch (l.gesture) {
    case Wave: case Peace: case Point: case Okay: case Rock: case Cheer: {
        frame();
        // Cheer falls through to the fist pose, with all four fingers curled and the thumb across.
        const Pose& pose = l.gesture == Wave ? open : l.gesture == Peace ? peace : l.gesture == Point ? point
                         : l.gesture == Okay ? okay : l.gesture == Rock ? rock : fist;
        DrawOpenHand(p, pose, s, 1.0 / l.scale);
        // Motion and emphasis marks beside the hand.
        QPainterPath marks;
        if (l.gesture == Wave) {
            // Three arcs beside the fingertips on the +x side and two on the -x side.
            for (int k = 0; k < 3; ++k) marks.addPath(Curve({34.0 + k * 9, -100.0 + k * 10}, {48.0 + k * 9, -70.0 + k * 10}, {38.0 + k * 9, -40.0 + k * 10}));
            for (int k = 0; k < 2; ++k) marks.addPath(Curve({-56.0 - k * 9, -110.0 + k * 10}, {-70.0 - k * 9, -80.0 + k * 10}, {-60.0 - k * 9, -50.0 + k * 10}));
        } else if (l.gesture == Cheer) {
            for (int k = 0; k < 5; ++k) {
                // Five rays from -150 to -30 degrees, 70 to 96 units from a point 60 above the
                // wrist, fanning over the fist.
                const qreal a = (-150 + k * 30) * M_PI / 180;
                marks.addPath(Line(QPointF(std::cos(a) * 70, -60 + std::sin(a) * 70), QPointF(std::cos(a) * 96, -60 + std::sin(a) * 96)));
            }
        } else if (l.gesture == Rock) {
            QPainterPath note = Curve({40, -120}, {44, -140}, {60, -146});
            note.addPath(Line({40, -120}, {40, -90}));
            marks.addPath(note);
            p.save();
            // The note head is filled only. With no pen set for it, the outline pass below covers
            // just the stem and the flag.
            p.setPen(Qt::NoPen);
            FillInk(p, Ellipse({34, -88}, 8, 6), s.ink);
            p.restore();
        } else if (l.gesture == Point) {
            // Three short rays above the index fingertip.
            marks.addPath(Line({0, -124}, {0, -140}));
            marks.addPath(Line({-20, -118}, {-30, -130}));
            marks.addPath(Line({20, -118}, {30, -130}));
        }
        Stroke(p, marks, s, 0.5 / l.scale);
        break;
    }
    case Thumb:
        frame();
        DrawGrip(p, true, s, 1.0 / l.scale);
        break;
    case Cup: {
        frame();
        const qreal w = 1.0 / l.scale;
        QPainterPath mug;
        // The mug spans x -6 to 72. The handle ring is on its +x side, away from the thumb.
        mug.addRoundedRect(QRectF(-6, -112, 78, 96), 10, 10);
        QPainterPath handle = Ellipse({76, -64}, 22, 26).subtracted(Ellipse({76, -64}, 12, 16));
        Piece(p, handle.united(mug), s, w);
        Stroke(p, Ellipse({33, -112}, 39, 7), s, 0.6 * w);
        // variant 0 gives a filled motif, 1 a hatched band and 2 three accent dots.
        if (l.variant == 0) {
            FillInk(p, Smooth({{40, -56}, {26, -70}, {32, -82}, {40, -74}, {48, -82}, {54, -70}}, true), QColor(210, 70, 90));
        } else if (l.variant == 1) {
            QPainterPath band;
            band.addRect(QRectF(-6, -80, 78, 18));
            Hatch(p, band, s, 5, 45, 0.35 * w);
        } else {
            for (int k = 0; k < 3; ++k) FillInk(p, Ellipse({14.0 + k * 20, -60}, 4, 4), s.accent);
        }
        QPainterPath steam;
        for (int k = 0; k < 3; ++k) {
            const qreal x = 14 + k * 20;
            steam.moveTo(x, -128);
            steam.cubicTo(x - 10, -146, x + 10, -160, x, -180);
        }
        Stroke(p, steam, s, 0.5 * w);
        // Shifting the fist left and down puts its stem at x = 2, inside the mug. It is drawn
        // last, so its fingers lie over the mug.
        p.translate(-6, 26);
        DrawGrip(p, false, s, w);
        break;
    }
    case Phone: {
        frame();
        const qreal w = 1.0 / l.scale;
        QPainterPath phone;
        phone.addRoundedRect(QRectF(-26, -170, 66, 124), 10, 10);
        Piece(p, phone, s, w);
        QPainterPath screen;
        screen.addRoundedRect(QRectF(-20, -160, 54, 100), 4, 4);
        Stroke(p, screen, s, 0.5 * w);
        // variant 1 shows a filled motif, 0 a 3-by-3 grid of outlined icons and 2 the same grid
        // filled.
        if (l.variant == 1) {
            FillInk(p, Smooth({{7, -100}, {-7, -114}, {-1, -126}, {7, -118}, {15, -126}, {21, -114}}, true), QColor(210, 70, 90));
        } else {
            for (int r = 0; r < 3; ++r)
                for (int k = 0; k < 3; ++k) {
                    QPainterPath icon;
                    icon.addRoundedRect(QRectF(-14 + k * 16, -152 + r * 18, 10, 10), 3, 3);
                    l.variant == 0 ? Stroke(p, icon, s, 0.4 * w) : FillInk(p, icon, s.accent);
                }
        }
        // The fist comes after the phone so the fingers wrap in front of it.
        DrawGrip(p, false, s, w);
        break;
    }
    case Mic: {
        frame();
        const qreal w = 1.0 / l.scale;
        // The handle widens from 14 at the fist to 22 under the head.
        QPainterPath handle = Capsule({8, 10}, {8, -120}, 14, 22);
        Piece(p, handle, s, w);
        const QPainterPath head = Ellipse({8, -144}, 26, 28);
        Piece(p, head, s, w);
        Hatch(p, head, s, 7, 45, 0.4 * w);
        Hatch(p, head, s, 7, -45, 0.4 * w);
        FillInk(p, Capsule({-6, -118}, {22, -118}, 8, 8), s.accent);
        DrawGrip(p, false, s, w);
        break;
    }
    case Flower: {
        frame();
        const qreal w = 1.0 / l.scale;
        Stroke(p, Curve({8, 20}, {4, -120}, {12, -210}), s, 0.8 * w);
        QPainterPath leaf = Smooth({{6, -110}, {-30, -130}, {-50, -150}, {-20, -148}}, true);
        Piece(p, leaf, s, 0.7 * w);
        Stroke(p, Line({6, -110}, {-40, -146}), s, 0.35 * w);
        const QPointF c(12, -226);
        if (l.variant == 0) {  // daisy
            // Ten petals every 36 degrees, each an ellipse 28 from the centre. Each petal's Punch
            // hides part of the one before, so they overlap in order, and the accent centre is
            // filled on top.
            for (int k = 0; k < 10; ++k) {
                const qreal a = k * M_PI / 5;
                QTransform t;
                t.translate(c.x(), c.y());
                t.rotate(a * 180 / M_PI);
                Piece(p, t.map(Ellipse({28, 0}, 16, 7)), s, 0.6 * w);
            }
            FillInk(p, Ellipse(c, 12, 12), s.accent);
        } else if (l.variant == 1) {  // tulip
            QPainterPath tulip = Smooth({{c.x() - 26, c.y() - 30}, {c.x() - 14, c.y() - 12}, {c.x(), c.y() - 34},
                                         {c.x() + 14, c.y() - 12}, {c.x() + 26, c.y() - 30}, {c.x() + 24, c.y() + 10},
                                         {c.x(), c.y() + 24}, {c.x() - 24, c.y() + 10}}, true);
            Piece(p, tulip, s, 0.8 * w);
            Hatch(p, tulip, s, 5, 70, 0.3 * w);
        } else {  // rose: a spiral in a cup of petals
            const QPainterPath cup = Ellipse(c, 30, 26);
            Piece(p, cup, s, 0.8 * w);
            QPainterPath spiral;
            // 61 points winding outward from radius 2 to about 24.8, squashed vertically to 0.85.
            for (int k = 0; k <= 60; ++k) {
                const qreal a = k * 0.3, r = 2 + k * 0.38;
                const QPointF pt = c + QPointF(std::cos(a) * r, std::sin(a) * r * 0.85);
                k == 0 ? spiral.moveTo(pt) : spiral.lineTo(pt);
            }
            Stroke(p, spiral, s, 0.5 * w);
        }
        DrawGrip(p, false, s, w);
        break;
    }
    case IceCream: {
        frame();
        const qreal w = 1.0 / l.scale;
        QPainterPath cone(QPointF(-22, -120));
        cone.lineTo(38, -120);
        cone.lineTo(8, 0);
        cone.closeSubpath();
        Piece(p, cone, s, w);
        Hatch(p, cone, s, 9, 60, 0.4 * w);
        Hatch(p, cone, s, 9, -60, 0.4 * w);
        // variant 0 gives one scoop. Variants 1 and 2 both give two.
        const int scoops = 1 + l.variant % 2 + (l.variant == 2 ? 1 : 0);
        for (int k = 0; k < scoops; ++k) {
            // Scoops stack 40 apart upward. Each is punched over the one below, and the cherry is
            // added only on the last.
            const QPointF c(8, -136 - k * 40);
            QPainterPath scoop = Smooth({{c.x() - 36, c.y() + 14}, {c.x() - 34, c.y() - 16}, {c.x(), c.y() - 34},
                                         {c.x() + 34, c.y() - 16}, {c.x() + 36, c.y() + 14}, {c.x() + 14, c.y() + 22},
                                         {c.x() + 6, c.y() + 32}, {c.x() - 2, c.y() + 20}, {c.x() - 20, c.y() + 22}}, true);
            Piece(p, scoop, s, w);
            if (k == scoops - 1) FillInk(p, Ellipse(c + QPointF(0, -36), 7, 7), QColor(200, 40, 60));
            for (int d = 0; d < 4; ++d) FillInk(p, Capsule(c + QPointF(-20 + d * 13, -10 + (d % 2) * 8), c + QPointF(-16 + d * 13, -14 + (d % 2) * 8), 3, 3), s.accent);
        }
        // Moves the fist down the cone. Its stem at x = 8 lines up with the cone's tip.
        p.translate(0, 60);
        DrawGrip(p, false, s, w);
        break;
    }
    case Balloon: {
        // The balloon is drawn in canvas coordinates, high up beside the face. Its knot rises 20
        // and moves 6 outward with each variant.
        const QPointF knot(kCenterX + sd * (250 + l.variant * 6), 590 - l.variant * 20);
        const qreal r = 46;
        p.save();
        // The point (8, -80) in the fist's frame, near its stem, is mapped to canvas so the string
        // ends inside the grip drawn afterwards.
        const QPointF hold = HandFrame(l, l.wrist, l.angle, mirror).map(QPointF(8, -80));
        QPainterPath string(knot);
        string.cubicTo(knot + QPointF(-sd * 30, 80), hold + QPointF(sd * 20, -120), hold);
        Stroke(p, string, s, 0.5);
        // Built upward from the knot to 2.5 times r, that is 115 units above it.
        const QPainterPath balloon = Smooth({knot + QPointF(0, -2), knot + QPointF(-r, -r * 1.1), knot + QPointF(-r * 0.6, -r * 2.3),
                                             knot + QPointF(0, -r * 2.5), knot + QPointF(r * 0.6, -r * 2.3), knot + QPointF(r, -r * 1.1)}, true);
        Piece(p, balloon, s, 1.0);
        if (l.variant == 1) Hatch(p, balloon, s, 6, 30, 0.4);
        if (l.variant == 2) FillInk(p, balloon, QColor(210, 70, 90, 200));
        // Cleared and outlined, this leaves a highlight on the balloon.
        Punch(p, Ellipse(knot + QPointF(-r * 0.4, -r * 1.7), 8, 14));
        Stroke(p, Ellipse(knot + QPointF(-r * 0.4, -r * 1.7), 8, 14), s, 0.3);
        QPainterPath tie(knot + QPointF(-8, 10));
        tie.lineTo(knot);
        tie.lineTo(knot + QPointF(8, 10));
        tie.closeSubpath();
        FillInk(p, tie, s.ink);
        p.restore();
        // The fist goes last, over the end of the string.
        frame();
        DrawGrip(p, false, s, 1.0 / l.scale);
        break;
    }
    case Book: {
        frame();
        const qreal w = 1.0 / l.scale;
        QPainterPath book;
        // The book lies on the thumb's side of the hand frame (x -150 to 0), which the mirror
        // turns toward the body.
        book.addRoundedRect(QRectF(-150, -160, 150, 200), 6, 6);
        Piece(p, book, s, w);
        QPainterPath pages;
        pages.addRect(QRectF(-150, 40, 150, 10));
        Piece(p, pages, s, 0.6 * w);
        Stroke(p, Line({-138, -160}, {-138, 40}), s, 0.7 * w);
        QPainterPath title;
        title.addRect(QRectF(-116, -124, 90, 40));
        Stroke(p, title, s, 0.6 * w);
        if (l.variant == 0) Hatch(p, title, s, 5, 0, 0.35 * w);
        else if (l.variant == 1) FillInk(p, Smooth({{-71, -92}, {-87, -108}, {-80, -120}, {-71, -112}, {-62, -120}, {-55, -108}}, true), QColor(210, 70, 90));
        else Stroke(p, Ellipse({-71, -104}, 14, 14), s, 0.6 * w);
        p.translate(-20, 10);
        // A -90 degree turn sends the fingers from -y to -x, so the open hand lies flat across the
        // cover, drawn over it.
        p.rotate(-90);
        DrawOpenHand(p, {{Ext, Ext, Ext, Ext}, Pose::ThumbOut, 0}, s, w);
        break;
    }
    default: break;
    }
    p.restore();
}

void DrawHeartHands(QPainter& p, const Layout& l, const PackStyle& s) {
    const Sleeve sleeve = SleeveOf(l.garment);
    const qreal dx = l.wrist.x() - kCenterX;
    // The fingertips meet 150 above the wrists. The heart is filled first, so the hands punch over
    // it and frame it.
    const QPointF tipMeet(kCenterX, l.wrist.y() - 150);
    FillInk(p, Smooth({{kCenterX, l.wrist.y() - 40}, {kCenterX - 52, l.wrist.y() - 100}, {kCenterX - 30, tipMeet.y() + 6},
                       {kCenterX, tipMeet.y() + 26}, {kCenterX + 30, tipMeet.y() + 6}, {kCenterX + 52, l.wrist.y() - 100}}, true),
            QColor(210, 70, 90, 230));
    for (qreal sd : {-1.0, 1.0}) {
        // Both wrists are placed symmetrically at the layout wrist's distance from centre,
        // whichever side it was laid out on.
        const QPointF wrist(kCenterX + sd * std::abs(dx), l.wrist.y());
        // Each elbow is computed here, 6 outside the shoulder and 190 below the wrist.
        DrawArm(p, l, wrist + QPointF(0, 10), QPointF(kCenterX + sd * (l.shoulderW + 6), wrist.y() + 190), sd, sleeve, s);
        p.save();
        // The mirror is -sd, so each hand's thumb points away from the centre. A fixed 24-degree
        // tilt brings the fingers together.
        p.setTransform(HandFrame(l, wrist, 24, -sd), true);
        // Thumb up, fingers close together (splay 2), giving the curved half-heart.
        const Pose curve{{Ext, Ext, Ext, Ext}, Pose::ThumbUp, 2};
        DrawOpenHand(p, curve, s, 1.0 / l.scale);
        p.restore();
    }
}

}  // namespace

QRectF HandThumbArea(int item) {
    // sync: the hand layer box of the layout table.
    static ThumbFraming framing(QRect(0, 440, 640, 708), [](QPainter& p, int i) { DrawHand(p, i, StyleForPack(0)); },
                                [](int i) { return LayoutOf(i).focus; });
    return framing.Area(item);
}

void DrawHand(QPainter& p, int item, const PackStyle& s) {
    // Drawing order matters because later pieces Punch out earlier lines: neck, torso outline,
    // hanging arms and garment come first, and the raised arm and hands come last so they cover
    // the garment.
    const Layout l = LayoutOf(item);
    const Sleeve sleeve = SleeveOf(l.garment);

    // The neck, from the bottom of the face box to the collar.
    for (qreal sd : {-1.0, 1.0})
        Stroke(p, Curve({kCenterX + sd * kNeckHalfW, kNeckBottomY - 6}, {kCenterX + sd * (kNeckHalfW + 1), l.collarY - 10},
                        {kCenterX + sd * (kNeckHalfW + 6), l.collarY + 6}), s, 0.9);
    // Collarbones peek out of open necklines.
    if (l.garment == Dress || l.garment == Tank || l.garment == VNeck)
        for (qreal sd : {-1.0, 1.0})
            Stroke(p, Curve({kCenterX + sd * 24, l.collarY + 36}, {kCenterX + sd * 60, l.collarY + 28}, {kCenterX + sd * 96, l.collarY + 34}), s, 0.4);

    Stroke(p, TorsoOutline(l), s, 1.2);
    const bool oneArmUp = l.gesture != Down && l.gesture != HeartHands;
    // The raised hand's side is skipped. Down and HeartHands pass 2.0, which matches neither side,
    // so both hanging arms are drawn.
    HangingArms(p, l, sleeve, oneArmUp ? l.side : 2.0, s);
    DrawGarment(p, l, s);
    // A few brush strokes of shading under the collar and along the sides.
    for (qreal sd : {-1.0, 1.0}) {
        // A Brush line runs down each side, just inside the shoulder edge, from 30 to 240 below
        // shoulderY.
        Brush(p, Curve({kCenterX + sd * (l.shoulderW - 10), l.shoulderY + 30}, {kCenterX + sd * (l.shoulderW - 2), l.shoulderY + 130},
                       {kCenterX + sd * (l.shoulderW - 4), l.shoulderY + 240}), s, 0.8);
    }
    // Down draws nothing more. Every other gesture draws one raised arm with its hand.
    if (l.gesture == HeartHands) DrawHeartHands(p, l, s);
    else if (l.gesture != Down) DrawHeld(p, l, s);
}

}  // namespace art
