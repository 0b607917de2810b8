// Text helpers: the integer conversion's accepted forms and its failure message, and comparison
// that folds "A" to "Z" only.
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
