// Opening a pack of 1,330 folder entries (188 KB once 2,978 copies of its end record follow it, as
// a hostile tail holds them): through the ZIP reader, which refuses such a tail before libzip sees
// it, and through libzip alone, which reads the whole directory once per copy.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <stdexcept>
#include <string>

#include "Classes.h"
#include "PackWriter.h"
#include "ZipFile.h"

namespace {

const Bytes& Pack(int Copies) {
    static const Bytes plain = [] {
        std::vector<PackEntry> folders;
        for (int i = 0; i < 1330; ++i) folders.push_back({"Dir" + std::to_string(10000 + i).substr(1) + "/", {}});
        return WritePack(folders);
    }();
    static const Bytes hostile = AppendEndRecords(plain, 2978);
    return Copies == 0 ? plain : hostile;
}

void BM_ZipFileOpen(benchmark::State& state) {
    const Bytes& pack = Pack(int(state.range(0)));
    bool refused = false;
    for (auto _ : state) {
        TCustomMemoryStream stream(pack.data(), int64_t(pack.size()));
        TZipFile zip;
        try {
            zip.Open(stream, TZipMode::zmRead);
        } catch (const EZipException&) {
            refused = true;
        }
        benchmark::DoNotOptimize(zip.FileCount());
    }
    state.SetLabel(std::to_string(pack.size()) + " bytes, " + (refused ? "refused" : "opened"));
}

void BM_LibzipOpen(benchmark::State& state) {
    const Bytes& pack = Pack(int(state.range(0)));
    for (auto _ : state) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(pack.data(), pack.size(), 0, &error);
        zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
        if (!zip) throw std::runtime_error(zip_error_strerror(&error));
        benchmark::DoNotOptimize(zip_get_num_entries(zip, 0));
        zip_discard(zip);
        zip_error_fini(&error);
    }
    state.SetLabel(std::to_string(pack.size()) + " bytes");
}

}  // namespace

BENCHMARK(BM_ZipFileOpen)->Arg(0)->Arg(2978)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibzipOpen)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibzipOpen)->Arg(2978)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
