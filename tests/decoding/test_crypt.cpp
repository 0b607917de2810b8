// Entry decoding: key derivation, whole-stream decryption and inflation, with entries sealed by
// OpenSSL and zlib's deflate.
#include <gtest/gtest.h>

#include <QString>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <zlib.h>

#include "DecodingTestUtil.h"
#include "Exceptions.h"
#include "ztAES.h"
#include "ztCrypt.h"

using namespace dectest;

namespace {

Bytes KeyBytes(const std::string& keyText, size_t size) {
    Bytes key(size, 0);
    std::memcpy(key.data(), keyText.data(), std::min(keyText.size(), size));
    return key;
}

Bytes AsBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Compressible text and incompressible noise, long enough to need several output chunks.
Bytes SamplePlain(size_t n = 100000) {
    Bytes p = RandomBytes(n, 3);
    for (size_t i = 0; i < n / 2; ++i) p[i] = uint8_t("Zentalo face part "[i % 18]);
    return p;
}

}  // namespace

TEST(EntryKey, MD5HashesOneBytePerCodeUnitAsUppercaseHex) {
    const struct { QString text; const char* hex; } rows[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {QString::fromUtf8("\u00e9"), "D1457B72C3FB323A2671125AEF3EAB5D"},            // MD5("?")
        {QString::fromUtf8("\u00ff"), "D1457B72C3FB323A2671125AEF3EAB5D"},            // MD5("?")
        {QString::fromUtf8("\U0001F600"), "EA03FCB8C47822BCE772CF6C07D0EBBB"},        // two units: "??"
        {QString::fromUtf8("caf\u00e9"), "333027B148FC48B3494F9B895F9C857A"},         // "caf?"
        {QString::fromUtf8("caf\u00e8"), "333027B148FC48B3494F9B895F9C857A"},
        {QString(QChar(0x7f)), "83ACB6E67E50E31DB6ED341DD2DE1595"},                  // 0x7F is kept
    };
    for (const auto& r : rows) {
        QString hex;
        MD5(r.text, hex);
        EXPECT_EQ(hex.toStdString(), r.hex) << r.text.toStdString();
    }
}

TEST(EntryKey, GenKeyHashesTheInputWithTheSaltAfterIt) {
    const struct { QString text; const char* key; } rows[] = {
        {"", "388988DB51549C8C1F23A1B756A3C987"},                   // MD5("qevmopu")
        {"face_01.png", "299E4A460D55E820C06284F8DD636B13"},        // MD5("face_01.pngqevmopu")
        {QString::fromUtf8("\u00e9"), "B9FB782B95405A82A47F902FAB0A1CC0"},  // MD5("?qevmopu")
    };
    for (const auto& r : rows) {
        std::string key = "stale";
        GenKey(r.text, key);
        EXPECT_EQ(key, r.key) << r.text.toStdString();
    }
}

