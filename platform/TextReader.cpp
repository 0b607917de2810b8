#include "TextReader.h"

#include <QStringDecoder>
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
