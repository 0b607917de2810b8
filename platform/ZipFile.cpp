// ZIP reading over libzip, with the parsed directories of the program's embedded packs kept.
//
// Opening an archive makes libzip parse its whole central directory, building a record per entry
// and converting every entry's DOS time stamp (a time-zone lookup each). For a pack of 1,332
// entries that costs several times more than reading one picture from it, and every thumbnail
// opens its pack afresh. The embedded packs are read-only data of the program: their bytes cannot
// change, so the directory parsed from one registration of an embedded resource stays right for as
// long as that registration lasts, and is kept under its key. Nothing else is kept: the bytes of any
// other stream belong to a caller who may change them, so they are parsed on every open. Entry
// data are always read from the bytes as they are.
//
// Every thumbnail of a list also looks its entry up by name. A scan of the directory per look-up
// makes a list of n pictures cost n^2 name comparisons, which a pack of many entries turns into
// minutes; so the names are indexed once per parsed directory and the index is kept with it.
#include "ZipFile.h"

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <list>
#include <mutex>
#include <string>
#include <string_view>

#include "Resources.h"
#include "SysUtils.h"

namespace {

std::string libzipMessage(zip_error_t* error) {
    const char* text = zip_error_strerror(error);
    return text ? text : "unknown error";
}

// libzip takes every end-of-central-directory signature in an archive's last 65,557 bytes (the
// record and the longest comment) for a candidate. It reads the whole directory of each candidate
// whose fields pass a few checks, and once two have been read it checks every local header of each
// one after that. A tail of copies of a valid end record thus has the directory read thousands of
// times: 1,330 entries followed by 2,978 copies took 7 s to open, and every picture reopens its
// pack. Counting here the candidates that pass the same checks bounds that work before libzip
// starts. Two are let through: an archive updated in place by appending keeps its old end record
// before the new one, and libzip picks between them by their local headers; beyond two there is
// nothing to pick, only work. Signature bytes that happen to occur in entry data almost never pass
// the checks, so such data do not count against the archive.
constexpr int kMaxEndRecords = 2;
constexpr uint64_t kEndRecordSize = 22;
constexpr uint64_t kMaxComment = 0xFFFF;
constexpr uint64_t kZip64LocatorSize = 20;

uint32_t get16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t get32(const uint8_t* p) { return get16(p) | get16(p + 2) << 16; }

// Whether libzip would read a directory for the signature at At of the Length bytes at Bytes.
bool readableEndRecord(const uint8_t* Bytes, uint64_t Length, uint64_t At) {
    // A ZIP64 locator right before it sends libzip to the ZIP64 record, whatever this one holds.
    if (At >= kZip64LocatorSize && std::memcmp(Bytes + At - kZip64LocatorSize, "PK\x06\x07", 4) == 0) return true;
    const uint8_t* record = Bytes + At;
    if (get32(record + 4) != 0) return false;                   // this disk, the directory's disk
    if (get16(record + 8) != get16(record + 10)) return false;  // entries on this disk, in all
    const uint64_t directoryEnd = uint64_t(get32(record + 16)) + get32(record + 12);
    if (directoryEnd > At) return false;  // the directory lies before its end record
    return get16(record + 20) <= Length - At - kEndRecordSize;  // the comment lies within the archive
}

// Refuses an archive whose tail holds more end records than kMaxEndRecords, looking where libzip
// looks: from 65,557 bytes before the end, or from the start of an archive shorter than 65,577
// bytes (room for a ZIP64 locator ahead of the furthest record).
void checkEndRecords(const uint8_t* Bytes, uint64_t Length) {
    if (Length < kEndRecordSize) return;  // libzip's own "Not a zip archive"
    const uint64_t reach = kEndRecordSize + kMaxComment;
    const uint64_t first = Length < reach + kZip64LocatorSize ? 0 : Length - reach;
    int found = 0;
    for (uint64_t at = first; at + kEndRecordSize <= Length; ++at) {
        if (Bytes[at] != 'P' || std::memcmp(Bytes + at, "PK\x05\x06", 4) != 0) continue;
        if (readableEndRecord(Bytes, Length, at) && ++found > kMaxEndRecords)
            throw EZipException("Error reading zip file: more than " + std::to_string(kMaxEndRecords) +
                                " end-of-central-directory records");
    }
}

std::atomic<uint64_t> namesRead{0};

// An entry's name as stored, unconverted; libzip keeps a terminating NUL after every raw name.
std::string_view rawName(zip_t* Zip, int Index) {
    namesRead.fetch_add(1, std::memory_order_relaxed);
    const char* name = zip_get_name(Zip, static_cast<zip_uint64_t>(Index), ZIP_FL_ENC_RAW);
    return name ? std::string_view(name) : std::string_view();
}

// An entry's name decoded as the archive's flags say (UTF-8, or code page 437 when not flagged and
// not valid UTF-8).
QString decodedName(zip_t* Zip, int Index) {
    namesRead.fetch_add(1, std::memory_order_relaxed);
    const char* name = zip_get_name(Zip, static_cast<zip_uint64_t>(Index), ZIP_FL_ENC_GUESS);
    return name ? QString::fromUtf8(name) : QString();
}

bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Every entry's name in the form the look-up compares: decoded to UTF-16, "a" to "z" folded onto
// "A" to "Z" and nothing else. Sorted by name and then by position, so the first of equal names in
// the directory comes first. Sorting rather than hashing: names come from hostile archives, and no
// choice of names can make a sorted search slow.
class NameIndex {
public:
    explicit NameIndex(zip_t* Zip, int Count) {
        keys_.reserve(static_cast<size_t>(Count));
        for (int i = 0; i < Count; ++i) {
            const size_t offset = units_.size();
            const std::string_view raw = rawName(Zip, i);
            // ASCII reads the same in every encoding: no decoding needed.
            if (isAscii(raw)) {
                for (char c : raw) units_.push_back(UpperCaseAscii(static_cast<char16_t>(c)));
            } else {
                const QString name = decodedName(Zip, i);
                for (QChar c : name) units_.push_back(UpperCaseAscii(c.unicode()));
            }
            keys_.push_back({offset, units_.size() - offset, i});
        }
        std::sort(keys_.begin(), keys_.end(), [this](const Key& a, const Key& b) {
            const int order = name(a).compare(name(b));
            return order < 0 || (order == 0 && a.index < b.index);
        });
    }

