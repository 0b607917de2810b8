// Window artwork: wordmarks, the two pack covers (composed from each pack's own parts), the
// decorative logo picture, the toolbar icons, the separator, the colour swatches and the thumbnail
// frame. Plain pictures at fixed pixel sizes; they are not part of any pack.
#include <QFontDatabase>
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

#include "Art.h"
#include "CoverGirl.h"

namespace art {
namespace {

QString gLatinFamily, gCjkFamily;

QString LoadFontFile(const char* path) {
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(path));
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) throw std::runtime_error(std::string("cannot load the font ") + path);
    return families.first();
}

QImage Blank(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void Antialias(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// Text drawn as a path scaled to fit Box, so the result does not depend on font hinting.
void FitText(QPainter& p, const QString& text, const QFont& font, const QRectF& box, const QBrush& fill,
             const QPen& outline) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF r = path.boundingRect();
    const qreal k = std::min(box.width() / r.width(), box.height() / r.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(k, k);
    t.translate(-r.center().x(), -r.center().y());
    path = t.map(path);
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

// A face composed from a pack's parts the way the canvas stacks them, with the face's mask
// clearing what lies behind the lower face and the neck.
QImage ComposeHead(int pack, int face, int hair, int eyes, int brows, int nose, int mouth, int hand) {
    const PackStyle s = StyleForPack(pack);
    QImage img = Blank(640, 1136);
    QPainter p(&img);
    Antialias(p);
    DrawBrows(p, brows, s);
    DrawEyes(p, eyes, s);
    DrawHair(p, hair, s);
    if (hand > 0) DrawHand(p, hand, StyleForPack(0));
    QImage mask = Blank(640, 1136);
    {
        QPainter mp(&mask);
        DrawFaceMask(mp, face, s);
    }
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    p.drawImage(0, 0, mask);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    DrawNose(p, nose, s);
    DrawFace(p, face, s);
    DrawMouth(p, mouth, s);
    return img;
}

QPainterPath CardShape(const QRectF& r, qreal radius) {
    QPainterPath card;
    card.addRoundedRect(r, radius, radius);
    return card;
}

// Grows the set pixels of a W x H bit map by Radius in every direction (a square brush), one pass
// along the rows and one along the columns.
std::vector<uint8_t> Grown(const std::vector<uint8_t>& set, int w, int h, int radius) {
    std::vector<uint8_t> rows(set.size()), out(set.size());
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = &set[size_t(y) * w];
        uint8_t* o = &rows[size_t(y) * w];
        for (int x = 0, last = -radius - 1; x < w + radius; ++x) {  // last: the latest set pixel
            if (x < w && in[x]) last = x;
            if (x - radius >= 0) o[x - radius] = x - last <= 2 * radius;
        }
    }
    for (int x = 0; x < w; ++x)
        for (int y = 0, last = -radius - 1; y < h + radius; ++y) {
            if (y < h && rows[size_t(y) * w + x]) last = y;
            if (y - radius >= 0) out[size_t(y - radius) * w + x] = y - last <= 2 * radius;
        }
    return out;
}

// The body of a line drawing: its lines and everything they fence off from the top, left and right
// edges of the picture, painted in Fill. The bottom edge fences too, so a figure the picture cuts
// off at the waist stays closed. Gaps in the lines narrower than 2 * Gap do not let the outside in;
// the body then shrinks back by Gap, so it ends at the outer edge of the outline.
QImage FigureFill(const QImage& drawing, int gap, const QColor& fill) {
    const QImage src = drawing.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = src.width(), h = src.height();
    std::vector<uint8_t> line(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) line[size_t(y) * w + x] = qAlpha(row[x]) > 64;
    }
    const std::vector<uint8_t> fence = Grown(line, w, h, gap);
    std::vector<uint8_t> outside(fence.size());
    std::vector<int> todo;
    auto reach = [&](int x, int y) {
        const size_t i = size_t(y) * w + x;
        if (fence[i] || outside[i]) return;
        outside[i] = 1;
        todo.push_back(int(i));
    };
    for (int x = 0; x < w; ++x) reach(x, 0);
    for (int y = 0; y < h; ++y) {
        reach(0, y);
        reach(w - 1, y);
    }
    while (!todo.empty()) {
        const int i = todo.back(), x = i % w, y = i / w;
        todo.pop_back();
        if (x > 0) reach(x - 1, y);
        if (x + 1 < w) reach(x + 1, y);
        if (y > 0) reach(x, y - 1);
        if (y + 1 < h) reach(x, y + 1);
    }
    const std::vector<uint8_t> away = Grown(outside, w, h, gap);
    QImage body = Blank(w, h);
    const QRgb colour = qPremultiply(fill.rgba());
    for (int y = 0; y < h; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(body.scanLine(y));
        for (int x = 0; x < w; ++x)
            if (!away[size_t(y) * w + x]) row[x] = colour;
    }
    return body;
}

}  // namespace

