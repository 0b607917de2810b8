/*
 * Builds the editor tests' resource packs and window artwork in memory. Pictures are drawn with
 * QPainter and encoded to PNG or JPEG. They are listed with a JSON catalog as plain files, which
 * BuildPack turns into a pack. Damaged encodes the same list itself so that one named entry can be
 * broken. RegisterMissingResources creates only the resources that FindResource does not report,
 * and keeps their bytes in one long-lived store. ScopedResource swaps one registered name for its
 * own bytes and puts the previous registration back when it is destroyed.
 */
#include "FixtureResources.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <deque>
#include <stdexcept>
#include <functional>
#include <random>

#include "PackWriter.h"
#include "Resources.h"

namespace {

// Storage for registered blocks: they must outlive every stream over them.
std::deque<Bytes>& Store() {
    // A deque, because push_back never moves elements already stored, so spans registered over
    // earlier blocks stay valid as more are added.
    static std::deque<Bytes> store;
    return store;
}

// Saves the image through a QBuffer into a QByteArray, then copies those bytes out.
Bytes Encode(const QImage& Image, const char* Format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    Image.save(&buffer, Format);
    return Bytes(data.begin(), data.end());
}

// A part picture: a shape of one hue on transparency, different per item.
QImage Part(int Width, int Height, int Item, bool Opaque = false) {
    // Item drives the hues and small offsets, so neighbouring items give different pixels. For
    // example, Item 2 gives fill hue 106 when opaque and pen hue 194. The ellipse shifts by Item %
    // 5 and shrinks by Item % 7, and the line starts at row Item % Height.
    QImage image(Width, Height, QImage::Format_ARGB32);
    image.fill(Opaque ? QColor::fromHsv((Item * 53) % 360, 40, 240) : QColor(Qt::transparent));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromHsv((Item * 97) % 360, 200, 120), 6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(Width * 0.1 + Item % 5, Height * 0.1, Width * 0.8, Height * 0.8 - Item % 7));
    p.drawLine(QPointF(0, Item % Height), QPointF(Width, Height - 1));
    return image;
}

// Same size as a face part (380 x 360): a black ellipse in the lower part, transparent elsewhere.
QImage FaceMask() {
    QImage mask(380, 360, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    QPainter p(&mask);
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(60, 170, 260, 190));
    return mask;
}

struct TypeSpec {
    const char* folder;
    int width, height, count;
};

// Pads single digits only: ("Eye", 3) gives "item_eye_03", and ("Eye", 12) gives "item_eye_12".
std::string Item(const char* Folder, int N) {
    return "item_" + QString(Folder).toLower().toStdString() + "_" + (N < 10 ? "0" : "") + std::to_string(N);
}

// The catalog has the form {"c": 8, "0": {"type": "Face", "count": 3, "0": {...}, ...}, "1": ...}.
// Pack 1 has 3 faces and 3 eyes, pack 2 has 4 and 6. Pictures use i + Pack, so item i of pack 2 is
// drawn like item i + 1 of pack 1.
std::vector<PlainFile> FacePackFiles(int Pack, int Accessories = 2) {
    const std::vector<TypeSpec> types = {
        {"Face", 380, 360, Pack == 1 ? 3 : 4}, {"Hair", 600, 740, 3}, {"Eye", 300, 120, Pack == 1 ? 3 : 6},
        {"Nose", 120, 120, 2},  {"Mouth", 300, 160, 3}, {"Brow", 300, 100, 2},
        {"Glasses", 340, 140, Accessories}, {"Decor", 340, 480, Accessories},
    };
    std::vector<PlainFile> files;
    QString json = QString("{\"c\": %1").arg(types.size());
    for (size_t t = 0; t < types.size(); ++t) {
        const TypeSpec& spec = types[t];
        json += QString(", \"%1\": {\"type\": \"%2\", \"count\": %3").arg(t).arg(spec.folder).arg(spec.count);
        for (int i = 0; i < spec.count; ++i) {
            // For example "item_eye_03_t", which gives the files "Eye/item_eye_03_t.png" and
            // "Eye/item_eye_03_t_thumb.png".
            const std::string base = Item(spec.folder, i + 1) + "_t";
            // Item 01 of glasses and decoration is the "none" choice: a thumbnail only.
            const bool none = i == 0 && (QString(spec.folder) == "Glasses" || QString(spec.folder) == "Decor");
            const bool face = QString(spec.folder) == "Face";
            // A "none" item has an empty fileName in the catalog and no full-size file, only its
            // thumbnail.
            std::string file = none ? "" : base + ".png";
            if (!none) files.push_back({std::string(spec.folder) + "/" + file, Encode(Part(spec.width, spec.height, i + Pack), "PNG")});
            files.push_back({std::string(spec.folder) + "/" + base + "_thumb.png", Encode(Part(96, 96, i + Pack), "PNG")});
            std::string mask;
            if (face) {
                mask = base + "_mask.png";
                files.push_back({std::string(spec.folder) + "/" + mask, Encode(FaceMask(), "PNG")});
            }
            // Ids start at 100. maskFile stays empty for every type except Face.
            json += QString(", \"%1\": {\"id\": %2, \"fileName\": \"%3\", \"thumbFile\": \"%4\", \"maskFile\": \"%5\"}")
                        .arg(i).arg(100 + i).arg(QString::fromStdString(file))
                        .arg(QString::fromStdString(base + "_thumb.png")).arg(QString::fromStdString(mask));
        }
        json += "}";
    }
    json += "}";
    const QByteArray text = json.toUtf8();
    // The catalog goes first. It has no folder part, so Damaged emits no folder entry before it.
    files.insert(files.begin(), {"Resource.json", Bytes(text.begin(), text.end())});
    return files;
}

