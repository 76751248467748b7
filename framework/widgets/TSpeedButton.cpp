/*
 * Sets up a flat, text-only tool button that refuses keyboard focus.
 */
#include "TSpeedButton.h"

namespace tulka {

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

} // namespace tulka
