// Byte streams of the runtime stand-in: an abstract stream with size, position, read, write and
// seek; a read-only stream over memory it does not own; a growable memory stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
public:
    virtual ~TStream() = default;

    // Read up to Count bytes into Buffer; returns the number read (0 at the end or for Count <= 0).
    virtual int32_t Read(void* Buffer, int32_t Count) = 0;
    // Write up to Count bytes from Buffer; returns the number accepted.
    virtual int32_t Write(const void* Buffer, int32_t Count) = 0;
    // Move the position; returns the new position. Positions beyond the end are allowed.
    virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;

    int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(int64_t Value) { Seek(Value, TSeekOrigin::soBeginning); }
    virtual int64_t Size();
    virtual void SetSize(int64_t NewSize);

    // Whole-buffer transfers: raise EStreamError ("Stream read error" / "Stream write error")
    // when fewer bytes move than asked for.
    void ReadBuffer(void* Buffer, int64_t Count);
    void WriteBuffer(const void* Buffer, int64_t Count);

    // Copy Count bytes from Source's position (Count 0: all of Source from its beginning).
    // Returns the number of bytes copied.
    int64_t CopyFrom(TStream& Source, int64_t Count);
};

// A stream over a block of memory that it does not own; writing is refused.
class TCustomMemoryStream : public TStream {
public:
    TCustomMemoryStream() = default;
    TCustomMemoryStream(const void* Data, int64_t Size) { SetPointer(Data, Size); }

    int32_t Read(void* Buffer, int32_t Count) override;
    int32_t Write(const void* Buffer, int32_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    int64_t Size() override { return size_; }

    const uint8_t* Memory() const { return data_; }

protected:
    void SetPointer(const void* Data, int64_t Size) {
        data_ = static_cast<const uint8_t*>(Data);
        size_ = Size;
    }

    const uint8_t* data_ = nullptr;
    int64_t size_ = 0;
    int64_t pos_ = 0;
};

// A growable in-memory stream that owns its bytes.
//
// Room is taken exactly where the size is known (SetSize, SetCapacity) and grows geometrically only
// for writes past the end, whose final size nobody knows. The bytes live in a block that grows in
// place where the allocator can (a large block is remapped, not copied), and room is not touched
// until content is written into it, so room reserved for a size claimed in vain costs address space,
// not memory.
class TMemoryStream : public TCustomMemoryStream {
public:
    TMemoryStream() = default;
    TMemoryStream(const TMemoryStream&) = delete;
    TMemoryStream& operator=(const TMemoryStream&) = delete;

    int32_t Write(const void* Buffer, int32_t Count) override;
    void SetSize(int64_t NewSize) override;
    void Clear();

    // Room reserved for content without changing Size(); writes up to it do not reallocate.
    int64_t Capacity() const { return capacity_; }
    // Makes the room at least NewCapacity bytes, exactly that much where it grows.
    void SetCapacity(int64_t NewCapacity) { Reserve(NewCapacity); }

    uint8_t* Memory() { return storage_.get(); }
    const uint8_t* Memory() const { return storage_.get(); }
    // The bytes from 0 to Size(), as a copy.
    std::vector<uint8_t> Bytes() const { return {storage_.get(), storage_.get() + size_}; }

private:
    struct FreeBlock {
        void operator()(uint8_t* p) const { std::free(p); }
    };

    // Room for exactly MinCapacity bytes when there is less; raises std::bad_alloc when there is none.
    void Reserve(int64_t MinCapacity);

    std::unique_ptr<uint8_t, FreeBlock> storage_;  // only the first size_ bytes are content
    int64_t capacity_ = 0;
};
