// AES decryption in three sections that share only the constant tables: the key schedule, the
// block transform, and the ECB stream loop. See ztAES.h for the word and byte layout.
//
// This file is built with its own optimisation flags (decoding/CMakeLists.txt): the block transform
// is the inner loop of every resource load.
#include "ztAES.h"

#include <bit>
#include <cstring>

namespace {

// ---- Constant tables ----------------------------------------------------------------------------
// All built at compile time from the field arithmetic of GF(2^8) modulo x^8 + x^4 + x^3 + x + 1,
// so no table can carry a typing slip; the asserts below pin a few entries of the standard.

constexpr uint8_t XTime(uint8_t b) { return uint8_t((b << 1) ^ ((b & 0x80) ? 0x1b : 0)); }

constexpr uint8_t GMul(uint8_t a, uint8_t b) {
    uint8_t product = 0;
    for (; b != 0; b >>= 1, a = XTime(a))
        if (b & 1) product ^= a;
    return product;
}

constexpr uint8_t Rotl8(uint8_t b, int n) { return uint8_t((b << n) | (b >> (8 - n))); }

struct Tables {
    uint32_t SBox[256];     // S-box value in the low byte, 0 above: one word load per lookup
    uint32_t InvSBox[256];  // inverse S-box, same layout
    uint32_t Td[256];       // bytes from the lowest: 0e.Si(x), 09.Si(x), 0d.Si(x), 0b.Si(x)
    uint32_t Rcon[11];      // Rcon[j] = x^(j-1) in the low byte; Rcon[0] unused
};

constexpr Tables MakeTables() {
    Tables t{};
    uint8_t sbox[256] = {};
    // Walk the multiplicative group with generator 3: p runs through every non-zero element and
    // q is always its inverse; the S-box is the affine transform of the inverse.
    uint8_t p = 1, q = 1;
    do {
        p = uint8_t(p ^ XTime(p));
        q = uint8_t(q ^ (q << 1));
        q = uint8_t(q ^ (q << 2));
        q = uint8_t(q ^ (q << 4));
        if (q & 0x80) q ^= 0x09;
        sbox[p] = uint8_t(q ^ Rotl8(q, 1) ^ Rotl8(q, 2) ^ Rotl8(q, 3) ^ Rotl8(q, 4) ^ 0x63);
    } while (p != 1);
    sbox[0] = 0x63;
    for (int x = 0; x < 256; ++x) {
        t.SBox[x] = sbox[x];
        t.InvSBox[sbox[x]] = uint32_t(x);
    }
    for (int x = 0; x < 256; ++x) {
        const auto si = uint8_t(t.InvSBox[x]);
        t.Td[x] = uint32_t(GMul(si, 0x0e)) | uint32_t(GMul(si, 0x09)) << 8 |
                  uint32_t(GMul(si, 0x0d)) << 16 | uint32_t(GMul(si, 0x0b)) << 24;
    }
    uint8_t r = 1;
    for (int j = 1; j <= 10; ++j, r = XTime(r)) t.Rcon[j] = r;
    return t;
}

alignas(64) constexpr Tables kTables = MakeTables();
constexpr const uint32_t* SBox = kTables.SBox;
constexpr const uint32_t* InvSBox = kTables.InvSBox;
constexpr const uint32_t* Td = kTables.Td;
constexpr const uint32_t* Rcon = kTables.Rcon;

static_assert(kTables.SBox[0x00] == 0x63 && kTables.SBox[0x53] == 0xed && kTables.SBox[0xff] == 0x16);
static_assert(kTables.InvSBox[0x00] == 0x52 && kTables.InvSBox[0xff] == 0x7d);
static_assert(kTables.Td[0x00] == 0x50a7f451);  // 0e.52, 09.52, 0d.52, 0b.52 from the lowest byte
static_assert(kTables.Rcon[1] == 0x01 && kTables.Rcon[9] == 0x1b && kTables.Rcon[10] == 0x36);

// Little-endian word access at any alignment; one plain load or store on x86-64.
inline uint32_t LoadLE(const uint8_t* p) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap32(w);
    return w;
}

inline void StoreLE(uint8_t* p, uint32_t w) {
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap32(w);
    std::memcpy(p, &w, 4);
}

// ---- Key schedule -------------------------------------------------------------------------------

inline uint32_t SubWord(uint32_t w) {
    return SBox[w & 0xff] | SBox[(w >> 8) & 0xff] << 8 | SBox[(w >> 16) & 0xff] << 16 |
           SBox[w >> 24] << 24;
}

