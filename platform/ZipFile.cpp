// ZIP reading over libzip, with the parsed directories of recently opened archives kept.
//
// The parts of an archive that opening reads lie at its end:
//   ... entries ...  central directory (one record per entry)  end record (signature PK\5\6):
//   +10 entry count, +12 directory size, +16 directory offset, +20 comment length, comment
// libzip looks for the end record within the last 65,557 bytes and then parses the whole directory,
// building a record per entry and converting every entry's DOS time stamp (a time-zone lookup each).
// For a pack of 1,332 entries that costs several times more than reading one picture from it. The
// packs never change, so an archive opened over exactly the same bytes as before (same address,
// same length, and a byte-identical directory, end record and search window) reuses the libzip
// archive parsed then. Entry data are always read from the bytes as they are now.
#include "ZipFile.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <mutex>

namespace {

std::string libzipMessage(zip_error_t* error) {
    const char* text = zip_error_strerror(error);
    return text ? text : "unknown error";
}

uint32_t get16(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
uint32_t get32(const uint8_t* p) { return get16(p) | (get16(p + 2) << 16); }

// Where the bytes that opening depends on begin: the start of the central directory or of libzip's
// search window for the end record, whichever comes first. 0 when no plain end record is found
// (the archive is then not kept).
size_t dependentStart(const uint8_t* data, size_t size) {
    constexpr size_t kEndRecord = 22, kWindow = 65535 + kEndRecord;
    if (size < kEndRecord) return 0;
    const size_t windowStart = size > kWindow ? size - kWindow : 0;
    // libzip weighs every end-record signature in the window, and where several parse it picks one
    // by reading local headers, which may lie before the directory: such an archive is not kept.
    // Nor is one with a ZIP64 locator, whose record may lie anywhere.
    size_t found = SIZE_MAX;
    for (size_t at = size - kEndRecord + 1; at-- > windowStart;) {
        if (std::memcmp(data + at, "PK\x05\x06", 4) != 0) continue;
        if (found != SIZE_MAX) return 0;
        found = at;
    }
    if (found == SIZE_MAX) return 0;
    const uint8_t* p = data + found;
    if (found >= 20 && std::memcmp(p - 20, "PK\x06\x07", 4) == 0) return 0;  // ZIP64: not kept
    const uint32_t dirSize = get32(p + 12), dirOffset = get32(p + 16);
    if (dirSize == 0xFFFFFFFFu || dirOffset == 0xFFFFFFFFu) return 0;  // ZIP64: not kept
    if (uint64_t(dirOffset) + dirSize > found) return 0;
    return std::min<size_t>(dirOffset, windowStart);
}

struct CachedArchive {
    const uint8_t* data;
    size_t size;
    size_t tailStart;
    std::vector<uint8_t> tail;  // a copy of data[tailStart, size)
    zip_t* zip;
};

// Recently closed archives, most recent first; an archive in use is not in the list.
class ArchiveCache {
public:
    ~ArchiveCache() {
        for (CachedArchive& a : entries_) zip_discard(a.zip);
    }

    // Takes out an archive parsed from exactly these bytes, or returns false.
    bool take(const uint8_t* data, size_t size, CachedArchive& out) {
        std::lock_guard guard(lock_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->data != data || it->size != size) continue;
            const bool same = std::memcmp(data + it->tailStart, it->tail.data(), it->tail.size()) == 0;
            if (!same) {
                zip_discard(it->zip);
                entries_.erase(it);
                return false;
            }
            out = std::move(*it);
            entries_.erase(it);
            zip_error_clear(out.zip);
            return true;
        }
        return false;
    }

    void put(CachedArchive&& archive) {
        std::lock_guard guard(lock_);
        entries_.push_front(std::move(archive));
        while (entries_.size() > kCapacity) {
            zip_discard(entries_.back().zip);
            entries_.pop_back();
        }
    }

private:
    static constexpr size_t kCapacity = 6;  // the four packs and a little room
    std::mutex lock_;
    std::list<CachedArchive> entries_;
};

ArchiveCache& cache() {
    static ArchiveCache c;
    return c;
}

}  // namespace

struct TZipFile::Archive {
    zip_t* zip = nullptr;
    std::vector<uint8_t> copy;  // the bytes, for a stream that cannot be read in place
    bool keep = false;          // returned to the cache on close
    CachedArchive cached{};

    ~Archive() {
        if (!zip) return;
        if (keep) {
            cached.zip = zip;
            cache().put(std::move(cached));
        } else {
            zip_discard(zip);  // read-only: nothing to write back
        }
    }
};

TZipFile::TZipFile() = default;
TZipFile::~TZipFile() = default;

