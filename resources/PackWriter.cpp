// Pack writer. An entry is encoded inside out:
//   plain bytes -> zlib stream (RFC 1950, window 32 KB) -> zero filler to a multiple of 16
//               -> AES-256-ECB, every block by itself, no padding, key = 32 ASCII hex digits.
// The container is written by libzip into a memory buffer and then walked once to fix what
// libzip does not let us choose:
//   local header  (sig 04034b50)  +4 version needed, +6 flags, +8 method, +10 time, +12 date,
//                                 +18 compressed size, +22 size, +26 name len, +28 extra len
//   central entry (sig 02014b50)  +6 version needed, +8 flags, +10 method, +12 time, +14 date,
//                                 +20 compressed size, +24 size, +28 name len, +30 extra len,
//                                 +32 comment len, +42 local header offset
// Folder entries get version needed 1.0 (libzip writes 2.0), every entry gets one fixed DOS time
// stamp (libzip takes the clock and the local time zone), and bit 11 (UTF-8 names) is cleared.
#include "PackWriter.h"

#include <openssl/evp.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <stdexcept>

namespace {

const char kSalt[] = "qevmopu";

// 2020-01-01 00:00:00 as a DOS date and time.
constexpr uint16_t kDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;
constexpr uint16_t kDosTime = 0;

constexpr uint32_t kLocalSig = 0x04034b50;
constexpr uint32_t kCentralSig = 0x02014b50;
constexpr uint32_t kEndSig = 0x06054b50;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("pack writer: " + what); }

