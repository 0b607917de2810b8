// The mask routines pixel by pixel, and the composed face box: the mask counts only by alpha 0 or
// not, the box is opaque inside the mask, recolouring touches only the part image, and the box is
// always 380 x 360.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "untHelper.h"

using namespace fixtures;

namespace {

std::unique_ptr<TBitmap> onePixel(TAlphaColor c) {
    auto b = std::make_unique<TBitmap>(1, 1);
    b->SetPixel(0, 0, c);
    return b;
}

}  // namespace

TEST(BitmapHelper, CreateFromBitmapXorMaskPerPixel) {
    const struct {
        TAlphaColor src, mask, expected;
    } rows[] = {
        {0xFF123456, 0xFF000000, 0xFF123456},
        {0x80123456, 0x01FFFFFF, 0xFF123456},  // alpha 1 lets the source through in full, made opaque
        {0x00123456, 0x7F000000, 0xFF123456},  // the source's own alpha is not used
        {0xFF123456, 0x00FFFFFF, 0x00000000},  // mask alpha 0: transparent, whatever its colour
    };
    for (const auto& row : rows) {
        const auto result = TBitmapHelper::CreateFromBitmapXorMask(*onePixel(row.src), *onePixel(row.mask));
        EXPECT_EQ(Hex(result->GetPixel(0, 0)), Hex(row.expected)) << Hex(row.src) << " / " << Hex(row.mask);
    }

    TBitmap empty, src(3, 2), clearMask(3, 2), smallMask(1, 1);
    src.Clear(0xFFABCDEF);
    EXPECT_TRUE(TBitmapHelper::CreateFromBitmapXorMask(empty, clearMask)->IsEmpty());
    const auto cut = TBitmapHelper::CreateFromBitmapXorMask(src, clearMask);
    EXPECT_EQ(cut->Width(), 3);
    EXPECT_EQ(cut->Height(), 2);
    EXPECT_EQ(cut->GetPixel(2, 1), 0u);
    smallMask.Clear(0xFF000000);  // smaller than the source: beyond it counts as alpha 0
    const auto partial = TBitmapHelper::CreateFromBitmapXorMask(src, smallMask);
    EXPECT_EQ(partial->GetPixel(0, 0), 0xFFABCDEFu);
    EXPECT_EQ(partial->GetPixel(1, 0), 0u);
    EXPECT_EQ(partial->GetPixel(0, 1), 0u);

    static_assert(noexcept(TBitmapHelper::BitmapXorMask(std::declval<TBitmap&>(), src, src)));
}

TEST(BitmapHelper, BitmapMegaMergesFrontOverBackAtBacksSize) {
    TBitmap back(4, 3), front(5, 5), dest(1, 1);
    back.Clear(0xFF0000FF);
    front.Clear(0);
    front.SetPixel(0, 0, 0xFFFF0000);
    front.SetPixel(3, 2, 0x80FF0000);

    TBitmapHelper::BitmapMega(dest, back, front, 0, 0);
    EXPECT_EQ(dest.Width(), 4);
    EXPECT_EQ(dest.Height(), 3);
    EXPECT_EQ(Hex(dest.GetPixel(0, 0)), "FFFF0000");
    EXPECT_TRUE(NearColor(dest.GetPixel(3, 2), 0xFF80007F)) << Hex(dest.GetPixel(3, 2));
    EXPECT_EQ(Hex(dest.GetPixel(1, 1)), "FF0000FF");

    TBitmapHelper::BitmapMega(back, back, front, 2, 1);  // dest may be the back; outside W x H: nothing
    EXPECT_EQ(back.Width(), 4);
    EXPECT_EQ(Hex(back.GetPixel(0, 0)), "FFFF0000");
    EXPECT_EQ(Hex(back.GetPixel(1, 0)), "FF0000FF");
    EXPECT_EQ(back.GetPixel(2, 0), 0u);
    EXPECT_EQ(back.GetPixel(0, 1), 0u);
}

namespace {

// The face pack: a part image whose columns are opaque red, half-transparent red and transparent,
// and a mask whose rows have alpha 255, 1, 0 and 255 again. The background is opaque blue, but
// half-transparent below box row 300.
class Composition : public testing::Test {
protected:
    static QImage image() {
        QImage i(380, 360, QImage::Format_ARGB32);
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 380; ++x) i.setPixel(x, y, x < 100 ? 0xFFFF0000 : x < 200 ? 0x80FF0000 : 0);
        return i;
    }
    static QImage mask() {
        QImage m(380, 360, QImage::Format_ARGB32);
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 380; ++x)
                m.setPixel(x, y, y < 180 ? 0xFF123456 : y < 270 ? 0x01FFFFFF : y < 300 ? 0x00FFFFFF : 0xFF000000);
        return m;
    }

    Composition()
        : pack_("t_face", BuildPack({
                              {"Resource.json",
                               Text(Catalog({TypeObject("Face", {
                                                                    Entry(1, "img.png", "thumb.png", "mask.png"),
                                                                    Entry(2, "img.png", "", ""),
                                                                    Entry(3, "", "", "mask.png"),
                                                                    Entry(4, "big.png", "", "mask.png"),
                                                                    Entry(5, "small.png", "", "mask.png"),
                                                                })}))},
                              {"Face/img.png", Png(image())},
                              {"Face/thumb.png", Png(10, 10, 0xFFFFFFFF)},
                              {"Face/mask.png", Png(mask())},
                              {"Face/big.png", Png(400, 380, 0xFF00FF00)},
                              {"Face/small.png", Png(100, 100, 0xFF00FF00)},
                          })),
          bkg_(640, 1136) {
        bkg_.Clear(0xFF0000FF);
        for (int y = 216 + 300; y < 1136; ++y)
            for (int x = 0; x < 640; ++x) bkg_.SetPixel(x, y, 0x400000FF);
        res_.LoadRes("t_face");
    }

    struct Probe {
        int x, y;
        TAlphaColor expected;
    };
    void expectPixels(const TBitmap& box, std::initializer_list<Probe> probes, const char* what) {
        ASSERT_EQ(box.Width(), 380) << what;
        ASSERT_EQ(box.Height(), 360) << what;
        for (const Probe& p : probes)
            EXPECT_TRUE(NearColor(box.GetPixel(p.x, p.y), p.expected))
                << what << " at " << p.x << "," << p.y << ": " << Hex(box.GetPixel(p.x, p.y)) << " expected "
                << Hex(p.expected);
    }

    SidePacks side_;
    ScopedResource pack_;
    TFaceRes res_;
    TBitmap bkg_;
};

}  // namespace

