// Decoding of one resource-pack entry, and the key derivation for it.
//
// A stored entry, as the ZIP reader returns it, is read from the outside in:
//   stored bytes      AES-256 ciphertext, ECB mode, length a multiple of 16
//   after decryption  a zlib stream (RFC 1950: header, deflate data, Adler-32), then filler bytes
//                     that complete the last 16-byte block and are ignored
//   after inflation   the plain bytes: a PNG or JPEG picture, or a JSON catalog
// The key is the 32 uppercase hex digits of MD5(key input + "qevmopu"), used as 32 ASCII bytes.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "Classes.h"

// Hex receives the 32 uppercase hex digits of the MD5 of Text, hashed one byte per UTF-16 code
// unit ('?' for every unit above 0x7F).
void MD5(const QString& Text, QString& Hex);

// Key receives the key text for the key input Text: MD5(Text + salt) as 32 ASCII hex digits.
void GenKey(const QString& Text, std::string& Key);

// Decrypts the whole of Source (from position 0) into Dest with AES in ECB mode. KeyType 0, 1, 2
// selects AES-128/192/256 keyed by the first 16/24/32 bytes of Key (zero-filled when short); any
// other KeyType decrypts nothing. Raises Exception "Dest stream not created." when Dest is null,
// and Exception "Decrypt stream error." for every failure of the decryption. Returns true.
bool AESDecryptStream(TStream& Source, const std::string& Key, TStream* Dest, uint8_t KeyType);

// Inflates the zlib stream at Source's position into Dest from Dest's position, and leaves Source
// just after the stream: bytes after its end are ignored. Raises EZDecompressionError with zlib's
// message: "data error" for damaged data, and also for a stream cut off before its Adler-32 trailer
// (a truncated entry never passes as a whole one); "need dictionary" for a stream that asks for a
// preset dictionary, which is not supported; "inflated data exceed <kMaxInflatedSize> bytes" once
// the output passes that limit. An empty Source inflates to nothing, without error.
// Failures of Dest pass through unchanged.
void ZLibDecompress(TStream& Source, TStream& Dest);

// The most that one entry may inflate to. An entry is a picture file or a catalog text; the largest,
// a 640 x 1136 background, would take under 3 MB even as raw 32-bit pixels. The limit stands far
// above that and only stops a hostile entry (deflate packs up to 1,032:1) from asking for gigabytes.
constexpr int64_t kMaxInflatedSize = int64_t{64} << 20;

// The most memory the parse of one catalog may take: a converted copy of its text (for a text that
// is not well-formed UTF-8), the parser's stacks and the tree it builds, counted together. A JSON
// value costs the parser about 32 bytes however short its text, so the kMaxInflatedSize of text a
// catalog may hold could ask for over a gigabyte ("0," costs 32 bytes), and a converted copy may be
// three times the text. The limit keeps all that a LoadRes holds at once within 384 MiB: the
// decoded text of the catalog being read, what its parse takes, and the records read from all
// three catalogs, which cost about what their trees do. It stands far above real catalogs: the
// shipped ones parse into tens of kilobytes, 160,000 type objects into about 45 MB.
constexpr int64_t kMaxCatalogTreeSize = int64_t{96} << 20;

// The most stored bytes an entry may have: the largest encoded entry whose plain bytes stay within
// kMaxInflatedSize. A zlib stream of n plain bytes needs at most zlib's compressBound(n) bytes (the
// worst case, every block stored), and the encryption adds filler up to a whole 16-byte block.
// A larger entry cannot be one that decodes; it is refused before any of it is read.
constexpr int64_t ZlibCompressBound(int64_t n) { return n + (n >> 12) + (n >> 14) + (n >> 25) + 13; }
constexpr int64_t kMaxStoredEntrySize = (ZlibCompressBound(kMaxInflatedSize) + 15) / 16 * 16;

// The whole entry pipeline: AESDecryptStream into a temporary memory stream, then ZLibDecompress
// into Dest. Source is decoded from its first byte whatever its position.
void ZentaloAESDecompress(TStream& Source, TStream& Dest, const std::string& Key, uint8_t KeyType);
