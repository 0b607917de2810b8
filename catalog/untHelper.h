// Mask cutting and merging of bitmaps for the face composition.
//
// The routines are class-level: they use no state of their own. Every bitmap passed in belongs to
// the caller; every bitmap made for the work is freed before the routine returns, except the one
// CreateFromBitmapXorMask hands back.
#pragma once

#include <cstdint>
#include <memory>

#include "Graphics.h"

class TBitmapHelper {
public:
    TBitmapHelper() = delete;

    // A new bitmap of aoSrc's size: where aoMask's alpha is 0 a transparent pixel (0), elsewhere
    // aoSrc's pixel made opaque (alpha 255, red, green and blue kept). Only whether the mask's alpha
    // is 0 counts. Mask pixels beyond aoMask's size count as alpha 0.
    static std::unique_ptr<TBitmap> CreateFromBitmapXorMask(const TBitmap& aoSrc, const TBitmap& aoMask);

    // aoDest takes aoSrc cut by aoMask. Raises nothing: on a failure aoDest keeps what it held.
    static void BitmapXorMask(TBitmap& aoDest, const TBitmap& aoSrc, const TBitmap& aoMask) noexcept;

    // aoDest takes aoFront drawn over aoBack within (0, 0, W, H), at aoBack's size; W and H are
    // aiWidth and aiHeight, or aoBack's width and height where they are 0. aoDest may be aoBack.
    static void BitmapMega(TBitmap& aoDest, const TBitmap& aoBack, const TBitmap& aoFront, int32_t aiWidth,
                           int32_t aiHeight);

    // aoDest takes aoBKG cut by aoMask with aoImage merged over it.
    // REQUIRES: aoImage and aoMask are at least as large as aoBKG (smaller ones act as transparent).
    static void BitmapXorMaskWithBKG(TBitmap& aoDest, const TBitmap& aoImage, const TBitmap& aoMask,
                                     const TBitmap& aoBKG);
};
