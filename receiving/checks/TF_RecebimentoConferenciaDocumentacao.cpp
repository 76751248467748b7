/*
 * Decides whether a cattle receipt may be entered for a purchase order, and stores the
 * signature-card check that some destinations demand first. PermiteIncluirRecebimento builds the
 * window and calls ConferirAssinatura, which answers without showing anything when no check is
 * required or no card is in force, and otherwise fills one cached row and runs the window modally.
 * Confirming validates that row, asks for a login and hands over to Grava, which reserves the new
 * id on the server and writes everything in one transaction. Both ways of ending the modal run
 * pass through done(), where the final answer is worked out. The reservation outlives the window
 * on success, and a ConferenciaReservada object with the same id gives it back.
 */
#include "TF_RecebimentoConferenciaDocumentacao.h"

#include "CartaoAssinaturaArquivo.h"
#include "Cpf.h"
#include "Database.h"
#include "Field.h"
#include "Guarded.h"
#include "HabilitaControles.h"
#include "Messages.h"
#include "Query.h"
#include "TF_LoginOrdemCompra.h"
#include "Transaction.h"
#include "U_TULKA.h"
#include "UpdateSql.h"
#include "widgets/ExitControl.h"
#include "widgets/TDBCheckBox.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBLookupComboBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <stdexcept>

namespace tulka {

namespace {

// This workstation holds the check (a session lock of the server) until it lets it go.
void reservaConferencia(double idConferencia)
{
    // The server function is called through a SELECT, so opening the query is what takes the hold.
    // Each hold needs a later libera_conferencia with the same id, which the ConferenciaReservada
    // destructor sends.
    Query q;
    q.setSql(QStringList{QStringLiteral("SELECT tulka_pec.reserva_conferencia(:ID) AS reservada")});
    q.paramByName(QStringLiteral("ID")).setValue(idConferencia);
    q.open();
}

const QString kCheckRow = QStringLiteral("Q_RECEBIMENTO_GADO_ASSINATURA");

// Builds a query that is named and holds its text but is not opened. The parent owns it, so the
// callers keep plain pointers and never delete them.
Query* makeQuery(QObject* parent, const char* name, const QStringList& sql)
{
    auto* q = new Query(parent);
    q->setObjectName(QString::fromLatin1(name));
    q->setSql(sql);
    return q;
}

} // namespace

// The order of the three steps matters: buildForm binds its widgets to the queries made by
// defineStatements, and retranslate writes captions on widgets that buildForm must already have
// created.
TF_RecebimentoConferenciaDocumentacao::TF_RecebimentoConferenciaDocumentacao(QWidget* parent)
    : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_RecebimentoConferenciaDocumentacao"));
    // CustomizeWindowHint switches off the default title bar buttons, so that only the title and
    // the close button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    defineStatements();
    buildForm();
    retranslate();
}

TF_RecebimentoConferenciaDocumentacao::~TF_RecebimentoConferenciaDocumentacao()
{
    // Closed here while the bound widgets and the update object still exist; as children of this
    // window they are destroyed only later, by the base class destructors.
    Q_RECEBIMENTO_GADO_ASSINATURA->close();
}

