// Costs of the catalog: loading a pack's catalogs, one thumbnail, a list's worth of thumbnails
// against decoding the same PNGs straight from memory, and the face composition against its two
// image reads alone.
//
// With the embedded packs linked in, the real packs are measured; otherwise a stand-in "res_pack_2"
// of the same shape (1,332 entries, 102 eye thumbnails, 100 faces with masks, line art on
// transparency) and a paper background are made at start-up.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <random>

#include "Graphics.h"
#include "ZipFile.h"
#include "untZentalo.h"
#include "ztCrypt.h"

#ifndef ZT_HAVE_EMBEDDED
#include "PackWriter.h"
#include "Resources.h"
#endif

namespace {

#ifndef ZT_HAVE_EMBEDDED
Bytes encodePicture(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return Bytes(bytes.begin(), bytes.end());
}

// Anti-aliased ink strokes on transparency, like the packs' line art.
QImage lineArt(int w, int h, std::mt19937& rng) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(0);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    std::uniform_real_distribution<double> x(0, w), y(0, h), width(1.5, 5);
    for (int stroke = 0; stroke < 12; ++stroke) {
        p.setPen(QPen(QColor(30, 25, 20), width(rng), Qt::SolidLine, Qt::RoundCap));
        QPainterPath path(QPointF(x(rng), y(rng)));
        path.cubicTo(x(rng), y(rng), x(rng), y(rng), x(rng), y(rng));
        p.drawPath(path);
    }
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QPointF(w * 0.4, h * 0.5), w * 0.05, h * 0.05);
    return image;
}

QImage faceMask(std::mt19937& rng) {
    QImage image(380, 360, QImage::Format_ARGB32);
    image.fill(0);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    std::uniform_real_distribution<double> d(-20, 20);
    p.drawEllipse(QRectF(60 + d(rng), 140, 260, 200));
    p.drawRect(QRectF(140, 300, 100, 60));
    return image;
}

struct StandInPacks {
    Bytes pack, bg, hand;
    StandInPacks() {
        std::mt19937 rng(7);
        std::vector<PlainFile> files;
        std::string catalog = "{\"c\": 8";
        const struct {
            const char* type;
            int count, w, h;
            bool mask;
        } types[] = {{"Face", 100, 380, 360, true},  {"Hair", 100, 600, 740, false}, {"Eye", 102, 300, 120, false},
                     {"Nose", 40, 120, 120, false},  {"Mouth", 100, 300, 160, false}, {"Brow", 60, 300, 100, false},
                     {"Glasses", 30, 340, 140, false}, {"Decor", 80, 340, 480, false}};
        int typeIndex = 0;
        for (const auto& t : types) {
            const std::string folder = t.type, lower = QString(t.type).toLower().toStdString();
            catalog += ", \"" + std::to_string(typeIndex++) + "\": {\"type\": \"" + folder + "\", \"count\": " +
                       std::to_string(t.count);
            for (int i = 1; i <= t.count; ++i) {
                char number[8];
                std::snprintf(number, sizeof number, i < 100 ? "%02d" : "%03d", i);
                const std::string base = "item_" + lower + "_" + number + "_tag";
                const bool small = folder == "Hair" || folder == "Decor";  // keep start-up quick
                files.push_back({folder + "/" + base + ".png", encodePicture(lineArt(small ? 200 : t.w, small ? 200 : t.h, rng), "PNG")});
                files.push_back({folder + "/" + base + "_thumb.png", encodePicture(lineArt(190, 190, rng), "PNG")});
                if (t.mask) files.push_back({folder + "/" + base + "_mask.png", encodePicture(faceMask(rng), "PNG")});
                catalog += ", \"" + std::to_string(i - 1) + "\": {\"id\": " + std::to_string(i) + ", \"fileName\": \"" +
                           base + ".png\", \"thumbFile\": \"" + base + "_thumb.png\", \"maskFile\": \"" +
                           (t.mask ? base + "_mask.png" : "") + "\"}";
            }
            catalog += "}";
        }
        catalog += "}";
        files.insert(files.begin(), {"Resource.json", Bytes(catalog.begin(), catalog.end())});
        pack = BuildPack(files);

        QImage paper(640, 1136, QImage::Format_RGB32);
        paper.fill(QColor(250, 240, 225));
        const std::string bgCatalog =
            R"({"c": 1, "0": {"type": "BG", "count": 1, "0": {"id": 1, "fileName": "item_bg_01.jpg", "thumbFile": "", "maskFile": ""}}})";
        bg = BuildPack({{"BG.json", Bytes(bgCatalog.begin(), bgCatalog.end())},
                        {"BG/item_bg_01.jpg", encodePicture(paper, "JPEG")}});
        const std::string handCatalog = R"({"c": 1, "0": {"type": "Hand", "count": 0}})";
        hand = BuildPack({{"Hand.json", Bytes(handCatalog.begin(), handCatalog.end())}});
        RegisterResource("res_pack_2", pack);
        RegisterResource("res_bg", bg);
        RegisterResource("res_hand", hand);
    }
};
#endif

// The plain bytes of entry Name of pack Resource, decoded outside the timed loop.
QByteArray plainEntry(const char* Resource, const QString& Name) {
    TResourceStream stream(Resource);
    TZipFile zip;
    zip.Open(stream, TZipMode::zmRead);
    for (int i = 0; i < zip.FileCount(); ++i) {
        if (zip.FileName(i) != Name) continue;
        auto stored = zip.Read(i);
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

}  // namespace

#ifdef ZT_HAVE_EMBEDDED
BENCHMARK_CAPTURE(BM_LoadRes, res_pack_1, "res_pack_1")->Unit(benchmark::kMillisecond);
#endif
BENCHMARK_CAPTURE(BM_LoadRes, res_pack_2, "res_pack_2")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetBitmapThumbnail)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThumbnailFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThumbnailPngDecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetBitmapWithMask)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetBitmapWithMaskReadsOnly)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // image format plugins (JPEG)
#ifndef ZT_HAVE_EMBEDDED
    static StandInPacks packs;
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
