// Local header:  sig 04034b50, +4 version, +6 flags, +8 method, +14 crc, +18 csize, +22 size,
//                +26 name length, +28 extra length, then name, extra, data.
// Central entry: sig 02014b50, +6 version needed, +8 flags, +10 method, +16 crc, +20 csize,
//                +24 size, +28 name length, +30 extra, +32 comment, +34 disk, +42 local offset.
// End record:    sig 06054b50, +4 disk, +6 cd disk, +8 entries here, +10 entries, +12 cd size,
//                +16 cd offset, +20 comment length.
#include "ZipCheck.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include "PackWriter.h"

namespace {

// Bounds-checked little-endian reads over the archive bytes: a read that would pass the end yields
// 0 or an empty string and touches no memory, and that 0 is what ends the header loops at the end
// of the buffer.
struct Reader {
    std::span<const uint8_t> b;
    // True when n bytes from at lie inside the buffer, so ok(0, at) asks whether the buffer is at
    // least at bytes long.
    bool ok(size_t at, size_t n) const { return at + n <= b.size(); }
    uint16_t u16(size_t at) const { return ok(at, 2) ? uint16_t(b[at] | (b[at + 1] << 8)) : 0; }
    uint32_t u32(size_t at) const {
        // Least significant byte first, as ZIP stores every field: bytes 50 4b 03 04 read as
        // 0x04034b50.
        return ok(at, 4) ? uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                               uint32_t(b[at + 3]) << 24
                         : 0;
    }
    std::string str(size_t at, size_t n) const {
        return ok(at, n) ? std::string(reinterpret_cast<const char*>(b.data() + at), n) : std::string();
    }
};

}  // namespace

