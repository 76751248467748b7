/*
 * Pads texts on the left for fixed-width output and computes modulo-11 check digits, without
 * keeping any state.
 */
#include "TextoRotinas.h"

#include "NumeroTexto.h"

#include <stdexcept>

namespace tulka {

namespace {

QString completaEsquerda(const QString& texto, int largura, QChar preenchimento)
{
    // Counted before trimming, so outer blanks shorten the result: " 12" with width 5 and zeros
    // gives "0012", four characters.
    const qsizetype faltam = largura - texto.size();
    const QString limpo = aparaBrancos(texto);
    if (faltam <= 0)
        return limpo;
    return QString(faltam, preenchimento) + limpo;
}

} // namespace

QString CompletaEspacosEsquerda(const QString& texto, int largura)
{
    return completaEsquerda(texto, largura, u' ');
}

QString CompletaZerosEsquerda(const QString& texto, int largura)
{
    return completaEsquerda(texto, largura, u'0');
}

QString DigitoModulo11(const QString& digitos, int pesoMaximo, bool bruto)
{
    long long soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const QChar c = digitos.at(i);
        if (c < u'0' || c > u'9')
            throw std::invalid_argument(
                QStringLiteral("\"%1\" não é um número inteiro válido").arg(c).toStdString());
        soma += (c.unicode() - u'0') * peso;
        if (++peso > pesoMaximo)
            peso = 2;
    }
    const int resto = int(soma % 11);
    if (bruto)
        return QString::number(resto);
    // For "123" with weights up to 9 the sum is 3*2 + 2*3 + 1*4 = 16, remainder 5, digit 6.
    // Remainders 0 and 1 give 11 and 10, which both become 0.
    const int digito = 11 - resto;
    return QString::number(digito > 9 ? 0 : digito);
}

} // namespace tulka
