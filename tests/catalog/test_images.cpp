// Part images: which pack an image is read from, clearing for missing names and entries, the range
// check, undecodable bytes; and the catalog types' constructors and tables.
#include <gtest/gtest.h>

#include "Fixtures.h"

using namespace fixtures;

namespace {

class Images : public testing::Test {
protected:
    Images()
        : side_("", Catalog({TypeObject("Hand", {Entry(1, "h.png", "h_t.png", "")})}), {},
                {{"Hand/h.png", Png(3, 3, 0xFF0000FF)}, {"Hand/h_t.png", Png(2, 2, 0xFF0000FF)}}),
          pack_("t_pack",
                BuildPack({
                    {"Resource.json",
                     Text(Catalog({TypeObject("Face", {Entry(1, "f.png", "f_t.png", "f_m.png"), Entry(2, "f2.png", "", ""),
                                                       Entry(3, "gone.png", "bad.png", "")}),
                                   TypeObject("Hand", {Entry(1, "own.png", "", "")})}))},
                    {"Face/f.png", Png(5, 4, 0xFFFF0000)},
                    {"Face/f_t.png", Png(2, 1, 0x80FF0000)},
                    {"Face/f_m.png", Png(5, 4, 0x01000000)},
                    {"Face/f2.png", Png(1, 1, 0xFF00FF00)},
                    {"Face/bad.png", Text("\x89PNG but not really")},
                    {"Hand/own.png", Png(7, 7, 0xFFFF0000)},  // never read: hands come from res_hand
                })) {
        res_.LoadRes("t_pack");
    }

    SidePacks side_;
    ScopedResource pack_;
    TFaceRes res_;
};

}  // namespace

TEST_F(Images, GetBitmapFillsOrClears) {
    const struct {
        TYPE_FACE_ITEM type;
        int index;
        TYPE_IMAGE_FILE kind;
        int width, height;
        TAlphaColor pixel;
    } rows[] = {
        {fiFace, 0, ifFile, 5, 4, 0xFFFF0000},
        {fiFace, 0, ifThumb, 2, 1, 0x80FF0000},
        {fiFace, 0, ifMask, 5, 4, 0x01000000},
        {fiFace, 1, ifMask, 9, 9, 0},      // no mask named: cleared, size kept
        {fiFace, 2, ifFile, 9, 9, 0},      // named but not in the pack: cleared, no failure
        {fiNose, 0, ifFile, 9, 9, 0},      // no record of the type
        {fiHand, 1, ifFile, 3, 3, 0xFF0000FF},  // from res_hand, joined after the pack's own
        {fiHand, 0, ifFile, 9, 9, 0},      // the pack's own hand: looked for in res_hand, not there
        {fiBG, 0, ifFile, 64, 64, 0xFF0000FF},
    };
    for (const auto& row : rows) {
        TBitmap b(9, 9);
        b.Clear(0xFFFFFFFF);
        res_.GetBitmap(b, row.type, row.index, row.kind);
        EXPECT_EQ(b.Width(), row.width) << int(row.type) << "/" << row.index << "/" << int(row.kind);
        EXPECT_EQ(b.Height(), row.height);
        EXPECT_EQ(Hex(b.GetPixel(0, 0)), Hex(row.pixel));
        EXPECT_EQ(Hex(b.GetPixel(row.width - 1, row.height - 1)), Hex(row.pixel));
    }
}

TEST_F(Images, GetBitmapFailures) {
    TBitmap b(2, 2);
    b.Clear(0xFF123456);
    for (int bad : {-1, 3}) {
        try {
            res_.GetBitmap(b, fiFace, bad, ifFile);
            ADD_FAILURE();
        } catch (const EArgumentOutOfRangeException& e) {
            EXPECT_STREQ(e.what(), "Argument out of range");
        }
    }
    try {
        res_.GetBitmap(b, fiFace, 2, ifThumb);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Loading bitmap failed.");
    }
    EXPECT_EQ(b.GetPixel(1, 1), 0xFF123456u);  // failures leave the bitmap as it was
}

