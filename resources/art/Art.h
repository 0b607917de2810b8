// The drawing routines of every picture the packs and the windows carry.
//
// Face-part routines take (painter, item number from 1, pack style) and draw in canvas units (see
// ArtStyle.h); each part type has a Tag function giving the short letters of its file names. The
// item number picks a shape family and the family's parameters, so that every item is its own
// design and the same item always draws the same picture.
//
// Extending the art: each part type lives in its own file with a family table (enum, tag letters,
// the families of pack 1 and of pack 2) and one drawing routine; add a family there, or change
// the parameters drawn from ItemRng. Keep every randomness behind ItemRng (seeded by pack, type
// and item) so the packs stay byte-identical between builds. The counts, file names and
// catalogs come from generator/PackPlan.cpp, not from here; the tag is whatever the Tag function
// returns, so renaming a family's letters renames its files everywhere.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <string>

#include "ArtStyle.h"

namespace art {

// Face.cpp: contour, ears and neck; the mask covers the inside of the contour below the nose line
// and the neck down to the bottom of the face box.
void DrawFace(QPainter& p, int item, const PackStyle& s);
void DrawFaceMask(QPainter& p, int item, const PackStyle& s);
std::string FaceTag(int item, const PackStyle& s);
// The face's thumbnail: the same outline drawn heavier over a light fill, to be shown at the
// square of the canvas FaceThumbArea gives (nearly the same for every face, so sizes compare).
void DrawFaceThumb(QPainter& p, int item, const PackStyle& s);
QRectF FaceThumbArea(int item, const PackStyle& s);

// Hair.cpp: the hair and the cranium above the face box.
void DrawHair(QPainter& p, int item, const PackStyle& s);
std::string HairTag(int item, const PackStyle& s);

// Eyes.cpp
void DrawEyes(QPainter& p, int item, const PackStyle& s);
std::string EyesTag(int item, const PackStyle& s);

// Nose.cpp
void DrawNose(QPainter& p, int item, const PackStyle& s);
std::string NoseTag(int item, const PackStyle& s);

// Mouth.cpp
void DrawMouth(QPainter& p, int item, const PackStyle& s);
std::string MouthTag(int item, const PackStyle& s);

// Brows.cpp
void DrawBrows(QPainter& p, int item, const PackStyle& s);
std::string BrowsTag(int item, const PackStyle& s);

// The canvas square the thumbnail of a feature shows (one eye of the pair, one brow, the nose,
// the mouth), chosen with the drawing so that no two items of a type look alike there.
QRectF EyesThumbArea(int item, const PackStyle& s);
QRectF BrowsThumbArea(int item, const PackStyle& s);
QRectF NoseThumbArea(int item, const PackStyle& s);
QRectF MouthThumbArea(int item, const PackStyle& s);

// Glasses.cpp: item 1 is the "none" choice and has no picture.
void DrawGlasses(QPainter& p, int item, const PackStyle& s);
std::string GlassesTag(int item, const PackStyle& s);
// The canvas square the item's thumbnail shows (empty for the "none" choice).
QRectF GlassesThumbArea(int item, const PackStyle& s);

// Decor.cpp: item 1 is the "none" choice and has no picture.
void DrawDecor(QPainter& p, int item, const PackStyle& s);
std::string DecorTag(int item, const PackStyle& s);
// The canvas square the item's thumbnail shows (empty for the "none" choice).
QRectF DecorThumbArea(int item, const PackStyle& s);

// Hands.cpp: the figure's lower half (shoulders, clothes, a gesture), shared by both packs.
void DrawHand(QPainter& p, int item, const PackStyle& s);
// The square of the canvas (in canvas units) the item's thumbnail shows: the gesture, or the
// collar and shoulders when the hands are down.
QRectF HandThumbArea(int item);

// Backgrounds.cpp: an opaque, light, paper-like picture of the whole canvas.
void DrawBackground(QPainter& p, int item);

// The thumbnail of a "none" choice: a crossed-out circle filling a Size x Size square.
void DrawNoneThumb(QPainter& p, int size);

// WindowArt.cpp: the window artwork, each at its fixed pixel size.
enum class LogoLanguage { English, Chinese };
QImage DrawLogo(LogoLanguage lang);
QImage DrawCover(int pack);             // 284 x 468, transparent corners
QImage DrawIconPicture();               // 258 x 142
QImage DrawTabIcon(const std::string& name);  // 128 x 88; name as in "res_ui_tab_<name>"
QImage DrawSeparator();                 // 2 x 80
QImage DrawSwatch(int n);               // 94 x 76, n = 1 .. 16
QImage DrawThumbBack(int size);         // size x size

// Fonts for the wordmarks, loaded from the installed files. Call once from the main thread.
void LoadFonts();

}  // namespace art