// Fills all N words. The recurrence runs in whole groups of Nk words, which is why the 192- and
// 256-bit arrays carry words past the schedule.
template <int Nk, size_t N>
void ExpandKey(const uint8_t* Key, std::array<uint32_t, N>& W) {
    static_assert(N % Nk == 0);
    for (int i = 0; i < Nk; ++i) W[i] = LoadLE(Key + 4 * i);
    for (size_t i = Nk; i < N; ++i) {
        uint32_t temp = W[i - 1];
        if (i % Nk == 0)
            temp = SubWord(std::rotr(temp, 8)) ^ Rcon[i / Nk];  // RotWord is rotr 8 in this packing
        else if (Nk == 8 && i % 8 == 4)
            temp = SubWord(temp);
        W[i] = W[i - Nk] ^ temp;
    }
}

// InvMixColumns of one column, on all four bytes at once and without tables.
inline uint32_t InvMixColumn(uint32_t w) {
    auto times2 = [](uint32_t x) { return ((x & 0x7f7f7f7fu) << 1) ^ (((x >> 7) & 0x01010101u) * 0x1b); };
    const uint32_t w2 = times2(w), w4 = times2(w2), w8 = times2(w4);
    const uint32_t w9 = w8 ^ w, wb = w2 ^ w9, wd = w4 ^ w9, we = w2 ^ w4 ^ w8;
    return we ^ std::rotr(wb, 8) ^ std::rotr(wd, 16) ^ std::rotr(w9, 24);
}

// Round keys 1 .. Nr-1; round keys 0 and Nr and the words past the schedule stay as they are.
template <int Nr, size_t N>
void ToDecryptionSchedule(std::array<uint32_t, N>& W) {
    for (int i = 4; i < 4 * Nr; ++i) W[i] = InvMixColumn(W[i]);
}

}  // namespace

void ExpandAESKeyForEncryption(const TCipherKey128& Key, TRoundKeys128& RoundKeys) {
    ExpandKey<4>(Key.data(), RoundKeys);
}

void ExpandAESKeyForEncryption(const TCipherKey192& Key, TRoundKeys192& RoundKeys) {
    ExpandKey<6>(Key.data(), RoundKeys);
}

void ExpandAESKeyForEncryption(const TCipherKey256& Key, TRoundKeys256& RoundKeys) {
    ExpandKey<8>(Key.data(), RoundKeys);
}

void ExpandAESKeyForDecryption(TRoundKeys128& RoundKeys) { ToDecryptionSchedule<10>(RoundKeys); }
void ExpandAESKeyForDecryption(TRoundKeys192& RoundKeys) { ToDecryptionSchedule<12>(RoundKeys); }
void ExpandAESKeyForDecryption(TRoundKeys256& RoundKeys) { ToDecryptionSchedule<14>(RoundKeys); }

void ExpandAESKeyForDecryption(const TCipherKey128& Key, TRoundKeys128& RoundKeys) {
    ExpandAESKeyForEncryption(Key, RoundKeys);
    ExpandAESKeyForDecryption(RoundKeys);
}

void ExpandAESKeyForDecryption(const TCipherKey192& Key, TRoundKeys192& RoundKeys) {
    ExpandAESKeyForEncryption(Key, RoundKeys);
    ExpandAESKeyForDecryption(RoundKeys);
}

void ExpandAESKeyForDecryption(const TCipherKey256& Key, TRoundKeys256& RoundKeys) {
    ExpandAESKeyForEncryption(Key, RoundKeys);
    ExpandAESKeyForDecryption(RoundKeys);
}

// ---- Block transform ----------------------------------------------------------------------------

