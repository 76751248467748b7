#pragma once

#include <QString>
#include <QStringList>

namespace tulka::detalhe {

// The expression that bounds, for the rest of the transaction, how long a statement waits
// for rows another workstation holds: the session's "tulka.espera_bloqueio" (an interval
// such as '5s'), 15 seconds when it is not set.
QString esperaBloqueioSql();

// The statements of an order's receiving detail. The order id is bound as a number.

// Receipts of the order (:ID_ORDEM_COMPRA) and the statements that store them.
QStringList recebimentoSql();
QStringList recebimentoInsertSql();
QStringList recebimentoModifySql();
QStringList recebimentoDeleteSql();
// Head by sex, net weight and average of the order (:ID_ORDEM_COMPRA); no row without items.
QStringList totalRecebimentoSql();
// Producer invoices of the order (:ID_ORDEM_COMPRA_GADO) and their totals.
QStringList notaFiscalSql();
QStringList totalNotaSql();
// Closed, not cancelled settlements of the order (:ID_ORDEM_COMPRA_GADO).
QStringList consultaAcertoSql();
// The company's livestock parameters (:CODIGO_EMPRESA).
QStringList parametroSql();
// The document-number mask of the company's entry notes (:CODIGO_EMPRESA).
QStringList notaEntradaParametroSql();
// Proves the connection before a transaction.
QStringList transacaoSql();
// Truck weighings of the order (:Id_Ordem_Compra_Gado; :Id_Pesagem_Gado 0 for all) and their statements.
QStringList pesagemSql();
QStringList pesagemInsertSql();
QStringList pesagemModifySql();
QStringList pesagemDeleteSql();
// A slaughter lot of the order (:ID_ORDEM_COMPRA_GADO) whose schedule is closed.
QStringList escalaAbateFechadaSql();
// The supplies entry note that references a producer invoice (:ID_NOTA_FISCAL_PRODUTOR).
QStringList notaEntradaReferenciaSql();
// Receipts of the order that came from the integration API (:ID_ORDEM_COMPRA_GADO).
QStringList recebimentoIntegracaoSql();
// Locks the order row for closing or reopening (:ID_ORDEM_COMPRA_GADO).
QStringList bloqueiaOrdemSql();
// Whether the order's receipts are closed (by the first one) and the first receipt's id. Run
// after the lock, as a statement of its own, so it sees what a workstation that held the lock
// committed.
QStringList situacaoFechamentoSql();
// The closing routine (:ID_ORDEM_COMPRA_GADO, :OPERACAO).
QStringList fecharReabrirSql();

} // namespace tulka::detalhe
