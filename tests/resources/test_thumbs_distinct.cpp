// Every thumbnail of a part type must be told apart from every other of its pack at a glance:
// no two may have difference hashes (ThumbHash.h) within kNearIdentical bits of each other.
// A failure names every pair that collides, by item number and tag, with its distance.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "PackWriter.h"
#include "Resources.h"
#include "ThumbHash.h"
#include "ZipCheck.h"

namespace {

struct TypeOfPack {
    const char* pack;
    const char* folder;
};

void PrintTo(const TypeOfPack& t, std::ostream* os) { *os << t.pack << "/" << t.folder; }

std::vector<TypeOfPack> AllTypes() {
    std::vector<TypeOfPack> types;
    for (const char* pack : {"res_pack_1", "res_pack_2"})
        for (const char* folder : {"Brow", "Decor", "Eye", "Face", "Glasses", "Hair", "Mouth", "Nose"})
            types.push_back({pack, folder});
    types.push_back({"res_bg", "BG"});
    types.push_back({"res_hand", "Hand"});
    return types;
}

struct Thumb {
    std::string item;  // "07_bob": the file name between the folder word and "_thumb"
    uint64_t hash;
};

std::vector<Thumb> ThumbsOf(const TypeOfPack& type) {
    TResourceStream stream(type.pack);
    const std::span<const uint8_t> zip(stream.Memory(), static_cast<size_t>(stream.Size()));
    const ZipLayout layout = CheckZip(zip);
    const std::string prefix = std::string(type.folder) + "/item_";
    std::vector<Thumb> thumbs;
    for (const ZipEntryInfo& e : layout.Entries) {
        const size_t mark = e.Name.find("_thumb.");
        if (e.Name.rfind(prefix, 0) != 0 || mark == std::string::npos) continue;
        const std::vector<uint8_t> plain = DecodeWithOpenSsl(ZipEntryData(zip, e), EntryKeyInput(e.Name));
        QImage img;
        if (!img.loadFromData(plain.data(), static_cast<int>(plain.size()))) {
            ADD_FAILURE() << "thumbnail does not load: " << e.Name;
            continue;
        }
        const std::string stem = e.Name.substr(prefix.size(), mark - prefix.size());  // "hair_07_bob"
        thumbs.push_back({stem.substr(stem.find('_') + 1), thumbhash::DifferenceHash(img)});
    }
    return thumbs;
}

class ThumbsDistinct : public ::testing::TestWithParam<TypeOfPack> {};

TEST_P(ThumbsDistinct, NoTwoThumbnailsOfATypeLookAlike) {
    const std::vector<Thumb> thumbs = ThumbsOf(GetParam());
    ASSERT_GE(thumbs.size(), 2u) << "too few thumbnails to compare";
    std::ostringstream pairs;
    int collisions = 0;
    for (size_t a = 0; a < thumbs.size(); ++a)
        for (size_t b = a + 1; b < thumbs.size(); ++b)
            if (const int d = thumbhash::Distance(thumbs[a].hash, thumbs[b].hash); d <= thumbhash::kNearIdentical) {
                pairs << "\n  " << thumbs[a].item << " ~ " << thumbs[b].item << " (distance " << d << ")";
                ++collisions;
            }
    EXPECT_EQ(collisions, 0) << collisions << " near-identical thumbnail pairs in " << GetParam().pack << "/"
                             << GetParam().folder << ":" << pairs.str();
}

INSTANTIATE_TEST_SUITE_P(Embedded, ThumbsDistinct, ::testing::ValuesIn(AllTypes()), [](const auto& info) {
    return std::string(info.param.pack).substr(4) + "_" + info.param.folder;
});

// The hash itself: what it must tell apart and what it must not.
TEST(DifferenceHash, SeesShapesNotBrightnessOrTransparency) {
    auto picture = [](bool shifted, QColor ink, bool opaque) {
        QImage img(200, 200, QImage::Format_ARGB32);
        img.fill(opaque ? QColor(Qt::white) : QColor(Qt::transparent));
        QPainter p(&img);
        p.fillRect(shifted ? QRect(110, 30, 60, 140) : QRect(30, 30, 60, 140), ink);
        return img;
    };
    const uint64_t left = thumbhash::DifferenceHash(picture(false, Qt::black, true));
    // Transparency is composited on white: a black bar on nothing is a black bar on white.
    EXPECT_EQ(thumbhash::DifferenceHash(picture(false, Qt::black, false)), left);
    // A lighter ink gives the same gradients.
    EXPECT_EQ(thumbhash::DifferenceHash(picture(false, Qt::darkGray, false)), left);
    // The same bar elsewhere is a different picture.
    EXPECT_GT(thumbhash::Distance(thumbhash::DifferenceHash(picture(true, Qt::black, true)), left),
              thumbhash::kNearIdentical);
    // An empty thumbnail has no gradients at all.
    EXPECT_EQ(thumbhash::DifferenceHash(picture(false, Qt::transparent, false)), 0u);
}

}  // namespace
