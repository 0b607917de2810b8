#include "ColorBox.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>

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
    connect(panel_, &QColorDialog::currentColorChanged, this, [this](const QColor& c) {
        if (c.rgba() != value_) SetValue(c.rgba());
    });
    connect(panel_, &QDialog::rejected, this, [this, original] {
        if (value_ != original) SetValue(original);
    });
    panel_->setCurrentColor(QColor::fromRgba(value_));
    panel_->move(mapToGlobal(QPoint(0, height())));
    panel_->open();
}

void TComboColorBox::paintEvent(QPaintEvent*) {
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
    if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint())) DropDown();
}
