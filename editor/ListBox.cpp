#include "ListBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "Controls.h"

namespace {

class TCellDelegate : public QStyledItemDelegate {
public:
    explicit TCellDelegate(TListBox* Owner) : QStyledItemDelegate(Owner), owner_(Owner) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {int(owner_->ItemWidth()), int(owner_->ItemHeight())};
    }

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        const auto* item = static_cast<const TListBoxItem*>(owner_->item(Index.row()));
        if (!item) return;
        const QRectF cell(Option.rect.topLeft(), QSizeF(owner_->ItemWidth(), owner_->ItemHeight()));
        Painter->save();
        Painter->setRenderHint(QPainter::SmoothPixmapTransform);
        if (Option.state & QStyle::State_Selected) {
            Painter->fillRect(cell, Option.palette.highlight());
        }
        const int p = TListBoxItem::Padding;
        const QRectF frameBox = cell.adjusted(p, p, -p, -p);
        if (!item->Frame.isNull()) Painter->drawPixmap(frameBox, item->Frame, QRectF(item->Frame.rect()));
        const int f = TListBoxItem::FramePadding;
        const QRectF thumbBox = frameBox.adjusted(f, f, -f, -f);
        if (!item->Thumb.IsEmpty()) {
            const QRectF target =
                WrapRect(QSizeF(item->Thumb.Width(), item->Thumb.Height()), thumbBox, TImageWrapMode::Fit);
            const qreal dpr = Painter->device() ? Painter->device()->devicePixelRatioF() : 1.0;
            const QImage& image = item->ThumbForSize((target.size() * dpr).toSize());
            Painter->drawImage(target, image);
        }
        Painter->restore();
    }

private:
    TListBox* owner_;
};

}  // namespace

const QImage& TListBoxItem::ThumbForSize(const QSize& PixelSize) const {
    const QImage& source = Thumb.Image();
    if (cache_.isNull() || cache_.size() != PixelSize || cacheKey_ != source.cacheKey()) {
        cache_ = source.scaled(PixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        cacheKey_ = source.cacheKey();
    }
    return cache_;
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
}

void TListBox::SetItemSize(float Width, float Height) {
    itemWidth_ = Width;
    itemHeight_ = Height;
    setGridSize(QSize(int(Width), int(Height)));
    doItemsLayout();
}

int TListBox::ItemIndex() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void TListBox::SetItemIndex(int Index) {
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
    if (Event->button() == Qt::LeftButton) pressed_ = indexAt(Event->position().toPoint());
    QListWidget::mousePressEvent(Event);
}

void TListBox::mouseReleaseEvent(QMouseEvent* Event) {
    const QModelIndex released = indexAt(Event->position().toPoint());
    const bool click = Event->button() == Qt::LeftButton && pressed_.isValid() && pressed_ == released;
    if (Event->button() == Qt::LeftButton) pressed_ = QPersistentModelIndex();
    QListWidget::mouseReleaseEvent(Event);
    if (click) emit ItemClick(this, ItemByIndex(released.row()));
}