void TZipFile::Open(TStream& Stream, TZipMode Mode) {
    if (Mode != TZipMode::zmRead) throw EZipException("Only reading of zip files is supported");
    Close();
    auto archive = std::make_unique<Archive>();

    const int64_t start = Stream.Position();
    const int64_t length = Stream.Size() - start;
    // libzip opens an empty buffer as an empty archive; an archive has at least its end record.
    if (length <= 0) throw EStreamError("Stream read error");

    const uint8_t* bytes = nullptr;
    auto* memory = dynamic_cast<TCustomMemoryStream*>(&Stream);
    if (memory) {
        bytes = memory->Memory() + start;
        const auto size = static_cast<size_t>(length);
        if (cache().take(bytes, size, archive->cached)) {
            archive->zip = archive->cached.zip;
            archive->keep = true;
            archive_ = std::move(archive);
            return;
        }
    } else {
        archive->copy.resize(static_cast<size_t>(length));
        Stream.ReadBuffer(archive->copy.data(), length);
        Stream.SetPosition(start);
        bytes = archive->copy.data();
    }

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes, static_cast<zip_uint64_t>(length), 0, &error);
    if (!source) {
        std::string message = libzipMessage(&error);
        zip_error_fini(&error);
        throw EZipException("Error reading zip file: " + message);
    }
    archive->zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive->zip) {
        zip_source_free(source);  // still ours when the open fails
        std::string message = libzipMessage(&error);
        zip_error_fini(&error);
        throw EZipException("Error reading zip file: " + message);
    }
    zip_error_fini(&error);

    // Only bytes read in place are worth keeping: a copy dies with this reader.
    if (memory) {
        const auto size = static_cast<size_t>(length);
        const size_t tailStart = dependentStart(bytes, size);
        if (tailStart > 0 || size <= 65535 + 22) {
            archive->keep = true;
            archive->cached = CachedArchive{bytes, size, tailStart, std::vector<uint8_t>(bytes + tailStart, bytes + size),
                                            nullptr};
        }
    }
    archive_ = std::move(archive);
}

void TZipFile::Close() { archive_.reset(); }

int TZipFile::FileCount() const {
    if (!archive_) return 0;
    const zip_int64_t n = zip_get_num_entries(archive_->zip, 0);
    return static_cast<int>(std::clamp<zip_int64_t>(n, 0, INT32_MAX));
}

static void checkIndex(int Index, int Count) {
    if (Index < 0 || Index >= Count) throw EArgumentOutOfRangeException("Argument out of range");
}

QString TZipFile::FileName(int Index) const {
    checkIndex(Index, FileCount());
    const char* name = zip_get_name(archive_->zip, static_cast<zip_uint64_t>(Index), ZIP_FL_ENC_GUESS);
    return name ? QString::fromUtf8(name) : QString();
}

std::string_view TZipFile::RawFileName(int Index) const {
    checkIndex(Index, FileCount());
    // libzip keeps a terminating NUL after every raw name.
    const char* name = zip_get_name(archive_->zip, static_cast<zip_uint64_t>(Index), ZIP_FL_ENC_RAW);
    return name ? std::string_view(name) : std::string_view();
}

std::unique_ptr<TMemoryStream> TZipFile::Read(int Index) {
    checkIndex(Index, FileCount());
    zip_t* zip = archive_->zip;
    const auto index = static_cast<zip_uint64_t>(Index);

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip, index, 0, &stat) != 0)
        throw EZipException("Error reading zip file: " + std::string(zip_strerror(zip)));

    zip_file_t* file = zip_fopen_index(zip, index, 0);
    if (!file) throw EZipException("Error reading zip file: " + std::string(zip_strerror(zip)));
    struct FileCloser {
        zip_file_t* f;
        ~FileCloser() { zip_fclose(f); }
    } closer{file};

    auto result = std::make_unique<TMemoryStream>();
    // The declared size sizes the buffer only up to a bound: a damaged directory may claim any size,
    // and the data itself decides how much there is.
    constexpr zip_uint64_t kReserveLimit = 64u << 20;
    if (stat.valid & ZIP_STAT_SIZE) result->SetSize(static_cast<int64_t>(std::min(stat.size, kReserveLimit)));
    int64_t total = 0;
    for (;;) {
        uint8_t probe[4096];
        const bool full = total == result->Size();
        // Once the buffer is full, a small read tells the end (where libzip checks the CRC) from more data.
        uint8_t* target = full ? probe : result->Memory() + total;
        const zip_uint64_t room = full ? sizeof probe : static_cast<zip_uint64_t>(result->Size() - total);
        const zip_int64_t n = zip_fread(file, target, room);
        if (n < 0) throw EZipException("Error reading zip file: " + std::string(zip_file_strerror(file)));
        if (n == 0) break;
        if (full) {
            result->SetSize(std::max<int64_t>(total * 2, 64 * 1024));
            std::copy(probe, probe + n, result->Memory() + total);
        }
        total += n;
    }
    result->SetSize(total);
    result->SetPosition(0);
    return result;
}
