// Fast ink lines for the long outlines of faces and hair: the path is flattened once into a
// polyline, then swept with a width that swells and tapers along it. (Measuring a curved path
// point by point through QPainterPath costs a length computation per point, far too slow for the
// hundreds of outlines the packs draw.)
#pragma once

#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

// Points of every subpath of Path, no two further apart than MaxStep.
inline std::vector<QPolygonF> DensePolylines(const QPainterPath& path, qreal maxStep = 6) {
    std::vector<QPolygonF> out;
    for (const QPolygonF& poly : path.toSubpathPolygons()) {
        QPolygonF dense;
        for (int i = 0; i < poly.size(); ++i) {
            if (i > 0) {
                const QPointF a = poly[i - 1], b = poly[i];
                const qreal len = std::hypot(b.x() - a.x(), b.y() - a.y());
                const int steps = static_cast<int>(len / maxStep);
                for (int k = 1; k <= steps; ++k) dense << a + (b - a) * (qreal(k) / (steps + 1));
            }
            dense << poly[i];
        }
        if (dense.size() > 1) out.push_back(dense);
    }
    return out;
}

// The outline of Centre swept with a width going from W0 at the start of each subpath through W1
// halfway to W2 at its end, with round ends.
inline QPainterPath TaperOutline(const QPainterPath& centre, qreal w0, qreal w1, qreal w2) {
    QPainterPath out;
    out.setFillRule(Qt::WindingFill);
    for (const QPolygonF& line : DensePolylines(centre)) {
        const int n = static_cast<int>(line.size());
        std::vector<qreal> at(static_cast<size_t>(n), 0);
        for (int i = 1; i < n; ++i)
            at[size_t(i)] = at[size_t(i - 1)] + std::hypot(line[i].x() - line[i - 1].x(), line[i].y() - line[i - 1].y());
        const qreal total = std::max<qreal>(at.back(), 1e-6);
        QPolygonF left, right;
        for (int i = 0; i < n; ++i) {
            const qreal t = at[size_t(i)] / total;
            const qreal w = w0 * (1 - t) * (1 - 2 * t) + w1 * 4 * t * (1 - t) + w2 * t * (2 * t - 1);
            const qreal half = std::max<qreal>(0.15, w / 2);
            const QPointF d = line[std::min(i + 1, n - 1)] - line[std::max(i - 1, 0)];
            const qreal len = std::hypot(d.x(), d.y());
            const QPointF normal = len > 0 ? QPointF(-d.y(), d.x()) / len : QPointF(0, 0);
            left << line[i] + normal * half;
            right << line[i] - normal * half;
        }
        QPolygonF shape = left;
        for (auto it = right.rbegin(); it != right.rend(); ++it) shape << *it;
        out.addPolygon(shape);
        out.closeSubpath();
        if (w0 > 0.6) out.addEllipse(line.front(), w0 / 2, w0 / 2);
        if (w2 > 0.6) out.addEllipse(line.back(), w2 / 2, w2 / 2);
    }
    return out;
}

// The first point of Path (in drawing order) at or below height Y; the path's end when none is.
inline QPointF FirstPointBelow(const QPainterPath& path, qreal y) {
    const std::vector<QPolygonF> lines = DensePolylines(path, 2);
    for (const QPolygonF& line : lines)
        for (const QPointF& pt : line)
            if (pt.y() >= y) return pt;
    return lines.empty() ? QPointF() : lines.back().back();
}

}  // namespace art
