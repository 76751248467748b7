// The receipt editor's "Itens" tab: the species received, added and altered in the item
// windows, and the tab change that saves the receipt first.
#include "TF_RecebimentoGadoDetalheRecebimento.h"

#include "AbaPesagemRecebimento.h"
#include "AbrePesquisa.h"
#include "AvisoOutraEstacao.h"
#include "DBGrid.h"
#include "Database.h"
#include "DatasetModel.h"
#include "DbError.h"
#include "Guarded.h"
#include "HabilitaControles.h"
#include "PesagemItemStatements.h"
#include "Query.h"
#include "RecebimentoStatements.h"
#include "TF_RecebimentoGadoDetalheRecebimentoDetalhe.h"
#include "TF_RecebimentoGadoDetalheRecebimentoPesagem.h"
#include "TeclaPesquisa.h"
#include "Transaction.h"
#include "U_TULKA.h"
#include "UpdateSql.h"
#include "widgets/AlinhaColunas.h"
#include "widgets/FocoControle.h"
#include "widgets/SomenteLeitura.h"
#include "widgets/TDBCheckBox.h"
#include "widgets/TDBDateTimeEdit.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBMemo.h"
#include "widgets/TDBText.h"
#include "widgets/TSpeedButton.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <libpq-fe.h>
#include <memory>
#include <utility>

