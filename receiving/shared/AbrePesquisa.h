#pragma once

#include <QString>
#include <QVariant>

class QWidget;

namespace tulka {

// The word-search lookup over a statement: the module's lookup dialog when it has one open,
// otherwise one of this window's own for the time of the search. The title, when given,
// replaces the dialog's. The value of the chosen row's column `coluna` (1-based), or a Null
// when nothing was chosen.
QVariant abrePesquisa(QWidget* janela, const QString& sql, const QString& titulo, int coluna,
                      int operadorPadrao, int colunaPadrao);

} // namespace tulka
