// Small widgets standing in for the window controls the editor's layout is made of: an image
// control (fitted or stretched picture, opacity, tilt, click and hover), a filled rectangle, and
// the two drop-shadow looks the toolbar uses (a shadow cast down-right, and a glow around).
#pragma once

#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QPolygonF>
#include <QWidget>

enum class TImageWrapMode { Original, Fit, Stretch };

// The rectangle Target of a picture of Size drawn with Mode into Box. Fit scales the picture to
// the largest size that fits keeping its proportions and centres it; Stretch fills the box;
// Original keeps the picture's size at the box's top-left corner.
QRectF WrapRect(const QSizeF& Size, const QRectF& Box, TImageWrapMode Mode);

// An image control. Only a left-button press and release over the control is a click; a control
// with hit testing off lets the mouse through to whatever lies below it.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* Parent = nullptr);

    // The picture at display scale 1, and optionally its twice-as-large version for scale 2.
    void SetBitmap(const QImage& Scale1, const QImage& Scale2 = {});
    // The picture for a display scale: the scale-2 version from 1.5 upwards when there is one.
    const QImage& Bitmap(qreal Scale = 1.0) const;

    TImageWrapMode WrapMode() const { return wrapMode_; }
    void SetWrapMode(TImageWrapMode Mode);
    void SetOpacity(qreal Value);
    // Size factor and tilt (degrees, clockwise), as the layout gives them to a control: the picture
    // is scaled from the control's top-left corner, so its position stays where the layout puts it,
    // and then turned about the centre of the scaled box. The widget grows or shrinks to cover the
    // turned picture, and the mouse only hits that picture area.
    // REQUIRES: the control's box is placed (setGeometry) before the first call; Box() keeps it.
    void SetTransform(qreal RotationAngle, qreal Scale);
    // The control's box as the layout placed it, in the parent's coordinates.
    QRect Box() const { return box_.isNull() ? geometry() : box_; }
    // Where the control's box lands once scaled and turned, in the parent's coordinates.
    QPolygonF TransformedBox() const;
    void SetHitTest(bool Value);
    bool HitTest() const { return !testAttribute(Qt::WA_TransparentForMouseEvents); }

    // An effect shown exactly while the mouse is over the control.
    void SetHoverEffect(QGraphicsEffect* Effect);

    int Tag = 0;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    // Maps the control's box, from (0, 0), to widget coordinates.
    QTransform PaintTransform() const;

    QRect box_;
    QImage bitmap1_;
    QImage bitmap2_;
    TImageWrapMode wrapMode_ = TImageWrapMode::Fit;
    qreal opacity_ = 1.0;
    qreal rotation_ = 0.0;
    qreal scale_ = 1.0;
    bool pressed_ = false;
    QGraphicsEffect* hoverEffect_ = nullptr;
};

// A rectangle filled with one colour and no border.
class TRectangle : public QWidget {
    Q_OBJECT
public:
    TRectangle(QColor Fill, QWidget* Parent = nullptr);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QColor fill_;
};

// A black shadow cast 3 units along 45 degrees; Target takes ownership.
QGraphicsDropShadowEffect* MakeShadow(QWidget* Target, qreal Opacity, bool Enabled);
// A glow of Color around Target; starts disabled. Target takes ownership.
QGraphicsDropShadowEffect* MakeGlow(QWidget* Target, QColor Color, qreal Softness, qreal Opacity);
