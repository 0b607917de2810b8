// The face canvas: a view showing a 640 x 1136 scene at one of three scales. A root item the size
// of the canvas takes the presses that no child takes; each picture on it is a layer item that
// paints its bitmap fitted or stretched into its box. Mouse positions reach the handlers in the
// receiving item's own units, so in canvas units whatever the on-screen scale.
#pragma once

#include <QGraphicsObject>
#include <QGraphicsView>
#include <functional>
#include <memory>

#include "Controls.h"
#include "Graphics.h"
#include "untZentalo.h"

class QPropertyAnimation;

using TMouseHandler = std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                         float X, float Y)>;
using TMouseMoveHandler = std::function<void(QObject* Sender, Qt::KeyboardModifiers Shift, float X, float Y)>;

// A picture on the canvas. Its box is Width x Height at Position (x, y) in canvas units.
// With hit testing off (the default) it takes no mouse button, so presses fall through to the
// item below it.
class TLayerImage : public QGraphicsObject {
    Q_OBJECT
public:
    enum { Type = UserType + 1 };

    TLayerImage(const QString& Name, TImageWrapMode Mode, QGraphicsItem* Parent);
    ~TLayerImage() override;
    int type() const override { return Type; }

    TBitmap& Bitmap() { return bitmap_; }
    const TBitmap& Bitmap() const { return bitmap_; }

    qreal Width() const { return width_; }
    qreal Height() const { return height_; }
    void SetSize(qreal Width, qreal Height);
    TImageWrapMode WrapMode() const { return wrapMode_; }

    // With hit testing on the item takes every button, hover moves and, while a button is held,
    // the moves and releases outside its box (the scene's mouse grab).
    void SetHitTest(bool Value);
    bool HitTest() const { return acceptedMouseButtons() != Qt::NoButton; }

    TMouseHandler OnMouseDown;
    TMouseMoveHandler OnMouseMove;
    TMouseHandler OnMouseUp;

    // The part choice the layer shows; owned by the window through the layer.
    std::unique_ptr<TFaceItem> TagObject;

    // The running slide of this layer, so a new one can stop it first.
    QPropertyAnimation* Animation = nullptr;

    QRectF boundingRect() const override { return {0, 0, width_, height_}; }
    void paint(QPainter* Painter, const QStyleOptionGraphicsItem* Option, QWidget* Widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* Event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* Event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* Event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* Event) override;

private:
    QPointF LocalPos(const QPointF& ScenePos) const;

    TBitmap bitmap_;
    qreal width_ = 0;
    qreal height_ = 0;
    TImageWrapMode wrapMode_;
    // The bitmap in the painter's preferred format, rebuilt when the bitmap's pixels change.
    QImage cache_;
    qint64 cacheKey_ = 0;
};

// The canvas area itself: receives the presses and releases that no layer takes.
class TCanvasItem : public QGraphicsObject {
    Q_OBJECT
public:
    enum { Type = UserType + 2 };
    TCanvasItem(qreal Width, qreal Height);
    int type() const override { return Type; }

    TMouseHandler OnMouseDown;
    TMouseHandler OnMouseUp;

    QRectF boundingRect() const override { return {0, 0, width_, height_}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* Event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* Event) override;

private:
    qreal width_;
    qreal height_;
};

// The scaled canvas: Width x Height units shown at Scale, placed at Position in its parent.
class TScaledLayout : public QGraphicsView {
    Q_OBJECT
public:
    TScaledLayout(qreal Width, qreal Height, QWidget* Parent);

    TCanvasItem* Root() const { return root_; }
    qreal Width() const { return width_; }
    qreal Height() const { return height_; }

    float Scale() const { return scale_; }
    void SetScale(float Value);
    float PositionX() const { return x_; }
    float PositionY() const { return y_; }
    void SetPosition(float X, float Y);

    // The canvas and all its items at their current places, painted into a transparent image of
    // round(Width * DeviceScale) x round(Height * DeviceScale) pixels; nothing outside the canvas.
    QImage MakeScreenshot(qreal DeviceScale) const;

private:
    void Place();

    qreal width_;
    qreal height_;
    float scale_ = 1.0f;
    float x_ = 0;
    float y_ = 0;
    QGraphicsScene* scene_;
    TCanvasItem* root_;
};
