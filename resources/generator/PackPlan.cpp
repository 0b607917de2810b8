/*
 * Builds the plan of every resource pack: two face packs whose folders list numbered, tagged
 * items, and one pack each of backgrounds and hands. Each part is an index into two fixed tables,
 * one of names and one of canvas boxes. The name table lowercased gives the file names of an
 * item's picture, thumbnail and mask. Face items take their tags from the art style of their pack.
 */
#include "PackPlan.h"

#include <cstdio>

#include "Art.h"

namespace gen {
namespace {

struct Count {
    Part part;
    int count;
};

// Hands and backgrounds fall to the default and get no tag.
std::string Tag(Part part, int number, const art::PackStyle& s) {
    switch (part) {
    case Part::Face: return art::FaceTag(number, s);
    case Part::Hair: return art::HairTag(number, s);
    case Part::Eye: return art::EyesTag(number, s);
    case Part::Nose: return art::NoseTag(number, s);
    case Part::Mouth: return art::MouthTag(number, s);
    case Part::Brow: return art::BrowsTag(number, s);
    case Part::Glasses: return art::GlassesTag(number, s);
    case Part::Decor: return art::DecorTag(number, s);
    default: return {};
    }
}

// A part missing from Counts still gets its folder, left empty.
Pack FacePack(int index, const std::vector<Count>& counts) {
    Pack pack{"res_pack_" + std::to_string(index), "Resource.json", index, {}};
    const art::PackStyle style = art::StyleForPack(index);
    // Archive order: the folders alphabetically, "Hand" empty (hands come from their own pack).
    for (Part part : {Part::Brow, Part::Decor, Part::Eye, Part::Face, Part::Glasses, Part::Hair, Part::Hand,
                      Part::Mouth, Part::Nose}) {
        Folder folder{part, {}};
        for (const Count& c : counts) {
            if (c.part != part) continue;
            for (int n = 1; n <= c.count; ++n) {
                // Entry 1 of glasses and decoration is the "none" choice, so it is planned without
                // a picture.
                const bool none = n == 1 && (part == Part::Glasses || part == Part::Decor);
                folder.items.push_back({part, n, Tag(part, n, style), !none, part == Part::Face});
            }
        }
        pack.folders.push_back(std::move(folder));
    }
    return pack;
}

// Lowers ASCII letters only; the part names need no more.
std::string Lower(const char* s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

}  // namespace

const char* PartName(Part part) {
    // Indexed by the Part value, so this order must follow the enum's.
    static const char* const kNames[] = {"Face", "Hair", "Eye", "Nose", "Mouth", "Brow", "Glasses", "Decor", "Hand", "BG"};
    return kNames[static_cast<int>(part)];
}

QRect LayerBox(Part part) {
    // Same order as the names; hair reaches 130 above the 640 x 1136 canvas, which the background
    // fills.
    static const QRect kBoxes[] = {{130, 216, 380, 360}, {20, -130, 600, 740}, {170, 216, 300, 120},
                                   {260, 260, 120, 120}, {170, 316, 300, 160}, {170, 172, 300, 100},
                                   {150, 216, 340, 140}, {150, 216, 340, 480}, {0, 440, 640, 708},
                                   {0, 0, 640, 1136}};
    return kBoxes[static_cast<int>(part)];
}

// Hair entry 7 tagged "bob" gives "item_hair_07_bob.png"; backgrounds are JPEG. Items without a
// picture give an empty name.
std::string Item::FileName() const {
    if (!hasImage) return {};
    char number[8];
    std::snprintf(number, sizeof number, "%02d", this->number);
    std::string base = "item_" + Lower(PartName(part)) + "_" + number + (tag.empty() ? "" : "_" + tag);
    return base + (part == Part::BG ? ".jpg" : ".png");
}

// Unlike FileName, this gives a name even for items without a picture, such as the "none" entries.
std::string Item::ThumbName() const {
    char number[8];
    std::snprintf(number, sizeof number, "%02d", this->number);
    const std::string base = "item_" + Lower(PartName(part)) + "_" + number + (tag.empty() ? "" : "_" + tag);
    return base + "_thumb" + (part == Part::BG ? ".jpg" : ".png");
}

std::string Item::MaskName() const {
    if (!hasMask) return {};
    char number[8];
    std::snprintf(number, sizeof number, "%02d", this->number);
    return "item_" + Lower(PartName(part)) + "_" + number + "_" + tag + "_mask.png";
}

std::vector<Pack> AllPacks() {
    std::vector<Pack> packs;
    // Pack indices 1 and 2 also choose each pack's art style.
    packs.push_back(FacePack(1, {{Part::Brow, 40}, {Part::Decor, 67}, {Part::Eye, 40}, {Part::Face, 40},
                                 {Part::Glasses, 41}, {Part::Hair, 50}, {Part::Mouth, 40}, {Part::Nose, 40}}));
    packs.push_back(FacePack(2, {{Part::Brow, 60}, {Part::Decor, 80}, {Part::Eye, 102}, {Part::Face, 100},
                                 {Part::Glasses, 30}, {Part::Hair, 100}, {Part::Mouth, 100}, {Part::Nose, 40}}));

    // Shared packs take index 0, so no style applies to them.
    Pack bg{"res_bg", "BG.json", 0, {{Part::BG, {}}}};
    for (int n = 1; n <= 21; ++n) bg.folders[0].items.push_back({Part::BG, n, {}, true, false});
    packs.push_back(std::move(bg));

    Pack hand{"res_hand", "Hand.json", 0, {{Part::Hand, {}}}};
    for (int n = 1; n <= 114; ++n)
        if (n != 5 && n != 11 && n != 12) hand.folders[0].items.push_back({Part::Hand, n, {}, true, false});
    packs.push_back(std::move(hand));
    return packs;
}

}  // namespace gen
