// The embedded resources as the program sees them through TResourceStream: the four packs with
// their container rules, name pattern, counts and catalogs; masks; window artwork sizes; and the
// entries decoded by our own decoder when it is built.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <QImage>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Exceptions.h"
#include "PackWriter.h"
#include "Resources.h"
#include "ZipCheck.h"
#ifdef ZT_HAVE_DECODING
#include "ztCrypt.h"
#endif

namespace {

// A view of the stream's bytes that copies nothing; callers keep the stream in scope while they
// use it.
std::span<const uint8_t> Bytes(TResourceStream& s) { return {s.Memory(), static_cast<size_t>(s.Size())}; }

// Per folder: how many plain pictures, thumbnails and masks there are, and the set of item
// numbers. It serves both as a pack's expected values and as what a test counts.
struct FolderCounts {
    int images, thumbs, masks;
    std::set<int> numbers;
};
// An inclusive range minus the listed numbers: Range(1, 114, {5, 11, 12}) gives the 111 numbers
// expected for res_hand.
std::set<int> Range(int from, int to, std::set<int> without = {}) {
    std::set<int> r;
    for (int n = from; n <= to; ++n)
        if (!without.count(n)) r.insert(n);
    return r;
}

// entries counts every central entry, folder entries and the catalog included: res_bg has 21
// pictures, 21 thumbnails, one folder and the catalog, 44 in all.
struct PackSpec {
    const char* name;
    const char* catalog;
    size_t entries;
    std::map<std::string, FolderCounts> folders;
};

// Lets gtest show a pack by its resource name in failure messages instead of as raw bytes.
void PrintTo(const PackSpec& spec, std::ostream* os) { *os << spec.name; }

// A function-local static, built on first call and shared by the parameterised suite and the
// round-trip test.
const std::vector<PackSpec>& Packs() {
    // In Decor and Glasses the thumbnails outnumber the pictures by one, which is the item whose
    // catalog entry has no file name. The face packs' Hand folders hold only their folder entry.
    static const std::vector<PackSpec> packs = {
        {"res_pack_1", "Resource.json", 764,
         {{"Brow", {40, 40, 0, Range(1, 40)}},
          {"Decor", {66, 67, 0, Range(1, 67)}},
          {"Eye", {40, 40, 0, Range(1, 40)}},
          {"Face", {40, 40, 40, Range(1, 40)}},
          {"Glasses", {40, 41, 0, Range(1, 41)}},
          {"Hair", {50, 50, 0, Range(1, 50)}},
          {"Hand", {0, 0, 0, {}}},
          {"Mouth", {40, 40, 0, Range(1, 40)}},
          {"Nose", {40, 40, 0, Range(1, 40)}}}},
        {"res_pack_2", "Resource.json", 1332,
         {{"Brow", {60, 60, 0, Range(1, 60)}},
          {"Decor", {79, 80, 0, Range(1, 80)}},
          {"Eye", {102, 102, 0, Range(1, 102)}},
          {"Face", {100, 100, 100, Range(1, 100)}},
          {"Glasses", {29, 30, 0, Range(1, 30)}},
          {"Hair", {100, 100, 0, Range(1, 100)}},
          {"Hand", {0, 0, 0, {}}},
          {"Mouth", {100, 100, 0, Range(1, 100)}},
          {"Nose", {40, 40, 0, Range(1, 40)}}}},
        {"res_bg", "BG.json", 44, {{"BG", {21, 21, 0, Range(1, 21)}}}},
        {"res_hand", "Hand.json", 224, {{"Hand", {111, 111, 0, Range(1, 114, {5, 11, 12})}}}},
    };
    return packs;
}

// Layer sizes of the pictures, by folder.
const std::map<std::string, QSize> kLayerSize = {
    {"Face", {380, 360}}, {"Hair", {600, 740}},    {"Eye", {300, 120}},   {"Nose", {120, 120}}, {"Mouth", {300, 160}},
    {"Brow", {300, 100}}, {"Glasses", {340, 140}}, {"Decor", {340, 480}}, {"Hand", {640, 708}}, {"BG", {640, 1136}},
};

// Changes the letters A-Z only, so "Glasses" becomes "glasses" for the file name pattern.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Undoes the ZIP layer with its CRC check, then the AES and zlib layer, keyed by the entry's name.
std::vector<uint8_t> Decoded(std::span<const uint8_t> zip, const ZipEntryInfo& e) {
    return DecodeWithOpenSsl(ZipEntryData(zip, e), EntryKeyInput(e.Name));
}

// Each TEST_P below runs once per element of Packs().
class PackTest : public ::testing::TestWithParam<PackSpec> {};

TEST_P(PackTest, ContainerNamesAndCounts) {
    const PackSpec& spec = GetParam();
    TResourceStream stream(spec.name);
    const auto zip = Bytes(stream);
    const ZipLayout layout = CheckZip(zip);
    // Each broken container rule becomes its own failure, and the test goes on to check names and
    // counts.
    for (const std::string& p : layout.Problems) ADD_FAILURE() << p;
    EXPECT_EQ(layout.Entries.size(), spec.entries);

    // The face packs have more than one folder and carry a lowercase tag after the item number.
    // Single-folder packs use an empty group in its place, so the tag is always group 2 and the
    // suffix group 3.
    const bool facePack = spec.folders.size() > 1;
    std::map<std::string, FolderCounts> seen;
    std::map<std::string, std::string> tagOf;  // folder + number -> tag
    std::vector<std::string> roots;
    for (const ZipEntryInfo& e : layout.Entries) {
        const size_t slash = e.Name.find('/');
        // Names without a slash are root entries, and the catalog must be the only one.
        if (slash == std::string::npos) {
            roots.push_back(e.Name);
            continue;
        }
        const std::string folder = e.Name.substr(0, slash), file = e.Name.substr(slash + 1);
        if (file.empty()) {
            // A folder entry such as "Hand/" adds the folder with zero counts, since map insertion
            // value-initialises the ints. An empty folder thus still matches its all-zero
            // expectation.
            seen[folder];
            continue;
        }
        // The uncompressed size is the AES output, so it must be whole 16-byte blocks.
        EXPECT_EQ(e.Size % 16, 0u) << e.Name;
        const std::string ext = folder == "BG" ? "jpg" : "png";
        // For Face in a face pack this is item_face_(\d+)_([a-z]+)(_thumb|_mask)?\.png, which
        // matches e.g. item_face_07_abc_mask.png.
        const std::regex pattern("item_" + Lower(folder) + "_(\\d+)" + (facePack ? "_([a-z]+)" : "()") +
                                 "(_thumb|_mask)?\\." + ext);
        std::smatch m;
        if (!std::regex_match(file, m, pattern)) {
            ADD_FAILURE() << "name out of pattern: " << e.Name;
            continue;
        }
        const int number = std::stoi(m[1]);
        // Numbers below 100 take two digits and the rest three: "07" and "100" pass, while "7" and
        // "007" fail.
        EXPECT_EQ(m[1].length(), number < 100 ? 2 : 3) << e.Name;
        // Keyed by the digits as written, so the picture, thumbnail and mask of one item share a
        // key and must share a tag.
        const std::string key = folder + m[1].str();
        if (tagOf.count(key)) {
            EXPECT_EQ(tagOf[key], m[2].str()) << "one tag per item: " << e.Name;
        }
        tagOf[key] = m[2];
        FolderCounts& c = seen[folder];
        c.numbers.insert(number);
        (m[3] == "_thumb" ? c.thumbs : m[3] == "_mask" ? c.masks : c.images)++;
    }
    EXPECT_EQ(roots, std::vector<std::string>{spec.catalog});
    // Asserted because reading seen[folder] below would otherwise insert missing folders.
    ASSERT_EQ(seen.size(), spec.folders.size());
    for (const auto& [folder, want] : spec.folders) {
        const FolderCounts& got = seen[folder];
        EXPECT_EQ(got.images, want.images) << folder;
        EXPECT_EQ(got.thumbs, want.thumbs) << folder;
        EXPECT_EQ(got.masks, want.masks) << folder;
        EXPECT_EQ(got.numbers, want.numbers) << folder;
    }
}

TEST_P(PackTest, CatalogNamesEveryPictureAndPicturesHaveTheirSizes) {
    const PackSpec& spec = GetParam();
    TResourceStream stream(spec.name);
    const auto zip = Bytes(stream);
    const ZipLayout layout = CheckZip(zip);
    std::map<std::string, const ZipEntryInfo*> byName;
    for (const ZipEntryInfo& e : layout.Entries) byName[e.Name] = &e;
    ASSERT_TRUE(byName.count(spec.catalog));

    const std::vector<uint8_t> text = Decoded(zip, *byName[spec.catalog]);
    rapidjson::Document doc;
    doc.Parse(reinterpret_cast<const char*>(text.data()), text.size());
    ASSERT_FALSE(doc.HasParseError());
    // The catalog holds the type count under "c" and each type under "0", "1", and so on. Each
    // type has its folder in "type", its item count in "count" and its items under keys "0", "1",
    // and so on.
    ASSERT_TRUE(doc.IsObject() && doc["c"].IsInt());
    std::set<std::string> named;
    for (int t = 0; t < doc["c"].GetInt(); ++t) {
        const auto& type = doc[std::to_string(t).c_str()];
        const std::string folder = type["type"].GetString();
        ASSERT_TRUE(spec.folders.count(folder)) << folder;
        const FolderCounts& want = spec.folders.at(folder);
        // Every item has a thumbnail, even the one without a picture, so the item count equals the
        // thumbnail count.
        ASSERT_EQ(type["count"].GetInt(), int(want.thumbs)) << folder;
        for (int i = 0; i < type["count"].GetInt(); ++i) {
            const auto& entry = type[std::to_string(i).c_str()];
            ASSERT_TRUE(entry["id"].IsInt());
            for (const char* member : {"fileName", "thumbFile", "maskFile"}) {
                const std::string name = entry[member].GetString();
                // An empty name means the item has no such file, so it is not looked up.
                if (name.empty()) continue;
                const std::string full = folder + "/" + name;
                EXPECT_TRUE(byName.count(full)) << "catalog names a missing entry " << full;
                // insert returns false when another member or item already named this entry.
                EXPECT_TRUE(named.insert(full).second) << "named twice: " << full;
            }
            // Exactly the items with id 1 in Glasses and Decor lack a picture file, and exactly
            // the Face items carry a mask.
            const bool none = (folder == "Glasses" || folder == "Decor") && entry["id"].GetInt() == 1;
            EXPECT_EQ(std::string(entry["fileName"].GetString()).empty(), none) << folder << " " << i;
            EXPECT_EQ(std::string(entry["maskFile"].GetString()).empty(), folder != "Face") << folder << " " << i;
        }
    }
    size_t files = 0;
    for (const ZipEntryInfo& e : layout.Entries) {
        // Skips folder entries and the catalog; every other entry must be a picture.
        if (e.Name.back() == '/' || e.Name == spec.catalog) continue;
        ++files;
        EXPECT_TRUE(named.count(e.Name)) << "in the pack but not in the catalog: " << e.Name;
        const std::vector<uint8_t> plain = Decoded(zip, e);
        QImage img;
        ASSERT_TRUE(img.loadFromData(plain.data(), static_cast<int>(plain.size()))) << e.Name;
        const std::string folder = e.Name.substr(0, e.Name.find('/'));
        const bool thumb = e.Name.find("_thumb.") != std::string::npos;
        const bool mask = e.Name.find("_mask.") != std::string::npos;
        // Thumbnails are 200×200; other pictures have the layer size of their folder.
        EXPECT_EQ(img.size(), thumb ? QSize(200, 200) : kLayerSize.at(folder)) << e.Name;
        if (mask) {
            // Covered only below the nose line (row 164 of the face box), and not empty there.
            int above = 0, below = 0;
            const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < argb.height(); ++y)
                for (int x = 0; x < argb.width(); ++x)
                    if (qAlpha(argb.pixel(x, y)) > 0) (y < 164 ? above : below)++;
            EXPECT_EQ(above, 0) << e.Name;
            EXPECT_GT(below, 20000) << e.Name;
        }
    }
    // Together with every file being named and every name existing, this ties the catalog and the
    // pack one to one.
    EXPECT_EQ(files, named.size());
}

