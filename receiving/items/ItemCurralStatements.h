#pragma once

#include <QString>
#include <QStringList>

namespace tulka::itemcurral {

// Statements of the receipt item window and its pen allocations. Every value is bound.

// Pen rows of an item (:ID_ITEM_RECEBIMENTO_GADO) with their slaughter lot and its carcass count.
QStringList curralSql();
QStringList curralInsertSql();
QStringList curralModifySql();
QStringList curralDeleteSql();
// The slaughter lot takes the pen row's situation (:SITUACAO, :ID_LOTE_ABATE).
QStringList situacaoLoteSql();
// Column sums of an item's pens (:ID_ITEM_RECEBIMENTO_GADO).
QStringList somaCurraisSql();
// Number of the order's first slaughter lot (:ID_ORDEM_COMPRA_GADO).
QStringList numeroLoteSql();
// Every slaughter lot of the order gets the number (:NUMERO_LOTE, :ID_ORDEM_COMPRA_GADO).
QStringList atualizaNumeroLoteSql();
// Whether a carcass of any slaughter lot of the order was weighed (:ID_ORDEM_COMPRA_GADO).
QStringList carcacaOrdemSql();
// Traceability flag of the order (:ID_ORDEM_COMPRA_GADO).
QStringList rastreadoOrdemSql();
// Description and active flag of a species (:ID_ESPECIE_GADO).
QStringList especieSql();
// The company's caption for the pen (:ID_ORDEM_COMPRA_GADO).
QStringList localRecebimentoSql();
// Lookups.
QString pesquisaEspecieAtivaSql();
QString pesquisaRacaSql();

} // namespace tulka::itemcurral
