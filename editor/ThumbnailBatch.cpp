#include "ThumbnailBatch.h"

#include <QException>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

#include "Controls.h"
#include "Graphics.h"

QSize DevicePixelSize(const QSizeF& Size, qreal DevicePixelRatio) {
    return {std::max(1, int(std::lround(Size.width() * DevicePixelRatio))),
            std::max(1, int(std::lround(Size.height() * DevicePixelRatio)))};
}

TScaledThumb ScaleThumb(TStream& Data, const QRectF& Box, qreal DevicePixelRatio) {
    TBitmap picture;
    picture.LoadFromStream(Data);
    if (picture.IsEmpty()) return {};
    const QImage& decoded = picture.Image();

    const QRectF target = WrapRect(QSizeF(decoded.size()), Box, TImageWrapMode::Fit);
    if (target.isEmpty()) return {};
    // Whole device pixels at a whole device pixel: painting then copies instead of resampling.
    const QSize pixels = DevicePixelSize(target.size(), DevicePixelRatio);
    TScaledThumb thumb;
    thumb.Offset = QPointF(std::round(target.left() * DevicePixelRatio) / DevicePixelRatio,
                           std::round(target.top() * DevicePixelRatio) / DevicePixelRatio);
    thumb.Image = (decoded.size() == pixels ? decoded : decoded.scaled(pixels, Qt::IgnoreAspectRatio,
                                                                        Qt::SmoothTransformation))
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    thumb.Image.setDevicePixelRatio(DevicePixelRatio);
    return thumb;
}

namespace {

// Waits until Job has finished. Qt raises a failure its own task stored (one escaping the job, or
// the storing of the result failing) once the job has finished; that failure stays in the future
// for Take, and is not raised here, where the destructor waits too.
template <typename T>
void WaitQuietly(QFuture<T>& Job) noexcept {
    try {
        Job.waitForFinished();
    } catch (...) {
    }
}

}  // namespace

TThumbnailBatch::TThumbnailBatch(const QRectF& Box, qreal DevicePixelRatio)
    : box_(Box),
      devicePixelRatio_(DevicePixelRatio),
      failed_(std::make_shared<std::atomic<bool>>(false)),
      held_(std::make_shared<std::atomic<int64_t>>(0)) {}

TThumbnailBatch::~TThumbnailBatch() {
    for (QFuture<Result>& job : jobs_) WaitQuietly(job);
}

void TThumbnailBatch::Start(std::function<Result()> Job) {
    // The future is what waits for a started job: its place is made before the job starts, so a
    // list that cannot grow fails with nothing started instead of dropping a running job.
    jobs_.emplace_back();
    try {
        jobs_.back() = QtConcurrent::run(QThreadPool::globalInstance(), std::move(Job));
    } catch (...) {
        jobs_.pop_back();
        throw;
    }
}

void TThumbnailBatch::Add(TPackedImage Packed) {
    // This thread reads faster than the pool decodes; past the budget it decodes too. Waiting on a
    // job that has not started yet runs it here, and the last ones are those no worker has reached.
    const int64_t bytes = Packed.StoredSize();
    for (auto job = jobs_.rbegin(); job != jobs_.rend() && HeldBytes() + bytes > HeldBytesBudget; ++job)
        WaitQuietly(*job);

    // The job owns its bytes until it has decoded them, and hands a failure back as its result:
    // the application-wide handler belongs to the UI thread, and nothing may be thrown across the
    // pool's frames.
    auto packed = std::make_shared<TPackedImage>(std::move(Packed));
    Start([packed, bytes, held = held_, box = box_, dpr = devicePixelRatio_, failed = failed_]() mutable -> Result {
        const auto release = [&] {
            if (!packed) return;
            packed.reset();
            held->fetch_sub(bytes);
        };
        Result result;
        try {
            const std::unique_ptr<TMemoryStream> data = packed->Decode();
            release();
            result.Thumb = ScaleThumb(*data, box, dpr);
        } catch (...) {
            result.Failure = std::current_exception();
            failed->store(true, std::memory_order_relaxed);
        }
        release();
        return result;
    });
    // Counted once the job has started, so that a failure to start leaves nothing counted; a job
    // that is done first only takes the count below zero until here.
    held_->fetch_add(bytes);
}

void TThumbnailBatch::Help() {
    // Waiting on a job that has not started yet runs it on the waiting thread.
    for (auto job = jobs_.rbegin(); job != jobs_.rend() && !Failed(); ++job) WaitQuietly(*job);
}

TScaledThumb TThumbnailBatch::Take(int Index) {
    QFuture<Result>& job = jobs_.at(size_t(Index));
    Result result;
    try {
        result = job.result();
    } catch (const QUnhandledException& stored) {
        // The pool's task wraps what escaped the job; the original failure goes on, with its message.
        if (stored.exception()) std::rethrow_exception(stored.exception());
        throw;
    }
    if (result.Failure) std::rethrow_exception(result.Failure);
    return std::move(result.Thumb);
}