namespace tulka {

namespace {

using namespace recebimento;

} // namespace

// ---- items ---------------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimento::gravaEContinua()
{
    // An exception leaving the save skips the return to editing and reaches the caller, so neither
    // the tab change nor the new item goes ahead on a receipt that was not stored. On success the
    // receipt is put back into editing, and the user goes on typing in it.
    ExecutaOnExit();
    Grava();
    Altera();
}

void TF_RecebimentoGadoDetalheRecebimento::PageControl1Change(int index)
{
    // Putting the old tab back, in the handler below, changes the tab again; that nested call ends
    // here, before it can save or overwrite m_abaAnterior.
    if (m_mudandoAba)
        return;
    // Every tab change is recorded, not only those to the items. Going from tab 0 to tab 2 leaves
    // 0 in anterior and 2 in the field; before the first change the field holds -1, which means
    // there is no tab to go back to.
    const int anterior = std::exchange(m_abaAnterior, index);
    if (PageControl1->widget(index) != TS_Itens || !isVisible())
        return;
    try {
        if (Q_Recebimento()->isEditing())
            gravaEContinua();
        // Items are generated only into a list with no rows and no pending changes: a list emptied
        // by changes not yet applied does not count as new.
        if (m_contexto.parametros.itensCompraAutomatico == 1 && Q_Item->isEmpty() &&
            !Q_Item->updatesPending() && !somenteLeitura()) {
            Query q;
            q.setSql(itensAutomaticosSql());
            q.paramByName(QStringLiteral("P_ID_ORDEM_COMPRA_GADO")).setValue(m_contexto.ordem.id);
            q.paramByName(QStringLiteral("P_ID_RECEBIMENTO_GADO"))
                .setValue(Q_Recebimento()->fieldByName(QStringLiteral("Número Recebimento"))->value());
            Transaction transacao(Database::byName(Q_Recebimento()->databaseName()));
            q.execSql();
            transacao.commit();
        }
        // Opened last, so that the list reads the receipt as saved and the items just committed.
        abreItens();
    } catch (...) {
        // The receipt could not be saved: the user stays where the record is.
        if (anterior >= 0) {
            // The nested call returns without recording anything, so m_abaAnterior is put back by
            // hand. If the change from tab 0 to tab 2 fails, it must say 0 again, or the next
            // failure would return to the wrong tab.
            m_mudandoAba = true;
            PageControl1->setCurrentIndex(anterior);
            m_abaAnterior = anterior;
            m_mudandoAba = false;
        }
        throw;
    }
}

void TF_RecebimentoGadoDetalheRecebimento::pesaItem(bool incluir)
{
    // One weighing window per item operation, with its own scale connection. Both read the
    // same serial device: the "Pesagem" tab lets it go (its settings stored) while the
    // item is weighed, and takes it back afterwards.
    PesagemAoVivo* balancaAba = abaPesagem->balanca();
    // Noted before the port is let go, so that only a port this tab was really using is opened
    // again.
    const bool devolvePorta = balancaAba->serial();
    if (devolvePorta)
        abaPesagem->fecha();
    // Declared before the window, so it runs after the window is destroyed, also when an exception
    // is thrown. The order matters because both use the same device.
    const auto retoma = qScopeGuard([&] {
        if (devolvePorta)
            balancaAba->abre(abaPesagem->parametroPeriferico);
    });
    TF_RecebimentoGadoDetalheRecebimentoPesagem janela(this);
    // Declared after the window, so the shared pointer gets its former value back before the
    // window goes away and never points at a destroyed one.
    const QScopedValueRollback<QPointer<TF_RecebimentoGadoDetalheRecebimentoPesagem>> aberta(
        F_RecebimentoGadoDetalheRecebimentoPesagem, &janela);
    if (incluir)
        janela.NovoRegistro(Q_Item);
    else
        janela.AlteraRegistro(Q_Item);
}

void TF_RecebimentoGadoDetalheRecebimento::IncluiItemClick()
{
    if (!SB_IncluiItem->isEnabled())
        return;
    // The truck weighing being edited is stored in a transaction of its own, ahead of the receipt,
    // and stays stored if the receipt is then refused. Its pending changes are marked as stored
    // only after the commit, and editing resumes.
    if (m_contexto.parametros.pesagemRecebimento == 0 && ordem() && ordem()->pesagens()->isEditing()) {
        Query* pesagem = ordem()->pesagens();
        Database& db = Database::byName(pesagem->databaseName());
        Transaction t(db);
        pesagem->post();
        pesagem->applyUpdates();
        t.commit();
        pesagem->commitUpdates();
        pesagem->edit();
    }
    // The receipt goes first because the new item carries its number.
    if (Q_Recebimento()->isEditing())
        gravaEContinua();
    if (m_contexto.ordem.pesagemItemRecebimento != 1)
        F_DetalheItem->NovoRegistro(Q_Item);
    else
        pesaItem(true);
}

void TF_RecebimentoGadoDetalheRecebimento::AlteraItemClick()
{
    if (Q_Item->isEmpty())
        return;
    if (m_contexto.ordem.pesagemItemRecebimento != 1)
        F_DetalheItem->AlteraRegistro(Q_Item);
    else
        pesaItem(false);
}

void TF_RecebimentoGadoDetalheRecebimento::ExcluiItemClick()
{
    if (!SB_ExcluiItem->isEnabled() || Q_Item->isEmpty())
        return;
    // An item whose animals are already in pens or weighed keeps them: they are taken back
    // first (pens deleted, weighings reversed), so nothing is left pointing at no item.
    Query dependentes;
    dependentes.setSql(pesagemitem::dependentesItemSql());
    dependentes.paramByName(QStringLiteral("id_item_recebimento_gado"))
        .setValue(Q_Item->fieldByName(QStringLiteral("id_item_recebimento_gado"))->value());
    dependentes.open();
    // One dependent of any kind is enough to refuse: no pens, 3 weighings and no "matancas" add up
    // to 3, which is above 0.
    if (dependentes.fieldByName(QStringLiteral("currais"))->asFloat() +
            dependentes.fieldByName(QStringLiteral("pesagens"))->asFloat() +
            dependentes.fieldByName(QStringLiteral("matancas"))->asFloat() >
        0) {
        showWarning(
            tr("Este item não pode ser excluído: seus animais já foram alocados em currais ou pesados. "
               "Exclua as alocações ou estorne as pesagens do item antes de excluí-lo."),
            tr("Atenção"));
        return;
    }
    if (askQuestion(IDS_0(), MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    Database& db = Database::byName(Q_Item->databaseName());
    Transaction t(db);
    // Taken before the deletion, while the item is still the current row, to find it again after a
    // conflict.
    const Dataset::Bookmark item = Q_Item->bookmark();
    try {
        Q_Item->deleteRecord();
        Q_Item->applyUpdates();
        t.commit();
    } catch (const RecordConflict&) {
        t.rollback();
        // Cancelling brings the deleted row back to the list; only then can the bookmark find it
        // and the row be read again.
        Q_Item->cancelUpdates();
        // The list shows the item as the other user left it, or no longer shows it.
        if (Q_Item->gotoBookmark(item))
            Q_Item->refreshRecord();
        throw;
    } catch (...) {
        t.rollback();
        Q_Item->cancelUpdates();
        throw;
    }
    // Only after the commit: until then the pending deletion must remain cancellable.
    Q_Item->commitUpdates();
}

// Gives a new item its own key and ties it to the receipt and the order before the user fills it
// in, so the key is known before the row is stored.
void TF_RecebimentoGadoDetalheRecebimento::Q_ItemAfterInsert()
{
    Q_Item->fieldByName(QStringLiteral("id_item_recebimento_gado"))
        ->setValue(ProximoSequencial(QStringLiteral("tulka_pec.sq_item_recebimento_gado")));
    Q_Item->fieldByName(QStringLiteral("id_recebimento_gado"))
        ->setValue(Q_Recebimento()->fieldByName(QStringLiteral("Número Recebimento"))->value());
    Q_Item->fieldByName(QStringLiteral("id_ordem_compra_gado"))->setValue(m_contexto.ordem.id);
}

// Checks the species, then the order, then the breed; each refusal tells the user why or follows
// their answer, and throws Abort so that the item is not posted.
void TF_RecebimentoGadoDetalheRecebimento::Q_ItemBeforePost()
{
    const QVariant especie = Q_Item->fieldByName(QStringLiteral("Código Espécie"))->value();
    if (vazioOuZero(especie) ||
        BuscaValor(QStringLiteral("tulka_pec.especie_gado"), QStringLiteral("descricao"),
                   QStringLiteral("id_especie_gado"), especie)
            .isNull()) {
        showInformation(tr("Espécie não cadastrada!"));
        throw Abort();
    }
    // Only a new item is compared with the species negotiated in the order; an altered one goes
    // straight to the breed.
    if (Q_Item->state() == DatasetState::Insert) {
        Query q;
        q.setSql(especieNegociadaSql());
        q.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(m_contexto.ordem.id);
        q.paramByName(QStringLiteral("ID_ESPECIE_GADO")).setValue(especie);
        q.open();
        if (q.isEmpty()) {
            // The order number is a double: with format 'f' and no decimals 1234567 reads
            // "1234567", where the default format would give "1.23457e+06".
            const QString inicio =
                tr("A espécie informada no recebimento não foi negociada na Ordem de Compra.") +
                QLatin1Char('\n') + tr("Ordem de Compra: ") + QString::number(m_contexto.ordem.id, 'f', 0);
            if (!Q_Funcionario->isActive()) {
                Q_Funcionario->open();
            }
            // With no employee row the permission counts as denied, and the field is not read.
            const bool permite =
                !Q_Funcionario->isEmpty() &&
                Q_Funcionario->fieldByName(QStringLiteral("permite_recepcionar_especie"))->asFloat() != 0;
            if (!permite) {
                showWarning(
                    inicio + QLatin1Char('\n') +
                    tr("Será necessário incluir esta espécie na Ordem de Compra para que o Recebimento seja "
                       "efetuado!"));
                throw Abort();
            }
            // Permission alone is not enough: any answer other than Yes also stops the post.
            if (askQuestion(inicio + QLatin1Char('\n') + tr("Deseja continuar ?"), MessageButtons::YesNo) !=
                MessageAnswer::Yes)
                throw Abort();
        }
    }
    const QVariant codigoRaca = Q_Item->fieldByName(QStringLiteral("codigo_raca"))->value();
    // Stays null when no breed code is given, so clearing the code also clears the breed id stored
    // below.
    QVariant raca;
    if (!vazio(codigoRaca)) {
        raca = BuscaValor(QStringLiteral("tulka_pec.raca"), QStringLiteral("id_raca"),
                          QStringLiteral("codigo_raca"), codigoRaca);
        if (raca.isNull()) {
            showInformation(tr("Raça não cadastrada!"));
            throw Abort();
        }
    }
    Q_Item->fieldByName(QStringLiteral("id_raca"))->setValue(raca);
}

} // namespace tulka
