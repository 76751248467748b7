#pragma once

#include "Field.h"

#include <QString>
#include <QStringList>

namespace tulka {

// How the lookup dialogs treat case when they search a word.
enum class TratamentoCaixa
{
    Maiusculas,
    Minusculas,
    Identico
};

// The condition line of a word search and the value to bind to its parameter. The word
// never becomes statement text: LIKE comparisons get it with the wildcards the choice
// means and with the user's own "%", "_" and "\" escaped, so they match themselves.
// The column is one of the result's own columns, written as a quoted identifier and
// compared as the text the grid shows (numbers with a decimal comma, dates dd/mm/yyyy).
struct CondicaoPesquisa
{
    QString linha; // "WHERE Upper(<column as text>) LIKE Upper(:<parameter>)"
    QString valor;
};

// The comparison entries, in the order of the main dialog's list.
QStringList comparacoesPesquisa();

CondicaoPesquisa montaCondicao(const QString& coluna, FieldType tipo, TratamentoCaixa caixa,
                               const QString& comparacao, const QString& palavra, const QString& parametro);

// "%" and "_" (and the escape character itself) as literal characters of a LIKE pattern.
QString escapaCuringas(const QString& texto);

} // namespace tulka
