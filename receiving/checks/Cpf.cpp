/*
 * Recomputes a CPF's two check digits from its first nine and compares them with those given.
 */
#include "Cpf.h"

#include <array>

namespace tulka {

namespace {
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace

bool CpfTemDigito(const QString& cpf)
{
    for (QChar c : cpf)
        if (isDigit(c))
            return true;
    return false;
}

bool CpfValido(const QString& cpf)
{
    std::array<int, 11> d{};
    int n = 0;
    for (QChar c : cpf) {
        if (isDigit(c)) {
            // A twelfth digit must stop here, before it is written past the array.
            if (n == 11)
                return false;
            d[size_t(n++)] = c.unicode() - u'0';
        } else if (c != u' ' && c != u'.' && c != u'-') {
            return false;
        }
    }
    if (n != 11)
        return false;
    int soma = 0;
    for (int i = 1; i <= 9; ++i)
        soma += d[size_t(i - 1)] * i;
    // For 123456789 the sum is 285, 285 % 11 is 10 and the second modulo makes it 0; segundo then
    // comes out as 9.
    const int primeiro = soma % 11 % 10;
    soma = 9 * primeiro;
    for (int i = 1; i <= 8; ++i)
        soma += d[size_t(i)] * i;
    const int segundo = soma % 11 % 10;
    return d[9] == primeiro && d[10] == segundo;
}

} // namespace tulka
