// Hostile archives through the ZIP reader, under libFuzzer. Each input is registered as an embedded
// resource and opened twice, so that the second open reuses the directory parsed by the first; both
// are read entry by entry and must agree, name for name and byte for byte (or failure for failure),
// with a parse of the same bytes as a caller's memory, which is never reused, and with one of a
// stream the reader has to copy. A disagreement aborts:
// it is a finding, as are crashes, leaks and undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "Resources.h"
#include "ZipFile.h"

namespace {

// The entry size the reader accepts here: a fuzz input is small, and a limit in reach lets the
// fuzzer cross it.
constexpr int64_t kMaxEntry = 1 << 20;

// A stream that is not a memory stream, so the reader takes a copy of its bytes.
class ForeignStream : public TStream {
public:
    explicit ForeignStream(const std::vector<uint8_t>& Bytes) : inner_(Bytes.data(), int64_t(Bytes.size())) {}
    int32_t Read(void* Buffer, int32_t Count) override { return inner_.Read(Buffer, Count); }
    int32_t Write(const void*, int32_t) override { return 0; }
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override { return inner_.Seek(Offset, Origin); }

private:
    TCustomMemoryStream inner_;
};

// Everything the reader tells about one archive, failures included, as comparable text.
std::vector<std::string> Describe(TStream& Stream) {
    std::vector<std::string> out;
    TZipFile zip;
    try {
        zip.Open(Stream, TZipMode::zmRead);
    } catch (const std::exception& e) {
        out.push_back(std::string("open failed: ") + e.what());
        return out;
    }
    const int count = zip.FileCount();
    out.push_back("count " + std::to_string(count));
    // Enough entries to cover every path; hostile directories may claim thousands.
    for (int i = 0; i < count && i < 32; ++i) {
        out.push_back(std::string(zip.RawFileName(i)) + " / " + zip.FileName(i).toStdString());
        try {
            auto data = zip.Read(i, kMaxEntry);
            const auto bytes = data->Bytes();
            out.emplace_back(bytes.begin(), bytes.end());
        } catch (const std::exception& e) {
            out.push_back(std::string("read failed: ") + e.what());
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    TCustomMemoryStream callers(bytes.data(), static_cast<int64_t>(bytes.size()));
    const std::vector<std::string> fresh = Describe(callers);
    ForeignStream foreign(bytes);
    if (Describe(foreign) != fresh) {
        std::fprintf(stderr, "a copy of the bytes reads otherwise than the bytes in place\n");
        std::abort();
    }

    RegisterEmbeddedResource("fuzz_zip", bytes);
    {
        // A reader kept open meanwhile, as two handles over one pack may be.
        TResourceStream held("fuzz_zip");
        TZipFile holder;
        try {
            holder.Open(held, TZipMode::zmRead);
        } catch (const std::exception&) {
        }
        for (const char* which : {"first", "reused"}) {
            TResourceStream stream("fuzz_zip");
            if (Describe(stream) != fresh) {
                std::fprintf(stderr, "the %s open of an embedded resource differs from a fresh parse\n", which);
                std::abort();
            }
        }
    }
    UnregisterResource("fuzz_zip");
    return 0;
}
