/*
 * Byte streams backed by virtual Read, Write and Seek. The whole-buffer transfers, Size and
 * CopyFrom are built only on those three, so each subclass supplies just them. TCustomMemoryStream
 * reads from a block it does not own, and its position may run past the end or below zero.
 * TMemoryStream owns a growable block and zero-fills any gap a write or SetSize opens.
 */
#include "Classes.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Exceptions.h"

namespace {

// A block copy of the decryption (16 bytes per call) is the hot case: a copy whose size is known
// at compile time is inlined, any other size is a library call.
inline void CopyBytes(void* Dest, const void* Source, size_t Count) {
    if (Count == 16)
        std::memcpy(Dest, Source, 16);
    else
        std::memcpy(Dest, Source, Count);
}

}  // namespace

// Seeks to the end and back, so the caller's position is kept; the end offset is the size.
int64_t TStream::Size() {
    const int64_t pos = Seek(0, TSeekOrigin::soCurrent);
    const int64_t end = Seek(0, TSeekOrigin::soEnd);
    Seek(pos, TSeekOrigin::soBeginning);
    return end;
}

void TStream::SetSize(int64_t) { throw EStreamError("Stream does not support resizing"); }

void TStream::ReadBuffer(void* Buffer, int64_t Count) {
    auto* p = static_cast<uint8_t*>(Buffer);
    while (Count > 0) {
        // Read takes an int32_t count, so a larger request goes in pieces of at most INT32_MAX
        // bytes, and each piece must come back complete.
        const int32_t chunk = static_cast<int32_t>(std::min<int64_t>(Count, INT32_MAX));
        const int32_t n = Read(p, chunk);
        if (n != chunk) throw EStreamError("Stream read error");
        p += n;
        Count -= n;
    }
}

void TStream::WriteBuffer(const void* Buffer, int64_t Count) {
    const auto* p = static_cast<const uint8_t*>(Buffer);
    while (Count > 0) {
        const int32_t chunk = static_cast<int32_t>(std::min<int64_t>(Count, INT32_MAX));
        const int32_t n = Write(p, chunk);
        if (n != chunk) throw EStreamError("Stream write error");
        p += n;
        Count -= n;
    }
}

int64_t TStream::CopyFrom(TStream& Source, int64_t Count) {
    // A count of zero means the whole source: it is rewound first and its size is read, whatever
    // position it had.
    if (Count == 0) {
        Source.SetPosition(0);
        Count = Source.Size();
    }
    const int64_t total = Count;
    // Copies through a 64 KiB stack buffer; for example, 150000 bytes go as 65536, 65536 and
    // 18928, and any short piece raises EStreamError through ReadBuffer or WriteBuffer.
    uint8_t buffer[64 * 1024];
    while (Count > 0) {
        const int32_t chunk = static_cast<int32_t>(std::min<int64_t>(Count, sizeof buffer));
        Source.ReadBuffer(buffer, chunk);
        WriteBuffer(buffer, chunk);
        Count -= chunk;
    }
    return total;
}

int32_t TCustomMemoryStream::Read(void* Buffer, int32_t Count) {
    // A position before the start or at or past the end yields 0 bytes rather than an error, so
    // ReadBuffer turns it into "Stream read error".
    if (Count <= 0 || pos_ < 0 || pos_ >= size_) return 0;
    const int64_t n = std::min<int64_t>(Count, size_ - pos_);
    CopyBytes(Buffer, data_ + pos_, static_cast<size_t>(n));
    pos_ += n;
    return static_cast<int32_t>(n);
}

int32_t TCustomMemoryStream::Write(const void*, int32_t) {
    throw EStreamError("Stream write error");
}

// No clamping: the position may go negative or past the end, and Read and Write treat those cases
// themselves.
int64_t TCustomMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
    switch (Origin) {
        case TSeekOrigin::soBeginning: pos_ = Offset; break;
        case TSeekOrigin::soCurrent: pos_ += Offset; break;
        case TSeekOrigin::soEnd: pos_ = size_ + Offset; break;
    }
    return pos_;
}

void TMemoryStream::Reserve(int64_t MinCapacity) {
    if (MinCapacity <= capacity_) return;
    // A capacity that size_t cannot hold is refused before realloc, which would otherwise receive
    // a truncated size.
    if (static_cast<uint64_t>(MinCapacity) > SIZE_MAX) throw std::bad_alloc();
    void* grown = std::realloc(storage_.get(), static_cast<size_t>(MinCapacity));
    if (!grown) throw std::bad_alloc();
    (void)storage_.release();  // realloc took the old block over
    storage_.reset(static_cast<uint8_t*>(grown));
    capacity_ = MinCapacity;
    data_ = storage_.get();
}

int32_t TMemoryStream::Write(const void* Buffer, int32_t Count) {
    if (Count <= 0 || pos_ < 0) return 0;
    // Growth example: an empty stream writing 10 bytes reserves max(10, 0, 4096) = 4096; later
    // reaching 5000 reserves max(5000, 8192, 4096) = 8192.
    const int64_t end = pos_ + Count;
    // Appending: the final size is unknown, so the room grows geometrically to keep appends cheap.
    if (end > capacity_) Reserve(std::max({end, capacity_ * 2, int64_t{4096}}));
    // A write past the end leaves no stale bytes from an earlier, larger content in the gap.
    if (pos_ > size_) std::memset(Memory() + size_, 0, static_cast<size_t>(pos_ - size_));
    CopyBytes(Memory() + pos_, Buffer, static_cast<size_t>(Count));
    pos_ = end;
    if (end > size_) size_ = end;
    return Count;
}

// A negative size counts as 0; room is reserved exactly, new bytes are zeroed, and a position past
// the new end is pulled back to it.
void TMemoryStream::SetSize(int64_t NewSize) {
    if (NewSize < 0) NewSize = 0;
    Reserve(NewSize);
    if (NewSize > size_) std::memset(Memory() + size_, 0, static_cast<size_t>(NewSize - size_));
    size_ = NewSize;
    if (pos_ > size_) pos_ = size_;
}

void TMemoryStream::Clear() {
    storage_.reset();
    capacity_ = 0;
    data_ = nullptr;
    size_ = 0;
    pos_ = 0;
}