namespace {

// The state is four column words. One table serves all four byte positions: the byte that reaches
// row k of the output column is looked up in Td and rotated left by 8k. Round keys already carry
// InvMixColumns (the decryption schedule), so a middle round is 16 lookups and 4 key words.
//
// The shape of the code below was chosen by measurement; the rounds are bound mostly by the latency
// from one state word to the next, so:
// - bytes 0 and 3 index the table directly (a zero-extending move, a shift), and bytes 1 and 2 as
//   byte offsets: the byte rotated to bits 2..9 and masked, two single-cycle operations with no
//   high-byte register (the forms that read those, or use a shift and a byte move, ran slower);
// - the five terms of a column are xored as a balanced tree with the key word on the unrotated
//   term, so the rotations and the key word add one level, not three. The file is built with
//   -fno-tree-reassoc (decoding/CMakeLists.txt) so that the compiler keeps this grouping instead
//   of folding it back into a chain.

// The word of a 32-bit table at a byte offset (a multiple of 4 below 1024).
[[gnu::always_inline]] inline uint32_t WordAt(const uint32_t* Table, uint32_t ByteOffset) {
    return *reinterpret_cast<const uint32_t*>(reinterpret_cast<const char*>(Table) + ByteOffset);
}

// Byte 1 and byte 2 of a state word as a byte offset into a table of 32-bit words.
[[gnu::always_inline]] inline uint32_t Off1(uint32_t S) { return std::rotr(S, 6) & 0x3fc; }
[[gnu::always_inline]] inline uint32_t Off2(uint32_t S) { return std::rotr(S, 14) & 0x3fc; }

// Byte 0 and byte 3 of a state word as an index, widened so it addresses without a further move.
[[gnu::always_inline]] inline uint64_t Idx0(uint32_t S) { return uint64_t(S) & 0xff; }
[[gnu::always_inline]] inline uint64_t Idx3(uint32_t S) { return uint64_t(S) >> 24; }

// One output column from the four source words (byte k of the k-th) and the key word.
[[gnu::always_inline]] inline uint32_t InvColumn(uint32_t A, uint32_t B, uint32_t C, uint32_t D, uint32_t K) {
    return ((Td[Idx0(A)] ^ K) ^ std::rotl(WordAt(Td, Off1(B)), 8)) ^
           (std::rotl(WordAt(Td, Off2(C)), 16) ^ std::rotl(Td[Idx3(D)], 24));
}

// One middle round: InvShiftRows, InvSubBytes, InvMixColumns and AddRoundKey of round key Rk.
[[gnu::always_inline]] inline void InvRound(const uint32_t (&S)[4], uint32_t (&T)[4], const uint32_t* Rk) {
    const uint32_t s0 = S[0], s1 = S[1], s2 = S[2], s3 = S[3];
    T[0] = InvColumn(s0, s3, s2, s1, Rk[0]);
    T[1] = InvColumn(s1, s0, s3, s2, Rk[1]);
    T[2] = InvColumn(s2, s1, s0, s3, Rk[2]);
    T[3] = InvColumn(s3, s2, s1, s0, Rk[3]);
}

// One output column of the last round: the same byte choice and grouping, the inverse S-box bytes
// shifted into place.
[[gnu::always_inline]] inline uint32_t InvFinalColumn(uint32_t A, uint32_t B, uint32_t C, uint32_t D, uint32_t K) {
    return ((InvSBox[Idx0(A)] ^ K) ^ (WordAt(InvSBox, Off1(B)) << 8)) ^
           ((WordAt(InvSBox, Off2(C)) << 16) ^ (InvSBox[Idx3(D)] << 24));
}

// Last round: InvShiftRows and InvSubBytes, then round key 0; stores the block.
[[gnu::always_inline]] inline void InvFinalRound(const uint32_t (&S)[4], const uint32_t* Rk, uint8_t* Out) {
    const uint32_t s0 = S[0], s1 = S[1], s2 = S[2], s3 = S[3];
    StoreLE(Out + 0, InvFinalColumn(s0, s3, s2, s1, Rk[0]));
    StoreLE(Out + 4, InvFinalColumn(s1, s0, s3, s2, Rk[1]));
    StoreLE(Out + 8, InvFinalColumn(s2, s1, s0, s3, Rk[2]));
    StoreLE(Out + 12, InvFinalColumn(s3, s2, s1, s0, Rk[3]));
}

// First step: the input block with round key Nr (words Rk .. Rk+3).
[[gnu::always_inline]] inline void LoadState(const uint8_t* In, const uint32_t* Rk, uint32_t (&S)[4]) {
    S[0] = LoadLE(In + 0) ^ Rk[0];
    S[1] = LoadLE(In + 4) ^ Rk[1];
    S[2] = LoadLE(In + 8) ^ Rk[2];
    S[3] = LoadLE(In + 12) ^ Rk[3];
}

}  // namespace

// Each body names its round keys at fixed positions, Nr first and 0 last; the state ping-pongs
// between S and T so every round is straight-line code.
void DecryptAES(const TCipherBlock& InBlock, const TRoundKeys128& RoundKeys, TCipherBlock& OutBlock) {
    const uint32_t* rk = RoundKeys.data();
    uint32_t s[4], t[4];
    LoadState(InBlock.data(), rk + 40, s);
    InvRound(s, t, rk + 36);
    InvRound(t, s, rk + 32);
    InvRound(s, t, rk + 28);
    InvRound(t, s, rk + 24);
    InvRound(s, t, rk + 20);
    InvRound(t, s, rk + 16);
    InvRound(s, t, rk + 12);
    InvRound(t, s, rk + 8);
    InvRound(s, t, rk + 4);
    InvFinalRound(t, rk, OutBlock.data());
}