Bytes FacePack(int Pack) { return BuildPack(FacePackFiles(Pack)); }

// Like FacePackFiles but for one type: ids start at 1 and names carry no "_t". With Jpeg the parts
// get an opaque fill, since JPEG keeps no transparency.
std::vector<PlainFile> SingleTypeFiles(const char* Folder, const char* Catalog, int Width, int Height, int Count,
                                       bool Jpeg) {
    std::vector<PlainFile> files;
    QString json = QString("{\"c\": 1, \"0\": {\"type\": \"%1\", \"count\": %2").arg(Folder).arg(Count);
    const char* ext = Jpeg ? ".jpg" : ".png";
    for (int i = 0; i < Count; ++i) {
        const std::string base = Item(Folder, i + 1);
        files.push_back({std::string(Folder) + "/" + base + ext, Encode(Part(Width, Height, i, Jpeg), Jpeg ? "JPEG" : "PNG")});
        files.push_back({std::string(Folder) + "/" + base + "_thumb" + ext, Encode(Part(96, 96, i, Jpeg), Jpeg ? "JPEG" : "PNG")});
        // %5 is the extension, appended to both file names in the catalog.
        json += QString(", \"%1\": {\"id\": %2, \"fileName\": \"%3%5\", \"thumbFile\": \"%4%5\", \"maskFile\": \"\"}")
                    .arg(i).arg(i + 1).arg(QString::fromStdString(base)).arg(QString::fromStdString(base + "_thumb")).arg(ext);
    }
    json += "}}";
    const QByteArray text = json.toUtf8();
    files.insert(files.begin(), {Catalog, Bytes(text.begin(), text.end())});
    return files;
}

Bytes SingleTypePack(const char* Folder, const char* Catalog, int Width, int Height, int Count, bool Jpeg) {
    return BuildPack(SingleTypeFiles(Folder, Catalog, Width, Height, Count, Jpeg));
}

