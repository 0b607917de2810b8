// Ink strokes shared by the face features: lines whose width swells and tapers like a brush or a
// pressed pencil, and the per-item randomness of a feature variant.
#pragma once

#include <QPainter>
#include <QPainterPath>

#include "ArtStyle.h"

namespace art {

// The outline of Centre swept with a width (canvas units) going from W0 at the start through W1
// halfway to W2 at the end; the ends are rounded.
QPainterPath SweepOutline(const QPainterPath& centre, qreal w0, qreal w1, qreal w2, int steps = 40);
// Fills that outline with the pack's ink (Accent when Solid).
void InkSweep(QPainter& p, const QPainterPath& centre, const PackStyle& s, qreal w0, qreal w1, qreal w2,
              bool solid = false);

// The randomness of one drawing of a feature: variant 0 is the item's designed look, each higher
// variant draws the same family again with fresh parameters.
inline ItemRng VariantRng(int pack, const char* type, int item, int variant) {
    return ItemRng(pack, type, item + 1000 * variant);
}

}  // namespace art
