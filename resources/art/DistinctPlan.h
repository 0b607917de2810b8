// Keeping the items of a whole-part type (faces, hairstyles) apart at thumbnail size.
//
// A part's drawing routine takes a variant number besides the item: variant 0 is the item's
// designed look, higher variants redraw the same family with other parameters and accents. Items
// are settled in item order: each takes the first variant whose thumbnail (cropped to the drawing
// as the generator crops it) lies far enough, by 64-bit difference hash, from every earlier item's,
// or the farthest of those tried. The result depends only on the drawing code, never on which
// thread asks first, so the packs stay byte-identical between builds.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "contactsheet/ThumbHash.h"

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
    static constexpr int kThumbSize = 200;  // sync: gen::kThumbSize

    static QImage Blank(QSize size) {
        QImage img(size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        return img;
    }

    // The thumbnail as the generator draws it: the visible bounds squared with a margin.
    uint64_t ThumbHash(int item, int variant) const {
        QImage full = Blank(box_.size());
        {
            QPainter p(&full);
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(-box_.topLeft());
            draw_(p, item, variant);
        }
        const int width = full.width(), height = full.height();
        int left = width, top = height, right = -1, bottom = -1;
        for (int y = 0; y < height; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(full.constScanLine(y));
            for (int x = 0; x < width; ++x)
                if (qAlpha(row[x]) > 8) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        }
        QRectF area(box_);
        if (right >= 0) {
            area = QRectF(QRect(QPoint(left, top), QPoint(right, bottom))).translated(box_.topLeft());
            const qreal side = std::max(area.width(), area.height()) * 1.1 + 8;
            area = QRectF(area.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        }
        QImage thumb = Blank(QSize(kThumbSize, kThumbSize));
        QPainter p(&thumb);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(kThumbSize / area.width(), kThumbSize / area.height());
        p.translate(-area.topLeft());
        p.setClipRect(box_);
        draw_(p, item, variant);
        p.end();
        return Hash(thumb);
    }

    void Settle(int item) {
        int best = 0, bestDistance = -1;
        uint64_t bestHash = 0;
        for (int variant = 0; variant < tries_; ++variant) {
            const uint64_t hash = ThumbHash(item, variant);
            int nearest = 64;
            for (uint64_t h : hashes_) nearest = std::min(nearest, thumbhash::Distance(hash, h));
            if (nearest > bestDistance) {
                best = variant;
                bestDistance = nearest;
                bestHash = hash;
            }
            if (nearest >= wanted_) break;
        }
        variants_.push_back(best);
        hashes_.push_back(bestHash);
    }

    QRect box_;
    DrawFn draw_;
    int tries_, wanted_;
    std::mutex lock_;
    std::vector<int> variants_;
    std::vector<uint64_t> hashes_;
};

}  // namespace art
