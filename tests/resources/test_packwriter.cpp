// The pack writer: key derivation, entry encoding (undone with OpenSSL and zlib here) and the
// container rules of the written archive, read back both by our strict walk and by libzip.
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PackWriter.h"
#include "ZipCheck.h"

namespace {

Bytes B(const std::string& s) { return {s.begin(), s.end()}; }

// The first path segment and its slash are dropped before lowering, so "bG/ITEM_BG_07.JPG" and
// "BG/item_bg_07.jpg" give the same key input, and a bare folder such as "Face/" gives an empty
// one.
TEST(PackWriterKey, KeyInputDropsFirstFolderAndLowersAsciiOnly) {
    const struct {
        const char* name;
        const char* keyInput;
    } rows[] = {
        {"Resource.json", "resource.json"},
        {"BG/item_bg_07.jpg", "item_bg_07.jpg"},
        {"bG/ITEM_BG_07.JPG", "item_bg_07.jpg"},
        {"Face/Sub/X.png", "sub/x.png"},
        {"Face/", ""},
        {"Face/\xC3\x89T\xC3\xA9.png", "\xC3\x89t\xC3\xA9.png"},  // only A-Z are folded
    };
    for (const auto& row : rows) EXPECT_EQ(EntryKeyInput(row.name), row.keyInput) << row.name;
}

TEST(PackWriterKey, KeyTextIsUppercaseMd5OfInputAndSalt) {
    const struct {
        const char* input;
        const char* key;
    } rows[] = {
        {"", "388988DB51549C8C1F23A1B756A3C987"},
        {"resource.json", "EBF0326FCB4CF42CADD2EFC7DF0B2365"},
        {"item_bg_07.jpg", "03234C27368BB9936131D236A83E5A46"},
        {"\xC3\xA9", "B9FB782B95405A82A47F902FAB0A1CC0"},           // one UTF-16 unit above 0x7F: "?"
        {"x\xF0\x9D\x84\x9E", "F98ECFE5826C70B2BA716798F6E1EB72"},  // a surrogate pair: "??"
    };
    for (const auto& row : rows) EXPECT_EQ(EntryKeyText(row.input), row.key) << row.input;
    // These two inputs differ only in one character above 0x7F, so both reduce to the same text
    // before hashing and must share a key.
    EXPECT_EQ(EntryKeyText("\xC3\xA8"), EntryKeyText("\xC3\xA9"));
}

TEST(PackWriterEncode, RoundTripsThroughOpenSslAndZlib) {
    Bytes big(200000);
    // This fills a large buffer that is not one repeated byte: i=1 gives 7919>>5 = 247, and i=2
    // gives 15838>>5 = 494, which is stored as 238.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>((i * 7919) >> 5);
    for (const Bytes& plain : {Bytes{}, B("{\"c\":0}"), big}) {
        const Bytes stored = EncodeEntry(plain, "resource.json");
        // Every encoded entry is a whole number of 16-byte blocks, the empty one included.
        ASSERT_EQ(stored.size() % 16, 0u);
        EXPECT_EQ(DecodeWithOpenSsl(stored, "resource.json"), plain);
        // The key input is used as given, not lowered here, so one changed letter case is a
        // different key and decoding must fail.
        EXPECT_THROW(DecodeWithOpenSsl(stored, "resource.jsoN"), std::runtime_error);  // other key
    }
}

TEST(PackWriterPack, KeepsEveryContainerRuleAndReadsBack) {
    const std::vector<PlainFile> files = {
        {"Resource.json", B("{\"c\":1}")},
        {"Face/item_face_01_ov.png", B("x")},  // tiny: must still be deflated
        {"Hand/", {}},                         // an empty folder
        {"Face/item_face_01_ov_mask.png", Bytes(5000, 0xAB)},
        {"Eye/item_eye_01_ro.png", {}},
    };
    const Bytes zip = BuildPack(files);
    const ZipLayout layout = CheckZip(zip);
    for (const std::string& p : layout.Problems) ADD_FAILURE() << p;

    std::vector<std::string> names;
    for (const ZipEntryInfo& e : layout.Entries) names.push_back(e.Name);
    // A folder entry is expected just before the first file under it, and only once. An explicitly
    // listed folder such as "Hand/" stays where it was given.
    EXPECT_EQ(names, (std::vector<std::string>{"Resource.json", "Face/", "Face/item_face_01_ov.png", "Hand/",
                                               "Face/item_face_01_ov_mask.png", "Eye/", "Eye/item_eye_01_ro.png"}));
    for (const ZipEntryInfo& e : layout.Entries) {
        // Folder entries carry no data to decode.
        if (e.Name.back() == '/') continue;
        const Bytes stored = ZipEntryData(zip, e);
        const auto& want = std::find_if(files.begin(), files.end(), [&](auto& f) { return f.Name == e.Name; })->Plain;
        // The key input is taken from the stored name, so this also checks that the pack applied
        // the same first-folder rule.
        EXPECT_EQ(DecodeWithOpenSsl(stored, EntryKeyInput(e.Name)), want) << e.Name;
    }

    // libzip, the reader the catalog uses, agrees on names and contents.
    zip_error_t err;
    zip_source_t* src = zip_source_buffer_create(zip.data(), zip.size(), 0, &err);
    // ZIP_CHECKCONS makes libzip run its consistency checks on the archive as it opens it.
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    ASSERT_NE(za, nullptr);
    ASSERT_EQ(zip_get_num_entries(za, 0), 7);
    zip_stat_t st;
    // Index 4 is the mask file in the order checked above.
    ASSERT_EQ(zip_stat_index(za, 4, 0, &st), 0);
    EXPECT_STREQ(st.name, "Face/item_face_01_ov_mask.png");
    zip_file_t* f = zip_fopen_index(za, 4, 0);
    ASSERT_NE(f, nullptr);
    // Here st.size is the size after libzip inflates the entry, so one read returns the whole
    // encoded entry.
    Bytes stored(st.size);
    EXPECT_EQ(zip_fread(f, stored.data(), stored.size()), static_cast<zip_int64_t>(stored.size()));
    zip_fclose(f);
    zip_close(za);
    EXPECT_EQ(DecodeWithOpenSsl(stored, "item_face_01_ov_mask.png"), Bytes(5000, 0xAB));

    EXPECT_EQ(BuildPack(files), zip) << "the same input must give the same bytes";
}

TEST(PackWriterPack, EmptyArchiveAndBadInput) {
    const Bytes empty = WritePack({});
    EXPECT_TRUE(CheckZip(empty).Problems.empty());
    // 22 bytes is the smallest ZIP end-of-central-directory record, so an empty pack holds nothing
    // else.
    EXPECT_EQ(empty.size(), 22u);

    // The same name twice, a folder with data and an empty name must each be rejected.
    EXPECT_THROW(WritePack({{"a.json", {1}}, {"a.json", {2}}}), std::runtime_error);
    EXPECT_THROW(WritePack({{"Face/", {1}}}), std::runtime_error);
    EXPECT_THROW(WritePack({{"", {}}}), std::runtime_error);
}

}  // namespace
