// Keeping the items of a face feature (eyes, brows, nose, mouth) apart at thumbnail size.
//
// A feature's drawing routine takes a variant number besides the item: variant 0 is the item's
// designed look, higher variants redraw the same family with other parameters. For each pack and
// type the items are settled in item order: an item takes the first variant whose thumbnail lies
// far enough (64-bit difference hash) from the thumbnails of every earlier item, so the picker in
// the editor never offers two look-alikes. The choice depends only on the drawing code, never on
// which thread asks first, so the packs stay byte-identical between builds.
//
// Look-alikes are items at a distance of 5 or less; the search asks for more than that, so that
// small changes to the hash or the encoding do not bring items together. After the first pass in
// item order, items still too close to another are revisited against all items, choosing among
// all their variants.
//
// The same table gives each item its thumbnail area: the visible part of the drawing inside the
// item's focus rectangle (one eye of a pair, one brow) framed by the feature (by default squared
// and centred, with a margin).
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace art {

// The side of every thumbnail in the packs (sync: gen::kThumbSize).
inline constexpr int kThumbSize = 200;

// The visible bounds (canvas units) of a drawing Full rendered at Box, restricted to Focus; an
// empty rectangle when nothing inside Focus is visible.
QRectF VisibleInside(const QImage& full, const QRect& box, const QRectF& focus);
// The default thumbnail square round what is seen: centred, with a margin.
QRectF SquareAround(const QRectF& seen);

// Renders the thumbnail exactly as the generator does: Area scaled to Size x Size, clipped to Box.
QImage RenderThumbArea(const std::function<void(QPainter&)>& draw, const QRectF& area, const QRect& box, int size);

class FeaturePlan {
public:
    using DrawFn = std::function<void(QPainter& p, int item, int variant)>;
    using FocusFn = std::function<QRectF(int item)>;  // canvas area the thumbnail centres on
    using FrameFn = std::function<QRectF(const QRectF& seen)>;  // the square shown round it

    struct Options {
        int tries = 32;   // how many variants an item may draw at most
        int wanted = 11;  // the distance from every earlier item that ends an item's first search
        int enough = 7;   // afterwards, items nearer than this to any other are searched again
    };

    // Count: the number of items of the type in the pack (more may be asked for; they are settled
    // one by one against the earlier ones only). The first question to any plan settles every
    // plan at once, each on its own thread.
    // REQUIRES: Draw is deterministic in (item, variant); Box is the feature's layer box; the plan
    // lives until the program ends (a static object, constructed before main).
    FeaturePlan(QRect box, int count, DrawFn draw, FocusFn focus, FrameFn frame, Options options);

    int Variant(int item);       // item from 1
    QRectF ThumbArea(int item);  // canvas units

private:
    struct Entry {
        int variant;
        QRectF area;
        uint64_t hash;
    };
    struct Candidates {
        std::vector<Entry> tried;  // in variant order, from 0
        size_t pick = 0;
    };
    Entry Try(int item, int variant) const;
    // Draws variants First.. of Item (several threads at once) until one lies Wanted away from
    // every hash in Others, or the tries run out; returns how many were tried.
    void TryMore(int item, Candidates& c, const std::vector<uint64_t>& others, bool all) const;
    int Nearest(uint64_t hash, size_t self) const;  // to every other item's pick
    void Settle();                                 // REQUIRES: lock_ held
    static void SettleAll();
    const Entry& Picked(int item);                 // REQUIRES: lock_ held

    QRect box_;
    int count_;
    DrawFn draw_;
    FocusFn focus_;
    FrameFn frame_;
    Options options_;
    std::mutex lock_;
    bool settled_ = false;
    std::vector<Candidates> items_;  // items_[i] belongs to item i + 1
};

}  // namespace art
