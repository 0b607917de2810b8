// Bitmaps: loading, clearing, recolouring, copying, and drawing one into another (source over,
// without the precision loss of premultiplied pixels).
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "Classes.h"
#include "Exceptions.h"
#include "Graphics.h"

namespace {

// Gives the colour as eight uppercase hex digits (alpha, red, green, blue), so a failed comparison
// prints a readable ARGB value instead of a decimal.
std::string hex(TAlphaColor c) {
    char b[16];
    std::snprintf(b, sizeof b, "%08X", c);
    return b;
}

// Encodes the image into memory in the given format, so the load tests need no files on disk.
QByteArray encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Rewinds after writing so that LoadFromStream starts reading at the first written byte.
void loadBytes(TBitmap& bitmap, const QByteArray& bytes) {
    TMemoryStream s;
    s.WriteBuffer(bytes.constData(), bytes.size());
    s.SetPosition(0);
    bitmap.LoadFromStream(s);
}

// Resizes and clears in one call, giving a known starting picture; the returned pointer is unused
// by the tests shown.
TBitmap* filled(TBitmap& b, int w, int h, TAlphaColor c) {
    b.SetSize(w, h);
    b.Clear(c);
    return &b;
}

}  // namespace

// The bitmap stays empty until both sides are set, and pixels reached by the size change read as
// transparent 0.
TEST(Bitmap, SizeIsSetOneSideAtATime) {
    TBitmap b;
    EXPECT_TRUE(b.IsEmpty());
    b.SetWidth(380);
    EXPECT_EQ(b.Width(), 380);
    EXPECT_TRUE(b.IsEmpty());
    b.SetHeight(360);
    EXPECT_EQ(b.Width(), 380);
    EXPECT_EQ(b.Height(), 360);
    EXPECT_EQ(b.GetPixel(379, 359), 0u);
    EXPECT_EQ(b.GetPixel(380, 0), 0u);  // outside: 0, no fault
    // An out-of-range write must do nothing; the test only requires that it returns without a
    // fault.
    b.SetPixel(-1, 0, 0xFFFFFFFF);
}

TEST(Bitmap, LoadFromStream) {
    QImage source(3, 2, QImage::Format_ARGB32);
    // Partial and zero alpha values are included because a premultiplied round trip would change
    // them; for example, 0x10FF8040 could not keep its colour at alpha 0x10.
    const TAlphaColor pixels[] = {0xFF102030, 0x10FF8040, 0x00000000, 0x7F7F7F7F, 0x01FFFFFF, 0xFFFFFFFF};
    for (int i = 0; i < 6; ++i) source.setPixel(i % 3, i / 3, pixels[i]);

    TBitmap b;
    loadBytes(b, encode(source, "PNG"));
    ASSERT_EQ(b.Width(), 3);
    ASSERT_EQ(b.Height(), 2);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(hex(b.GetPixel(i % 3, i / 3)), hex(pixels[i])) << i;  // exact, unpremultiplied

    TMemoryStream empty;
    loadBytes(b, {});  // empty: transparent, size kept
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.GetPixel(0, 0), 0u);

    filled(b, 2, 2, 0xFF00FF00);
    try {
        // The PNG signature gets the bytes past format detection, so the decoder itself must fail
        // and throw.
        loadBytes(b, QByteArray("\x89PNG not really"));
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Loading bitmap failed.");
    }
    EXPECT_EQ(b.GetPixel(1, 1), 0xFF00FF00u);  // a failed load changes nothing

    QImage photo(16, 8, QImage::Format_RGB32);
    photo.fill(0xFF808080);
    loadBytes(b, encode(photo, "JPEG"));
    EXPECT_EQ(b.Width(), 16);
    // JPEG is lossy, so only the opaque alpha is checked, not the grey.
    EXPECT_EQ(b.GetPixel(3, 3) >> 24, 0xFFu);
}