void LoadFonts() {
    gLatinFamily = LoadFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    gCjkFamily = LoadFontFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
}

QImage DrawLogo(LogoLanguage lang) {
    QImage img = Blank(258, 104);
    QPainter p(&img);
    Antialias(p);
    QFont font(lang == LogoLanguage::English ? gLatinFamily : gCjkFamily);
    font.setPixelSize(64);
    const QString text = lang == LogoLanguage::English ? QStringLiteral("Zentalo") : QString::fromUtf8("赞塔洛");
    const QRectF box = lang == LogoLanguage::English ? QRectF(12, 14, 234, 62) : QRectF(40, 10, 178, 68);
    FitText(p, text, font, box, QColor(46, 42, 52), QPen(QColor(255, 255, 255, 230), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A pencil swoosh under the word.
    QPainterPath swoosh(QPointF(28, 88));
    swoosh.cubicTo(90, 98, 170, 80, 232, 90);
    p.setPen(QPen(QColor(236, 120, 90), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(swoosh);
    return img;
}

QImage DrawCover(int pack) {
    QImage img = Blank(284, 468);
    QPainter p(&img);
    Antialias(p);
    const QRectF cardRect(4, 4, 276, 460);
    const QPainterPath card = CardShape(cardRect, 22);
    p.setClipPath(card);
    if (pack == 1) {
        // A notepad page: ruled lines, a margin, a narrow binding with holes along the top. The
        // pack choice window stamps its logo over the upper left of the card, so that corner
        // stays plain ruled paper and the girl stands lower and to the right.
        const QColor paper(253, 250, 240);
        p.fillRect(cardRect, paper);
        p.setPen(QPen(QColor(150, 180, 220, 140), 1.2));
        for (qreal y = 46; y < 464; y += 18) p.drawLine(QPointF(4, y), QPointF(280, y));
        p.setPen(QPen(QColor(225, 120, 120, 160), 1.5));
        p.drawLine(QPointF(30, 18), QPointF(30, 464));
        p.fillRect(QRectF(4, 4, 276, 14), QColor(236, 112, 96));
        for (int i = 0; i < 9; ++i) {
            p.setBrush(paper);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(24 + i * 30, 11), 3.5, 3.5);
        }
        const QImage girl = ComposeHead(1, 2, 9, 2, 6, 3, 1, 8);
        // The parts are line art on transparency; on the card the rulings would run through her
        // face and hair. Her body is painted in the paper's colour under the lines, as the gown and
        // hands of cover 2 are filled, so she stands in front of the page.
        const QRectF at = GirlOnCover().mapRect(QRectF(girl.rect()));
        p.drawImage(at, FigureFill(girl, 4, paper));
        p.drawImage(at, girl);
    } else {
        // A caricature of a woman in a long gown: a big head on a slim, tall figure, under a
        // spotlight on a warm card. The logo is stamped over the upper left of the card, so the
        // figure stands to the right of the middle with her head below its reach.
        const qreal cx = 174;
        const QRectF headBox(cx - 90, 78, 180, 320);
        QLinearGradient bg(0, 0, 0, 468);
        bg.setColorAt(0, QColor(250, 236, 214));
        bg.setColorAt(1, QColor(236, 204, 180));
        p.fillRect(cardRect, bg);
        QRadialGradient spot(QPointF(cx, 200), 190);
        spot.setColorAt(0, QColor(255, 250, 236, 230));
        spot.setColorAt(1, QColor(255, 250, 236, 0));
        p.fillRect(cardRect, spot);
        const PackStyle s = StyleForPack(2);
        const QPen ink(s.ink, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        const QPen fine(s.ink, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        // Sparkles round the figure.
        p.setPen(QPen(QColor(200, 140, 70), 1.8, Qt::SolidLine, Qt::RoundCap));
        for (const QPointF c : {QPointF(252, 56), QPointF(256, 168), QPointF(34, 214), QPointF(252, 318), QPointF(36, 350)}) {
            p.drawLine(c + QPointF(-6, 0), c + QPointF(6, 0));
            p.drawLine(c + QPointF(0, -6), c + QPointF(0, 6));
        }

        // The head, scaled so that its neck (canvas y 576, half width 46) meets the figure.
        const qreal k = headBox.width() / 640;
        const qreal neckY = headBox.top() + 560 * k, nw = 46 * k;
        const qreal shoulderY = neckY + 16, waistY = neckY + 92, hemY = 462, hemHalfW = 100;

        // Shoulders and arms (skin: outline only), then the gown over them.
        QPainterPath arms;
        for (int side : {-1, 1}) {
            arms.moveTo(cx + side * nw, neckY - 2);
            arms.cubicTo(cx + side * (nw + 6), shoulderY - 4, cx + side * 40, shoulderY - 2, cx + side * 50, shoulderY + 8);
            arms.cubicTo(cx + side * 56, shoulderY + 40, cx + side * 54, waistY - 10, cx + side * 44, waistY + 18);
            arms.moveTo(cx + side * 40, shoulderY + 24);
            arms.cubicTo(cx + side * 42, shoulderY + 50, cx + side * 36, waistY - 16, cx + side * 30, waistY + 10);
        }
        p.setPen(ink);
        p.setBrush(Qt::NoBrush);
        p.drawPath(arms);

        QPainterPath gown;
        gown.moveTo(cx - 32, shoulderY + 26);
        gown.quadTo(cx - 16, shoulderY + 14, cx, shoulderY + 26);  // sweetheart neckline
        gown.quadTo(cx + 16, shoulderY + 14, cx + 32, shoulderY + 26);
        gown.cubicTo(cx + 30, shoulderY + 56, cx + 22, waistY - 20, cx + 22, waistY);
        gown.cubicTo(cx + 50, waistY + 80, cx + hemHalfW * 0.86, hemY - 70, cx + hemHalfW, hemY);
        for (int i = 0; i < 8; ++i) {  // a scalloped hem
            const qreal scallop = hemHalfW / 4, x0 = cx + hemHalfW - i * scallop;
            gown.quadTo(x0 - scallop / 2, hemY - 11, x0 - scallop, hemY);
        }
        gown.cubicTo(cx - hemHalfW * 0.86, hemY - 70, cx - 50, waistY + 80, cx - 22, waistY);
        gown.cubicTo(cx - 22, waistY - 20, cx - 30, shoulderY + 56, cx - 32, shoulderY + 26);
        gown.closeSubpath();
        QLinearGradient silk(cx - 120, 0, cx + 120, 0);
        silk.setColorAt(0, QColor(150, 28, 52));
        silk.setColorAt(0.45, QColor(196, 52, 74));
        silk.setColorAt(1, QColor(120, 20, 42));
        p.setBrush(silk);
        p.setPen(ink);
        p.drawPath(gown);
        // Hatching on the shaded side and the folds of the skirt.
        p.save();
        p.setClipPath(gown);
        p.setPen(QPen(QColor(60, 10, 24, 150), 1.1));
        for (qreal t = -500; t < 500; t += 7) p.drawLine(QPointF(cx + 40 + t, waistY), QPointF(cx + 140 + t, hemY + 40));
        p.restore();
        p.setPen(QPen(QColor(255, 220, 226, 170), 1.4, Qt::SolidLine, Qt::RoundCap));
        for (int i = -3; i <= 3; ++i) {
            QPainterPath fold(QPointF(cx + i * 5, waistY + 14));
            fold.quadTo(cx + i * 18, waistY + 110, cx + i * 26 - 5, hemY - 10);
            p.drawPath(fold);
        }
        // A sash at the waist and a pendant on the neck.
        p.setPen(fine);
        p.setBrush(QColor(236, 196, 110));
        p.drawRoundedRect(QRectF(cx - 24, waistY - 6, 48, 10), 4, 4);
        p.drawEllipse(QPointF(cx, shoulderY + 8), 3.5, 3.5);
        QPainterPath chain(QPointF(cx - nw + 2, neckY + 2));
        chain.quadTo(cx, shoulderY + 12, cx + nw - 2, neckY + 2);
        p.setBrush(Qt::NoBrush);
        p.drawPath(chain);

        // Hands resting on the skirt at the ends of the arms.
        p.setPen(ink);
        p.setBrush(QColor(250, 236, 214));
        for (int side : {-1, 1}) p.drawEllipse(QPointF(cx + side * 39, waistY + 20), 8, 10);

        const QImage head = ComposeHead(2, 3, 3, 2, 1, 4, 9, 0);
        p.drawImage(headBox, head, QRectF(0, 0, 640, 1136));
    }
    p.setClipping(false);
    p.setPen(QPen(QColor(120, 110, 100), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(card);
    return img;
}

QImage DrawIconPicture() {
    QImage img = Blank(258, 142);
    QPainter p(&img);
    Antialias(p);
    const QPen ink(QColor(60, 56, 66), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(ink);
    p.setBrush(Qt::NoBrush);
    // A doodled face with a pencil beside it and a few sparkles.
    p.drawEllipse(QPointF(96, 72), 44, 52);
    p.drawEllipse(QPointF(80, 64), 5, 7);
    p.drawEllipse(QPointF(112, 64), 5, 7);
    QPainterPath smile(QPointF(78, 92));
    smile.quadTo(96, 108, 114, 92);
    p.drawPath(smile);
    QPainterPath hair(QPointF(52, 60));
    hair.cubicTo(56, 4, 140, 4, 140, 60);
    hair.cubicTo(120, 36, 90, 30, 70, 44);
    p.drawPath(hair);
    p.save();
    p.translate(190, 74);
    p.rotate(-35);
    p.drawRect(QRectF(-8, -50, 16, 84));
    QPainterPath tip(QPointF(-8, 34));
    tip.lineTo(0, 52);
    tip.lineTo(8, 34);
    p.drawPath(tip);
    p.restore();
    p.setPen(QPen(QColor(236, 120, 90), 3, Qt::SolidLine, Qt::RoundCap));
    for (const QPointF c : {QPointF(30, 26), QPointF(226, 24), QPointF(232, 122)}) {
        p.drawLine(c + QPointF(-8, 0), c + QPointF(8, 0));
        p.drawLine(c + QPointF(0, -8), c + QPointF(0, 8));
    }
    return img;
}

QImage DrawTabIcon(const std::string& name) {
    QImage img = Blank(128, 88);
    QPainter p(&img);
    Antialias(p);
    p.setPen(QPen(QColor(236, 236, 236), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF c(64, 44);
    QPainterPath g;
    if (name == "back") {
        g.moveTo(78, 44); g.lineTo(46, 44); g.moveTo(60, 28); g.lineTo(44, 44); g.lineTo(60, 60);
    } else if (name == "save") {
        g.addRoundedRect(QRectF(44, 24, 40, 40), 4, 4); g.addRect(QRectF(52, 24, 22, 12)); g.addRect(QRectF(52, 46, 24, 18));
    } else if (name == "random") {
        g.addRoundedRect(QRectF(44, 24, 40, 40), 8, 8);
        for (const QPointF d : {QPointF(54, 34), QPointF(74, 34), QPointF(64, 44), QPointF(54, 54), QPointF(74, 54)}) g.addEllipse(d, 2.5, 2.5);
    } else if (name == "face") {
        g.moveTo(48, 30); g.cubicTo(46, 58, 56, 68, 64, 68); g.cubicTo(72, 68, 82, 58, 80, 30);
        g.moveTo(48, 38); g.quadTo(41, 38, 43, 46); g.quadTo(44, 50, 48, 50);
        g.moveTo(80, 38); g.quadTo(87, 38, 85, 46); g.quadTo(84, 50, 80, 50);
        g.moveTo(48, 30); g.cubicTo(50, 14, 78, 14, 80, 30);
        g.moveTo(57, 55); g.quadTo(64, 60, 71, 55);
    } else if (name == "hair") {
        g.moveTo(44, 62); g.cubicTo(38, 10, 90, 10, 84, 62); g.moveTo(50, 40); g.quadTo(64, 30, 78, 40);
    } else if (name == "brow") {
        g.moveTo(42, 48); g.quadTo(52, 34, 60, 42); g.moveTo(68, 42); g.quadTo(76, 34, 86, 48);
    } else if (name == "eyes") {
        g.moveTo(40, 44); g.quadTo(64, 22, 88, 44); g.quadTo(64, 66, 40, 44); g.addEllipse(c, 7, 7);
    } else if (name == "nose") {
        g.moveTo(64, 22); g.cubicTo(62, 36, 54, 46, 54, 54); g.quadTo(54, 60, 60, 59);
        g.moveTo(68, 59); g.quadTo(74, 60, 74, 54); g.moveTo(60, 59); g.quadTo(64, 62, 68, 59);
    } else if (name == "mouth") {
        g.moveTo(42, 42); g.quadTo(64, 66, 86, 42); g.quadTo(64, 48, 42, 42);
    } else if (name == "glass") {
        g.addEllipse(QPointF(50, 46), 11, 10); g.addEllipse(QPointF(78, 46), 11, 10);
        g.moveTo(61, 44); g.quadTo(64, 40, 67, 44);
    } else if (name == "decor") {
        for (int i = 0; i < 10; ++i) {
            const qreal a = -M_PI / 2 + i * M_PI / 5, r = (i % 2 ? 9 : 20);
            const QPointF pt = c + QPointF(std::cos(a) * r, std::sin(a) * r);
            i == 0 ? g.moveTo(pt) : g.lineTo(pt);
        }
        g.closeSubpath();
    } else if (name == "hand") {
        g.addRoundedRect(QRectF(52, 42, 24, 24), 7, 7);
        for (int i = 0; i < 4; ++i) g.addRoundedRect(QRectF(52 + i * 6.5, 22 + (i == 0 || i == 3 ? 5 : 0), 5, 22), 2.5, 2.5);
        g.moveTo(52, 54); g.lineTo(44, 44);
    } else if (name == "bkg") {
        g.addRoundedRect(QRectF(42, 26, 44, 36), 3, 3); g.moveTo(46, 58); g.lineTo(58, 42); g.lineTo(66, 52); g.lineTo(72, 46); g.lineTo(82, 58);
        g.addEllipse(QPointF(76, 35), 3.5, 3.5);
    } else if (name == "web") {
        g.addEllipse(c, 20, 20); g.addEllipse(c, 8, 20); g.moveTo(44, 44); g.lineTo(84, 44);
        g.moveTo(48, 33); g.lineTo(80, 33); g.moveTo(48, 55); g.lineTo(80, 55);
    } else {
        throw std::runtime_error("no tab icon " + name);
    }
    p.drawPath(g);
    return img;
}

QImage DrawSeparator() {
    QImage img = Blank(2, 80);
    QPainter p(&img);
    QLinearGradient grad(0, 0, 0, 80);
    grad.setColorAt(0, QColor(128, 128, 128, 0));
    grad.setColorAt(0.5, QColor(150, 150, 150, 255));
    grad.setColorAt(1, QColor(128, 128, 128, 0));
    p.fillRect(QRectF(0, 0, 2, 80), grad);
    return img;
}

QImage DrawSwatch(int n) {
    static const QRgb kRing[16] = {0xFF000000, 0xFF432013, 0xFF434343, 0xFF975F10, 0xFF5A5908, 0xFF1F3F74,
                                   0xFF1F7437, 0xFF6B1BA8, 0xFFCB40A9, 0xFFC3A643, 0xFFD22A2A, 0xFFFF79B5,
                                   0xFFEB8D6C, 0xFFF1BA8D, 0xFFEB8D6C, 0xFF956D58};
    if (n < 1 || n > 16) throw std::runtime_error("no swatch " + std::to_string(n));
    QImage img = Blank(94, 76);
    QPainter p(&img);
    Antialias(p);
    const QColor ring = QColor::fromRgba(kRing[n - 1]);
    const QPointF c(47, 38);
    p.setPen(QPen(ring, 5));
    QRadialGradient inner(c + QPointF(-6, -8), 30);
    if (n == 1) {
        inner.setColorAt(0, QColor(60, 60, 60));
        inner.setColorAt(1, QColor(20, 20, 20));
    } else {
        inner.setColorAt(0, ring.lighter(170));
        inner.setColorAt(1, ring.lighter(120));
    }
    p.setBrush(inner);
    p.drawEllipse(c, 28, 28);
    if (n == 1) {
        // The "own colours" button: a grey crescent on the dark face.
        QPainterPath moon;
        moon.addEllipse(c, 17, 17);
        QPainterPath bite;
        bite.addEllipse(c + QPointF(8, -6), 15, 15);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 170, 170));
        p.drawPath(moon.subtracted(bite));
    }
    return img;
}

QImage DrawThumbBack(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(236, 236, 236));
    QPainter p(&img);
    const qreal w = size >= 200 ? 2 : 1;
    p.setPen(QPen(QColor(196, 196, 196), w));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(w / 2, w / 2, size - w, size - w));
    return img;
}

}  // namespace art
