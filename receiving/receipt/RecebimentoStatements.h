#pragma once

#include <QStringList>

namespace tulka::recebimento {

// The statements of the receipt editor and of the receipt rules. Every value is bound.

// The order as a receipt needs it (:ID_ORDEM_COMPRA_GADO, :CODIGO_EMPRESA for the distance).
QStringList ordemSql();
// Items of a receipt (:ID_RECEBIMENTO_GADO) and the statements that store them.
QStringList itemSql();
QStringList itemInsertSql();
QStringList itemModifySql();
QStringList itemDeleteSql();
// The session user's receiving permissions.
QStringList funcionarioSql();
// A producer (entity type code 5) by its code (:CODIGO_ENTIDADE).
QStringList pecuaristaSql();
// Whether the property (:ID_PROPRIEDADE_RURAL) belongs to the producer code (:CODIGO_ENTIDADE).
QStringList propriedadeDoPecuaristaSql();
// City and state of the property's postal code (:ID_PROPRIEDADE_RURAL).
QStringList cidadePropriedadeSql();
// The vehicle register entry of a plate (:PLACA, :UF) and its fleet type.
QStringList veiculoSql();
// Travel time "hh:mm" between two date-times (:CHEGADA, :EMBARQUE, texts 'DD/MM/YYYY HH24:MI:SS').
QStringList tempoViagemSql();
// Writes the receipt's producer and property on the order when none is fixed yet.
QStringList fixaFornecedorOrdemSql();
// Whether the species (:ID_ESPECIE_GADO) was negotiated on the order (:ID_ORDEM_COMPRA_GADO).
QStringList especieNegociadaSql();
// The automatic items of a receipt.
QStringList itensAutomaticosSql();

// Search statements of the lookups (plain text, the dialog adds its own condition).
QString pesquisaPecuaristaSql();
QString pesquisaPropriedadeSql(double idEntidade);
QString pesquisaPesagemSql(double idOrdem);
QString pesquisaMotoristaSql();
QString pesquisaTransportadoraSql();
QString pesquisaTipoFrotaSql();
QString pesquisaEspecieSql();

// Latest block state of a property (:ID_PROPRIEDADE_RURAL).
QStringList verificaSituacaoSql();

} // namespace tulka::recebimento
