#pragma once

#include <QStringList>

namespace tulka::quadro {

// The board's statements. Parameters: :ID_LINHA_PRODUCAO (number), :DATA_ABATE (date).
QStringList empresaSql();
QStringList ordensSql();
QStringList totalAReceberSql();
QStringList totalRecebidasSql();
QStringList balancaPecSql();

} // namespace tulka::quadro
