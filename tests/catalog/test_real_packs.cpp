// The embedded packs: both face-part packs load with the background and hand catalogs, every
// thumbnail and image they name decodes, and a face composes over a real background.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "untZentalo.h"

namespace {

int count(TFaceRes& res, TYPE_FACE_ITEM type) {
    TList<PSTRU_FACE_ITEM_DATA>* list = res.FaceItems(type);
    return list ? list->Count() : -1;
}

}  // namespace

TEST(RealPacks, CatalogsHoldTheListedItems) {
    const struct {
        const char* pack;
        std::array<int, FACE_ITEM_COUNT> counts;  // Face Hair Eye Nose Mouth Brow Glasses Decor Hand BG
    } rows[] = {
        {"res_pack_1", {40, 50, 40, 40, 40, 40, 41, 67, 111, 21}},
        {"res_pack_2", {100, 100, 102, 40, 100, 60, 30, 80, 111, 21}},
    };
    for (const auto& row : rows) {
        TFaceRes res;
        res.LoadRes(row.pack);
        for (int t = 0; t < FACE_ITEM_COUNT; ++t)
            EXPECT_EQ(count(res, TYPE_FACE_ITEM(t)), row.counts[t]) << row.pack << " " << FACE_ITEM_NAMES[t];
        // Item 01 of glasses and decoration is the "none" choice: a thumbnail, no picture.
        EXPECT_EQ(res.ItemResName(fiGlasses, 0, ifFile), "");
        EXPECT_NE(res.ItemResName(fiGlasses, 0, ifThumb), "");
    }
}

TEST(RealPacks, EveryNamedPictureDecodes) {
    for (const char* pack : {"res_pack_1", "res_pack_2"}) {
        TFaceRes res;
        res.LoadRes(pack);
        for (int t = 0; t < FACE_ITEM_COUNT; ++t) {
            const auto type = TYPE_FACE_ITEM(t);
            for (int i = 0; i < count(res, type); ++i) {
                for (TYPE_IMAGE_FILE kind : {ifThumb, ifFile, ifMask}) {
                    if (res.ItemResName(type, i, kind).isEmpty()) continue;
                    TBitmap b;
                    res.GetBitmap(b, type, i, kind);
                    EXPECT_FALSE(b.IsEmpty()) << pack << " " << res.ItemResName(type, i, kind).toStdString();
                }
            }
        }
    }
}

TEST(RealPacks, FaceComposesOverABackground) {
    TFaceRes res;
    res.LoadRes("res_pack_2");
    TBitmap bkg, face, box;
    res.GetBitmap(bkg, fiBG, 0, ifFile);
    ASSERT_EQ(bkg.Width(), 640);
    ASSERT_EQ(bkg.Height(), 1136);
    res.GetBitmap(face, fiFace, 0, ifFile);
    EXPECT_EQ(face.Width(), 380);
    res.GetBitmapWithMask(box, bkg, fiFace, 0, ifFile, 0);
    ASSERT_EQ(box.Width(), 380);
    ASSERT_EQ(box.Height(), 360);
    // The mask covers the lower face: there the box is opaque; the forehead corner is not covered.
    EXPECT_EQ(box.GetPixel(190, 300) >> 24, 0xFFu);
    EXPECT_NE(box.GetPixel(2, 2) >> 24, 0xFFu);
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the JPEG reader is a plugin
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
