/*
 * Turns doubles into text and text into doubles, with the decimal and thousands separators taken
 * from one process-wide setting. Each finite value to be written as a number first becomes a
 * Decimal, cut to a count of significant digits and, for the mask and fixed forms, rounded again
 * to the wanted decimals; the formatters then only lay out its digits. A mask is compiled into
 * sections of items and can be applied to many values. FormatFloat keeps its last mask per thread,
 * but the separators are shared by all threads with no lock, so set them before other threads
 * format.
 */
#include "NumeroTexto.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace tulka {

namespace {

FormatoNumerico& formatoGlobal()
{
    // Built on first use, so the separators are ready even for a call made while other static
    // objects are being initialised.
    static FormatoNumerico f;
    return f;
}

// Fraction places beyond this count are dropped when a mask is compiled, which bounds the length
// of the fraction text.
constexpr int kMaxCasas = 30;

// A number as decimal digits: value = 0.d1d2d3... x 10^expoente, without trailing zeros
// (no digits at all for zero). Rounding happens on these digits, half away from zero.
struct Decimal
{
    // de writes at most 30 digits and rounding never adds one, so 40 places are enough.
    char digitos[40] = {};
    int n = 0;
    // May be zero or negative: 12.5 is "125" with expoente 2, and 0.05 is "5" with expoente -1.
    int expoente = 0;
    bool negativo = false;

    // Later rounding works on these decimal digits, not on the binary value. 2.675 is stored
    // slightly below 2.675, but 15 digits give "2675", so two decimals yield 2.68.
    static Decimal de(double v, int significativos)
    {
        Decimal d;
        // Also true for -0.0, so callers test zero() before they write a minus sign.
        d.negativo = std::signbit(v);
        const double a = std::fabs(v);
        if (a == 0)
            return d;
        significativos = std::clamp(significativos, 1, 30);
        char buf[64];
        const auto r =
            std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, significativos - 1);
        const char* fim = r.ptr;
        const char* e = std::find(static_cast<const char*>(buf), fim, 'e');
        for (const char* c = buf; c < e; ++c)
            if (*c != '.')
                d.digitos[d.n++] = *c;
        int exp10 = 0;
        // from_chars refuses a leading "+", so it is stepped over; a "-" is left for it to read.
        std::from_chars(e + (e[1] == '+' ? 2 : 1), fim, exp10);
        // The text has one digit before its point while Decimal has none, hence the extra power of
        // ten.
        d.expoente = exp10 + 1;
        d.apara();
        return d;
    }

    void apara()
    {
        while (n > 0 && digitos[n - 1] == '0')
            --n;
        if (n == 0)
            expoente = 0;
    }

    // Keeps `casas` digits after the decimal point.
    void arredonda(int casas)
    {
        // How many leading digits survive: 12.345 has expoente 2, so two decimals keep four
        // digits.
        const int manter = expoente + casas;
        if (manter >= n)
            return;
        // The value is below a tenth of the last place kept, so it cannot round up. At exactly 0
        // the first digit still decides: 0.06 to one decimal becomes 0.1.
        if (manter < 0) {
            n = 0;
            expoente = 0;
            return;
        }
        const bool sobe = digitos[manter] >= '5';
        n = manter;
        if (sobe) {
            int i = n - 1;
            while (i >= 0 && digitos[i] == '9')
                digitos[i--] = '0';
            if (i >= 0) {
                ++digitos[i];
            } else {
                // Every kept digit was 9, or none was kept. 9.96 to one decimal turns "99" into
                // "1" and raises expoente from 1 to 2, giving 10.0.
                digitos[0] = '1';
                n = 1;
                ++expoente;
            }
        }
        apara();
    }

    bool zero() const { return n == 0; }
    // Places outside the stored digits read as zero, on both sides. This supplies the zeros of
    // 1200, held as "12", and the first decimal of 0.05.
    char digito(int i) const { return i >= 0 && i < n ? digitos[i] : '0'; }

    // Empty for values below 1; the caller adds a leading zero where its format wants one.
    QString inteiros() const
    {
        QString s;
        for (int i = 0; i < expoente; ++i)
            s += QLatin1Char(digito(i));
        return s;
    }
    QString fracao(int casas) const
    {
        QString s;
        for (int j = 0; j < casas; ++j)
            s += QLatin1Char(digito(expoente + j));
        return s;
    }
};

