// The colour box: a button showing one ARGB colour that drops down a colour panel with an alpha
// channel. Opening the panel changes nothing; every change the user then makes in it is reported
// at once, and cancelling puts back the colour the box had when it opened (reported too).
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

#include "Graphics.h"

#include <QColorDialog>

class TComboColorBox : public QWidget {
    Q_OBJECT
public:
    explicit TComboColorBox(QWidget* Parent = nullptr);

    // What the panel shows when the box holds 0 (no colour): an opaque colour, so that a colour
    // picked from there is one the part can show. White keeps the panel's brightness at full.
    static constexpr TAlphaColor NoColorStart = 0xFFFFFFFF;

    TAlphaColor Value() const { return value_; }
    // Stores Value and then runs OnChange, when one is assigned, even when the value is the same.
    void SetValue(TAlphaColor Value);

    // The change handler; may be empty.
    std::function<void(QObject* Sender)> OnChange;

    // Opens the drop-down panel (also done by a left click on the box).
    void DropDown();
    QColorDialog* Panel() const { return panel_; }

    // The top-left corner for a panel whose outer size, frame included, is Frame, dropped down
    // from Box (global coordinates): right under the box where it fits, else right above it, else
    // as low as it fits; moved sideways as far as needed. The panel lies inside Available whenever
    // it is no larger than Available.
    static QPoint DropDownPlace(const QRect& Box, const QSize& Frame, const QRect& Available);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    // Moves the panel next to the box inside the available area of the box's screen.
    void PlacePanel();

    void Paint();

    TAlphaColor value_ = 0xFFFFFFFF;
    QPointer<QColorDialog> panel_;
};
