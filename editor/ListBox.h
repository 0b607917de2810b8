// The thumbnail list: square cells laid out in rows, as many whole cells per row as fit. Each
// cell carries its part choice and shows its thumbnail fitted inside a frame picture.
#pragma once

#include <QListWidget>
#include <QPixmap>
#include <memory>

#include "untZentalo.h"

// One cell. The frame picture is stretched over the cell less Padding on each side; the
// thumbnail is fitted, keeping its proportions, into the frame less FramePadding on each side.
// Both pictures come already scaled to the device pixels they cover, so painting a cell only
// copies them.
class TListBoxItem : public QListWidgetItem {
public:
    static constexpr int Padding = 5;
    static constexpr int FramePadding = 2;

    TListBoxItem() = default;

    // The box the frame picture covers and the one the thumbnail is fitted into, in cell units.
    static QRectF FrameBox(const QSizeF& Cell);
    static QRectF ThumbBox(const QSizeF& Cell);

    std::unique_ptr<TFaceItem> TagObject;
    QPixmap Frame;         // the size of FrameBox, at device pixels
    QImage Thumb;          // at device pixels; null when the entry has no thumbnail
    QPointF ThumbOffset;   // the thumbnail's top-left corner in the cell
};

class TListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TListBox(QWidget* Parent = nullptr);

    // The cell size in units; a fraction is kept, the laid-out cells take the whole part of it.
    float ItemWidth() const { return itemWidth_; }
    float ItemHeight() const { return itemHeight_; }
    void SetItemSize(float Width, float Height);

    // The width of the content area, where the cells are laid out.
    float ClientWidth() const { return float(contentsRect().width()); }

    int Count() const { return count(); }
    // The selected cell, -1 when none is.
    int ItemIndex() const;
    // Selects the cell and scrolls it into view (nothing is selected outside 0 .. Count - 1).
    void SetItemIndex(int Index);
    TListBoxItem* ItemByIndex(int Index) const;

signals:
    // A left-button press and release over the same cell, after it has been selected.
    void ItemClick(QObject* Sender, TListBoxItem* Item);

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    // The vertical scroll bar lies over the content's right edge instead of narrowing it, so the
    // rows keep the cells that fit the list's width whatever the style's scroll bar width.
    void OverlayScrollBar();

    float itemWidth_ = 0;
    float itemHeight_ = 0;
    QPersistentModelIndex pressed_;  // stays valid, or becomes invalid, when the list changes
};