void agrupa(QString& saida, const QString& inteiros, QChar milhar)
{
    const qsizetype m = inteiros.size();
    for (qsizetype i = 0; i < m; ++i) {
        saida += inteiros.at(i);
        const qsizetype restantes = m - 1 - i;
        if (restantes > 0 && restantes % 3 == 0)
            saida += milhar;
    }
}

} // namespace

const FormatoNumerico& formatoNumerico()
{
    return formatoGlobal();
}

void defineFormatoNumerico(const FormatoNumerico& f)
{
    formatoGlobal() = f;
}

QStringView copia(QStringView texto, qint64 indice, qint64 quantidade)
{
    const qint64 tamanho = texto.size();
    if (quantidade <= 0 || indice > tamanho)
        return {};
    if (indice < 1)
        indice = 1;
    // The count applies from the adjusted start, so indice 0 with quantidade 2 gives the first two
    // characters. The result is a view and is valid only as long as the caller's text.
    return texto.mid(indice - 1, std::min(quantidade, tamanho - indice + 1));
}

qsizetype posicao(QChar c, QStringView texto)
{
    return texto.indexOf(c) + 1;
}

QStringView aparaBrancos(QStringView t)
{
    qsizetype i = 0, j = t.size();
    while (i < j && t.at(i) <= u' ')
        ++i;
    while (j > i && t.at(j - 1) <= u' ')
        --j;
    return t.mid(i, j - i);
}

QString aparaBrancos(const QString& texto)
{
    const QStringView v = aparaBrancos(QStringView(texto));
    return v.size() == texto.size() ? texto : v.toString();
}

std::optional<double> textoParaNumero(QStringView t, QChar separadorDecimal)
{
    qsizetype i = 0, fim = t.size();
    while (i < fim && t.at(i) == u' ')
        ++i;
    while (fim > i && t.at(fim - 1) == u' ')
        --fim;
    // Anything longer is not a weight; it would only cost time.
    if (fim - i == 0 || fim - i > 400)
        return std::nullopt;
    // Each input character adds at most one here, so the 400-character limit above keeps the
    // writes inside the buffer.
    char buf[416];
    int n = 0;
    // Copies a run of ASCII digits, moves i past it and returns its length, so the caller can tell
    // an absent part from a present one.
    auto digitos = [&]() {
        int k = 0;
        while (i < fim && t.at(i) >= u'0' && t.at(i) <= u'9') {
            buf[n++] = char(t.at(i).unicode());
            ++i;
            ++k;
        }
        return k;
    };
    if (t.at(i) == u'+' || t.at(i) == u'-')
        buf[n++] = char(t.at(i++).unicode());
    int total = digitos();
    if (i < fim && t.at(i) == separadorDecimal) {
        buf[n++] = '.';
        ++i;
        total += digitos();
    }
    // Digits on one side of the separator are enough: ",5" and "5," pass with a decimal comma, a
    // lone sign or separator does not.
    if (total == 0)
        return std::nullopt;
    if (i < fim && (t.at(i) == u'E' || t.at(i) == u'e')) {
        buf[n++] = 'e';
        ++i;
        if (i < fim && (t.at(i) == u'+' || t.at(i) == u'-'))
            buf[n++] = char(t.at(i++).unicode());
        if (digitos() == 0)
            return std::nullopt;
    }
    if (i != fim)
        return std::nullopt;
    // from_chars accepts no leading "+"; the one in an exponent may stay.
    const char* inicio = buf[0] == '+' ? buf + 1 : buf;
    double v = 0;
    const auto r = std::from_chars(inicio, buf + n, v);
    if (r.ec != std::errc() || r.ptr != buf + n || !std::isfinite(v))
        return std::nullopt;
    return v;
}

MascaraNumerica::MascaraNumerica(const QString& mascara) : m_texto(mascara)
{
    // Sections split on ";" outside quotes; at most three are meaningful.
    QChar aspas;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i <= mascara.size(); ++i) {
        // The extra turn at the end of the text closes the last section, so an empty mask still
        // yields one empty section. An unclosed quote hides any later ";".
        if (i == mascara.size() || (aspas.isNull() && mascara.at(i) == u';')) {
            m_secoes.push_back(compila(QStringView(mascara).mid(inicio, i - inicio)));
            inicio = i + 1;
            if (m_secoes.size() == 3)
                break;
            continue;
        }
        const QChar c = mascara.at(i);
        if (aspas.isNull() && (c == u'"' || c == u'\''))
            aspas = c;
        else if (c == aspas)
            aspas = QChar();
    }
}

