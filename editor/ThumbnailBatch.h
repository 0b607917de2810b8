// The pictures of one fill of the thumbnail list, decoded and scaled on the thread pool.
//
// The catalog is not for concurrent use, so the caller reads each entry from its pack on the UI
// thread, in catalog order, and hands it over here at once; the entry's decoding, the picture's
// decoding and the scaling to the cell's device pixels, the bulk of a fill, run meanwhile on the
// pool. The pictures are taken back in the same order. Nothing outlives the batch: its destructor
// waits for every job it started, so a failure never leaves a worker running behind the list.
// Waiting never raises a job's failure; only Take of that picture does.
#pragma once

#include <QFuture>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "untZentalo.h"

// One thumbnail ready to paint: Image is at device pixels (its device pixel ratio set) and goes,
// unscaled, at Offset in the cell. A null Image means the entry shows no thumbnail.
struct TScaledThumb {
    QImage Image;
    QPointF Offset;
};

// The whole device pixels that Size (units) covers at DevicePixelRatio, at least one each way.
QSize DevicePixelSize(const QSizeF& Size, qreal DevicePixelRatio);

// Decodes Data with TBitmap::LoadFromStream (empty data: no picture; bytes that do not decode:
// Exception "Loading bitmap failed.") and scales the picture to fit Box, keeping its proportions,
// at DevicePixelRatio. Box is in cell units. Safe on any thread.
TScaledThumb ScaleThumb(TStream& Data, const QRectF& Box, qreal DevicePixelRatio);

class TThumbnailBatch {
public:
    // What one batch holds at most of entries read and not decoded yet, besides the entry being
    // added. The largest tab of the packs stores about 2 MiB of thumbnails, so a real fill never
    // waits for it; a tab of far larger entries costs this much memory instead of its whole size.
    static constexpr int64_t HeldBytesBudget = int64_t(32) << 20;

    // Every picture is fitted into Box (cell units) at DevicePixelRatio.
    TThumbnailBatch(const QRectF& Box, qreal DevicePixelRatio);
    // Waits for every job still running.
    ~TThumbnailBatch();
    TThumbnailBatch(const TThumbnailBatch&) = delete;
    TThumbnailBatch& operator=(const TThumbnailBatch&) = delete;

    // Starts decoding the next picture. Until Packed fits in HeldBytesBudget beside the entries
    // not decoded yet, first decodes on this thread, from the last one back, those no worker has
    // started yet, and waits for the others.
    void Add(TPackedImage Packed);
    int Count() const { return int(jobs_.size()); }
    // True once a picture has failed; further reads are wasted.
    bool Failed() const { return failed_->load(std::memory_order_relaxed); }
    // The stored bytes of the entries added and not decoded yet.
    int64_t HeldBytes() const { return held_->load(); }
    // Waits for every picture, decoding on this thread, from the last one back, those no worker
    // has started yet: the workers go from the first one on.
    void Help();
    // Waits for picture Index and returns it; raises the failure of that picture.
    TScaledThumb Take(int Index);

private:
    friend struct TThumbnailBatchTestAccess;  // the tests start jobs whose failure the pool stores

    struct Result {
        TScaledThumb Thumb;
        std::exception_ptr Failure;
    };

    // Starts Job on the pool and keeps its future last in the list. Whatever escapes Job, the
    // pool's task stores in the future.
    void Start(std::function<Result()> Job);

    QRectF box_;
    qreal devicePixelRatio_;
    std::shared_ptr<std::atomic<bool>> failed_;
    std::shared_ptr<std::atomic<int64_t>> held_;
    std::vector<QFuture<Result>> jobs_;
};
