// How the embedded artwork reads, checked on the pictures as the program gets them: the pack
// covers leave plain paper where the pack choice window stamps its logo, the girl on cover 1 hides
// the rulings of her notepad behind her head and neck, face thumbnails show a
// filled head outline heavy enough for a small cell, background thumbnails show a lively square of
// their page rather than its calm middle.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <map>
#include <string>

#include "CoverGirl.h"
#include "CoverLogo.h"
#include "PackWriter.h"
#include "Resources.h"
#include "ZipCheck.h"

namespace {

int Luma(QRgb c) { return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000; }

QImage EmbeddedPicture(const std::string& name) {
    TResourceStream stream(name);
    QImage img;
    EXPECT_TRUE(img.loadFromData(stream.Memory(), static_cast<int>(stream.Size()))) << name;
    return img.convertToFormat(QImage::Format_ARGB32);
}

// Every picture of a pack's folder whose file name ends in Suffix, by file name.
std::map<std::string, QImage> PackPictures(const std::string& pack, const std::string& folder, const std::string& suffix) {
    TResourceStream stream(pack);
    const std::span<const uint8_t> zip(stream.Memory(), static_cast<size_t>(stream.Size()));
    std::map<std::string, QImage> pictures;
    for (const ZipEntryInfo& e : CheckZip(zip).Entries) {
        if (e.Name.rfind(folder + "/", 0) != 0 || e.Name.size() < suffix.size() ||
            e.Name.compare(e.Name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::vector<uint8_t> plain = DecodeWithOpenSsl(ZipEntryData(zip, e), EntryKeyInput(e.Name));
        QImage img;
        EXPECT_TRUE(img.loadFromData(plain.data(), static_cast<int>(plain.size()))) << e.Name;
        pictures[e.Name.substr(folder.size() + 1)] = img.convertToFormat(QImage::Format_ARGB32);
    }
    return pictures;
}

// The half transparent logo must read as a stamp on paper: wherever it lays ink (and a few pixels
// round it) the cover shows only light paper, rulings and margins, no figure lines, hair, gown or
// the notepad's binding.
TEST(Artwork, CoversArePlainPaperUnderTheLogo) {
    const QImage logo = EmbeddedPicture("res_ui_icon");
    ASSERT_EQ(logo.size(), QSize(art::kLogoW, art::kLogoH));
    for (int pack : {1, 2}) {
        const QImage cover = EmbeddedPicture("res_ui_cover_" + std::to_string(pack));
        QImage footprint(cover.size(), QImage::Format_ARGB32);
        footprint.fill(Qt::transparent);
        {
            QPainter p(&footprint);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.setTransform(art::LogoOnCover(pack));
            p.drawImage(0, 0, logo);
        }
        constexpr int kAround = 4;
        int covered = 0, busy = 0;
        QPoint firstBusy;
        for (int y = 0; y < cover.height(); ++y)
            for (int x = 0; x < cover.width(); ++x) {
                bool near = false;
                for (int dy = -kAround; dy <= kAround && !near; ++dy)
                    for (int dx = -kAround; dx <= kAround && !near; ++dx)
                        near = footprint.rect().contains(x + dx, y + dy) && qAlpha(footprint.pixel(x + dx, y + dy)) > 25;
                if (!near) continue;
                ++covered;
                const QRgb c = cover.pixel(x, y);
                if (qAlpha(c) == 255 && Luma(c) >= 165) continue;
                if (busy++ == 0) firstBusy = QPoint(x, y);
            }
        EXPECT_GT(covered, 2000) << "the logo lies off cover " << pack;
        EXPECT_EQ(busy, 0) << "cover " << pack << ": " << busy << " pixels under the logo are not plain paper, the first at ("
                           << firstBusy.x() << ", " << firstBusy.y() << ")";
    }
}

// The girl on cover 1 is line art composed on a ruled notepad page; she must read as a solid figure
// in front of it, not as a drawing the page shows through. Across her head (hair and face, inside
// the cranium's width from the top of her hair to her chin) and her neck no pixel has the blue of
// the rulings: the card is warm paper, the pencil lines neutral grey, only the rulings are blue.
TEST(Artwork, Cover1GirlHidesTheRulingsBehindHerHeadAndNeck) {
    using namespace art::head;
    const QImage cover = EmbeddedPicture("res_ui_cover_1");
    const QTransform toCanvas = art::GirlOnCover().inverted();
    const QPointF headCentre(kCenterX, (kCraniumTopY + kChinY) / 2);
    const qreal inset = 14, rx = kCraniumHalfW - inset, ry = (kChinY - kCraniumTopY) / 2 - inset;
    auto onGirl = [&](QPointF c) {
        const QPointF d = c - headCentre;
        const bool head = (d.x() / rx) * (d.x() / rx) + (d.y() / ry) * (d.y() / ry) <= 1;
        const bool neck = std::abs(c.x() - kCenterX) <= kNeckHalfW - 16 && c.y() >= kChinY + 10 && c.y() <= kNeckBottomY;
        return head || neck;
    };
    auto ruling = [](QRgb c) { return qBlue(c) - qRed(c) >= 8; };
    int checked = 0, ruled = 0, blankRuled = 0;
    QPoint firstRuled;
    for (int y = 0; y < cover.height(); ++y)
        for (int x = 0; x < cover.width(); ++x) {
            const QRgb c = cover.pixel(x, y);
            if (!onGirl(toCanvas.map(QPointF(x + 0.5, y + 0.5)))) {
                blankRuled += ruling(c);
                continue;
            }
            ++checked;
            if (ruling(c) && ruled++ == 0) firstRuled = QPoint(x, y);
        }
    EXPECT_GT(blankRuled, 2000) << "the rulings are no longer told apart by their blue";
    EXPECT_GT(checked, 5000) << "the girl's head lies off the cover";
    EXPECT_EQ(ruled, 0) << ruled << " pixels of rulings show through the girl, the first at (" << firstRuled.x() << ", "
                        << firstRuled.y() << ")";
}

// Each face thumbnail shows the head outline over a light fill: across the cheeks the fill is
// light and opaque, the contour on each side is at least two pixels of dark ink, and the two sides
// lie equally far from the edges (the head is centred).
TEST(Artwork, FaceThumbnailsShowAFilledCentredOutline) {
    for (const char* pack : {"res_pack_1", "res_pack_2"}) {
        const auto thumbs = PackPictures(pack, "Face", "_thumb.png");
        EXPECT_GE(thumbs.size(), 40u) << pack;
        for (const auto& [name, img] : thumbs) {
            const int y = img.height() * 2 / 5;  // about the cheeks, where every face is wide
            auto ink = [&](int x) {
                const QRgb c = img.pixel(x, y);
                return qAlpha(c) > 200 && Luma(c) < 110;
            };
            const QRgb middle = img.pixel(img.width() / 2, y);
            EXPECT_TRUE(qAlpha(middle) == 255 && Luma(middle) > 200) << name << ": no light fill inside the outline";
            int left = 0, right = img.width() - 1;
            while (left < img.width() && !ink(left)) ++left;
            while (right >= 0 && !ink(right)) --right;
            ASSERT_LT(left, right) << name << ": no outline across the middle";
            int leftRun = 0, rightRun = 0;
            while (ink(left + leftRun)) ++leftRun;
            while (ink(right - rightRun)) ++rightRun;
            EXPECT_GE(leftRun, 2) << name << ": the outline is too thin for a small cell";
            EXPECT_GE(rightRun, 2) << name << ": the outline is too thin for a small cell";
            EXPECT_LE(std::abs(left - (img.width() - 1 - right)), 3) << name << ": the head is off centre";
            EXPECT_GT(right - left, img.width() / 2) << name << ": the head is too small for its cell";
        }
    }
}

// How much is going on in a picture: the summed brightness steps between neighbouring pixels.
double Liveliness(const QImage& img) {
    double sum = 0;
    for (int y = 0; y + 1 < img.height(); ++y)
        for (int x = 0; x + 1 < img.width(); ++x) {
            const int here = Luma(img.pixel(x, y));
            sum += std::abs(here - Luma(img.pixel(x + 1, y))) + std::abs(here - Luma(img.pixel(x, y + 1)));
        }
    return sum;
}

// A background's thumbnail is a whole-width square of its page, taken at the top or the bottom
// edge, where the designs put their character, and it is livelier than the page's calm middle.
TEST(Artwork, BackgroundThumbnailsShowALivelyEdgeOfThePage) {
    const auto pages = PackPictures("res_bg", "BG", ".jpg");
    int checked = 0;
    for (const auto& [name, thumb] : pages) {
        const size_t mark = name.find("_thumb.jpg");
        if (mark == std::string::npos) continue;
        const QImage& page = pages.at(name.substr(0, mark) + ".jpg");
        const int side = page.width();
        auto square = [&](int top) {
            return page.copy(0, top, side, side)
                .scaled(thumb.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32);
        };
        auto difference = [&](const QImage& other) {
            double sum = 0;
            for (int y = 0; y < thumb.height(); ++y)
                for (int x = 0; x < thumb.width(); ++x) sum += std::abs(Luma(thumb.pixel(x, y)) - Luma(other.pixel(x, y)));
            return sum / (thumb.width() * thumb.height());
        };
        const double nearest = std::min(difference(square(0)), difference(square(page.height() - side)));
        EXPECT_LT(nearest, 2.0) << name << " is not the top or bottom square of its page";
        EXPECT_GT(Liveliness(thumb), Liveliness(square((page.height() - side) / 2))) << name << " is calmer than the page's middle";
        ++checked;
    }
    EXPECT_EQ(checked, 21);
}

}  // namespace