void TF_RecebimentoConferenciaDocumentacao::defineStatements()
{
    // The check row is always opened empty: it only ever holds the check being made.
    Q_RECEBIMENTO_GADO_ASSINATURA = makeQuery(
        this, "Q_RECEBIMENTO_GADO_ASSINATURA",
        {QStringLiteral("/*PRG# 3363*/"),
         QStringLiteral(
             "SELECT a.id_recebimento_gado_assinatura, a.id_pecuarista_assinatura, a.id_ordem_compra_gado,"),
         QStringLiteral("       a.data_conferencia, a.usuario_conferencia, a.responsavel_propriedade_nome,"),
         QStringLiteral(
             "       a.responsavel_propriedade_cpf, a.id_motivo_recusa_documentacao, a.documentacao_aceita,"),
         QStringLiteral("       CAST(NULL AS text) AS pecuarista, c.cartao_assinatura_nome, a.xmin AS "
                        "versao_registro"),
         QStringLiteral("  FROM tulka_pec.recebimento_gado_assinatura a"),
         QStringLiteral("  LEFT JOIN tulka_pec.pecuarista_assinatura c ON c.id_pecuarista_assinatura = "
                        "a.id_pecuarista_assinatura"),
         QStringLiteral(" WHERE false")});
    // With cached updates, post() keeps the row in memory and nothing reaches the table until
    // Grava calls applyUpdates() inside its transaction.
    Q_RECEBIMENTO_GADO_ASSINATURA->setCachedUpdates(true);
    Upd_RECEBIMENTO_GADO_ASSINATURA = new UpdateSql(this);
    Upd_RECEBIMENTO_GADO_ASSINATURA->setObjectName(QStringLiteral("Upd_RECEBIMENTO_GADO_ASSINATURA"));
    // The parameters bear the names of the row's fields. The supplier text, the card name and
    // versao_registro are selected for the window but are not columns to be written, so they are
    // left out here. The id has no value until Grava sets it, which must happen before the updates
    // are applied.
    Upd_RECEBIMENTO_GADO_ASSINATURA->insertSql = {
        QStringLiteral("INSERT INTO tulka_pec.recebimento_gado_assinatura"),
        QStringLiteral(
            "       (id_recebimento_gado_assinatura, id_pecuarista_assinatura, id_ordem_compra_gado,"),
        QStringLiteral("        data_conferencia, usuario_conferencia, responsavel_propriedade_nome,"),
        QStringLiteral(
            "        responsavel_propriedade_cpf, id_motivo_recusa_documentacao, documentacao_aceita)"),
        QStringLiteral(
            "VALUES (:id_recebimento_gado_assinatura, :id_pecuarista_assinatura, :id_ordem_compra_gado,"),
        QStringLiteral("        :data_conferencia, :usuario_conferencia, :responsavel_propriedade_nome,"),
        QStringLiteral(
            "        :responsavel_propriedade_cpf, :id_motivo_recusa_documentacao, :documentacao_aceita)")};
    Upd_RECEBIMENTO_GADO_ASSINATURA->modifySql = {
        QStringLiteral("UPDATE tulka_pec.recebimento_gado_assinatura"),
        QStringLiteral("   SET id_recebimento_gado_assinatura = :id_recebimento_gado_assinatura,"),
        QStringLiteral("       id_pecuarista_assinatura = :id_pecuarista_assinatura,"),
        QStringLiteral("       id_ordem_compra_gado = :id_ordem_compra_gado,"),
        QStringLiteral("       data_conferencia = :data_conferencia,"),
        QStringLiteral("       usuario_conferencia = :usuario_conferencia,"),
        QStringLiteral("       responsavel_propriedade_nome = :responsavel_propriedade_nome,"),
        QStringLiteral("       responsavel_propriedade_cpf = :responsavel_propriedade_cpf,"),
        QStringLiteral("       id_motivo_recusa_documentacao = :id_motivo_recusa_documentacao,"),
        QStringLiteral("       documentacao_aceita = :documentacao_aceita"),
        QStringLiteral(" WHERE id_recebimento_gado_assinatura = :OLD_id_recebimento_gado_assinatura")};
    Upd_RECEBIMENTO_GADO_ASSINATURA->deleteSql = {
        QStringLiteral("DELETE FROM tulka_pec.recebimento_gado_assinatura"),
        QStringLiteral(" WHERE id_recebimento_gado_assinatura = :OLD_id_recebimento_gado_assinatura")};
    Q_RECEBIMENTO_GADO_ASSINATURA->setUpdateObject(Upd_RECEBIMENTO_GADO_ASSINATURA);
    // Set in afterOpen so that the mask and the date format are applied again each time
    // ConferirAssinatura closes and reopens the row.
    Q_RECEBIMENTO_GADO_ASSINATURA->afterOpen = [](Dataset& d) {
        d.fieldByName(QStringLiteral("responsavel_propriedade_cpf"))
            ->setEditMask(QStringLiteral("999.999.999-99;1;_"));
        d.fieldByName(QStringLiteral("data_conferencia"))
            ->setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    };

    // PostgreSQL folds unquoted names to lower case. The quoted aliases keep the upper case that
    // buildForm uses when it names the key and list columns of the reason combo box.
    Q_MOTIVO = makeQuery(
        this, "Q_MOTIVO",
        {QStringLiteral("SELECT id_motivo_recusa_documentacao AS \"ID_MOTIVO_RECUSA_DOCUMENTACAO\","),
         QStringLiteral("       motivo AS \"MOTIVO\""),
         QStringLiteral("  FROM tulka_pec.motivo_recusa_documentacao"), QStringLiteral(" ORDER BY motivo")});
    // Each subquery takes the first match only, so an order gives one row even when its owner has
    // several supplier codes: with codes 120 and 450, the text starts with 120. An owner without a
    // match still gives a row, with NULL in that column.
    Q_Pecuarista = makeQuery(this, "Q_Pecuarista",
                             {QStringLiteral("SELECT (SELECT f.codigo_fornecedor || '-' || f.razao_social"),
                              QStringLiteral("          FROM tulka_mat.fornecedor f"),
                              QStringLiteral("         WHERE f.id_entidade = o.id_entidade_proprietario"),
                              QStringLiteral("         ORDER BY f.codigo_fornecedor LIMIT 1) AS pecuarista,"),
                              QStringLiteral("       (SELECT p.id_pecuarista FROM tulka_pec.pecuarista p"),
                              QStringLiteral("         WHERE p.id_entidade = o.id_entidade_proprietario"),
                              QStringLiteral("         ORDER BY p.id_pecuarista LIMIT 1) AS id_pecuarista"),
                              QStringLiteral("  FROM tulka_pec.ordem_compra_gado o"),
                              QStringLiteral(" WHERE o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO")});
    // A card without data_vigencia counts as the one in force, and the highest id wins if there
    // are several. A NULL ID_PECUARISTA equals nothing in SQL, so an unknown owner yields no card.
    Q_CartaoAssinatura = makeQuery(this, "Q_CartaoAssinatura",
                                   {QStringLiteral("SELECT id_pecuarista_assinatura, cartao_assinatura_nome"),
                                    QStringLiteral("  FROM tulka_pec.pecuarista_assinatura"),
                                    QStringLiteral(" WHERE id_pecuarista = :ID_PECUARISTA"),
                                    QStringLiteral("   AND data_vigencia IS NULL"),
                                    QStringLiteral(" ORDER BY id_pecuarista_assinatura DESC LIMIT 1")});
    // The inner join drops an order that has no destination, and ConferirAssinatura reads the
    // empty result as no check required. COALESCE matters for the downgrade: comparing with a NULL
    // priority would match no destination, whereas 0 lets the positive ones through.
    Q_Procedencia = makeQuery(
        this, "Q_Procedencia",
        {QStringLiteral(
             "SELECT d.id_destino_abate, d.exige_conferencia_assinatura, d.rebaixa_procedencia_lote_aut,"),
         QStringLiteral("       COALESCE(d.prioridade, 0) AS prioridade"),
         QStringLiteral("  FROM tulka_pec.ordem_compra_gado o"),
         QStringLiteral("  JOIN tulka_pec.destino_abate d ON d.id_destino_abate = o.id_destino_abate"),
         QStringLiteral(" WHERE o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO")});
    // Lists the destinations a refused lot may fall to, nearest first; Grava reads only the first
    // row. From priority 2, with candidates at 2, 3 and 5, the result starts with 3, because the
    // comparison is strict. Equal priorities are settled by the lower id. A destination that
    // itself demands the check is left out.
    Q_ProximaProcedencia =
        makeQuery(this, "Q_ProximaProcedencia",
                  {QStringLiteral("SELECT id_destino_abate, prioridade"),
                   QStringLiteral("  FROM tulka_pec.destino_abate"), QStringLiteral(" WHERE ativo = 1"),
                   QStringLiteral("   AND tipo_destino = 'P'"),
                   QStringLiteral("   AND exige_conferencia_assinatura = 0"),
                   QStringLiteral("   AND prioridade > :PRIORIDADE"),
                   QStringLiteral(" ORDER BY prioridade, id_destino_abate")});
}

