#pragma once

class QEvent;
class QWidget;

namespace tulka {

// The one colouring of boxes: an editable box in the window (base) colour, a read-only one in
// the button face, as the ERP's forms paint them. Boxes of the framework follow their own
// read-only state through segueSomenteLeitura; windows only switch the state.
void pintaComoEditavel(QWidget* box, bool editavel);

// For a box's changeEvent: repaints it when its read-only state changed.
void segueSomenteLeitura(QWidget* box, const QEvent* event);

} // namespace tulka
