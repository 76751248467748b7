#pragma once

#include <QString>

namespace tulka {

// Whether the text holds at least one digit 0-9.
bool CpfTemDigito(const QString& cpf);

// The CPF rule of the documentation check: only digits, spaces, "." and "-" may be
// present, there are exactly 11 digits, and the last two are the check digits of the
// first nine (first = sum of d(i)*i for i = 1..9, modulo 11, modulo 10; second = sum of
// d(i+1)*i for i = 1..8 plus 9 times the first, modulo 11, modulo 10). Numbers made of
// one repeated digit pass, as the rule has it.
bool CpfValido(const QString& cpf);

} // namespace tulka
