#include "TextReader.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <algorithm>
#include <vector>

QString DecodeText(const char* Data, qsizetype Size) {
    const auto* b = reinterpret_cast<const unsigned char*>(Data);
    if (Size >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return QString::fromUtf8(Data + 3, Size - 3);
    QStringDecoder::Encoding encoding = QStringDecoder::Utf8;
    if (Size >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        encoding = QStringDecoder::Utf16LE;
    else if (Size >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        encoding = QStringDecoder::Utf16BE;
    else
        return QString::fromUtf8(Data, Size);
    // Stateless, so a trailing odd byte of UTF-16 text turns into U+FFFD rather than vanishing.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(Data + 2, Size - 2));
}

namespace {

// Texts are converted in pieces of about this many bytes, so that no UTF-16 copy of a whole text
// is ever held beside its bytes and the result.
constexpr size_t kPiece = size_t{1} << 16;

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where a piece of UTF-8 that starts at or after At may end so that it decodes by itself exactly
// as within the whole text. The decoder reads a text as a row of single bytes (ASCII, or a byte it
// replaces) and well-formed sequences of a lead byte and up to three continuation bytes; a piece
// must end between two of them. A byte that is no continuation byte starts one, and so does any
// byte after three continuation bytes. A piece must also not start with a byte-order mark, which
// QString::fromUtf8 drops from the start of what it decodes: the mark, itself a sequence, is kept
// with the piece before it.
size_t utf8PieceEnd(std::string_view Text, size_t At) {
    size_t end = std::min(Text.size(), At + kPiece);
    while (end < Text.size()) {
        if (isContinuation(Text[end]) &&
            !(isContinuation(Text[end - 1]) && isContinuation(Text[end - 2]) && isContinuation(Text[end - 3]))) {
            ++end;
        } else if (Text.substr(end).starts_with("\xEF\xBB\xBF")) {
            end += 3;
        } else {
            break;
        }
    }
    return end;
}

}  // namespace

std::string_view DecodeTextUtf8(std::string_view Bytes, QByteArray& Converted, size_t MaxConverted) {
    Converted = QByteArray();
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    std::string_view text = Bytes;
    // DecodeText drops the mark, and QString::fromUtf8 a second one right after it: both go.
    if (text.starts_with(kUtf8Mark)) {
        text.remove_prefix(kUtf8Mark.size());
        if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
    }
    const bool utf16 = Bytes.starts_with("\xFF\xFE") || Bytes.starts_with("\xFE\xFF");
    // Well-formed UTF-8 decodes and encodes back to the same bytes; anything else takes the
    // decoder's path, so a malformed sequence still becomes U+FFFD.
    if (!utf16 && QByteArrayView(text.data(), static_cast<qsizetype>(text.size())).isValidUtf8()) return text;
    // Room for the whole result, or for as much as may be converted: memory that the conversion
    // never writes to costs nothing.
    auto reserve = [&](size_t Whole) {
        Converted.reserve(static_cast<qsizetype>(std::min(Whole, MaxConverted + 3 * kPiece)));
    };
    if (!utf16) {
        // Malformed UTF-8: each byte the decoder replaces takes three in the result.
        const std::string_view body = Bytes.starts_with(kUtf8Mark) ? Bytes.substr(kUtf8Mark.size()) : Bytes;
        reserve(3 * body.size() + 3);
        for (size_t at = 0; at < body.size() && static_cast<size_t>(Converted.size()) <= MaxConverted;) {
            const size_t end = utf8PieceEnd(body, at);
            Converted += QString::fromUtf8(body.data() + at, static_cast<qsizetype>(end - at)).toUtf8();
            at = end;
        }
    } else {
        // A piece never ends inside a surrogate pair or a unit, which makes each piece decode by
        // itself exactly as within the whole; only the first piece drops a further mark right after
        // the one that chose the encoding, as DecodeText does.
        const auto encoding = Bytes[0] == '\xFF' ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE;
        const std::string_view units = Bytes.substr(2);
        reserve(units.size() / 2 * 3 + 3);
        for (size_t at = 0; at < units.size() && static_cast<size_t>(Converted.size()) <= MaxConverted;) {
            size_t end = std::min(units.size(), at + kPiece);
            // A trailing odd byte goes with the units before it: alone, the decoder drops it.
            if (units.size() - end == 1) end = units.size();
            if (end < units.size()) {
                const auto* last = reinterpret_cast<const unsigned char*>(units.data() + end - 2);
                const unsigned high = encoding == QStringDecoder::Utf16LE ? last[1] : last[0];
                if (high >= 0xD8 && high <= 0xDB) end -= 2;  // a high surrogate: keep its pair together
            }
            QStringDecoder decoder(encoding, at == 0 ? QStringConverter::Flag::Stateless
                                                     : QStringConverter::Flag::Stateless |
                                                           QStringConverter::Flag::ConvertInitialBom);
            Converted += QString(decoder.decode(QByteArrayView(units.data() + at, static_cast<qsizetype>(end - at))))
                             .toUtf8();
            at = end;
        }
    }
    if (Converted.isNull()) Converted = QByteArray("", 0);
    return {Converted.constData(), static_cast<size_t>(Converted.size())};
}

QString LoadTextFromStream(TStream& Stream) {
    const int64_t remaining = Stream.Size() - Stream.Position();
    if (remaining <= 0) return {};
    if (auto* memory = dynamic_cast<TCustomMemoryStream*>(&Stream)) {
        // Decode in place; the bytes are not copied first.
        const auto* start = reinterpret_cast<const char*>(memory->Memory()) + Stream.Position();
        Stream.Seek(0, TSeekOrigin::soEnd);
        return DecodeText(start, static_cast<qsizetype>(remaining));
    }
    std::vector<char> bytes(static_cast<size_t>(remaining));
    Stream.ReadBuffer(bytes.data(), remaining);
    return DecodeText(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
