// The face catalog: pack access, catalog loading, part images and the masked face layer.
//
// Pack layout. Each pack is a ZIP archive embedded as a named resource: one catalog at the root
// ("Resource.json" in a face-part pack, "BG.json", "Hand.json") and one folder per part type named
// by FACE_ITEM_NAMES. Every file entry's bytes are an encoded entry (see ztCrypt.h) keyed from the
// entry's name without its folder, "A" to "Z" lower-cased.
//
// Catalog text (after the byte-order-mark rule of LoadTextFromStream), one JSON object:
//   { "c": N, "0": T0, ..., "N-1": T(N-1) }                  type objects, read in this order
//   T = { "type": "Face", "count": M, "0": E0, ..., "M-1": E(M-1) }
//   E = { "id": 7, "fileName": "...", "thumbFile": "...", "maskFile": "..." }
// Names match exactly and the first of duplicate members counts; numbered members beyond N or M and
// unknown members are ignored. "c", "count" and "id" are JSON numbers (whole) or strings StrToInt
// reads; a "c" or "count" of 0 or less means none. "type" matches a FACE_ITEM_NAMES text ignoring the
// case of "A" to "Z". An empty image name means the entry has no such image.
#include "untZentalo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <cassert>
#include <string>

#include "Json.h"
#include "SysUtils.h"
#include "TextReader.h"
#include "untHelper.h"
#include "ztCrypt.h"

const std::array<const char*, FACE_ITEM_COUNT> FACE_ITEM_NAMES = {
    "Face", "Hair", "Eye", "Nose", "Mouth", "Brow", "Glasses", "Decor", "Hand", "BG"};

const std::array<STRU_FACE_ITEM_LAYOUT_ROW, FACE_ITEM_COUNT> FACE_ITEM_LAYOUT = {{
    {0, fiFace, 130, 216, 380, 360, "Face", 0},
    {0, fiHair, 20, -130, 600, 740, "Hair", 0},
    {0, fiEye, 170, 216, 300, 120, "Eye", 0},
    {0, fiNose, 260, 260, 120, 120, "Nose", 0},
    {0, fiMouth, 170, 316, 300, 160, "Mouth", 0},
    {0, fiBrow, 170, 172, 300, 100, "Brow", 0},
    {0, fiGlasses, 150, 216, 340, 140, "Glasses", 0},
    {0, fiDecor, 150, 216, 340, 480, "Decor", 0},
    {0, fiHand, 0, 440, 640, 708, "Hand", 0},
    {0, fiBG, 0, 0, 640, 1136, "BG", 0},
}};

namespace {

// The face box: the face layer's place and size on the canvas, cut from the background.
constexpr int kBoxLeft = 130;
constexpr int kBoxTop = 216;
constexpr int kBoxWidth = 380;
constexpr int kBoxHeight = 360;

constexpr uint8_t kKeyType256 = 2;

const char* const kResBG = "res_bg";
const char* const kResHand = "res_hand";

// Failures of a malformed catalog name the catalog and the member at fault.
class CatalogReader {
public:
    explicit CatalogReader(const char* Catalog) : catalog_(Catalog) {}

    [[noreturn]] void Fail(const std::string& What) const {
        throw Exception("Catalog \"" + std::string(catalog_) + "\": " + What);
    }

    static std::string Where(int TypeObject, int Entry) {
        if (TypeObject < 0) return "";
        std::string where = " in ";
        if (Entry >= 0) where += "entry \"" + std::to_string(Entry) + "\" of ";
        return where + "type object \"" + std::to_string(TypeObject) + "\"";
    }

    const TJsonValue& Member(const TJsonMembers& Object, const std::string& Name, int TypeObject, int Entry) const {
        const TJsonValue* value = Object.Find(Name);
        if (!value) Fail("member \"" + Name + "\" missing" + Where(TypeObject, Entry));
        return *value;
    }

    const TJsonValue& TextMember(const TJsonMembers& Object, const std::string& Name, int TypeObject,
                                 int Entry) const {
        const TJsonValue& value = Member(Object, Name, TypeObject, Entry);
        if (!Json::HasText(value))
            Fail("member \"" + Name + "\" is neither a string nor a number" + Where(TypeObject, Entry));
        return value;
    }

