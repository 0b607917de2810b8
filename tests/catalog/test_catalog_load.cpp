// Loading the three catalogs: numbers as strings or numbers, empty and negative counts, duplicate
// type objects, the joining of backgrounds and hands, name cutting, the same-name shortcut, and
// malformed catalogs that fail naming the catalog and the member.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "Fixtures.h"
#include "ztCrypt.h"

using namespace fixtures;

namespace {

const std::string kEye = TypeObject("Eye", {Entry(1, "e1.png", "e1_t.png", ""), Entry(2, "e2.png", "e2_t.png", "")});

// Registers a face pack "t_pack" holding Catalog as its Resource.json.
struct Pack {
    explicit Pack(const std::string& Catalog, const char* Name = "t_pack")
        : resource(Name, BuildPack({{"Resource.json", Text(Catalog)}})) {}
    ScopedResource resource;
};

int count(TFaceRes& res, TYPE_FACE_ITEM type) {
    TList<PSTRU_FACE_ITEM_DATA>* list = res.FaceItems(type);
    return list ? list->Count() : -1;
}

std::string loadError(const std::string& Catalog, const std::string& Bg = "", const std::string& Hand = "") {
    SidePacks side(Bg, Hand);
    Pack pack(Catalog);
    TFaceRes res;
    try {
        res.LoadRes("t_pack");
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(loaded)";
}

std::string repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

}  // namespace

TEST(CatalogLoad, CountsAsStringsOrNumbers) {
    SidePacks side;
    for (const char* c : {"2", "\"2\"", "2.0", "\" 2\"", "\"$2\"", "20e-1"}) {
        Pack pack(std::string("{\"c\": ") + c + ", \"0\": " + kEye + ", \"1\": " +
                  TypeObject("nose", {Entry(3, "n.png", "", "")}) + "}");
        TFaceRes res;
        res.LoadRes("t_pack");
        EXPECT_EQ(count(res, fiEye), 2) << c;
        EXPECT_EQ(count(res, fiNose), 1) << c;
        EXPECT_EQ(count(res, fiFace), -1) << c;
        EXPECT_EQ(count(res, fiBG), 1) << c;
        EXPECT_EQ(count(res, fiHand), 1) << c;
        EXPECT_EQ(res.ItemResName(fiEye, 1, ifThumb), "e2_t.png");
        EXPECT_EQ(res.ItemResName(fiEye, 1, ifMask), "");
    }
}

TEST(CatalogLoad, EmptyAndNegativeCounts) {
    SidePacks side;
    const struct {
        std::string catalog;
        int eye;  // -1: no record
        int records;
    } rows[] = {
        {R"({"c": 0, "0": )" + kEye + "}", -1, 2},
        {R"({"c": -3, "0": )" + kEye + "}", -1, 2},
        {R"({"c": 1, "0": {"type": "Eye", "count": 0, "0": {}}})", 0, 3},
        {R"({"c": 1, "0": {"type": "Eye", "count": "-1"}})", 0, 3},
        {R"({"c": 1, "0": {"type": "Eye", "count": 1, "0": )" + Entry(1, "a", "b", "c") + ", \"1\": 5}, \"1\": 7}",
         1, 3},  // members beyond "c" and "count" are ignored, whatever they hold
    };
    for (const auto& row : rows) {
        Pack pack(row.catalog);
        TFaceRes res;
        res.LoadRes("t_pack");
        EXPECT_EQ(count(res, fiEye), row.eye) << row.catalog;
        EXPECT_EQ(TFaceResTestAccess::Records(res).Count(), row.records) << row.catalog;
    }
}

TEST(CatalogLoad, DuplicatesAndJoinedRecords) {
    // The pack's catalog: Eye twice, then Hand and BG of its own. The side catalogs: two BG type
    // objects, and a Hand type object.
    SidePacks side(Catalog({TypeObject("BG", {Entry(1, "bg1", "", "")}), TypeObject("bg", {Entry(2, "bg2", "", "")})}),
                   Catalog({TypeObject("HAND", {Entry(7, "h7", "", ""), Entry(8, "h8", "", "")})}));
    Pack pack(Catalog({kEye, TypeObject("Eye", {Entry(9, "other", "", "")}), TypeObject("Hand", {Entry(5, "own", "", "")}),
                       TypeObject("BG", {})}));
    TFaceRes res;
    res.LoadRes("t_pack");

    auto& records = TFaceResTestAccess::Records(res);
    ASSERT_EQ(records.Count(), 4);  // Eye, Eye, Hand, BG: the side catalogs joined those
    EXPECT_EQ(count(res, fiEye), 2);  // the first Eye record only
    EXPECT_EQ(res.ItemResName(fiEye, 0, ifFile), "e1.png");

    TList<PSTRU_FACE_ITEM_DATA>* hands = res.FaceItems(fiHand);
    ASSERT_EQ(hands->Count(), 3);
    EXPECT_EQ(hands->At(0)->msFileName, "own");
    EXPECT_EQ(hands->At(2)->msFileName, "h8");
    EXPECT_EQ(hands->At(2)->miIndex, 1);
    EXPECT_EQ(hands->At(2)->miID, 8);

    TList<PSTRU_FACE_ITEM_DATA>* bgs = res.FaceItems(fiBG);
    ASSERT_EQ(bgs->Count(), 2);
    EXPECT_EQ(bgs->At(0)->miIndex, 0);
    EXPECT_EQ(bgs->At(1)->miIndex, 0);  // numbering starts again per type object
    EXPECT_EQ(bgs->At(1)->msFileName, "bg2");
}

TEST(CatalogLoad, MembersAndNames) {
    SidePacks side;
    const std::string longName(300, 'n');
    Pack pack(R"({"c": 2, "1": {"type": "Brow", "count": 0}, "c": 99, "0": {"type": "face", "count": 2,
                  "01": 5,
                  "0": {"id": "0x10", "fileName": ")" + longName + R"(", "thumbFile": 12, "maskFile": "m", "maskFile": "late"},
                  "1": {"maskFile": "", "thumbFile": "", "fileName": "", "id": 8.0}}})");
    TFaceRes res;
    res.LoadRes("t_pack");
    TList<PSTRU_FACE_ITEM_DATA>* faces = res.FaceItems(fiFace);
    ASSERT_NE(faces, nullptr);
    ASSERT_EQ(faces->Count(), 2);
    EXPECT_EQ(faces->At(0)->miID, 16);
    EXPECT_EQ(faces->At(0)->msFileName, std::string(255, 'n'));
    EXPECT_EQ(res.ItemResName(fiFace, 0, ifThumb), "12");  // a number's text serves as a name
    EXPECT_EQ(res.ItemResName(fiFace, 0, ifMask), "m");    // the first of duplicate members
    EXPECT_EQ(faces->At(1)->miID, 8);
    EXPECT_EQ(faces->At(0)->moType, fiFace);
    EXPECT_EQ(count(res, fiBrow), 0);

    for (int bad : {-1, 2}) EXPECT_THROW(res.ItemResName(fiFace, bad, ifFile), EArgumentOutOfRangeException);
    EXPECT_EQ(res.ItemResName(fiNose, 12345, ifFile), "");  // no record: empty, whatever the index
}

