// Shared helpers of the decoding tests: hex text, an independent AES encryptor (OpenSSL), zlib
// stream makers, and a stream double that gives short reads and short writes.
#pragma once

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "Classes.h"

namespace dectest {

using Bytes = std::vector<uint8_t>;

inline std::string Hex(const uint8_t* p, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

template <typename Container>
std::string Hex(const Container& c) {
    return Hex(reinterpret_cast<const uint8_t*>(c.data()), c.size() * sizeof(c[0]));
}

inline Bytes FromHex(const std::string& h) {
    Bytes out;
    for (size_t i = 0; i + 1 < h.size(); i += 2) out.push_back(uint8_t(std::stoi(h.substr(i, 2), nullptr, 16)));
    return out;
}

inline Bytes RandomBytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes out(n);
    for (auto& b : out) b = uint8_t(rng());
    return out;
}

// AES in ECB mode without padding, by OpenSSL: the tests never encrypt with our own code.
inline Bytes EncryptECB(const Bytes& plain, const uint8_t* key, size_t keyBytes) {
    const EVP_CIPHER* cipher = keyBytes == 16 ? EVP_aes_128_ecb() : keyBytes == 24 ? EVP_aes_192_ecb() : EVP_aes_256_ecb();
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    Bytes out(plain.size() + 16);
    int n1 = 0, n2 = 0;
    const bool ok = EVP_EncryptInit_ex(ctx, cipher, nullptr, key, nullptr) == 1 &&
                    EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
                    EVP_EncryptUpdate(ctx, out.data(), &n1, plain.data(), int(plain.size())) == 1 &&
                    EVP_EncryptFinal_ex(ctx, out.data() + n1, &n2) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) throw std::runtime_error("OpenSSL encryption failed");
    out.resize(size_t(n1 + n2));
    return out;
}

// A zlib-format stream of plain (window bits 15), optionally with a preset dictionary.
inline Bytes Deflate(const Bytes& plain, int level = 6, const Bytes* dictionary = nullptr,
                     int strategy = Z_DEFAULT_STRATEGY) {
    z_stream zs{};
    if (deflateInit2(&zs, level, Z_DEFLATED, 15, 8, strategy) != Z_OK) throw std::runtime_error("deflateInit2");
    if (dictionary) deflateSetDictionary(&zs, dictionary->data(), uInt(dictionary->size()));
    Bytes out(deflateBound(&zs, uLong(plain.size())) + 16);
    zs.next_in = const_cast<Bytef*>(plain.data());
    zs.avail_in = uInt(plain.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate");
    out.resize(zs.total_out);
    return out;
}

// Pads to a whole number of blocks with Filler and encrypts: a stored entry as the packs hold it.
inline Bytes SealEntry(Bytes zlibStream, const uint8_t* key, size_t keyBytes, uint8_t filler = 0) {
    while (zlibStream.size() % 16 != 0) zlibStream.push_back(filler);
    return EncryptECB(zlibStream, key, keyBytes);
}

inline void Fill(TStream& s, const Bytes& b) {
    if (!b.empty()) s.WriteBuffer(b.data(), int64_t(b.size()));
}

// A memory-backed stream that delivers at most ReadLimit bytes and accepts at most WriteLimit
// bytes over its life; the read or write that crosses a limit moves only the bytes up to it.
// Not a memory stream by type, so code that special-cases those takes its general path.
class LimitedStream : public TStream {
public:
    int64_t ReadLimit = std::numeric_limits<int64_t>::max();
    int64_t WriteLimit = std::numeric_limits<int64_t>::max();
    TMemoryStream Inner;

    int32_t Read(void* Buffer, int32_t Count) override {
        const int32_t n = Inner.Read(Buffer, int32_t(std::min<int64_t>(Count, ReadLimit)));
        ReadLimit -= n;
        return n;
    }
    int32_t Write(const void* Buffer, int32_t Count) override {
        const int32_t n = Inner.Write(Buffer, int32_t(std::min<int64_t>(Count, WriteLimit)));
        WriteLimit -= n;
        return n;
    }
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override { return Inner.Seek(Offset, Origin); }
};

}  // namespace dectest