// Test names end in the pack's resource name, e.g.
// Embedded/PackTest.ContainerNamesAndCounts/res_bg.
INSTANTIATE_TEST_SUITE_P(Embedded, PackTest, ::testing::ValuesIn(Packs()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EmbeddedResources, WindowArtHasItsSizes) {
    std::vector<std::pair<std::string, QSize>> art = {
        {"res_logo_en", {258, 104}},       {"res_logo_cn", {258, 104}},     {"res_ui_cover_1", {284, 468}},
        {"res_ui_cover_2", {284, 468}},    {"res_ui_icon", {258, 142}},     {"res_ui_separator", {2, 80}},
        {"res_ui_thumbback", {100, 100}},  {"res_ui_thumbback_2x", {200, 200}},
    };
    // Fourteen tab icons of 128×88 and 16 colour swatches of 94×76 join the fixed list.
    for (const char* tab : {"back", "save", "random", "face", "hair", "brow", "eyes", "nose", "mouth", "glass", "decor",
                            "hand", "bkg", "web"})
        art.push_back({std::string("res_ui_tab_") + tab, {128, 88}});
    for (int n = 1; n <= 16; ++n) art.push_back({"res_ui_color_" + std::to_string(n), {94, 76}});
    for (const auto& [name, size] : art) {
        TResourceStream stream(name);
        QImage img;
        ASSERT_TRUE(img.loadFromData(stream.Memory(), static_cast<int>(stream.Size()), "PNG")) << name;
        EXPECT_EQ(img.size(), size) << name;
        // For logos only, fails when both sampled mid-height pixels, one at the centre and one a
        // third across, are fully transparent black.
        EXPECT_FALSE(img.convertToFormat(QImage::Format_ARGB32).pixel(size.width() / 2, size.height() / 2) == 0 &&
                     img.convertToFormat(QImage::Format_ARGB32).pixel(size.width() / 3, size.height() / 2) == 0 &&
                     name.find("logo") != std::string::npos)
            << "the wordmark is empty: " << name;
    }
    // Covers have transparent corners.
    for (const char* cover : {"res_ui_cover_1", "res_ui_cover_2"}) {
        TResourceStream stream(cover);
        QImage img;
        img.loadFromData(stream.Memory(), static_cast<int>(stream.Size()));
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << cover;
        // (283, 467) is the last pixel of a 284×468 cover and (142, 234) is its centre.
        EXPECT_EQ(qAlpha(img.pixel(283, 467)), 0) << cover;
        EXPECT_EQ(qAlpha(img.pixel(142, 234)), 255) << cover;
    }
}

TEST(EmbeddedResources, UnknownNameFails) {
    // Lookup is exact, so an empty name, other letter case and a trailing space all fail, and the
    // exception text names the request.
    for (const char* name : {"xyz", "", "RES_PACK_1", "res_pack_1 "}) {
        try {
            TResourceStream stream(name);
            ADD_FAILURE() << "opened " << name;
        } catch (const EResNotFound& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Resource ") + name + " not found");
        }
    }
}

#ifdef ZT_HAVE_DECODING
// Our decoder reads what the writer wrote, keyed as the catalog keys the names it asks for.
TEST(EmbeddedResources, EntriesRoundTripThroughOurDecoder) {
    for (const PackSpec& spec : Packs()) {
        TResourceStream stream(spec.name);
        const auto zip = Bytes(stream);
        const ZipLayout layout = CheckZip(zip);
        int checked = 0;
        // Samples every 97th entry from index 0 to keep the run short; res_bg's 44 entries are
        // sampled only at index 0.
        for (size_t i = 0; i < layout.Entries.size(); i += 97) {
            const ZipEntryInfo& e = layout.Entries[i];
            // Folder entries hold no data to decode.
            if (e.Name.back() == '/') continue;
            const std::vector<uint8_t> stored = ZipEntryData(zip, e);
            TCustomMemoryStream source(stored.data(), static_cast<int64_t>(stored.size()));
            TMemoryStream dest;
            std::string key;
            GenKey(QString::fromStdString(EntryKeyInput(e.Name)), key);
            ZentaloAESDecompress(source, dest, key, 2);
            // Our decoder's output must equal the OpenSSL and zlib decoding of the same stored
            // bytes.
            EXPECT_EQ(dest.Bytes(), DecodeWithOpenSsl(stored, EntryKeyInput(e.Name))) << e.Name;
            ++checked;
        }
        // Fails a pack whose sampled entries were all folder entries.
        EXPECT_GE(checked, 1) << spec.name;
    }
}
#endif

}  // namespace
