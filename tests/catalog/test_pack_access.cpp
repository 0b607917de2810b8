// Opening a pack and reading one entry: the name lookup that folds "A" to "Z" only, the key taken
// from the name asked for, and the failures of missing, empty and foreign resources; and the
// look-ups of a list fill, whose work must not grow with the pack or the catalog per entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "Fixtures.h"
#include "ztCrypt.h"

using namespace fixtures;

namespace {

// Sets the UTF-8 flag (general-purpose bit 11) of entry Name in its local and directory headers.
void markUtf8(Bytes& Pack, const std::string& Name) {
    const size_t local = size_t(std::search(Pack.begin(), Pack.end(), Name.begin(), Name.end()) - Pack.begin()) - 30;
    const size_t central = size_t(std::find_end(Pack.begin(), Pack.end(), Name.begin(), Name.end()) - Pack.begin()) - 46;
    Pack[local + 7] |= 0x08;
    Pack[central + 9] |= 0x08;
}

Bytes accessPack() {
    Bytes pack = WritePack({
        {"BG/", {}},
        {"BG/item_bg_07.jpg", EncodeEntry(Text("seven"), "item_bg_07.jpg")},
        {"BG.json", EncodeEntry(Text("catalog"), "bg.json")},
        {"A/b/C.txt", EncodeEntry(Text("two slashes"), "b/c.txt")},
        {"Caf\xC3\xA9.txt", EncodeEntry(Text("accented"), "caf\xC3\xA9.txt")},
        {"long.txt", EncodeEntry(Text("a much longer entry than the next"), "long.txt")},
        {"short.txt", EncodeEntry(Text("short"), "short.txt")},
        {"wrong_key.txt", EncodeEntry(Text("x"), "another name")},
        {"odd_length.txt", Bytes(20, 0x41)},
        {"CAF\x82.TXT", EncodeEntry(Text("code page twin"), "caf\xC3\xA9.txt")},  // 437: "CAFé.TXT"
        {"\x8Epfel.txt", EncodeEntry(Text("apples"), "\xC3\x84pfel.txt")},       // 437: "Äpfel.txt"
        {"Na\xC3\xAFve.txt", EncodeEntry(Text("naive"), "na\xC3\xAFve.txt")},   // flagged UTF-8 below
        {"Dup.txt", EncodeEntry(Text("first"), "dup.txt")},
        {"DUP.TXT", EncodeEntry(Text("second"), "dup.txt")},
    });
    markUtf8(pack, "Na\xC3\xAFve.txt");
    return pack;
}

class PackAccess : public testing::Test {
protected:
    PackAccess() : pack_("t_access", accessPack()) {}

    // Reads Name through a fresh handle; the handle is closed on every path.
    bool read(const QString& Name, std::string* Plain = nullptr) {
        PSTRU_RES_ZIP zip = TFaceResTestAccess::ResCreate(res_, "t_access");
        struct Closer {
            TFaceRes& r;
            PSTRU_RES_ZIP& z;
            ~Closer() {
                TFaceResTestAccess::ResClose(r, z);
                EXPECT_EQ(z, nullptr);
            }
        } closer{res_, zip};
        const bool found = TFaceResTestAccess::GetZipRes(res_, zip, Name);
        EXPECT_EQ(zip->moDataStream->Position(), 0);
        if (Plain) {
            const Bytes b = zip->moDataStream->Bytes();
            *Plain = std::string(b.begin(), b.end());
        }
        return found;
    }

    ScopedResource pack_;
    TFaceRes res_;
};

}  // namespace

TEST_F(PackAccess, LookupFoldsAsciiLettersAndKeysByTheAskedName) {
    const struct {
        const char* asked;
        bool found;
        const char* plain;
    } rows[] = {
        {"BG/item_bg_07.jpg", true, "seven"},
        {"bg/ITEM_BG_07.JPG", true, "seven"},
        {"Bg.json", true, "catalog"},          // stored as BG.json; key input "bg.json"
        {"a/B/c.TXT", true, "two slashes"},    // key input keeps the second "/": "b/c.txt"
        {"CAF\xC3\xA9.TXT", true, "accented"}, // é matches é
        {"caf\xC3\x89.txt", false, ""},        // but not É: only "A" to "Z" fold
        {"caf\xC3\xA9.TXT", true, "accented"}, // its code-page twin stands later: the first wins
        {"\xC3\x84PFEL.txt", true, "apples"},   // a code-page-437 name, decoded
        {"\xC3\xA4pfel.txt", false, ""},        // ä is not Ä
        {"NA\xC3\xAFVE.TXT", true, "naive"},    // a name flagged as UTF-8
        {"na\xC3\x8Fve.txt", false, ""},        // Ï is not ï
        {"dup.TXT", true, "first"},             // "Dup.txt" and "DUP.TXT": the first in the directory
        {"dup.tx", false, ""},
        {"BG/", true, ""},                     // a folder: empty key input, nothing decoded
        {"BG/item_bg_07.jp", false, ""},
        {"BG/item_bg_07.jpgx", false, ""},
        {"item_bg_07.jpg", false, ""},
        {"", false, ""},
    };
    for (const auto& row : rows) {
        std::string plain = "untouched";
        EXPECT_EQ(read(QString::fromUtf8(row.asked), &plain), row.found) << row.asked;
        EXPECT_EQ(plain, row.plain) << row.asked;
    }
}

