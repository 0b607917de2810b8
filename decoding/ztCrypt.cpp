// Entry decoding: key derivation, whole-stream AES decryption, zlib inflation. The entry layout is
// described in ztCrypt.h.
#include "ztCrypt.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>
#include <string>

#include "Exceptions.h"
#include "ztAES.h"

namespace {

// Appended after every key input, never before it.
constexpr char kKeySalt[] = "qevmopu";

// Zero-filled key of the size the overload takes, from the first bytes of the key text.
template <typename TCipherKey>
TCipherKey KeyFromText(const std::string& Key) {
    TCipherKey key{};
    std::memcpy(key.data(), Key.data(), std::min(Key.size(), key.size()));
    return key;
}

// Owns one inflate state from a successful inflateInit2 to inflateEnd, on every path.
class Inflater {
public:
    Inflater() {
        // Window bits 15: the RFC 1950 header is required, windows up to 32 KB, Adler-32 checked.
        const int rc = inflateInit2(&zs_, 15);
        if (rc != Z_OK) throw EZDecompressionError(zError(rc));
    }
    ~Inflater() { inflateEnd(&zs_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    z_stream* operator->() { return &zs_; }
    z_stream* get() { return &zs_; }

private:
    z_stream zs_{};
};

}  // namespace

void MD5(const QString& Text, QString& Hex) {
    // One byte per UTF-16 code unit; anything outside ASCII hashes as '?', so a character outside
    // the Basic Multilingual Plane gives two of them.
    QByteArray bytes(Text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const char16_t unit = Text.at(i).unicode();
        bytes[i] = unit <= 0x7f ? static_cast<char>(unit) : '?';
    }
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
    Hex = QString::fromLatin1(digest.toHex().toUpper());
}

void GenKey(const QString& Text, std::string& Key) {
    QString hex;
    MD5(Text + QLatin1String(kKeySalt), hex);
    Key = hex.toLatin1().toStdString();
}

bool AESDecryptStream(TStream& Source, const std::string& Key, TStream* Dest, uint8_t KeyType) {
    if (Dest == nullptr) throw Exception("Dest stream not created.");
    try {
        Source.SetPosition(0);
        const auto count = static_cast<uint32_t>(Source.Size() - Source.Position());
        switch (KeyType) {
            case 0: DecryptAESStreamECB(Source, count, KeyFromText<TCipherKey128>(Key), *Dest); break;
            case 1: DecryptAESStreamECB(Source, count, KeyFromText<TCipherKey192>(Key), *Dest); break;
            case 2: DecryptAESStreamECB(Source, count, KeyFromText<TCipherKey256>(Key), *Dest); break;
            default: break;  // no such key size: nothing to decrypt
        }
        return true;
    } catch (...) {
        // Whatever failed (block count, short read or write, the streams, memory), the caller
        // sees one message; the first failure is deliberately not kept.
        throw Exception("Decrypt stream error.");
    }
}

// A stream that ends before its final block and Adler-32 trailer fails with "data error", like any
// other damaged entry: a truncated entry must never pass as a complete one. An empty Source is not
// a truncated stream; it inflates to nothing (an empty stored entry decodes to an empty entry).
// A stream whose header asks for a preset dictionary fails with zlib's "need dictionary".
void ZLibDecompress(TStream& Source, TStream& Dest) {
    Inflater zs;
    uint8_t out[32 * 1024];
    uint8_t in[16 * 1024];

    // A memory stream is inflated in place; any other stream is read in chunks.
    auto* memory = dynamic_cast<TCustomMemoryStream*>(&Source);
    int64_t inLeft = 0;  // bytes of a memory stream not yet handed to zlib
    const int64_t start = Source.Position();
    // Outside its bytes (also before its start) a memory stream reads as empty, as its Read does.
    if (memory != nullptr && start >= 0) inLeft = std::max<int64_t>(memory->Size() - start, 0);

    int64_t inflated = 0;
    bool sawInput = false;
    bool outputFull = false;  // the last inflate call stopped for room, not for input
    for (;;) {
        if (zs->avail_in == 0) {
            if (memory != nullptr) {
                if (inLeft > 0) {
                    const int64_t consumed = memory->Size() - start - inLeft;
                    zs->next_in = const_cast<Bytef*>(memory->Memory() + start + consumed);
                    zs->avail_in = static_cast<uInt>(std::min<int64_t>(inLeft, UINT_MAX));
                    inLeft -= zs->avail_in;
                }
            } else {
                const int32_t n = Source.Read(in, sizeof in);
                if (n > 0) {
                    zs->next_in = in;
                    zs->avail_in = static_cast<uInt>(n);
                }
            }
            if (zs->avail_in > 0) {
                sawInput = true;
            } else if (!sawInput) {
                return;  // nothing at all to inflate
            } else if (!outputFull) {
                throw EZDecompressionError(zError(Z_DATA_ERROR));  // cut off before its end
            }
        }

        zs->next_out = out;
        zs->avail_out = sizeof out;
        const int rc = inflate(zs.get(), Z_NO_FLUSH);
        // Z_NEED_DICT is positive, but a preset dictionary is not supported: it ends the decoding
        // with zlib's own text for it. Z_BUF_ERROR only means no progress; the input check above
        // decides whether that is a cut-off stream.
        if (rc == Z_NEED_DICT || (rc < 0 && rc != Z_BUF_ERROR)) throw EZDecompressionError(zError(rc));
        outputFull = zs->avail_out == 0;
        const auto produced = static_cast<int64_t>(sizeof out - zs->avail_out);
        inflated += produced;
        if (inflated > kMaxInflatedSize)
            throw EZDecompressionError("inflated data exceed " + std::to_string(kMaxInflatedSize) + " bytes");
        if (produced > 0) Dest.WriteBuffer(out, produced);
        if (rc == Z_STREAM_END) break;
    }

    // Leave Source just after the zlib stream; what follows it is not ours to read.
    if (memory != nullptr)
        memory->SetPosition(memory->Size() - inLeft - zs->avail_in);
    else if (zs->avail_in > 0)
        Source.Seek(-static_cast<int64_t>(zs->avail_in), TSeekOrigin::soCurrent);
}

void ZentaloAESDecompress(TStream& Source, TStream& Dest, const std::string& Key, uint8_t KeyType) {
    TMemoryStream plain;
    try {
        plain.SetCapacity(Source.Size());  // one allocation for the whole entry
    } catch (const std::exception&) {
        // Only a hint. Whatever kept it from working (no memory, a size the stream cannot report)
        // meets the decryption step again, which reports it as its own failure.
    }
    AESDecryptStream(Source, Key, &plain, KeyType);
    plain.SetPosition(0);
    ZLibDecompress(plain, Dest);
}
