// The vocabulary shared by the face catalog and the editor: part types, image kinds, the type
// names and layer geometry, the loaded catalog's records, the part choice TFaceItem and the
// catalog object TFaceRes.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes.h"
#include "Exceptions.h"
#include "Graphics.h"
#include "Resources.h"
#include "ZipFile.h"

enum TYPE_FACE_ITEM : uint8_t {
    fiFace, fiHair, fiEye, fiNose, fiMouth, fiBrow, fiGlasses, fiDecor, fiHand, fiBG
};
constexpr int FACE_ITEM_COUNT = 10;

enum TYPE_IMAGE_FILE : uint8_t { ifFile, ifMask, ifThumb };

// Type names: the catalogs' "type" values, the folder names in the packs, the log's part words.
extern const std::array<const char*, FACE_ITEM_COUNT> FACE_ITEM_NAMES;

// A name of at most 255 characters, as a loaded entry holds it: UTF-8, cut at 255 bytes on a
// character boundary (the packs' names are ASCII, where bytes and characters agree).
using ShortString = std::string;
constexpr size_t SHORT_STRING_MAX = 255;
ShortString ToShortString(std::string Utf8);

struct STRU_FACE_ITEM_LAYOUT_ROW {
    int32_t miReserved1;  // 0 in every row; read by nobody
    TYPE_FACE_ITEM moType;
    int32_t miX, miY, miWidth, miHeight;
    const char* msName;
    int32_t miReserved2;  // 0 in every row; read by nobody
};
// Each layer's place and size on the 640 x 1136 canvas.
extern const std::array<STRU_FACE_ITEM_LAYOUT_ROW, FACE_ITEM_COUNT> FACE_ITEM_LAYOUT;

// One catalog entry: the images of one part choice.
struct STRU_FACE_ITEM_DATA {
    TYPE_FACE_ITEM moType = fiFace;
    int32_t miIndex = 0;
    int32_t miID = 0;
    bool mbMask = false;  // not set by the loader, read by nobody
    ShortString msFileName;
    ShortString msThumb;
    ShortString msMask;
};
using PSTRU_FACE_ITEM_DATA = STRU_FACE_ITEM_DATA*;

