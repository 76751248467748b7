/*
 * Edits one item of a producer invoice in a window bound directly to the invoice form's
 * Q_ItemNotaFiscal, so both forms share the same current record and edit state. Leaving the
 * species code checks it and fills in its name; leaving the total derives the unit price and, if
 * the total changed, the ICMS base and value. Leaving the base or the rate works out the ICMS
 * value again. The ICMS controls open only when the invoice form finds the operation taxed. The
 * invoice form must have its item query ready before this window is built and must outlive it.
 */
#include "TF_OrdemCompraDetalheNFPItem.h"

#include "ConsultaUnica.h"
#include "DbError.h"
#include "Field.h"
#include "Guarded.h"
#include "Query.h"
#include "RegrasNotaFiscal.h"
#include "TF_OrdemCompraDetalheNFP.h"
#include "TeclaPesquisa.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "widgets/Componentes.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBNumEdit.h"
#include "widgets/TSpeedButton.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

namespace tulka {

using namespace nfp;

TF_OrdemCompraDetalheNFPItem::TF_OrdemCompraDetalheNFPItem(TF_OrdemCompraDetalheNFP* nota)
    : TF_DetailGrid5(nota), m_nota(nota)
{
    setObjectName(QStringLiteral("F_OrdemCompraDetalheNFPItem"));
    auto* form = new QFormLayout;
    DBE_CodigoEspecie = cria<TDBEdit>(this, "DBE_CodigoEspecie");
    DBE_CodigoEspecie->setMaximumWidth(90);
    B_PesquisaEspecie = cria<TSpeedButton>(this, "B_PesquisaEspecie");
    B_PesquisaEspecie->setText(QStringLiteral("..."));
    DBE_Especie = cria<TDBEdit>(this, "DBE_Especie");
    // The species name and, further down, the unit price are results filled in by EspecieExit and
    // ValorTotalExit, so both are read-only and take no keyboard focus.
    DBE_Especie->setReadOnly(true);
    DBE_Especie->setFocusPolicy(Qt::NoFocus);
    auto* especie = new QHBoxLayout;
    especie->addWidget(DBE_CodigoEspecie);
    especie->addWidget(B_PesquisaEspecie);
    especie->addWidget(DBE_Especie, 1);
    // Gives each numeric control a common upper limit. The quantity and the rate replace it
    // afterwards with their own, 9999999999 and 100.
    auto numero = [this](const char* name, int decimals) {
        auto* e = cria<TDBNumEdit>(this, name);
        e->setDecimals(decimals);
        e->setMaxValue(9999999999999.99);
        return e;
    };
    DBE_Quantidade = numero("DBE_Quantidade", 0);
    DBE_Quantidade->setMaxValue(9999999999.0);
    DBE_ValorTotal = numero("DBE_ValorTotal", 2);
    DBE_Unitario = numero("DBE_Unitario", 2);
    DBE_Unitario->setReadOnly(true);
    DBE_Unitario->setFocusPolicy(Qt::NoFocus);
    DBE_Observacao = cria<TDBEdit>(this, "DBE_Observacao");
    DBE_Observacao->setMaxLength(500);
    DBE_BaseCalculoIcms = numero("DBE_BaseCalculoIcms", 2);
    DBE_AliquotaIcms = numero("DBE_AliquotaIcms", 2);
    DBE_AliquotaIcms->setMaxValue(100);
    DBE_ValorIcms = numero("DBE_ValorIcms", 2);
    auto linha = [&](const char* label, QLayout* l) {
        // The label is created with only an object name. retranslate() finds it by that name to
        // set its text, so the two spellings must match.
        auto* rotulo = cria<QLabel>(this, label);
        form->addRow(rotulo, l);
    };
    linha("LB_Especie", especie);
    auto um = [](QWidget* w) {
        auto* l = new QHBoxLayout;
        l->addWidget(w);
        return l;
    };
    linha("LB_Quantidade", um(DBE_Quantidade));
    linha("LB_ValorTotal", um(DBE_ValorTotal));
    linha("LB_Unitario", um(DBE_Unitario));
    linha("LB_Observacao", um(DBE_Observacao));
    linha("LB_BaseCalculoIcms", um(DBE_BaseCalculoIcms));
    linha("LB_AliquotaIcms", um(DBE_AliquotaIcms));
    linha("LB_ValorIcms", um(DBE_ValorIcms));
    contentLayout()->addLayout(form);
    FirstTabField = DBE_CodigoEspecie;

    Query* q = m_nota->Q_ItemNotaFiscal;
    DBE_CodigoEspecie->setDataField(q, QStringLiteral("Código"));
    DBE_Especie->setDataField(q, QStringLiteral("Espécie"));
    DBE_Quantidade->setDataField(q, QStringLiteral("Quantidade"));
    DBE_ValorTotal->setDataField(q, QStringLiteral("Valor Total"));
    DBE_Unitario->setDataField(q, QStringLiteral("Unitário"));
    DBE_Observacao->setDataField(q, QStringLiteral("OBSERVACAO"));
    DBE_BaseCalculoIcms->setDataField(q, QStringLiteral("BASE_CALCULO_ICMS"));
    DBE_AliquotaIcms->setDataField(q, QStringLiteral("ALIQUOTA_ICMS"));
    DBE_ValorIcms->setDataField(q, QStringLiteral("VALOR_ICMS"));
    // The ICMS controls start closed, and FormShow opens them once the taxation is known.
    icmsHabilitado(false);

    DBE_CodigoEspecie->OnExit = [this](QWidget*) {
        EspecieExit();
    };
    // The total on entry is remembered so that ValorTotalExit can tell a real change from merely
    // passing through the control. The base does the same for BaseExit.
    DBE_ValorTotal->OnEnter = [this](QWidget*) {
        v_ValorTotalOld = valor("Valor Total");
    };
    DBE_ValorTotal->OnExit = [this](QWidget*) {
        ValorTotalExit();
    };
    DBE_BaseCalculoIcms->OnEnter = [this](QWidget*) {
        v_BaseICMSOld = valor("BASE_CALCULO_ICMS");
    };
    DBE_BaseCalculoIcms->OnExit = [this](QWidget*) {
        BaseExit();
    };
    DBE_AliquotaIcms->OnExit = [this](QWidget*) {
        AliquotaExit();
    };
    connectGuarded(B_PesquisaEspecie, &QToolButton::clicked, this, [this](bool) { PesquisaEspecie(); });
    new TeclaPesquisa(DBE_CodigoEspecie, [this] { PesquisaEspecie(); });
    // Runs last because it sets texts on labels and a button that must already exist.
    retranslate();
}

void TF_OrdemCompraDetalheNFPItem::retranslate()
{
    TF_DetailGrid5::retranslate();
    setWindowTitle(tr("Itens das Notas Fiscais dos Produtores"));
    rotula(this, "LB_Especie", tr("Espécie"));
    rotula(this, "LB_Quantidade", tr("Quantidade"));
    rotula(this, "LB_ValorTotal", tr("Valor Total"));
    rotula(this, "LB_Unitario", tr("Unitário"));
    rotula(this, "LB_Observacao", tr("Observação"));
    rotula(this, "LB_BaseCalculoIcms", tr("Base Cálculo ICMS"));
    rotula(this, "LB_AliquotaIcms", tr("ICMS %"));
    rotula(this, "LB_ValorIcms", tr("Valor ICMS"));
    B_PesquisaEspecie->setToolTip(tr("Pesquisa Código dos Produtos"));
}

// Reads the field of the shared current record, not the text in a control.
double TF_OrdemCompraDetalheNFPItem::valor(const char* campo) const
{
    return m_nota->Q_ItemNotaFiscal->fieldByName(QString::fromUtf8(campo))->asFloat();
}

void TF_OrdemCompraDetalheNFPItem::icmsHabilitado(bool habilitado)
{
    for (TDBNumEdit* e : {DBE_BaseCalculoIcms, DBE_AliquotaIcms, DBE_ValorIcms}) {
        e->setEnabled(habilitado);
        QPalette p = e->palette();
        // A closed control takes the button colour as its background. Both colours come from the
        // form's own palette, so reopening the control restores the normal one.
        p.setColor(QPalette::Base, palette().color(habilitado ? QPalette::Base : QPalette::Button));
        e->setPalette(p);
    }
}

void TF_OrdemCompraDetalheNFPItem::zeraIcms()
{
    Query* q = m_nota->Q_ItemNotaFiscal;
    // Outside edit mode the stored ICMS values are left alone, so showing an untaxed item does not
    // alter it.
    if (!q->isEditing())
        return;
    for (const char* f : {"BASE_CALCULO_ICMS", "ALIQUOTA_ICMS", "VALOR_ICMS"})
        q->fieldByName(QLatin1String(f))->setValue(0.0);
}

// Works from the item's ICMS base, which may differ from its total. It writes to the record
// without testing the edit state, so each caller checks that first.
void TF_OrdemCompraDetalheNFPItem::recalculaIcms()
{
    m_nota->Q_ItemNotaFiscal->fieldByName(QStringLiteral("VALOR_ICMS"))
        ->setValue(TF_OrdemCompraDetalheNFP::Valor_ICMS(valor("BASE_CALCULO_ICMS"), valor("ALIQUOTA_ICMS")));
}

void TF_OrdemCompraDetalheNFPItem::FormShow(QObject* sender)
{
    TF_DetailGrid5::FormShow(sender);
    // Old and new values start equal, so leaving a control without changing it does not overwrite
    // the ICMS already stored.
    v_ValorTotalNew = v_ValorTotalOld = valor("Valor Total");
    v_BaseICMSNew = v_BaseICMSOld = valor("BASE_CALCULO_ICMS");
    // With a read-only nature of operation, the ICMS controls stay closed as the constructor left
    // them and the item's ICMS values are kept.
    if (m_nota->DBE_NaturezaOperacao->isReadOnly())
        return;
    if (m_nota->VerificaTributacao()) {
        icmsHabilitado(true);
    } else {
        zeraIcms();
        icmsHabilitado(false);
    }
}

void TF_OrdemCompraDetalheNFPItem::EspecieExit()
{
    Query* q = m_nota->Q_ItemNotaFiscal;
    if (!q->isEditing())
        return;
    Field* nome = q->fieldByName(QStringLiteral("Espécie"));
    const double codigo = valor("Código");
    // A code of 0 means no species was chosen: the name is cleared and the user may leave the
    // control without a message.
    if (codigo == 0) {
        nome->clear();
        return;
    }
    const auto e = consulta({QStringLiteral("SELECT eg.descricao, eg.ativo FROM tulka_pec.especie_gado eg"),
                             QStringLiteral(" WHERE eg.id_especie_gado = :ID")},
                            {{"ID", codigo}});
    const QString descricao =
        e->isEmpty() ? QString() : e->fieldByName(QStringLiteral("DESCRICAO"))->asString();
    // An unknown code and an inactive species are refused alike; for an unknown one the message
    // carries no description. Only the name is cleared, so the typed code remains for correction.
    if (e->isEmpty() || e->fieldByName(QStringLiteral("ATIVO"))->asFloat() == 0) {
        showInformation(tr("Atenção! Esta espécie %1 está inativado no sistema!").arg(descricao));
        nome->clear();
        throw Abort();
    }
    nome->setValue(descricao);
}

void TF_OrdemCompraDetalheNFPItem::ValorTotalExit()
{
    Query* q = m_nota->Q_ItemNotaFiscal;
    const bool editando = q->isEditing();
    // The unit price uses the quantity entered by this moment, which is why the quantity comes
    // before the total on the form.
    if (editando)
        q->fieldByName(QStringLiteral("Unitário"))
            ->setValue(reais(precoUnitario(centavos(valor("Valor Total")), valor("Quantidade"))));
    if (!m_nota->VerificaTributacao()) {
        zeraIcms();
        icmsHabilitado(false);
    }
    v_ValorTotalNew = valor("Valor Total");
    const bool mudou = centavos(v_ValorTotalNew) != centavos(v_ValorTotalOld);
    // The base follows the total only when the total really changed, compared in Centavos. With a
    // total of 1500.00 and a base lowered to 900.00, passing through keeps 900.00, while changing
    // the total to 1600.00 sets the base to 1600.00 and recalculates the ICMS. An untaxed
    // operation has just closed the base control, so it never gets here.
    if (editando && DBE_BaseCalculoIcms->isEnabled() && mudou) {
        q->fieldByName(QStringLiteral("BASE_CALCULO_ICMS"))->setValue(v_ValorTotalNew);
        recalculaIcms();
    }
}

void TF_OrdemCompraDetalheNFPItem::BaseExit()
{
    v_BaseICMSNew = valor("BASE_CALCULO_ICMS");
    // Passing through an unchanged base keeps an ICMS value that was typed by hand.
    if (m_nota->Q_ItemNotaFiscal->isEditing() && centavos(v_BaseICMSNew) != centavos(v_BaseICMSOld))
        recalculaIcms();
}

void TF_OrdemCompraDetalheNFPItem::AliquotaExit()
{
    // No earlier rate is remembered, so each exit in edit mode recalculates the value and replaces
    // one typed by hand.
    if (m_nota->Q_ItemNotaFiscal->isEditing())
        recalculaIcms();
}

void TF_OrdemCompraDetalheNFPItem::PesquisaEspecie()
{
    if (!F_PesquisaGlobal5)
        return;
    QVariant escolhido;
    // Lists only active species, in line with EspecieExit, which refuses inactive ones.
    F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT eg.id_especie_gado AS \"Código\", eg.descricao AS \"Descrição\""
                       " FROM tulka_pec.especie_gado eg WHERE eg.ativo = 1"),
        1, escolhido, QStringLiteral("Descrição"), pgWordSearch, 3, 2);
    if (escolhido.isNull())
        return;
    m_nota->Q_ItemNotaFiscal->edit();
    m_nota->Q_ItemNotaFiscal->fieldByName(QStringLiteral("Código"))->setValue(escolhido);
    // Focus returns to the code so that leaving it runs EspecieExit, which fills in the name of
    // the chosen species.
    DBE_CodigoEspecie->setFocus(Qt::OtherFocusReason);
}

} // namespace tulka
