// Block cipher: key expansion and block decryption against the known answers of FIPS-197, and
// against OpenSSL on random keys and blocks for every key size.
#include <gtest/gtest.h>

#include <cstring>

#include "DecodingTestUtil.h"
#include "ztAES.h"

using namespace dectest;

namespace {

// Runs one body per key size with the matching key, schedule and block types.
template <typename Body>
void ForEachKeySize(Body body) {
    body(TCipherKey128{}, TRoundKeys128{}, 10);
    body(TCipherKey192{}, TRoundKeys192{}, 12);
    body(TCipherKey256{}, TRoundKeys256{}, 14);
}

template <typename TKey>
TKey KeyFromHex(const std::string& h) {
    TKey key{};
    const Bytes b = FromHex(h);
    std::memcpy(key.data(), b.data(), std::min(b.size(), key.size()));
    return key;
}

// The round-key array as bytes, in memory order: with the little-endian packing this is the
// standard's listing of w[0], w[1], ... written out byte by byte.
template <typename TRoundKeys>
std::string ScheduleHex(const TRoundKeys& w) {
    Bytes bytes(w.size() * 4);
    for (size_t i = 0; i < w.size(); ++i)
        for (int k = 0; k < 4; ++k) bytes[4 * i + k] = uint8_t(w[i] >> (8 * k));
    return Hex(bytes);
}

}  // namespace

// Appendix A, with the words past the schedule (192: w52, w53; 256: w60 .. w63) continuing the
// recurrence.
TEST(AESKeySchedule, ExpansionMatchesFipsAppendixA) {
    struct Row {
        const char* key;
        const char* words;
    };
    const Row rows[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c",
         "2b7e151628aed2a6abf7158809cf4f3ca0fafe1788542cb123a339392a6c7605"
         "f2c295f27a96b9435935807a7359f67f3d80477d4716fe3e1e237e446d7a883b"
         "ef44a541a8525b7fb671253bdb0bad00d4d1c6f87c839d87caf2b8bc11f915bc"
         "6d88a37a110b3efddbf98641ca0093fd4e54f70e5f5fc9f384a64fb24ea6dc4f"
         "ead27321b58dbad2312bf5607f8d292fac7766f319fadc2128d12941575c006e"
         "d014f9a8c9ee2589e13f0cc8b6630ca6"},
        {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
         "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7bfe0c91f72402f5a5"
         "ec12068e6c827f6b0e7a95b95c56fec24db7b4bd69b5411885a74796e92538fd"
         "e75fad44bb095386485af05721efb14fa448f6d94d6dce24aa326360113b30e6"
         "a25e7ed583b1cf9a27f939436a94f767c0a69407d19da4e1ec1786eb6fa64971"
         "485f703222cb8755e26d135233f0b7b340beeb282f18a2596747d26b458c553e"
         "a7e1466c9411f1df821f750aad07d753ca4005388fcc5006282d166abc3ce7b5"
         "e98ba06f448c773c8ecc720401002202" "292d34689511d3dd"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"
         "9ba354118e6925afa51a8b5f2067fcdea8b09c1a93d194cdbe49846eb75d5b9a"
         "d59aecb85bf3c917fee94248de8ebe96b5a9328a2678a647983122292f6c79b3"
         "812c81addadf48ba24360af2fab8b46498c5bfc9bebd198e268c3ba709e04214"
         "68007bacb2df331696e939e46c518d80c814e20476a9fb8a5025c02d59c58239"
         "de1369676ccc5a71fa2563959674ee155886ca5d2e2f31d77e0af1fa27cf73c3"
         "749c47ab18501ddae2757e4f7401905acafaaae3e4d59b349adf6acebd10190d"
         "fe4890d1e6188d0b046df344706c631e" "9baa51917f7fcaa5e5a0a06b58b0b966"},
    };
    int row = 0;
    ForEachKeySize([&](auto key, auto w, int) {
        SCOPED_TRACE(rows[row].key);
        key = KeyFromHex<decltype(key)>(rows[row].key);
        w.fill(0xdeadbeef);  // every word must be written
        ExpandAESKeyForEncryption(key, w);
        EXPECT_EQ(ScheduleHex(w), rows[row].words);
        ++row;
    });
}