void DecryptAES(const TCipherBlock& InBlock, const TRoundKeys192& RoundKeys, TCipherBlock& OutBlock) {
    const uint32_t* rk = RoundKeys.data();
    uint32_t s[4], t[4];
    LoadState(InBlock.data(), rk + 48, s);
    InvRound(s, t, rk + 44);
    InvRound(t, s, rk + 40);
    InvRound(s, t, rk + 36);
    InvRound(t, s, rk + 32);
    InvRound(s, t, rk + 28);
    InvRound(t, s, rk + 24);
    InvRound(s, t, rk + 20);
    InvRound(t, s, rk + 16);
    InvRound(s, t, rk + 12);
    InvRound(t, s, rk + 8);
    InvRound(s, t, rk + 4);
    InvFinalRound(t, rk, OutBlock.data());
}

void DecryptAES(const TCipherBlock& InBlock, const TRoundKeys256& RoundKeys, TCipherBlock& OutBlock) {
    const uint32_t* rk = RoundKeys.data();
    uint32_t s[4], t[4];
    LoadState(InBlock.data(), rk + 56, s);
    InvRound(s, t, rk + 52);
    InvRound(t, s, rk + 48);
    InvRound(s, t, rk + 44);
    InvRound(t, s, rk + 40);
    InvRound(s, t, rk + 36);
    InvRound(t, s, rk + 32);
    InvRound(s, t, rk + 28);
    InvRound(t, s, rk + 24);
    InvRound(s, t, rk + 20);
    InvRound(t, s, rk + 16);
    InvRound(s, t, rk + 12);
    InvRound(t, s, rk + 8);
    InvRound(s, t, rk + 4);
    InvFinalRound(t, rk, OutBlock.data());
}

// ---- ECB stream loop ----------------------------------------------------------------------------

int32_t Min(int32_t A, int32_t B) { return A < B ? A : B; }

namespace {

// The one loop behind the three expanded-key overloads. Sizes and positions enter as 32-bit
// values; n keeps the signed count through the multiple-of-16 test and is then used unsigned, so a
// negative count runs until Source comes up short.
template <typename TRoundKeys>
void StreamECB(TStream& Source, uint32_t Count, const TRoundKeys& RoundKeys, TStream& Dest) {
    int32_t n;
    if (Count == 0) {
        Source.SetPosition(0);
        n = static_cast<int32_t>(Source.Size());
    } else {
        const uint32_t left = static_cast<uint32_t>(Source.Size()) - static_cast<uint32_t>(Source.Position());
        n = Min(static_cast<int32_t>(Count), static_cast<int32_t>(left));
    }
    if (n == 0) return;
    if (n % 16 != 0) throw EAESError(SInvalidBufferSize);

    TCipherBlock inBlock, outBlock;
    for (uint32_t left = static_cast<uint32_t>(n); left >= 16; left -= 16) {
        if (Source.Read(inBlock.data(), 16) < 16) throw EStreamError(SReadError);
        DecryptAES(inBlock, RoundKeys, outBlock);
        if (Dest.Write(outBlock.data(), 16) < 16) throw EStreamError(SWriteError);
    }
}

}  // namespace

void DecryptAESStreamECB(TStream& Source, uint32_t Count, const TRoundKeys128& RoundKeys, TStream& Dest) {
    StreamECB(Source, Count, RoundKeys, Dest);
}

void DecryptAESStreamECB(TStream& Source, uint32_t Count, const TRoundKeys192& RoundKeys, TStream& Dest) {
    StreamECB(Source, Count, RoundKeys, Dest);
}

void DecryptAESStreamECB(TStream& Source, uint32_t Count, const TRoundKeys256& RoundKeys, TStream& Dest) {
    StreamECB(Source, Count, RoundKeys, Dest);
}

void DecryptAESStreamECB(TStream& Source, uint32_t Count, const TCipherKey128& Key, TStream& Dest) {
    TRoundKeys128 roundKeys;
    ExpandAESKeyForDecryption(Key, roundKeys);
    DecryptAESStreamECB(Source, Count, roundKeys, Dest);
}

void DecryptAESStreamECB(TStream& Source, uint32_t Count, const TCipherKey192& Key, TStream& Dest) {
    TRoundKeys192 roundKeys;
    ExpandAESKeyForDecryption(Key, roundKeys);
    DecryptAESStreamECB(Source, Count, roundKeys, Dest);
}

void DecryptAESStreamECB(TStream& Source, uint32_t Count, const TCipherKey256& Key, TStream& Dest) {
    TRoundKeys256 roundKeys;
    ExpandAESKeyForDecryption(Key, roundKeys);
    DecryptAESStreamECB(Source, Count, roundKeys, Dest);
}
