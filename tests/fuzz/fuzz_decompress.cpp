// Entry decoding under libFuzzer. The first byte picks what the rest is:
//   even: stored bytes, decoded as they are (mostly rejected by the decryption or by zlib's header);
//   odd:  the decrypted form: it is encrypted under the entry key first, so zlib sees these bytes.
// Failures must be exceptions; crashes and undefined behaviour are findings.
#include <openssl/evp.h>

#include <cstddef>
#include <cstdint>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const std::string key = [] {
        std::string k;
        GenKey("item_face_01_oval.png", k);
        return k;
    }();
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
