// Text helpers: the integer conversion's accepted forms and its failure message, comparison that
// folds "A" to "Z" only, and how much of a value a message quotes.
#include <gtest/gtest.h>

#include "Exceptions.h"
#include "SysUtils.h"

TEST(StrToInt, AcceptedForms) {
    const struct {
        const char16_t* text;
        int32_t value;
    } rows[] = {
        {u"0", 0},           {u"8", 8},
        {u"-8", -8},         {u"+8", 8},
        {u"   42", 42},      {u"007", 7},
        {u"$1F", 31},        {u"0x1f", 31},
        {u"0X1F", 31},       {u"-$10", -16},
        {u"2147483647", INT32_MAX}, {u"-2147483648", INT32_MIN},
        {u"$7FFFFFFF", INT32_MAX},
    };
    for (const auto& row : rows) {
        const QString text = QString::fromUtf16(row.text);
        EXPECT_EQ(StrToInt(text), row.value) << text.toStdString();
    }
}

TEST(StrToInt, RejectedFormsNameTheText) {
    const char16_t* rows[] = {
        u"",  u" ",  u"-",   u"$",          u"0x",         u"8.0",  u"8 ",       u"1e3",
        u"x", u"--1", u"2147483648", u"-2147483649", u"$100000000", u"\u0668",  // Arabic-Indic 8
    };
    for (const char16_t* row : rows) {
        const QString text = QString::fromUtf16(row);
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text.toStdString() << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + text.toStdString() + "' is not a valid integer value");
        }
    }
    // A control character is named escaped, like every one a message quotes.
    try {
        StrToInt(QString::fromUtf16(u"\t8"));
        ADD_FAILURE() << "accepted a tab";
    } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), R"('\u00098' is not a valid integer value)");
    }
}

TEST(CompareText, FoldsOnlyAsciiLetters) {
    EXPECT_EQ(CompareText("Bg.json", "BG.JSON"), 0);
    EXPECT_EQ(CompareText("face", "FACE"), 0);
    EXPECT_NE(CompareText(QString::fromUtf8("\xC3\xA9"), QString::fromUtf8("\xC3\x89")), 0);  // é / É
    EXPECT_LT(CompareText("abc", "abcd"), 0);
    EXPECT_GT(CompareText("b", "A"), 0);
    EXPECT_EQ(LowerCaseAscii(QString::fromUtf8("BG/Item_\xC3\x89.PNG")), QString::fromUtf8("bg/item_\xC3\x89.png"));
    EXPECT_EQ(IntToStr(-12), "-12");
}

// A message quotes an ordinary value whole and cuts a long one after kMaxQuotedChars characters,
// between characters, with an ellipsis; a text of megabytes makes a message of a few dozen bytes.
TEST(QuotedValue, CutsLongValuesBetweenCharacters) {
    ASSERT_EQ(kMaxQuotedChars, 64u);
    const std::string ellipsis = "\u2026";
    const std::string e = "\xC3\xA9", smile = "\xF0\x9F\x98\x80";  // two and four bytes
    auto times = [](const std::string& s, size_t n) {
        std::string r;
        for (size_t i = 0; i < n; ++i) r += s;
        return r;
    };
    const struct {
        std::string value, quoted;
    } rows[] = {
        {"", ""},
        {"Nope", "Nope"},
        {std::string(64, 'x'), std::string(64, 'x')},
        {std::string(65, 'x'), std::string(64, 'x') + ellipsis},
        {std::string(3'000'000, 'x'), std::string(64, 'x') + ellipsis},
        {times(e, 64), times(e, 64)},
        {times(e, 65), times(e, 64) + ellipsis},
        {std::string(63, 'x') + smile + "y", std::string(63, 'x') + smile + ellipsis},
        {times(smile, 70), times(smile, 64) + ellipsis},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(QuotedValue(row.value), row.quoted) << row.value.substr(0, 80);
        EXPECT_EQ(QuotedValue(QString::fromStdString(row.value)), row.quoted) << row.value.substr(0, 80);
    }
    try {
        StrToInt(QString(1'000'000, u'9'));
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + std::string(64, '9') + ellipsis + "' is not a valid integer value");
    }
}

