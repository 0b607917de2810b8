// Entry decoding under libFuzzer. The first byte picks what the rest is:
//   even: stored bytes, decoded as they are (mostly rejected by the decryption or by zlib's header);
//   odd:  the decrypted form: it is encrypted under the entry key first, so zlib sees these bytes.
// Bits 1-2 of the first byte pick the key type; bit 3 hands the odd form's bytes straight to the
// inflation from a stream that is not a memory stream, read in chunks.
// Failures must be exceptions; crashes and undefined behaviour are findings.
#include <openssl/evp.h>

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Classes.h"
#include "ztCrypt.h"

namespace {

std::vector<uint8_t> encrypt(const uint8_t* data, size_t size, const std::string& key) {
    std::vector<uint8_t> plain(data, data + size);
    plain.resize((plain.size() + 15) / 16 * 16, 0);
    std::vector<uint8_t> out(plain.size() + 16);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, reinterpret_cast<const uint8_t*>(key.data()), nullptr);
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    int n = 0, m = 0;
    EVP_EncryptUpdate(ctx.get(), out.data(), &n, plain.data(), static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx.get(), out.data() + n, &m);
    out.resize(static_cast<size_t>(n + m));
    return out;
}

// Not a memory stream by type: inflation reads it in chunks.
struct ChunkStream : TStream {
    std::vector<uint8_t> bytes;
    int64_t pos = 0;
    int32_t Read(void* Buffer, int32_t Count) override {
        const int64_t n = std::max<int64_t>(0, std::min<int64_t>(Count, int64_t(bytes.size()) - pos));
        if (n > 0) std::memcpy(Buffer, bytes.data() + pos, size_t(n));
        pos += n;
        return int32_t(n);
    }
    int32_t Write(const void*, int32_t) override { return 0; }
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override {
        pos = Origin == TSeekOrigin::soBeginning ? Offset : Origin == TSeekOrigin::soCurrent ? pos + Offset
                                                                                             : int64_t(bytes.size()) + Offset;
        return pos;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const std::string key = [] {
        std::string k;
        GenKey("item_face_01_oval.png", k);
        return k;
    }();
    if (data[0] % 2 == 1 && (data[0] & 8)) {
        ChunkStream source;
        source.bytes.assign(data + 1, data + size);
        TMemoryStream dest;
        try {
            ZLibDecompress(source, dest);
        } catch (const std::exception&) {
        }
        return 0;
    }
    std::vector<uint8_t> stored = data[0] % 2 == 0 ? std::vector<uint8_t>(data + 1, data + size)
                                                    : encrypt(data + 1, size - 1, key);
    TMemoryStream source, dest;
    if (!stored.empty()) source.WriteBuffer(stored.data(), static_cast<int64_t>(stored.size()));
    try {
        ZentaloAESDecompress(source, dest, key, static_cast<uint8_t>(data[0] >> 1) % 4);
    } catch (const std::exception&) {
    }
    return 0;
}
