// Fixture packs for the catalog tests: pictures and catalogs made in memory, packed with the pack
// writer and registered as resources for the length of a test.
#pragma once

#include <QImage>
#include <string>
#include <string_view>
#include <vector>

#include "Graphics.h"
#include "PackWriter.h"
#include "Resources.h"
#include "untZentalo.h"

namespace fixtures {

inline Bytes Text(std::string_view s) { return Bytes(s.begin(), s.end()); }

// PNG bytes of an image.
Bytes Png(const QImage& image);
// PNG bytes of a W x H picture of one colour ($AARRGGBB).
Bytes Png(int W, int H, TAlphaColor Color);

// Registers Bytes under Name while it lives; the bytes are kept here.
class ScopedResource {
public:
    ScopedResource(std::string Name, Bytes Data);
    ~ScopedResource();
    ScopedResource(const ScopedResource&) = delete;
    ScopedResource& operator=(const ScopedResource&) = delete;

private:
    std::string name_;
    Bytes data_;
};

// A catalog entry object: {"id": Id, "fileName": ..., "thumbFile": ..., "maskFile": ...}.
std::string Entry(int Id, const std::string& File, const std::string& Thumb, const std::string& Mask);
// A type object with its entries numbered from 0 and "count" their number.
std::string TypeObject(const std::string& Type, const std::vector<std::string>& Entries);
// A root object with its type objects numbered from 0 and "c" their number.
std::string Catalog(const std::vector<std::string>& TypeObjects);

// "res_bg" and "res_hand" with one background and one hand each, unless a test gives its own.
struct SidePacks {
    explicit SidePacks(std::string BgCatalog = "", std::string HandCatalog = "",
                       std::vector<PlainFile> BgFiles = {}, std::vector<PlainFile> HandFiles = {});
    ScopedResource bg;
    ScopedResource hand;
};

// The bits of two colours differ by at most Tolerance in each channel.
bool NearColor(TAlphaColor A, TAlphaColor B, int Tolerance = 1);
std::string Hex(TAlphaColor C);

}  // namespace fixtures

// The tests reach the catalog's pack operations and fields through this friend.
struct TFaceResTestAccess {
    static PSTRU_RES_ZIP ResCreate(TFaceRes& R, const QString& Name) { return R.ResCreate(Name); }
    static void ResClose(TFaceRes& R, PSTRU_RES_ZIP& Zip) { R.ResClose(Zip); }
    static bool GetZipRes(TFaceRes& R, PSTRU_RES_ZIP Zip, const QString& Name) { return R.GetZipRes(Zip, Name); }
    static const QString& ResName(const TFaceRes& R) { return R.msResName; }
    static TList<PSTRU_FACE_ITEM_LIST>& Records(TFaceRes& R) { return *R.moFaceItemList; }
};
