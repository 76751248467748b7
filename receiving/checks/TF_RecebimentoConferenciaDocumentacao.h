#pragma once

#include "TF_Consult_Form5.h"

#include <QVariant>

class QGroupBox;
class QLabel;
class QPushButton;

namespace tulka {

class Query;
class TDBCheckBox;
class TDBEdit;
class TDBLookupComboBox;
class UpdateSql;

// Before a receipt is recorded for an order whose slaughter destination asks for it,
// the documents that came with the cattle are compared with the producer's current
// signature card: the property's legal representative is identified by name and CPF
// and the checker accepts the documentation or refuses it with a reason, confirmed by
// a login. The check is one row of tulka_pec.recebimento_gado_assinatura. A refusal
// can move the order's slaughter lots to the next destination that needs no check,
// after which the receipt is allowed anyway.
//
// Create it, call ConferirAssinatura (it shows the dialog modally when a check is
// needed), read inserir_recebimento, release it. PermiteIncluirRecebimento below does
// exactly that.
class TF_RecebimentoConferenciaDocumentacao : public TF_Consult_Form5
{
    Q_OBJECT
public:
    explicit TF_RecebimentoConferenciaDocumentacao(QWidget* parent = nullptr);
    ~TF_RecebimentoConferenciaDocumentacao() override;

    // Runs the check for the order; afterwards inserir_recebimento says whether the
    // receipt may be inserted. Throws DbError when the database fails.
    void ConferirAssinatura(double id_ordem_compra);

    bool conferencia_exigida = false;
    bool documentacao_aceita = false;
    bool conferencia_cancelada = false;
    bool inserir_recebimento = false;
    // The stored check's key; Null until a check is stored.
    QVariant id_recebimento_gado_assinatura;

    Query* Q_RECEBIMENTO_GADO_ASSINATURA = nullptr;
    UpdateSql* Upd_RECEBIMENTO_GADO_ASSINATURA = nullptr;
    Query* Q_MOTIVO = nullptr;
    Query* Q_Pecuarista = nullptr;
    Query* Q_CartaoAssinatura = nullptr;
    Query* Q_Procedencia = nullptr;
    Query* Q_ProximaProcedencia = nullptr;

    QPushButton* B_VisualizarCartaoAssinatura = nullptr;
    TDBEdit* DBE_IdOrdemCompra = nullptr;
    TDBEdit* DBE_Pecuarista = nullptr;
    TDBEdit* DBE_CartaoAssinatura = nullptr;
    TDBEdit* DBE_UsuarioConferencia = nullptr;
    TDBEdit* DBE_DataConferencia = nullptr;
    QGroupBox* GB_ResponsavelLegal = nullptr;
    TDBEdit* DBE_Nome = nullptr;
    TDBEdit* DBE_Cpf = nullptr;
    QGroupBox* GB_Recusa = nullptr;
    TDBCheckBox* DBCB_RecusarDocumentacao = nullptr;
    QWidget* P_Motivo = nullptr;
    TDBLookupComboBox* DBLCB_Motivo = nullptr;
    QPushButton* B_Confirmar = nullptr;
    QPushButton* B_Cancelar = nullptr;

    void B_ConfirmarClick();
    void B_CancelarClick();
    void B_VisualizarCartaoAssinaturaClick();
    void DBCB_RecusarDocumentacaoClick();

    // Where the card file is written; empty for the user's default private folder (tests set it).
    QString pastaBaseCartao;

public Q_SLOTS:
    void done(int result) override;

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void defineStatements();
    void Grava(bool recusada);

    double m_idOrdemCompra = 0;
    QLabel *L_IdOrdemCompra = nullptr, *L_Pecuarista = nullptr, *L_CartaoAssinatura = nullptr,
           *L_UsuarioConferencia = nullptr, *L_DataConferencia = nullptr, *L_Nome = nullptr, *L_Cpf = nullptr,
           *L_Motivo = nullptr;
};

// The check the order detail runs before it opens the receipt editor in insert mode:
// creates the dialog, runs ConferirAssinatura for the order and tells whether a receipt
// may be inserted (true at once when the order's destination asks for no check). The check
// confirmed for the truck goes to conferencia (Null when none was made), held by this
// workstation: hold it in a ConferenciaReservada for as long as its receipt is being typed.
// Throws DbError when the database fails; call it from a guarded handler.
bool PermiteIncluirRecebimento(double idOrdemCompraGado, QWidget* parent = nullptr,
                               QVariant* conferencia = nullptr);

// A documentation check confirmed for one truck, held by this workstation while the truck's
// receipt is typed, so that the check another truck confirms meanwhile does not clean it up
// as unused. Released when this goes (by then the receipt uses it, or was dropped).
class ConferenciaReservada
{
public:
    explicit ConferenciaReservada(QVariant idConferencia) : m_id(std::move(idConferencia)) {}
    ~ConferenciaReservada();
    ConferenciaReservada(const ConferenciaReservada&) = delete;
    ConferenciaReservada& operator=(const ConferenciaReservada&) = delete;

private:
    QVariant m_id;
};

} // namespace tulka
