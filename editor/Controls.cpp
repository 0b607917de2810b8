/*
 * Implements the image control, the plain rectangle and the shadow effects. WrapRect places a
 * picture in a box for the control's painting. The control keeps the layout's box apart from its
 * own geometry, so it can grow to cover a scaled and turned picture while a mask limits painting
 * and mouse hits to that shape. A click is tracked from a left press to a left release.
 */
#include "Controls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QRegion>
#include <cmath>

#include "Application.h"

QRectF WrapRect(const QSizeF& Size, const QRectF& Box, TImageWrapMode Mode) {
    // An empty size gives an empty rectangle before any division by its width or height.
    if (Size.isEmpty()) return {};
    switch (Mode) {
    case TImageWrapMode::Stretch:
        return Box;
    case TImageWrapMode::Original:
        return {Box.topLeft(), Size};
    case TImageWrapMode::Fit:
        break;
    }
    // For a 200 x 100 picture in a 100 x 100 box, k is min(0.5, 1) = 0.5, so the picture is drawn
    // at 100 x 50 with its top at 25.
    const qreal k = std::min(Box.width() / Size.width(), Box.height() / Size.height());
    const QSizeF fitted = Size * k;
    return {Box.left() + (Box.width() - fitted.width()) / 2, Box.top() + (Box.height() - fitted.height()) / 2,
            fitted.width(), fitted.height()};
}

TImage::TImage(QWidget* Parent) : QWidget(Parent) {}

void TImage::SetBitmap(const QImage& Scale1, const QImage& Scale2) {
    bitmap1_ = Scale1;
    bitmap2_ = Scale2;
    update();
}

const QImage& TImage::Bitmap(qreal Scale) const {
    return Scale >= 1.5 && !bitmap2_.isNull() ? bitmap2_ : bitmap1_;
}

void TImage::SetWrapMode(TImageWrapMode Mode) {
    wrapMode_ = Mode;
    update();
}

void TImage::SetOpacity(qreal Value) {
    opacity_ = Value;
    update();
}

namespace {
// Box-local points to the parent: scale from the box's top-left, turn about the centre of the
// scaled box, then move to the box's position.
QTransform BoxTransform(const QRect& Box, qreal RotationAngle, qreal Scale) {
    const QPointF c(Box.width() * Scale / 2.0, Box.height() * Scale / 2.0);
    QTransform t;
    // QTransform applies the last call to a point first: a 100 x 50 box at scale 2 is scaled to
    // 200 x 100, turned about (100, 50), then moved.
    t.translate(Box.x(), Box.y());
    t.translate(c.x(), c.y());
    t.rotate(RotationAngle);
    t.translate(-c.x(), -c.y());
    t.scale(Scale, Scale);
    return t;
}
}  // namespace

QPolygonF TImage::TransformedBox() const {
    return BoxTransform(box_, rotation_, scale_).map(QPolygonF(QRectF(QPointF(0, 0), QSizeF(box_.size()))));
}

QTransform TImage::PaintTransform() const {
    // The extra shift by the widget's own position is needed because, after SetTransform, the
    // widget's geometry is the bounds of the turned picture rather than the box.
    return BoxTransform(box_, rotation_, scale_) * QTransform::fromTranslate(-x(), -y());
}

void TImage::SetTransform(qreal RotationAngle, qreal Scale) {
    // The widget's own geometry follows the turned picture; the box stays the layout's.
    if (box_.isNull()) box_ = geometry();
    rotation_ = RotationAngle;
    scale_ = Scale;
    if (rotation_ == 0 && scale_ == 1) {
        setGeometry(box_);
        clearMask();
    } else {
        // The widget covers the turned picture, which may reach beyond the control's box on any
        // side; the mask keeps both painting and mouse hits to the picture area.
        const QPolygonF turned = TransformedBox();
        setGeometry(turned.boundingRect().toAlignedRect());
        setMask(QRegion(PaintTransform().map(QPolygonF(QRectF(QPointF(0, 0), QSizeF(box_.size())))).toPolygon()));
    }
    update();
}

void TImage::SetHitTest(bool Value) { setAttribute(Qt::WA_TransparentForMouseEvents, !Value); }

void TImage::SetHoverEffect(QGraphicsEffect* Effect) {
    hoverEffect_ = Effect;
    // Starts in the state that matches the mouse now, so an effect set while the mouse is over the
    // control shows at once.
    if (hoverEffect_) hoverEffect_->setEnabled(underMouse());
}

void TImage::paintEvent(QPaintEvent*) {
    Guarded([&] {
        const QImage& image = Bitmap(devicePixelRatioF());
        if (image.isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(opacity_);
        // A transformed control paints its box through the transform; any other fills the widget.
        const QRectF box = box_.isNull() ? QRectF(rect()) : QRectF(QPointF(0, 0), QSizeF(box_.size()));
        if (!box_.isNull()) p.setTransform(PaintTransform());
        // The wrap works in logical units: a 200 x 200 picture with a device pixel ratio of 2 is
        // placed as 100 x 100, and a ratio of 0 or less counts as 1.
        const QSizeF logical = image.size() / (image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0);
        p.drawImage(WrapRect(logical, box, wrapMode_), image);
    });
}

void TImage::enterEvent(QEnterEvent* Event) {
    Guarded([&] {
        if (hoverEffect_) hoverEffect_->setEnabled(true);
        QWidget::enterEvent(Event);
    });
}

void TImage::leaveEvent(QEvent* Event) {
    Guarded([&] {
        if (hoverEffect_) hoverEffect_->setEnabled(false);
        QWidget::leaveEvent(Event);
    });
}

void TImage::mousePressEvent(QMouseEvent* Event) {
    Guarded([&] {
        if (Event->button() == Qt::LeftButton) pressed_ = true;
        Event->accept();
    });
}

void TImage::mouseReleaseEvent(QMouseEvent* Event) {
    Guarded([&] {
        // A click needs a left press on this control and a left release inside it, even if the
        // mouse left the control in between.
        const bool click =
            pressed_ && Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint());
        // Cleared on every left release, click or not, so a later release never pairs with an
        // older press.
        if (Event->button() == Qt::LeftButton) pressed_ = false;
        Event->accept();
        if (click) emit Click();
    });
}

TRectangle::TRectangle(QColor Fill, QWidget* Parent) : QWidget(Parent), fill_(Fill) {}

void TRectangle::paintEvent(QPaintEvent*) {
    Guarded([this] {
        QPainter p(this);
        p.fillRect(rect(), fill_);
    });
}

QGraphicsDropShadowEffect* MakeShadow(QWidget* Target, qreal Opacity, bool Enabled) {
    auto* e = new QGraphicsDropShadowEffect(Target);
    // About 2.12 on each axis, which puts the shadow 3 units away along the diagonal.
    const qreal d = 3.0 * std::cos(M_PI / 4);
    e->setOffset(d, d);
    e->setBlurRadius(0.3 * 20);
    e->setColor(QColor(0, 0, 0, qRound(Opacity * 255)));
    e->setEnabled(Enabled);
    Target->setGraphicsEffect(e);
    return e;
}

QGraphicsDropShadowEffect* MakeGlow(QWidget* Target, QColor Color, qreal Softness, qreal Opacity) {
    auto* e = new QGraphicsDropShadowEffect(Target);
    e->setOffset(0, 0);
    // A Softness of 0.5 gives a blur radius of 20; the given Opacity replaces any alpha already in
    // Color.
    e->setBlurRadius(Softness * 40);
    Color.setAlphaF(Opacity);
    e->setColor(Color);
    e->setEnabled(false);
    Target->setGraphicsEffect(e);
    return e;
}