// Gathers every problem instead of stopping at the first, except when a local entry's data
// overruns the buffer or no end record follows the directory; those return at once with no
// Entries.
ZipLayout CheckZip(std::span<const uint8_t> Zip) {
    ZipLayout out;
    Reader r{Zip};
    auto problem = [&](const std::string& s) { out.Problems.push_back(s); };

    // Local headers, back to back from 0.
    std::vector<ZipEntryInfo> locals;
    size_t at = 0;
    // Each pass covers 30 fixed header bytes, the name, the extra field and the compressed data,
    // so the next header must start right after the data. For example, a header at 0 with a
    // 10-byte name, no extra field and 100 compressed bytes gives DataOffset 40 and the next
    // header at 140. A gap ends the loop and then shows as a missing end record.
    while (r.u32(at) == 0x04034b50) {
        ZipEntryInfo e;
        e.LocalOffset = static_cast<uint32_t>(at);
        e.VersionNeeded = r.u16(at + 4);
        e.Flags = r.u16(at + 6);
        e.Method = r.u16(at + 8);
        e.Crc = r.u32(at + 14);
        e.CompressedSize = r.u32(at + 18);
        e.Size = r.u32(at + 22);
        const uint16_t nameLen = r.u16(at + 26), extraLen = r.u16(at + 28);
        e.Name = r.str(at + 30, nameLen);
        if (extraLen != 0) problem(e.Name + ": local extra field");
        e.DataOffset = static_cast<uint32_t>(at + 30 + nameLen + extraLen);
        at = e.DataOffset + size_t(e.CompressedSize);
        // The entry's data must end inside the buffer; on overrun the walk stops with only the
        // problems found so far.
        if (!r.ok(0, at)) {
            problem(e.Name + ": data runs past the end");
            return out;
        }
        locals.push_back(e);
    }
    // Kept so the end record's directory offset and size can be compared with where the directory
    // really lies.
    const size_t cdStart = at;

    // Central directory, right after the last local entry's data.
    std::vector<ZipEntryInfo> central;
    // Central entries have 46 fixed bytes, then the name, extra field and comment; DataOffset is
    // not stored here and is taken from the paired local header below.
    while (r.u32(at) == 0x02014b50) {
        ZipEntryInfo e;
        e.VersionNeeded = r.u16(at + 6);
        e.Flags = r.u16(at + 8);
        e.Method = r.u16(at + 10);
        e.Crc = r.u32(at + 16);
        e.CompressedSize = r.u32(at + 20);
        e.Size = r.u32(at + 24);
        const uint16_t nameLen = r.u16(at + 28), extraLen = r.u16(at + 30), commentLen = r.u16(at + 32);
        if (r.u16(at + 34) != 0) problem("central entry on another disk");
        e.LocalOffset = r.u32(at + 42);
        e.Name = r.str(at + 46, nameLen);
        if (extraLen != 0 || commentLen != 0) problem(e.Name + ": central extra field or comment");
        at += 46 + nameLen + extraLen + commentLen;
        central.push_back(e);
    }
    const size_t cdEnd = at;
    if (r.u32(at) != 0x06054b50) {
        problem("no end record right after the central directory");
        return out;
    }
    if (r.u16(at + 4) != 0 || r.u16(at + 6) != 0) problem("more than one disk");
    if (r.u16(at + 8) != central.size() || r.u16(at + 10) != central.size()) problem("end record entry count");
    // The size must be the byte span from cdStart to cdEnd and the offset cdStart itself, both as
    // the walk found them.
    if (r.u32(at + 12) != cdEnd - cdStart || r.u32(at + 16) != cdStart) problem("end record directory position");
    if (r.u16(at + 20) != 0) problem("archive comment");
    // The fixed end record is 22 bytes and its comment must be empty, so the archive must end
    // exactly there.
    if (at + 22 != Zip.size()) problem("bytes after the end record");
    // 0xFFFF and 0xFFFFFFFF in these fields announce ZIP64 records.
    if (r.u16(at + 8) == 0xFFFF || r.u32(at + 16) == 0xFFFFFFFF) problem("ZIP64 marker");

    if (central.size() != locals.size()) problem("central directory and local headers differ in count");
    std::set<std::string> folders;
    // Central and local entries are paired by position, so the directory must list entries in
    // storage order; central entries past the last local one keep DataOffset 0.
    for (size_t i = 0; i < central.size(); ++i) {
        ZipEntryInfo& c = central[i];
        if (i < locals.size()) {
            const ZipEntryInfo& l = locals[i];
            if (l.Name != c.Name || l.LocalOffset != c.LocalOffset || l.VersionNeeded != c.VersionNeeded ||
                l.Flags != c.Flags || l.Method != c.Method || l.Crc != c.Crc ||
                l.CompressedSize != c.CompressedSize || l.Size != c.Size)
                problem(c.Name + ": central entry differs from its local header");
            c.DataOffset = l.DataOffset;
        }
        if (c.Flags != 0) problem(c.Name + ": flags " + std::to_string(c.Flags));
        // Each byte outside space through tilde adds its own problem, so one bad name can be
        // reported several times.
        for (unsigned char ch : c.Name)
            if (ch < 0x20 || ch > 0x7E) problem(c.Name + ": name not plain ASCII");
        // A folder is a name ending in '/', and that must be its only slash: "Face/" passes,
        // "Face/Sub/" is nested.
        const bool folder = !c.Name.empty() && c.Name.back() == '/';
        const size_t slash = c.Name.find('/');
        if (folder) {
            if (c.Method != 0 || c.VersionNeeded != 10 || c.Size != 0 || c.CompressedSize != 0)
                problem(c.Name + ": folder not stored/version 10/empty");
            if (slash != c.Name.size() - 1) problem(c.Name + ": nested folder");
            // Folders are recorded as they appear, so a file listed before its folder entry is
            // reported.
            folders.insert(c.Name);
        } else {
            if (c.Method != 8 || c.VersionNeeded != 20) problem(c.Name + ": file not deflated/version 20");
            if (slash != std::string::npos) {
                if (c.Name.find('/', slash + 1) != std::string::npos) problem(c.Name + ": nested folder");
                // For "Face/a.png" the prefix "Face/" must already be in folders.
                if (!folders.count(c.Name.substr(0, slash + 1))) problem(c.Name + ": before its folder entry");
            }
        }
    }
    // Entries come back in central order even when problems were found, with DataOffset taken from
    // the paired local header.
    out.Entries = std::move(central);
    return out;
}

