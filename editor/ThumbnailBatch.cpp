#include "ThumbnailBatch.h"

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

TThumbnailBatch::TThumbnailBatch(const QRectF& Box, qreal DevicePixelRatio)
    : box_(Box), devicePixelRatio_(DevicePixelRatio), failed_(std::make_shared<std::atomic<bool>>(false)) {}

TThumbnailBatch::~TThumbnailBatch() {
    for (QFuture<Result>& job : jobs_) job.waitForFinished();
}

void TThumbnailBatch::Add(TPackedImage Packed) {
    // The job owns its bytes and hands a failure back as its result: the application-wide handler
    // belongs to the UI thread, and nothing may be thrown across the pool's frames.
    auto packed = std::make_shared<const TPackedImage>(std::move(Packed));
    jobs_.push_back(QtConcurrent::run(QThreadPool::globalInstance(),
                                      [packed, box = box_, dpr = devicePixelRatio_, failed = failed_]() -> Result {
                                          Result result;
                                          try {
                                              result.Thumb = ScaleThumb(*packed->Decode(), box, dpr);
                                          } catch (...) {
                                              result.Failure = std::current_exception();
                                              failed->store(true, std::memory_order_relaxed);
                                          }
                                          return result;
                                      }));
}

void TThumbnailBatch::Help() {
    // Waiting on a job that has not started yet runs it on the waiting thread.
    for (auto job = jobs_.rbegin(); job != jobs_.rend() && !Failed(); ++job) job->waitForFinished();
}

TScaledThumb TThumbnailBatch::Take(int Index) {
    QFuture<Result>& job = jobs_.at(size_t(Index));
    Result result = job.result();
    if (result.Failure) std::rethrow_exception(result.Failure);
    return std::move(result.Thumb);
}