// A checked list: At() raises EArgumentOutOfRangeException "Argument out of range".
template <typename T>
class TList {
public:
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    T At(int32_t Index) const {
        if (Index < 0 || Index >= Count()) throw EArgumentOutOfRangeException("Argument out of range");
        return items_[static_cast<size_t>(Index)];
    }
    void Add(T Item) { items_.push_back(std::move(Item)); }
    void Delete(int32_t Index) { items_.erase(items_.begin() + Index); }
    void Clear() { items_.clear(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T> items_;
};

// One part type of the loaded catalog with its entries.
struct STRU_FACE_ITEM_LIST {
    TYPE_FACE_ITEM moType = fiFace;
    TList<PSTRU_FACE_ITEM_DATA>* moItemList = nullptr;
};
using PSTRU_FACE_ITEM_LIST = STRU_FACE_ITEM_LIST*;

// The handle of one opened pack; lives inside one catalog operation. The members go in reverse
// order, so the ZIP reader goes before the stream that it reads.
struct STRU_RES_ZIP {
    std::unique_ptr<TResourceStream> moResStream;  // the embedded pack, read in place
    std::unique_ptr<TMemoryStream> moDataStream;   // the plain bytes of the entry read last
    std::unique_ptr<TZipFile> moZipFile;           // open for reading over moResStream
};
using PSTRU_RES_ZIP = STRU_RES_ZIP*;

// An image entry read from its pack but not decoded yet: the stored bytes and the key they need.
// Decoding touches neither the catalog nor the pack, so it may run on any thread (one thread at a
// time per object), which keeps the catalog itself on the UI thread.
class TPackedImage {
public:
    // The plain bytes, a PNG or JPEG picture, at position 0; empty when the entry names no image
    // or its pack lacks it. Raises the decoding failures GetBitmap raises, except the picture's own.
    std::unique_ptr<TMemoryStream> Decode() const;
    // The stored bytes' size: what the entry holds until it is decoded.
    int64_t StoredSize() const { return stored_ ? stored_->Size() : 0; }

private:
    friend class TFaceRes;
    std::unique_ptr<TMemoryStream> stored_;  // null when there is nothing to decode
    std::string key_;
};

// One part choice: a canvas layer or a thumbnail.
class TFaceItem {
public:
    TFaceItem(TYPE_FACE_ITEM fiType, int32_t X, int32_t Y, int32_t Width, int32_t Height);
    TFaceItem(TYPE_FACE_ITEM fiType, int32_t aiIndex);
    explicit TFaceItem(TYPE_FACE_ITEM fiType);
    virtual ~TFaceItem() = default;

    int32_t Index() const { return miIndex; }
    void SetIndex(int32_t Value) { miIndex = Value; }
    TColor Color() const { return miColor; }
    void SetColor(TColor Value) { miColor = Value; }

    int32_t miIndex = 0;
    int32_t miX = 0;
    int32_t miY = 0;
    int32_t miWidth = 0;
    int32_t miHeight = 0;
    TYPE_FACE_ITEM moType = fiFace;
    TColor miColor = 0;
};

// The catalog: the loaded pack's entry lists, and the pictures read from the packs.
// No pack stays open between calls; the ZIP reader keeps only the parsed directories (and their
// name indexes) of the program's own embedded packs.
class TFaceRes {
public:
    TFaceRes();
    virtual ~TFaceRes();
    TFaceRes(const TFaceRes&) = delete;
    TFaceRes& operator=(const TFaceRes&) = delete;

    // Loads the catalogs of face-part pack asResName, "res_bg" and "res_hand"; nothing happens
    // when asResName equals the name of the last call.
    void LoadRes(const QString& asResName);
    // Fills aoBitmap with one image of entry aiIndex of fiType.
    void GetBitmap(TBitmap& aoBitmap, TYPE_FACE_ITEM fiType, int32_t aiIndex, TYPE_IMAGE_FILE ifType);
    // The same image as GetBitmap reads it from its pack, but not yet decoded: the pack access
    // and its failures happen here, the decoding in TPackedImage::Decode, anywhere.
    TPackedImage ReadImage(TYPE_FACE_ITEM fiType, int32_t aiIndex, TYPE_IMAGE_FILE ifType);
    // Fills aoBitmap with the 380 x 360 face box composed over aoBKG with the entry's mask.
    void GetBitmapWithMask(TBitmap& aoBitmap, const TBitmap& aoBKG, TYPE_FACE_ITEM fiType, int32_t aiIndex,
                           TYPE_IMAGE_FILE ifType, TAlphaColor aiColor);

    // The entry list of the first record of fiType, or nullptr; owned by the catalog.
    TList<PSTRU_FACE_ITEM_DATA>* FaceItems(TYPE_FACE_ITEM fiType) { return GetFaceItem(fiType); }
    QString ItemResName(TYPE_FACE_ITEM fiType, int32_t aiIndex, TYPE_IMAGE_FILE ifType) {
        return GetItemResName(fiType, aiIndex, ifType);
    }

private:
    friend struct TFaceResTestAccess;  // the tests reach the pack operations directly

    // Reads catalog EntryName of the open pack into aoFaceItemList. With JoinType set, each type
    // object's entries go to the first record of JoinType when there is one.
    // REQUIRES: aoFaceItemList is moFaceItemList, whose first records of each type it keeps in
    // firstRecord_.
    void ReadCatalog(PSTRU_RES_ZIP aoResZip, const char* EntryName, TList<PSTRU_FACE_ITEM_LIST>* aoFaceItemList,
                     const TYPE_FACE_ITEM* JoinType);

    void ClearRes();
    TList<PSTRU_FACE_ITEM_DATA>* GetFaceItem(TYPE_FACE_ITEM fiType);
    QString GetItemResName(TYPE_FACE_ITEM fiType, int32_t aiIndex, TYPE_IMAGE_FILE ifType);
    PSTRU_RES_ZIP ResCreate(const QString& asResName);
    void ResClose(PSTRU_RES_ZIP& aoResZip);
    bool GetZipRes(PSTRU_RES_ZIP aoResZip, const QString& asEntryName);
    void ResGetList(PSTRU_RES_ZIP aoResZip, TList<PSTRU_FACE_ITEM_LIST>* aoFaceItemList);
    void ResGetBG(PSTRU_RES_ZIP aoResZip, TList<PSTRU_FACE_ITEM_LIST>* aoFaceItemList);
    void ResGetHand(PSTRU_RES_ZIP aoResZip, TList<PSTRU_FACE_ITEM_LIST>* aoFaceItemList);
    void ResGetItem(PSTRU_RES_ZIP aoResZip, TBitmap& aoBitmap, TYPE_FACE_ITEM fiType, int32_t aiIndex,
                    TYPE_IMAGE_FILE ifType);
    // The image's name inside the pack ("Eye/item_eye_01_thumb.png"), empty when the entry names
    // no such image.
    QString ItemEntryName(TYPE_FACE_ITEM fiType, int32_t aiIndex, TYPE_IMAGE_FILE ifType);
    // Finds entry asEntryName and reads its stored bytes into Stored with the key they need;
    // false, with nothing read, when the pack has no such entry.
    bool ReadZipRes(PSTRU_RES_ZIP aoResZip, const QString& asEntryName, std::unique_ptr<TMemoryStream>& Stored,
                    std::string& Key);
    // The pack that holds fiType's images.
    QString ResNameOf(TYPE_FACE_ITEM fiType) const;

    QString msResName;
    TList<PSTRU_FACE_ITEM_LIST>* moFaceItemList = nullptr;
    // The first record of each type in moFaceItemList, or null: the look-ups answer from here, since
    // a list fill asks once per entry and a catalog may hold any number of records. Set as
    // ReadCatalog appends records, emptied by ClearRes.
    std::array<PSTRU_FACE_ITEM_LIST, FACE_ITEM_COUNT> firstRecord_{};
};
