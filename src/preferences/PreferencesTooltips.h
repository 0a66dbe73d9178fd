#pragma once

#include <QtGlobal>

#include <array>
#include <span>

class QWidget;

// A tip and the controls of the preferences dialog that carry it, by object name, each element of a
// control array by its own ("CustomAppPathUse(3)").
struct TooltipRow {
    const char* tip;
    std::array<const char*, 6> controls;
};

// The rows UpdateTooltips sets, in its order.
std::span<const TooltipRow> preferencesTooltips();
// The tips of the layout that stay whatever the option says: Text15, ExampleMacroText, CheckExtraToolbar.
std::span<const TooltipRow> fixedPreferencesTooltips();

// Gives the dialog's controls their fixed tips, once, when it is built.
void setFixedTooltips(QWidget& dialog);
// Sets the table's tips when OKtoShowToolTips is 1 and empties them otherwise; the fixed ones stay.
void UpdateTooltips(QWidget& dialog, qint16 OKtoShowToolTips);