MascaraNumerica::Secao MascaraNumerica::compila(QStringView secao)
{
    Secao s;
    bool depoisDoSeparador = false;
    int primeiroZero = -1;
    auto literal = [&](QChar c) {
        if (s.itens.empty() || s.itens.back().tipo != Item::Literal)
            s.itens.push_back({Item::Literal, QString()});
        s.itens.back().literal += c;
    };
    for (qsizetype i = 0; i < secao.size(); ++i) {
        const QChar c = secao.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype fecha = secao.indexOf(c, i + 1);
            const qsizetype fim = fecha < 0 ? secao.size() : fecha;
            for (qsizetype k = i + 1; k < fim; ++k)
                literal(secao.at(k));
            // Leaves i on the closing quote, which the loop then steps over; without one, the
            // literal runs to the end of the section.
            i = fim;
        } else if (c == u'0' || c == u'#') {
            s.temDigitos = true;
            if (depoisDoSeparador) {
                if (s.casasFracao >= kMaxCasas)
                    continue;
                ++s.casasFracao;
                if (c == u'0')
                    s.minimoFracao = s.casasFracao;
                s.itens.push_back({Item::DigitoFracao, QString()});
            } else {
                if (c == u'0' && primeiroZero < 0)
                    primeiroZero = s.casasInteiras;
                ++s.casasInteiras;
                s.itens.push_back({Item::DigitoInteiro, QString()});
            }
        } else if (c == u'.' && !depoisDoSeparador) {
            depoisDoSeparador = true;
            s.itens.push_back({Item::Separador, QString()});
        } else if (c == u',') {
            if (!depoisDoSeparador)
                s.milhar = true;
        } else {
            literal(c);
        }
    }
    // Every place from the first 0 onwards is mandatory, even a later #: "#0##" requires three
    // integer digits.
    s.minimoInteiras = primeiroZero < 0 ? 0 : s.casasInteiras - primeiroZero;
    return s;
}

QString MascaraNumerica::aplica(const Secao& s, double valor, bool comSinal, const FormatoNumerico& f) const
{
    QString saida;
    // A section without digit places shows only its literals, with neither the number nor a minus
    // sign.
    if (!s.temDigitos) {
        for (const Item& it : s.itens)
            saida += it.literal;
        return saida;
    }
    Decimal d = Decimal::de(valor, 15);
    d.arredonda(s.casasFracao);
    QString inteiros = d.inteiros();
    if (inteiros.size() < s.minimoInteiras)
        inteiros.prepend(QString(s.minimoInteiras - inteiros.size(), u'0'));
    QString fracao = d.fracao(s.casasFracao);
    while (fracao.size() > s.minimoFracao && fracao.endsWith(u'0'))
        fracao.chop(1);

    // Integer digits are right-aligned on the digit places; extra ones go with the first
    // place. A mask without integer places puts them just before the decimal separator.
    const qsizetype m = inteiros.size();
    // Negative when the mask has spare places, which then emit nothing. For 1234.5 in
    // "###,##0.000" it is 4 - 6 = -2: the first two places stay blank and the result is
    // "1.234,500".
    const qsizetype deslocamento = m - s.casasInteiras;
    int lugarInteiro = 0, lugarFracao = 0;
    auto emite = [&](qsizetype de, qsizetype ate) {
        for (qsizetype idx = std::max<qsizetype>(de, 0); idx < std::min(ate, m); ++idx) {
            saida += inteiros.at(idx);
            const qsizetype restantes = m - 1 - idx;
            if (s.milhar && restantes > 0 && restantes % 3 == 0)
                saida += f.milhar;
        }
    };
    bool inteirosEmitidos = s.casasInteiras > 0;
    for (const Item& it : s.itens) {
        switch (it.tipo) {
        case Item::Literal:
            saida += it.literal;
            break;
        case Item::DigitoInteiro: {
            const int k = lugarInteiro++;
            if (k == 0)
                emite(0, deslocamento + 1);
            else
                emite(deslocamento + k, deslocamento + k + 1);
            break;
        }
        case Item::Separador:
            // With ".00", 12.5 becomes "12,50" and 0.5 becomes ",50".
            if (!inteirosEmitidos) {
                emite(0, m);
                inteirosEmitidos = true;
            }
            if (!fracao.isEmpty())
                saida += f.decimal;
            break;
        case Item::DigitoFracao: {
            const int j = lugarFracao++;
            if (j < fracao.size())
                saida += fracao.at(j);
            break;
        }
        }
    }
    if (!inteirosEmitidos)
        emite(0, m);
    // Tested after rounding, so -0.0004 with three decimals shows no minus. The sign goes before
    // everything, leading literals included.
    if (comSinal && d.negativo && !d.zero())
        saida.prepend(u'-');
    return saida;
}

