// Decoding throughput, side by side:
//   - DecryptAESStreamECB (AES-256) over 256 KB in a memory stream, and DecryptAES alone over the
//     same bytes;
//   - OpenSSL's table-based software AES-256 decryption (AES_cbc_encrypt with AES_DECRYPT, which
//     on x86-64 runs its table assembly and never AES-NI) and EVP AES-256-ECB (AES-NI), the
//     physical limit;
//   - one 50 KB entry (GenKey + ZentaloAESDecompress) against plain inflation of the same zlib
//     stream plus DecryptAES over the same stored bytes.
// The low-level AES_* interface is deprecated in OpenSSL 3 but is the only way to reach its table
// path; the deprecation is silenced for this file alone.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <benchmark/benchmark.h>
#include <openssl/aes.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <QString>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

#include "ztAES.h"
#include "ztCrypt.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kRun = 256 * 1024;

Bytes Random(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& x : b) x = uint8_t(rng());
    return b;
}

const TCipherKey256& Key() {
    static const TCipherKey256 key = [] {
        TCipherKey256 k;
        const Bytes r = Random(32, 1);
        std::memcpy(k.data(), r.data(), 32);
        return k;
    }();
    return key;
}

// Whatever the bytes are, decryption costs the same; random bytes stand in for ciphertext.
const Bytes& Cipher256K() {
    static const Bytes b = Random(kRun, 2);
    return b;
}

// DecryptAES over a buffer, block by block, straight from and into the buffer's memory.
void DecryptBlocks(const uint8_t* in, uint8_t* out, size_t n, const TRoundKeys256& rk) {
    static_assert(sizeof(TCipherBlock) == 16 && alignof(TCipherBlock) == 1);
    for (size_t off = 0; off < n; off += 16)
        DecryptAES(*reinterpret_cast<const TCipherBlock*>(in + off), rk, *reinterpret_cast<TCipherBlock*>(out + off));
}

void BM_DecryptAESStreamECB256(benchmark::State& state) {
    TMemoryStream source, dest;
    source.WriteBuffer(Cipher256K().data(), kRun);
    dest.SetCapacity(kRun);
    for (auto _ : state) {
        dest.SetPosition(0);
        DecryptAESStreamECB(source, 0, Key(), dest);
        benchmark::DoNotOptimize(dest.Memory());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * kRun));
}
BENCHMARK(BM_DecryptAESStreamECB256);

void BM_DecryptAES256(benchmark::State& state) {
    TRoundKeys256 rk;
    ExpandAESKeyForDecryption(Key(), rk);
    Bytes out(kRun);
    for (auto _ : state) {
        DecryptBlocks(Cipher256K().data(), out.data(), kRun, rk);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * kRun));
}
BENCHMARK(BM_DecryptAES256);

void BM_OpenSSL_AES_cbc_decrypt256(benchmark::State& state) {
    AES_KEY key;
    AES_set_decrypt_key(Key().data(), 256, &key);
    Bytes out(kRun);
    for (auto _ : state) {
        unsigned char iv[16] = {};
        AES_cbc_encrypt(Cipher256K().data(), out.data(), kRun, &key, iv, AES_DECRYPT);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * kRun));
}
BENCHMARK(BM_OpenSSL_AES_cbc_decrypt256);

void BM_OpenSSL_EVP_ECB256_AESNI(benchmark::State& state) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr, Key().data(), nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    Bytes out(kRun + 16);
    for (auto _ : state) {
        int n = 0;
        EVP_DecryptUpdate(ctx, out.data(), &n, Cipher256K().data(), int(kRun));
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(int64_t(state.iterations() * kRun));
}
BENCHMARK(BM_OpenSSL_EVP_ECB256_AESNI);

// ---- One entry ----------------------------------------------------------------------------------

const QString kEntryName = QStringLiteral("hair_07.png");

struct Entry {
    Bytes plain;       // what the entry decodes to
    Bytes zlibStream;  // the decrypted bytes, filler included
    Bytes stored;      // the bytes the ZIP reader returns
};

// A picture-like entry: mostly already-compressed bytes with some repetitive runs, about 50 KB
// stored. Sealed with OpenSSL, not with our code.
const Entry& FiftyKEntry() {
    static const Entry entry = [] {
        Entry e;
        e.plain = Random(49 * 1024, 3);
        for (int i = 0; i < 24 * 1024; ++i) e.plain.push_back(uint8_t("IDAT scanline "[i % 14]));
        uLongf len = compressBound(uLong(e.plain.size()));
        e.zlibStream.resize(len);
        if (compress2(e.zlibStream.data(), &len, e.plain.data(), uLong(e.plain.size()), 6) != Z_OK)
            throw std::runtime_error("compress2");
        e.zlibStream.resize((len + 15) / 16 * 16, 0);

        std::string keyText;
        GenKey(kEntryName, keyText);
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr, reinterpret_cast<const uint8_t*>(keyText.data()), nullptr);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        e.stored.resize(e.zlibStream.size());
        int n = 0;
        EVP_EncryptUpdate(ctx, e.stored.data(), &n, e.zlibStream.data(), int(e.zlibStream.size()));
        EVP_CIPHER_CTX_free(ctx);
        return e;
    }();
    return entry;
}