TEST(CatalogLoad, TextEncodings) {
    SidePacks side;
    const std::string json = Catalog({kEye});
    std::string utf16le = "\xFF\xFE";
    for (char c : json) utf16le += std::string{c, '\0'};
    for (const std::string& text : {"\xEF\xBB\xBF" + json, utf16le, "\n\t " + json + " \r\n"}) {
        Pack pack(text);
        TFaceRes res;
        res.LoadRes("t_pack");
        EXPECT_EQ(count(res, fiEye), 2);
    }
}

TEST(CatalogLoad, MalformedCatalogsNameCatalogAndMember) {
    const std::string entry = Entry(1, "f", "t", "m");
    const struct {
        std::string pack, bg, hand;
        std::string message;
    } rows[] = {
        {"", "", "", R"(Catalog "Resource.json": missing or empty)"},
        {"[1]", "", "", "Invalid class typecast"},
        {"\"text\"", "", "", "Invalid class typecast"},
        {R"({"c": 1, "0": [1]})", "", "", "Invalid class typecast"},
        {R"({"c": 1, "0": {"type": "Eye", "count": 1, "0": "x"}})", "", "", "Invalid class typecast"},
        {"{}", "", "", R"(Catalog "Resource.json": member "c" missing)"},
        {R"({"C": 1})", "", "", R"(Catalog "Resource.json": member "c" missing)"},
        {R"({"c": 1})", "", "", R"(Catalog "Resource.json": member "0" missing)"},
        {R"({"c": 2, "0": {"type": "Eye", "count": 0}, "01": {}})", "", "",
         R"(Catalog "Resource.json": member "1" missing)"},
        {R"({"c": "x"})", "", "", "'x' is not a valid integer value"},
        {R"({"c": 1.5})", "", "", "'1.5' is not a valid integer value"},
        {R"({"c": "8.0"})", "", "", "'8.0' is not a valid integer value"},
        {R"({"c": 4294967296})", "", "", "'4294967296' is not a valid integer value"},
        // Every other kind of value fails alike, with its text.
        {R"({"c": null})", "", "", "'null' is not a valid integer value"},
        {R"({"c": true})", "", "", "'true' is not a valid integer value"},
        {R"({"c": [1, "a\"b", [], {}]})", "", "", R"('[1,"a\"b",[],{}]' is not a valid integer value)"},
        {R"({"c": 1, "0": {"type": "Eye", "count": {"n": 2.50}}})", "", "", R"('{"n":2.50}' is not a valid integer value)"},
        {R"({"c": 1, "0": {"type": "Eye", "count": 1, "0": {"id": false, "fileName": "f", "thumbFile": "t", "maskFile": ""}}})",
         "", "", "'false' is not a valid integer value"},
        {R"({"c": 1, "0": {"count": 0}})", "", "", R"(Catalog "Resource.json": member "type" missing in type object "0")"},
        {R"({"c": 1, "0": {"type": "Nope", "count": 0}})", "", "",
         R"(Catalog "Resource.json": member "type" names no part type ("Nope") in type object "0")"},
        {R"({"c": 1, "0": {"type": "EYE)" "\xC3\xA9" R"(", "count": 0}})", "", "",
         "Catalog \"Resource.json\": member \"type\" names no part type (\"EYE\xC3\xA9\") in type object \"0\""},
        // Control characters in a value are quoted escaped: the message goes on past them, on one line.
        {R"({"c": "\u0000123"})", "", "", R"('\u0000123' is not a valid integer value)"},
        {R"({"c": 1, "0": {"type": "\u0000Eye\r\n\u001b[2J", "count": 0}})", "", "",
         R"(Catalog "Resource.json": member "type" names no part type ("\u0000Eye\u000D\u000A\u001B[2J") in type object "0")"},
        {R"({"c": 1, "0": {"type": ["Eye"], "count": 0}})", "", "",
         R"(Catalog "Resource.json": member "type" is neither a string nor a number in type object "0")"},
        {R"({"c": 1, "0": {"type": "Eye"}})", "", "", R"(Catalog "Resource.json": member "count" missing in type object "0")"},
        {R"({"c": 1, "0": {"type": "Eye", "count": 1, "0": {"id": 1, "fileName": "f", "thumbFile": "t"}}})", "", "",
         R"(Catalog "Resource.json": member "maskFile" missing in entry "0" of type object "0")"},
        {R"({"c": 1, "0": {"type": "Eye", "count": 1, "0": {"id": "abc", "fileName": "f", "thumbFile": "t", "maskFile": ""}}})",
         "", "", "'abc' is not a valid integer value"},
        {R"({"c": 1, "0": {"type": "Eye", "count": 1, "0": {"id": 1, "fileName": {}, "thumbFile": "t", "maskFile": ""}}})",
         "", "", R"(Catalog "Resource.json": member "fileName" is neither a string nor a number in entry "0" of type object "0")"},
        {R"({"c": 0} {"c": 0})", "", "", R"(Catalog "Resource.json": not one JSON value (The document root must not be followed by other values. At offset 9.))"},
        {R"({"c": 0)", "", "", R"(Catalog "Resource.json": not one JSON value (Missing a comma or '}' after an object member. At offset 7.))"},
        {R"({"c": 0})", R"({"c": 1, "0": {"type": "BG"}})", "", R"(Catalog "Bg.json": member "count" missing in type object "0")"},
        {R"({"c": 0})", "", R"({"c": 1, "0": {"type": "Hand", "count": 2, "0": )" + entry + "}}",
         R"(Catalog "Hand.json": member "1" missing in type object "0")"},
        // A value of pack data is quoted up to 64 characters, and cut with an ellipsis beyond.
        {R"({"c": ")" + std::string(63, '7') + "x\"}", "", "", "'" + std::string(63, '7') + "x' is not a valid integer value"},
        {R"({"c": ")" + std::string(2'000'000, '7') + "x\"}", "", "",
         "'" + std::string(64, '7') + "\u2026' is not a valid integer value"},
        {R"({"c": 1, "0": {"type": ")" + std::string(100'000, 'E') + R"(", "count": 0}})", "", "",
         R"(Catalog "Resource.json": member "type" names no part type (")" + std::string(64, 'E') +
             "\u2026\") in type object \"0\""},
        {R"({"c": 1, "0": {"type": "Eye", "count": [)" + repeat("1,", 10'000) + "1]}}", "", "",
         "'[" + repeat("1,", 31) + "1\u2026' is not a valid integer value"},
    };
    for (const auto& row : rows) EXPECT_EQ(loadError(row.pack, row.bg, row.hand), row.message) << row.pack;
}

