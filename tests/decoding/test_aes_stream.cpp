// The ECB stream loop: the count rules (signed 32-bit arithmetic included), short reads and writes,
// and where both streams stand afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <typeinfo>

#include "DecodingTestUtil.h"
#include "ztAES.h"

using namespace dectest;

namespace {

enum class Fails { No, BufferSize, Read, Write };

struct Row {
    const char* name;
    int64_t sourceSize;  // blocks of ciphertext; the plaintext of block i is plain[16i .. 16i+15]
    int64_t sourcePos;
    uint32_t count;
    int64_t readLimit;   // bytes Source delivers before its reads come up short
    int64_t writeLimit;  // bytes Dest accepts before its writes come up short
    Fails fails;
    int64_t firstByte;   // where in the plaintext Dest's content starts
    int64_t written;     // bytes in Dest afterwards
    int64_t sourceAfter; // Source position afterwards
};

constexpr int64_t kAll = std::numeric_limits<int64_t>::max();

const Row kRows[] = {
    {"count 0, empty source is rewound", 0, 7, 0, kAll, kAll, Fails::No, 0, 0, 0},
    {"count 0 decrypts everything from 0", 48, 32, 0, kAll, kAll, Fails::No, 0, 48, 48},
    {"count less than what is left", 64, 16, 32, kAll, kAll, Fails::No, 16, 32, 48},
    {"count cut to what is left", 48, 32, 64, kAll, kAll, Fails::No, 32, 16, 48},
    {"left is not whole blocks", 48, 8, 64, kAll, kAll, Fails::BufferSize, 0, 0, 8},
    {"count not whole blocks", 64, 0, 20, kAll, kAll, Fails::BufferSize, 0, 0, 0},
    {"count 2^31 is negative, not cut", 48, 0, 0x80000000u, kAll, kAll, Fails::Read, 0, 48, 48},
    {"count 2^32-16 is negative, not cut", 48, 16, 0xfffffff0u, kAll, kAll, Fails::Read, 16, 32, 48},
    {"negative count not whole blocks", 48, 0, 0x80000004u, kAll, kAll, Fails::BufferSize, 0, 0, 0},
    {"source 16 past its end", 32, 48, 16, kAll, kAll, Fails::Read, 0, 0, 48},
    {"source 8 past its end", 32, 40, 16, kAll, kAll, Fails::BufferSize, 0, 0, 40},
    {"short read after two blocks", 64, 0, 0, 40, kAll, Fails::Read, 0, 32, 40},
    {"short write after two blocks", 64, 0, 0, kAll, 40, Fails::Write, 0, 40, 48},
    {"repeated ciphertext block", 64, 0, 64, kAll, kAll, Fails::No, 0, 64, 64},
};

// Plaintext whose block 3 repeats block 0, so the ciphertext repeats too.
Bytes Plain() {
    Bytes p = RandomBytes(64, 42);
    std::memcpy(p.data() + 48, p.data(), 16);
    return p;
}

template <typename TKey>
void RunRow(const Row& row, const TKey& key) {
    const Bytes plain = Plain();
    const Bytes cipher = EncryptECB(plain, key.data(), key.size());

    LimitedStream source, dest;
    Fill(source.Inner, Bytes(cipher.begin(), cipher.begin() + row.sourceSize));
    source.SetPosition(row.sourcePos);
    source.ReadLimit = row.readLimit;
    dest.WriteLimit = row.writeLimit;

    std::optional<std::string> message;
    try {
        DecryptAESStreamECB(source, row.count, key, dest);
    } catch (const Exception& e) {
        message = e.what();
        switch (row.fails) {
            case Fails::BufferSize: EXPECT_EQ(typeid(e), typeid(EAESError)); break;
            case Fails::Read:
            case Fails::Write: EXPECT_EQ(typeid(e), typeid(EStreamError)); break;
            case Fails::No: break;
        }
    }
    const char* expected[] = {nullptr, SInvalidBufferSize, SReadError, SWriteError};
    if (row.fails == Fails::No)
        EXPECT_FALSE(message) << *message;
    else
        EXPECT_EQ(message.value_or("no exception"), expected[int(row.fails)]);

    EXPECT_EQ(source.Position(), row.sourceAfter);
    const Bytes got = dest.Inner.Bytes();
    EXPECT_EQ(Hex(got), Hex(Bytes(plain.begin() + row.firstByte, plain.begin() + row.firstByte + row.written)));
}

}  // namespace

TEST(AESStreamECB, CountRulesShortTransfersAndPositions) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        RunRow(row, TCipherKey128{1, 2, 3});
        RunRow(row, TCipherKey192{4, 5, 6});
        RunRow(row, TCipherKey256{7, 8, 9});
    }
}

// The expanded-key overloads take a decryption schedule made once and give what the cipher-key
// overloads give.
TEST(AESStreamECB, ExpandedKeyOverloadsMatchCipherKeyOverloads) {
    const Bytes plain = RandomBytes(160, 7);
    auto check = [&](const auto& key, auto roundKeys) {
        const Bytes cipher = EncryptECB(plain, key.data(), key.size());
        ExpandAESKeyForDecryption(key, roundKeys);
        TMemoryStream source, dest;
        Fill(source, cipher);
        DecryptAESStreamECB(source, 0, roundKeys, dest);
        EXPECT_EQ(Hex(dest.Bytes()), Hex(plain)) << "key size " << key.size();
    };
    check(TCipherKey128{9}, TRoundKeys128{});
    check(TCipherKey192{9}, TRoundKeys192{});
    check(TCipherKey256{9}, TRoundKeys256{});
}
