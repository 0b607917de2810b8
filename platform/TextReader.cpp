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

std::string_view DecodeTextUtf8(std::string_view Bytes, QByteArray& Converted) {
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
    if (!utf16) {
        Converted = DecodeText(Bytes.data(), static_cast<qsizetype>(Bytes.size())).toUtf8();
    } else {
        // Piece by piece, so that no UTF-16 copy of the whole text is ever held beside the bytes
        // and the result. A piece never ends inside a surrogate pair or a unit, which makes each
        // piece decode by itself exactly as within the whole; only the first piece drops a further
        // mark right after the one that chose the encoding, as DecodeText does.
        const auto encoding = Bytes[0] == '\xFF' ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE;
        const std::string_view units = Bytes.substr(2);
        Converted.reserve(static_cast<qsizetype>(units.size() / 2 * 3 + 3));
        constexpr size_t kPiece = size_t{1} << 16;
        for (size_t at = 0; at < units.size();) {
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