void TF_RecebimentoConferenciaDocumentacao::buildForm()
{
    EscondeBotoesPadrao();
    B_VisualizarCartaoAssinatura = addToolbarButton("B_VisualizarCartaoAssinatura", 0);

    Dataset* row = Q_RECEBIMENTO_GADO_ASSINATURA;
    // Read-only edits also refuse the focus, so the Tab key passes over them and stops only where
    // something can be entered.
    auto edit = [this, row](const char* name, const char* field, bool readOnly) {
        auto* e = new TDBEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setDataField(row, QString::fromLatin1(field));
        if (readOnly) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        return e;
    };
    // The buddy must exist before its label, so every edit or combo box is created first. The
    // caption is left to retranslate().
    auto label = [this](const char* name, QWidget* buddy) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setBuddy(buddy);
        return l;
    };

    auto* dados = new QGridLayout;
    DBE_IdOrdemCompra = edit("DBE_IdOrdemCompra", "id_ordem_compra_gado", true);
    DBE_Pecuarista = edit("DBE_Pecuarista", "pecuarista", true);
    DBE_CartaoAssinatura = edit("DBE_CartaoAssinatura", "cartao_assinatura_nome", true);
    DBE_UsuarioConferencia = edit("DBE_UsuarioConferencia", "usuario_conferencia", true);
    DBE_DataConferencia = edit("DBE_DataConferencia", "data_conferencia", true);
    L_IdOrdemCompra = label("L_IdOrdemCompra", DBE_IdOrdemCompra);
    L_Pecuarista = label("L_Pecuarista", DBE_Pecuarista);
    L_CartaoAssinatura = label("L_CartaoAssinatura", DBE_CartaoAssinatura);
    L_UsuarioConferencia = label("L_UsuarioConferencia", DBE_UsuarioConferencia);
    L_DataConferencia = label("L_DataConferencia", DBE_DataConferencia);
    const QList<std::pair<QLabel*, TDBEdit*>> linhas{{L_IdOrdemCompra, DBE_IdOrdemCompra},
                                                     {L_Pecuarista, DBE_Pecuarista},
                                                     {L_CartaoAssinatura, DBE_CartaoAssinatura},
                                                     {L_UsuarioConferencia, DBE_UsuarioConferencia},
                                                     {L_DataConferencia, DBE_DataConferencia}};
    for (int i = 0; i < linhas.size(); ++i) {
        dados->addWidget(linhas[i].first, i, 0);
        dados->addWidget(linhas[i].second, i, 1);
    }
    DBE_Pecuarista->setMinimumWidth(380);
    consultLayout()->addLayout(dados);

    GB_ResponsavelLegal = new QGroupBox(this);
    GB_ResponsavelLegal->setObjectName(QStringLiteral("GB_ResponsavelLegal"));
    auto* responsavel = new QGridLayout(GB_ResponsavelLegal);
    DBE_Nome = edit("DBE_Nome", "responsavel_propriedade_nome", false);
    DBE_Nome->setMaxLength(150);
    DBE_Cpf = edit("DBE_Cpf", "responsavel_propriedade_cpf", false);
    L_Nome = label("L_Nome", DBE_Nome);
    L_Cpf = label("L_Cpf", DBE_Cpf);
    responsavel->addWidget(L_Nome, 0, 0);
    responsavel->addWidget(DBE_Nome, 0, 1);
    responsavel->addWidget(L_Cpf, 1, 0);
    responsavel->addWidget(DBE_Cpf, 1, 1);
    consultLayout()->addWidget(GB_ResponsavelLegal);

    GB_Recusa = new QGroupBox(this);
    GB_Recusa->setObjectName(QStringLiteral("GB_Recusa"));
    auto* recusa = new QVBoxLayout(GB_Recusa);
    DBCB_RecusarDocumentacao = new TDBCheckBox(this);
    DBCB_RecusarDocumentacao->setObjectName(QStringLiteral("DBCB_RecusarDocumentacao"));
    // Checked means refused: the row keeps 1 for accepted documentation.
    DBCB_RecusarDocumentacao->ValueChecked = 0.0;
    DBCB_RecusarDocumentacao->ValueUnchecked = 1.0;
    // ConferirAssinatura starts the row at 1, so the box appears unticked. Ticking it writes 0,
    // which B_ConfirmarClick reads as a refusal because the value is no longer 1.
    DBCB_RecusarDocumentacao->setDataField(row, QStringLiteral("documentacao_aceita"));
    recusa->addWidget(DBCB_RecusarDocumentacao);
    // The reason's label and combo box share a panel of their own, so that HabilitaControles can
    // be given both at once, apart from the check box that governs them.
    P_Motivo = new QWidget(this);
    P_Motivo->setObjectName(QStringLiteral("P_Motivo"));
    auto* motivo = new QHBoxLayout(P_Motivo);
    motivo->setContentsMargins(0, 0, 0, 0);
    DBLCB_Motivo = new TDBLookupComboBox(P_Motivo);
    DBLCB_Motivo->setObjectName(QStringLiteral("DBLCB_Motivo"));
    DBLCB_Motivo->setListSource(Q_MOTIVO, QStringLiteral("ID_MOTIVO_RECUSA_DOCUMENTACAO"),
                                QStringLiteral("MOTIVO"));
    DBLCB_Motivo->setDataField(row, QStringLiteral("id_motivo_recusa_documentacao"));
    L_Motivo = label("L_Motivo", DBLCB_Motivo);
    L_Motivo->setParent(P_Motivo);
    motivo->addWidget(L_Motivo);
    motivo->addWidget(DBLCB_Motivo, 1);
    recusa->addWidget(P_Motivo);
    consultLayout()->addWidget(GB_Recusa);
    // clicked is emitted for the user's action and not when the bound row changes the box, so
    // showEvent has to set the panel's first state itself.
    connectGuarded(DBCB_RecusarDocumentacao, &QCheckBox::clicked, this,
                   [this](bool) { DBCB_RecusarDocumentacaoClick(); });

    B_Confirmar = new QPushButton(this);
    B_Confirmar->setObjectName(QStringLiteral("B_Confirmar"));
    // In a dialog, Enter presses an auto-default button. Switching that off on both buttons keeps
    // Enter in an edit from confirming or cancelling the check.
    B_Confirmar->setAutoDefault(false);
    B_Cancelar = new QPushButton(this);
    B_Cancelar->setObjectName(QStringLiteral("B_Cancelar"));
    B_Cancelar->setAutoDefault(false);
    buttonBar()->addWidget(B_Confirmar);
    buttonBar()->addWidget(B_Cancelar);
    connectGuarded(B_Confirmar, &QPushButton::clicked, this, [this](bool) { B_ConfirmarClick(); });
    connectGuarded(B_Cancelar, &QPushButton::clicked, this, [this](bool) { B_CancelarClick(); });
    connectGuarded(B_VisualizarCartaoAssinatura, &QPushButton::clicked, this,
                   [this](bool) { B_VisualizarCartaoAssinaturaClick(); });

    // The window keeps the size its layout asks for: the user cannot resize it, and it adapts when
    // translated captions are longer or shorter.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TF_RecebimentoConferenciaDocumentacao::retranslate()
{
    TF_Consult_Form5::retranslate();
    // One pointer stands for the whole form. buildForm creates B_Confirmar after every other
    // captioned widget except B_Cancelar, which follows at once, so a new widget with a caption
    // should also be created in buildForm.
    if (!B_Confirmar)
        return; // called by the base before this window is built
    setWindowTitle(tr("Conferência Cartão de Assinatura x Documentação Recebida"));
    B_VisualizarCartaoAssinatura->setText(tr("&Visualizar Cartão de Assinatura"));
    L_IdOrdemCompra->setText(tr("ID Ordem Compra"));
    L_Pecuarista->setText(tr("Fornecedor"));
    L_CartaoAssinatura->setText(tr("Cartão de Assinatura"));
    L_UsuarioConferencia->setText(tr("Conferido por"));
    L_DataConferencia->setText(tr("Data Conferência"));
    GB_ResponsavelLegal->setTitle(tr("Responsável Legal"));
    L_Nome->setText(tr("Nome"));
    L_Cpf->setText(tr("CPF"));
    DBCB_RecusarDocumentacao->setText(tr("Recusar Documentação"));
    L_Motivo->setText(tr("Motivo"));
    B_Confirmar->setText(tr("&Confirmar"));
    B_Cancelar->setText(tr("C&ancelar"));
}

