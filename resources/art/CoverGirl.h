// Where cover 1 stands its girl: the composed canvas (640 x 1136) scaled by 0.38, her face's centre
// line at x 156 and the top of her hair (canvas y 60) at y 128, below the logo's reach (see
// CoverLogo.h). The artwork tests find her head on the cover through this.
#pragma once

#include <QTransform>

#include "ArtStyle.h"

namespace art {

inline constexpr qreal kGirlScale = 0.38;

// Maps canvas units to the pixels of cover 1.
inline QTransform GirlOnCover() {
    QTransform t;
    t.translate(156, 128);
    t.scale(kGirlScale, kGirlScale);
    t.translate(-head::kCenterX, -head::kCraniumTopY);
    return t;
}

}  // namespace art
