// Where the pack choice window lays its decorative logo (res_ui_icon, 258 x 142) over each cover:
// the picture's box at its place in the window, scaled by half from its top-left corner, turned
// by 330 degrees about the centre of the scaled box, drawn half transparent. The covers keep that
// corner plain paper; the contact sheets and the artwork tests place the logo through this.
// sync: editor/untSelectPack.cpp (imgIcon2 over cover 1, imgIcon over cover 2)
#pragma once

#include <QPointF>
#include <QTransform>

namespace art {

inline constexpr int kLogoW = 258, kLogoH = 142;
inline constexpr qreal kLogoScale = 0.5, kLogoRotation = 330, kLogoOpacity = 0.5;

// The logo's top-left corner in the coordinates of cover Pack (1 or 2); the window places pack 2's
// cover at x 284.
inline QPointF LogoOrigin(int pack) { return pack == 1 ? QPointF(14, 38) : QPointF(294 - 284, 46); }

// Maps the logo picture's pixels into the coordinates of cover Pack.
inline QTransform LogoOnCover(int pack) {
    const QPointF half(kLogoW * kLogoScale / 2, kLogoH * kLogoScale / 2);
    QTransform t;
    t.translate(LogoOrigin(pack).x() + half.x(), LogoOrigin(pack).y() + half.y());
    t.rotate(kLogoRotation);
    t.translate(-half.x(), -half.y());
    t.scale(kLogoScale, kLogoScale);
    return t;
}

}  // namespace art
