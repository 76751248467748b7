#include "QuadroAoVivo.h"

#include "Database.h"
#include "DbError.h"
#include "Guarded.h"
#include "OrderChanges.h"
#include "Query.h"
#include "TF_RecebimentoGado.h"
#include "TF_RecebimentoGadoDetalhe.h"

#include <QApplication>
#include <QLabel>
#include <utility>

namespace tulka {

QuadroAoVivo::QuadroAoVivo(TF_RecebimentoGado* quadro) : QObject(quadro), m_quadro(quadro)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { guarded(m_quadro, [this] { executa(); }); });
}

void QuadroAoVivo::follow(int empresa)
{
    m_empresa = empresa;
    Database& db = Database::byName(m_quadro->MainTable->databaseName());
    OrderChanges& changes = OrderChanges::of(db);
    // Connected once per connection, whatever companies the board shows during the day.
    if (m_db != &db) {
        if (m_db)
            OrderChanges::of(*m_db).disconnect(this);
        m_db = &db;
        connect(&changes, &OrderChanges::orderChanged, this, &QuadroAoVivo::mudou);
        connect(&changes, &OrderChanges::resynced, this, [this] {
            m_tudo = true;
            agenda();
        });
    }
    try {
        changes.follow(empresa);
    } catch (const DbError&) {
        // The board works as before without it; the next search tries again.
    }
}

void QuadroAoVivo::mudou(int empresa, double ordem)
{
    if (empresa != m_empresa)
        return;
    m_ordens.insert(ordem);
    agenda();
}

void QuadroAoVivo::agenda()
{
    if (m_timer.isActive())
        return; // this burst's refresh is already on its way
    int espera = esperaRajadaMs;
    if (m_ultima.isValid())
        espera = std::max<int>(espera, int(intervaloMinimoMs - m_ultima.elapsed()));
    m_timer.start(espera);
}

bool QuadroAoVivo::usuarioOcupado() const
{
    // A menu open, or a window over the board and its detail (a message, an editor, a
    // lookup): the rows under the user's eyes stay as they are until it closes.
    if (QApplication::activePopupWidget())
        return true;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != m_quadro && modal != m_quadro->detalhe())
        return true;
    TF_RecebimentoGadoDetalhe* detalhe = m_quadro->detalhe();
    if (detalhe && detalhe->isVisible() && detalhe->emEdicao())
        return true;
    // The connection is answering something else, or a save is under way on it; or the
    // board's lists read, for now, through another connection than the one followed.
    Database* db = Database::find(m_quadro->MainTable->databaseName());
    return !m_db || db != m_db || db->isBusy() || db->inTransaction();
}

void QuadroAoVivo::executa()
{
    if (m_ordens.isEmpty() && !m_tudo)
        return;
    if (!m_quadro->isVisible()) {
        // Read when the board is shown again (it reads everything then anyway).
        m_ordens.clear();
        m_tudo = false;
        return;
    }
    if (usuarioOcupado()) {
        m_timer.start(adiadaMs);
        Q_EMIT adiado();
        return;
    }
    const QSet<double> ordens = std::exchange(m_ordens, {});
    const bool tudo = std::exchange(m_tudo, false);
    m_ultima.start();

    TF_RecebimentoGadoDetalhe* detalhe = m_quadro->detalhe();
    const bool detalheAberto = detalhe && detalhe->isVisible();
    const double ordemDetalhe = detalheAberto ? detalhe->idOrdemCompra() : 0;
    bool naLista = true;
    try {
        naLista = m_quadro->atualizaMantendoPosicao();
        if (detalheAberto && naLista && (tudo || ordens.contains(ordemDetalhe)))
            detalhe->atualizaAoVivo();
    } catch (const DbError& e) {
        // Nobody asked for this reading: it is not worth a message box. The next change or
        // the user's next action reads again.
        m_quadro->StatusLine->setText(e.message());
        return;
    }
    if (detalheAberto && !naLista) {
        // The order the detail shows left this board's list elsewhere: the detail would
        // otherwise go on showing another order under the same header.
        m_quadro->StatusLine->setText(
            tr("A ordem %1 foi alterada em outra estação e não está mais nesta lista.")
                .arg(QString::number(ordemDetalhe, 'f', 0)));
        detalhe->close();
    }
    Q_EMIT atualizado();
}

} // namespace tulka
