// Framing the thumbnails of glasses, decorations, hands and faces so that no two of a type look
// alike.
//
// Each item's thumbnail starts from its natural square (the part, cropped and centred). Items are
// settled in item order: an item takes the first of a few framings (the square a little closer,
// farther or shifted) whose thumbnail's difference hash lies far enough from every earlier item
// of its type and pack, the "none" thumbnail included. Only the framing changes, never the part
// picture. The choice depends on the drawing code alone, not on which thread asks first, so the
// packs stay byte-identical between builds.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "Art.h"
#include "DistinctPick.h"
#include "FeatureThumbs.h"
#include "ThumbHash.h"

namespace art {

class ThumbFraming {
public:
    using DrawFn = std::function<void(QPainter& p, int item)>;
    using SquareFn = std::function<QRectF(int item)>;  // the natural square; empty: no picture

    struct Framing {
        qreal zoom, dx, dy;  // side factor; shift in sides
    };
    // The framings tried by default, in order: the square as it is, then closer, farther and
    // shifted ever more.
    static std::vector<Framing> AnyFraming() {
        return {{1, 0, 0},          {0.86, 0, 0},      {1.18, 0, 0},      {1, 0.1, 0},
                {1, -0.1, 0},       {1, 0, 0.1},       {1, 0, -0.1},      {0.8, 0.08, 0.08},
                {0.8, -0.08, -0.08}, {1.3, 0.08, -0.06}, {1.3, -0.08, 0.06}, {0.9, 0.12, -0.1},
                {0.9, -0.12, 0.1},  {1.1, 0.14, 0.12}, {1.1, -0.14, -0.12}, {0.75, 0, 0.14}};
    }

    // REQUIRES: Draw and Square are deterministic; Box is the part's layer box; Framings starts
    // with the natural square ({1, 0, 0}).
    ThumbFraming(QRect box, DrawFn draw, SquareFn square, std::vector<Framing> framings = AnyFraming())
        : box_(box), draw_(std::move(draw)), square_(std::move(square)), framings_(std::move(framings)) {}

    QRectF Area(int item) {
        std::lock_guard guard(lock_);
        while (static_cast<int>(areas_.size()) < item) Settle(static_cast<int>(areas_.size()) + 1);
        return areas_[static_cast<size_t>(item - 1)];
    }

private:
    // Look-alikes are 5 bits apart or closer; ask for more, as another downscaling moves a few bits.
    static constexpr int kWanted = 9;

    void Settle(int item) {
        const QRectF base = square_(item);
        if (base.isEmpty()) {  // the "none" choice: its crossed-out circle
            QImage none(kThumbSize, kThumbSize, QImage::Format_ARGB32_Premultiplied);
            none.fill(Qt::transparent);
            {
                QPainter p(&none);
                p.setRenderHint(QPainter::Antialiasing);
                DrawNoneThumb(p, kThumbSize);
            }
            hashes_.push_back(thumbhash::DifferenceHash(none));
            areas_.push_back({});
            return;
        }
        auto areaOf = [&](int framing) {
            const Framing& f = framings_[static_cast<size_t>(framing)];
            const qreal side = base.width() * f.zoom;
            const QPointF c = base.center() + QPointF(f.dx, f.dy) * base.width();
            return QRectF(c.x() - side / 2, c.y() - side / 2, side, side);
        };
        const DistinctPick pick =
            PickDistinct(static_cast<int>(framings_.size()), hashes_, kWanted, [&](int framing) {
                return thumbhash::DifferenceHash(
                    RenderThumbArea([&](QPainter& p) { draw_(p, item); }, areaOf(framing), box_, kThumbSize));
            });
        hashes_.push_back(pick.hash);
        areas_.push_back(areaOf(pick.candidate));
    }

    QRect box_;
    DrawFn draw_;
    SquareFn square_;
    std::vector<Framing> framings_;
    std::mutex lock_;
    std::vector<QRectF> areas_;  // areas_[i] belongs to item i + 1
    std::vector<uint64_t> hashes_;
};

}  // namespace art
