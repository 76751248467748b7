/*
 * Holds the arithmetic, texts and checks of the producer invoice, with no screen or dataset of its
 * own. Money enters through centavos() as a double, is added, multiplied and divided as whole
 * cents, and leaves through reais() or textoMoeda(). Rates and quantities are scaled to integers
 * with four decimals, so rounding happens at a known point of each formula. conferirChaveNFe puts
 * an issuer check of its own before ValidaChaveAcesso and returns the first problem as text.
 */
#include "RegrasNotaFiscal.h"

#include "Formats.h"
#include "U_TULKA.h"

#include <QCoreApplication>
#include <cmath>
#include <cstdlib>

namespace tulka::nfp {

namespace {

// The context of this file's texts in the translations.
class RegrasNotaFiscal
{
    Q_DECLARE_TR_FUNCTIONS(RegrasNotaFiscal)
};

// A rate of up to 4 decimals (numeric(7,4)) in ten-thousandths of a percent.
qint64 decimilesimos(double valor)
{
    return std::isfinite(valor) ? qint64(std::llround(valor * 10000.0)) : 0;
}

// num ÷ den rounded half away from zero, as the server's round() does; den > 0.
qint64 divideArredondando(__int128 num, __int128 den)
{
    // The sign is set aside so the half test works on a positive remainder: -101 ÷ 2 gives 50 with
    // remainder 1, goes up to 51 and returns -51.
    const bool negativo = num < 0;
    if (negativo)
        num = -num;
    __int128 q = num / den;
    const __int128 r = num % den;
    if (2 * r >= den)
        ++q;
    return qint64(negativo ? -q : q);
}

// An empty text passes, so the length test that follows in conferirChaveNFe has to catch it.
bool soDigitos(const QString& texto)
{
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

Centavos centavos(double valor)
{
    // Rounds instead of cutting because a product may fall just below the cent: 1.15 × 100 is
    // 114.99999999999999 as a double and must give 115.
    return std::isfinite(valor) ? Centavos(std::llround(valor * 100.0)) : 0;
}

double reais(Centavos valor)
{
    // Exact for every amount below 2^53 cents; the cents part is divided apart so
    // 56,66 reads back as the double nearest 56.66.
    return double(valor / 100) + double(valor % 100) / 100.0;
}

QString textoMoeda(Centavos valor)
{
    // The sign is written apart because -5 / 100 is 0 and would lose it; -5 cents comes out as
    // -0,05.
    const QString sinal = valor < 0 ? QStringLiteral("-") : QString();
    const qint64 absoluto = std::llabs(valor);
    QString separador = plantLocale().decimalPoint();
    if (separador.isEmpty())
        separador = QStringLiteral(",");
    return sinal + QString::number(absoluto / 100) + separador +
           QStringLiteral("%1").arg(absoluto % 100, 2, 10, QChar(u'0'));
}

Centavos valorIcms(Centavos base, double aliquota)
{
    // base (cents) × rate (1/10000 %) / (100 % × 10000), truncated toward zero.
    const __int128 produto = __int128(base) * decimilesimos(aliquota);
    // For 33333 cents at 17 % the product is 33333 × 170000 = 5666610000, and the division leaves
    // 5666. The 128-bit product keeps large bases from overflowing.
    return Centavos(produto / 1000000);
}

Centavos precoUnitario(Centavos total, double quantidade)
{
    // Quantity and total are scaled by the same factor: 1000 cents for 2.5 is 10000000 ÷ 25000 =
    // 400. A quantity that is negative or rounds to 0 returns 0, which also keeps the divisor
    // positive.
    const qint64 q = decimilesimos(quantidade);
    if (q <= 0)
        return 0;
    return divideArredondando(__int128(total) * 10000, q);
}

TotaisNota totalizaItens(const std::vector<ItemValores>& itens)
{
    TotaisNota t;
    for (const ItemValores& i : itens) {
        t.valor += i.valor;
        t.base += i.base;
        t.icms += i.icms;
        // The rate is replaced, not summed, so the order of the items decides it.
        t.aliquota = i.aliquota;
    }
    return t;
}

QString mensagemDivergencia(Centavos totalItens, Centavos totalNota)
{
    return RegrasNotaFiscal::tr("O Total dos Itens (R$ %1) não confere com o Valor Total da Nota (R$ %2)! ")
        .arg(textoMoeda(totalItens), textoMoeda(totalNota));
}

QString mensagemNaturezaNaoParametrizada(bool foraDoEstado)
{
    const QString onde = QStringLiteral("\"Faturamento\" - \"Natureza da Operação / Categoria\" - "
                                        "\"Faturamento Entrada\" - \"Natureza Operação\".");
    return (foraDoEstado
                ? RegrasNotaFiscal::tr(
                      "Natureza Operação Fora do Estado não esta parametrizada! Verifique em parâmetros "
                      "Compra Gado Aba %1")
                : RegrasNotaFiscal::tr(
                      "Natureza Operação Dentro do Estado não parametrizada! Verifique em parâmetros Compra "
                      "Gado Aba %1"))
        .arg(onde);
}

const std::vector<ModeloDocumento>& modelosDocumento()
{
    // Built on the first call and kept for the whole run, so the reference stays valid. The
    // species here must agree with especieDoModelo, which holds the same pairs in its switch.
    static const std::vector<ModeloDocumento> modelos{
        {1, "1B - Nota Fiscal Avulsa", "NFP"},     {4, "04 - Nota Fiscal de Produtor", "NFP"},
        {5, "55 - Nota Fiscal Eletrônica", "NFe"}, {6, "01 - Nota Fiscal Modelo 1", "NF"},
        {7, "GTA - Guia Trânsito Animal", "GTA"},
    };
    return modelos;
}

QString especieDoModelo(int modelo)
{
    switch (modelo) {
    case 5:
        return QStringLiteral("NFe");
    case 6:
        return QStringLiteral("NF");
    case 7:
        return QStringLiteral("GTA");
    default:
        return QStringLiteral("NFP");
    }
}

QString digitosChave(const QString& texto)
{
    QString digitos;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            digitos += c;
    return digitos;
}

QString numeroPadronizado(const QString& numero)
{
    // A number longer than 14 digits is not cut, and conferirChaveNFe then passes over it.
    return digitosChave(numero).rightJustified(14, u'0');
}

QString conferirChaveNFe(const DadosChave& d, const NumerosEmitente& n)
{
    const QString crlf = QStringLiteral("\r\n");
    if (!soDigitos(d.chave))
        return RegrasNotaFiscal::tr("Chave de Acesso Inválida!") + crlf;
    // Without 44 characters the fixed positions read below mean nothing, so a wrong length is left
    // to ValidaChaveAcesso.
    if (d.chave.size() != 44)
        return ValidaChaveAcesso(d.chave, d.codigoEstado, n.pecuarista, d.dataEmissao, 55, d.serie, d.numero);

    // The issuer (characters 7 to 20) must be one of the producer's registered numbers.
    // They are compared as the key writes them (digits, 14 wide); a number that is not
    // registered (empty, or only zeros) matches nothing. Series 890 to 899 are the tax
    // office's own invoices for producers: its CNPJ stands there, as the key check allows.
    const QString emitente = d.chave.mid(6, 14);
    const int serieDaChave = d.chave.mid(22, 3).toInt();
    if (serieDaChave >= 890 && serieDaChave <= 899)
        return ValidaChaveAcesso(d.chave, d.codigoEstado, n.pecuarista, d.dataEmissao, 55, d.serie, d.numero);
    bool registrado = false;
    for (const QString& numero :
         {n.pecuarista, n.cnpjPropriedade, n.documentoPecuarista, n.documentoEntidade}) {
        const QString padrao = numeroPadronizado(numero);
        if (padrao.count(u'0') < padrao.size() && padrao.size() == 14 && padrao == emitente)
            registrado = true;
    }
    if (!registrado)
        return RegrasNotaFiscal::tr(
                   "O CNPJ %1 informado na chave de acesso diverge do CNPJ/CPF cadastrado na Propriedade "
                   "rural ou "
                   "Entidade %2 !")
            .arg(emitente, n.pecuarista);
    return ValidaChaveAcesso(d.chave, d.codigoEstado, n.pecuarista, d.dataEmissao, 55, d.serie, d.numero);
}

bool dentroDaValidade(const QDateTime& emissao, const QDateTime& validade)
{
    // Times are dropped, so an invoice issued at 18:00 on the last valid day still passes.
    return emissao.date() <= validade.date();
}

QString mensagemTimbradoVencido(const QDateTime& emissao, const QDateTime& validade)
{
    const QString formato = QStringLiteral("dd/MM/yyyy");
    return RegrasNotaFiscal::
        tr("A Data de Emissão da Nota (%1) é Maior que a Data de Validade (%2) do Número do Timbrado! Por "
           "favor, verifique!")
            .arg(emissao.date().toString(formato), validade.date().toString(formato));
}

} // namespace tulka::nfp
