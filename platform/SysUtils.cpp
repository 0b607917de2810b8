#include "SysUtils.h"

#include "Exceptions.h"

namespace {

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Characters a quote shows escaped: those that could end a message (NUL ends what()), break its
// line, send a terminal command, or reorder the text after them when it is shown; and lone
// surrogates, which are no character at all.
bool mustEscape(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || (c >= 0xD800 && c <= 0xDFFF);
}

void appendEscape(std::string& Out, char Kind, uint32_t Value, int Digits) {
    static const char kHex[] = "0123456789ABCDEF";
    Out += '\\';
    Out += Kind;
    for (int shift = 4 * (Digits - 1); shift >= 0; shift -= 4) Out += kHex[(Value >> shift) & 0xF];
}

void appendQuoted(std::string& Out, char32_t c) {
    if (mustEscape(c)) {
        appendEscape(Out, 'u', c, 4);
    } else if (c < 0x80) {
        Out += char(c);
    } else if (c < 0x800) {
        Out += char(0xC0 | (c >> 6));
        Out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        Out += char(0xE0 | (c >> 12));
        Out += char(0x80 | ((c >> 6) & 0x3F));
        Out += char(0x80 | (c & 0x3F));
    } else {
        Out += char(0xF0 | (c >> 18));
        Out += char(0x80 | ((c >> 12) & 0x3F));
        Out += char(0x80 | ((c >> 6) & 0x3F));
        Out += char(0x80 | (c & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at S[At], with its character in c; 0 when the bytes
// there are none (a stray or truncated sequence, an overlong form, a surrogate, beyond U+10FFFF).
size_t decodeUtf8(std::string_view S, size_t At, char32_t& c) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(S[k]); };
    const unsigned char lead = byte(At);
    size_t length = 0;
    if (lead < 0x80) {
        c = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
    } else {
        return 0;
    }
    if (S.size() - At < length) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(At + k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(At + k) & 0x3F);
    }
    static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return 0;
    return length;
}

}  // namespace

int CompareText(const QString& S1, const QString& S2) {
    const qsizetype n = std::min(S1.size(), S2.size());
    const char16_t* a = reinterpret_cast<const char16_t*>(S1.utf16());
    const char16_t* b = reinterpret_cast<const char16_t*>(S2.utf16());
    for (qsizetype i = 0; i < n; ++i) {
        const int d = int(UpperCaseAscii(a[i])) - int(UpperCaseAscii(b[i]));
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
    std::string quoted;
    size_t chars = 0;
    for (size_t i = 0; i < Utf8.size(); ++chars) {
        if (chars == kMaxQuotedChars) return quoted + "\u2026";
        char32_t c = 0;
        if (const size_t n = decodeUtf8(Utf8, i, c)) {
            appendQuoted(quoted, c);
            i += n;
        } else {
            appendEscape(quoted, 'x', static_cast<unsigned char>(Utf8[i]), 2);
            ++i;
        }
    }
    return quoted;
}

std::string QuotedValue(const QString& S) {
    // Read as UTF-16 rather than converted first, so a lone surrogate is seen and named.
    const char16_t* units = reinterpret_cast<const char16_t*>(S.utf16());
    const size_t n = size_t(S.size());
    std::string quoted;
    size_t chars = 0;
    for (size_t i = 0; i < n; ++chars) {
        if (chars == kMaxQuotedChars) return quoted + "\u2026";
        char32_t c = units[i++];
        if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(units[i]))
            c = QChar::surrogateToUcs4(char16_t(c), units[i++]);
        appendQuoted(quoted, c);
    }
    return quoted;
}
