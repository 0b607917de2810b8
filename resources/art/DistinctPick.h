// The choice at the heart of keeping a part type's thumbnails apart: candidates (variants of the
// drawing, framings of the thumbnail) are tried in order, and the first whose difference hash lies
// far enough from every earlier item's wins; when none does, the farthest, earliest one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <future>
#include <thread>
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
//
// Drawing a candidate is the slow part, so they are drawn in growing batches on several threads
// (HashOf must be safe to call from any thread); the batch is then judged in candidate order, so
// the pick is exactly the one of trying them one by one. Most items settle on their first
// candidates, so the batches start small and waste little.
template <class HashFn>
DistinctPick PickDistinct(int count, const std::vector<uint64_t>& earlier, int wanted, HashFn hashOf) {
    const int most = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    DistinctPick best;
    int bestDistance = -1;
    int batch = 1;
    for (int first = 0; first < count; first += batch, batch = std::min(most, batch * 2)) {
        const int n = std::min(batch, count - first);
        std::vector<uint64_t> hashes(static_cast<size_t>(n));
        std::vector<std::future<void>> others;
        for (int i = 1; i < n; ++i)
            others.push_back(std::async(std::launch::async, [&, i] { hashes[size_t(i)] = hashOf(first + i); }));
        std::exception_ptr failure;
        try {
            hashes[0] = hashOf(first);
        } catch (...) {
            failure = std::current_exception();
        }
        for (std::future<void>& f : others) {  // wait for every worker before anything goes out of scope
            try {
                f.get();
            } catch (...) {
                if (!failure) failure = std::current_exception();
            }
        }
        if (failure) std::rethrow_exception(failure);
        for (int i = 0; i < n; ++i) {
            const int nearest = NearestDistance(hashes[size_t(i)], earlier);
            if (nearest > bestDistance) {
                best = {first + i, hashes[size_t(i)]};
                bestDistance = nearest;
            }
            if (nearest >= wanted) return best;
        }
    }
    return best;
}

}  // namespace art
