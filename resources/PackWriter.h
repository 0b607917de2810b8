// Writing resource packs: the encoding of one entry and the ZIP container around the entries.
// Used by the resource build and by tests that make small fixture packs on the fly.
// The encryption and the hashing go through OpenSSL, so a pack written here is independent of our
// decoder. Every failure raises std::runtime_error with a message naming what failed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// The key input of an entry as the catalog derives it from the name it asks for: everything up
// to and including the first "/" dropped, "A" to "Z" lower-cased (nothing else is folded).
std::string EntryKeyInput(const std::string& EntryName);

// The 32-byte AES-256 key for a key input: the 32 uppercase hex digits of
// MD5(KeyInput + "qevmopu") as ASCII bytes. KeyInput is UTF-8; it is hashed one byte per UTF-16
// code unit, units above 0x7F as '?' (so "é" and "è" give the same key).
std::string EntryKeyText(const std::string& KeyInput);

// Encodes plain bytes as a stored entry: zlib stream (window 32 KB), zero filler up to a multiple
// of 16, AES-256-ECB under EntryKeyText(KeyInput). Empty plain bytes still give a zlib stream.
Bytes EncodeEntry(const Bytes& Plain, const std::string& KeyInput);

struct PackEntry {
    std::string Name;  // "Face/" for a folder, "Face/item_face_01_oval.png" or "Resource.json"
    Bytes Stored;      // the stored bytes (already encoded); must be empty for a folder
};

// Writes a ZIP archive of the entries in the order given: one disk, no comment, no ZIP64, local
// headers from offset 0 without gaps, central directory last, general-purpose flags 0, files
// deflated (method 8, version needed 2.0), folders stored (method 0, version needed 1.0, sizes 0),
// a fixed time stamp on every entry so equal input gives equal bytes.
// REQUIRES: unique, non-empty names; a name ending in "/" is a folder. Names are written as their
// raw bytes and never marked as UTF-8 (the packs' names are ASCII).
Bytes WritePack(const std::vector<PackEntry>& Entries);

// Pack followed by Copies more copies of its own end-of-central-directory record, each one as
// valid as the last: a hostile tail that a reader looking for the end record has to see through.
// REQUIRES: Pack ends in its 22-byte end record with no comment, as WritePack writes it.
Bytes AppendEndRecords(const Bytes& Pack, int Copies);

// Convenience: encodes each file's plain bytes under its own name and writes the pack. A folder
// entry ("X/") is added right before the first file of each folder; files stay in the order given.
struct PlainFile {
    std::string Name;
    Bytes Plain;
};
Bytes BuildPack(const std::vector<PlainFile>& Files);
