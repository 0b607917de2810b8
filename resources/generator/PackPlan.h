// What the four packs hold: per folder the item numbers, which items have a part picture and a
// mask, the layer box every picture is drawn for, and the file names.
//
// File names: "item_" + folder in lower case + "_" + the number (two digits below 100, three from
// 100 on) + "_" + tag (face-part packs only) + "" / "_thumb" / "_mask" + ".png" (".jpg" in BG).
#pragma once

#include <QRect>
#include <string>
#include <vector>

#include "ArtStyle.h"

namespace gen {

// The part types in the catalog's order; the names are the folder and "type" names.
enum class Part { Face, Hair, Eye, Nose, Mouth, Brow, Glasses, Decor, Hand, BG };
const char* PartName(Part part);
// The layer box on the canvas (sync: the layer layout table of the catalog).
QRect LayerBox(Part part);

struct Item {
    Part part;
    int number;        // the item number in the file names
    std::string tag;   // letters, face-part packs only
    bool hasImage;     // false for the "none" choice (item 1 of Glasses and Decor)
    bool hasMask;      // faces only
    std::string FileName() const;   // "" without a part picture
    std::string ThumbName() const;
    std::string MaskName() const;   // "" without a mask
};

struct Folder {
    Part part;
    std::vector<Item> items;
};

struct Pack {
    std::string resourceName;  // "res_pack_1", ...
    std::string catalogName;   // "Resource.json", "BG.json", "Hand.json"
    int styleIndex;            // pack style: 1, 2, or 0 for the shared packs
    std::vector<Folder> folders;  // in archive order; a folder may be empty ("Hand" in the face packs)
};

// The four packs with every item of the counts table.
std::vector<Pack> AllPacks();

}  // namespace gen
