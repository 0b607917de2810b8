/*
 * Implements the item list: an icon-mode list widget with uniform cells, whose delegate paints
 * each item's frame and thumbnail, and a vertical bar laid over the cells. Cell size, selection by
 * index and clicks are added on top of it. A click is a left press and a left release on the same
 * cell, reported after the base class has handled the release.
 */
#include "ListBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "Application.h"
#include "Controls.h"

namespace {

class TCellDelegate : public QStyledItemDelegate {
public:
    explicit TCellDelegate(TListBox* Owner) : QStyledItemDelegate(Owner), owner_(Owner) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // Every cell gets the owner's item size, whatever its index.
        return {int(owner_->ItemWidth()), int(owner_->ItemHeight())};
    }

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        Guarded([&] { PaintCell(Painter, Option, Index); });
    }

private:
    void PaintCell(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
        // Items are cast to TListBoxItem, so only such items may be put in the list.
        const auto* item = static_cast<const TListBoxItem*>(owner_->item(Index.row()));
        if (!item) return;
        const QPointF corner = Option.rect.topLeft();
        if (Option.state & QStyle::State_Selected) {
            // The highlight covers the whole cell, sized from the item size rather than the
            // option's rectangle.
            Painter->fillRect(QRectF(corner, QSizeF(owner_->ItemWidth(), owner_->ItemHeight())),
                              Option.palette.highlight());
        }
        const qreal dpr = Painter->device() ? Painter->device()->devicePixelRatioF() : 1.0;
        const QRectF frameBox = TListBoxItem::FrameBox(QSizeF(owner_->ItemWidth(), owner_->ItemHeight()));
        if (!item->Frame.isNull()) {
            // A frame already at this screen's pixel ratio is drawn at its own size; any other is
            // stretched into the frame box.
            if (item->Frame.devicePixelRatio() == dpr) Painter->drawPixmap(corner + frameBox.topLeft(), item->Frame);
            else Painter->drawPixmap(frameBox.translated(corner), item->Frame, QRectF(item->Frame.rect()));
        }
        if (!item->Thumb.isNull()) {
            // Pictures scaled for another screen are stretched into place until the next fill.
            if (item->Thumb.devicePixelRatio() == dpr) {
                Painter->drawImage(corner + item->ThumbOffset, item->Thumb);
            } else {
                const QRectF target(corner + item->ThumbOffset, item->Thumb.deviceIndependentSize());
                Painter->save();
                Painter->setRenderHint(QPainter::SmoothPixmapTransform);
                Painter->drawImage(target, item->Thumb);
                Painter->restore();
            }
        }
    }

    TListBox* owner_;
};

}  // namespace

QRectF TListBoxItem::FrameBox(const QSizeF& Cell) {
    return QRectF(QPointF(0, 0), Cell).adjusted(Padding, Padding, -Padding, -Padding);
}

QRectF TListBoxItem::ThumbBox(const QSizeF& Cell) {
    return FrameBox(Cell).adjusted(FramePadding, FramePadding, -FramePadding, -FramePadding);
}

TListBox::TListBox(QWidget* Parent) : QListWidget(Parent) {
    setFrameShape(QFrame::NoFrame);
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setUniformItemSizes(true);
    setSpacing(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new TCellDelegate(this));
    OverlayScrollBar();
}

void TListBox::OverlayScrollBar() {
    // The viewport reaches under the bar by the bar's width. The items' layout already counts a
    // bar's width off the viewport in any case, so the rows are laid out over the list's full
    // width, with or without the bar.
    setViewportMargins(0, 0, -verticalScrollBar()->sizeHint().width(), 0);
    // The bar's container is raised so the bar stays drawn above the wider viewport.
    verticalScrollBar()->parentWidget()->raise();
}

void TListBox::changeEvent(QEvent* Event) {
    Guarded([&] {
        // A style change can change the bar's width, so the margin is worked out again.
        if (Event->type() == QEvent::StyleChange) OverlayScrollBar();
    });
    // The base handler runs outside the guard, so it still runs when the margin update fails.
    QListWidget::changeEvent(Event);
}

void TListBox::SetItemSize(float Width, float Height) {
    itemWidth_ = Width;
    itemHeight_ = Height;
    // The grid takes whole pixels: a width of 99.7 becomes 99, while the delegate still paints at
    // 99.7.
    setGridSize(QSize(int(Width), int(Height)));
    doItemsLayout();
}

int TListBox::ItemIndex() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    // Gives -1 when nothing is selected, otherwise the row of the first selected item.
    return selected.isEmpty() ? -1 : row(selected.first());
}

void TListBox::SetItemIndex(int Index) {
    // An index out of range clears both the selection and the current row.
    if (Index < 0 || Index >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(Index, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(Index));
}

TListBoxItem* TListBox::ItemByIndex(int Index) const {
    if (Index < 0 || Index >= count()) return nullptr;
    return static_cast<TListBoxItem*>(item(Index));
}

void TListBox::mousePressEvent(QMouseEvent* Event) {
    Guarded([&] {
        if (Event->button() == Qt::LeftButton) pressed_ = indexAt(Event->position().toPoint());
        QListWidget::mousePressEvent(Event);
    });
}

void TListBox::mouseReleaseEvent(QMouseEvent* Event) {
    Guarded([&] {
        const QModelIndex released = indexAt(Event->position().toPoint());
        const bool click = Event->button() == Qt::LeftButton && pressed_.isValid() && pressed_ == released;
        // Cleared on every left release, so a later release cannot pair with this press.
        if (Event->button() == Qt::LeftButton) pressed_ = QPersistentModelIndex();
        QListWidget::mouseReleaseEvent(Event);
        // Emitted after the base handler, so the list's selection already shows the clicked item
        // when the handler runs.
        if (click) emit ItemClick(this, ItemByIndex(released.row()));
    });
}
