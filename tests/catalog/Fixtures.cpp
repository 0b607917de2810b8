/*
 * Builds fixture packs in memory for the catalog tests. PNG pictures come from QImage, and catalog
 * JSON is built as text by nesting Entry inside TypeObject inside Catalog. BuildPack packs them,
 * and ScopedResource registers the result under a resource name until it is destroyed. SidePacks
 * uses these helpers to supply "res_bg" and "res_hand", which a test replaces only where it passes
 * its own catalog or files.
 */
#include "Fixtures.h"

#include <QBuffer>
#include <cstdio>
#include <cstdlib>

namespace fixtures {

// Converts to ARGB32 before saving, so premultiplied or other formats are stored as straight-alpha
// PNG.
Bytes Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
    return Bytes(bytes.begin(), bytes.end());
}

Bytes Png(int W, int H, TAlphaColor Color) {
    QImage image(W, H, QImage::Format_ARGB32);
    image.fill(Color);
    return Png(image);
}

// Registration uses the member data_, not the moved-from parameter, so the registered bytes are
// the ones this object holds for its whole life.
ScopedResource::ScopedResource(std::string Name, Bytes Data) : name_(std::move(Name)), data_(std::move(Data)) {
    RegisterResource(name_, data_);
}

ScopedResource::~ScopedResource() { UnregisterResource(name_); }

// Names are pasted in without escaping, so they must not contain quotes or backslashes if the
// result is to stay valid JSON.
std::string Entry(int Id, const std::string& File, const std::string& Thumb, const std::string& Mask) {
    return "{\"id\": " + std::to_string(Id) + ", \"fileName\": \"" + File + "\", \"thumbFile\": \"" + Thumb +
           "\", \"maskFile\": \"" + Mask + "\"}";
}

std::string TypeObject(const std::string& Type, const std::vector<std::string>& Entries) {
    std::string s = "{\"type\": \"" + Type + "\", \"count\": " + std::to_string(Entries.size());
    // Keys run "0", "1", ... in the given order, and "count" equals Entries.size(). For example,
    // one entry gives {"type": "BG", "count": 1, "0": ...}.
    for (size_t i = 0; i < Entries.size(); ++i) s += ", \"" + std::to_string(i) + "\": " + Entries[i];
    return s + "}";
}

std::string Catalog(const std::vector<std::string>& TypeObjects) {
    std::string s = "{\"c\": " + std::to_string(TypeObjects.size());
    for (size_t i = 0; i < TypeObjects.size(); ++i) s += ", \"" + std::to_string(i) + "\": " + TypeObjects[i];
    return s + "}";
}

namespace {

// The catalog entry comes first. An empty Catalog falls back to DefaultCatalog, and an empty Files
// list falls back to DefaultFile. So a test that gives a catalog but no files still gets the
// default picture.
Bytes sidePack(const char* CatalogName, const std::string& Catalog, std::vector<PlainFile> Files,
               const std::string& DefaultCatalog, PlainFile DefaultFile) {
    std::vector<PlainFile> files{{CatalogName, Text(Catalog.empty() ? DefaultCatalog : Catalog)}};
    if (Files.empty()) Files.push_back(std::move(DefaultFile));
    for (auto& f : Files) files.push_back(std::move(f));
    return BuildPack(files);
}

}  // namespace

// The default picture files sit under the folder path ("BG/", "Hand/"), while the default catalog
// names only the bare file name.
SidePacks::SidePacks(std::string BgCatalog, std::string HandCatalog, std::vector<PlainFile> BgFiles,
                     std::vector<PlainFile> HandFiles)
    : bg("res_bg", sidePack("BG.json", BgCatalog, std::move(BgFiles),
                            Catalog({TypeObject("BG", {Entry(1, "bg_01.png", "bg_01_thumb.png", "")})}),
                            {"BG/bg_01.png", Png(64, 64, 0xFF0000FF)})),
      hand("res_hand", sidePack("Hand.json", HandCatalog, std::move(HandFiles),
                                Catalog({TypeObject("Hand", {Entry(1, "hand_01.png", "hand_01_thumb.png", "")})}),
                                {"Hand/hand_01.png", Png(8, 8, 0xFF00FF00)})) {}

// Compares the four 8-bit channels at shifts 0, 8, 16 and 24. For example, 0xFF0000FF against
// 0xFF0001FE differ by 1 in two channels, which passes at Tolerance 1.
bool NearColor(TAlphaColor A, TAlphaColor B, int Tolerance) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((A >> shift) & 0xFF) - int((B >> shift) & 0xFF)) > Tolerance) return false;
    return true;
}

// Gives eight zero-padded upper-case hex digits, so 0xFF00FF00 becomes "FF00FF00".
std::string Hex(TAlphaColor C) {
    char b[16];
    std::snprintf(b, sizeof b, "%08X", C);
    return b;
}

}  // namespace fixtures