void BM_EntryDecode50K(benchmark::State& state) {
    const Entry& e = FiftyKEntry();
    TMemoryStream source, dest;
    source.WriteBuffer(e.stored.data(), int64_t(e.stored.size()));
    dest.SetCapacity(int64_t(e.plain.size()));
    for (auto _ : state) {
        dest.SetPosition(0);
        std::string key;
        GenKey(kEntryName, key);
        ZentaloAESDecompress(source, dest, key, 2);
        benchmark::DoNotOptimize(dest.Memory());
    }
    if (dest.Bytes() != e.plain) state.SkipWithError("entry decoded wrongly");
    state.SetBytesProcessed(int64_t(state.iterations() * e.stored.size()));
    state.counters["stored_bytes"] = double(e.stored.size());
}
BENCHMARK(BM_EntryDecode50K);

size_t Inflate(const Bytes& in, Bytes& out) {
    z_stream zs{};
    inflateInit2(&zs, 15);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    inflate(&zs, Z_FINISH);
    inflateEnd(&zs);
    return zs.total_out;
}

// The decryption schedule of the 50 KB entry's key, as the pack reader derives it.
TRoundKeys256 EntryRoundKeys() {
    std::string keyText;
    GenKey(kEntryName, keyText);
    TCipherKey256 key;
    std::memcpy(key.data(), keyText.data(), 32);
    TRoundKeys256 rk;
    ExpandAESKeyForDecryption(key, rk);
    return rk;
}

void BM_Inflate50K(benchmark::State& state) {
    const Entry& e = FiftyKEntry();
    Bytes out(e.plain.size());
    for (auto _ : state) benchmark::DoNotOptimize(Inflate(e.zlibStream, out));
    state.SetBytesProcessed(int64_t(state.iterations() * e.stored.size()));
}
BENCHMARK(BM_Inflate50K);

void BM_DecryptAES50K(benchmark::State& state) {
    const Entry& e = FiftyKEntry();
    const TRoundKeys256 rk = EntryRoundKeys();
    Bytes out(e.stored.size());
    for (auto _ : state) {
        DecryptBlocks(e.stored.data(), out.data(), e.stored.size(), rk);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * e.stored.size()));
}
BENCHMARK(BM_DecryptAES50K);

// The baseline of the entry goal: the two library steps back to back, with no streams between.
void BM_InflatePlusDecryptAES50K(benchmark::State& state) {
    const Entry& e = FiftyKEntry();
    const TRoundKeys256 rk = EntryRoundKeys();
    Bytes decrypted(e.stored.size()), out(e.plain.size());
    for (auto _ : state) {
        DecryptBlocks(e.stored.data(), decrypted.data(), e.stored.size(), rk);
        benchmark::DoNotOptimize(Inflate(e.zlibStream, out));
    }
    state.SetBytesProcessed(int64_t(state.iterations() * e.stored.size()));
}
BENCHMARK(BM_InflatePlusDecryptAES50K);

// The three goals as ratios, each contender and its baseline run alternately within one iteration
// and the fastest of each kept: on a shared, loaded machine the separate benchmarks above drift
// apart in time, these ratios do not.
void BM_GoalRatios(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto timed = [](auto&& body) {
        const auto t0 = Clock::now();
        body();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    TRoundKeys256 rk;
    ExpandAESKeyForDecryption(Key(), rk);
    AES_KEY osslKey;
    AES_set_decrypt_key(Key().data(), 256, &osslKey);
    Bytes out(kRun);
    TMemoryStream source, dest;
    source.WriteBuffer(Cipher256K().data(), kRun);
    dest.SetCapacity(kRun);

    const Entry& e = FiftyKEntry();
    const TRoundKeys256 entryRk = EntryRoundKeys();
    TMemoryStream entrySource, entryDest;
    entrySource.WriteBuffer(e.stored.data(), int64_t(e.stored.size()));
    entryDest.SetCapacity(int64_t(e.plain.size()));
    Bytes decrypted(e.stored.size()), plain(e.plain.size());

    double aes = 1e9, openssl = 1e9, stream = 1e9, entry = 1e9, baseline = 1e9;
    for (auto _ : state) {
        aes = std::min(aes, timed([&] { DecryptBlocks(Cipher256K().data(), out.data(), kRun, rk); }));
        openssl = std::min(openssl, timed([&] {
            unsigned char iv[16] = {};
            AES_cbc_encrypt(Cipher256K().data(), out.data(), kRun, &osslKey, iv, AES_DECRYPT);
        }));
        stream = std::min(stream, timed([&] {
            dest.SetPosition(0);
            DecryptAESStreamECB(source, 0, Key(), dest);
        }));
        entry = std::min(entry, timed([&] {
            entryDest.SetPosition(0);
            std::string key;
            GenKey(kEntryName, key);
            ZentaloAESDecompress(entrySource, entryDest, key, 2);
        }));
        baseline = std::min(baseline, timed([&] {
            DecryptBlocks(e.stored.data(), decrypted.data(), e.stored.size(), entryRk);
            Inflate(e.zlibStream, plain);
        }));
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(plain.data());
    }
    state.counters["aes_vs_openssl_speed"] = openssl / aes;   // goal >= 1.0
    state.counters["stream_vs_aes_time"] = stream / aes;      // goal <= 1.2
    state.counters["entry_vs_inflate_plus_aes_time"] = entry / baseline;  // goal <= 1.15
}
BENCHMARK(BM_GoalRatios)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
