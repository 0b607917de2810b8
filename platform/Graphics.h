// Bitmaps of the runtime stand-in: 32-bit ARGB pixels ($AARRGGBB, not premultiplied) held in a
// QImage of Format_ARGB32, with a canvas that draws one bitmap into another (source over).
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

#include "Classes.h"

using TAlphaColor = uint32_t;  // $AARRGGBB
using TColor = int32_t;        // the same bits, signed

struct TRectF {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
    float Width() const { return Right - Left; }
    float Height() const { return Bottom - Top; }
};

class TBitmap;

// Drawing into a bitmap between BeginScene and EndScene.
class TCanvas {
public:
    explicit TCanvas(TBitmap& Owner);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // False (and nothing to draw into) when the bitmap has zero width or height.
    bool BeginScene();
    void EndScene();
    // Draws SrcRect of Source into DstRect, blending by alpha (source over) with Opacity.
    // HighSpeed off interpolates. Nothing is drawn from an empty bitmap or outside a scene.
    // Whole-pixel rectangles of equal size (no scaling) blend the unpremultiplied pixels directly
    // and exactly; other drawing goes through QPainter on premultiplied pixels.
    void DrawBitmap(const TBitmap& Source, const TRectF& SrcRect, const TRectF& DstRect, float Opacity,
                    bool HighSpeed = false);

private:
    // Scaled or fractional drawing goes through QPainter on a premultiplied copy of the owner,
    // written back when the scene ends or before the next direct drawing.
    void FlushPainter();

    TBitmap& owner_;
    struct Scene;
    std::unique_ptr<Scene> scene_;
};

class TBitmap {
public:
    TBitmap();
    TBitmap(int Width, int Height);  // fully transparent
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // A bitmap may have one side 0 and the other not (while its size is set one side at a time);
    // it then has no pixels.
    int Width() const { return image_.isNull() ? width_ : image_.width(); }
    int Height() const { return image_.isNull() ? height_ : image_.height(); }
    bool IsEmpty() const { return image_.isNull() || image_.width() == 0 || image_.height() == 0; }
    // Resizing keeps nothing of the old pixels: the bitmap becomes fully transparent. Setting the
    // size it already has changes nothing. Negative sides count as 0.
    void SetSize(int Width, int Height);
    void SetWidth(int Value) { SetSize(Value, Height()); }
    void SetHeight(int Value) { SetSize(Width(), Value); }

    // Decodes a PNG or JPEG from Stream's position to its end and takes its size and pixels.
    // An empty remainder clears every pixel to transparent and keeps the size.
    // Raises Exception "Loading bitmap failed." for bytes that do not decode.
    void LoadFromStream(TStream& Stream);
    // Writes the bitmap in the format of FileName's extension.
    // Raises Exception "Saving bitmap failed." when no format fits or the writer fails.
    void SaveToFile(const QString& FileName) const;

    // Every pixel := Color (0: fully transparent); the size stays.
    void Clear(TAlphaColor Color);
    // Every pixel with alpha > 0 takes Color's RGB and alpha Color.A * pixel.A / 255 (truncated).
    void ReplaceOpaqueColor(TAlphaColor Color);
    // Takes Source's size and pixels.
    void Assign(const TBitmap& Source);

    // Outside the bitmap GetPixel gives 0 and SetPixel does nothing.
    TAlphaColor GetPixel(int X, int Y) const;
    void SetPixel(int X, int Y, TAlphaColor Color);
    // REQUIRES: 0 <= Y < Height() and the bitmap not empty.
    TAlphaColor* ScanLine(int Y) { return reinterpret_cast<TAlphaColor*>(image_.scanLine(Y)); }
    const TAlphaColor* ScanLine(int Y) const {
        return reinterpret_cast<const TAlphaColor*>(image_.constScanLine(Y));
    }

    TCanvas& Canvas() { return canvas_; }

    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }
    void SetImage(const QImage& Image);  // converted to Format_ARGB32

private:
    friend class TCanvas;
    QImage image_;  // Format_ARGB32; null while either side is 0
    int width_ = 0;
    int height_ = 0;
    TCanvas canvas_{*this};
};