uint16_t Get16(const Bytes& b, size_t at) {
    if (at + 2 > b.size()) Fail("archive truncated");
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
uint32_t Get32(const Bytes& b, size_t at) {
    if (at + 4 > b.size()) Fail("archive truncated");
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
void Put16(Bytes& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// The bytes MD5 sees for a UTF-8 text: one per UTF-16 code unit, '?' for every unit above 0x7F.
std::string HashBytes(const std::string& Utf8) {
    std::string out;
    for (size_t i = 0; i < Utf8.size();) {
        const auto c = static_cast<unsigned char>(Utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        size_t len = (c >= 0xF0) ? 4 : (c >= 0xE0) ? 3 : 2;
        out += len == 4 ? "??" : "?";  // a character beyond the BMP is a surrogate pair
        i += len;
    }
    return out;
}

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

Bytes ZlibCompress(const Bytes& Plain) {
    uLongf bound = compressBound(static_cast<uLong>(Plain.size()));
    Bytes out(bound);
    // compress2 writes a zlib header with the default window of 15 bits (32 KB).
    int rc = compress2(out.data(), &bound, Plain.data(), static_cast<uLong>(Plain.size()), Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK) Fail(std::string("zlib: ") + zError(rc));
    out.resize(bound);
    return out;
}

struct ZipDiscard {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipSourceFree {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

// Fixes versions, time stamps and name flags in place and checks the layout libzip produced.
void PatchArchive(Bytes& zip, const std::vector<PackEntry>& Entries) {
    size_t at = 0;
    for (const PackEntry& e : Entries) {
        if (Get32(zip, at) != kLocalSig) Fail("unexpected local header layout at " + std::to_string(at));
        const bool folder = e.Name.back() == '/';
        if (folder) Put16(zip, at + 4, 10);
        Put16(zip, at + 6, Get16(zip, at + 6) & ~uint16_t(1u << 11));
        if (Get16(zip, at + 6) != 0) Fail("libzip set general-purpose flags on " + e.Name);
        Put16(zip, at + 10, kDosTime);
        Put16(zip, at + 12, kDosDate);
        at += 30 + Get16(zip, at + 26) + Get16(zip, at + 28) + Get32(zip, at + 18);
    }
    for (const PackEntry& e : Entries) {
        if (Get32(zip, at) != kCentralSig) Fail("unexpected central directory layout at " + std::to_string(at));
        if (e.Name.back() == '/') Put16(zip, at + 6, 10);
        Put16(zip, at + 8, Get16(zip, at + 8) & ~uint16_t(1u << 11));
        Put16(zip, at + 12, kDosTime);
        Put16(zip, at + 14, kDosDate);
        at += 46 + Get16(zip, at + 28) + Get16(zip, at + 30) + Get16(zip, at + 32);
    }
    if (Get32(zip, at) != kEndSig || at + 22 != zip.size()) Fail("unexpected end of central directory");
}

}  // namespace

std::string EntryKeyInput(const std::string& EntryName) {
    const size_t slash = EntryName.find('/');
    std::string key = slash == std::string::npos ? EntryName : EntryName.substr(slash + 1);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

std::string EntryKeyText(const std::string& KeyInput) {
    const std::string text = HashBytes(KeyInput + kSalt);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &len, EVP_md5(), nullptr) != 1 || len != 16)
        Fail("MD5 failed");
    static const char kHex[] = "0123456789ABCDEF";
    std::string key;
    for (unsigned i = 0; i < len; ++i) {
        key += kHex[digest[i] >> 4];
        key += kHex[digest[i] & 15];
    }
    return key;
}

Bytes EncodeEntry(const Bytes& Plain, const std::string& KeyInput) {
    Bytes data = ZlibCompress(Plain);
    data.resize((data.size() + 15) / 16 * 16, 0);

    const std::string key = EntryKeyText(KeyInput);
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr,
                                   reinterpret_cast<const unsigned char*>(key.data()), nullptr) != 1)
        Fail("AES init failed");
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    Bytes out(data.size() + 16);
    int n = 0, tail = 0;
    if (EVP_EncryptUpdate(ctx.get(), out.data(), &n, data.data(), static_cast<int>(data.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + n, &tail) != 1)
        Fail("AES encryption failed");
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

Bytes WritePack(const std::vector<PackEntry>& Entries) {
    std::set<std::string> seen;
    for (const PackEntry& e : Entries) {
        if (e.Name.empty()) Fail("empty entry name");
        if (!seen.insert(e.Name).second) Fail("duplicate entry " + e.Name);
        if (e.Name.back() == '/' && !e.Stored.empty()) Fail("folder entry with content: " + e.Name);
    }

    if (Entries.empty()) {  // libzip writes nothing at all for an empty archive
        Bytes end(22, 0);
        end[0] = 0x50, end[1] = 0x4b, end[2] = 0x05, end[3] = 0x06;
        return end;
    }

    zip_error_t err;
    zip_error_init(&err);
    std::unique_ptr<zip_source_t, ZipSourceFree> buffer(zip_source_buffer_create(nullptr, 0, 0, &err));
    if (!buffer) Fail(zip_error_strerror(&err));
    std::unique_ptr<zip_t, ZipDiscard> za(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &err));
    if (!za) {
        std::string msg = zip_error_strerror(&err);
        zip_error_fini(&err);
        Fail(msg);
    }
    zip_error_fini(&err);
    zip_source_keep(buffer.get());  // the archive releases its reference on close; we read it after

    auto zipFail = [&](const std::string& what) { Fail(what + ": " + zip_strerror(za.get())); };
    for (const PackEntry& e : Entries) {
        if (e.Name.back() == '/') {
            if (zip_dir_add(za.get(), e.Name.c_str(), ZIP_FL_ENC_GUESS) < 0) zipFail("adding " + e.Name);
            continue;
        }
        zip_source_t* src = zip_source_buffer(za.get(), e.Stored.data(), e.Stored.size(), 0);
        if (!src) zipFail("source for " + e.Name);
        zip_int64_t idx = zip_file_add(za.get(), e.Name.c_str(), src, ZIP_FL_ENC_GUESS);
        if (idx < 0) {
            zip_source_free(src);
            zipFail("adding " + e.Name);
        }
        // Level 6 keeps the flags at 0 (9 and 1-2 set bits 1/2); set on every file, or libzip
        // stores tiny files instead of deflating them.
        if (zip_set_file_compression(za.get(), static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 6) < 0)
            zipFail("compression for " + e.Name);
    }
    if (zip_close(za.get()) < 0) zipFail("writing the archive");
    za.release();  // closed successfully: freed by libzip

    if (zip_source_open(buffer.get()) < 0) Fail("reopening the archive buffer");
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(buffer.get(), &st) < 0 || !(st.valid & ZIP_STAT_SIZE)) {
        zip_source_close(buffer.get());
        Fail("sizing the archive buffer");
    }
    Bytes zip(st.size);
    zip_int64_t got = zip.empty() ? 0 : zip_source_read(buffer.get(), zip.data(), zip.size());
    zip_source_close(buffer.get());
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) Fail("reading the archive buffer");

    PatchArchive(zip, Entries);
    return zip;
}

Bytes AppendEndRecords(const Bytes& Pack, int Copies) {
    constexpr size_t kEndSize = 22;
    if (Pack.size() < kEndSize || Get32(Pack, Pack.size() - kEndSize) != kEndSig || Get16(Pack, Pack.size() - 2) != 0)
        Fail("no end record without comment at the end of the pack");
    Bytes out = Pack;
    out.reserve(Pack.size() + kEndSize * size_t(std::max(Copies, 0)));
    for (int i = 0; i < Copies; ++i) out.insert(out.end(), Pack.end() - kEndSize, Pack.end());
    return out;
}

Bytes BuildPack(const std::vector<PlainFile>& Files) {
    std::vector<PackEntry> entries;
    std::set<std::string> folders;
    for (const PlainFile& f : Files) {
        if (!f.Name.empty() && f.Name.back() == '/') {
            if (folders.insert(f.Name).second) entries.push_back({f.Name, {}});
            continue;
        }
        for (size_t slash = f.Name.find('/'); slash != std::string::npos; slash = f.Name.find('/', slash + 1)) {
            std::string folder = f.Name.substr(0, slash + 1);
            if (folders.insert(folder).second) entries.push_back({folder, {}});
        }
        entries.push_back({f.Name, EncodeEntry(f.Plain, EntryKeyInput(f.Name))});
    }
    return WritePack(entries);
}
