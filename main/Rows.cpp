/*
 * Shows, hides and lines up the controls of one row, up to five in a call, and formats values as
 * text; shorter rows pass null for the places they do not use.
 */
#include "main/TForm1.h"

#include "rules/Format.h"

#include <QWidget>
#include <utility>

void TForm1::SetRowVisible(QWidget* control1, bool visible1, QWidget* control2, bool visible2, QWidget* control3,
                           bool visible3, QWidget* control4, bool visible4, QWidget* control5, bool visible5)
{
    // Only the first pair spells out its type, and the element type of the list is deduced from
    // it.
    for (const auto& [control, visible] : {std::pair{control1, visible1},
                                           {control2, visible2},
                                           {control3, visible3},
                                           {control4, visible4},
                                           {control5, visible5}})
        if (control)
            control->setVisible(visible);
}

void TForm1::SetRowTop(QWidget* control1, QWidget* control2, QWidget* control3, QWidget* control4, QWidget* control5,
                       int top)
{
    for (QWidget* control : {control1, control2, control3, control4, control5})
        if (control)
            control->move(control->x(), top);
}

QString TForm1::FormatValue(int decimals, float value)
{
    return QString::fromStdString(formatValue(decimals, value));
}
