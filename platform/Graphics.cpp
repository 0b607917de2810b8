/*
 * Pixel work on non-premultiplied 32-bit ARGB images. TBitmap holds a QImage kept in
 * Format_ARGB32, shared between copies until written, with its size cached in width_ and height_.
 * TCanvas draws into its owner bitmap only inside BeginScene/EndScene pairs, which may nest.
 * Whole-pixel draws at scale 1 are blended straight into the owner's pixels. Any other draw goes
 * through a QPainter working on a premultiplied copy, which is converted back into the owner when
 * the next direct draw starts or when the outermost EndScene runs.
 */
#include "Graphics.h"

#include <QImageReader>
#include <QImageWriter>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <cmath>
#include <new>
#include <vector>

#include "Exceptions.h"

// ---------------------------------------------------------------------------------------------
// Pixel arithmetic on non-premultiplied $AARRGGBB values.

namespace {

inline uint32_t alphaOf(TAlphaColor c) { return c >> 24; }

// Source over destination without premultiplying: the colour channels are weighted by each
// side's share of the result's coverage, so translucent pixels keep their exact colour when
// drawn onto transparency.
inline TAlphaColor blendOver(TAlphaColor src, uint32_t sa, TAlphaColor dst) {
    // Worked case with both alphas 128: ws = 32640 and wd = 128 * 127 = 16256, so total = 48896
    // and the result alpha is (48896 + 127) / 255 = 192.
    const uint32_t da = alphaOf(dst);
    // Onto a fully transparent pixel the source colour is kept exactly, with the source's alpha.
    if (da == 0) return (src & 0x00FFFFFFu) | (sa << 24);
    if (da == 255) {
        // Onto an opaque pixel: a plain weighted mean, divided by a constant.
        const uint32_t inv = 255 - sa;
        auto channel = [&](int shift) {
            const uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
            return ((s * sa + d * inv + 127) / 255) << shift;
        };
        return 0xFF000000u | channel(16) | channel(8) | channel(0);
    }
    const uint32_t ws = sa * 255;
    const uint32_t wd = da * (255 - sa);
    const uint32_t total = ws + wd;  // 255 * resulting alpha
    const uint32_t outA = (total + 127) / 255;
    auto channel = [&](int shift) {
        const uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        return ((s * ws + d * wd + total / 2) / total) << shift;
    };
    return (outA << 24) | channel(16) | channel(8) | channel(0);
}

__attribute__((noinline)) void blendRow(TAlphaColor* __restrict dst, const TAlphaColor* __restrict src, int count, uint32_t opacity255) {
    if (opacity255 == 255) {
        // Line art and masks are mostly fully transparent or fully opaque pixels, and much drawing
        // goes onto transparency: such runs are a plain per-pixel select, which the compiler
        // vectorises.
        constexpr int kRun = 64;
        for (int start = 0; start < count; start += kRun) {
            const int n = std::min(count - start, kRun);
            const TAlphaColor* __restrict runSrc = src + start;
            TAlphaColor* __restrict runDst = dst + start;
            uint32_t translucent = 0;
            // (a - 1) < 254 holds only for alphas 1 through 254; alpha 0 wraps to a huge value and
            // alpha 255 gives 254, so both count as not translucent.
            for (int i = 0; i < n; ++i) translucent |= uint32_t((runSrc[i] >> 24) - 1u < 254u);
            // Onto fully transparent pixels every visible source pixel lands unchanged as well.
            uint32_t covered = 0;
            if (translucent != 0)
                for (int i = 0; i < n; ++i) covered |= runDst[i] >> 24;
            // With no translucent source pixel, or with every destination pixel transparent,
            // blendOver would give the same result as taking each visible source pixel as it is.
            if (translucent == 0 || covered == 0) {
                for (int i = 0; i < n; ++i) runDst[i] = (runSrc[i] >> 24) != 0 ? runSrc[i] : runDst[i];
                continue;
            }
            const int end = start + n;
            for (int i = start; i < end; ++i) {
                const TAlphaColor s = src[i];
                const uint32_t sa = alphaOf(s);
                if (sa == 255)
                    dst[i] = s;
                else if (sa != 0)
                    dst[i] = blendOver(s, sa, dst[i]);
            }
        }
        return;
    }
    // With partial opacity every source alpha is scaled first, for example alpha 200 at opacity
    // 128 becomes (25600 + 127) / 255 = 100, and pixels whose alpha rounds to 0 are left
    // untouched.
    for (int i = 0; i < count; ++i) {
        const uint32_t sa = (alphaOf(src[i]) * opacity255 + 127) / 255;
        if (sa != 0) dst[i] = sa == 255 ? src[i] : blendOver(src[i], sa, dst[i]);
    }
}

// Also bounds the magnitude, so the int conversions that DrawBitmap applies to these values cannot
// overflow.
bool isWhole(float v) { return std::isfinite(v) && std::floor(v) == v && std::fabs(v) < 1e8f; }

QImage newTransparent(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    // A null QImage here means the pixels could not be allocated.
    if (image.isNull()) throw std::bad_alloc();
    image.fill(0u);
    return image;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TCanvas

struct TCanvas::Scene {
    // Count of open BeginScene calls; only the outermost EndScene flushes and drops the scene.
    int depth = 0;
    QImage premultiplied;  // the owner's pixels while QPainter draws into them
    std::unique_ptr<QPainter> painter;
};

TCanvas::TCanvas(TBitmap& Owner) : owner_(Owner) {}
TCanvas::~TCanvas() = default;

bool TCanvas::BeginScene() {
    // An empty owner opens no scene and leaves the depth unchanged, so every later DrawBitmap
    // returns at once.
    if (owner_.IsEmpty()) return false;
    if (!scene_) scene_ = std::make_unique<Scene>();
    ++scene_->depth;
    return true;
}

void TCanvas::EndScene() {
    if (!scene_) return;
    if (--scene_->depth > 0) return;
    FlushPainter();
    scene_.reset();
}

void TCanvas::FlushPainter() {
    if (!scene_ || !scene_->painter) return;
    scene_->painter->end();
    scene_->painter.reset();
    // The premultiplied working copy replaces the owner's pixels, so anything written directly
    // into the owner while the painter was open would be lost; DrawBitmap flushes before it blends
    // directly.
    owner_.image_ = scene_->premultiplied.convertToFormat(QImage::Format_ARGB32);
    scene_->premultiplied = QImage();
}

void TCanvas::DrawBitmap(const TBitmap& Source, const TRectF& SrcRect, const TRectF& DstRect, float Opacity,
                         bool HighSpeed) {
    // The !(Opacity > 0) form also rejects a NaN opacity; opacities above 1 are clamped to 1.
    if (!scene_ || owner_.IsEmpty() || Source.IsEmpty() || !(Opacity > 0)) return;
    const float opacity = std::min(Opacity, 1.0f);
    // Drawing a bitmap into itself reads a snapshot of it.
    const QImage source = &Source == &owner_ ? Source.image_.copy() : Source.image_;

    const bool oneToOne = SrcRect.Width() == DstRect.Width() && SrcRect.Height() == DstRect.Height() &&
                          isWhole(SrcRect.Left) && isWhole(SrcRect.Top) && isWhole(SrcRect.Right) &&
                          isWhole(SrcRect.Bottom) && isWhole(DstRect.Left) && isWhole(DstRect.Top);
    if (oneToOne) {
        // Whole-pixel copy at scale 1: interpolation has nothing to do, so blend directly.
        FlushPainter();
        int sx = int(SrcRect.Left), sy = int(SrcRect.Top);
        int dx = int(DstRect.Left), dy = int(DstRect.Top);
        int w = int(SrcRect.Width()), h = int(SrcRect.Height());
        // Trims both ranges so that source and destination indices stay inside their images; for
        // example s = -3, d = 10, len = 20 becomes s = 0, d = 13, len = 17, and len is then capped
        // by both limits.
        auto clip = [](int& s, int& d, int& len, int sLimit, int dLimit) {
            if (s < 0) { d -= s; len += s; s = 0; }
            if (d < 0) { s -= d; len += d; d = 0; }
            len = std::min({len, sLimit - s, dLimit - d});
        };
        clip(sx, dx, w, source.width(), owner_.Width());
        clip(sy, dy, h, source.height(), owner_.Height());
        if (w <= 0 || h <= 0) return;
        // A tiny opacity such as 0.001 rounds to 0 and draws nothing.
        const auto opacity255 = static_cast<uint32_t>(std::lround(opacity * 255));
        if (opacity255 == 0) return;
        QImage& target = owner_.image_;
        for (int y = 0; y < h; ++y) {
            auto* d = reinterpret_cast<TAlphaColor*>(target.scanLine(dy + y)) + dx;
            const auto* s = reinterpret_cast<const TAlphaColor*>(source.constScanLine(sy + y)) + sx;
            blendRow(d, s, w, opacity255);
        }
        return;
    }

    if (!scene_->painter) {
        // The conversion happens once, at the first scaled draw after a flush, and later scaled
        // draws reuse the same painter.
        scene_->premultiplied = owner_.image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        scene_->painter = std::make_unique<QPainter>(&scene_->premultiplied);
    }
    QPainter& p = *scene_->painter;
    // HighSpeed turns off smooth sampling, so scaled draws use nearest-neighbour lookups.
    p.setRenderHint(QPainter::SmoothPixmapTransform, !HighSpeed);
    p.setOpacity(opacity);
    p.drawImage(QRectF(DstRect.Left, DstRect.Top, DstRect.Width(), DstRect.Height()), source,
                QRectF(SrcRect.Left, SrcRect.Top, SrcRect.Width(), SrcRect.Height()));
}

// ---------------------------------------------------------------------------------------------
// TBitmap

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int Width, int Height) { SetSize(Width, Height); }

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int Width, int Height) {
    Width = std::max(Width, 0);
    Height = std::max(Height, 0);
    // Resizing to the current size keeps the pixels; any other size discards them for a
    // transparent image, and a zero dimension leaves a null image.
    if (Width == this->Width() && Height == this->Height()) return;
    image_ = (Width > 0 && Height > 0) ? newTransparent(Width, Height) : QImage();
    width_ = Width;
    height_ = Height;
}

