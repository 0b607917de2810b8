// The resource generator: draws every picture of the four packs and the window artwork, writes
// the catalogs, encodes and packs the entries, and writes one file per resource name into the
// output folder. The same sources always give the same bytes.
//
//   zt_resgen OUTDIR [NAME...]     NAME: a resource name (default: every resource)
//
// Catalog (JSON): {"c": N, "0": {"type": "Face", "count": M, "0": {"id": 1, "fileName": "...",
// "thumbFile": "...", "maskFile": ""}, ...}, ...}; one type object per non-empty folder.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <set>
#include <thread>

#include "Art.h"
#include "PackPlan.h"
#include "PackWriter.h"
#include "Render.h"
#include "RunParallel.h"

namespace {

using gen::Item;
using gen::Pack;
using gen::Part;
using gen::RunParallel;

Bytes ToBytes(const QByteArray& a) { return Bytes(a.begin(), a.end()); }

// Types are gathered in the fixed part order, not the archive order of pack.folders, and empty
// folders are skipped. So a face pack with an empty Hand folder gets no Hand type object, and "c"
// counts only the types listed.
std::string Catalog(const Pack& pack) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
    w.SetIndent(' ', 2);
    std::vector<const gen::Folder*> types;
    for (Part part : {Part::Face, Part::Hair, Part::Eye, Part::Nose, Part::Mouth, Part::Brow, Part::Glasses,
                      Part::Decor, Part::Hand, Part::BG})
        for (const gen::Folder& f : pack.folders)
            if (f.part == part && !f.items.empty()) types.push_back(&f);
    w.StartObject();
    w.Key("c");
    w.Int(static_cast<int>(types.size()));
    for (size_t t = 0; t < types.size(); ++t) {
        // Type objects and entries are keyed by their position as decimal text from "0", since the
        // catalog has no arrays.
        w.Key(std::to_string(t).c_str());
        w.StartObject();
        w.Key("type");
        w.String(gen::PartName(types[t]->part));
        w.Key("count");
        w.Int(static_cast<int>(types[t]->items.size()));
        for (size_t i = 0; i < types[t]->items.size(); ++i) {
            const Item& item = types[t]->items[i];
            w.Key(std::to_string(i).c_str());
            w.StartObject();
            w.Key("id");
            w.Int(item.number);
            w.Key("fileName");
            // An item without a part picture (a "none" choice) is written with an empty
            // "fileName", but it still has a thumbnail.
            w.String(item.FileName().c_str());
            w.Key("thumbFile");
            w.String(item.ThumbName().c_str());
            w.Key("maskFile");
            w.String(item.MaskName().c_str());
            w.EndObject();
        }
        w.EndObject();
    }
    w.EndObject();
    // Uses GetSize rather than relying on a terminator, and adds a trailing newline.
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

// The encoded entries of one item, in archive order: picture, thumbnail, mask.
std::vector<PackEntry> ItemEntries(const Item& item, int styleIndex) {
    const art::PackStyle style = art::StyleForPack(styleIndex);
    const std::string folder = std::string(gen::PartName(item.part)) + "/";
    std::vector<PackEntry> entries;
    auto add = [&](const std::string& name, const QByteArray& data) {
        // Each entry is stored under "Folder/name", but its key input comes from the bare file
        // name without the folder.
        entries.push_back({folder + name, EncodeEntry(ToBytes(data), EntryKeyInput(name))});
    };
    // Stays a null image for "none" items; RenderThumb draws the crossed-out circle for those
    // before it would ever read full.
    QImage full;
    if (item.hasImage) {
        full = gen::RenderPart(item.part, item.number, style);
        // Backgrounds are JPEG and everything else PNG, and the thumbnail below follows the same
        // rule.
        add(item.FileName(), item.part == Part::BG ? gen::EncodeJpeg(full) : gen::EncodePng(full));
    }
    const QImage thumb = gen::RenderThumb(item, style, full);
    add(item.ThumbName(), item.part == Part::BG ? gen::EncodeJpeg(thumb) : gen::EncodePng(thumb));
    // Only faces have hasMask, so only faces add a third entry.
    if (item.hasMask) add(item.MaskName(), gen::EncodePng(gen::RenderMask(item.number, style)));
    return entries;
}

// QSaveFile replaces the target only on commit, so a failed or short write throws and leaves any
// earlier file in place.
void WriteFile(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
}

// name is both the filter key for the command line and the output file name. draw is deferred, so
// pieces that are filtered out are never drawn.
struct ArtPiece {
    std::string name;
    std::function<QImage()> draw;
};

// There are 8 fixed pieces, 14 tab icons and 16 colour swatches, 38 in all.
std::vector<ArtPiece> WindowArt() {
    std::vector<ArtPiece> art = {
        {"res_logo_en", [] { return art::DrawLogo(art::LogoLanguage::English); }},
        {"res_logo_cn", [] { return art::DrawLogo(art::LogoLanguage::Chinese); }},
        {"res_ui_cover_1", [] { return art::DrawCover(1); }},
        {"res_ui_cover_2", [] { return art::DrawCover(2); }},
        {"res_ui_icon", [] { return art::DrawIconPicture(); }},
        {"res_ui_separator", [] { return art::DrawSeparator(); }},
        {"res_ui_thumbback", [] { return art::DrawThumbBack(100); }},
        {"res_ui_thumbback_2x", [] { return art::DrawThumbBack(200); }},
    };
    // The lambdas capture a pointer to a string literal, which stays valid when the task later
    // runs on a worker thread.
    for (const char* tab : {"back", "save", "random", "face", "hair", "brow", "eyes", "nose", "mouth", "glass",
                            "decor", "hand", "bkg", "web"})
        art.push_back({std::string("res_ui_tab_") + tab, [tab] { return art::DrawTabIcon(tab); }});
    for (int n = 1; n <= 16; ++n)
        art.push_back({"res_ui_color_" + std::to_string(n), [n] { return art::DrawSwatch(n); }});
    return art;
}

int Run(const QString& outDir, const std::set<std::string>& only) {
    const auto start = std::chrono::steady_clock::now();
    if (!QDir().mkpath(outDir)) throw std::runtime_error("cannot create " + outDir.toStdString());
    // Fonts are loaded once, before any worker thread starts drawing.
    art::LoadFonts();
    // Names on the command line that match no pack or piece are ignored without a message.
    auto wanted = [&](const std::string& name) { return only.empty() || only.count(name) > 0; };

    std::vector<Pack> packs;
    for (Pack& p : gen::AllPacks())
        if (wanted(p.resourceName)) packs.push_back(std::move(p));
    std::vector<ArtPiece> pieces;
    for (ArtPiece& a : WindowArt())
        if (wanted(a.name)) pieces.push_back(std::move(a));

    // One task per item and per piece of window art; results land in fixed slots, so the order
    // of the archive does not depend on which thread finished first.
    // The last item of each folder goes first: drawing it settles its type's whole thumbnail plan,
    // so the slow plans of all types and packs get under way side by side at the start instead
    // of one after another while the other threads wait.
    std::vector<std::function<void()>> tasks, rest;
    // Indexed by pack, folder and item, and sized fully before any task runs. Each task therefore
    // writes its own slot, and no vector grows while threads are running.
    std::vector<std::vector<std::vector<std::vector<PackEntry>>>> results(packs.size());
    for (size_t p = 0; p < packs.size(); ++p) {
        results[p].resize(packs[p].folders.size());
        for (size_t f = 0; f < packs[p].folders.size(); ++f) {
            const size_t count = packs[p].folders[f].items.size();
            results[p][f].resize(count);
            for (size_t i = 0; i < count; ++i)
                (i + 1 == count ? tasks : rest).push_back(
                    [&, p, f, i] { results[p][f][i] = ItemEntries(packs[p].folders[f].items[i], packs[p].styleIndex); });
        }
    }
    for (auto& task : rest) tasks.push_back(std::move(task));
    for (const ArtPiece& a : pieces)
        tasks.push_back([&, a] { WriteFile(outDir + "/" + QString::fromStdString(a.name), gen::EncodePng(a.draw())); });
    // hardware_concurrency may return 0, so at least one thread is used.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    // A failure here is rethrown after all workers stop, but window-art files already written stay
    // on disk.
    RunParallel(tasks, threads);

    // Packs are assembled only once every item's entries exist, with one task per pack; each task
    // reads only its own results[p].
    std::vector<std::function<void()>> packTasks;
    for (size_t p = 0; p < packs.size(); ++p)
        packTasks.push_back([&, p] {
            const Pack& pack = packs[p];
            const std::string catalog = Catalog(pack);
            std::vector<PackEntry> entries;
            // The catalog is the first entry, at the archive root.
            entries.push_back({pack.catalogName, EncodeEntry(Bytes(catalog.begin(), catalog.end()), EntryKeyInput(pack.catalogName))});
            for (size_t f = 0; f < pack.folders.size(); ++f) {
                // Each folder gets a directory entry with no data before its items, even when the
                // folder is empty.
                entries.push_back({std::string(gen::PartName(pack.folders[f].part)) + "/", {}});
                // The entries are moved out of results, so this pass uses them up.
                for (auto& itemEntries : results[p][f])
                    for (auto& e : itemEntries) entries.push_back(std::move(e));
            }
            const Bytes zip = WritePack(entries);
            WriteFile(outDir + "/" + QString::fromStdString(pack.resourceName),
                      QByteArray(reinterpret_cast<const char*>(zip.data()), static_cast<qsizetype>(zip.size())));
            // Lines from parallel tasks may appear in any order. The count includes the catalog
            // and the directory entries.
            std::printf("%s: %zu entries, %zu bytes\n", pack.resourceName.c_str(), entries.size(), zip.size());
        });
    RunParallel(packTasks, threads);

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("resources generated in %.1f s on %u threads\n", seconds, threads);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Defaults to the offscreen platform so the tool runs without a display, but keeps any value
    // already set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: zt_resgen OUTDIR [RESOURCE_NAME...]\n");
        return 2;
    }
    std::set<std::string> only;
    // Arguments from the third on are resource names, and repeated names collapse into one.
    for (qsizetype i = 2; i < args.size(); ++i) only.insert(args[i].toStdString());
    try {
        // The exit codes are 0 on success, 1 on any thrown error and 2 for wrong usage.
        return Run(args[1], only);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zt_resgen: %s\n", e.what());
        return 1;
    }
}
