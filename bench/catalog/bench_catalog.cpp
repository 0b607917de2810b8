// Costs of the catalog: loading a pack's catalogs, one thumbnail, a list's worth of thumbnails
// against decoding the same PNGs straight from memory, and the face composition against its two
// image reads alone, measured on the embedded packs; loading catalogs of many type objects, whose
// cost per object must not grow with their number; and a tab's reads on a hostile catalog and pack,
// whose cost per thumbnail must not grow with the tab.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <chrono>

#include "Graphics.h"
#include "PackWriter.h"
#include "Resources.h"
#include "ZipFile.h"
#include "untZentalo.h"
#include "ztCrypt.h"

namespace {

// The plain bytes of entry Name of pack Resource, decoded outside the timed loop.
QByteArray plainEntry(const char* Resource, const QString& Name) {
    TResourceStream stream(Resource);
    TZipFile zip;
    zip.Open(stream, TZipMode::zmRead);
    for (int i = 0; i < zip.FileCount(); ++i) {
        if (zip.FileName(i) != Name) continue;
        auto stored = zip.Read(i, kMaxStoredEntrySize);
        std::string key;
        GenKey(Name.mid(Name.indexOf('/') + 1).toLower(), key);
        TMemoryStream plain;
        ZentaloAESDecompress(*stored, plain, key, 2);
        return QByteArray(reinterpret_cast<const char*>(plain.Memory()), static_cast<qsizetype>(plain.Size()));
    }
    return {};
}

void BM_LoadRes(benchmark::State& state, const char* pack) {
    for (auto _ : state) {
        TFaceRes res;
        res.LoadRes(pack);
        benchmark::DoNotOptimize(res.FaceItems(fiFace));
    }
}

void BM_GetBitmapThumbnail(benchmark::State& state) {
    TFaceRes res;
    res.LoadRes("res_pack_2");
    TBitmap b;
    for (auto _ : state) res.GetBitmap(b, fiEye, 0, ifThumb);
}

void BM_ThumbnailFill(benchmark::State& state) {
    TFaceRes res;
    res.LoadRes("res_pack_2");
    const int n = res.FaceItems(fiEye)->Count();
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            TBitmap b;
            res.GetBitmap(b, fiEye, i, ifThumb);
        }
    }
    state.counters["thumbnails"] = n;
}

void BM_ThumbnailPngDecodeOnly(benchmark::State& state) {
    TFaceRes res;
    res.LoadRes("res_pack_2");
    std::vector<QByteArray> pngs;
    for (int i = 0; i < res.FaceItems(fiEye)->Count(); ++i)
        pngs.push_back(plainEntry("res_pack_2", "Eye/" + res.ItemResName(fiEye, i, ifThumb)));
    for (auto _ : state)
        for (const QByteArray& png : pngs) benchmark::DoNotOptimize(QImage::fromData(png));
    state.counters["thumbnails"] = static_cast<double>(pngs.size());
}

void BM_GetBitmapWithMask(benchmark::State& state) {
    TFaceRes res;
    res.LoadRes("res_pack_2");
    TBitmap bkg, box;
    res.GetBitmap(bkg, fiBG, 0, ifFile);
    for (auto _ : state) res.GetBitmapWithMask(box, bkg, fiFace, 3, ifFile, 0xFF336699);
}

void BM_GetBitmapWithMaskReadsOnly(benchmark::State& state) {
    TFaceRes res;
    res.LoadRes("res_pack_2");
    for (auto _ : state) {
        TBitmap image, mask;
        res.GetBitmap(image, fiFace, 3, ifFile);
        res.GetBitmap(mask, fiFace, 3, ifMask);
    }
}

// A face-part pack whose catalog holds N type objects of one entry each, registered as "bench_many".
class ManyTypeObjects {
public:
    explicit ManyTypeObjects(int N) {
        std::string text = "{\"c\": " + std::to_string(N);
        for (int i = 0; i < N; ++i)
            text += ", \"" + std::to_string(i) + "\": {\"type\": \"Eye\", \"count\": 1, \"0\": {\"id\": " +
                    std::to_string(i) + R"(, "fileName": "e.png", "thumbFile": "e_t.png", "maskFile": ""}})";
        text += "}";
        pack_ = BuildPack({{"Resource.json", Bytes(text.begin(), text.end())}});
        RegisterResource("bench_many", pack_);
    }
    ~ManyTypeObjects() { UnregisterResource("bench_many"); }

private:
    Bytes pack_;
};

