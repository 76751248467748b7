#pragma once

class QFocusEvent;
class QLineEdit;

namespace tulka {

// Where the caret of a masked box (a date, a CPF, a plate) goes when the box gets the focus:
// at its first blank position, so that what the user types next lands in the box; with no
// blank position, the whole text is selected and typing replaces it. Without this, a box
// focused by a "fill this in" message kept its caret after the mask and swallowed every key.
// Call after the line edit's own focusInEvent; unmasked boxes are left alone, and a click
// places the caret itself (see pullCaretToFirstBlank).
void placeMaskedCaret(QLineEdit* box, const QFocusEvent* event);
// A click that put the caret past the first blank of a masked box pulls it back there.
// Call after the line edit's own mousePressEvent.
void pullCaretToFirstBlank(QLineEdit* box);

// The first position of the mask that still shows its blank, or -1 when all are filled.
int firstBlankPosition(const QLineEdit* box);

} // namespace tulka
