/*
 * Connects the scale layer to the module. Message boxes and port storage go in as callbacks on the
 * global ScaleServices, and the parameter loader receives firstRow as its means of querying.
 */
#include "ScaleWiring.h"

#include "Messages.h"
#include "Query.h"
#include "ScaleServices.h"

namespace tulka {

namespace {
// Returns the first row keyed by field name, or nullopt when the statement yields none. A key in
// params with no matching parameter in the SQL is skipped, so one map can serve statements that
// use fewer parameters.
std::optional<QVariantMap> firstRow(const QString& sql, const QVariantMap& params)
{
    Query q;
    q.setSql(sql);
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        if (Param* p = q.findParam(it.key()))
            p->setValue(it.value());
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    QVariantMap row;
    for (int i = 0; i < q.fieldCount(); ++i)
        row.insert(q.field(i)->fieldName(), q.field(i)->value());
    return row;
}
} // namespace

void installScaleServices()
{
    ScaleServices& s = ScaleServices::global();
    s.mostraMensagem = [](const MensagemBalanca& m) { showWarning(m.texto, m.titulo); };
    s.gravaPortaSerial = [](const QVariant& item, const QString& porta) {
        Query q;
        q.setSql(QStringLiteral("CALL pkg_parametro_balanca_item.setar_porta_serial_balanca(:ITEM, :PORTA)"));
        q.paramByName(QStringLiteral("ITEM")).setValue(item);
        q.paramByName(QStringLiteral("PORTA")).setValue(porta);
        q.execSql();
    };
}

TParametrizacaoPeriferico carregaParametrizacao(int codigoEmpresa, const QString& nomeEstacao, int itemBalanca)
{
    return CarregaParametrizacaoPeriferico(codigoEmpresa, nomeEstacao, itemBalanca, firstRow);
}

} // namespace tulka
