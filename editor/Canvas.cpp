/*
 * Implements the scaled canvas: a graphics view whose scene holds a root item the size of the
 * canvas, with layer items above it. Each layer paints its bitmap through a cached premultiplied
 * copy placed by WrapRect. Its mouse events become positions in its own units before it calls
 * whichever handler is assigned. The view sizes itself on whole pixels from its scale and
 * position, and can render the scene into an image at any device scale.
 */
#include "Canvas.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <cmath>

#include "Application.h"

TLayerImage::TLayerImage(const QString& Name, TImageWrapMode Mode, QGraphicsItem* Parent)
    : QGraphicsObject(Parent), wrapMode_(Mode) {
    setObjectName(Name);
    // Off by default, so a new layer lets presses through to the items below it until hit testing
    // is turned on.
    SetHitTest(false);
}

TLayerImage::~TLayerImage() = default;

void TLayerImage::SetSize(qreal Width, qreal Height) {
    // Must come before the size changes, so that the scene repaints and re-indexes the item from
    // its old bounding rectangle.
    prepareGeometryChange();
    width_ = Width;
    height_ = Height;
}

void TLayerImage::SetHitTest(bool Value) {
    setAcceptedMouseButtons(Value ? Qt::AllButtons : Qt::NoButton);
    setAcceptHoverEvents(Value);
}

void TLayerImage::paint(QPainter* Painter, const QStyleOptionGraphicsItem*, QWidget*) {
    Guarded([&] {
        const QImage& image = bitmap_.Image();
        if (image.isNull() || image.width() == 0 || image.height() == 0) return;
        // The converted copy is rebuilt only when the bitmap's image has changed, as its cache key
        // shows; a null cache covers the first paint.
        if (cache_.isNull() || cacheKey_ != image.cacheKey()) {
            cache_ = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            cacheKey_ = image.cacheKey();
        }
        Painter->setRenderHint(QPainter::SmoothPixmapTransform);
        Painter->drawImage(WrapRect(QSizeF(cache_.size()), boundingRect(), wrapMode_), cache_);
    });
}

// The scene maps event positions with the item transform it last processed, which lags behind an
// item moved by the previous event of the same batch (the logo drag moves the item it is
// dragging); the item's own scene transform is always current.
QPointF TLayerImage::LocalPos(const QPointF& ScenePos) const { return sceneTransform().inverted().map(ScenePos); }

void TLayerImage::mousePressEvent(QGraphicsSceneMouseEvent* Event) {
    // Accepted outside the guard, so the press is taken, and later moves and the release come to
    // this item, even when the handler fails.
    Event->accept();
    Guarded([&] {
        const QPointF p = LocalPos(Event->scenePos());
        if (OnMouseDown) OnMouseDown(this, Event->button(), Event->modifiers(), float(p.x()), float(p.y()));
    });
}

void TLayerImage::mouseMoveEvent(QGraphicsSceneMouseEvent* Event) {
    Guarded([&] {
        const QPointF p = LocalPos(Event->scenePos());
        // Arrives only while a button is held after a press on this item, because accepting that
        // press made the item the scene's mouse grabber.
        if (OnMouseMove) OnMouseMove(this, Event->modifiers(), float(p.x()), float(p.y()));
    });
}

void TLayerImage::mouseReleaseEvent(QGraphicsSceneMouseEvent* Event) {
    Guarded([&] {
        const QPointF p = LocalPos(Event->scenePos());
        if (OnMouseUp) OnMouseUp(this, Event->button(), Event->modifiers(), float(p.x()), float(p.y()));
    });
}

void TLayerImage::hoverMoveEvent(QGraphicsSceneHoverEvent* Event) {
    Guarded([&] {
        const QPointF p = LocalPos(Event->scenePos());
        if (OnMouseMove) OnMouseMove(this, Event->modifiers(), float(p.x()), float(p.y()));
    });
}

TCanvasItem::TCanvasItem(qreal Width, qreal Height) : width_(Width), height_(Height) {
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::AllButtons);
}

void TCanvasItem::mousePressEvent(QGraphicsSceneMouseEvent* Event) {
    // Accepting makes the root the mouse grabber, so the release comes back to it; Event->pos() is
    // in root units, which match canvas units because the root stays at the scene origin.
    Event->accept();
    Guarded([&] {
        if (OnMouseDown) {
            OnMouseDown(this, Event->button(), Event->modifiers(), float(Event->pos().x()), float(Event->pos().y()));
        }
    });
}

void TCanvasItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* Event) {
    Guarded([&] {
        if (OnMouseUp) {
            OnMouseUp(this, Event->button(), Event->modifiers(), float(Event->pos().x()), float(Event->pos().y()));
        }
    });
}

TScaledLayout::TScaledLayout(qreal Width, qreal Height, QWidget* Parent)
    : QGraphicsView(Parent), width_(Width), height_(Height), scene_(new QGraphicsScene(this)),
      root_(new TCanvasItem(Width, Height)) {
    scene_->setSceneRect(0, 0, Width, Height);
    scene_->addItem(root_);
    setScene(scene_);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setStyleSheet("background: transparent");
    Place();
}

void TScaledLayout::SetScale(float Value) {
    scale_ = Value;
    setTransform(QTransform::fromScale(Value, Value));
    Place();
}

void TScaledLayout::SetPosition(float X, float Y) {
    x_ = X;
    y_ = Y;
    Place();
}

// For example, a width of 640 at scale 0.6f gives about 384.00002, which ceil alone would turn
// into 385; the small subtraction keeps it at 384.
void TScaledLayout::Place() {
    // Widgets sit on whole pixels: the view takes the nearest pixel to its place and enough
    // pixels to show the whole scaled canvas.
    setGeometry(int(std::lround(x_)), int(std::lround(y_)), int(std::ceil(width_ * scale_ - 1e-3)),
                int(std::ceil(height_ * scale_ - 1e-3)));
}

QImage TScaledLayout::MakeScreenshot(qreal DeviceScale) const {
    // A 640 x 1136 canvas at device scale 2 gives a 1280 x 2272 image.
    QImage shot(int(std::lround(width_ * DeviceScale)), int(std::lround(height_ * DeviceScale)),
                QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::transparent);
    QPainter p(&shot);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    p.setClipRect(QRectF(0, 0, shot.width(), shot.height()));
    // The source rectangle is the canvas in scene units, stretched onto the whole image, so the
    // view's own scale and position play no part.
    scene_->render(&p, QRectF(0, 0, shot.width(), shot.height()), QRectF(0, 0, width_, height_),
                   Qt::IgnoreAspectRatio);
    p.end();
    return shot;
}