void TBitmap::LoadFromStream(TStream& Stream) {
    // Only the bytes from the current position onwards are decoded; with nothing left the picture
    // is cleared to transparent and keeps its size.
    const int64_t remaining = Stream.Size() - Stream.Position();
    if (remaining <= 0) {
        Clear(0);
        return;
    }
    QImage decoded;
    if (auto* memory = dynamic_cast<TCustomMemoryStream*>(&Stream)) {
        // Decoded in place; QImage copies nothing it does not keep.
        const auto* start = reinterpret_cast<const char*>(memory->Memory()) + Stream.Position();
        decoded = QImage::fromData(QByteArrayView(start, static_cast<qsizetype>(remaining)));
    } else {
        QByteArray bytes(static_cast<qsizetype>(remaining), Qt::Uninitialized);
        Stream.ReadBuffer(bytes.data(), remaining);
        decoded = QImage::fromData(bytes);
    }
    // On a memory stream a failed decode leaves the position where it was; on success the stream
    // is moved to its end.
    if (decoded.isNull()) throw Exception("Loading bitmap failed.");
    Stream.Seek(0, TSeekOrigin::soEnd);
    SetImage(decoded);
}

void TBitmap::SaveToFile(const QString& FileName) const {
    const QByteArray format = QFileInfo(FileName).suffix().toLower().toLatin1();
    // Empty bitmaps, names without a suffix and formats QImageWriter cannot write all raise the
    // same message.
    if (IsEmpty() || format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format))
        throw Exception("Saving bitmap failed.");
    // Written aside and renamed into place: a failure leaves any existing file untouched.
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly)) throw Exception("Saving bitmap failed.");
    QImageWriter writer(&file, format);
    if (!writer.write(image_) || !file.commit()) throw Exception("Saving bitmap failed.");
}

