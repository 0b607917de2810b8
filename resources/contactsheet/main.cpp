// Contact sheets of the embedded packs, for judging the artwork by eye.
//
//   zt_contact_sheet [OUTDIR [SEED]]     OUTDIR default "contact-sheets", SEED default 1
//
// Writes into OUTDIR:
//   pack<N>-faces.png          24 random faces of pack N (6 x 4, each at half size), composed as
//                              the editor composes its canvas, with the item numbers underneath;
//   pack<N>-thumbs-<type>.png  every thumbnail of a part type of pack N with its number and tag;
//   shared-thumbs-bg.png, shared-thumbs-hand.png   the same for the shared backgrounds and hands;
//   pack-choice.png            the two covers side by side with their logos laid over them as the
//                              pack choice window lays them, at its size and at twice its size.
// Thumbnails that look nearly the same as another of their sheet (see ThumbHash.h) are framed in
// red and named on the console.
//
// Everything is read through the real catalog (TFaceRes) from the packs linked into this program,
// so the sheets show exactly what the editor would show.
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "../art/CoverLogo.h"
#include "../art/ThumbHash.h"
#include "../generator/RunParallel.h"
#include "Resources.h"
#include "untZentalo.h"

namespace {

constexpr int kCanvasW = 640, kCanvasH = 1136;
constexpr int kFaceCols = 6, kFaceRows = 4;
constexpr int kCellW = kCanvasW / 2, kCellH = kCanvasH / 2, kCaptionH = 48;
constexpr int kThumbCols = 10, kThumbCell = 120, kThumbCaptionH = 20;

const QColor kSheetColor(0x40, 0x40, 0x40);  // the editor's window grey

std::mutex consoleLock;

// The canvas layers bottom to top, with how each picture fills its box.
struct Layer {
    TYPE_FACE_ITEM type;
    bool fit;  // keep the picture's proportions, centred; otherwise stretched over the box
};
constexpr Layer kLayers[] = {{fiBG, true},    {fiBrow, false}, {fiEye, false},  {fiGlasses, false},
                             {fiHair, false}, {fiHand, true},  {fiNose, false}, {fiFace, false},
                             {fiMouth, false}, {fiDecor, false}};

QRectF LayerBox(TYPE_FACE_ITEM type) {
    const STRU_FACE_ITEM_LAYOUT_ROW& row = FACE_ITEM_LAYOUT[type];
    return QRectF(row.miX, row.miY, row.miWidth, row.miHeight);
}

QRectF Placed(QSizeF size, const QRectF& box, bool fit) {
    if (!fit || size.isEmpty()) return box;
    const qreal k = std::min(box.width() / size.width(), box.height() / size.height());
    const QSizeF s = size * k;
    return QRectF(box.center() - QPointF(s.width() / 2, s.height() / 2), s);
}

int Count(TFaceRes& res, TYPE_FACE_ITEM type) {
    const auto* items = res.FaceItems(type);
    return items ? items->Count() : 0;
}

// "07" or "07 bob": the entry's number and the tag letters of its file name.
QString Label(TFaceRes& res, TYPE_FACE_ITEM type, int index) {
    const PSTRU_FACE_ITEM_DATA d = res.FaceItems(type)->At(index);
    const QString name = QString::fromStdString(d->msThumb);  // item_<type>_<nn>[_<tag>]_thumb.<ext>
    const QStringList parts = name.section('.', 0, 0).split('_');
    QString label = QStringLiteral("%1").arg(d->miID, 2, 10, QChar('0'));
    if (parts.size() == 5) label += ' ' + parts[3];
    return label;
}

// One face: the ten layers of the choice Picks (an entry index per type) on a transparent canvas.
QImage ComposeFace(TFaceRes& res, const int (&picks)[FACE_ITEM_COUNT]) {
    QImage canvas(kCanvasW, kCanvasH, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    TBitmap background;
    res.GetBitmap(background, fiBG, picks[fiBG], ifFile);
    for (const Layer& layer : kLayers) {
        TBitmap bitmap;
        if (layer.type == fiBG)
            bitmap.Assign(background);
        else if (layer.type == fiFace)
            res.GetBitmapWithMask(bitmap, background, fiFace, picks[fiFace], ifFile, 0);
        else
            res.GetBitmap(bitmap, layer.type, picks[layer.type], ifFile);
        if (bitmap.IsEmpty()) continue;
        const QImage& img = bitmap.Image();
        p.drawImage(Placed(img.size(), LayerBox(layer.type), layer.fit), img);
    }
    return canvas;
}

void Save(const QImage& img, const QString& path) {
    if (!img.save(path)) throw std::runtime_error("cannot write " + path.toStdString());
    std::lock_guard guard(consoleLock);
    std::printf("%s\n", qPrintable(path));
}

void FacesSheet(int pack, unsigned seed, const QString& outDir) {
    TFaceRes res;
    res.LoadRes(QStringLiteral("res_pack_%1").arg(pack));
    std::mt19937 rng(seed * 7919u + unsigned(pack));
    auto pick = [&](TYPE_FACE_ITEM type) {
        const int n = Count(res, type);
        return n > 0 ? std::uniform_int_distribution<int>(0, n - 1)(rng) : 0;
    };

    QImage sheet(kFaceCols * kCellW, kFaceRows * (kCellH + kCaptionH), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(kSheetColor);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font;
    font.setPixelSize(12);
    p.setFont(font);
    for (int n = 0; n < kFaceCols * kFaceRows; ++n) {
        int picks[FACE_ITEM_COUNT] = {};
        for (int t = 0; t < FACE_ITEM_COUNT; ++t) picks[t] = pick(TYPE_FACE_ITEM(t));
        // Entry 0 of glasses and decoration is "none"; let a third of the faces go without.
        for (TYPE_FACE_ITEM t : {fiGlasses, fiDecor})
            if (std::uniform_int_distribution<int>(0, 2)(rng) == 0) picks[t] = 0;

        const QImage face = ComposeFace(res, picks);
        const QRect cell((n % kFaceCols) * kCellW, (n / kFaceCols) * (kCellH + kCaptionH), kCellW, kCellH);
        p.drawImage(cell, face);
        auto id = [&](TYPE_FACE_ITEM t) { return Label(res, t, picks[t]); };
        const QString lines[] = {
            QStringLiteral("face %1   hair %2   brow %3").arg(id(fiFace), id(fiHair), id(fiBrow)),
            QStringLiteral("eye %1   nose %2   mouth %3").arg(id(fiEye), id(fiNose), id(fiMouth)),
            QStringLiteral("glass %1   decor %2   hand %3   bg %4").arg(id(fiGlasses), id(fiDecor), id(fiHand), id(fiBG)),
        };
        p.setPen(QColor(0xE0, 0xE0, 0xE0));
        for (int l = 0; l < 3; ++l)
            p.drawText(QRect(cell.left() + 4, cell.bottom() + 1 + l * kCaptionH / 3, kCellW - 8, kCaptionH / 3),
                       Qt::AlignLeft | Qt::AlignVCenter, lines[l]);
    }
    p.end();
    Save(sheet, QStringLiteral("%1/pack%2-faces.png").arg(outDir).arg(pack));
}

void ThumbSheet(const QString& packRes, TYPE_FACE_ITEM type, const QString& file) {
    TFaceRes res;
    res.LoadRes(packRes);
    const int count = Count(res, type);
    if (count == 0) return;
    std::vector<QImage> thumbs(static_cast<size_t>(count));
    std::vector<uint64_t> hashes(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        TBitmap bmp;
        res.GetBitmap(bmp, type, i, ifThumb);
        thumbs[size_t(i)] = bmp.Image();
        hashes[size_t(i)] = thumbhash::DifferenceHash(bmp.Image());
    }
    std::vector<bool> alike(static_cast<size_t>(count));
    QStringList pairs;
    for (int a = 0; a < count; ++a)
        for (int b = a + 1; b < count; ++b)
            if (const int d = thumbhash::Distance(hashes[size_t(a)], hashes[size_t(b)]); d <= thumbhash::kNearIdentical) {
                alike[size_t(a)] = alike[size_t(b)] = true;
                pairs << QStringLiteral("%1~%2(%3)").arg(Label(res, type, a), Label(res, type, b)).arg(d);
            }

    const int rows = (count + kThumbCols - 1) / kThumbCols;
    QImage sheet(kThumbCols * kThumbCell, rows * (kThumbCell + kThumbCaptionH), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(kSheetColor);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font;
    font.setPixelSize(13);
    p.setFont(font);
    for (int i = 0; i < count; ++i) {
        const QRect cell((i % kThumbCols) * kThumbCell, (i / kThumbCols) * (kThumbCell + kThumbCaptionH), kThumbCell,
                         kThumbCell);
        const QRect frame = cell.adjusted(4, 4, -4, -4);
        p.fillRect(frame, QColor(0xEE, 0xEE, 0xEE));
        p.setPen(QPen(alike[size_t(i)] ? QColor(Qt::red) : QColor(0xB0, 0xB0, 0xB0), alike[size_t(i)] ? 3 : 1));
        p.drawRect(frame);
        const QImage& t = thumbs[size_t(i)];
        if (!t.isNull()) p.drawImage(Placed(t.size(), QRectF(frame.adjusted(3, 3, -3, -3)), true), t);
        p.setPen(alike[size_t(i)] ? QColor(0xFF, 0x80, 0x80) : QColor(0xE0, 0xE0, 0xE0));
        p.drawText(QRect(cell.left(), cell.bottom(), kThumbCell, kThumbCaptionH), Qt::AlignHCenter | Qt::AlignTop,
                   Label(res, type, i));
    }
    p.end();
    Save(sheet, file);
    if (!pairs.isEmpty()) {
        constexpr qsizetype kShown = 12;
        const QString shown = pairs.mid(0, kShown).join(' ') + (pairs.size() > kShown ? QStringLiteral(" ...") : QString());
        std::lock_guard guard(consoleLock);
        std::printf("  %lld near-identical pairs in %s: %s\n", static_cast<long long>(pairs.size()),
                    qPrintable(QFileInfo(file).fileName()), qPrintable(shown));
    }
}

QImage EmbeddedPicture(const char* name) {
    TResourceStream stream(name);
    QImage img;
    if (!img.loadFromData(stream.Memory(), static_cast<int>(stream.Size()), "PNG"))
        throw std::runtime_error(std::string("cannot read the picture ") + name);
    return img;
}

// The pack choice window as it shows: the covers side by side, each with the half transparent,
// tilted logo over it; once at the window's size and once at twice that, on the sheet grey.
void PackChoiceSheet(const QString& file) {
    constexpr int kW = 568, kH = 468, kGap = 24;
    const QImage icon = EmbeddedPicture("res_ui_icon");
    QImage window(kW, kH, QImage::Format_ARGB32_Premultiplied);
    window.fill(Qt::transparent);
    {
        QPainter p(&window);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        for (int pack : {1, 2}) {
            const QPointF at((pack - 1) * 284, 0);
            p.resetTransform();
            p.setOpacity(1);
            p.drawImage(at, EmbeddedPicture(pack == 1 ? "res_ui_cover_1" : "res_ui_cover_2"));
            p.setTransform(art::LogoOnCover(pack) * QTransform::fromTranslate(at.x(), at.y()));
            p.setOpacity(art::kLogoOpacity);
            p.drawImage(0, 0, icon);
        }
    }
    QImage sheet(kGap * 3 + kW * 3, kGap * 2 + kH * 2, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(kSheetColor);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(kGap, kGap, window);
    p.drawImage(QRect(kGap * 2 + kW, kGap, kW * 2, kH * 2), window);
    p.end();
    Save(sheet, file);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString outDir = args.size() > 1 ? args[1] : QStringLiteral("contact-sheets");
    bool ok = true;
    const unsigned seed = args.size() > 2 ? args[2].toUInt(&ok) : 1u;
    if (args.size() > 3 || !ok) {
        std::fprintf(stderr, "usage: zt_contact_sheet [OUTDIR [SEED]]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        if (!QDir().mkpath(outDir)) throw std::runtime_error("cannot create " + outDir.toStdString());
        std::vector<std::function<void()>> tasks;
        for (int pack : {1, 2}) {
            tasks.push_back([=] { FacesSheet(pack, seed, outDir); });
            for (TYPE_FACE_ITEM type : {fiFace, fiHair, fiBrow, fiEye, fiNose, fiMouth, fiGlasses, fiDecor}) {
                const QString file = QStringLiteral("%1/pack%2-thumbs-%3.png")
                                         .arg(outDir)
                                         .arg(pack)
                                         .arg(QString::fromLatin1(FACE_ITEM_NAMES[type]).toLower());
                tasks.push_back([=] { ThumbSheet(QStringLiteral("res_pack_%1").arg(pack), type, file); });
            }
        }
        for (TYPE_FACE_ITEM type : {fiBG, fiHand}) {
            const QString file =
                QStringLiteral("%1/shared-thumbs-%2.png").arg(outDir, QString::fromLatin1(FACE_ITEM_NAMES[type]).toLower());
            tasks.push_back([=] { ThumbSheet(QStringLiteral("res_pack_1"), type, file); });
        }
        tasks.push_back([=] { PackChoiceSheet(outDir + QStringLiteral("/pack-choice.png")); });
        gen::RunParallel(tasks, std::thread::hardware_concurrency());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zt_contact_sheet: %s\n", e.what());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("contact sheets (seed %u) written to %s in %.1f s\n", seed, qPrintable(outDir), seconds);
    return 0;
}
