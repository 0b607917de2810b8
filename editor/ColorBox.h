// The colour box: a button showing one ARGB colour that drops down a colour panel with an alpha
// channel. Every change made in the panel is reported at once; cancelling the panel puts the
// colour back that the box had when it opened (which is reported too).
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "Graphics.h"

#include <QColorDialog>

class TComboColorBox : public QWidget {
    Q_OBJECT
public:
    explicit TComboColorBox(QWidget* Parent = nullptr);

    TAlphaColor Value() const { return value_; }
    // Stores Value and then runs OnChange, when one is assigned, even when the value is the same.
    void SetValue(TAlphaColor Value);

    // The change handler; may be empty.
    std::function<void(QObject* Sender)> OnChange;

    // Opens the drop-down panel (also done by a left click on the box).
    void DropDown();
    QColorDialog* Panel() const { return panel_; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    TAlphaColor value_ = 0xFFFFFFFF;
    QPointer<QColorDialog> panel_;
};
