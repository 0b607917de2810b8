// The runtime stand-in's streams, as the decoding uses them: positions, short transfers, growth.
#include <gtest/gtest.h>

#include "DecodingTestUtil.h"
#include "Exceptions.h"

using namespace dectest;

TEST(MemoryStream, ReadWriteSeekAndSize) {
    TMemoryStream s;
    EXPECT_EQ(s.Write("abcdef", 6), 6);
    EXPECT_EQ(s.Size(), 6);
    EXPECT_EQ(s.Position(), 6);
    EXPECT_EQ(s.Seek(-2, TSeekOrigin::soEnd), 4);
    EXPECT_EQ(s.Seek(-1, TSeekOrigin::soCurrent), 3);

    char buf[8] = {};
    EXPECT_EQ(s.Read(buf, 8), 3);  // short at the end
    EXPECT_EQ(std::string(buf, 3), "def");
    EXPECT_EQ(s.Read(buf, 8), 0);
    s.SetPosition(100);
    EXPECT_EQ(s.Read(buf, 8), 0);  // beyond the end
    s.SetPosition(-5);
    EXPECT_EQ(s.Read(buf, 8), 0);

    // Overwrite inside, extend at the end.
    s.SetPosition(4);
    s.WriteBuffer("XYZ", 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.Memory()), size_t(s.Size())), "abcdXYZ");
}

TEST(MemoryStream, GapsAndResizingNeverExposeStaleBytes) {
    TMemoryStream s;
    Fill(s, Bytes(64, 0xee));
    s.SetSize(8);
    EXPECT_EQ(s.Position(), 8);  // clamped to the new end
    s.SetPosition(16);
    s.WriteBuffer("z", 1);  // past the end: the gap reads as zeros, not as the old 0xee bytes
    Bytes expected(8, 0xee);
    expected.resize(16, 0);
    expected.push_back('z');
    EXPECT_EQ(Hex(s.Bytes()), Hex(expected));

    s.SetSize(32);  // growing zero-fills as well
    EXPECT_EQ(s.Bytes()[20], 0);

    s.SetCapacity(1 << 20);  // room, not content
    EXPECT_EQ(s.Size(), 32);
    EXPECT_GE(s.Capacity(), 1 << 20);

    s.Clear();
    EXPECT_EQ(s.Size(), 0);
    EXPECT_EQ(s.Position(), 0);
}

// A known size takes exactly its room: a buffer never doubles past a size it was asked for.
// Appends, whose end nobody knows, grow geometrically, and the content survives every growth.
TEST(MemoryStream, KnownSizesTakeExactlyTheirRoom) {
    TMemoryStream s;
    s.SetCapacity(300'000);
    EXPECT_EQ(s.Capacity(), 300'000);
    s.SetSize(300'001);
    EXPECT_EQ(s.Capacity(), 300'001);
    s.SetCapacity(1000);  // never shrinks
    EXPECT_EQ(s.Capacity(), 300'001);
    s.SetSize(0);
    Bytes appended;
    for (int i = 0; i < 1000; ++i) {
        const Bytes chunk(1000, uint8_t(i));
        s.WriteBuffer(chunk.data(), int64_t(chunk.size()));
        appended.insert(appended.end(), chunk.begin(), chunk.end());
    }
    EXPECT_EQ(s.Bytes(), appended);
    EXPECT_LE(s.Capacity(), 2 * int64_t(appended.size()));
}

TEST(Stream, WholeBufferTransfersFailWithStreamErrors) {
    const char data[] = "0123456789";
    TCustomMemoryStream readOnly(data, 10);
    char buf[16];
    readOnly.SetPosition(6);
    try {
        readOnly.ReadBuffer(buf, 5);
        FAIL() << "no exception";
    } catch (const EStreamError& e) {
        EXPECT_STREQ(e.what(), "Stream read error");
    }
    try {
        readOnly.WriteBuffer("x", 1);
        FAIL() << "no exception";
    } catch (const EStreamError& e) {
        EXPECT_STREQ(e.what(), "Stream write error");
    }

    LimitedStream limited;
    limited.WriteLimit = 3;
    EXPECT_THROW(limited.WriteBuffer("abcd", 4), EStreamError);
}

TEST(Stream, CopyFromZeroCopiesAllFromTheBeginning) {
    TMemoryStream src, dst;
    Fill(src, Bytes{1, 2, 3, 4, 5});
    src.SetPosition(3);
    EXPECT_EQ(dst.CopyFrom(src, 0), 5);
    EXPECT_EQ(Hex(dst.Bytes()), "0102030405");

    src.SetPosition(1);
    EXPECT_EQ(dst.CopyFrom(src, 2), 2);
    EXPECT_EQ(Hex(dst.Bytes()), "01020304050203");
    EXPECT_THROW(dst.CopyFrom(src, 10), EStreamError);  // only 2 bytes left
}
