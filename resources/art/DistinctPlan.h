// Keeping the items of a whole-part type (faces, hairstyles) apart at thumbnail size.
//
// A part's drawing routine takes a variant number besides the item: variant 0 is the item's
// designed look, higher variants redraw the same family with other parameters and accents. Items
// are settled in item order: each takes the first variant whose drawing, cropped to what it shows
// (as the generator crops the thumbnails of most parts), lies far enough, by 64-bit difference
// hash, from every earlier item's, or the farthest of those tried. The result depends only on the drawing code, never on which
// thread asks first, so the packs stay byte-identical between builds.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "DistinctPick.h"
#include "FeatureThumbs.h"
#include "ThumbHash.h"

namespace art {

class DistinctPlan {
public:
    using DrawFn = std::function<void(QPainter& p, int item, int variant)>;

    // Box: the part's layer box (canvas units). Wanted: the hash distance that ends the search.
    DistinctPlan(QRect box, DrawFn draw, int tries, int wanted = 11)
        : box_(box), draw_(std::move(draw)), tries_(tries), wanted_(wanted) {}

    int Variant(int item) {
        std::lock_guard guard(lock_);
        while (static_cast<int>(hashes_.size()) < item) Settle(static_cast<int>(hashes_.size()) + 1);
        return variants_[static_cast<size_t>(item - 1)];
    }

    // The hash the pack tests use, of the thumbnail as a decoder reads it back (not premultiplied).
    static uint64_t Hash(const QImage& thumb) {
        return thumbhash::DifferenceHash(thumb.convertToFormat(QImage::Format_ARGB32));
    }

private:
    // The thumbnail as the generator draws it: the visible bounds squared with a margin.
    uint64_t ThumbHash(int item, int variant) const {
        QImage full(box_.size(), QImage::Format_ARGB32_Premultiplied);
        full.fill(Qt::transparent);
        {
            QPainter p(&full);
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(-box_.topLeft());
            draw_(p, item, variant);
        }
        const QRectF seen = VisibleInside(full, box_, QRectF(box_));
        const QRectF area = seen.isEmpty() ? QRectF(box_) : SquareAround(seen);
        return Hash(RenderThumbArea([&](QPainter& p) { draw_(p, item, variant); }, area, box_, kThumbSize));
    }

    void Settle(int item) {
        const DistinctPick pick = PickDistinct(tries_, hashes_, wanted_, [&](int variant) { return ThumbHash(item, variant); });
        variants_.push_back(pick.candidate);
        hashes_.push_back(pick.hash);
    }

    QRect box_;
    DrawFn draw_;
    int tries_, wanted_;
    std::mutex lock_;
    std::vector<int> variants_;
    std::vector<uint64_t> hashes_;
};

}  // namespace art
