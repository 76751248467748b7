#pragma once

#include <QStringList>

namespace tulka::pesagemitem {

// Statements of the receipt item weighing by pen. Every value is bound.

// The item's weighings (:id_item_recebimento_gado), newest first, with the live weight apart.
QStringList pesagemSql();
QStringList pesagemInsertSql();
QStringList pesagemModifySql();
QStringList pesagemDeleteSql();
// The item's last weighing (:id_item_recebimento).
QStringList ultimaPesagemSql();
// The slaughter lot of the weighing's pen, when it is in the schedule (:id_lote_abate_pesagem).
QStringList montagemEscalaSql();
// Lots of the item's order released for invoicing (:id_item_recebimento_gado).
QStringList lotesLiberadosSql();
// Pens, weighings and slaughter batches that hang on a receipt item (:id_item_recebimento_gado).
QStringList dependentesItemSql();

} // namespace tulka::pesagemitem