std::optional<QString> MascaraNumerica::formata(double valor, const FormatoNumerico& f) const
{
    if (!std::isfinite(valor))
        return std::nullopt;
    if (m_secoes.empty() || (m_secoes.size() == 1 && m_texto.isEmpty()))
        return FloatToStr(valor, f);
    const Secao* s = &m_secoes[0];
    bool comSinal = true;
    // The negative section replaces the minus sign with its own text. If it is empty, the first
    // section is used and the sign stays.
    if (valor < 0 && m_secoes.size() > 1 && !m_secoes[1].itens.empty()) {
        s = &m_secoes[1];
        comSinal = false;
    } else if (valor == 0 && m_secoes.size() > 2 && !m_secoes[2].itens.empty()) {
        s = &m_secoes[2];
    }
    return aplica(*s, valor, comSinal, f);
}

std::optional<QString> FormatFloat(const QString& mascara, double valor, const FormatoNumerico& f)
{
    thread_local MascaraNumerica ultima;
    thread_local bool compilada = false;
    if (!compilada || ultima.texto() != mascara) {
        ultima = MascaraNumerica(mascara);
        compilada = true;
    }
    return ultima.formata(valor, f);
}

QString FloatToStr(double valor, const FormatoNumerico& f)
{
    if (std::isnan(valor))
        return QStringLiteral("NAN");
    if (std::isinf(valor))
        return valor < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const Decimal d = Decimal::de(valor, 15);
    if (d.zero())
        return QStringLiteral("0");
    QString s;
    if (d.negativo)
        s += u'-';
    // 1E15 has expoente 16 and takes the exponent form, as does 0.000001 with -5; 0.00001 has -4
    // and stays plain.
    if (d.expoente > 15 || d.expoente < -4) {
        s += QLatin1Char(d.digitos[0]);
        if (d.n > 1) {
            s += f.decimal;
            s += QLatin1String(d.digitos + 1, d.n - 1);
        }
        s += u'E';
        s += QString::number(d.expoente - 1);
        return s;
    }
    s += d.expoente > 0 ? d.inteiros() : QStringLiteral("0");
    // 12.5 needs 3 - 2 = 1 decimal and 0.05 needs 1 + 1 = 2; 1200 gives a negative count, so none.
    const int casas = std::max(0, d.n - d.expoente);
    if (casas > 0) {
        s += f.decimal;
        s += d.fracao(casas);
    }
    return s;
}

QString FloatToStrFNumero(double valor, int precisao, int casas, const FormatoNumerico& f)
{
    if (!std::isfinite(valor))
        return FloatToStr(valor, f);
    precisao = std::clamp(precisao, 2, 18);
    casas = std::clamp(casas, 0, 18);
    // The precision limit comes before the decimals: 12345678.126 with precisao 10 and casas 3
    // gives "12.345.678,130".
    Decimal d = Decimal::de(valor, precisao);
    if (d.expoente > precisao)
        return FloatToStr(valor, f);
    d.arredonda(casas);
    QString s;
    if (d.negativo && !d.zero())
        s += u'-';
    const QString inteiros = d.expoente > 0 ? d.inteiros() : QStringLiteral("0");
    // The sign is already written, so it does not count as a digit in the grouping.
    agrupa(s, inteiros, f.milhar);
    if (casas > 0) {
        s += f.decimal;
        s += d.fracao(casas);
    }
    return s;
}

} // namespace tulka
