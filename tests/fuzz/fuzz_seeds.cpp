// Writes the seed corpora of the fuzz targets, so that no binary input is kept in the repository:
//   fuzz_seeds OUTDIR     makes OUTDIR/catalog, OUTDIR/decompress, OUTDIR/zip and OUTDIR/composition
// Seeds are small valid inputs that reach past the first checks: catalogs shaped like the packs'
// own (the same layout, names and counts), whole packs with pictures and masks, encoded entries and
// zlib streams of every block kind, archives written by the pack writer and by libzip, and
// composition inputs around the face box's edges.
#include <QBuffer>
#include <QImage>
#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "DecodingTestUtil.h"
#include "PackWriter.h"

namespace fs = std::filesystem;

namespace {

using dectest::Deflate;

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes prefixed(uint8_t first, const Bytes& rest) {
    Bytes out{first};
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

class Corpus {
public:
    Corpus(const fs::path& root, const char* name) : dir_(root / name) { fs::create_directories(dir_); }
    void add(const Bytes& b) {
        char name[32];
        std::snprintf(name, sizeof name, "seed-%03d", next_++);
        std::ofstream out(dir_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        if (!out) throw std::runtime_error("cannot write " + (dir_ / name).string());
    }

private:
    fs::path dir_;
    int next_ = 0;
};

Bytes png(int w, int h, uint32_t argb, bool ring = false) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(argb);
    if (ring)  // a transparent border, as masks and part pictures have
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x < w / 4 || y < h / 4 || x >= w - w / 4 || y >= h - h / 4) image.setPixel(x, y, 0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Bytes(bytes.begin(), bytes.end());
}

Bytes jpeg(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(0xFF3366AA);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return Bytes(bytes.begin(), bytes.end());
}

// A catalog in the packs' own layout: pretty-printed, one type object per folder, every entry with
// its id, picture, thumbnail and (faces only) mask named as the packs name them.
struct Folder {
    const char* type;
    int count;
};
std::string catalog(const std::vector<Folder>& folders, const char* tag) {
    std::string s = "{\n  \"c\": " + std::to_string(folders.size());
    for (size_t t = 0; t < folders.size(); ++t) {
        const std::string type = folders[t].type;
        std::string lower;
        for (char c : type) lower += char(c >= 'A' && c <= 'Z' ? c + 32 : c);
        const std::string ext = type == "BG" ? ".jpg" : ".png";
        s += ",\n  \"" + std::to_string(t) + "\": {\n    \"type\": \"" + type + "\",\n    \"count\": " +
             std::to_string(folders[t].count);
        for (int i = 0; i < folders[t].count; ++i) {
            char number[8];
            std::snprintf(number, sizeof number, i + 1 < 100 ? "%02d" : "%03d", i + 1);
            const std::string stem = "item_" + lower + "_" + number + (*tag ? std::string("_") + tag : "");
            s += ",\n    \"" + std::to_string(i) + "\": {\n      \"id\": " + std::to_string(i + 1) +
                 ",\n      \"fileName\": \"" + stem + ext + "\",\n      \"thumbFile\": \"" + stem + "_thumb" + ext +
                 "\",\n      \"maskFile\": \"" + (type == "Face" ? stem + "_mask.png" : "") + "\"\n    }";
        }
        s += "\n  }";
    }
    return s + "\n}\n";
}

void catalogSeeds(Corpus& c) {
    // Even first byte: the text of a face pack's catalog.
    const std::string pack1 = catalog({{"Face", 40}, {"Hair", 50}, {"Eye", 40}, {"Nose", 40}, {"Mouth", 40},
                                       {"Brow", 40}, {"Glasses", 41}, {"Decor", 67}},
                                      "oval");
    c.add(prefixed(' ', text(pack1)));
    c.add(prefixed(' ', text(catalog({{"Hand", 111}}, ""))));
    c.add(prefixed(' ', text(catalog({{"BG", 21}}, ""))));
    c.add(prefixed(' ', text(catalog({{"Face", 2}, {"Eye", 1}}, "x"))));
    c.add(prefixed(' ', text(R"({"c":"2","0":{"type":"face","count":"$1","0":{"id":"0x10","fileName":"f.png",)"
                             R"("thumbFile":"t.png","maskFile":"m.png"}},"1":{"type":"BG","count":-1},"01":{}})")));
    c.add(prefixed(' ', text(R"({"c": 2, "0": {"type": "Face", "count": 1, "0": {"id": 1, "fileName": "f.png", )"
                             R"("thumbFile": "t.png", "maskFile": ""}}, "1": {"type": "hand", "count": "1", "0": )"
                             R"({"id": 2.0, "fileName": "h", "thumbFile": "", "maskFile": ""}}})")));
    c.add(prefixed(' ', text("\xEF\xBB\xBF{\"c\": 0.0e1}")));
    // Values of the wrong kind where numbers, texts and objects belong.
    c.add(prefixed(' ', text(R"({"c": [true, null, {"a": 1.5e3, "b": "x\u00e9"}]})")));
    c.add(prefixed(' ', text(R"({"c": 1, "0": {"type": null, "count": false}})")));
    c.add(prefixed(' ', text(R"({"c": 1, "0": {"type": "Eye", "count": 1, "0": {"id": {}, "fileName": [], )"
                             R"("thumbFile": 7, "maskFile": true}}})")));
    std::string utf16 = "\xFF\xFE";
    for (char ch : std::string(R"({"c":1,"0":{"type":"Hand","count":0}})")) utf16 += std::string{ch, '\0'};
    c.add(prefixed(' ', text(utf16)));

    // Odd first byte: a whole pack, pictures, thumbnails and masks included.
    const std::string small = R"({"c":3,"0":{"type":"Face","count":2,)"
                              R"("0":{"id":1,"fileName":"f1.png","thumbFile":"f1t.png","maskFile":"f1m.png"},)"
                              R"("1":{"id":2,"fileName":"gone.png","thumbFile":"","maskFile":""}},)"
                              R"("1":{"type":"Eye","count":1,"0":{"id":1,"fileName":"e1.png","thumbFile":"e1t.jpg","maskFile":""}},)"
                              R"("2":{"type":"Hand","count":1,"0":{"id":9,"fileName":"h.png","thumbFile":"h.png","maskFile":""}}})";
    c.add(prefixed('!', BuildPack({{"Resource.json", text(small)},
                                   {"Face/f1.png", png(380, 360, 0xFFCC9966, true)},
                                   {"Face/f1t.png", png(8, 8, 0xFFCC9966)},
                                   {"Face/f1m.png", png(380, 360, 0xFF000000, true)},
                                   {"Eye/e1.png", png(30, 12, 0x80112233)},
                                   {"Eye/e1t.jpg", jpeg(8, 8)},
                                   {"Hand/h.png", text("not a picture")}})));
    c.add(prefixed('!', BuildPack({{"Resource.json", text(catalog({{"Face", 1}}, "oval"))},
                                   {"Face/item_face_01_oval.png", png(40, 40, 0xFF996633)},
                                   {"Face/item_face_01_oval_mask.png", png(40, 40, 0xFF000000, true)}})));
    c.add(prefixed('!', WritePack({{"Resource.json", EncodeEntry(text("{\"c\":0}"), "resource.json")}})));
    // A pack followed by copies of its own end record, each of which the ZIP reader could take.
    c.add(prefixed('!', AppendEndRecords(BuildPack({{"Resource.json", text(catalog({{"Eye", 1}}, ""))}}), 50)));
    // A name beyond 255 characters, and names outside ASCII, in the catalog and in the archive.
    const std::string longName(300, 'n');
    const std::string odd = R"({"c":1,"0":{"type":"Nose","count":2,)"
                            R"("0":{"id":1,"fileName":")" + longName + R"(","thumbFile":"","maskFile":""},)"
                            R"("1":{"id":2,"fileName":"n\u00e9.png","thumbFile":"N\u00c9.png","maskFile":""}}})";
    c.add(prefixed('!', BuildPack({{"Resource.json", text(odd)}, {"Nose/n\xC3\xA9.png", png(4, 4, 0xFF112233)}})));

    // Catalogs whose text stays within the inflation limit but whose parsed tree would not: one
    // flat array of tens of millions of zeros, and arrays nested as deep as the text allows. A few
    // tens of KB each as packs, so that a reader that lets the tree grow meets the RSS limit.
    const size_t bombBytes = size_t{63} << 20;
    Bytes zeros;
    zeros.reserve(bombBytes);
    zeros.push_back('[');
    while (zeros.size() + 2 < bombBytes) {
        zeros.push_back('0');
        zeros.push_back(',');
    }
    zeros.push_back('0');
    zeros.push_back(']');
    c.add(prefixed('!', BuildPack({{"Resource.json", zeros}})));
    Bytes nested(bombBytes / 2, '[');
    nested.resize(bombBytes, ']');
    c.add(prefixed('!', BuildPack({{"Resource.json", nested}})));
}

void decompressSeeds(Corpus& c) {
    // The target's key input; first byte 4 (even) or 5 (odd) selects AES-256; 13 inflates directly.
    const std::string keyInput = "item_face_01_oval.png";
    const Bytes words = text("face part face part eyes nose mouth hair brow glasses decor hand background");
    Bytes mixed;
    for (int i = 0; i < 300; ++i) mixed.push_back(uint8_t(i * 7 + (i >> 3)));
    const Bytes dictionary = text("face part");
    for (const Bytes& plain : {Bytes{}, words, mixed, png(16, 16, 0xFF00FF00)}) {
        c.add(prefixed(4, EncodeEntry(plain, keyInput)));  // a stored entry as the packs hold it
        for (int level : {0, 1, 9}) c.add(prefixed(5, Deflate(plain, level)));
    }
    c.add(prefixed(5, Deflate(words, 6, nullptr, Z_FIXED)));
    c.add(prefixed(13, Deflate(mixed, 6)));  // the same inflation, read in chunks from a plain stream
    c.add(prefixed(5, Deflate(mixed, 6, nullptr, Z_HUFFMAN_ONLY)));
    c.add(prefixed(5, Deflate(words, 6, &dictionary)));
    Bytes cut = Deflate(mixed, 6);
    cut.resize(cut.size() / 2);
    c.add(prefixed(5, cut));
}

// An archive by libzip itself: stored and deflated entries, a folder, an archive comment.
Bytes libzipArchive() {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(out);
    zip_t* zip = zip_open_from_source(out, ZIP_TRUNCATE, &error);
    if (!zip) throw std::runtime_error("zip_open_from_source");
    static const char a[] = "stored bytes", b[] = "deflated deflated deflated deflated";
    zip_dir_add(zip, "Dir/", 0);
    const zip_int64_t ia = zip_file_add(zip, "Dir/a.txt", zip_source_buffer(zip, a, sizeof a - 1, 0), 0);
    zip_set_file_compression(zip, zip_uint64_t(ia), ZIP_CM_STORE, 0);
    zip_file_add(zip, "b.txt", zip_source_buffer(zip, b, sizeof b - 1, 0), 0);
    zip_set_archive_comment(zip, "comment", 7);
    if (zip_close(zip) != 0) throw std::runtime_error("zip_close");
    zip_stat_t st;
    zip_source_stat(out, &st);
    Bytes bytes(st.size);
    zip_source_open(out);
    zip_source_read(out, bytes.data(), st.size);
    zip_source_close(out);
    zip_source_free(out);
    zip_error_fini(&error);
    return bytes;
}

void zipSeeds(Corpus& c) {
    c.add(WritePack({{"Face/", {}}, {"Face/a.png", text("alpha alpha alpha")}, {"Resource.json", text("{}")}}));
    c.add(WritePack({{"big.bin", Bytes(5000, 'z')}, {"small.txt", text("ok")}}));
    std::vector<PackEntry> many;
    for (int i = 0; i < 20; ++i) many.push_back({"Eye/item_eye_" + std::to_string(i) + ".png", text(std::to_string(i))});
    c.add(WritePack(many));
    c.add(libzipArchive());
    c.add(AppendEndRecords(WritePack({{"Face/", {}}, {"Face/a.png", text("alpha")}}), 50));
    Bytes empty = {'P', 'K', 5, 6};
    empty.resize(22, 0);
    c.add(empty);
}

void compositionSeeds(Corpus& c) {
    // flags, picture w h /2, mask w h /2, background w /3 h /5, colour, BitmapMega w h, pixels.
    const Bytes pixels = {0xFF, 0x10, 0x20, 0x30, 0x00, 0x40, 0x50, 0x60, 0x01, 0x70, 0x80, 0x90, 0x80, 1, 2, 3};
    auto seed = std::vector<std::vector<uint8_t>>{
        {1, 190, 180, 190, 180, 214, 227, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},          // the editor's own sizes
        {1, 190, 180, 190, 180, 214, 227, 0x80, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},    // a half-transparent colour
        {1, 255, 255, 50, 60, 100, 100, 0xFF, 0x33, 0x66, 0x99, 0, 0, 0, 0, 0, 0, 0, 0},  // a small background
        {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                     // nothing at all
        {9, 10, 10, 200, 200, 214, 227, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},            // picture missing
        {0, 20, 20, 10, 10, 30, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},               // routines, mask smaller
        {0, 20, 20, 30, 30, 10, 10, 0, 0, 0, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF, 0x80, 0, 0, 0},  // huge and negative
        {0, 0, 5, 5, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 50, 0, 0, 0, 60},                 // zero sides
    };
    for (auto& s : seed) {
        s.insert(s.end(), pixels.begin(), pixels.end());
        c.add(s);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    try {
        const fs::path root = argv[1];
        Corpus catalogCorpus(root, "catalog"), decompress(root, "decompress"), zip(root, "zip"),
            composition(root, "composition");
        catalogSeeds(catalogCorpus);
        decompressSeeds(decompress);
        zipSeeds(zip);
        compositionSeeds(composition);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
