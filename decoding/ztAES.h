// AES block decryption (FIPS-197) for 128-, 192- and 256-bit keys, and the ECB stream loop over it.
//
// Only decryption exists. It follows the equivalent inverse cipher, so the decryption schedule is
// the ordinary key expansion with InvMixColumns applied to round keys 1 .. Nr-1, kept in encryption
// order; DecryptAES reads it from the end.
//
// Byte layout shared by every routine here: a 32-bit word holds four consecutive bytes, the first
// one in the least significant 8 bits. Word c of a block is state column c (block bytes 4c .. 4c+3,
// row r in bits 8r .. 8r+7); word i of a round-key array is schedule word w[i]; round key r is
// words 4r .. 4r+3.
//
// Nothing here allocates: keys, blocks and round-key arrays belong to the caller, and the tables
// are constants.
#pragma once

#include <array>
#include <cstdint>

#include "Classes.h"
#include "Exceptions.h"

using TCipherKey128 = std::array<uint8_t, 16>;
using TCipherKey192 = std::array<uint8_t, 24>;
using TCipherKey256 = std::array<uint8_t, 32>;
using TCipherBlock = std::array<uint8_t, 16>;

// Round keys 0 .. Nr in words 0 .. 4*Nr+3. The 192- and 256-bit arrays are longer than the
// schedule (54 and 64 words, not 52 and 60) because the expansion runs in whole groups of Nk words;
// the words past the schedule continue the recurrence and are never read by DecryptAES.
using TRoundKeys128 = std::array<uint32_t, 44>;
using TRoundKeys192 = std::array<uint32_t, 54>;
using TRoundKeys256 = std::array<uint32_t, 64>;

// Raised for one condition only: a byte count that is not a whole number of blocks.
class EAESError : public Exception {
public:
    using Exception::Exception;
};

// Message texts of the stream loop.
inline constexpr const char* SInvalidBufferSize = "Invalid buffer size for decryption";
inline constexpr const char* SReadError = "Stream read error";
inline constexpr const char* SWriteError = "Stream write error";

// ---- Key schedule -------------------------------------------------------------------------------

// Key expansion into every word of RoundKeys; what RoundKeys held before has no effect.
void ExpandAESKeyForEncryption(const TCipherKey128& Key, TRoundKeys128& RoundKeys);
void ExpandAESKeyForEncryption(const TCipherKey192& Key, TRoundKeys192& RoundKeys);
void ExpandAESKeyForEncryption(const TCipherKey256& Key, TRoundKeys256& RoundKeys);

// In place: turns an encryption schedule into the decryption schedule (InvMixColumns of round keys
// 1 .. Nr-1). REQUIRES: RoundKeys holds an encryption schedule. Not idempotent: a second call
// yields a schedule that decrypts wrongly, and nothing in the array tells the two states apart.
void ExpandAESKeyForDecryption(TRoundKeys128& RoundKeys);
void ExpandAESKeyForDecryption(TRoundKeys192& RoundKeys);
void ExpandAESKeyForDecryption(TRoundKeys256& RoundKeys);

// Expansion for encryption followed by the in-place conversion: the decryption schedule of Key.
void ExpandAESKeyForDecryption(const TCipherKey128& Key, TRoundKeys128& RoundKeys);
void ExpandAESKeyForDecryption(const TCipherKey192& Key, TRoundKeys192& RoundKeys);
void ExpandAESKeyForDecryption(const TCipherKey256& Key, TRoundKeys256& RoundKeys);

// ---- Block transform ----------------------------------------------------------------------------

// Decrypts one block. REQUIRES: RoundKeys holds a decryption schedule. All of InBlock is read
// before OutBlock is written, so both may be the same block.
void DecryptAES(const TCipherBlock& InBlock, const TRoundKeys128& RoundKeys, TCipherBlock& OutBlock);
void DecryptAES(const TCipherBlock& InBlock, const TRoundKeys192& RoundKeys, TCipherBlock& OutBlock);
void DecryptAES(const TCipherBlock& InBlock, const TRoundKeys256& RoundKeys, TCipherBlock& OutBlock);

// ---- ECB stream loop ----------------------------------------------------------------------------

// The smaller of two signed 32-bit integers.
int32_t Min(int32_t A, int32_t B);

// Decrypts Count bytes of Source, block by block, into Dest from Dest's position.
//
// Count 0 means all of Source from position 0. Otherwise the count is cut to what Source holds
// after its position, comparing as signed 32-bit integers: a Count of 2^31 or more is negative
// there and is not cut, so the loop runs until a read comes up short.
// Raises EAESError SInvalidBufferSize before reading anything when the count is not a multiple of
// 16, and EStreamError SReadError / SWriteError when one 16-byte read or write moves fewer bytes.
// Nothing is retried or undone: blocks before a failure stay written.
void DecryptAESStreamECB(TStream& Source, uint32_t Count, const TCipherKey128& Key, TStream& Dest);
void DecryptAESStreamECB(TStream& Source, uint32_t Count, const TRoundKeys128& RoundKeys, TStream& Dest);
void DecryptAESStreamECB(TStream& Source, uint32_t Count, const TCipherKey192& Key, TStream& Dest);
void DecryptAESStreamECB(TStream& Source, uint32_t Count, const TRoundKeys192& RoundKeys, TStream& Dest);
void DecryptAESStreamECB(TStream& Source, uint32_t Count, const TCipherKey256& Key, TStream& Dest);
void DecryptAESStreamECB(TStream& Source, uint32_t Count, const TRoundKeys256& RoundKeys, TStream& Dest);