// Nesting costs the parser heap, not stack: a million levels fail in order, whichever way.
TEST(CatalogLoad, DeepNestingFailsInOrder) {
    constexpr size_t kDepth = 1'000'000;
    const std::string open(kDepth, '['), close(kDepth, ']');
    EXPECT_EQ(loadError(open + close), "Invalid class typecast");
    EXPECT_EQ(loadError(R"({"c": )" + open + close + "}"),
              "'" + std::string(64, '[') + "\u2026' is not a valid integer value");
    const std::string unclosed = loadError(open);
    EXPECT_EQ(unclosed.rfind(R"(Catalog "Resource.json": not one JSON value ()", 0), 0u) << unclosed.substr(0, 200);
}

// The inflation limit bounds a catalog's text, not the tree parsed from it: each value costs about
// 32 bytes, so 64 MiB of "[0,0,...]" took over a gigabyte and nested arrays more. A pack of a few
// hundred bytes holding such a catalog is refused once its tree passes the limit, whatever the
// text's encoding and whichever catalog it is.
TEST(CatalogLoad, TreesBeyondTheLimitAreRefused) {
    auto zeros = [](size_t Bytes) {
        std::string text = "[0";
        text.reserve(Bytes);
        while (text.size() + 3 <= Bytes) text += ",0";
        return text + "]";
    };
    const std::string nested = std::string(size_t{8} << 20, '[') + std::string(size_t{8} << 20, ']');
    std::string utf16 = "\xFF\xFE";
    for (char c : zeros(size_t{16} << 20)) utf16 += std::string{c, '\0'};
    const std::string refused = "parsing it takes more than the limit of " + std::to_string(kMaxCatalogTreeSize) + " bytes";
    const struct {
        std::string pack, bg;
        std::string message;
    } rows[] = {
        {zeros(size_t{64} << 20), "", "Catalog \"Resource.json\": " + refused},
        {nested, "", "Catalog \"Resource.json\": " + refused},
        {utf16, "", "Catalog \"Resource.json\": " + refused},
        {R"({"c": 0})", "{\"c\": 0, \"x\": " + zeros(size_t{8} << 20) + "}", "Catalog \"Bg.json\": " + refused},
    };
    for (const auto& row : rows) EXPECT_EQ(loadError(row.pack, row.bg), row.message) << row.pack.substr(0, 20);
}

