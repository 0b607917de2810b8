// The choice at the heart of keeping a part type's thumbnails apart: candidates (variants of the
// drawing, framings of the thumbnail) are tried in order, and the first whose difference hash lies
// far enough from every earlier item's wins; when none does, the farthest, earliest one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ThumbHash.h"

namespace art {

// The distance from Hash to the nearest of Others; 64 when there are none.
inline int NearestDistance(uint64_t hash, const std::vector<uint64_t>& others) {
    int nearest = 64;
    for (uint64_t h : others) nearest = std::min(nearest, thumbhash::Distance(hash, h));
    return nearest;
}

struct DistinctPick {
    int candidate = 0;
    uint64_t hash = 0;
};

// Tries candidates 0 .. Count - 1 (HashOf(candidate) gives each one's thumbnail hash) and stops at
// the first at least Wanted bits from every hash in Earlier.
template <class HashFn>
DistinctPick PickDistinct(int count, const std::vector<uint64_t>& earlier, int wanted, HashFn hashOf) {
    DistinctPick best;
    int bestDistance = -1;
    for (int candidate = 0; candidate < count; ++candidate) {
        const uint64_t hash = hashOf(candidate);
        const int nearest = NearestDistance(hash, earlier);
        if (nearest > bestDistance) {
            best = {candidate, hash};
            bestDistance = nearest;
        }
        if (nearest >= wanted) break;
    }
    return best;
}

}  // namespace art