// InvMixColumns in the schedule conversion, on columns with known MixColumns images (the inverse
// maps each image back). Only round keys 1 .. Nr-1 are converted.
TEST(AESKeySchedule, DecryptionScheduleAppliesInvMixColumnsToMiddleRoundKeysOnly) {
    const struct { const char* mixed; const char* column; } cases[] = {
        {"8e4da1bc", "db135345"}, {"9fdc589d", "f20a225c"}, {"01010101", "01010101"},
        {"d5d5d7d6", "d4d4d4d5"}, {"4d7ebdf8", "2d26314c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mixed);
        ForEachKeySize([&](auto, auto w, int nr) {
            const Bytes mixed = FromHex(c.mixed);
            uint32_t word;
            std::memcpy(&word, mixed.data(), 4);
            w.fill(word);
            ExpandAESKeyForDecryption(w);
            const std::string column = ScheduleHex(std::array<uint32_t, 1>{w[4]});
            EXPECT_EQ(column, c.column) << "round key 1";
            EXPECT_EQ(ScheduleHex(std::array<uint32_t, 1>{w[4 * nr - 1]}), c.column) << "round key Nr-1";
            for (size_t i : {size_t(0), size_t(3), size_t(4 * nr), w.size() - 1})
                EXPECT_EQ(w[i], word) << "word " << i << " must stay as it was";
        });
    }
}

// Appendix C: the key overload of the decryption schedule, then one block; also in place, and with
// the words past the schedule overwritten (DecryptAES must not read them).
TEST(AESBlock, DecryptionMatchesFipsAppendixC) {
    const char* plain = "00112233445566778899aabbccddeeff";
    const struct { const char* key; const char* cipher; } rows[] = {
        {"000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "8ea2b7ca516745bfeafc49904b496089"},
    };
    int row = 0;
    ForEachKeySize([&](auto key, auto w, int nr) {
        SCOPED_TRACE(rows[row].key);
        key = KeyFromHex<decltype(key)>(rows[row].key);
        const auto in = KeyFromHex<TCipherBlock>(rows[row].cipher);
        ExpandAESKeyForDecryption(key, w);

        TCipherBlock out{};
        DecryptAES(in, w, out);
        EXPECT_EQ(Hex(out), plain);

        TCipherBlock same = in;
        DecryptAES(same, w, same);
        EXPECT_EQ(Hex(same), plain) << "in place";

        for (size_t i = 4 * (nr + 1); i < w.size(); ++i) w[i] = ~w[i];
        DecryptAES(in, w, out);
        EXPECT_EQ(Hex(out), plain) << "words past the schedule changed";
        ++row;
    });
}

// Random keys and blocks, encrypted by OpenSSL, reach every table entry in every byte position.
TEST(AESBlock, DecryptsWhatOpenSSLEncrypts) {
    uint32_t seed = 1;
    ForEachKeySize([&](auto key, auto w, int) {
        for (int trial = 0; trial < 8; ++trial) {
            const Bytes keyBytes = RandomBytes(key.size(), seed++);
            std::memcpy(key.data(), keyBytes.data(), key.size());
            const Bytes plain = RandomBytes(16 * 256, seed++);
            const Bytes cipher = EncryptECB(plain, key.data(), key.size());
            ExpandAESKeyForDecryption(key, w);
            Bytes got(plain.size());
            for (size_t off = 0; off < cipher.size(); off += 16) {
                TCipherBlock in, out;
                std::memcpy(in.data(), cipher.data() + off, 16);
                DecryptAES(in, w, out);
                std::memcpy(got.data() + off, out.data(), 16);
            }
            ASSERT_EQ(Hex(got), Hex(plain)) << "key " << Hex(key);
        }
    });
}
