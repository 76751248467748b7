#pragma once

#include <QList>

class QGridLayout;

namespace tulka {

// Lines up the first `colunas` columns of grids stacked one over the other (a panel that can
// be hidden over a line that stays): each of those columns gets, in every grid, the width
// its widest cell needs in any of them. Call again when the captions change language.
void alinhaColunas(const QList<QGridLayout*>& grades, int colunas);

} // namespace tulka