// Leaves its answer in the public result fields. There are three ways out: no check required,
// which allows the receipt; no card in force, which warns and does not allow it; or the modal
// window, after which done() has set the answer.
void TF_RecebimentoConferenciaDocumentacao::ConferirAssinatura(double id_ordem_compra)
{
    // All results are cleared first, so an early return or an exception cannot leave the answer of
    // an earlier order behind.
    id_recebimento_gado_assinatura = QVariant();
    conferencia_exigida = documentacao_aceita = conferencia_cancelada = inserir_recebimento = false;
    m_idOrdemCompra = id_ordem_compra;

    Q_Procedencia->close();
    Q_Procedencia->paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setAsFloat(id_ordem_compra);
    Q_Procedencia->open();
    Q_MOTIVO->close();
    Q_MOTIVO->open();

    // An empty result is tested before the field is read, and it means that no check is required.
    conferencia_exigida =
        !Q_Procedencia->isEmpty() &&
        Q_Procedencia->fieldByName(QStringLiteral("exige_conferencia_assinatura"))->asFloat() == 1;
    // The window is not run on this path, so done() is not called and the permission has to be set
    // here.
    if (!conferencia_exigida) {
        inserir_recebimento = true;
        return;
    }

    Q_Pecuarista->close();
    Q_Pecuarista->paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setAsFloat(id_ordem_compra);
    Q_Pecuarista->open();
    // A missing order row becomes an empty name and, below, a null owner id. The card query then
    // finds nothing, and the user gets the warning about the missing card.
    const QString fornecedor = Q_Pecuarista->isEmpty()
                                   ? QString()
                                   : Q_Pecuarista->fieldByName(QStringLiteral("pecuarista"))->asString();
    const QVariant idPecuarista = Q_Pecuarista->isEmpty()
                                      ? QVariant()
                                      : Q_Pecuarista->fieldByName(QStringLiteral("id_pecuarista"))->value();

    Q_CartaoAssinatura->close();
    Q_CartaoAssinatura->paramByName(QStringLiteral("ID_PECUARISTA")).setValue(idPecuarista);
    Q_CartaoAssinatura->open();
    // Returning here leaves inserir_recebimento false and the check id null: the check is required
    // but there is no card to compare with.
    if (Q_CartaoAssinatura->isEmpty()) {
        showWarning(
            tr("O fornecedor %1 não possui Cartão de Assinatura Vigente! Verifique o Cadastro de Entidades - "
               "Pecuarista!")
                .arg(fornecedor));
        return;
    }

    Dataset& row = *Q_RECEBIMENTO_GADO_ASSINATURA;
    // Reopening discards whatever an earlier call left in the cache. As the statement selects no
    // rows, the insert makes the new check the only row.
    row.close();
    row.open();
    row.insert();
    row.fieldByName(QStringLiteral("id_pecuarista_assinatura"))
        ->setValue(Q_CartaoAssinatura->fieldByName(QStringLiteral("id_pecuarista_assinatura"))->value());
    row.fieldByName(QStringLiteral("id_ordem_compra_gado"))->setValue(id_ordem_compra);
    // The moment of the check is fixed when the window opens, not when it is confirmed.
    row.fieldByName(QStringLiteral("data_conferencia"))->setValue(DataHoraServidor());
    row.fieldByName(QStringLiteral("usuario_conferencia"))->setValue(UsuarioAtual());
    // Accepted is the starting value. The row's own id stays unset until Grava, so a cancelled
    // check uses up no sequence number.
    row.fieldByName(QStringLiteral("documentacao_aceita"))->setValue(1.0);
    row.fieldByName(QStringLiteral("pecuarista"))->setValue(fornecedor);
    row.fieldByName(QStringLiteral("cartao_assinatura_nome"))
        ->setValue(Q_CartaoAssinatura->fieldByName(QStringLiteral("cartao_assinatura_nome"))->value());
    // Blocks until the window ends. By then done() has run and the result fields are final.
    exec();
}

