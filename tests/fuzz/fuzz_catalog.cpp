// Catalog loading from a pack, under libFuzzer. The first byte picks what the rest is:
//   even (a blank, say): the text of a face pack's Resource.json, packed and encoded like a real pack;
//   odd:  the bytes of a whole pack resource, handed to the ZIP reader as they are.
// Either way LoadRes reads it, then every kind of image of the first and the last entry of each type
// (and of one past the last) is asked for, whole and as read now and decoded later, and the first
// face is composed. Failures must be
// exceptions; crashes, leaks and undefined behaviour are findings.
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

#include "PackWriter.h"
#include "Resources.h"
#include "untZentalo.h"

namespace {

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

struct SidePacks {
    Bytes bg = BuildPack({{"BG.json", text(R"({"c":1,"0":{"type":"BG","count":1,"0":{"id":1,"fileName":"b.png","thumbFile":"","maskFile":""}}})")}});
    Bytes hand = BuildPack({{"Hand.json", text(R"({"c":1,"0":{"type":"Hand","count":0}})")}});
    SidePacks() {
        RegisterResource("res_bg", bg);
        RegisterResource("res_hand", hand);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SidePacks side;
    if (size == 0) return 0;
    Bytes resource;
    if (data[0] % 2 == 0) {
        try {
            resource = BuildPack({{"Resource.json", Bytes(data + 1, data + size)},
                                  {"Face/f.png", text("not a picture")}});
        } catch (...) {
            return 0;
        }
    } else {
        resource.assign(data + 1, data + size);
    }
    RegisterResource("fuzz_pack", resource);
    try {
        TFaceRes res;
        res.LoadRes("fuzz_pack");
        for (int t = 0; t < FACE_ITEM_COUNT; ++t) {
            auto type = static_cast<TYPE_FACE_ITEM>(t);
            auto* items = res.FaceItems(type);
            const int count = items ? items->Count() : 0;
            // The first and the last entry, every kind of image, and one index past the end.
            for (int index : {0, count - 1, count}) {
                for (TYPE_IMAGE_FILE kind : {ifFile, ifThumb, ifMask}) {
                    TBitmap b(2, 2);
                    try {
                        res.GetBitmap(b, type, index, kind);
                    } catch (const std::exception&) {
                    }
                    try {  // the same image read now and decoded later
                        res.ReadImage(type, index, kind).Decode();
                    } catch (const std::exception&) {
                    }
                }
            }
            if (type == fiFace && count > 0) {
                TBitmap bkg(640, 1136), box;
                try {
                    res.GetBitmapWithMask(box, bkg, type, 0, ifFile, 0x80FF0000);
                } catch (const std::exception&) {
                }
            }
        }
    } catch (const std::exception&) {
        // An orderly failure.
    }
    UnregisterResource("fuzz_pack");
    return 0;
}
