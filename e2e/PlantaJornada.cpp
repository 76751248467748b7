/*
 * Updates rows the demo plant already has, in one transaction, so the journey's setup takes effect
 * as a whole; an UPDATE that matches no row adds nothing.
 */
#include "PlantaJornada.h"

#include "Database.h"
#include "Transaction.h"

namespace tulka::e2e {

void preparaPlanta(Database& db, const PlantaJornada& p)
{
    Transaction tr(db);
    db.exec(
        QStringLiteral("UPDATE tulka_pec.parametros SET pesagem_recebimento = 1 WHERE codigo_empresa = $1"),
        {p.empresa});
    // The line is reached through the order, so other orders on that line are switched too.
    db.exec(QStringLiteral("UPDATE tulka_pcp.linha_producao SET utiliza_integ_api_quendral = 1, "
                           "modo_operacao_integracao = 0 WHERE id_linha_producao = "
                           "(SELECT id_linha_producao FROM tulka_pec.ordem_compra_gado "
                           "WHERE id_ordem_compra_gado = $1)"),
            {p.ordem});
    // An existing number is kept; otherwise order 1001 gets 550000 + 1001 = 551001, a key the
    // journey test looks for in the integration log.
    db.exec(QStringLiteral("UPDATE tulka_pec.ordem_compra_gado SET id_ordem_compra_integracao = "
                           "coalesce(id_ordem_compra_integracao, 550000 + id_ordem_compra_gado) "
                           "WHERE id_ordem_compra_gado = $1"),
            {p.ordem});
    // Station and company sit on the parent scale row, hence the join; all its items get the same
    // port.
    db.exec(QStringLiteral("UPDATE tulka_pcp.parametro_balanca_item i SET porta = $1, comunicacao = 'S' "
                           "FROM tulka_pcp.parametro_balanca b "
                           "WHERE b.id_parametro_balanca = i.id_parametro_balanca AND b.estacao = $2 "
                           "AND b.codigo_empresa = $3"),
            {p.portaBalanca, p.estacao, p.empresa});
    db.exec(QStringLiteral("UPDATE tulka_mat.integracao_api SET url = $1, usuario = $2, senha = $3 "
                           "WHERE upper(nome) IN ('QUENDRALAPI', 'QUENDRALWEBHOOKS')"),
            {p.urlIntegracao, p.usuarioIntegracao, p.senhaIntegracao});
    // The windows work on another connection, which sees these rows only once they are committed.
    tr.commit();
}

} // namespace tulka::e2e