void TF_RecebimentoConferenciaDocumentacao::showEvent(QShowEvent* event)
{
    TF_Consult_Form5::showEvent(event);
    // Spontaneous events come from the window system, for example when the window is restored
    // after being minimised. They must not pull the focus away from the field being filled in.
    if (event->spontaneous())
        return;
    HabilitaControles(P_Motivo, DBCB_RecusarDocumentacao->isChecked());
    DBE_Nome->setFocus();
}

void TF_RecebimentoConferenciaDocumentacao::DBCB_RecusarDocumentacaoClick()
{
    HabilitaControles(P_Motivo, DBCB_RecusarDocumentacao->isChecked());
}

// Each failed test returns with the window open and the row untouched, the focus placed on the
// field to correct. Only when all of them pass is the login asked for, and only after a successful
// login does Grava run.
void TF_RecebimentoConferenciaDocumentacao::B_ConfirmarClick()
{
    // What the focused control still holds belongs to the row being checked.
    if (ExitControl* control = ExitControl::of(QApplication::focusWidget()))
        control->commitPending();
    Dataset& row = *Q_RECEBIMENTO_GADO_ASSINATURA;
    if (!row.isActive() || row.isEmpty())
        return;

    if (row.fieldByName(QStringLiteral("responsavel_propriedade_nome"))->asString().trimmed().isEmpty()) {
        showWarning(tr("Informe o Nome do Responsável Legal!"));
        DBE_Nome->setFocus();
        return;
    }
    const QString cpf = row.fieldByName(QStringLiteral("responsavel_propriedade_cpf"))->asString();
    // Tested apart from validity so that a CPF not filled in gets a request to enter it, while a
    // wrong one gets the error below. The field has a mask with punctuation, so the test looks for
    // digits and not just for empty text.
    if (!CpfTemDigito(cpf)) {
        showWarning(tr("Informe o CPF do Responsável Legal!"));
        DBE_Cpf->setFocus();
        return;
    }
    if (!CpfValido(cpf)) {
        showError(tr("CPF inválido !"));
        DBE_Cpf->setFocus();
        return;
    }
    // Anything other than 1 counts as refused. A reason is demanded only in that case.
    const bool recusada = row.fieldByName(QStringLiteral("documentacao_aceita"))->asFloat() != 1;
    if (recusada && row.fieldByName(QStringLiteral("id_motivo_recusa_documentacao"))->isNull()) {
        showWarning(tr("Informe o motivo da recusa!"));
        DBLCB_Motivo->setFocus();
        return;
    }

    {
        // A new login object for every attempt means that conectou starts false, and cancelling
        // leaves it so. The block destroys the login window before storing begins. Without a login
        // the check stays open with everything already typed.
        TF_LoginOrdemCompra login(this);
        login.exec();
        if (!login.conectou)
            return;
    }
    Grava(recusada);
}