void TBitmap::Clear(TAlphaColor Color) {
    if (image_.isNull()) return;
    // A picture shared with another bitmap is replaced, not copied and then overwritten.
    if (!image_.isDetached()) image_ = QImage(image_.width(), image_.height(), QImage::Format_ARGB32);
    if (image_.isNull()) throw std::bad_alloc();
    image_.fill(Color);
}

void TBitmap::ReplaceOpaqueColor(TAlphaColor Color) {
    if (IsEmpty()) return;
    const uint32_t colorAlpha = alphaOf(Color);
    const TAlphaColor rgb = Color & 0x00FFFFFFu;
    const int w = image_.width();
    for (int y = 0; y < image_.height(); ++y) {
        TAlphaColor* __restrict row = ScanLine(y);
        for (int x = 0; x < w; ++x) {
            const uint32_t a = alphaOf(row[x]);
            // keep is all ones for a fully transparent pixel, which stays as it is; any other
            // pixel gets Color's RGB with Color's alpha scaled by the pixel's own, for example
            // Color alpha 255 on pixel alpha 128 gives 128.
            const uint32_t keep = 0u - static_cast<uint32_t>(a == 0);  // branch-free: vectorised
            row[x] = (row[x] & keep) | ((rgb | ((colorAlpha * a / 255) << 24)) & ~keep);
        }
    }
}

void TBitmap::Assign(const TBitmap& Source) {
    if (&Source == this) return;
    image_ = Source.image_;  // shared until one side writes
    width_ = Source.width_;
    height_ = Source.height_;
}

TAlphaColor TBitmap::GetPixel(int X, int Y) const {
    // Coordinates outside the picture read as transparent black, and SetPixel ignores them.
    if (IsEmpty() || X < 0 || Y < 0 || X >= image_.width() || Y >= image_.height()) return 0;
    return ScanLine(Y)[X];
}

void TBitmap::SetPixel(int X, int Y, TAlphaColor Color) {
    if (IsEmpty() || X < 0 || Y < 0 || X >= image_.width() || Y >= image_.height()) return;
    ScanLine(Y)[X] = Color;
}

void TBitmap::SetImage(const QImage& Image) {
    image_ = Image.format() == QImage::Format_ARGB32 ? Image : Image.convertToFormat(QImage::Format_ARGB32);
    // Only a conversion that fails on a non-null image counts as an allocation failure; a null
    // input simply gives an empty bitmap.
    if (!Image.isNull() && image_.isNull()) throw std::bad_alloc();
    width_ = image_.width();
    height_ = image_.height();
}