TEST_F(PackAccess, DecodingFailuresPassThrough) {
    try {
        read("wrong_key.txt");
        ADD_FAILURE();
    } catch (const EZDecompressionError& e) {
        EXPECT_STREQ(e.what(), "data error");
    }
    try {
        read("odd_length.txt");
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Decrypt stream error.");
    }
}

TEST_F(PackAccess, SecondReadThroughOneHandleLeavesNothingOfTheFirst) {
    PSTRU_RES_ZIP zip = TFaceResTestAccess::ResCreate(res_, "t_access");
    ASSERT_TRUE(TFaceResTestAccess::GetZipRes(res_, zip, "long.txt"));
    ASSERT_TRUE(TFaceResTestAccess::GetZipRes(res_, zip, "short.txt"));
    const Bytes b = zip->moDataStream->Bytes();
    EXPECT_EQ(std::string(b.begin(), b.end()), "short");
    ASSERT_FALSE(TFaceResTestAccess::GetZipRes(res_, zip, "missing.txt"));
    EXPECT_EQ(zip->moDataStream->Size(), 5);  // a miss keeps what the stream held
    TFaceResTestAccess::ResClose(res_, zip);
    TFaceResTestAccess::ResClose(res_, zip);  // a nil handle: nothing
}

TEST(PackOpen, Failures) {
    ScopedResource empty("t_empty", {});
    ScopedResource garbage("t_garbage", Text("definitely not a zip archive, just some text"));
    ScopedResource tail("t_tail", AppendEndRecords(WritePack({{"a.txt", Text("a")}}), 50));
    TFaceRes res;
    const struct {
        const char* name;
        const char* message;  // nullptr: any message
    } rows[] = {
        {"", "Resource  not found"},  // empty name and nothing loaded
        {"t_missing", "Resource t_missing not found"},
        {"t_empty", "Stream read error"},
        {"t_garbage", nullptr},
        {"t_tail", "Error reading zip file: more than 2 end-of-central-directory records"},
    };
    for (const auto& row : rows) {
        try {
            PSTRU_RES_ZIP zip = TFaceResTestAccess::ResCreate(res, row.name);
            TFaceResTestAccess::ResClose(res, zip);
            ADD_FAILURE() << row.name;
        } catch (const Exception& e) {
            if (row.message) {
                EXPECT_STREQ(e.what(), row.message);
            }
        }
    }
}

// Every picture opens its pack afresh, so a pack whose tail holds copies of its end record fails
// each open, the catalog's and a picture's, with the reader's refusal.
TEST(PackOpen, ATailOfEndRecordsFailsEveryOpen) {
    const Bytes pack = WritePack({{"Resource.json", EncodeEntry(Text(Catalog({TypeObject("Eye", {Entry(1, "e.png", "e.png", "")})})),
                                                                "resource.json")},
                                  {"Eye/", {}},
                                  {"Eye/e.png", EncodeEntry(Png(4, 4, 0xFF112233), "e.png")}});
    const std::string refused = "Error reading zip file: more than 2 end-of-central-directory records";
    SidePacks side;
    TFaceRes res;
    {
        ScopedResource good("t_tail", pack);
        res.LoadRes("t_tail");
    }
    ScopedResource hostile("t_tail", AppendEndRecords(pack, 50));
    TBitmap bitmap;
    try {
        res.GetBitmap(bitmap, fiEye, 0, ifFile);
        ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
        EXPECT_EQ(e.what(), refused);
    }
    TFaceRes fresh;
    try {
        fresh.LoadRes("t_tail");
        ADD_FAILURE() << "loaded";
    } catch (const std::exception& e) {
        EXPECT_EQ(e.what(), refused);
    }
}