TEST(Bitmap, ClearAssignAndSharing) {
    TBitmap a, b;
    filled(a, 4, 4, 0xFF0000FF);
    // Assign gives b its own pixels, so clearing or writing b leaves a unchanged; assigning a to
    // itself keeps its pixels.
    b.Assign(a);
    b.Clear(0x80FF0000);
    EXPECT_EQ(a.GetPixel(2, 2), 0xFF0000FFu);  // the source is not touched through the copy
    EXPECT_EQ(b.GetPixel(2, 2), 0x80FF0000u);
    b.SetPixel(0, 0, 1);
    a.Assign(a);
    EXPECT_EQ(a.GetPixel(0, 0), 0xFF0000FFu);
}

TEST(Bitmap, ReplaceOpaqueColor) {
    const struct {
        TAlphaColor pixel, color, expected;
    } rows[] = {
        {0xFF123456, 0xFFAABBCC, 0xFFAABBCC},
        {0x80123456, 0xFFAABBCC, 0x80AABBCC},
        {0x00123456, 0xFFAABBCC, 0x00123456},  // transparent pixels keep everything
        {0xFF123456, 0x80AABBCC, 0x80AABBCC},
        {0x80123456, 0x80AABBCC, 0x40AABBCC},  // 128 * 128 / 255 = 64.25, truncated
        {0x01123456, 0xFEAABBCC, 0x00AABBCC},  // 254 / 255 truncates to 0
        {0xFF123456, 0x00AABBCC, 0x00AABBCC},
    };
    // The colour's RGB replaces the pixel's, and the alpha becomes the product of both alphas over
    // 255, truncated: 0x80 with 0x80 gives 128 * 128 / 255 = 64, which is 0x40.
    for (const auto& row : rows) {
        TBitmap b(1, 1);
        b.SetPixel(0, 0, row.pixel);
        b.ReplaceOpaqueColor(row.color);
        EXPECT_EQ(hex(b.GetPixel(0, 0)), hex(row.expected)) << hex(row.pixel) << " " << hex(row.color);
    }
}

TEST(Canvas, DrawBitmapBlendsSourceOver) {
    const struct {
        TAlphaColor dst, src, expected;
    } rows[] = {
        {0x00000000, 0x10FF8040, 0x10FF8040},  // onto transparency: exact, no premultiplied round trip
        {0xFF0000FF, 0x00FF0000, 0xFF0000FF},  // transparent source: nothing
        {0xFF0000FF, 0xFFFF0000, 0xFFFF0000},
        {0xFF0000FF, 0x80FF0000, 0xFF80007F},
        {0x80000000, 0x80FFFFFF, 0xC0AAAAAA},
        {0x22ABCDEF, 0xFF000000, 0xFF000000},
    };
    // Source over without premultiplying; for example, blue 0xFF0000FF under 0x80FF0000 gives red
    // 255 * 128 / 255 = 0x80 and blue 255 * 127 / 255 = 0x7F, at full alpha.
    for (const auto& row : rows) {
        TBitmap dst(1, 1), src(1, 1);
        dst.SetPixel(0, 0, row.dst);
        src.SetPixel(0, 0, row.src);
        // Drawing counts only inside BeginScene and EndScene; a draw outside a scene is dropped.
        ASSERT_TRUE(dst.Canvas().BeginScene());
        dst.Canvas().DrawBitmap(src, {0, 0, 1, 1}, {0, 0, 1, 1}, 1.0f);
        dst.Canvas().EndScene();
        EXPECT_EQ(hex(dst.GetPixel(0, 0)), hex(row.expected)) << hex(row.dst) << " <- " << hex(row.src);
    }
}

