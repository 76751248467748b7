/*
 * Builds a 44-digit electronic invoice key for the tests, ending in a computed check digit.
 */
#pragma once

#include <QDate>
#include <QString>

// An access key as the tax office builds it, with its modulus 11 check digit.
inline QString chaveNFe(int uf, const QDate& emissao, const QString& emitente14, int modelo, int serie,
                        int numero)
{
    QString k =
        QString::number(uf).rightJustified(2, u'0') + emissao.toString(QStringLiteral("yyMM")) + emitente14 +
        QString::number(modelo).rightJustified(2, u'0') + QString::number(serie).rightJustified(3, u'0') +
        QString::number(numero).rightJustified(9, u'0') + QStringLiteral("1") + QStringLiteral("12345678");
    // Index 42 is the last of 43 digits, so emitente14 must have exactly 14. Weights run 2 to 9
    // from the right, then restart.
    int soma = 0, peso = 2;
    for (int i = 42; i >= 0; --i) {
        soma += k.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainder 3 gives 8; remainders 0 and 1 would give 11 and 10, so they become 0.
    return k + QString::number(resto <= 1 ? 0 : 11 - resto);
}
