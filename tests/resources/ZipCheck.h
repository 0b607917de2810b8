// Test helpers that read a pack's bytes without libzip or our decoder: a strict walk over the ZIP
// container that lists every rule the packs must keep, and an OpenSSL/zlib decoder of one entry.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct ZipEntryInfo {
    std::string Name;
    uint16_t VersionNeeded = 0;
    uint16_t Flags = 0;
    uint16_t Method = 0;
    uint32_t Crc = 0;
    uint32_t CompressedSize = 0;
    uint32_t Size = 0;
    uint32_t LocalOffset = 0;
    uint32_t DataOffset = 0;
};

struct ZipLayout {
    std::vector<ZipEntryInfo> Entries;  // central-directory order
    std::vector<std::string> Problems;  // every broken container rule, empty when all hold
};

// Walks local headers from offset 0, then the central directory and its end record, checking:
// no gaps, central directory last and matching the local headers, one disk, no comment, no ZIP64,
// flags 0, ASCII names, files deflated (version 20), folders stored (version 10, sizes 0, before
// the other entries of their folder, not nested).
ZipLayout CheckZip(std::span<const uint8_t> Zip);

// The uncompressed bytes of an entry (raw inflate of its data, CRC checked).
std::vector<uint8_t> ZipEntryData(std::span<const uint8_t> Zip, const ZipEntryInfo& Entry);

// Undoes the entry encoding with OpenSSL and zlib: AES-256-ECB under the key for KeyInput, then
// inflate of the zlib stream (window 15). Throws std::runtime_error on any failure.
std::vector<uint8_t> DecodeWithOpenSsl(const std::vector<uint8_t>& Stored, const std::string& KeyInput);

std::string ToHex(std::span<const uint8_t> Bytes);