TEST_F(Composition, MaskBackgroundAndImagePerPixel) {
    TBitmap box;
    res_.GetBitmapWithMask(box, bkg_, fiFace, 0, ifFile, 0);
    expectPixels(box,
                 {
                     {50, 50, 0xFFFF0000},    // opaque image
                     {150, 50, 0xFF80007F},   // half-transparent image over the background
                     {250, 50, 0xFF0000FF},   // background inside the mask
                     {250, 200, 0xFF0000FF},  // mask alpha 1 counts like 255
                     {150, 280, 0x80FF0000},  // outside the mask: the image over transparency
                     {250, 280, 0x00000000},
                     {250, 320, 0xFF0000FF},  // a translucent background is made opaque
                     {50, 320, 0xFFFF0000},
                 },
                 "plain");

    // Recolouring with a translucent colour: the image only, never the mask or the background.
    res_.GetBitmapWithMask(box, bkg_, fiFace, 0, ifFile, 0x8000FF00);
    expectPixels(box,
                 {
                     {50, 50, 0xFF00807F},
                     {150, 50, 0xFF0040BF},   // 128 * 128 / 255 = 64 over blue
                     {250, 50, 0xFF0000FF},
                     {50, 280, 0x8000FF00},
                     {150, 280, 0x4000FF00},
                     {250, 280, 0x00000000},
                 },
                 "recoloured");
}

TEST_F(Composition, ImageKindIsIgnored) {
    TBitmap a, b, c;
    res_.GetBitmapWithMask(a, bkg_, fiFace, 0, ifFile, 0);
    res_.GetBitmapWithMask(b, bkg_, fiFace, 0, ifMask, 0);
    res_.GetBitmapWithMask(c, bkg_, fiFace, 0, ifThumb, 0);
    EXPECT_EQ(a.Image(), b.Image());
    EXPECT_EQ(a.Image(), c.Image());
}

TEST_F(Composition, MissingPicturesAndOtherSizes) {
    const struct {
        int index;
        std::initializer_list<Probe> probes;
        const char* what;
    } rows[] = {
        {1, {{50, 50, 0xFFFF0000}, {250, 50, 0}, {150, 50, 0x80FF0000}}, "no mask: the image alone"},
        {2, {{50, 50, 0xFF0000FF}, {50, 280, 0}, {50, 320, 0xFF0000FF}}, "no image: the background in the mask"},
        {3, {{0, 0, 0xFF00FF00}, {379, 359, 0xFF00FF00}}, "larger image: cut at the box"},
        {4, {{99, 99, 0xFF00FF00}, {100, 50, 0xFF0000FF}, {100, 280, 0}, {200, 320, 0xFF0000FF}}, "smaller image"},
    };
    for (const auto& row : rows) {
        TBitmap box(1000, 7);  // any size in, 380 x 360 out
        res_.GetBitmapWithMask(box, bkg_, fiFace, row.index, ifFile, 0);
        expectPixels(box, row.probes, row.what);
    }
}

TEST_F(Composition, EmptyOrSmallBackgroundAndFailures) {
    TBitmap box, emptyBkg;
    res_.GetBitmapWithMask(box, emptyBkg, fiFace, 0, ifFile, 0xFFFFFFFF);
    expectPixels(box, {{50, 50, 0}, {250, 50, 0}, {379, 359, 0}}, "empty background");

    TBitmap smallBkg(300, 300);  // ends inside the box: beyond it, even the image is cut off
    smallBkg.Clear(0xFF0000FF);
    res_.GetBitmapWithMask(box, smallBkg, fiFace, 0, ifFile, 0);
    expectPixels(box, {{50, 50, 0xFFFF0000}, {160, 50, 0xFF80007F}, {169, 50, 0xFF80007F}, {170, 50, 0}, {50, 100, 0}}, "small background");

    TBitmap kept(2, 2);
    kept.Clear(0xFF123456);
    EXPECT_THROW(res_.GetBitmapWithMask(kept, bkg_, fiFace, 5, ifFile, 0), EArgumentOutOfRangeException);
    EXPECT_EQ(kept.Width(), 2);
    EXPECT_EQ(kept.GetPixel(1, 1), 0xFF123456u);
}
