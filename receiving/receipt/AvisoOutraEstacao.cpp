/*
 * Tells the user that a receipt open here has been changed, closed or deleted elsewhere, by
 * comparing two snapshots of the stored row. vigia() takes the first snapshot as a base; a change
 * signal or a new edit only sets a flag and starts the timer, and confere() does the reading.
 * m_precisaBase asks for a new base and m_mudou for a comparison, with the base winning when both
 * are set. para() drops the connections, flags and notice.
 */
#include "AvisoOutraEstacao.h"

#include "Database.h"
#include "Dataset.h"
#include "DbError.h"
#include "OrderChanges.h"

#include <libpq-fe.h>

namespace tulka {

namespace {
constexpr int adiadaMs = 200; // while the connection is busy with the editor's own work
}

AvisoOutraEstacao::AvisoOutraEstacao(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("L_AvisoOutraEstacao"));
    setWordWrap(true);
    setFrameShape(QFrame::StyledPanel);
    setMargin(4);
    setStyleSheet(QStringLiteral("background-color: #fff3c4; color: #5a4200;"));
    hide();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &AvisoOutraEstacao::confere);
}

void AvisoOutraEstacao::vigia(Database& db, int empresa, double ordem, Dataset* recebimentos)
{
    // Ends the previous watch first; otherwise a second call would leave the old connections alive
    // and each signal would be handled twice.
    para();
    m_db = &db;
    m_empresa = empresa;
    m_ordem = ordem;
    m_recebimentos = recebimentos;
    OrderChanges& changes = OrderChanges::of(db);
    changes.follow(empresa);
    m_avisos = connect(&changes, &OrderChanges::orderChanged, this, &AvisoOutraEstacao::mudou);
    // A save of the editor's own and the next edit start from what is stored then.
    m_estado = connect(recebimentos, &Dataset::stateChanged, this, [this] {
        if (m_recebimentos && m_recebimentos->isEditing()) {
            m_precisaBase = true;
            agenda();
        }
    });
    m_precisaBase = true;
    confere();
}

void AvisoOutraEstacao::para()
{
    disconnect(m_avisos);
    disconnect(m_estado);
    m_timer.stop();
    m_mudou = false;
    m_precisaBase = false;
    clear();
    hide();
}

void AvisoOutraEstacao::mudou(int empresa, double ordem)
{
    if (empresa != m_empresa || ordem != m_ordem)
        return;
    m_mudou = true;
    agenda();
}

void AvisoOutraEstacao::agenda()
{
    // A running timer is not restarted, so a burst of signals leads to one read, and a pending
    // delay of adiadaMs is not cut short.
    if (!m_timer.isActive())
        m_timer.start(0);
}

double AvisoOutraEstacao::recebimento() const
{
    // Zero means no stored receipt to follow, which makes confere() watch the closing of the
    // order's receipts instead.
    if (!m_recebimentos || m_recebimentos->state() == DatasetState::Insert || m_recebimentos->isEmpty())
        return 0;
    const Field* f = m_recebimentos->findField(QStringLiteral("Número Recebimento"));
    return f ? f->asFloat() : 0;
}

AvisoOutraEstacao::Situacao AvisoOutraEstacao::le()
{
    // The one-row subquery with the left join returns a row even when the receipt is gone, so
    // reading row 0 is valid. PostgreSQL gives a row a new xmin when it is updated, which makes it
    // serve as a version; a null xmin means the receipt does not exist.
    PgResult r = m_db->exec(
        QStringLiteral("SELECT r.xmin::text, r.data_fechamento IS NOT NULL,"
                       " EXISTS (SELECT 1 FROM tulka_pec.recebimento_gado f"
                       "          WHERE f.id_ordem_compra_gado = $2 AND f.data_fechamento IS NOT NULL)"
                       "  FROM (SELECT 1) um"
                       "  LEFT JOIN tulka_pec.recebimento_gado r ON r.id_recebimento_gado = $1"),
        {recebimento(), m_ordem});
    Situacao s;
    s.existe = !PQgetisnull(r.get(), 0, 0);
    s.versao = QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
    s.fechado = QByteArray(PQgetvalue(r.get(), 0, 1)) == "t";
    s.ordemFechada = QByteArray(PQgetvalue(r.get(), 0, 2)) == "t";
    return s;
}

void AvisoOutraEstacao::confere()
{
    if (!m_db || !m_recebimentos || (!m_precisaBase && !m_mudou))
        return;
    // Never in the middle of the editor's own statement or save: what it writes is not news.
    if (m_db->isBusy() || m_db->inTransaction()) {
        // Both flags stay set, so the retry still knows what it has to do.
        m_timer.start(adiadaMs);
        return;
    }
    Situacao agora;
    try {
        agora = le();
    } catch (const DbError&) {
        return; // the editor's own next action tells of a lost connection
    }
    if (m_precisaBase) {
        m_precisaBase = false;
        m_mudou = false;
        m_base = agora;
        // What is stored now is the new reference, so an earlier notice no longer applies and is
        // removed.
        clear();
        hide();
        return;
    }
    m_mudou = false;
    QString texto;
    // The most specific case is tested first, because closing also changes the version. With a
    // base of version 700, open, and a reading of 712, closed, the user is told of the closing and
    // not of a mere change.
    if (recebimento() != 0) {
        if (m_base.existe && !agora.existe)
            texto = tr("Este recebimento foi excluído em outra estação.");
        else if (!m_base.fechado && agora.fechado)
            texto = tr("Este recebimento foi fechado em outra estação.");
        else if (agora.versao != m_base.versao)
            texto = tr("Este recebimento foi alterado em outra estação.");
    } else if (!m_base.ordemFechada && agora.ordemFechada) {
        texto = tr("Os recebimentos desta ordem foram fechados em outra estação.");
    }
    // Finding no difference does not hide a notice already shown; only a new base or para() does.
    if (texto.isEmpty())
        return;
    setText(texto);
    show();
}

} // namespace tulka
