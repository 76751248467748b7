/*
 * Builds the WHERE line of a word search together with the value to bind, so the user's word stays
 * out of the statement text. montaCondicao turns the column into text according to its field type,
 * wraps column and parameter in the same case function, then picks LIKE with an escaped pattern or
 * a plain operator. The functions share no state; the caller must bind valor to the parameter
 * named in linha.
 */
#include "CondicaoPesquisa.h"

#include "StatementMarkers.h"

namespace tulka {

// montaCondicao compares against these same strings, so an entry renamed only here would fall
// through to "=".
QStringList comparacoesPesquisa()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

QString escapaCuringas(const QString& texto)
{
    QString out;
    out.reserve(texto.size());
    for (const QChar c : texto) {
        // The backslash is escaped as well because LIKE takes it as its escape character by
        // default: "10%_a" becomes "10\%\_a".
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

namespace {

// The column as the text the grid shows, so what the user reads is what is searched.
QString comoTexto(const QString& coluna, FieldType tipo)
{
    const QString nome = quoteIdentifier(coluna);
    switch (tipo) {
    case FieldType::Number:
    case FieldType::Integer:
        // trim_scale accepts only numeric, hence the inner cast. It drops trailing zeros, so 12.50
        // is compared as "12,5".
        return QStringLiteral("replace(CAST(trim_scale(CAST(%1 AS numeric)) AS text), '.', ',')").arg(nome);
    case FieldType::Date:
        return QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(nome);
    case FieldType::DateTime:
        return QStringLiteral("to_char(%1, 'DD/MM/YYYY HH24:MI:SS')").arg(nome);
    case FieldType::Text:
    case FieldType::Memo:
        return nome;
    default:
        return QStringLiteral("CAST(%1 AS text)").arg(nome);
    }
}

} // namespace

CondicaoPesquisa montaCondicao(const QString& coluna, FieldType tipo, TratamentoCaixa caixa,
                               const QString& comparacao, const QString& palavra, const QString& parametro)
{
    const QString texto = comoTexto(coluna, tipo);
    const QString param = u':' + parametro;
    QString expressao, valor;
    // The case rule is applied by the server to both sides, so both follow the same rules.
    switch (caixa) {
    case TratamentoCaixa::Maiusculas:
        expressao = QStringLiteral("Upper(%1)").arg(texto);
        valor = QStringLiteral("Upper(%1)").arg(param);
        break;
    case TratamentoCaixa::Minusculas:
        expressao = QStringLiteral("Lower(%1)").arg(texto);
        valor = QStringLiteral("Lower(%1)").arg(param);
        break;
    case TratamentoCaixa::Identico:
        expressao = texto;
        valor = param;
        break;
    }
    // An empty word leaves "%%" or "%" in the LIKE branches, which matches every value that is not
    // null.
    const QString palavraLimpa = palavra.trimmed();
    CondicaoPesquisa c;
    if (comparacao == QLatin1String("Contendo")) {
        c.valor = u'%' + escapaCuringas(palavraLimpa) + u'%';
    } else if (comparacao == QLatin1String("Iniciado")) {
        c.valor = escapaCuringas(palavraLimpa) + u'%';
    } else if (comparacao == QLatin1String("Finalizado")) {
        c.valor = u'%' + escapaCuringas(palavraLimpa);
    } else {
        // These operators compare the whole text and know no wildcards, so the word is bound
        // unescaped.
        static const QStringList operadores{QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                                            QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
        // Only an operator of the fixed list reaches the statement.
        const QString op = operadores.contains(comparacao) ? comparacao : QStringLiteral("=");
        c.linha = QStringLiteral("WHERE %1 %2 %3").arg(expressao, op, valor);
        c.valor = palavraLimpa;
        return c;
    }
    c.linha = QStringLiteral("WHERE %1 LIKE %2").arg(expressao, valor);
    return c;
}

} // namespace tulka
