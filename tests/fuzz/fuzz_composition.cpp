// The face composition and the bitmap routines under it, on hostile picture and mask sizes, under
// libFuzzer. The input is read as:
//   byte 0        flags: 1 compose through a pack (GetBitmapWithMask), 2 no part image, 4 no mask,
//                 8 the picture's entry missing from the pack
//   bytes 1-6     widths and heights of the part picture, the mask and the background, each byte
//                 times 2 (picture, mask: 0 to 510 pixels) or 3 and 5 (background: 0 to 765 x 1275)
//   bytes 7-10    the recolouring colour (ARGB, big-endian; 0 keeps the picture's colours)
//   bytes 11-18   width and height for BitmapMega, signed 32-bit each, any value
//   the rest      pixel values, repeated over the pictures, 4 bytes each (none: one opaque value)
// What the routines promise is checked, and a broken promise aborts: the composed box is always
// 380 x 360, a mask cut has the source's size, a merge the back's.
#include <QBuffer>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <exception>
#include <string>

#include "PackWriter.h"
#include "Resources.h"
#include "untHelper.h"
#include "untZentalo.h"

namespace {

struct Input {
    const uint8_t* p;
    size_t n;
    uint8_t byte() {
        if (n == 0) return 0;
        --n;
        return *p++;
    }
    uint32_t u32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | byte();
        return v;
    }
};

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

// A bitmap of the size given, its pixels taken in turn from the pixel bytes: one row's worth, each
// row starting one value further on.
void fill(TBitmap& b, int w, int h, const uint8_t* pixels, size_t count) {
    b.SetSize(w, h);
    if (b.IsEmpty()) return;
    const size_t values = count / 4;
    std::vector<TAlphaColor> pattern(size_t(w) + values);
    for (size_t k = 0; k < pattern.size(); ++k) {
        if (values == 0) {
            pattern[k] = 0xFF808080u;
            continue;
        }
        const uint8_t* q = pixels + (k % values) * 4;
        pattern[k] = TAlphaColor(q[0]) << 24 | TAlphaColor(q[1]) << 16 | TAlphaColor(q[2]) << 8 | q[3];
    }
    for (int y = 0; y < h; ++y)
        std::memcpy(b.ScanLine(y), pattern.data() + (values ? size_t(y) % values : 0), size_t(w) * sizeof(TAlphaColor));
}

Bytes png(const TBitmap& b) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    b.Image().save(&buffer, "PNG", 100);  // fastest compression: the content does not matter
    return Bytes(bytes.begin(), bytes.end());
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

struct SidePacks {
    Bytes bg = BuildPack({{"BG.json", text(R"({"c":0})")}});
    Bytes hand = BuildPack({{"Hand.json", text(R"({"c":0})")}});
    SidePacks() {
        RegisterResource("res_bg", bg);
        RegisterResource("res_hand", hand);
    }
};

// The face entry's picture and mask in a pack of their own, composed over the background.
void compose(uint8_t flags, const TBitmap& image, const TBitmap& mask, const TBitmap& bkg, TAlphaColor color) {
    static SidePacks side;
    const std::string file = flags & 2 ? "" : "f.png", maskFile = flags & 4 ? "" : "m.png";
    const std::string catalog = R"({"c":1,"0":{"type":"Face","count":1,"0":{"id":1,"fileName":")" + file +
                                R"(","thumbFile":"","maskFile":")" + maskFile + R"("}}})";
    std::vector<PlainFile> files{{"Resource.json", text(catalog)}};
    // An empty bitmap has no PNG: its entry is left out and reads as missing.
    if (!mask.IsEmpty()) files.push_back({"Face/m.png", png(mask)});
    if (!(flags & 8) && !image.IsEmpty()) files.push_back({"Face/f.png", png(image)});
    const Bytes pack = BuildPack(files);
    RegisterResource("fuzz_face", pack);
    TBitmap box(7, 3);
    try {
        TFaceRes res;
        res.LoadRes("fuzz_face");
        res.GetBitmapWithMask(box, bkg, fiFace, 0, ifFile, color);
        check(box.Width() == 380 && box.Height() == 360, "the composed box is 380 x 360");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "composition failed: %s\n", e.what());
        std::abort();  // every picture here decodes: a failure is a finding
    }
    UnregisterResource("fuzz_face");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in{data, size};
    const uint8_t flags = in.byte();
    const int iw = in.byte() * 2, ih = in.byte() * 2, mw = in.byte() * 2, mh = in.byte() * 2;
    const int bw = in.byte() * 3, bh = in.byte() * 5;
    const TAlphaColor color = in.u32();
    const auto megaW = static_cast<int32_t>(in.u32()), megaH = static_cast<int32_t>(in.u32());

    TBitmap image, mask, bkg;
    fill(image, iw, ih, in.p, in.n);
    fill(mask, mw, mh, in.p + in.n / 3, in.n - in.n / 3);
    fill(bkg, bw, bh, in.p + in.n / 2, in.n - in.n / 2);

    if (flags & 1) {
        compose(flags, image, mask, bkg, color);
        return 0;
    }

    auto cut = TBitmapHelper::CreateFromBitmapXorMask(image, mask);
    check(cut->Width() == image.Width() && cut->Height() == image.Height(), "a mask cut has the source's size");

    TBitmap dest(3, 5);
    TBitmapHelper::BitmapXorMask(dest, bkg, mask);

    try {
        TBitmapHelper::BitmapMega(dest, bkg, image, megaW, megaH);
        check(dest.Width() == bkg.Width() && dest.Height() == bkg.Height(), "a merge has the back's size");
        TBitmapHelper::BitmapXorMaskWithBKG(dest, image, mask, bkg);
    } catch (const std::exception&) {
        // An orderly failure.
    }
    return 0;
}