    int find(const QString& Name) const {
        std::u16string folded;
        folded.reserve(static_cast<size_t>(Name.size()));
        for (QChar c : Name) folded.push_back(UpperCaseAscii(c.unicode()));
        const std::u16string_view wanted(folded);
        const auto it = std::lower_bound(keys_.begin(), keys_.end(), wanted,
                                         [this](const Key& k, std::u16string_view n) { return name(k) < n; });
        return it != keys_.end() && name(*it) == wanted ? it->index : -1;
    }

private:
    struct Key {
        size_t offset;  // into units_
        size_t length;
        int index;      // the entry's position in the directory
    };
    std::u16string_view name(const Key& k) const { return std::u16string_view(units_).substr(k.offset, k.length); }

    std::u16string units_;  // all folded names, one after the other
    std::vector<Key> keys_;
};

struct CachedArchive {
    uint64_t key;  // TResourceStream::EmbeddedKey() of the registration it was parsed from
    zip_t* zip;
    std::unique_ptr<NameIndex> names;  // null until the first look-up by name
};

// Recently closed archives of embedded resources, most recent first; an archive in use is not in
// the list.
class ArchiveCache {
public:
    ~ArchiveCache() {
        for (CachedArchive& a : entries_) zip_discard(a.zip);
    }

    // Takes out the archive parsed from the registration Key, with its name index; false when
    // there is none.
    bool take(uint64_t Key, zip_t*& Zip, std::unique_ptr<NameIndex>& Names) {
        std::lock_guard guard(lock_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->key != Key) continue;
            Zip = it->zip;
            Names = std::move(it->names);
            entries_.erase(it);
            zip_error_clear(Zip);
            return true;
        }
        return false;
    }

