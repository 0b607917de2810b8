// Small text helpers of the runtime stand-in: comparison that folds only "A" to "Z", and the
// integer conversions the catalogs use.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// One UTF-16 code unit with "a" to "z" mapped onto "A" to "Z": the only folding the comparisons
// of names and types know.
inline char16_t UpperCaseAscii(char16_t C) { return (C >= u'a' && C <= u'z') ? char16_t(C - 32) : C; }

// Compares S1 and S2 code unit by code unit with "a" to "z" mapped onto "A" to "Z"; no other
// character is folded. Returns < 0, 0 or > 0 like strcmp.
int CompareText(const QString& S1, const QString& S2);

// "A" to "Z" mapped onto "a" to "z"; every other character is left as it is.
QString LowerCaseAscii(const QString& S);

// Parses a signed 32-bit integer: leading blanks, an optional sign, then decimal digits, or "$" /
// "0x" / "0X" and hexadecimal digits, and nothing after them. A value outside the signed 32-bit
// range, an empty text or any other character raises EConvertError
// "'<S>' is not a valid integer value".
int32_t StrToInt(const QString& S);

// Like StrToInt, but reports failure through the result instead of raising.
bool TryStrToInt(const QString& S, int32_t& Value);

QString IntToStr(int64_t Value);

// How much of a value a message quotes: enough to recognise an ordinary value whole, little enough
// that a message about a hostile one (a name or catalog value megabytes long) stays readable.
constexpr size_t kMaxQuotedChars = 64;

// A value as a message quotes it: its text whole when it has at most kMaxQuotedChars characters,
// else its first kMaxQuotedChars characters followed by "…". The quote is valid UTF-8, cut between
// characters, and holds nothing that could end the message early, break its line or restyle it:
//   - C0 controls (NUL included), DEL, C1 controls, the line and paragraph separators U+2028 and
//     U+2029, the bidirectional embeddings, overrides and isolates (U+202A to U+202E, U+2066 to
//     U+2069), and, from a QString, lone surrogates, appear as "\u" and four uppercase hex digits;
//   - each byte of Utf8 that is not part of a well-formed UTF-8 sequence (stray or truncated
//     sequences, overlong forms, encoded surrogates, values above U+10FFFF) appears as "\x" and two
//     uppercase hex digits;
//   - everything else, the backslash and printable non-ASCII text included, appears as it is.
// An escape counts as the one character or byte it stands for, so a quote is at most
// 6 * kMaxQuotedChars bytes and the ellipsis.
std::string QuotedValue(std::string_view Utf8);
std::string QuotedValue(const QString& S);
