// The ZIP reader over a stream: entries in directory order, reading in place from the stream's
// position, and the failures of empty, foreign and damaged archives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <tuple>
#include <utility>

#include "Classes.h"
#include "Exceptions.h"
#include "PackWriter.h"
#include "Resources.h"
#include "ZipFile.h"

namespace {

Bytes text(const char* s) { return Bytes(s, s + std::strlen(s)); }

// The entry size these tests let the reader accept.
constexpr int64_t kLimit = 1 << 20;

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
    auto s = zip.Read(index, kLimit);
    EXPECT_EQ(s->Position(), 0);
    const Bytes b = s->Bytes();
    return std::string(b.begin(), b.end());
}

void put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// One stored entry's local or central header; the CRC is left 0 since only names are read.
void putHeader(Bytes& b, bool central, const std::string& name, uint32_t size, uint32_t localOffset) {
    put32(b, central ? 0x02014b50 : 0x04034b50);
    if (central) put16(b, 20);  // made by
    put16(b, 20);               // needed
    put16(b, 0);                // flags
    put16(b, 0);                // stored
    put16(b, 0);                // time
    put16(b, 0x21);             // date: 1 Jan 1980
    put32(b, 0);                // CRC
    put32(b, size);
    put32(b, size);
    put16(b, uint16_t(name.size()));
    put16(b, 0);  // extra
    if (central) {
        put16(b, 0);  // comment
        put16(b, 0);  // disk
        put16(b, 0);  // internal attributes
        put32(b, 0);  // external attributes
        put32(b, localOffset);
    }
    b.insert(b.end(), name.begin(), name.end());
}

void putEndRecord(Bytes& b, uint32_t dirOffset, uint32_t dirSize) {
    put32(b, 0x06054b50);
    put32(b, 0);  // disks
    put16(b, 1);
    put16(b, 1);
    put32(b, dirSize);
    put32(b, dirOffset);
    put16(b, 0);  // comment
}

// The offset of the first central-directory header of an archive WritePack made.
size_t firstCentralHeader(const Bytes& b) {
    const uint8_t signature[] = {'P', 'K', 1, 2};
    return size_t(std::search(b.begin(), b.end(), signature, signature + 4) - b.begin());
}