    void put(uint64_t Key, zip_t* Zip, std::unique_ptr<NameIndex> Names) {
        std::lock_guard guard(lock_);
        // Two readers open at once each parsed their own; the one closed last is kept.
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->key != Key) continue;
            zip_discard(it->zip);
            entries_.erase(it);
            break;
        }
        entries_.push_front({Key, Zip, std::move(Names)});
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
    uint64_t keepAs = 0;        // the embedded resource's key: returned to the cache on close
    std::unique_ptr<NameIndex> names;  // built by the first look-up by name; kept with zip

    ~Archive() {
        if (!zip) return;
        if (keepAs != 0)
            cache().put(keepAs, zip, std::move(names));
        else
            zip_discard(zip);  // read-only: nothing to write back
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

    // An embedded resource opened from its first byte: the directory parsed before serves again.
    const auto* resource = dynamic_cast<const TResourceStream*>(&Stream);
    const uint64_t key = resource && start == 0 ? resource->EmbeddedKey() : 0;
    if (key != 0) {
        if (cache().take(key, archive->zip, archive->names)) {
            archive->keepAs = key;
            archive_ = std::move(archive);
            return;
        }
    }

    const uint8_t* bytes = nullptr;
    if (auto* memory = dynamic_cast<TCustomMemoryStream*>(&Stream)) {
        bytes = memory->Memory() + start;
    } else {
        archive->copy.resize(static_cast<size_t>(length));
        Stream.ReadBuffer(archive->copy.data(), length);
        Stream.SetPosition(start);
        bytes = archive->copy.data();
    }

    checkEndRecords(bytes, static_cast<uint64_t>(length));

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
    archive->keepAs = key;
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
    return decodedName(archive_->zip, Index);
}

std::string_view TZipFile::RawFileName(int Index) const {
    checkIndex(Index, FileCount());
    return rawName(archive_->zip, Index);
}

int TZipFile::IndexOf(const QString& Name) const {
    if (!archive_) return -1;
    if (!archive_->names) archive_->names = std::make_unique<NameIndex>(archive_->zip, FileCount());
    return archive_->names->find(Name);
}

uint64_t TZipFile::NamesRead() { return namesRead.load(std::memory_order_relaxed); }

std::unique_ptr<TMemoryStream> TZipFile::Read(int Index, int64_t MaxSize) {
    checkIndex(Index, FileCount());
    zip_t* zip = archive_->zip;
    const auto index = static_cast<zip_uint64_t>(Index);

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip, index, 0, &stat) != 0)
        throw EZipException("Error reading zip file: " + std::string(zip_strerror(zip)));
    auto entry = [&] { return "entry \"" + QuotedValue(FileName(Index)) + "\""; };

    // Everything the packs hold is stored or deflated. Any other method (bzip2, LZMA, ...) would
    // bring another decoder's costs and failures to hostile bytes, for nothing a pack needs.
    if (!(stat.valid & ZIP_STAT_COMP_METHOD))
        throw EZipException("Error reading zip file: " + entry() + " has no compression method");
    if (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE)
        throw EZipException("Error reading zip file: " + entry() + " uses compression method " +
                            std::to_string(stat.comp_method) + ", not stored or deflated");

    // The directory's uncompressed size is what the entry holds: the data are read up to it and no
    // further, and data that run shorter or longer than declared are an error. A size above the
    // caller's limit is refused before anything is read or allocated.
    if (!(stat.valid & ZIP_STAT_SIZE)) throw EZipException("Error reading zip file: " + entry() + " has no size");
    if (stat.size > static_cast<zip_uint64_t>(std::max<int64_t>(MaxSize, 0)))
        throw EZipException("Error reading zip file: " + entry() + " declares " + std::to_string(stat.size) +
                            " bytes, more than the limit of " + std::to_string(MaxSize) + " bytes");
    const auto declared = static_cast<int64_t>(stat.size);

    zip_file_t* file = zip_fopen_index(zip, index, 0);
    if (!file) throw EZipException("Error reading zip file: " + std::string(zip_strerror(zip)));
    struct FileCloser {
        zip_file_t* f;
        ~FileCloser() { zip_fclose(f); }
    } closer{file};

    // Room for exactly the declared size; what the data never fill is never touched.
    auto result = std::make_unique<TMemoryStream>();
    result->SetCapacity(declared);
    uint8_t chunk[64 * 1024];
    int64_t total = 0;
    while (total < declared) {
        const zip_int64_t n =
            zip_fread(file, chunk, static_cast<zip_uint64_t>(std::min<int64_t>(declared - total, sizeof chunk)));
        if (n < 0) throw EZipException("Error reading zip file: " + std::string(zip_file_strerror(file)));
        if (n == 0) break;
        result->WriteBuffer(chunk, n);
        total += n;
    }
    if (total < declared) throw EZipException("Error reading zip file: entry data shorter than declared");
    // One more read tells the end of the data (where libzip checks the CRC) from data running on.
    uint8_t probe;
    const zip_int64_t n = zip_fread(file, &probe, 1);
    if (n < 0) throw EZipException("Error reading zip file: " + std::string(zip_file_strerror(file)));
    if (n > 0) throw EZipException("Error reading zip file: entry data longer than declared");
    result->SetPosition(0);
    return result;
}