// One table for the whole pipeline: how the entry is sealed, how it is handed over, and what must
// come out (the plain bytes, or a failure of one class with one message).
TEST(EntryDecoding, Pipeline) {
    std::string genKey;
    GenKey("hair_07.png", genKey);
    const Bytes plain = SamplePlain();
    const Bytes zlibStream = Deflate(plain);
    auto seal = [&](const Bytes& stream, const std::string& keyText, size_t keySize, uint8_t filler = 0) {
        return SealEntry(stream, KeyBytes(keyText, keySize).data(), keySize, filler);
    };
    Bytes truncated(zlibStream.begin(), zlibStream.begin() + zlibStream.size() / 2);
    Bytes badAdler = zlibStream;
    badAdler.back() ^= 1;
    const Bytes dictionary = AsBytes("Zentalo face part ");
    std::string otherKey;
    GenKey("hair_08.png", otherKey);

    struct Row {
        const char* name;
        Bytes stored;
        std::string key;
        uint8_t keyType;
        const char* errorClass;  // nullptr: succeeds and Dest receives `plain`
        const char* message;
        bool emptyResult = false;
    };
    const Row rows[] = {
        {"AES-256 with zero filler", seal(zlibStream, genKey, 32, 0x00), genKey, 2, nullptr, nullptr},
        {"AES-256 with 0xFF filler", seal(zlibStream, genKey, 32, 0xff), genKey, 2, nullptr, nullptr},
        {"AES-128 takes the first 16 digits", seal(zlibStream, genKey, 16), genKey, 0, nullptr, nullptr},
        {"AES-192 takes the first 24 digits", seal(zlibStream, genKey, 24), genKey, 1, nullptr, nullptr},
        {"short key text is zero-filled", seal(zlibStream, "0123456789", 16), "0123456789", 0, nullptr, nullptr},
        {"empty key text is all zeros", seal(zlibStream, "", 32), "", 2, nullptr, nullptr},
        {"empty entry", {}, genKey, 2, nullptr, nullptr, true},
        {"key type 3 decrypts nothing", seal(zlibStream, genKey, 32), genKey, 3, nullptr, nullptr, true},
        {"key type 255 decrypts nothing", seal(zlibStream, genKey, 32), genKey, 255, nullptr, nullptr, true},
        {"20 stored bytes", RandomBytes(20, 5), genKey, 2, "Exception", "Decrypt stream error."},
        {"another entry's key", seal(zlibStream, genKey, 32), otherKey, 2, "EZDecompressionError", "data error"},
        {"lower-case key digits", seal(zlibStream, QString::fromStdString(genKey).toLower().toStdString(), 32),
         genKey, 2, "EZDecompressionError", "data error"},
        {"stream cut off", seal(truncated, genKey, 32), genKey, 2, "EZDecompressionError", "data error"},
        {"Adler-32 mismatch", seal(badAdler, genKey, 32), genKey, 2, "EZDecompressionError", "data error"},
        {"preset dictionary", seal(Deflate(plain, 6, &dictionary), genKey, 32), genKey, 2,
         "EZDecompressionError", "need dictionary"},
    };

    const Bytes destPrefix = AsBytes("kept"), destTail = AsBytes("-tail beyond the end-");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TMemoryStream source, dest;
        Fill(source, row.stored);  // handed over at its end, as the pack reader does
        // Dest already holds bytes and stands inside them: the result goes in from there.
        Fill(dest, destPrefix);
        Fill(dest, destTail);
        dest.SetPosition(int64_t(destPrefix.size()));

        std::string errorClass, message;
        try {
            ZentaloAESDecompress(source, dest, row.key, row.keyType);
        } catch (const Exception& e) {
            errorClass = typeid(e) == typeid(Exception) ? "Exception"
                         : typeid(e) == typeid(EZDecompressionError) ? "EZDecompressionError"
                                                                      : typeid(e).name();
            message = e.what();
        }
        EXPECT_EQ(errorClass, row.errorClass ? row.errorClass : "") << message;
        EXPECT_EQ(message, row.message ? row.message : "");
        if (row.errorClass) continue;  // Dest's content after a failure is not part of the contract

        Bytes expected = destPrefix;
        if (!row.emptyResult) expected.insert(expected.end(), plain.begin(), plain.end());
        EXPECT_EQ(dest.Position(), int64_t(expected.size()));
        if (expected.size() < destPrefix.size() + destTail.size())
            expected.insert(expected.end(), destTail.begin() + (expected.size() - destPrefix.size()), destTail.end());
        EXPECT_EQ(dest.Bytes() == expected, true) << "Dest holds " << dest.Size() << " bytes";
    }
}

TEST(EntryDecoding, TwentyStoredBytesWriteNothing) {
    TMemoryStream source, dest;
    Fill(source, RandomBytes(20, 9));
    EXPECT_THROW(ZentaloAESDecompress(source, dest, "k", 2), Exception);
    EXPECT_EQ(dest.Size(), 0);
}

// A Dest that refuses the inflated bytes: its own failure passes through unchanged.
TEST(EntryDecoding, DestWriteFailurePassesUnchanged) {
    std::string key;
    GenKey("x", key);
    const Bytes stored = SealEntry(Deflate(SamplePlain(1000)), KeyBytes(key, 32).data(), 32);
    TMemoryStream source;
    Fill(source, stored);
    LimitedStream dest;
    dest.WriteLimit = 100;
    try {
        ZentaloAESDecompress(source, dest, key, 2);
        FAIL() << "no exception";
    } catch (const EStreamError& e) {
        EXPECT_STREQ(e.what(), "Stream write error");
    }
}