// The output is sized from the declared size, so the data must yield exactly Size bytes.
std::vector<uint8_t> ZipEntryData(std::span<const uint8_t> Zip, const ZipEntryInfo& Entry) {
    std::vector<uint8_t> out(Entry.Size);
    if (Entry.Method == 0) {
        std::copy_n(Zip.begin() + Entry.DataOffset, Entry.Size, out.begin());
    } else {
        z_stream zs{};
        // Negative window bits select raw deflate with no zlib header or trailer, as ZIP stores
        // it; 15 is the 32 KB window.
        if (inflateInit2(&zs, -15) != Z_OK) throw std::runtime_error("inflateInit2");
        zs.next_in = const_cast<Bytef*>(Zip.data() + Entry.DataOffset);
        zs.avail_in = Entry.CompressedSize;
        zs.next_out = out.data();
        zs.avail_out = static_cast<uInt>(out.size());
        // One Z_FINISH call must consume the whole stream into the preallocated buffer;
        // Z_STREAM_END with avail_out 0 means the stream ended exactly at Size bytes.
        const int rc = inflate(&zs, Z_FINISH);
        inflateEnd(&zs);
        if (rc != Z_STREAM_END || zs.avail_out != 0) throw std::runtime_error(Entry.Name + ": bad deflate data");
    }
    // The CRC-32 of the uncompressed bytes, started from 0, must match the entry's value for both
    // methods.
    if (crc32(0, out.data(), static_cast<uInt>(out.size())) != Entry.Crc) throw std::runtime_error(Entry.Name + ": CRC");
    return out;
}

std::vector<uint8_t> DecodeWithOpenSsl(const std::vector<uint8_t>& Stored, const std::string& KeyInput) {
    if (Stored.size() % 16 != 0) throw std::runtime_error("stored size not a multiple of 16");
    const std::string key = EntryKeyText(KeyInput);
    std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                       nullptr);
    // With padding off, the whole blocks come back as they are and the final call adds nothing.
    // The filler after the zlib stream therefore stays in the plaintext and is checked after
    // inflating.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    // Room for one block more than the input, which EVP_DecryptUpdate may need.
    std::vector<uint8_t> plain(Stored.size() + 16);
    int n = 0, tail = 0;
    if (EVP_DecryptUpdate(ctx.get(), plain.data(), &n, Stored.data(), static_cast<int>(Stored.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), plain.data() + n, &tail) != 1)
        throw std::runtime_error("AES decryption");
    plain.resize(size_t(n + tail));
    // A zlib header has low nibble 8 for deflate and a high nibble of at most 7 for a window up to
    // 32 KB, and its first two bytes read big-endian must divide by 31. For example, 0x78 0x9c
    // gives 30876 = 31 × 996.
    if (plain.size() < 2 || (plain[0] & 0x0F) != 8 || (plain[0] >> 4) > 7 || ((plain[0] << 8) | plain[1]) % 31 != 0)
        throw std::runtime_error("no zlib header with a window of at most 32 KB");

    std::vector<uint8_t> out;
    z_stream zs{};
    // Positive window bits expect the zlib header and its Adler-32 trailer around the deflate
    // data.
    if (inflateInit2(&zs, 15) != Z_OK) throw std::runtime_error("inflateInit2");
    zs.next_in = plain.data();
    zs.avail_in = static_cast<uInt>(plain.size());
    int rc = Z_OK;
    uint8_t chunk[65536];
    // Inflates through a 64 KB chunk and appends what each call produced, looping while inflate
    // reports progress.
    while (rc == Z_OK) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
        // The input ran out before the stream ended; leaving with Z_BUF_ERROR makes the check
        // below report a truncated stream.
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) throw std::runtime_error(std::string("inflate: ") + (zs.msg ? zs.msg : "truncated"));
    // Bytes left after the zlib stream are filler up to the block boundary; 16 or more means more
    // than one block.
    if (zs.avail_in >= 16) throw std::runtime_error("more than one block of filler after the zlib stream");
    return out;
}

// Two lowercase digits per byte, high nibble first: {0x0a, 0xff} gives "0aff".
std::string ToHex(std::span<const uint8_t> Bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string s;
    for (uint8_t b : Bytes) {
        s += kHex[b >> 4];
        s += kHex[b & 15];
    }
    return s;
}