// The catalog reads no entry that declares more than an entry can hold and still decode, and
// nothing but stored or deflated data: a picture whose directory claims 256 MiB, or bzip2, fails
// naming the entry before any of its data are read.
TEST(PackBombs, EntriesBeyondTheLimitOrOfOtherMethodsFailNamed) {
    const Bytes picture = EncodeEntry(Png(4, 4, 0xFF112233), "e.png");
    const Bytes pack = WritePack({{"Resource.json", EncodeEntry(Text(Catalog({TypeObject("Eye", {Entry(1, "e.png", "e.png", "")})})),
                                                                 "resource.json")},
                                  {"Eye/", {}},
                                  {"Eye/e.png", picture}});
    const std::string name = "Eye/e.png";
    const size_t local = size_t(std::search(pack.begin(), pack.end(), name.begin(), name.end()) - pack.begin()) - 30;
    const size_t central = size_t(std::find_end(pack.begin(), pack.end(), name.begin(), name.end()) - pack.begin()) - 46;
    const std::string entry = "Error reading zip file: entry \"Eye/e.png\" ";
    const struct {
        uint16_t method;
        uint64_t declared;
        std::string message;  // empty: the picture loads
    } rows[] = {
        {8, picture.size(), ""},
        {8, uint64_t(kMaxStoredEntrySize) + 1,
         entry + "declares " + std::to_string(kMaxStoredEntrySize + 1) + " bytes, more than the limit of " +
             std::to_string(kMaxStoredEntrySize) + " bytes"},
        {8, 256u << 20, entry + "declares 268435456 bytes, more than the limit of " + std::to_string(kMaxStoredEntrySize) + " bytes"},
        {12, 256u << 20, entry + "uses compression method 12, not stored or deflated"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.method);
        Bytes hostile = pack;
        for (const auto& [method, size] : {std::pair(local + 8, local + 22), std::pair(central + 10, central + 24)}) {
            hostile[method] = uint8_t(row.method);
            hostile[method + 1] = uint8_t(row.method >> 8);
            for (int k = 0; k < 4; ++k) hostile[size + k] = uint8_t(row.declared >> (8 * k));
        }
        SidePacks side;
        ScopedResource resource("t_bomb", hostile);
        TFaceRes res;
        res.LoadRes("t_bomb");
        TBitmap bitmap;
        try {
            res.GetBitmap(bitmap, fiEye, 0, ifFile);
            EXPECT_EQ(row.message, "");
            EXPECT_EQ(bitmap.Width(), 4);
        } catch (const std::exception& e) {
            EXPECT_EQ(e.what(), row.message);
        }
    }
}

// A list fill reads its tab's list once per entry and looks every picture up by name, all on the UI
// thread. A scan of the records or of the pack's names per entry made a tab of n pictures cost n^2
// (160,000 entries of a hostile pack: minutes). The look-ups' work is counted here, not timed.
TEST(TabLookups, AFillReadsTheNamesOfAKeptPackOnce) {
    constexpr int N = 300;
    std::vector<std::string> entries;
    std::vector<PlainFile> files;
    for (int i = 0; i < N; ++i) {
        const std::string thumb = std::to_string(i) + "_t.png";
        entries.push_back(Entry(i, "", thumb, ""));
        files.push_back({"Eye/" + thumb, Text("thumb " + std::to_string(i))});
    }
    files.insert(files.begin(), {"Resource.json", Text(Catalog({TypeObject("Eye", entries)}))});
    const Bytes pack = BuildPack(files);
    SidePacks side;
    // Embedded, as the program's packs are: its parsed directory is kept between opens.
    RegisterEmbeddedResource("t_kept", pack);
    struct Unregister {
        ~Unregister() { UnregisterResource("t_kept"); }
    } unregister;

    TFaceRes res;
    res.LoadRes("t_kept");
    const uint64_t before = TZipFile::NamesRead();
    for (int i = 0; i < N; ++i) {
        const Bytes plain = res.ReadImage(fiEye, i, ifThumb).Decode()->Bytes();
        ASSERT_EQ(std::string(plain.begin(), plain.end()), "thumb " + std::to_string(i));
    }
    // At most one pass over the pack's N + 2 names (the catalog's look-up may already have made it).
    EXPECT_LE(TZipFile::NamesRead() - before, uint64_t(N + 2));
}

// The type's list comes from the first records kept as the catalog loads, not from a walk of the
// records: with the records taken away behind the catalog's back, the look-ups still answer.
TEST(TabLookups, TheTypeListIsFoundWithoutWalkingTheRecords) {
    std::vector<std::string> typeObjects(50, TypeObject("Face", {}));
    typeObjects.push_back(TypeObject("Eye", {Entry(1, "e1.png", "e1_t.png", "")}));
    typeObjects.push_back(TypeObject("Eye", {Entry(2, "other.png", "", "")}));
    SidePacks side;
    ScopedResource pack("t_records", BuildPack({{"Resource.json", Text(Catalog(typeObjects))}}));
    TFaceRes res;
    res.LoadRes("t_records");
    TList<PSTRU_FACE_ITEM_LIST>& records = TFaceResTestAccess::Records(res);
    ASSERT_EQ(records.Count(), 54);  // 50 Face, 2 Eye, BG, the hand
    TList<PSTRU_FACE_ITEM_DATA>* eyes = records.At(50)->moItemList;

    TList<PSTRU_FACE_ITEM_LIST> away;
    std::swap(records, away);
    EXPECT_EQ(res.FaceItems(fiEye), eyes);
    EXPECT_EQ(res.ItemResName(fiEye, 0, ifThumb), "e1_t.png");
    EXPECT_EQ(res.FaceItems(fiFace), away.At(0)->moItemList);
    EXPECT_EQ(res.FaceItems(fiNose), nullptr);
    std::swap(records, away);
}