TEST(EntryDecoding, AESDecryptStreamRules) {
    std::string key;
    GenKey("x", key);
    TMemoryStream source;
    Fill(source, RandomBytes(48, 1));
    source.SetPosition(16);

    // No Dest: its own message, before Source is touched.
    try {
        AESDecryptStream(source, key, nullptr, 2);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(typeid(e), typeid(Exception));
        EXPECT_STREQ(e.what(), "Dest stream not created.");
    }
    EXPECT_EQ(source.Position(), 16);

    // Unknown key size: rewound, nothing written, still true.
    TMemoryStream dest;
    EXPECT_TRUE(AESDecryptStream(source, key, &dest, 7));
    EXPECT_EQ(source.Position(), 0);
    EXPECT_EQ(dest.Size(), 0);

    // Every failure of the decryption step becomes one message of the base class.
    struct Case { const char* name; std::function<void(LimitedStream&, LimitedStream&)> setUp; };
    const Case cases[] = {
        {"short read", [](LimitedStream& s, LimitedStream&) { s.ReadLimit = 20; }},
        {"short write", [](LimitedStream&, LimitedStream& d) { d.WriteLimit = 20; }},
        {"length not whole blocks", [](LimitedStream& s, LimitedStream&) { Fill(s.Inner, Bytes(3)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LimitedStream s, d;
        Fill(s.Inner, RandomBytes(48, 2));
        c.setUp(s, d);
        try {
            AESDecryptStream(s, key, &d, 2);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(typeid(e), typeid(Exception));
            EXPECT_STREQ(e.what(), "Decrypt stream error.");
        }
    }
}

// The general path for streams that are not memory streams, read in chunks: bytes after the zlib
// stream are not consumed, and a source that is empty inflates to nothing.
TEST(ZLib, InflatesFromAnyStreamAndStopsAtTheStreamEnd) {
    const Bytes plain = SamplePlain(200000);
    Bytes stream = AsBytes("skip");
    const Bytes z = Deflate(plain, 1);
    stream.insert(stream.end(), z.begin(), z.end());
    const Bytes after = AsBytes("after the stream");
    stream.insert(stream.end(), after.begin(), after.end());

    for (bool memory : {false, true}) {
        SCOPED_TRACE(memory ? "memory stream" : "other stream");
        LimitedStream other;
        TMemoryStream mem;
        TStream& source = memory ? static_cast<TStream&>(mem) : other;
        Fill(source, stream);
        source.SetPosition(4);
        TMemoryStream dest;
        ZLibDecompress(source, dest);
        EXPECT_EQ(dest.Bytes() == plain, true);
        EXPECT_EQ(source.Position(), int64_t(4 + z.size()));
    }

    // Nothing to read: an empty stream, or a memory stream standing before its start or past
    // its end, inflates to nothing.
    TMemoryStream empty, dest, elsewhere;
    ZLibDecompress(empty, dest);
    Fill(elsewhere, z);
    for (int64_t pos : {int64_t(-8), int64_t(z.size() + 8)}) {
        elsewhere.SetPosition(pos);
        ZLibDecompress(elsewhere, dest);
    }
    EXPECT_EQ(dest.Size(), 0);
}

// A hostile entry may inflate to gigabytes from a few kilobytes: inflation stops past its limit,
// with a clear error, having written no more than the limit.
TEST(ZLib, StopsPastTheInflatedSizeLimit) {
    // Counts what it is given and keeps nothing, so the test holds no inflated copy.
    struct CountingStream : TStream {
        int64_t written = 0;
        int32_t Read(void*, int32_t) override { return 0; }
        int32_t Write(const void*, int32_t Count) override {
            written += Count;
            return Count;
        }
        int64_t Seek(int64_t, TSeekOrigin) override { return written; }
    };
    for (const int64_t size : {kMaxInflatedSize, kMaxInflatedSize + 1}) {
        SCOPED_TRACE(size);
        TMemoryStream source;
        Fill(source, Deflate(Bytes(size_t(size), 0), 9));
        source.SetPosition(0);
        CountingStream dest;
        if (size <= kMaxInflatedSize) {
            ZLibDecompress(source, dest);
            EXPECT_EQ(dest.written, size);
            continue;
        }
        try {
            ZLibDecompress(source, dest);
            ADD_FAILURE() << "no exception";
        } catch (const EZDecompressionError& e) {
            EXPECT_EQ(std::string(e.what()), "inflated data exceed " + std::to_string(kMaxInflatedSize) + " bytes");
        }
        EXPECT_LE(dest.written, kMaxInflatedSize);
    }
}

// The stored-size limit is the largest encoded entry that can stay within the inflation limit:
// zlib's own worst case for that many plain bytes, filled up to a whole AES block.
TEST(ZLib, StoredSizeLimitIsTheWorstCaseEncodingOfTheInflationLimit) {
    const auto bound = static_cast<int64_t>(compressBound(static_cast<uLong>(kMaxInflatedSize)));
    EXPECT_EQ(ZlibCompressBound(kMaxInflatedSize), bound);
    EXPECT_EQ(kMaxStoredEntrySize % 16, 0);
    EXPECT_GE(kMaxStoredEntrySize, bound);
    EXPECT_LT(kMaxStoredEntrySize, bound + 16);
}