// Rewrites the method and the uncompressed size of the first entry in both its local header (at 0)
// and its directory header (at Dir), as a damaged or hostile archive would hold them.
void setFirstEntry(Bytes& b, size_t Dir, uint16_t Method, uint32_t Declared) {
    for (const auto& [method, size] : {std::pair(size_t(8), size_t(22)), std::pair(Dir + 10, Dir + 24)}) {
        b[method] = uint8_t(Method);
        b[method + 1] = uint8_t(Method >> 8);
        for (int k = 0; k < 4; ++k) b[size + k] = uint8_t(Declared >> (8 * k));
    }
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
        EXPECT_THROW(zip.Read(bad, kLimit), EArgumentOutOfRangeException);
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

// Every end record in the last 64 KiB costs libzip a read of the whole directory, and with two or
// more a check of every local header too: a tail of copies made an open take seconds. Up to two
// records open as before; more are refused, whether appended or held in the comment. Signature
// bytes in entry data, which are no record, count for nothing.
TEST(ZipFile, RefusesATailOfEndRecords) {
    const Bytes pack = samplePack();
    const Bytes signature = {'P', 'K', 5, 6};

    // The real record's comment holds two more copies of it.
    Bytes inComment = AppendEndRecords(pack, 2);
    inComment[pack.size() - 2] = 2 * 22;

    // Incompressible data, which deflate keeps as they are, with the signature at three places more
    // than its 32 KiB window apart, so none is coded as a repeat of another.
    std::mt19937 random(19);
    Bytes noise(66000);
    for (auto& b : noise) b = uint8_t(random());
    for (size_t at : {1000, 33800, 65900}) std::copy(signature.begin(), signature.end(), noise.begin() + at);
    const Bytes noisy = WritePack({{"a.txt", text("first")}, {"noise.bin", noise}, {"z.txt", text("last")}});
    size_t inTail = 0;
    for (auto at = noisy.end() - 65557; at + 4 <= noisy.end(); ++at) inTail += std::equal(signature.begin(), signature.end(), at);
    ASSERT_EQ(inTail, 4u);  // and the real record

    const std::string refused = "Error reading zip file: more than 2 end-of-central-directory records";
    const struct {
        const char* name;
        Bytes bytes;
        const char* opened;  // entry count, second entry's size, last entry; nullptr: refused
    } rows[] = {
        {"one record", pack, "3 17 {}"},
        {"one copy appended", AppendEndRecords(pack, 1), "3 17 {}"},
        {"two copies appended", AppendEndRecords(pack, 2), nullptr},
        {"fifty copies appended", AppendEndRecords(pack, 50), nullptr},
        {"two copies in the comment", inComment, nullptr},
        {"signatures in entry data", noisy, "3 66000 last"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TCustomMemoryStream memory(row.bytes.data(), int64_t(row.bytes.size()));
        ForeignStream foreign(row.bytes);
        for (TStream* stream : {static_cast<TStream*>(&memory), static_cast<TStream*>(&foreign)}) {
            std::string outcome;
            try {
                TZipFile zip;
                zip.Open(*stream, TZipMode::zmRead);
                outcome = std::to_string(zip.FileCount()) + " " + std::to_string(zip.Read(1, kLimit)->Size()) + " " +
                          readAll(zip, zip.FileCount() - 1);
            } catch (const EZipException& e) {
                outcome = e.what();
            }
            EXPECT_EQ(outcome, row.opened ? row.opened : refused);
        }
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
        EXPECT_THROW(zip.Read(1, kLimit), EZipException) << at;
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
        EXPECT_THROW(zip.Read(1, kLimit), EZipException);
    }
    pack[data] ^= 0x55;
    TZipFile zip, second;
    open(zip, stream);
    open(second, stream);  // two readers over one archive at once
    EXPECT_EQ(readAll(zip, 1), "alpha alpha alpha");
    EXPECT_EQ(readAll(second, 1), "alpha alpha alpha");
}

// An archive with two end records near its end: libzip reads both directories and keeps the one
// whose entries' local headers check out and span more. "a.txt" (its local header at offset 0) wins
// until its local header is damaged; then the directory naming "b.txt" does. The caller's memory,
// opened in place and reopened after the change, must see that switch although every byte near the
// end is unchanged, wherever the two end records lie: far apart, with the first exactly 65,558 bytes
// before the end, or in an archive of 65,558 to 65,577 bytes.
TEST(ZipFile, ReopeningSeesAChangedChoiceBetweenEndRecords) {
    const struct {
        uint32_t sizeA;   // a.txt's data
        size_t gap;       // bytes between the first end record and the second directory
        size_t distance;  // expected: the first end record's distance from the end (0: not checked)
        size_t total;     // expected archive size (0: not checked)
    } rows[] = {{70000, 0, 0, 0}, {70000, 65558 - 95, 65558, 0}, {65558 - 217, 0, 0, 65558}, {65577 - 217, 0, 0, 65577}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.sizeA) + " " + std::to_string(row.gap));
        Bytes archive;
        putHeader(archive, false, "a.txt", row.sizeA, 0);
        archive.resize(archive.size() + row.sizeA);
        const auto localB = uint32_t(archive.size());
        putHeader(archive, false, "b.txt", 1, 0);
        archive.push_back('b');
        size_t firstEnd = 0;
        for (const auto& [name, size, offset] : {std::tuple{"a.txt", row.sizeA, 0u}, std::tuple{"b.txt", 1u, localB}}) {
            if (firstEnd) archive.resize(archive.size() + row.gap);
            const auto dir = uint32_t(archive.size());
            putHeader(archive, true, name, size, offset);
            if (!firstEnd) firstEnd = archive.size();
            putEndRecord(archive, dir, uint32_t(archive.size()) - dir);
        }
        if (row.distance) {
            ASSERT_EQ(archive.size() - firstEnd, row.distance);
        }
        if (row.total) {
            ASSERT_EQ(archive.size(), row.total);
        }

        const std::string resource = "ZipFileTwoEndRecords";
        RegisterResource(resource, archive);
        auto names = [&](TStream& stream) {
            TZipFile zip;
            zip.Open(stream, TZipMode::zmRead);
            return std::pair(zip.FileCount(), zip.FileName(0).toStdString());
        };
        auto inMemory = [&] {
            TCustomMemoryStream stream(archive.data(), int64_t(archive.size()));
            return names(stream);
        };
        auto inResource = [&] {
            TResourceStream stream(resource);
            return names(stream);
        };
        auto fresh = [&] {  // through a copy
            ForeignStream stream(archive);
            return names(stream);
        };
        EXPECT_EQ(inMemory(), std::pair(1, std::string("a.txt")));
        EXPECT_EQ(inResource(), std::pair(1, std::string("a.txt")));
        archive[0] ^= 0xFF;  // the local header's signature
        EXPECT_EQ(fresh(), std::pair(1, std::string("b.txt")));
        EXPECT_EQ(inMemory(), fresh());
        EXPECT_EQ(inResource(), fresh());
        UnregisterResource(resource);
    }
}

// The program's own embedded data cannot change while registered, so their parsed directory is kept;
// but only for that registration: new bytes registered at the same address and length are parsed.
TEST(ZipFile, EmbeddedDirectoriesAreKeptPerRegistration) {
    Bytes block = WritePack({{"a.txt", text("first")}});
    const Bytes other = WritePack({{"b.txt", text("other")}});
    ASSERT_EQ(block.size(), other.size());
    auto contents = [] {
        TResourceStream stream("ZipEmbedded");
        TZipFile zip;
        zip.Open(stream, TZipMode::zmRead);
        return zip.FileName(0).toStdString() + ":" + readAll(zip, 0);
    };
    RegisterEmbeddedResource("ZipEmbedded", block);
    EXPECT_EQ(contents(), "a.txt:first");
    EXPECT_EQ(contents(), "a.txt:first");
    UnregisterResource("ZipEmbedded");
    std::copy(other.begin(), other.end(), block.begin());
    RegisterEmbeddedResource("ZipEmbedded", block);
    EXPECT_EQ(contents(), "b.txt:other");
    UnregisterResource("ZipEmbedded");
}