QImage Plain(int Width, int Height, QColor Color) {
    QImage image(Width, Height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setBrush(Color);
    p.setPen(QColor(0x202020));
    p.drawRoundedRect(QRectF(1, 1, Width - 2, Height - 2), 6, 6);
    return image;
}

// Folder entries (the name up to and including the first slash, with no bytes) are emitted
// whenever that prefix differs from the previous file's. Only consecutive files of one folder
// therefore share an entry.
Bytes Damaged(std::vector<PlainFile> Files, const std::string& Entry, TDamage Damage) {
    std::vector<PackEntry> entries;
    std::string folder;
    bool found = false;
    for (PlainFile& file : Files) {
        const std::string::size_type slash = file.Name.find('/');
        if (slash != std::string::npos && file.Name.substr(0, slash + 1) != folder) {
            folder = file.Name.substr(0, slash + 1);
            entries.push_back({folder, {}});
        }
        if (file.Name == Entry) {
            found = true;
            // Replaced before encoding, so the entry decodes correctly but holds no picture.
            if (Damage == TDamage::Picture) file.Plain = {'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
        }
        // Each entry is encoded with a key input taken from its own name.
        Bytes stored = EncodeEntry(file.Plain, EntryKeyInput(file.Name));
        if (file.Name == Entry && Damage == TDamage::Entry) stored.resize(stored.size() - 5);  // no whole block
        entries.push_back({file.Name, std::move(stored)});
    }
    // Thrown only after every file has been encoded; an unknown name produces no pack.
    if (!found) throw std::runtime_error("no entry " + Entry);
    Bytes pack = WritePack(entries);
    if (Damage == TDamage::Archive) {
        // The entry's compressed bytes follow its local header, the first place its name appears
        // (no extra field); one flipped byte there fails the archive's own check when it is read.
        const auto name = std::search(pack.begin(), pack.end(), Entry.begin(), Entry.end());
        // std::search finds the first occurrence of the name, so this relies on the local header
        // preceding any other copy of it. XOR with a nonzero mask always changes the byte.
        const auto data = name + std::ptrdiff_t(Entry.size());
        data[8] ^= 0x5A;
    }
    return pack;
}

}  // namespace

// Unlike FacePack, lets the caller choose how many glasses and decorations the pack has.
Bytes FixtureFacePack(int Pack, int Accessories) { return BuildPack(FacePackFiles(Pack, Accessories)); }

Bytes DamagedFacePack(int Pack, const std::string& Entry, TDamage Damage) {
    return Damaged(FacePackFiles(Pack), Entry, Damage);
}

Bytes HandPack(const std::string& Entry, TDamage Damage) {
    std::vector<PlainFile> files = SingleTypeFiles("Hand", "Hand.json", 640, 708, 4, false);
    // An empty Entry means an undamaged pack.
    return Entry.empty() ? BuildPack(files) : Damaged(std::move(files), Entry, Damage);
}

Bytes PaddedHandPack(size_t Padding) {
    std::vector<PlainFile> files = SingleTypeFiles("Hand", "Hand.json", 640, 708, 1, false);
    // A fixed seed, so every call yields the same pack.
    std::mt19937 noise(7);
    for (PlainFile& file : files) {
        // Only thumbnails are padded. The bytes follow the encoded PNG's end, so the picture still
        // decodes at 96 x 96.
        if (file.Name.find("_thumb.") == std::string::npos) continue;
        // Noise does not compress: the stored entry is as large as its plain bytes.
        for (size_t i = 0; i < Padding; ++i) file.Plain.push_back(uint8_t(noise()));
    }
    return BuildPack(files);
}

std::vector<std::string> RegisterMissingResources() {
    // Makers are functions, so a pack or picture is built only when its name is missing.
    std::vector<std::pair<std::string, std::function<Bytes()>>> all = {
        {"res_pack_1", [] { return FacePack(1); }},
        {"res_pack_2", [] { return FacePack(2); }},
        {"res_bg", [] { return SingleTypePack("BG", "BG.json", 640, 1136, 3, true); }},
        {"res_hand", [] { return HandPack(); }},
        {"res_logo_en", [] { return Encode(Plain(258, 104, QColor(0x3070C0)), "PNG"); }},
        {"res_logo_cn", [] { return Encode(Plain(258, 104, QColor(0xC03030)), "PNG"); }},
        {"res_ui_cover_1", [] { return Encode(Plain(284, 468, QColor(0xF0E0C0)), "PNG"); }},
        {"res_ui_cover_2", [] { return Encode(Plain(284, 468, QColor(0xC0E0F0)), "PNG"); }},
        {"res_ui_icon", [] { return Encode(Plain(258, 142, QColor(0x808080)), "PNG"); }},
        {"res_ui_separator", [] { return Encode(Plain(2, 80, QColor(0xA0A0A0)), "PNG"); }},
        {"res_ui_thumbback", [] { return Encode(Plain(100, 100, QColor(0xE0E0E0)), "PNG"); }},
        {"res_ui_thumbback_2x", [] { return Encode(Plain(200, 200, QColor(0xE0E0E0)), "PNG"); }},
    };
    // 14 tab buttons share one grey picture.
    for (const char* tab : {"back", "save", "random", "face", "hair", "brow", "eyes", "nose", "mouth", "glass",
                            "decor", "hand", "bkg", "web"}) {
        all.push_back({std::string("res_ui_tab_") + tab, [] { return Encode(Plain(128, 88, QColor(0xD0D0D0)), "PNG"); }});
    }
    for (int n = 1; n <= 16; ++n) {
        // 16 swatches with hues n * 22, from 22 to 352.
        all.push_back({"res_ui_color_" + std::to_string(n),
                       [n] { return Encode(Plain(94, 76, QColor::fromHsv(n * 22, 180, 200)), "PNG"); }});
    }
    std::vector<std::string> registered;
    for (auto& [name, make] : all) {
        bool found = false;
        // Only the found flag is used here; the returned bytes are ignored.
        FindResource(name, &found);
        if (found) continue;
        // The bytes go into the store before registration, and the span is taken from back(),
        // whose address later pushes keep.
        Store().push_back(make());
        RegisterResource(name, Store().back());
        registered.push_back(name);
    }
    return registered;
}

ScopedResource::ScopedResource(std::string Name, std::vector<uint8_t> Bytes)
    : name_(std::move(Name)), bytes_(std::move(Bytes)) {
    // The earlier registration, if any, is remembered before this one replaces it. bytes_ holds
    // the new bytes for as long as the object lives.
    previous_ = FindResource(name_, &hadPrevious_);
    RegisterResource(name_, bytes_);
}

ScopedResource::~ScopedResource() {
    // Restores the earlier span, which must still point to live storage, or removes the name if
    // there was none.
    if (hadPrevious_) RegisterResource(name_, previous_);
    else UnregisterResource(name_);
}
