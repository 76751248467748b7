#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace tulka {

// Separators used when numbers become text and back. The default is the plant's
// (pt-BR: decimal comma, thousands dot); the host may set another one at start-up.
struct FormatoNumerico
{
    QChar decimal = u',';
    QChar milhar = u'.';
};
const FormatoNumerico& formatoNumerico();
void defineFormatoNumerico(const FormatoNumerico& f);

// Text positions as the ERP's routines count them: 1-based, 0 for "absent". copia takes
// quantidade characters from position indice; a copy that starts before the text is
// taken from its start, one that starts or runs past its end is simply shorter.
QStringView copia(QStringView texto, qint64 indice, qint64 quantidade);
qsizetype posicao(QChar c, QStringView texto);

// The text without leading and trailing blanks and control characters.
QString aparaBrancos(const QString& texto);
QStringView aparaBrancos(QStringView texto);

// A decimal number as the ERP's number conversion reads it: optional outer spaces, a sign,
// digits with at most one decimal separator, an optional exponent; nothing else (no
// thousands separators). nullopt when the text is not such a number or overflows.
std::optional<double> textoParaNumero(QStringView texto, QChar separadorDecimal);

// A number-format mask in the ERP's format notation ("###,##0.000", "0.00 kg",
// "positive;negative;zero"): 0 and # are digit places, the first "." is the decimal
// separator, a "," among the integer places asks for thousands separators, quoted
// text and any other character are copied. Compiled once, applied many times.
class MascaraNumerica
{
public:
    MascaraNumerica() = default;
    explicit MascaraNumerica(const QString& mascara);

    const QString& texto() const { return m_texto; }
    // nullopt for a value that cannot be shown (not a finite number).
    std::optional<QString> formata(double valor, const FormatoNumerico& f = formatoNumerico()) const;

private:
    struct Item
    {
        enum Tipo
        {
            Literal,
            DigitoInteiro,
            Separador,
            DigitoFracao
        } tipo;
        QString literal;
    };
    struct Secao
    {
        std::vector<Item> itens;
        int casasInteiras = 0;  // digit places before the decimal separator
        int minimoInteiras = 0; // from the first 0 place on
        int casasFracao = 0;
        int minimoFracao = 0; // up to the last 0 place
        bool milhar = false;
        bool temDigitos = false;
    };
    static Secao compila(QStringView secao);
    QString aplica(const Secao& s, double valor, bool comSinal, const FormatoNumerico& f) const;

    QString m_texto;
    std::vector<Secao> m_secoes;
};

// The ERP's FormatFloat: the mask applied to the value; an empty mask gives the
// plain number. The last mask used is kept compiled, so a window formatting every
// reading with its one mask does not parse it again.
std::optional<QString> FormatFloat(const QString& mascara, double valor,
                                   const FormatoNumerico& f = formatoNumerico());

// The plain text of a number (15 significant digits, exponent form for very large or
// very small values), as the ERP's FloatToStr.
QString FloatToStr(double valor, const FormatoNumerico& f = formatoNumerico());

// A number with thousands separators and a fixed count of decimals, first rounded to
// precisao significant digits (the ERP's number format). Values with more integer
// digits than that precision fall back to the plain form.
QString FloatToStrFNumero(double valor, int precisao, int casas,
                          const FormatoNumerico& f = formatoNumerico());

} // namespace tulka