TEST(Canvas, DrawBitmapClipsAndPlaces) {
    TBitmap src(4, 4), dst(6, 6);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) src.SetPixel(x, y, 0xFF000000u | TAlphaColor(y * 16 + x));

    // Placed partly off the left/top and reaching past the right/bottom.
    ASSERT_TRUE(dst.Canvas().BeginScene());
    // The rectangles are left, top, right, bottom. The destination starts at x = -1, so dst (0, 4)
    // shows src (1, 0), which is 0xFF000001; dst (3, 4) would need src (4, 0), which does not
    // exist.
    dst.Canvas().DrawBitmap(src, {0, 0, 4, 4}, {-1, 4, 3, 8}, 1.0f);
    dst.Canvas().EndScene();
    EXPECT_EQ(dst.GetPixel(0, 4), 0xFF000001u);  // src (1, 0)
    EXPECT_EQ(dst.GetPixel(2, 5), 0xFF000013u);  // src (3, 1)
    EXPECT_EQ(dst.GetPixel(3, 4), 0u);
    EXPECT_EQ(dst.GetPixel(0, 3), 0u);

    // A source rectangle reaching beyond the source draws only what exists.
    TBitmap d2(6, 6);
    ASSERT_TRUE(d2.Canvas().BeginScene());
    // The mapping stays one to one, so d2 (0, 0) takes src (2, 2), which is 0x22, and d2 (1, 1)
    // takes src (3, 3); nothing is stretched to fill the part of the rectangle beyond the source.
    d2.Canvas().DrawBitmap(src, {2, 2, 6, 6}, {0, 0, 4, 4}, 1.0f);
    d2.Canvas().EndScene();
    EXPECT_EQ(d2.GetPixel(0, 0), 0xFF000022u);
    EXPECT_EQ(d2.GetPixel(1, 1), 0xFF000033u);
    EXPECT_EQ(d2.GetPixel(2, 2), 0u);

    // Outside a scene, from an empty bitmap, or into one: nothing.
    TBitmap d3(2, 2), empty;
    d3.Canvas().DrawBitmap(src, {0, 0, 2, 2}, {0, 0, 2, 2}, 1.0f);
    EXPECT_EQ(d3.GetPixel(0, 0), 0u);
    // BeginScene fails on a bitmap with no pixels.
    EXPECT_FALSE(empty.Canvas().BeginScene());
    ASSERT_TRUE(d3.Canvas().BeginScene());
    d3.Canvas().DrawBitmap(empty, {0, 0, 2, 2}, {0, 0, 2, 2}, 1.0f);
    d3.Canvas().EndScene();
    EXPECT_EQ(d3.GetPixel(0, 0), 0u);
}

TEST(Canvas, ScaledAndSelfDrawing) {
    TBitmap src(1, 1), dst(4, 4);
    src.SetPixel(0, 0, 0xFFFF0000);
    ASSERT_TRUE(dst.Canvas().BeginScene());
    dst.Canvas().DrawBitmap(src, {0, 0, 1, 1}, {0, 0, 4, 4}, 1.0f);  // stretched
    // Copies the top-left quarter onto the bottom-right one within the same bitmap; the bitmap
    // must also stay unpremultiplied ARGB32.
    dst.Canvas().DrawBitmap(dst, {0, 0, 2, 2}, {2, 2, 4, 4}, 1.0f);  // itself, after the stretch landed
    dst.Canvas().EndScene();
    EXPECT_EQ(hex(dst.GetPixel(0, 0)), "FFFF0000");
    EXPECT_EQ(hex(dst.GetPixel(3, 3)), "FFFF0000");
    EXPECT_EQ(dst.Image().format(), QImage::Format_ARGB32);
}

TEST(Bitmap, SaveToFile) {
    QTemporaryDir dir;
    TBitmap b(2, 2);
    // A half-transparent pixel must come back exact through a PNG file.
    b.SetPixel(1, 0, 0x80112233);
    const QString good = dir.filePath("face.png");
    b.SaveToFile(good);
    TBitmap back;
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    loadBytes(back, file.readAll());
    EXPECT_EQ(back.GetPixel(1, 0), 0x80112233u);

    // An unknown extension and a missing folder both throw the same message.
    for (const QString& bad : {dir.filePath("face.unknownformat"), dir.filePath("no/such/folder/face.png")}) {
        try {
            b.SaveToFile(bad);
            ADD_FAILURE() << bad.toStdString();
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Saving bitmap failed.");
        }
    }
}

int main(int argc, char** argv) {
    // Image plugins (JPEG) load through the application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform has to be chosen before the application object is built, so that no
    // display is needed.
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