// The directory's uncompressed size bounds the read: an entry that inflates to more than its claim,
// or to less, fails with a clear error, and the entry after it still reads.
TEST(ZipFile, ReadsNoMoreThanTheDirectoryDeclares) {
    const Bytes big(200000, 'z');
    const Bytes pack = WritePack({{"big.bin", big}, {"small.txt", text("ok")}});
    const size_t dir = firstCentralHeader(pack);
    ASSERT_LT(dir, pack.size());
    const struct {
        uint32_t declared;
        const char* message;  // nullptr: reads whole
    } rows[] = {{200000, nullptr},
                {100, "Error reading zip file: entry data longer than declared"},
                {199999, "Error reading zip file: entry data longer than declared"},
                {200001, "Error reading zip file: entry data shorter than declared"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.declared);
        Bytes damaged = pack;
        setFirstEntry(damaged, dir, 8, row.declared);
        TCustomMemoryStream stream(damaged.data(), int64_t(damaged.size()));
        TZipFile zip;
        zip.Open(stream, TZipMode::zmRead);
        if (!row.message) {
            EXPECT_EQ(zip.Read(0, kLimit)->Bytes(), big);
        } else {
            try {
                zip.Read(0, kLimit);
                ADD_FAILURE() << "read";
            } catch (const EZipException& e) {
                EXPECT_STREQ(e.what(), row.message);
            }
        }
        EXPECT_EQ(readAll(zip, 1), "ok");
    }
}

// Before any data are read, an entry must be stored or deflated and declare no more than the
// caller's limit. Both kinds of bomb are here: a deflated entry and a bzip2 one (method 12) that
// claim 256 MiB, which the reader used to inflate whole when the data really held that much.
TEST(ZipFile, RefusesOtherMethodsAndSizesAboveTheLimit) {
    const Bytes data(5000, 'q');
    const Bytes pack = WritePack({{"Face/big.png", data}, {"small.txt", text("ok")}});
    const size_t dir = firstCentralHeader(pack);
    ASSERT_LT(dir, pack.size());
    const std::string entry = "Error reading zip file: entry \"Face/big.png\" ";
    const struct {
        uint16_t method;
        uint32_t declared;
        int64_t limit;
        std::string message;  // empty: reads whole
    } rows[] = {
        {8, 5000, 5000, ""},
        {8, 5001, 5000, entry + "declares 5001 bytes, more than the limit of 5000 bytes"},
        {8, 256u << 20, kLimit, entry + "declares 268435456 bytes, more than the limit of 1048576 bytes"},
        {8, 0xFFFFFFF0u, kLimit, entry + "declares 4294967280 bytes, more than the limit of 1048576 bytes"},
        {12, 256u << 20, kLimit, entry + "uses compression method 12, not stored or deflated"},
        {12, 5000, kLimit, entry + "uses compression method 12, not stored or deflated"},
        {14, 5000, kLimit, entry + "uses compression method 14, not stored or deflated"},
        {95, 5000, kLimit, entry + "uses compression method 95, not stored or deflated"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.method) + " " + std::to_string(row.declared));
        Bytes hostile = pack;
        setFirstEntry(hostile, dir, row.method, row.declared);
        TCustomMemoryStream stream(hostile.data(), int64_t(hostile.size()));
        TZipFile zip;
        zip.Open(stream, TZipMode::zmRead);
        if (row.message.empty()) {
            EXPECT_EQ(zip.Read(0, row.limit)->Bytes(), data);
        } else {
            try {
                zip.Read(0, row.limit);
                ADD_FAILURE() << "read";
            } catch (const EZipException& e) {
                EXPECT_EQ(e.what(), row.message);
            }
        }
        EXPECT_EQ(readAll(zip, 1), "ok");
    }
}

// A refused entry is named as the archive's flags decode its name: the bytes of a code-page-437
// name (bit 11 clear) as their characters, never as bytes that are not UTF-8.
TEST(ZipFile, RefusedEntriesAreNamedReadably) {
    Bytes pack = WritePack({{"Face/\x82t\x82.png", text("data")}});  // "été"
    setFirstEntry(pack, firstCentralHeader(pack), 12, 4);
    TCustomMemoryStream stream(pack.data(), int64_t(pack.size()));
    TZipFile zip;
    zip.Open(stream, TZipMode::zmRead);
    try {
        zip.Read(0, kLimit);
        ADD_FAILURE() << "read";
    } catch (const EZipException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Error reading zip file: entry \"Face/\xC3\xA9t\xC3\xA9.png\" uses compression method 12, not "
                  "stored or deflated");
    }
}
