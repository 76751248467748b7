#pragma once

#include <QStringList>

namespace tulka::nfp {

// Statements of the producer invoice editors. Every value travels as a named parameter.
QStringList sqlNotaFiscal();
QStringList sqlInsereNotaFiscal();
QStringList sqlAlteraNotaFiscal();
QStringList sqlExcluiNotaFiscal();
QStringList sqlItemNotaFiscal();
QStringList sqlInsereItem();
QStringList sqlAlteraItem();
QStringList sqlExcluiItem();
QStringList sqlAtestados();
QStringList sqlInsereAtestado();
QStringList sqlAlteraAtestado();
QStringList sqlExcluiAtestado();

// Property → postal code → city → state → ICMS group item of the company's group for the
// nature: the tax type of the invoice (:ID_PROPRIEDADE_RURAL, :CODIGO_EMPRESA,
// :CODIGO_NATUREZA_OPERACAO); no row when the group has no item for the property's region.
QStringList sqlTributacao();
// The stamp of that number registered for the invoice's producer as a supplier
// (:NUMERO, :ID_ENTIDADE); the latest validity when registered twice.
QStringList sqlTimbrado();
// The producer's registered numbers and the tax office code of the property's state
// (:ID_PROPRIEDADE_RURAL, :UF_PROPRIEDADE as the fallback state).
QStringList sqlNumerosEmitente();

} // namespace tulka::nfp