// Stores the check. The lots' downgrade, the removal of the order's unused checks and
// the new check go in one transaction, and the dialog's results change only once it
// is committed: a failure leaves the lots, the checks and the answer as they were.
void TF_RecebimentoConferenciaDocumentacao::Grava(bool recusada)
{
    Dataset& row = *Q_RECEBIMENTO_GADO_ASSINATURA;
    const QString usuario = UsuarioAtual();
    // Drawn before the transaction because the reservation needs the id first. A failed attempt
    // does not reuse it: confirming again draws another number, which replaces it in the row.
    const double novoId = ProximoSequencial(QStringLiteral("tulka_pec.sq_recebimento_gado_assinatura"));

    // The answer given to the caller can differ from the column stored. If the documentation is
    // refused, the destination has rebaixa_procedencia_lote_aut at 1 and a next destination
    // exists, the row keeps documentacao_aceita at 0 while aceita becomes true: the lots are
    // downgraded and the receipt may go on. Without a next destination, aceita stays false and the
    // receipt is not allowed.
    bool aceita = !recusada;
    QVariant novoDestino;
    if (recusada &&
        Q_Procedencia->fieldByName(QStringLiteral("rebaixa_procedencia_lote_aut"))->asFloat() == 1) {
        Q_ProximaProcedencia->close();
        Q_ProximaProcedencia->paramByName(QStringLiteral("PRIORIDADE"))
            .setValue(Q_Procedencia->fieldByName(QStringLiteral("prioridade"))->value());
        Q_ProximaProcedencia->open();
        if (!Q_ProximaProcedencia->isEmpty()) {
            novoDestino = Q_ProximaProcedencia->fieldByName(QStringLiteral("id_destino_abate"))->value();
            aceita = true;
        }
        Q_ProximaProcedencia->close();
    }

    // After a failed attempt the row has already been posted to the cache, so a second
    // confirmation must put it back into edit mode before setting fields.
    if (!row.isEditing())
        row.edit();
    row.fieldByName(QStringLiteral("usuario_conferencia"))->setValue(usuario);
    row.fieldByName(QStringLiteral("id_recebimento_gado_assinatura"))->setValue(novoId);
    row.post();

    Database& db = Database::byName(QStringLiteral("Data_Base"));
    // Held before it is stored, so no other workstation's clean-up ever finds it unused.
    reservaConferencia(novoId);
    // If anything below throws, the guard creates a ConferenciaReservada whose destructor at once
    // releases the hold, so the id of a check that was not stored does not stay reserved.
    auto libera = qScopeGuard([novoId] { ConferenciaReservada liberada(novoId); });
    {
        Transaction transacao(db);
        // novoDestino is null unless a downgrade was found above. The update moves all the lots of
        // the order, not just one.
        if (!novoDestino.isNull()) {
            Query rebaixa;
            rebaixa.setSql(
                QStringList{QStringLiteral("UPDATE tulka_pec.lote_abate"),
                            QStringLiteral("   SET id_destino_abate = :ID_DESTINO_ABATE"),
                            QStringLiteral(" WHERE id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO")});
            rebaixa.paramByName(QStringLiteral("ID_DESTINO_ABATE")).setValue(novoDestino);
            rebaixa.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setAsFloat(m_idOrdemCompra);
            rebaixa.execSql();
        }
        // A check is removed only if no receipt refers to it and the server reports it free. This
        // runs before applyUpdates(), so the new check is not yet in the table.
        Query limpa;
        limpa.setSql(QStringList{
            QStringLiteral("DELETE FROM tulka_pec.recebimento_gado_assinatura a"),
            QStringLiteral(" WHERE a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO"),
            QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM tulka_pec.recebimento_gado r"),
            QStringLiteral("                    WHERE r.id_recebimento_gado_assinatura = "
                           "a.id_recebimento_gado_assinatura)"),
            // a check another workstation holds for a truck whose receipt is being typed
            QStringLiteral("   AND tulka_pec.conferencia_livre(a.id_recebimento_gado_assinatura)")});
        limpa.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setAsFloat(m_idOrdemCompra);
        limpa.execSql();
        row.applyUpdates();
        transacao.commit();
    }
    // Dismissed only after the commit: from here on the hold must survive, because the caller
    // receives the id and has yet to store the receipt that refers to it.
    libera.dismiss();
    // The cached row is marked as stored only after the commit. Done earlier, a failing commit
    // would leave nothing pending for another attempt.
    row.commitUpdates();
    // The results must be set before accept(), because accept() leads to done(), which reads
    // documentacao_aceita.
    id_recebimento_gado_assinatura = novoId;
    documentacao_aceita = aceita;
    accept();
}

