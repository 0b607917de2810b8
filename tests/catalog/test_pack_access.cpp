// Opening a pack and reading one entry: the name lookup that folds "A" to "Z" only, the key taken
// from the name asked for, and the failures of missing, empty and foreign resources.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "ztCrypt.h"

using namespace fixtures;

namespace {

class PackAccess : public testing::Test {
protected:
    PackAccess()
        : pack_("t_access",
                WritePack({
                    {"BG/", {}},
                    {"BG/item_bg_07.jpg", EncodeEntry(Text("seven"), "item_bg_07.jpg")},
                    {"BG.json", EncodeEntry(Text("catalog"), "bg.json")},
                    {"A/b/C.txt", EncodeEntry(Text("two slashes"), "b/c.txt")},
                    {"Caf\xC3\xA9.txt", EncodeEntry(Text("accented"), "caf\xC3\xA9.txt")},
                    {"long.txt", EncodeEntry(Text("a much longer entry than the next"), "long.txt")},
                    {"short.txt", EncodeEntry(Text("short"), "short.txt")},
                    {"wrong_key.txt", EncodeEntry(Text("x"), "another name")},
                    {"odd_length.txt", Bytes(20, 0x41)},
                })) {}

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
    TFaceRes res;
    const struct {
        const char* name;
        const char* message;  // nullptr: any message
    } rows[] = {
        {"", "Resource  not found"},  // empty name and nothing loaded
        {"t_missing", "Resource t_missing not found"},
        {"t_empty", "Stream read error"},
        {"t_garbage", nullptr},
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
