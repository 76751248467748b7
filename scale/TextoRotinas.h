#pragma once

#include <QString>

namespace tulka {

// Right-aligns a text for the character-mode tickets: (width - length of the text as
// given) spaces, then the text with its outer blanks removed. No spaces when the text
// is already as long as the width.
QString CompletaEspacosEsquerda(const QString& texto, int largura);
// The same with "0" characters.
QString CompletaZerosEsquerda(const QString& texto, int largura);

// Modulo-11 check digit. Weights run 2, 3, ... pesoMaximo and start again at 2, walking
// from the last digit to the first. bruto: the sum mod 11; otherwise 11 - (sum mod 11),
// or 0 when that exceeds 9. A character that is not a digit throws std::invalid_argument.
QString DigitoModulo11(const QString& digitos, int pesoMaximo, bool bruto);

} // namespace tulka