void TF_RecebimentoConferenciaDocumentacao::B_CancelarClick()
{
    // Nothing has been accepted at this point, so done(), reached through reject(), leaves
    // inserir_recebimento false for a required check.
    id_recebimento_gado_assinatura = QVariant();
    conferencia_cancelada = true;
    Q_RECEBIMENTO_GADO_ASSINATURA->cancelUpdates();
    reject();
}

// Accepting and rejecting both end here, which makes it the one place where the modal run sets the
// permission. A required check permits the receipt only if Grava got as far as setting
// documentacao_aceita.
void TF_RecebimentoConferenciaDocumentacao::done(int result)
{
    inserir_recebimento = !conferencia_exigida || documentacao_aceita;
    // A check that was not stored leaves nothing behind.
    if (Q_RECEBIMENTO_GADO_ASSINATURA->isActive())
        Q_RECEBIMENTO_GADO_ASSINATURA->cancelUpdates();
    TF_Consult_Form5::done(result);
}

void TF_RecebimentoConferenciaDocumentacao::B_VisualizarCartaoAssinaturaClick()
{
    // The card query must be open and hold a row before the name is read; a blank name is taken to
    // mean that no file is attached.
    if (!Q_CartaoAssinatura->isActive() || Q_CartaoAssinatura->isEmpty() ||
        Q_CartaoAssinatura->fieldByName(QStringLiteral("cartao_assinatura_nome"))
            ->asString()
            .trimmed()
            .isEmpty()) {
        showInformation(tr("Cartão de Assinatura não anexado! Verifique."));
        return;
    }
    try {
        // The file itself is read only when asked for: it may be large.
        Query arquivo;
        arquivo.setSql(
            QStringList{QStringLiteral("SELECT cartao_assinatura_nome, cartao_assinatura_arquivo"),
                        QStringLiteral("  FROM tulka_pec.pecuarista_assinatura"),
                        QStringLiteral(" WHERE id_pecuarista_assinatura = :ID_PECUARISTA_ASSINATURA")});
        arquivo.paramByName(QStringLiteral("ID_PECUARISTA_ASSINATURA"))
            .setValue(Q_CartaoAssinatura->fieldByName(QStringLiteral("id_pecuarista_assinatura"))->value());
        arquivo.open();
        if (arquivo.isEmpty())
            throw std::runtime_error("card not found");
        const QString caminho = GravaCartaoAssinatura(
            arquivo.fieldByName(QStringLiteral("cartao_assinatura_nome"))->asString(),
            arquivo.fieldByName(QStringLiteral("cartao_assinatura_arquivo"))->asBytes(), pastaBaseCartao);
        arquivo.close();
        // openUrl reports failure by its return value. Throwing turns that into the same path as a
        // vanished card, a failed read or a failed write, so the user sees one message for all of
        // them.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(caminho)))
            throw std::runtime_error("no viewer");
    } catch (...) {
        showError(tr("Erro ao Abrir o Cartão de Assinatura!"));
    }
}

