#include "ColorBox.h"

#include <QColorDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "Application.h"
#include "OuterSize.h"

TComboColorBox::TComboColorBox(QWidget* Parent) : QWidget(Parent) { setCursor(Qt::PointingHandCursor); }

void TComboColorBox::SetValue(TAlphaColor Value) {
    value_ = Value;
    update();
    if (OnChange) OnChange(this);
}

void TComboColorBox::DropDown() {
    if (!panel_) {
        panel_ = new QColorDialog(this);
        panel_->setOption(QColorDialog::ShowAlphaChannel);
        panel_->setWindowTitle(tr("Colour"));
    }
    const TAlphaColor original = value_;
    panel_->disconnect(this, nullptr);
    // The panel is told its starting colour before anything listens: the dialog reports that in
    // steps (opaque first, then the alpha), and none of it is the user's doing.
    panel_->setCurrentColor(QColor::fromRgba(value_ == 0 ? NoColorStart : value_));
    connect(panel_, &QColorDialog::currentColorChanged, this, [this](const QColor& c) {
        Guarded([&] {
            if (c.rgba() != value_) SetValue(c.rgba());
        });
    });
    connect(panel_, &QDialog::rejected, this, [this, original] {
        Guarded([&] {
            if (value_ != original) SetValue(original);
        });
    });
    PlacePanel();
    panel_->open();
}

QPoint TComboColorBox::DropDownPlace(const QRect& Box, const QSize& Frame, const QRect& Available) {
    const int lowestTop = std::max(Available.top(), Available.bottom() + 1 - Frame.height());
    int y = std::max(Box.bottom() + 1, Available.top());
    if (y > lowestTop) {
        const int above = Box.top() - Frame.height();
        y = above >= Available.top() ? above : lowestTop;
    }
    const int rightmostLeft = std::max(Available.left(), Available.right() + 1 - Frame.width());
    const int x = std::clamp(Box.left(), Available.left(), rightmostLeft);
    return {x, y};
}

void TComboColorBox::PlacePanel() {
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    QScreen* screen = QGuiApplication::screenAt(box.center());
    if (!screen) screen = this->screen();
    if (!screen) return;
    if (!panel_->testAttribute(Qt::WA_Resized)) panel_->adjustSize();
    // Before its first showing the panel has no frame yet; the window the box sits in has one
    // from the same window manager, which is the best guess there is.
    QMargins frame = FrameMargins(panel_);
    if (frame.isNull()) frame = FrameMargins(window());
    // A window's position is that of its frame.
    panel_->move(DropDownPlace(box, panel_->size().grownBy(frame), screen->availableGeometry()));
}

void TComboColorBox::paintEvent(QPaintEvent*) {
    Guarded([this] { Paint(); });
}

void TComboColorBox::Paint() {
    QPainter p(this);
    const QRect box = rect().adjusted(2, 2, -18, -2);
    // A checkerboard under the colour shows its transparency.
    const int cell = 6;
    for (int y = box.top(); y <= box.bottom(); y += cell) {
        for (int x = box.left(); x <= box.right(); x += cell) {
            const bool dark = ((x - box.left()) / cell + (y - box.top()) / cell) % 2;
            p.fillRect(QRect(x, y, cell, cell).intersected(box), dark ? QColor(0xC0C0C0) : QColor(0xFFFFFF));
        }
    }
    p.fillRect(box, QColor::fromRgba(value_));
    p.setPen(QColor(0x202020));
    p.drawRect(box.adjusted(0, 0, -1, -1));
    // The drop-down arrow.
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xE0E0E0));
    p.setPen(Qt::NoPen);
    const QPointF c(width() - 9, height() / 2.0);
    p.drawPolygon(QPolygonF({c + QPointF(-4, -2), c + QPointF(4, -2), c + QPointF(0, 3)}));
}

void TComboColorBox::mouseReleaseEvent(QMouseEvent* Event) {
    Guarded([&] {
        if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint())) DropDown();
    });
}
