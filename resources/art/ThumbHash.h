// A 64-bit difference hash of a thumbnail, to tell pictures that look alike at thumbnail size.
// The picture is composited on white, turned to grey, averaged down to 9 x 8 cells; bit
// (row * 8 + column) is set when cell (column, row) is brighter than the cell to its right.
// Two thumbnails whose hashes differ in few bits look nearly the same.
#pragma once

#include <QImage>
#include <QPainter>
#include <bit>
#include <cstdint>

namespace thumbhash {

inline uint64_t DifferenceHash(const QImage& thumb) {
    QImage white(thumb.size(), QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    {
        QPainter p(&white);
        p.drawImage(0, 0, thumb);
    }
    const int w = white.width(), h = white.height();
    if (w < 9 || h < 8) return 0;
    double cells[8][9] = {};
    for (int row = 0; row < 8; ++row) {
        const int y0 = row * h / 8, y1 = (row + 1) * h / 8;
        for (int col = 0; col < 9; ++col) {
            const int x0 = col * w / 9, x1 = (col + 1) * w / 9;
            double sum = 0;
            for (int y = y0; y < y1; ++y) {
                const QRgb* line = reinterpret_cast<const QRgb*>(white.constScanLine(y));
                for (int x = x0; x < x1; ++x)
                    sum += 0.299 * qRed(line[x]) + 0.587 * qGreen(line[x]) + 0.114 * qBlue(line[x]);
            }
            cells[row][col] = sum / double((y1 - y0) * (x1 - x0));
        }
    }
    uint64_t hash = 0;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            if (cells[row][col] > cells[row][col + 1]) hash |= uint64_t{1} << (row * 8 + col);
    return hash;
}

inline int Distance(uint64_t a, uint64_t b) { return std::popcount(a ^ b); }

// Two thumbnails of one type and pack this close count as near-identical.
constexpr int kNearIdentical = 5;

}  // namespace thumbhash
