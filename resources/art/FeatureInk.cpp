/*
 * Sweeps a brush-like outline along a centre path: it samples the path, offsets each point both
 * ways along the normal by half the local width, joins the two edges into one closed loop, and
 * adds round caps. InkSweep fills that outline with the pack's ink or accent.
 */
#include "FeatureInk.h"

#include <cmath>
#include <vector>

namespace art {

QPainterPath SweepOutline(const QPainterPath& centre, qreal w0, qreal w1, qreal w2, int steps) {
    std::vector<QPointF> left, right;
    left.reserve(size_t(steps) + 1);
    right.reserve(size_t(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const qreal t = qreal(i) / steps;
        // A quadratic through the three widths keeps the swell smooth.
        const qreal w = w0 * (1 - t) * (1 - 2 * t) + w1 * 4 * t * (1 - t) + w2 * t * (2 * t - 1);
        // The width curve gives w0 at t=0, w1 at t=0.5 (4·0.5·0.5=1) and w2 at t=1. The half-width
        // is floored at 0.15 so the outline keeps some thickness.
        const qreal half = std::max<qreal>(0.15, w / 2);
        const QPointF pt = centre.pointAtPercent(t);
        const qreal a = centre.angleAtPercent(t) * M_PI / 180;
        const QPointF normal(-std::sin(a), -std::cos(a));
        left.push_back(pt + normal * half);
        right.push_back(pt - normal * half);
    }
    QPainterPath out;
    out.setFillRule(Qt::WindingFill);
    out.moveTo(left.front());
    for (size_t i = 1; i < left.size(); ++i) out.lineTo(left[i]);
    // The right edge is walked in reverse so both edges form one closed loop.
    for (auto it = right.rbegin(); it != right.rend(); ++it) out.lineTo(*it);
    out.closeSubpath();
    const QPointF a = centre.pointAtPercent(0), b = centre.pointAtPercent(1);
    // Caps are added only for ends wider than 0.6. Winding fill makes each cap merge with the body
    // instead of cancelling it.
    if (w0 > 0.6) out.addEllipse(a, w0 / 2, w0 / 2);
    if (w2 > 0.6) out.addEllipse(b, w2 / 2, w2 / 2);
    return out;
}

void InkSweep(QPainter& p, const QPainterPath& centre, const PackStyle& s, qreal w0, qreal w1, qreal w2, bool solid) {
    FillInk(p, SweepOutline(centre, w0, w1, w2), solid ? s.accent : s.ink);
}

}  // namespace art
