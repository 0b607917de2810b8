#include "FeatureThumbs.h"

#include "DistinctPick.h"
#include "ThumbHash.h"

#include <algorithm>
#include <climits>
#include <mutex>
#include <thread>

namespace art {
namespace {

std::vector<FeaturePlan*>& Registry() {
    static std::vector<FeaturePlan*> plans;
    return plans;
}
std::once_flag settledAll;

QImage Blank(QSize size) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

}  // namespace

QRectF VisibleInside(const QImage& full, const QRect& box, const QRectF& focus) {
    const QRect inside = focus.toAlignedRect().translated(-box.topLeft()).intersected(full.rect());
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(full.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qAlpha(row[x]) > 8) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) return {};
    return QRectF(QRect(QPoint(left, top), QPoint(right, bottom))).translated(box.topLeft());
}

// sync: the generator's crop of a part without its own thumbnail area.
QRectF SquareAround(const QRectF& seen) {
    const qreal side = std::max(seen.width(), seen.height()) * 1.1 + 8;
    return QRectF(seen.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
}

QImage RenderThumbArea(const std::function<void(QPainter&)>& draw, const QRectF& area, const QRect& box, int size) {
    QImage img = Blank(QSize(size, size));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(size / area.width(), size / area.height());
    p.translate(-area.topLeft());
    p.setClipRect(box);
    draw(p);
    p.end();
    return img;
}

FeaturePlan::FeaturePlan(QRect box, int count, DrawFn draw, FocusFn focus, FrameFn frame, Options options)
    : box_(box), count_(count), draw_(std::move(draw)), focus_(std::move(focus)), frame_(std::move(frame)),
      options_(options) {
    Registry().push_back(this);
}

// Settling a plan takes a while and the generator's threads wait for it; settling them all side
// by side costs the time of the slowest, not the sum.
void FeaturePlan::SettleAll() {
    std::vector<std::thread> workers;
    for (FeaturePlan* plan : Registry())
        workers.emplace_back([plan] {
            std::lock_guard guard(plan->lock_);
            if (!plan->settled_) plan->Settle();
        });
    for (std::thread& t : workers) t.join();
}

int FeaturePlan::Variant(int item) {
    std::call_once(settledAll, SettleAll);
    std::lock_guard guard(lock_);
    return Picked(item).variant;
}

QRectF FeaturePlan::ThumbArea(int item) {
    std::call_once(settledAll, SettleAll);
    std::lock_guard guard(lock_);
    return Picked(item).area;
}

const FeaturePlan::Entry& FeaturePlan::Picked(int item) {
    if (!settled_) Settle();
    while (static_cast<int>(items_.size()) < item) {
        std::vector<uint64_t> others;
        for (const Candidates& c : items_) others.push_back(c.tried[c.pick].hash);
        items_.emplace_back();
        TryMore(static_cast<int>(items_.size()), items_.back(), others, false);
    }
    const Candidates& c = items_[static_cast<size_t>(item - 1)];
    return c.tried[c.pick];
}

FeaturePlan::Entry FeaturePlan::Try(int item, int variant) const {
    // Where the drawing lies only decides the framing, so a half-size drawing is precise enough.
    QImage half = Blank(box_.size() / 2);
    {
        QPainter p(&half);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(0.5, 0.5);
        p.translate(-box_.topLeft());
        draw_(p, item, variant);
    }
    const QRectF focus = focus_(item);
    const QRectF halfFocus((focus.topLeft() - box_.topLeft()) / 2, focus.size() / 2);
    const QRectF halfSeen = VisibleInside(half, QRect(QPoint(0, 0), half.size()), halfFocus);
    const QRectF seen = halfSeen.isEmpty() ? QRectF()
                                           : QRectF(halfSeen.topLeft() * 2 + box_.topLeft(), halfSeen.size() * 2);
    const QRectF area = seen.isEmpty() ? QRectF(box_) : frame_(seen);
    // Hash the pixels the pack stores: the PNG keeps straight (not premultiplied) alpha.
    const QImage thumb = RenderThumbArea([&](QPainter& p) { draw_(p, item, variant); }, area, box_, kThumbSize);
    return {variant, area, thumbhash::DifferenceHash(thumb.convertToFormat(QImage::Format_ARGB32))};
}

void FeaturePlan::TryMore(int item, Candidates& c, const std::vector<uint64_t>& others, bool all) const {
    // Variants are drawn in growing batches on several threads; the pick is the same as trying
    // them one by one: the first far enough, else the farthest, earliest. Most items settle on
    // their first variants, so the batches start small and waste little.
    const int most = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    int batch = all ? most : 1;
    auto nearest = [&](uint64_t hash) { return NearestDistance(hash, others); };
    int best = c.tried.empty() ? -1 : nearest(c.tried[c.pick].hash);
    while (static_cast<int>(c.tried.size()) < options_.tries && (all || best < options_.wanted)) {
        const int first = static_cast<int>(c.tried.size());
        const int n = std::min(batch, options_.tries - first);
        std::vector<Entry> drawn(static_cast<size_t>(n));
        std::vector<std::thread> workers;
        for (int i = 1; i < n; ++i) workers.emplace_back([&, i] { drawn[size_t(i)] = Try(item, first + i); });
        drawn[0] = Try(item, first);
        for (std::thread& t : workers) t.join();
        batch = std::min(most, batch * 2);
        for (const Entry& e : drawn) {
            c.tried.push_back(e);
            const int d = nearest(e.hash);
            if (d > best) {
                best = d;
                c.pick = c.tried.size() - 1;
                if (!all && best >= options_.wanted) break;
            }
        }
    }
}

int FeaturePlan::Nearest(uint64_t hash, size_t self) const {
    int d = 64;
    for (size_t j = 0; j < items_.size(); ++j)
        if (j != self) d = std::min(d, thumbhash::Distance(hash, items_[j].tried[items_[j].pick].hash));
    return d;
}

void FeaturePlan::Settle() {
    settled_ = true;
    // First pass: in item order, each against the items before it.
    for (int item = 1; item <= count_; ++item) {
        std::vector<uint64_t> others;
        for (const Candidates& c : items_) others.push_back(c.tried[c.pick].hash);
        items_.emplace_back();
        TryMore(item, items_.back(), others, false);
    }
    // Then revisit the items still too close to another one, now against every item, with all
    // their variants drawn; stop when a round changes nothing.
    for (int round = 0; round < 6; ++round) {
        bool changed = false;
        for (size_t i = 0; i < items_.size(); ++i) {
            Candidates& c = items_[i];
            const int now = Nearest(c.tried[c.pick].hash, i);
            if (now >= options_.enough) continue;
            if (static_cast<int>(c.tried.size()) < options_.tries) {
                const std::vector<uint64_t> none;
                TryMore(static_cast<int>(i) + 1, c, none, true);
            }
            size_t best = c.pick;
            int bestD = now;
            for (size_t k = 0; k < c.tried.size(); ++k) {
                const int d = Nearest(c.tried[k].hash, i);
                if (d > bestD) best = k, bestD = d;
            }
            if (best != c.pick) c.pick = best, changed = true;
        }
        if (!changed) break;
    }
}

}  // namespace art