TEST(CatalogLoad, MissingResourcesAndAFailedLoad) {
    {
        Pack pack(Catalog({kEye}));
        ScopedResource bg("res_bg", BuildPack({{"BG.json", Text(Catalog({}))}}));
        TFaceRes res;
        try {
            res.LoadRes("t_pack");
            ADD_FAILURE();
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Resource res_hand not found");
        }
        // The records read before the failure stay, and the same name does not load again.
        EXPECT_EQ(count(res, fiEye), 2);
        EXPECT_EQ(TFaceResTestAccess::ResName(res), "t_pack");
        res.LoadRes("t_pack");
    }
    {
        // A catalog that fails halfway keeps the type record appended before the failure.
        SidePacks side;
        Pack pack(R"({"c": 1, "0": {"type": "Eye", "count": 2, "0": )" + Entry(1, "a", "", "") + "}}");
        TFaceRes res;
        EXPECT_THROW(res.LoadRes("t_pack"), Exception);
        EXPECT_EQ(count(res, fiEye), 1);
        EXPECT_EQ(count(res, fiBG), -1);
    }
}

TEST(CatalogLoad, SameNameShortcut) {
    TFaceRes res;
    res.LoadRes("");  // nothing loaded yet, nothing registered: does nothing at all
    EXPECT_EQ(TFaceResTestAccess::Records(res).Count(), 0);

    SidePacks side;
    auto pack = std::make_unique<Pack>(Catalog({kEye}));
    res.LoadRes("t_pack");
    TList<PSTRU_FACE_ITEM_DATA>* eyes = res.FaceItems(fiEye);
    pack.reset();                       // the pack is gone: a reload would fail
    res.LoadRes("t_pack");              // the same name opens nothing
    EXPECT_EQ(res.FaceItems(fiEye), eyes);
    EXPECT_THROW(res.LoadRes("T_PACK"), EResNotFound);  // another case is another name

    Pack second(Catalog({TypeObject("Mouth", {})}), "t_pack_b");
    res.LoadRes("t_pack_b");            // another name clears and starts afresh
    EXPECT_EQ(count(res, fiEye), -1);
    EXPECT_EQ(count(res, fiMouth), 0);
    EXPECT_EQ(TFaceResTestAccess::Records(res).Count(), 3);
}