    // Any kind of value converts, or fails as a value that is no integer, with its text.
    int32_t IntMember(const TJsonMembers& Object, const std::string& Name, int TypeObject, int Entry) const {
        return Json::ToInt(Member(Object, Name, TypeObject, Entry));
    }

    // A numbered member that must be an object.
    const TJsonValue& ObjectMember(const TJsonMembers& Object, int Number, int TypeObject) const {
        const TJsonValue& value = Member(Object, std::to_string(Number), TypeObject, -1);
        if (!value.IsObject()) throw EInvalidCast("Invalid class typecast");
        return value;
    }

private:
    const char* catalog_;
};

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

ShortString ToShortString(std::string Utf8) {
    if (Utf8.size() <= SHORT_STRING_MAX) return Utf8;
    size_t cut = SHORT_STRING_MAX;
    // Step back over continuation bytes so no character is split.
    while (cut > 0 && (static_cast<unsigned char>(Utf8[cut]) & 0xC0) == 0x80) --cut;
    Utf8.resize(cut);
    return Utf8;
}

// ---------------------------------------------------------------------------------------------
// TFaceItem

TFaceItem::TFaceItem(TYPE_FACE_ITEM fiType, int32_t X, int32_t Y, int32_t Width, int32_t Height)
    : miX(X), miY(Y), miWidth(Width), miHeight(Height), moType(fiType), miColor(0) {}

TFaceItem::TFaceItem(TYPE_FACE_ITEM fiType, int32_t aiIndex) : miIndex(aiIndex), moType(fiType) {}

TFaceItem::TFaceItem(TYPE_FACE_ITEM fiType) : moType(fiType), miColor(0) {}

// ---------------------------------------------------------------------------------------------
// TFaceRes: life cycle and lookups

TFaceRes::TFaceRes() : moFaceItemList(new TList<PSTRU_FACE_ITEM_LIST>) {}

TFaceRes::~TFaceRes() {
    ClearRes();
    delete moFaceItemList;
}

void TFaceRes::ClearRes() {
    firstRecord_.fill(nullptr);
    for (int32_t i = moFaceItemList->Count() - 1; i >= 0; --i) {
        PSTRU_FACE_ITEM_LIST record = moFaceItemList->At(i);
        for (int32_t j = record->moItemList->Count() - 1; j >= 0; --j) {
            delete record->moItemList->At(j);
            record->moItemList->Delete(j);
        }
        delete record->moItemList;
        delete record;
        moFaceItemList->Delete(i);
    }
}

TList<PSTRU_FACE_ITEM_DATA>* TFaceRes::GetFaceItem(TYPE_FACE_ITEM fiType) {
    if (fiType >= FACE_ITEM_COUNT) return nullptr;
    const PSTRU_FACE_ITEM_LIST record = firstRecord_[fiType];
    return record ? record->moItemList : nullptr;
}

QString TFaceRes::GetItemResName(TYPE_FACE_ITEM fiType, int32_t aiIndex, TYPE_IMAGE_FILE ifType) {
    TList<PSTRU_FACE_ITEM_DATA>* items = GetFaceItem(fiType);
    if (!items) return {};
    PSTRU_FACE_ITEM_DATA entry = items->At(aiIndex);
    switch (ifType) {
        case ifFile: return fromUtf8(entry->msFileName);
        case ifMask: return fromUtf8(entry->msMask);
        case ifThumb: return fromUtf8(entry->msThumb);
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// TFaceRes: pack access

PSTRU_RES_ZIP TFaceRes::ResCreate(const QString& asResName) {
    const QString name = asResName.isEmpty() ? msResName : asResName;
    auto handle = std::make_unique<STRU_RES_ZIP>();
    handle->moResStream = std::make_unique<TResourceStream>(name.toStdString());
    handle->moDataStream = std::make_unique<TMemoryStream>();
    handle->moZipFile = std::make_unique<TZipFile>();
    handle->moZipFile->Open(*handle->moResStream, TZipMode::zmRead);
    return handle.release();
}

void TFaceRes::ResClose(PSTRU_RES_ZIP& aoResZip) {
    if (!aoResZip) return;
    aoResZip->moZipFile.reset();
    aoResZip->moDataStream.reset();
    aoResZip->moResStream.reset();
    delete aoResZip;
    aoResZip = nullptr;
}

bool TFaceRes::ReadZipRes(PSTRU_RES_ZIP aoResZip, const QString& asEntryName, std::unique_ptr<TMemoryStream>& Stored,
                          std::string& Key) {
    TZipFile& zip = *aoResZip->moZipFile;
    // Through the reader's name index: a list fill looks up every one of its pictures.
    const int found = zip.IndexOf(asEntryName);
    if (found < 0) return false;

    Stored = zip.Read(found, kMaxStoredEntrySize);
    Stored->Seek(0, TSeekOrigin::soEnd);

    // The key comes from the name asked for, without its folder, "A" to "Z" lower-cased.
    QString keyInput = asEntryName;
    if (const qsizetype slash = keyInput.indexOf(u'/'); slash >= 0) keyInput.remove(0, slash + 1);
    GenKey(LowerCaseAscii(keyInput), Key);
    return true;
}

bool TFaceRes::GetZipRes(PSTRU_RES_ZIP aoResZip, const QString& asEntryName) {
    TMemoryStream& data = *aoResZip->moDataStream;
    data.SetPosition(0);
    std::unique_ptr<TMemoryStream> stored;
    std::string key;
    if (!ReadZipRes(aoResZip, asEntryName, stored, key)) return false;
    // Emptied first, so nothing of an earlier entry survives behind a shorter one.
    data.SetSize(0);
    ZentaloAESDecompress(*stored, data, key, kKeyType256);
    data.SetPosition(0);
    return true;
}

std::unique_ptr<TMemoryStream> TPackedImage::Decode() const {
    auto data = std::make_unique<TMemoryStream>();
    if (stored_) {
        ZentaloAESDecompress(*stored_, *data, key_, kKeyType256);
        data->SetPosition(0);
    }
    return data;
}

// ---------------------------------------------------------------------------------------------
// TFaceRes: catalogs

void TFaceRes::LoadRes(const QString& asResName) {
    if (asResName == msResName) return;
    ClearRes();
    msResName = asResName;

    struct Step {
        QString resource;
        void (TFaceRes::*read)(PSTRU_RES_ZIP, TList<PSTRU_FACE_ITEM_LIST>*);
    };
    const Step steps[] = {{asResName, &TFaceRes::ResGetList},
                          {QString::fromLatin1(kResBG), &TFaceRes::ResGetBG},
                          {QString::fromLatin1(kResHand), &TFaceRes::ResGetHand}};
    for (const Step& step : steps) {
        PSTRU_RES_ZIP zip = ResCreate(step.resource);
        try {
            (this->*step.read)(zip, moFaceItemList);
        } catch (...) {
            ResClose(zip);
            throw;
        }
        ResClose(zip);
    }
}

void TFaceRes::ResGetList(PSTRU_RES_ZIP aoResZip, TList<PSTRU_FACE_ITEM_LIST>* aoFaceItemList) {
    ReadCatalog(aoResZip, "Resource.json", aoFaceItemList, nullptr);
}

void TFaceRes::ResGetBG(PSTRU_RES_ZIP aoResZip, TList<PSTRU_FACE_ITEM_LIST>* aoFaceItemList) {
    const TYPE_FACE_ITEM join = fiBG;
    ReadCatalog(aoResZip, "Bg.json", aoFaceItemList, &join);
}

void TFaceRes::ResGetHand(PSTRU_RES_ZIP aoResZip, TList<PSTRU_FACE_ITEM_LIST>* aoFaceItemList) {
    const TYPE_FACE_ITEM join = fiHand;
    ReadCatalog(aoResZip, "Hand.json", aoFaceItemList, &join);
}

void TFaceRes::ReadCatalog(PSTRU_RES_ZIP aoResZip, const char* EntryName,
                           TList<PSTRU_FACE_ITEM_LIST>* aoFaceItemList, const TYPE_FACE_ITEM* JoinType) {
    assert(aoFaceItemList == moFaceItemList);
    const CatalogReader reader(EntryName);
    GetZipRes(aoResZip, QString::fromLatin1(EntryName));

    // A text that is not well-formed UTF-8 is parsed from a converted copy, which counts against
    // the parse's limit like the tree: it may be three times its bytes.
    const auto limit = static_cast<size_t>(kMaxCatalogTreeSize);
    auto tooLarge = [&] { reader.Fail("parsing it takes more than the limit of " + std::to_string(limit) + " bytes"); };
    std::unique_ptr<TJsonDocument> document;
    {
        TMemoryStream& data = *aoResZip->moDataStream;
        const std::string_view bytes(reinterpret_cast<const char*>(data.Memory()) + data.Position(),
                                     static_cast<size_t>(data.Size() - data.Position()));
        QByteArray converted;
        const std::string_view text = DecodeTextUtf8(bytes, converted, limit);
        // A converted text is a copy: the decoded bytes go before the parse takes its share.
        if (!converted.isNull()) data.Clear();
        const auto copied = static_cast<size_t>(converted.size());
        if (copied > limit) tooLarge();
        if (QByteArrayView(text.data(), static_cast<qsizetype>(text.size())).trimmed().isEmpty())
            reader.Fail("missing or empty");
        document = std::make_unique<TJsonDocument>(limit - copied);
        if (!document->Parse(text)) {
            if (document->TooLarge()) tooLarge();
            reader.Fail("not one JSON value (" + document->ErrorText() + " At offset " +
                        std::to_string(document->ErrorOffset()) + ".)");
        }
        // The tree holds its own copy of every string: the text is of no further use.
        data.Clear();
    }
    const TJsonValue& root = document->Root();
    if (!root.IsObject()) throw EInvalidCast("Invalid class typecast");

    // Each object's members are indexed once: the numbered members are looked up one by one, and a
    // scan per look-up would make a catalog of many objects load in quadratic time.
    const TJsonMembers rootMembers(root);
    // The first record of JoinType: records are only ever appended, so it stays the first, and a
    // record of that type appended below becomes it when there was none.
    PSTRU_FACE_ITEM_LIST joinRecord = JoinType ? firstRecord_[*JoinType] : nullptr;
    const int32_t typeObjects = reader.IntMember(rootMembers, "c", -1, -1);
    for (int32_t i = 0; i < typeObjects; ++i) {
        const TJsonMembers typeObject(reader.ObjectMember(rootMembers, i, -1));

        const std::string typeText = Json::Text(reader.TextMember(typeObject, "type", i, -1));
        const QString typeName = fromUtf8(typeText);
        int matched = -1;
        for (int t = 0; t < FACE_ITEM_COUNT && matched < 0; ++t)
            if (CompareText(typeName, QString::fromLatin1(FACE_ITEM_NAMES[t])) == 0) matched = t;
        if (matched < 0)
            reader.Fail("member \"type\" names no part type (\"" + QuotedValue(typeText) + "\")" +
                        CatalogReader::Where(i, -1));
        const auto type = static_cast<TYPE_FACE_ITEM>(matched);

        PSTRU_FACE_ITEM_LIST record = joinRecord;
        if (!record) {
            auto fresh = std::make_unique<STRU_FACE_ITEM_LIST>();
            fresh->moType = type;
            fresh->moItemList = new TList<PSTRU_FACE_ITEM_DATA>;
            record = fresh.release();
            aoFaceItemList->Add(record);  // before "count" is read: a failure below keeps it
            if (!firstRecord_[type]) firstRecord_[type] = record;
            if (JoinType && type == *JoinType) joinRecord = record;
        }

        const int32_t entries = reader.IntMember(typeObject, "count", i, -1);
        for (int32_t j = 0; j < entries; ++j) {
            const TJsonMembers entryObject(reader.ObjectMember(typeObject, j, i));
            auto entry = std::make_unique<STRU_FACE_ITEM_DATA>();
            entry->moType = type;
            entry->miIndex = j;
            entry->miID = reader.IntMember(entryObject, "id", i, j);
            entry->msFileName = ToShortString(Json::Text(reader.TextMember(entryObject, "fileName", i, j)));
            entry->msThumb = ToShortString(Json::Text(reader.TextMember(entryObject, "thumbFile", i, j)));
            entry->msMask = ToShortString(Json::Text(reader.TextMember(entryObject, "maskFile", i, j)));
            record->moItemList->Add(entry.release());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// TFaceRes: part images

QString TFaceRes::ResNameOf(TYPE_FACE_ITEM fiType) const {
    return fiType == fiHand ? QString::fromLatin1(kResHand)
           : fiType == fiBG ? QString::fromLatin1(kResBG)
                            : msResName;
}

void TFaceRes::GetBitmap(TBitmap& aoBitmap, TYPE_FACE_ITEM fiType, int32_t aiIndex, TYPE_IMAGE_FILE ifType) {
    PSTRU_RES_ZIP zip = ResCreate(ResNameOf(fiType));
    try {
        ResGetItem(zip, aoBitmap, fiType, aiIndex, ifType);
    } catch (...) {
        ResClose(zip);
        throw;
    }
    ResClose(zip);
}

TPackedImage TFaceRes::ReadImage(TYPE_FACE_ITEM fiType, int32_t aiIndex, TYPE_IMAGE_FILE ifType) {
    PSTRU_RES_ZIP zip = ResCreate(ResNameOf(fiType));
    TPackedImage image;
    try {
        const QString name = ItemEntryName(fiType, aiIndex, ifType);
        if (!name.isEmpty()) ReadZipRes(zip, name, image.stored_, image.key_);
    } catch (...) {
        ResClose(zip);
        throw;
    }
    ResClose(zip);
    return image;
}

void TFaceRes::ResGetItem(PSTRU_RES_ZIP aoResZip, TBitmap& aoBitmap, TYPE_FACE_ITEM fiType, int32_t aiIndex,
                          TYPE_IMAGE_FILE ifType) {
    const QString name = ItemEntryName(fiType, aiIndex, ifType);
    if (name.isEmpty()) {
        aoBitmap.Clear(0);
        return;
    }
    // Not found leaves the fresh handle's data stream empty, which clears the bitmap.
    GetZipRes(aoResZip, name);
    aoBitmap.LoadFromStream(*aoResZip->moDataStream);
}

QString TFaceRes::ItemEntryName(TYPE_FACE_ITEM fiType, int32_t aiIndex, TYPE_IMAGE_FILE ifType) {
    const QString name = ItemResName(fiType, aiIndex, ifType);
    if (name.isEmpty()) return {};
    return QString::fromLatin1(FACE_ITEM_NAMES[fiType]) + u'/' + name;
}

void TFaceRes::GetBitmapWithMask(TBitmap& aoBitmap, const TBitmap& aoBKG, TYPE_FACE_ITEM fiType, int32_t aiIndex,
                                 TYPE_IMAGE_FILE /*ifType: the image and its mask are always read*/,
                                 TAlphaColor aiColor) {
    TBitmap image, mask, work;
    GetBitmap(image, fiType, aiIndex, ifFile);
    if (aiColor != 0) image.ReplaceOpaqueColor(aiColor);
    GetBitmap(mask, fiType, aiIndex, ifMask);

    // Every step is a whole-pixel copy, cut or blend, so each result pixel depends only on the
    // pixels at the same place. The steps therefore run on the part of the background under the
    // face box (the box cut to the background) instead of on the whole background: the same
    // pixels for a fifth of the work. Beyond the background the box stays transparent.
    const int cutWidth = std::clamp(aoBKG.Width() - kBoxLeft, 0, kBoxWidth);
    const int cutHeight = std::clamp(aoBKG.Height() - kBoxTop, 0, kBoxHeight);
    // An exact copy: the mask cut makes even a transparent background pixel opaque with its own colour.
    TBitmap background;
    if (cutWidth > 0 && cutHeight > 0) background.SetImage(aoBKG.Image().copy(kBoxLeft, kBoxTop, cutWidth, cutHeight));

    // Place a picture at the face box's corner on a transparent bitmap of the background's size.
    auto place = [&](TBitmap& picture) {
        work.SetSize(background.Width(), background.Height());
        work.Clear(0);
        TCanvas& canvas = work.Canvas();
        if (canvas.BeginScene()) {
            const auto w = static_cast<float>(picture.Width()), h = static_cast<float>(picture.Height());
            canvas.DrawBitmap(picture, TRectF{0, 0, w, h}, TRectF{0, 0, w, h}, 1.0f, false);
            canvas.EndScene();
        }
        picture.Assign(work);
    };
    place(image);
    place(mask);

    TBitmapHelper::BitmapXorMaskWithBKG(work, image, mask, background);

    image.SetSize(kBoxWidth, kBoxHeight);
    image.Clear(0);
    TCanvas& canvas = image.Canvas();
    if (canvas.BeginScene()) {
        const auto w = static_cast<float>(work.Width()), h = static_cast<float>(work.Height());
        canvas.DrawBitmap(work, TRectF{0, 0, w, h}, TRectF{0, 0, w, h}, 1.0f, false);
        canvas.EndScene();
    }
    aoBitmap.Assign(image);
}
