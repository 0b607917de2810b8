// Writing resource packs: the encoding of one entry and the ZIP container around the entries.
// Used by the resource build and by tests that make small fixture packs on the fly.
// The encryption goes through OpenSSL, so a pack written here is independent of our decoder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// The key input of an entry as the catalog derives it from the name it asks for: everything up
// to and including the first "/" dropped, "A" to "Z" lower-cased.
std::string EntryKeyInput(const std::string& EntryName);

// Encodes plain bytes as a stored entry: zlib stream (window <= 32 KB), filler up to a multiple of
// 16, AES-256-ECB under the key derived from KeyInput.
Bytes EncodeEntry(const Bytes& Plain, const std::string& KeyInput);

struct PackEntry {
    std::string Name;  // "Face/" for a folder, "Face/item_face_01_oval.png" or "Resource.json"
    Bytes Stored;      // the stored bytes (already encoded); empty for a folder
};

// Writes a ZIP archive of the entries in the order given: one disk, no comment, no ZIP64, local
// headers from offset 0 without gaps, central directory last, general-purpose flags 0, files
// deflated (version needed 2.0), folders stored (version needed 1.0).
Bytes WritePack(const std::vector<PackEntry>& Entries);

// Convenience: encodes each file's plain bytes under its own name and writes the pack. Folder
// entries ("X/") are added before the first file of their folder.
struct PlainFile {
    std::string Name;
    Bytes Plain;
};
Bytes BuildPack(const std::vector<PlainFile>& Files);
