// The receipt editor's save: the receipt rules in the receipt list's events, and the one
// transaction that writes the receipt, its pending items and its truck weighing.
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

// ---- the receipt rules in the receipt list's events -----------------------------------------

void TF_RecebimentoGadoDetalheRecebimento::instalaRegras()
{
    Query* r = Q_Recebimento();
    m_afterInsertAnterior = r->afterInsert;
    m_beforePostAnterior = r->beforePost;
    r->afterInsert = [this](Dataset& d) {
        if (m_afterInsertAnterior)
            m_afterInsertAnterior(d);
        // The receipt saved before may have fixed a different supplier on the order.
        if (ordem())
            m_contexto.ordem = carregaOrdem(ordem()->idOrdemCompra(), ordem()->codigoEmpresa());
        valoresIniciais(d, m_contexto);
        // The check confirmed for this truck is its receipt's; "Novo" starts another truck's.
        m_contexto.conferencia = QVariant();
    };
    r->beforePost = [this](Dataset& d) {
        if (m_beforePostAnterior)
            m_beforePostAnterior(d);
        m_contexto.pesagem = ordem() ? ordem()->pesagens() : nullptr;
        m_contexto.tempoCabecalhoVisivel = !DBE_TempoViagemCabecalho->isHidden();
        const std::optional<Recusa> recusa = regrasGravacao(d, m_contexto);
        if (!recusa)
            return;
        MessageService::instance().show(recusa->tipo, recusa->texto, recusa->titulo, MessageButtons::Ok);
        if (QWidget* w = controleDe(recusa->foco)) {
            // The box's tab comes forward. The save's own focus handling runs after this
            // refusal; the box gets the focus after that.
            focaControle(w);
            QTimer::singleShot(0, w, [w] { focaControle(w); });
        }
        throw Abort();
    };
}

QWidget* TF_RecebimentoGadoDetalheRecebimento::controleDe(Foco foco) const
{
    switch (foco) {
    case Foco::Pecuarista:
        return DBE_CodigoPecuarista;
    case Foco::Propriedade:
        return DBE_CodigoPropriedade;
    case Foco::KmRecebimento:
        return DBE_KmRecebimento;
    case Foco::Transportadora:
        return DBE_Transportadora;
    case Foco::Motorista:
        return DBE_CodigoMotorista;
    case Foco::Placa:
        return DBE_Placa;
    case Foco::DataEmissao:
        return DBE_DataEmissao;
    case Foco::Embarque:
        return DBE_Embarque;
    case Foco::Chegada:
        return DBE_Chegada;
    case Foco::DataPesoBruto:
        return abaPesagem->AdrockDBDateTimeEdit1;
    case Foco::DataTara:
        return abaPesagem->AdrockDBDateTimeEdit2;
    case Foco::Nenhum:
        break;
    }
    return nullptr;
}

void TF_RecebimentoGadoDetalheRecebimento::instalaGravacao()
{
    // The receipt, its pending items and its truck weighing are written by the save's one
    // transaction, which the record editor commits.
    OnCommit = [this](bool deleting) {
        if (!deleting && Q_Item->isActive() && Q_Item->updatesPending())
            Q_Item->applyUpdates();
    };
    // Once stored, the items and the truck weighing take their changes as read.
    AfterCommit = [this](bool deleting) {
        if (deleting)
            return;
        Q_Item->commitUpdates();
        if (ordem() && ordem()->pesagens()->isActive())
            ordem()->pesagens()->commitUpdates();
    };
}

} // namespace tulka
