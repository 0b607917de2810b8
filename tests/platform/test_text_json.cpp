// Text loading with its byte-order-mark rule, and the JSON reading of the catalogs: numbers kept as
// their text, whole-number conversion, first of duplicate members.
#include <gtest/gtest.h>

#include <string>

#include "Classes.h"
#include "Exceptions.h"
#include "Json.h"
#include "TextReader.h"

using namespace std::string_literals;

namespace {

QString load(const std::string& bytes, int64_t skip = 0) {
    TMemoryStream s;
    s.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    s.SetPosition(skip);
    return LoadTextFromStream(s);
}

}  // namespace

TEST(TextReader, ByteOrderMarks) {
    const struct {
        std::string bytes;
        const char* utf8;
    } rows[] = {
        {""s, ""},
        {"{}"s, "{}"},
        {"\xEF\xBB\xBF{\xC3\xA9}"s, "{\xC3\xA9}"},            // UTF-8 mark dropped
        {"\xFF\xFE{\0\xE9\0}\0"s, "{\xC3\xA9}"},              // UTF-16 LE
        {"\xFE\xFF\0{\0\xE9\0}"s, "{\xC3\xA9}"},              // UTF-16 BE
        {"\xEF\xBB\xBF\xEF\xBB\xBF{}"s, "\xEF\xBB\xBF{}"},    // only the first mark is a mark
        {"\xFF\xFE{\0}"s, "{\xEF\xBF\xBD"},                   // odd trailing byte is not lost silently
        {"{\xE9}"s, "{\xEF\xBF\xBD}"},                        // no mark: UTF-8, bad bytes replaced
    };
    for (const auto& row : rows) EXPECT_EQ(load(row.bytes), QString::fromUtf8(row.utf8)) << row.utf8;
    EXPECT_EQ(load("xx\xEF\xBB\xBFok"s, 2), "ok");  // the mark is looked for at the stream's position
}

TEST(Json, ParsesOneValueAndKeepsFirstDuplicate) {
    TJsonDocument doc;
    ASSERT_TRUE(doc.Parse(R"( {"a": "first", "b": 1, "a": "second"} )"));
    const TJsonValue* a = Json::Member(doc.Root(), "a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Json::Text(*a), "first");
    EXPECT_EQ(Json::Member(doc.Root(), "A"), nullptr);  // names match exactly

    for (const char* bad : {"", "   ", "{} {}", "{\"a\":}", "\xEF\xBB\xBF{}", "{\"a\":\"\xFF\"}"}) {
        EXPECT_FALSE(doc.Parse(bad)) << bad;
        EXPECT_FALSE(doc.ErrorText().empty());
    }
    EXPECT_FALSE(doc.Parse("{}\0{}"s));  // a NUL does not end the text early
}

// The index finds what the scan finds, the first member of a name, for every name and for names
// that are not there.
TEST(Json, IndexedMembersFindWhatTheScanFinds) {
    TJsonDocument doc;
    ASSERT_TRUE(doc.Parse(R"({"b": 1, "a": "first", "": "empty", "10": 10, "1": 1, "a": "second", "b": 2,
                              "a\u0000b": "nul", "a": "third"})"));
    const TJsonMembers members(doc.Root());
    for (const char* name : {"a", "b", "", "1", "10", "2", "A", "a ", "ab"})
        EXPECT_EQ(members.Find(name), Json::Member(doc.Root(), name)) << name;
    EXPECT_EQ(Json::Text(*members.Find("a")), "first");
    EXPECT_EQ(Json::Text(*members.Find("a\0b"s)), "nul");
    ASSERT_TRUE(doc.Parse("{}"));
    EXPECT_EQ(TJsonMembers(doc.Root()).Find(""), nullptr);
}

TEST(Json, NumbersKeepTheirTextAndConvertWhenWhole) {
    TJsonDocument doc;
    ASSERT_TRUE(doc.Parse(R"({"n": 8.0, "s": "8.0", "big": 1e300, "neg": -0.0, "str": "$10"})"));
    const TJsonValue& root = doc.Root();
    EXPECT_TRUE(Json::IsNumber(*Json::Member(root, "n")));
    EXPECT_FALSE(Json::IsNumber(*Json::Member(root, "s")));
    EXPECT_EQ(Json::Text(*Json::Member(root, "n")), "8.0");
    EXPECT_EQ(Json::Text(*Json::Member(root, "big")), "1e300");
    EXPECT_EQ(Json::ToInt(*Json::Member(root, "n")), 8);
    EXPECT_EQ(Json::ToInt(*Json::Member(root, "neg")), 0);
    EXPECT_EQ(Json::ToInt(*Json::Member(root, "str")), 16);
    EXPECT_THROW(Json::ToInt(*Json::Member(root, "s")), EConvertError);  // a string is read as StrToInt reads it
    try {
        Json::ToInt(*Json::Member(root, "big"));
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'1e300' is not a valid integer value");
    }
    // A container's text is written only as far as the message quotes it.
    const std::string deep = std::string(500'000, '[') + std::string(500'000, ']');
    ASSERT_TRUE(doc.Parse(deep));
    EXPECT_EQ(Json::ValueText(doc.Root(), 100).size(), 101u);
    EXPECT_EQ(Json::ValueText(doc.Root()), deep);
}

TEST(Json, WholeNumberTexts) {
    const struct {
        const char* text;
        bool ok;
        int32_t value;
    } rows[] = {
        {"8", true, 8},          {"8.0", true, 8},         {"0.8e1", true, 8},       {"80e-1", true, 8},
        {"-0", true, 0},         {"0.000", true, 0},       {"0e999999999999", true, 0},
        {"2147483647", true, INT32_MAX},                   {"-2147483648", true, INT32_MIN},
        {"2.147483647e9", true, INT32_MAX},                {"2147483648", false, 0},
        {"-2147483649", false, 0},                         {"8.5", false, 0},        {"1e-1", false, 0},
        {"1e10", false, 0},      {"1e99999999999999999", false, 0},                  {"00000000000000000001", true, 1},
        {"2147483647.0000000001", false, 0},
    };
    for (const auto& row : rows) {
        int32_t value = -12345;
        EXPECT_EQ(Json::NumberTextToInt(row.text, value), row.ok) << row.text;
        if (row.ok) {
            EXPECT_EQ(value, row.value) << row.text;
        }
    }
}
