/*
 * Carries species and breed codes into the receipt item and stores pen rows. A search button
 * focuses the code box, opens the lookup, writes the chosen code and then runs the same routine as
 * leaving the box, so typed and chosen codes get the same check. The two storing functions apply
 * the cached changes inside a transaction and mark them as done in the query only after the
 * database commit.
 */
#include "ItemRecebimentoComum.h"

#include "AbrePesquisa.h"
#include "Database.h"
#include "DbError.h"
#include "ItemCurralStatements.h"
#include "Messages.h"
#include "Query.h"
#include "Transaction.h"
#include "U_TULKA.h"

#include <QCoreApplication>

namespace tulka::itemrecebimento {

void saiEspecie(Query& item)
{
    Field* nome = item.fieldByName(QStringLiteral("Espécie"));
    const QVariant codigo = item.fieldByName(QStringLiteral("Código Espécie"))->value();
    if (codigo.isNull() || codigo.toDouble() == 0) {
        nome->setValue(QVariant());
        return;
    }
    Query q;
    q.setSql(itemcurral::especieSql());
    q.paramByName(QStringLiteral("ID_ESPECIE_GADO")).setValue(codigo);
    q.open();
    const QString descricao =
        q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("descricao"))->asString();
    // The empty result is tested first because there is no active flag to read then. An unknown
    // code therefore gets the same message as an inactive one, with a blank description.
    if (q.isEmpty() || q.fieldByName(QStringLiteral("ativo"))->asFloat() == 0) {
        showInformation(QCoreApplication::translate("tulka::itemrecebimento",
                                                    "Atenção! Esta espécie %1 está inativado no sistema!")
                            .arg(descricao));
        // The name is cleared before the throw, so the old description does not stay beside the
        // refused code.
        nome->setValue(QVariant());
        throw Abort();
    }
    nome->setValue(descricao);
}

void saiRaca(Query& item)
{
    if (!item.isEditing())
        item.edit();
    const QVariant codigo = item.fieldByName(QStringLiteral("codigo_raca"))->value();
    const QVariant descricao = codigo.isNull()
                                   ? QVariant()
                                   : BuscaValor(QStringLiteral("tulka_pec.raca"), QStringLiteral("descricao"),
                                                QStringLiteral("codigo_raca"), codigo);
    Field* nome = item.fieldByName(QStringLiteral("descricao_raca"));
    // The field is written only when the description differs, so leaving the box with an unchanged
    // breed does not set it again.
    if (nome->value() != descricao)
        nome->setValue(descricao);
}

QVariant pesquisaEspecie(QWidget* pai)
{
    return abrePesquisa(pai, itemcurral::pesquisaEspecieAtivaSql(),
                        QCoreApplication::translate("tulka::itemrecebimento", "Pesquisa Espécie de Gado"), 2,
                        3, 1);
}

QVariant pesquisaRaca(QWidget* pai)
{
    return abrePesquisa(pai, itemcurral::pesquisaRacaSql(),
                        QCoreApplication::translate("tulka::itemrecebimento", "Pesquisa Raça"), 1, 3, 2);
}

void escolheEspecie(QWidget* pai, QWidget* codigo, Query& item)
{
    codigo->setFocus(Qt::OtherFocusReason);
    const QVariant escolhido = pesquisaEspecie(pai);
    // Unlike escolheRaca, which starts editing itself, a chosen species is dropped when the item
    // is not being edited.
    if (escolhido.isNull() || !item.isEditing())
        return;
    item.fieldByName(QStringLiteral("Código Espécie"))->setValue(escolhido);
    saiEspecie(item);
}

void escolheRaca(QWidget* pai, QWidget* codigo, Query& item)
{
    codigo->setFocus(Qt::OtherFocusReason);
    const QVariant escolhido = pesquisaRaca(pai);
    if (escolhido.isNull())
        return;
    if (!item.isEditing())
        item.edit();
    item.fieldByName(QStringLiteral("codigo_raca"))->setValue(escolhido);
    saiRaca(item);
}

void gravaCurral(Query& curral)
{
    Transaction t(Database::byName(curral.databaseName()));
    curral.applyUpdates();
    const QVariant lote = curral.fieldByName(QStringLiteral("id_lote_abate"))->value();
    // A pen without a slaughter lot has no situation to pass on, so only the pen row is stored.
    if (!lote.isNull()) {
        Query q;
        q.setSql(itemcurral::situacaoLoteSql());
        q.paramByName(QStringLiteral("SITUACAO"))
            .setValue(curral.fieldByName(QStringLiteral("situacao"))->value());
        q.paramByName(QStringLiteral("ID_LOTE_ABATE")).setValue(lote);
        q.execSql();
    }
    t.commit();
    // Reached only after the commit: if an earlier step throws, the cached change is not marked as
    // stored.
    curral.commitUpdates();
}

void gravaAlteracao(Query& query)
{
    Transaction t(Database::byName(query.databaseName()));
    try {
        query.applyUpdates();
        t.commit();
    } catch (...) {
        // The database is rolled back first, then the cached change is dropped, so the query does
        // not keep a row the server refused; the bare throw passes on the original exception.
        t.rollback();
        query.cancelUpdates();
        throw;
    }
    query.commitUpdates();
}

} // namespace tulka::itemrecebimento
