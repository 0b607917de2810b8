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
        u"x", u"--1", u"2147483648", u"-2147483649", u"$100000000", u"\t8", u"\u0668",  // Arabic-Indic 8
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