// With idConferencia the caller takes over the hold along with the id and must release it, for
// example through a ConferenciaReservada. The id is null when no check was required or none was
// stored. Without the pointer nobody could release the hold later, so the temporary object in the
// else branch gives it back immediately.
bool PermiteIncluirRecebimento(double idOrdemCompraGado, QWidget* parent, QVariant* idConferencia)
{
    TF_RecebimentoConferenciaDocumentacao conferencia(parent);
    conferencia.ConferirAssinatura(idOrdemCompraGado);
    if (idConferencia)
        *idConferencia = conferencia.id_recebimento_gado_assinatura;
    else
        ConferenciaReservada liberada(conferencia.id_recebimento_gado_assinatura);
    return conferencia.inserir_recebimento;
}

ConferenciaReservada::~ConferenciaReservada()
{
    // A null id means that nothing was reserved, so callers may pass on the result of a check
    // without testing it first.
    if (m_id.isNull())
        return;
    // No exception may leave a destructor, since that would end the program. This one also runs
    // while another exception is unwinding, when the guard in Grava fires.
    try {
        Query q;
        q.setSql(QStringList{QStringLiteral("SELECT tulka_pec.libera_conferencia(:ID) AS liberada")});
        q.paramByName(QStringLiteral("ID")).setValue(m_id);
        q.open();
    } catch (...) {
        // A lost connection took the hold with it.
    }
}

} // namespace tulka
