#pragma once

#include <QSize>

class QLineEdit;

namespace tulka {

// A masked box always shows text of the mask's length (a date, a key, a plate): `hint`
// widened so that all of it is in sight, digits included. Unmasked boxes keep `hint`.
QSize fitMaskedText(const QLineEdit* box, QSize hint);

} // namespace tulka