// A quote never ends or breaks its message: control characters, line separators, bidirectional
// overrides and lone surrogates come out as \uXXXX, bytes that are not UTF-8 as \xHH, each
// counting as one character of the cut. Printable text, non-ASCII and the backslash, is kept.
TEST(QuotedValue, EscapesWhatWouldBreakTheMessage) {
    const std::string ellipsis = "\u2026";
    auto times = [](const std::string& s, size_t n) {
        std::string r;
        for (size_t i = 0; i < n; ++i) r += s;
        return r;
    };
    using namespace std::string_literals;
    const struct {
        std::string value, quoted;
    } text[] = {  // well-formed UTF-8: both overloads
        {"\0"s "123", R"(\u0000123)"},
        {"\0"s "Eye", R"(\u0000Eye)"},
        {"a\x1B[2Jb", R"(a\u001B[2Jb)"},
        {"one\r\ntwo\t", R"(one\u000D\u000Atwo\u0009)"},
        {"del\x7F", R"(del\u007F)"},
        {"\xC2\x80\xC2\x9B\xC2\x9F\xC2\xA0", R"(\u0080\u009B\u009F)" "\xC2\xA0"},  // C1; no-break space kept
        {"a\xE2\x80\xA8" "b\xE2\x80\xA9", R"(a\u2028b\u2029)"},
        {"\xE2\x80\xAE" "eyE\xE2\x81\xA6", R"(\u202EeyE\u2066)"},  // right-to-left override, isolate
        {R"(C:\u0000\x1B\)", R"(C:\u0000\x1B\)"},
        {"\xC3\xA9t\xC3\xA9 \xE6\xBC\xA2 \xF0\x9F\x98\x80 ~", "\xC3\xA9t\xC3\xA9 \xE6\xBC\xA2 \xF0\x9F\x98\x80 ~"},
        {std::string(63, 'x') + "\x1B", std::string(63, 'x') + R"(\u001B)"},
        {std::string(63, 'x') + "\x1B" "y", std::string(63, 'x') + R"(\u001B)" + ellipsis},
        {std::string(64, 'x') + "\x1B", std::string(64, 'x') + ellipsis},
        {std::string(100'000, '\0'), times(R"(\u0000)", 64) + ellipsis},
    };
    for (const auto& row : text) {
        EXPECT_EQ(QuotedValue(row.value), row.quoted) << row.quoted;
        EXPECT_EQ(QuotedValue(QString::fromUtf8(row.value.data(), qsizetype(row.value.size()))), row.quoted)
            << row.quoted;
    }

    const struct {
        std::string value, quoted;
    } bytes[] = {  // not UTF-8: every byte outside a well-formed sequence
        {"\xFF", R"(\xFF)"},
        {"a\x80" "b", R"(a\x80b)"},
        {"Face/\x82t\x82.png", R"(Face/\x82t\x82.png)"},  // code page 437
        {"\xC0\xAF\xE0\x80\xAF", R"(\xC0\xAF\xE0\x80\xAF)"},  // overlong "/"
        {"\xED\xA0\x80", R"(\xED\xA0\x80)"},  // a surrogate
        {"\xF4\x90\x80\x80", R"(\xF4\x90\x80\x80)"},  // above U+10FFFF
        {"\xE6\xBC" "x", R"(\xE6\xBCx)"},
        {"ab\xF0\x9F\x98", R"(ab\xF0\x9F\x98)"},
        {std::string(63, 'x') + "\xF0\x9F\x98", std::string(63, 'x') + R"(\xF0)" + ellipsis},
        {std::string(63, 'x') + "\xC3", std::string(63, 'x') + R"(\xC3)"},
        {std::string(5000, '\xFF'), times(R"(\xFF)", 64) + ellipsis},
    };
    for (const auto& row : bytes) EXPECT_EQ(QuotedValue(row.value), row.quoted) << row.quoted;

    const QString high(QChar(0xD83D)), low(QChar(0xDE00));
    const struct {
        QString value;
        std::string quoted;
    } units[] = {  // UTF-16 that is not text: lone surrogates
        {high, R"(\uD83D)"},
        {"a" + low + high + "b", R"(a\uDE00\uD83Db)"},
        {high + low, "\xF0\x9F\x98\x80"},
        {QString(63, u'x') + high, std::string(63, 'x') + R"(\uD83D)"},
        {QString(63, u'x') + high + "y", std::string(63, 'x') + R"(\uD83D)" + ellipsis},
    };
    for (const auto& row : units) EXPECT_EQ(QuotedValue(row.value), row.quoted) << row.quoted;
}
