#include "untHelper.h"

#include <algorithm>

std::unique_ptr<TBitmap> TBitmapHelper::CreateFromBitmapXorMask(const TBitmap& aoSrc, const TBitmap& aoMask) {
    auto result = std::make_unique<TBitmap>(aoSrc.Width(), aoSrc.Height());
    // Pixel access opens only on bitmaps that have pixels; the result then stays as it was made.
    if (result->IsEmpty() || aoSrc.IsEmpty() || aoMask.IsEmpty()) return result;

    const int width = aoSrc.Width();
    const int height = aoSrc.Height();
    const int maskedWidth = std::min(width, aoMask.Width());
    const int maskedHeight = std::min(height, aoMask.Height());
    for (int y = 0; y < maskedHeight; ++y) {
        const TAlphaColor* __restrict src = aoSrc.ScanLine(y);
        const TAlphaColor* __restrict mask = aoMask.ScanLine(y);
        TAlphaColor* __restrict dst = result->ScanLine(y);
        // Branch-free, so the compiler vectorises it: all ones where the mask's alpha is not 0.
        for (int x = 0; x < maskedWidth; ++x)
            dst[x] = (src[x] | 0xFF000000u) & (0u - static_cast<uint32_t>((mask[x] >> 24) != 0));
    }
    return result;
}

void TBitmapHelper::BitmapXorMask(TBitmap& aoDest, const TBitmap& aoSrc, const TBitmap& aoMask) noexcept {
    try {
        std::unique_ptr<TBitmap> cut = CreateFromBitmapXorMask(aoSrc, aoMask);
        aoDest.Assign(*cut);
    } catch (...) {
        // The composition goes on with what aoDest held; a failed cut must not end it.
    }
}

void TBitmapHelper::BitmapMega(TBitmap& aoDest, const TBitmap& aoBack, const TBitmap& aoFront, int32_t aiWidth,
                               int32_t aiHeight) {
    const float w = static_cast<float>(aiWidth != 0 ? aiWidth : aoBack.Width());
    const float h = static_cast<float>(aiHeight != 0 ? aiHeight : aoBack.Height());
    TBitmap merged(aoBack.Width(), aoBack.Height());
    TCanvas& canvas = merged.Canvas();
    if (canvas.BeginScene()) {
        struct SceneEnd {
            TCanvas& c;
            ~SceneEnd() { c.EndScene(); }
        } sceneEnd{canvas};
        const TRectF rect{0, 0, w, h};
        canvas.DrawBitmap(aoBack, rect, rect, 1.0f, false);
        canvas.DrawBitmap(aoFront, rect, rect, 1.0f, false);
    }
    aoDest.Assign(merged);
}

void TBitmapHelper::BitmapXorMaskWithBKG(TBitmap& aoDest, const TBitmap& aoImage, const TBitmap& aoMask,
                                         const TBitmap& aoBKG) {
    BitmapXorMask(aoDest, aoBKG, aoMask);
    BitmapMega(aoDest, aoDest, aoImage, 0, 0);
}
