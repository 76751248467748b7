#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace tulka::nfp {

// Money of producer invoices in whole cents: totals, ICMS and the items-versus-invoice
// check are computed and compared exactly, never as doubles or their text.
using Centavos = qint64;

// A money value as the dataset delivers it (a double such as 333.33) in cents, rounded
// to the nearest cent; Null reads 0.
Centavos centavos(double valor);
double reais(Centavos valor);
// "100,00": the plant's decimal separator, no thousands separators.
QString textoMoeda(Centavos valor);

// ICMS of a base at a rate in percent (up to 4 decimals, as stored): base × rate / 100
// truncated to the cent, as the fiscal side computes it (17 % of 333,33 is 56,66).
Centavos valorIcms(Centavos base, double aliquota);
// Unit price: total ÷ quantity rounded half away from zero on the cent, as the items' list
// computes it (1,01 ÷ 2 is 0,51 in the editor and in the grid); 0 for no quantity.
Centavos precoUnitario(Centavos total, double quantidade);

// The totals the invoice header takes from its items.
struct ItemValores
{
    Centavos valor = 0, base = 0, icms = 0;
    double aliquota = 0;
};
struct TotaisNota
{
    Centavos valor = 0, base = 0, icms = 0;
    double aliquota = 0; // the last item's rate
};
TotaisNota totalizaItens(const std::vector<ItemValores>& itens);

// The information shown when an invoice's items do not add up to its stored total.
QString mensagemDivergencia(Centavos totalItens, Centavos totalNota);

// The warning of a new invoice whose default nature of operation is not set up.
QString mensagemNaturezaNaoParametrizada(bool foraDoEstado);

// Document models of the model list: value, text shown, species set on choosing it.
struct ModeloDocumento
{
    int valor;
    const char* texto;
    const char* especie;
};
const std::vector<ModeloDocumento>& modelosDocumento();
// "NFe" for 5, "NF" for 6, "GTA" for 7, "NFP" otherwise.
QString especieDoModelo(int modelo);
// Model 5 is the electronic invoice, the only one with an access key.
constexpr int ModeloNFe = 5;

// The digits of what was typed or pasted into the access key box ("3520 1212..." or a
// key printed with its punctuation).
QString digitosChave(const QString& texto);
// A registered tax number as it stands in a key: its digits, left-padded with "0" to 14.
QString numeroPadronizado(const QString& numero);

// The four numbers an electronic invoice of the producer may carry as its issuer.
struct NumerosEmitente
{
    QString pecuarista;          // CPF/CNPJ or CNPJ (when used for the tax office), padded
    QString cnpjPropriedade;     // the property's own CNPJ
    QString documentoPecuarista; // the producer's CPF/CNPJ or CNPJ (by whether he has a CNPJ)
    QString documentoEntidade;   // the entity's CPF/CNPJ
};
// What the key says about the invoice being typed; the access key check is empty when
// the key agrees, else the text to show (the first problem found).
struct DadosChave
{
    QString chave;
    int codigoEstado = 0;
    QDate dataEmissao;
    int serie = 0;
    int numero = 0;
};
QString conferirChaveNFe(const DadosChave& dados, const NumerosEmitente& numeros);

// Whether the issue date (date part) is within the stamp's validity (date part).
bool dentroDaValidade(const QDateTime& emissao, const QDateTime& validade);
QString mensagemTimbradoVencido(const QDateTime& emissao, const QDateTime& validade);

} // namespace tulka::nfp
