// The ZIP reader over a stream: entries in directory order, reading in place from the stream's
// position, and the failures of empty, foreign and damaged archives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Classes.h"
#include "Exceptions.h"
#include "PackWriter.h"
#include "ZipFile.h"

namespace {

Bytes text(const char* s) { return Bytes(s, s + std::strlen(s)); }

Bytes samplePack() {
    return WritePack({{"Face/", {}}, {"Face/a.png", text("alpha alpha alpha")}, {"Resource.json", text("{}")}});
}

// A stream that is not a memory stream, so the reader has to take a copy.
class ForeignStream : public TStream {
public:
    explicit ForeignStream(Bytes b) : bytes_(std::move(b)) {}
    int32_t Read(void* Buffer, int32_t Count) override {
        const int64_t n = std::max<int64_t>(0, std::min<int64_t>(Count, int64_t(bytes_.size()) - pos_));
        if (n > 0) std::memcpy(Buffer, bytes_.data() + pos_, size_t(n));
        pos_ += n;
        return int32_t(n);
    }
    int32_t Write(const void*, int32_t) override { return 0; }
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override {
        pos_ = Origin == TSeekOrigin::soBeginning ? Offset
               : Origin == TSeekOrigin::soCurrent ? pos_ + Offset
                                                  : int64_t(bytes_.size()) + Offset;
        return pos_;
    }

private:
    Bytes bytes_;
    int64_t pos_ = 0;
};

std::string readAll(TZipFile& zip, int index) {
    auto s = zip.Read(index);
    EXPECT_EQ(s->Position(), 0);
    const Bytes b = s->Bytes();
    return std::string(b.begin(), b.end());
}

}  // namespace

TEST(ZipFile, ListsAndReadsEntries) {
    const Bytes pack = samplePack();
    TCustomMemoryStream stream(pack.data(), int64_t(pack.size()));
    TZipFile zip;
    zip.Open(stream, TZipMode::zmRead);
    ASSERT_EQ(zip.FileCount(), 3);
    EXPECT_EQ(zip.FileName(0), "Face/");
    EXPECT_EQ(zip.RawFileName(1), "Face/a.png");
    EXPECT_EQ(zip.FileName(2), "Resource.json");
    EXPECT_EQ(readAll(zip, 0), "");
    EXPECT_EQ(readAll(zip, 1), "alpha alpha alpha");
    EXPECT_EQ(readAll(zip, 2), "{}");
    for (int bad : {-1, 3}) {
        EXPECT_THROW(zip.Read(bad), EArgumentOutOfRangeException);
        EXPECT_THROW(zip.FileName(bad), EArgumentOutOfRangeException);
    }
}

TEST(ZipFile, OffsetsCountFromTheStreamPosition) {
    Bytes prefixed = text("JUNK");
    const Bytes pack = samplePack();
    prefixed.insert(prefixed.end(), pack.begin(), pack.end());

    TCustomMemoryStream memory(prefixed.data(), int64_t(prefixed.size()));
    ForeignStream foreign(prefixed);
    for (TStream* stream : {static_cast<TStream*>(&memory), static_cast<TStream*>(&foreign)}) {
        stream->SetPosition(4);
        TZipFile zip;
        zip.Open(*stream, TZipMode::zmRead);
        EXPECT_EQ(readAll(zip, 1), "alpha alpha alpha");
    }
}

TEST(ZipFile, OpenFailures) {
    const Bytes garbage = text("this is not an archive at all, not even close");
    const Bytes pack = samplePack();
    const Bytes truncated(pack.begin(), pack.end() - 10);  // end-of-directory record cut
    const struct {
        const Bytes* bytes;
        const char* message;  // nullptr: any EZipException
    } rows[] = {{nullptr, "Stream read error"}, {&garbage, nullptr}, {&truncated, nullptr}};
    for (const auto& row : rows) {
        const Bytes empty;
        const Bytes& b = row.bytes ? *row.bytes : empty;
        TCustomMemoryStream stream(b.data(), int64_t(b.size()));
        TZipFile zip;
        try {
            zip.Open(stream, TZipMode::zmRead);
            ADD_FAILURE() << "opened";
        } catch (const EStreamError& e) {
            EXPECT_STREQ(e.what(), row.message);
        } catch (const EZipException& e) {
            EXPECT_EQ(row.message, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()), "");
        }
        EXPECT_EQ(zip.FileCount(), 0);
    }
}

TEST(ZipFile, DamagedEntriesFailWhenRead) {
    const Bytes pack = samplePack();
    // The second local header (Face/a.png) starts right after the folder's header and name.
    const size_t second = 30 + std::strlen("Face/");
    ASSERT_EQ(std::memcmp(&pack[second], "PK\x03\x04", 4), 0);
    const size_t data = second + 30 + std::strlen("Face/a.png");

    // The deflated bytes no longer inflate or no longer match the CRC: the read fails, the others
    // still read. (A damaged local-header signature alone goes unnoticed: the central directory
    // locates the data, and the CRC vouches for it.)
    for (size_t at : {data, data + 2, data + 6}) {
        Bytes damaged = pack;
        damaged[at] ^= 0x55;
        TCustomMemoryStream stream(damaged.data(), int64_t(damaged.size()));
        TZipFile zip;
        zip.Open(stream, TZipMode::zmRead);
        EXPECT_THROW(zip.Read(1), EZipException) << at;
        EXPECT_EQ(readAll(zip, 2), "{}");
    }
}

TEST(ZipFile, ReopeningTheSameBytesSeesEveryChange) {
    Bytes pack = samplePack();
    auto open = [&](TZipFile& zip, TCustomMemoryStream& stream) { zip.Open(stream, TZipMode::zmRead); };
    TCustomMemoryStream stream(pack.data(), int64_t(pack.size()));
    {
        TZipFile zip;
        open(zip, stream);
        EXPECT_EQ(zip.FileName(1), "Face/a.png");
    }
    // A changed name in the central directory (the last copy of it in the archive).
    const std::string name = "Face/a.png";
    const auto at = std::find_end(pack.begin(), pack.end(), name.begin(), name.end());
    ASSERT_NE(at, pack.end());
    *(at + 5) = 'b';
    {
        TZipFile zip;
        open(zip, stream);
        EXPECT_EQ(zip.FileName(1), "Face/b.png");
    }
    // Changed entry data under an unchanged directory are read as they are now.
    const size_t data = 30 + std::strlen("Face/") + 30 + name.size();
    pack[data] ^= 0x55;
    {
        TZipFile zip;
        open(zip, stream);
        EXPECT_THROW(zip.Read(1), EZipException);
    }
    pack[data] ^= 0x55;
    TZipFile zip, second;
    open(zip, stream);
    open(second, stream);  // two readers over one archive at once
    EXPECT_EQ(readAll(zip, 1), "alpha alpha alpha");
    EXPECT_EQ(readAll(second, 1), "alpha alpha alpha");
}
