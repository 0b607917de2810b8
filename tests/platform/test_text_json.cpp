// Text loading with its byte-order-mark rule, and the JSON reading of the catalogs: numbers kept as
// their text, whole-number conversion, first of duplicate members.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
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

// The text handed to the parser is what the decoding gives, as UTF-8; well-formed UTF-8 is used
// where it lies, without a copy. UTF-16 is converted piece by piece (64 KiB): pairs, marks and odd
// bytes at the pieces' edges come out as from the whole.
TEST(TextReader, Utf8ForTheParserIsTheDecodedText) {
    auto utf16le = [](const std::u16string& units, const std::string& tail = "") {
        std::string b = "\xFF\xFE";
        for (char16_t u : units) b += std::string{static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
        return b + tail;
    };
    auto utf16be = [](const std::u16string& units) {
        std::string b = "\xFE\xFF";
        for (char16_t u : units) b += std::string{static_cast<char>(u >> 8), static_cast<char>(u & 0xFF)};
        return b;
    };
    const std::u16string a(32'767, u'a');  // ends one unit before the first piece's edge
    const std::string bad = std::string(65'533, 'b') + "\xFF";  // ends three bytes before it
    const std::vector<std::string> converted = {
        "{\xE9}"s, "\xEF\xBB\xBF{\xE9}"s, "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF\xE9"s, "\xFF\xFE"s, "\xFF\xFE{\0}"s,
        utf16le(u"\uFEFF{\u00E9}"), utf16be(u"\uFEFF{\u00E9\U0001F600}"),
        utf16le(a + u"\U0001F600" + a + u"\uFEFF" + a), utf16be(a + u"\xD800\xD800" + a + u"b"),
        utf16le(a + u"a", "}"), utf16le(a + a + u"\xDC00", "}"),
        // Malformed UTF-8 at the pieces' edges (64 KiB): a sequence cut by the edge, runs of
        // continuation bytes, marks, which the decoder would drop from the start of a piece.
        bad + "\xE2\x82\xAC\xE2\x82" + bad, bad.substr(1) + "\xF0\x9F\x98\x80" + bad, bad + "\x80\x80\x80\x80\x80" + bad,
        bad.substr(2) + "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF" + bad, "\xEF\xBB\xBF"s + bad + "\xEF\xBB\xBF\xC3" + bad,
        bad.substr(3) + "\xC3\xA9\xEF\xBB\xBF" + bad + "\xF4\x90\x80\x80\xED\xA0\x80" + bad,
    };
    for (const std::string& bytes : converted) {
        QByteArray holder;
        const std::string_view text = DecodeTextUtf8(bytes, holder);
        EXPECT_FALSE(holder.isNull());
        EXPECT_EQ(QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                  DecodeText(bytes.data(), static_cast<qsizetype>(bytes.size())).toUtf8())
            << bytes.substr(0, 16);
    }
    const struct {
        std::string bytes;
        size_t skipped;
    } inPlace[] = {{""s, 0}, {"{\xC3\xA9}"s, 0}, {"\xEF\xBB\xBF{}"s, 3}, {"\xEF\xBB\xBF\xEF\xBB\xBF{}"s, 6},
                   {"\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF{}"s, 6}, {"\xEF\xBF\xBF{}"s, 0}};
    for (const auto& row : inPlace) {
        QByteArray holder;
        const std::string_view text = DecodeTextUtf8(row.bytes, holder);
        EXPECT_TRUE(holder.isNull()) << row.bytes;
        EXPECT_EQ(text.data(), row.bytes.data() + row.skipped) << row.bytes;
        EXPECT_EQ(QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                  DecodeText(row.bytes.data(), static_cast<qsizetype>(row.bytes.size())).toUtf8());
    }
}

// A conversion stops soon after the text it has made passes the most it may make: the copy of a
// malformed text, three bytes for each byte replaced, never grows far beyond that.
TEST(TextReader, Utf8ForTheParserStopsAtItsLimit) {
    const std::string malformed(size_t{4} << 20, '\xFF');
    std::string utf16 = "\xFF\xFE";
    for (int i = 0; i < 1 << 21; ++i) utf16 += "\x00\x4E"s;
    for (const std::string& bytes : {malformed, utf16}) {
        QByteArray holder;
        DecodeTextUtf8(bytes, holder, 100'000);
        EXPECT_GT(holder.size(), 100'000);
        EXPECT_LE(holder.size(), 100'000 + 3 * 65'536);
        EXPECT_LE(holder.capacity(), 100'000 + 4 * 65'536);
    }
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

// The parser's stacks and the tree count against the budget together. Whichever allocation passes
// it, the parse fails as too large and holds nothing; the document parses again afterwards.
TEST(Json, BudgetBoundsTheParseAtEveryAllocation) {
    const std::string text = R"({"a": [1, [2, [3, {"long name beyond inline": "a string far too long to be kept inline"}]]],
                                 "b": ")" + std::string(3000, 'x') + R"(", "c": [)" + std::string(2000, '[') +
                             std::string(2000, ']') + "]}";
    size_t needed = 0;
    for (size_t budget = 0; !needed; budget += 64) {
        TJsonDocument doc(budget);
        if (doc.Parse(text)) {
            needed = budget;
            EXPECT_EQ(Json::Text(*Json::Member(doc.Root(), "b")), std::string(3000, 'x'));
        } else {
            ASSERT_TRUE(doc.TooLarge()) << doc.ErrorText();
            EXPECT_TRUE(doc.Root().IsNull());
        }
    }
    EXPECT_GT(needed, 3000u);

    // Each value costs tens of bytes however short its text: 2 MB of "0," would take over 30 MB.
    std::string list = "[0";
    for (int i = 1; i < 1'000'000; ++i) list += ",0";
    list += "]";
    TJsonDocument doc(16 << 20);
    EXPECT_FALSE(doc.Parse(list));
    EXPECT_TRUE(doc.TooLarge());
    EXPECT_FALSE(doc.Parse(std::string(1'000'000, '[') + std::string(1'000'000, ']')));
    EXPECT_TRUE(doc.TooLarge());
    EXPECT_FALSE(doc.Parse("[0,]"));  // a syntax error is no size error
    EXPECT_FALSE(doc.TooLarge());
    EXPECT_TRUE(doc.Parse("[1]"));
}

namespace {

// In a child process: caps the address space 48 MiB above what is in use, parses Text without a
// budget, and exits 0 when the parse raised std::bad_alloc. Unused where the sanitizer runs (below).
[[noreturn, maybe_unused]] void parseWithLittleMemory(const std::string& Text) {
    std::ifstream status("/proc/self/status");
    std::string line;
    rlim_t size = 0;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0) size = std::stoull(line.substr(7)) * 1024;
    const rlimit cap{size + (48 << 20), size + (48 << 20)};
    setrlimit(RLIMIT_AS, &cap);
    TJsonDocument doc;
    try {
        doc.Parse(Text);
    } catch (const std::bad_alloc&) {
        _exit(0);
    }
    _exit(1);
}

}  // namespace

// Memory that runs out fails the parse with std::bad_alloc; the parser never writes through a
// null block. Run in a child whose address space is capped.
TEST(JsonDeathTest, MemoryRunningOutRaises) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's reserved shadow memory leaves no address space to cap";
#else
    std::string list = "[0";
    for (int i = 1; i < 4'000'000; ++i) list += ",0";
    list += "]";
    EXPECT_EXIT(parseWithLittleMemory(list), testing::ExitedWithCode(0), "");
#endif
}