// Every object's members are looked up by number, so a scan per look-up made loading quadratic in
// the number of type objects (20,000 took 0.2 s, 160,000 took 20 s). Sixteen times the objects
// must cost about sixteen times as much, not 256 times; the bound leaves room for a busy machine.
// The background catalog's type objects all join one record, found once, not once per object.
TEST(CatalogLoad, ManyTypeObjectsLoadInLinearTime) {
    auto catalog = [](int N, const char* Type) {
        std::string text = "{\"c\": " + std::to_string(N);
        for (int i = 0; i < N; ++i)
            text += ", \"" + std::to_string(i) + "\": {\"type\": \"" + Type + "\", \"count\": 1, \"0\": " +
                    Entry(i, "f", "t", "") + "}";
        return text + "}";
    };
    auto load = [&](int N) {
        SidePacks side(catalog(N, "BG"));
        Pack pack(catalog(N, "Eye"));
        TFaceRes res;
        const auto start = std::chrono::steady_clock::now();
        res.LoadRes("t_pack");
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(TFaceResTestAccess::Records(res).Count(), N + 2);  // N eye records, BG, the hand
        EXPECT_EQ(count(res, fiBG), N);
        return took.count();
    };
    const double small = std::min({load(10'000), load(10'000), load(10'000)});
    const double large = load(160'000);
    EXPECT_LT(large / small, 64) << small << " s for 10,000 type objects, " << large << " s for 160,000";
}