// Read now, decoded later: the same bytes GetBitmap decodes, nothing where it clears, and the
// failures split between the read (range, pack) and the decoding (entry).
TEST_F(Images, ReadImageThenDecodeAgreesWithGetBitmap) {
    const struct {
        TYPE_FACE_ITEM type;
        int index;
        TYPE_IMAGE_FILE kind;
    } rows[] = {{fiFace, 0, ifFile}, {fiFace, 0, ifThumb}, {fiFace, 1, ifMask}, {fiFace, 2, ifFile},
                {fiNose, 0, ifFile}, {fiHand, 1, ifFile},  {fiBG, 0, ifFile}};
    for (const auto& row : rows) {
        const TPackedImage packed = res_.ReadImage(row.type, row.index, row.kind);
        std::unique_ptr<TMemoryStream> data = packed.Decode();
        TBitmap expected(9, 9), got(9, 9);
        res_.GetBitmap(expected, row.type, row.index, row.kind);
        got.LoadFromStream(*data);
        EXPECT_EQ(got.Image(), expected.Image()) << int(row.type) << "/" << row.index << "/" << int(row.kind);
        EXPECT_EQ(packed.Decode()->Bytes(), data->Bytes());  // decoding again gives the same
    }
    for (int bad : {-1, 3}) EXPECT_THROW(res_.ReadImage(fiFace, bad, ifFile), EArgumentOutOfRangeException);
}

TEST(ImagesBeforeLoad, OnlySidePacksAnswer) {
    SidePacks side;
    TFaceRes res;
    EXPECT_EQ(res.FaceItems(fiBG), nullptr);
    TBitmap b(3, 3);
    b.Clear(0xFFFFFFFF);
    res.GetBitmap(b, fiBG, 0, ifFile);  // res_bg opens; no record: cleared
    EXPECT_EQ(b.GetPixel(2, 2), 0u);
    EXPECT_EQ(b.Width(), 3);
    EXPECT_THROW(res.GetBitmap(b, fiFace, 0, ifFile), EResNotFound);  // no face pack named yet
}

TEST(CatalogTypes, ItemsAndTables) {
    const TFaceItem layer(fiHair, 20, -130, 600, 740);
    EXPECT_EQ(layer.moType, fiHair);
    EXPECT_EQ(layer.miIndex, 0);
    EXPECT_EQ(layer.miColor, 0);
    EXPECT_EQ(layer.miY, -130);
    EXPECT_EQ(layer.miHeight, 740);

    TFaceItem thumb(fiEye, 7);
    EXPECT_EQ(thumb.Index(), 7);
    EXPECT_EQ(thumb.miX | thumb.miY | thumb.miWidth | thumb.miHeight | thumb.miColor, 0);
    thumb.SetColor(TColor(0x80FF0000u));
    thumb.SetIndex(3);
    EXPECT_EQ(thumb.miColor, TColor(0x80FF0000u));
    EXPECT_EQ(thumb.miIndex, 3);
    EXPECT_EQ(TFaceItem(fiBG).moType, fiBG);

    const char* names[] = {"Face", "Hair", "Eye", "Nose", "Mouth", "Brow", "Glasses", "Decor", "Hand", "BG"};
    for (int t = 0; t < FACE_ITEM_COUNT; ++t) {
        EXPECT_STREQ(FACE_ITEM_NAMES[t], names[t]);
        EXPECT_EQ(FACE_ITEM_LAYOUT[t].moType, t);
        EXPECT_STREQ(FACE_ITEM_LAYOUT[t].msName, names[t]);
    }
    EXPECT_EQ(FACE_ITEM_LAYOUT[fiHand].miY + FACE_ITEM_LAYOUT[fiHand].miHeight, 1148);
    const auto& face = FACE_ITEM_LAYOUT[fiFace];
    EXPECT_EQ((std::array{face.miX, face.miY, face.miWidth, face.miHeight}), (std::array{130, 216, 380, 360}));
    const auto& bg = FACE_ITEM_LAYOUT[fiBG];
    EXPECT_EQ((std::array{bg.miX, bg.miY, bg.miWidth, bg.miHeight}), (std::array{0, 0, 640, 1136}));
}
