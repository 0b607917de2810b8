#include "SysUtils.h"

#include "Exceptions.h"

namespace {

inline char16_t upperAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

}  // namespace

int CompareText(const QString& S1, const QString& S2) {
    const qsizetype n = std::min(S1.size(), S2.size());
    const char16_t* a = reinterpret_cast<const char16_t*>(S1.utf16());
    const char16_t* b = reinterpret_cast<const char16_t*>(S2.utf16());
    for (qsizetype i = 0; i < n; ++i) {
        const int d = int(upperAscii(a[i])) - int(upperAscii(b[i]));
        if (d != 0) return d;
    }
    return S1.size() < S2.size() ? -1 : (S1.size() > S2.size() ? 1 : 0);
}

QString LowerCaseAscii(const QString& S) {
    QString r = S;
    for (QChar& c : r)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z') c = QChar(char16_t(c.unicode() + 32));
    return r;
}

bool TryStrToInt(const QString& S, int32_t& Value) {
    const qsizetype n = S.size();
    qsizetype i = 0;
    while (i < n && S[i] == u' ') ++i;
    bool negative = false;
    if (i < n && (S[i] == u'-' || S[i] == u'+')) negative = S[i++] == u'-';
    int base = 10;
    if (i < n && S[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && S[i] == u'0' && (S[i + 1] == u'x' || S[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == n) return false;  // no digits at all
    // Accumulate as a magnitude that may reach 2^31 for the most negative value.
    const int64_t limit = negative ? int64_t(INT32_MAX) + 1 : INT32_MAX;
    int64_t magnitude = 0;
    for (; i < n; ++i) {
        const char16_t c = S[i].unicode();
        const int d = base == 16 ? hexDigit(c) : ((c >= u'0' && c <= u'9') ? c - u'0' : -1);
        if (d < 0) return false;
        magnitude = magnitude * base + d;
        if (magnitude > limit) return false;
    }
    Value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

int32_t StrToInt(const QString& S) {
    int32_t value = 0;
    if (!TryStrToInt(S, value))
        throw EConvertError("'" + QuotedValue(S) + "' is not a valid integer value");
    return value;
}

QString IntToStr(int64_t Value) { return QString::number(Value); }

std::string QuotedValue(std::string_view Utf8) {
    size_t chars = 0;
    for (size_t i = 0; i < Utf8.size(); ++i) {
        if ((static_cast<unsigned char>(Utf8[i]) & 0xC0) == 0x80) continue;  // inside a character
        if (chars == kMaxQuotedChars) return std::string(Utf8.substr(0, i)) + "\u2026";
        ++chars;
    }
    return std::string(Utf8);
}

std::string QuotedValue(const QString& S) {
    // Only the start is converted. Characters take one or two code units, so a text cut after
    // 2 * (kMaxQuotedChars + 1) units still holds one character more than is quoted, and is cut.
    const QByteArray head = S.left(qsizetype(2 * (kMaxQuotedChars + 1))).toUtf8();
    return QuotedValue(std::string_view(head.constData(), size_t(head.size())));
}