// LoadRes of a pack with state.range(0) type objects (and the embedded backgrounds and hands).
void BM_LoadResTypeObjects(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    const ManyTypeObjects pack(n);
    for (auto _ : state) {
        TFaceRes res;
        res.LoadRes("bench_many");
        benchmark::DoNotOptimize(res.FaceItems(fiEye));
    }
    // Seconds per type object: the same at every size when loading is linear.
    state.counters["per_object"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
}

// An embedded face-part pack "bench_tab": a catalog of N empty "Face" type objects, then one "Eye"
// type object of N entries, each naming its own thumbnail; and the N thumbnails, 16 bytes each.
// Nothing is decoded in the fill's reads, so the thumbnails need not be encoded. N stays below the
// 65,535 entries of an archive without ZIP64 records.
class HostileTab {
public:
    explicit HostileTab(int N) {
        std::string text = "{\"c\": " + std::to_string(N + 1);
        for (int i = 0; i < N; ++i) text += ", \"" + std::to_string(i) + "\": {\"type\": \"Face\", \"count\": 0}";
        text += ", \"" + std::to_string(N) + "\": {\"type\": \"Eye\", \"count\": " + std::to_string(N);
        for (int i = 0; i < N; ++i)
            text += ", \"" + std::to_string(i) + "\": {\"id\": 0, \"fileName\": \"\", \"thumbFile\": \"" +
                    std::to_string(i) + ".png\", \"maskFile\": \"\"}";
        text += "}}";
        std::vector<PackEntry> entries{{"Resource.json", EncodeEntry(Bytes(text.begin(), text.end()), "resource.json")},
                                       {"Eye/", {}}};
        for (int i = 0; i < N; ++i) entries.push_back({"Eye/" + std::to_string(i) + ".png", Bytes(16, 0)});
        pack_ = WritePack(entries);
        RegisterEmbeddedResource("bench_tab", pack_);
    }
    ~HostileTab() { UnregisterResource("bench_tab"); }

private:
    Bytes pack_;
};

// The reads of a tab click (TfrmZentalo::ReadThumbnails) on a tab of state.range(0) entries.
void BM_TabReadsHostile(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    const HostileTab pack(n);
    TFaceRes res;
    res.LoadRes("bench_tab");
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(res.ReadImage(fiEye, i, ifThumb));
    }
    // Seconds per thumbnail: the same at every size when a tab click is linear.
    state.counters["per_thumbnail"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                        benchmark::Counter::kInvert);
}

// The two goals as ratios, each side timed alternately within one run so that a busy machine slows
// both alike: the thumbnail fill over the plain PNG decoding of the same pictures, and the
// composition's pixel work (all but its two reads) over those two reads.
void BM_Ratios(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    TFaceRes res;
    res.LoadRes("res_pack_2");
    std::vector<QByteArray> pngs;
    for (int i = 0; i < res.FaceItems(fiEye)->Count(); ++i)
        pngs.push_back(plainEntry("res_pack_2", "Eye/" + res.ItemResName(fiEye, i, ifThumb)));
    TBitmap bkg, box;
    res.GetBitmap(bkg, fiBG, 0, ifFile);
    Clock::duration fill{}, decode{}, compose{}, reads{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < static_cast<int>(pngs.size()); ++i) {
            TBitmap b;
            res.GetBitmap(b, fiEye, i, ifThumb);
        }
        const auto t1 = Clock::now();
        for (const QByteArray& png : pngs) benchmark::DoNotOptimize(QImage::fromData(png));
        const auto t2 = Clock::now();
        for (int k = 0; k < 10; ++k) res.GetBitmapWithMask(box, bkg, fiFace, 3, ifFile, 0xFF336699);
        const auto t3 = Clock::now();
        for (int k = 0; k < 10; ++k) {
            TBitmap image, mask;
            res.GetBitmap(image, fiFace, 3, ifFile);
            res.GetBitmap(mask, fiFace, 3, ifMask);
        }
        const auto t4 = Clock::now();
        fill += t1 - t0;
        decode += t2 - t1;
        compose += t3 - t2;
        reads += t4 - t3;
    }
    state.counters["fill_over_decode"] = double(fill.count()) / double(decode.count());
    state.counters["pixelwork_over_reads"] = double((compose - reads).count()) / double(reads.count());
}

}  // namespace

BENCHMARK_CAPTURE(BM_LoadRes, res_pack_1, "res_pack_1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadRes, res_pack_2, "res_pack_2")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetBitmapThumbnail)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThumbnailFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThumbnailPngDecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetBitmapWithMask)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetBitmapWithMaskReadsOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadResTypeObjects)->Arg(20'000)->Arg(320'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabReadsHostile)->Arg(8'000)->Arg(64'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ratios)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // image format plugins (JPEG)
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
