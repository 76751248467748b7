/*
 * Lays out the receiving board from top to bottom: production line and slaughter date, the order
 * grid, a colour legend beside the totals, and a status line. It also creates the four named
 * queries, but gives them no SQL and loads no data. Captions are created empty and registered in
 * one list, which retranslate walks to set their text, so the constructor has to end with that
 * call.
 */
#include "TCF_RecebimentoGado.h"

#include "DBGrid.h"
#include "Query.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tulka {

TCF_RecebimentoGado::TCF_RecebimentoGado(QWidget* parent) : TF_EntryGrid5(parent)
{
    // Keeps the untranslated source beside each label so the text can be looked up again later.
    // Only the pointer is stored, so pass a string literal, marked with QT_TR_NOOP so that the
    // translation tools find it.
    auto caption = [this](QWidget* parent, const char* source) {
        auto* l = new QLabel(parent);
        m_captions.append({l, source});
        return l;
    };
    auto* top = new QHBoxLayout;
    top->addWidget(caption(this, QT_TR_NOOP("Linha Produção")));
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(320);
    top->addWidget(DBLookupComboBox1);
    top->addSpacing(16);
    top->addWidget(caption(this, QT_TR_NOOP("Data do Abate")));
    AdrockDateTimeEdit1 = new QLineEdit(this);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    // The mask fixes the shape, not the date: it accepts 99/99/9999, and an untouched field reads
    // as "//" rather than as empty text.
    AdrockDateTimeEdit1->setInputMask(QStringLiteral("99/99/9999;_"));
    AdrockDateTimeEdit1->setFixedWidth(110);
    top->addWidget(AdrockDateTimeEdit1);
    top->addStretch(1);
    contentLayout()->addLayout(top);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    contentLayout()->addWidget(DBGrid1, 1);

    auto* bottom = new QHBoxLayout;
    auto* legend = new QFrame(this);
    legend->setFrameShape(QFrame::StyledPanel);
    auto* legendLayout = new QVBoxLayout(legend);
    legendLayout->addWidget(caption(legend, QT_TR_NOOP("Legenda")));
    QLabel* received = caption(legend, QT_TR_NOOP("Ordens de Compra Recebidas"));
    received->setStyleSheet(QStringLiteral("color: blue"));
    legendLayout->addWidget(received);
    QLabel* notReceived = caption(legend, QT_TR_NOOP("Ordens de Compra não Recebidas"));
    notReceived->setStyleSheet(QStringLiteral("color: black"));
    legendLayout->addWidget(notReceived);
    bottom->addWidget(legend);
    // The stretch holds the legend at the left edge and pushes the totals to the right.
    bottom->addStretch(1);

    auto* totals = new QFrame(this);
    totals->setObjectName(QStringLiteral("PanelTotais"));
    totals->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(totals);
    grid->addWidget(caption(totals, QT_TR_NOOP("A Receber")), 0, 1, Qt::AlignRight);
    grid->addWidget(caption(totals, QT_TR_NOOP("Recebidas")), 0, 2, Qt::AlignRight);
    grid->addWidget(caption(totals, QT_TR_NOOP("Diferença")), 0, 3, Qt::AlignRight);
    grid->addWidget(caption(totals, QT_TR_NOOP("Machos")), 1, 0);
    grid->addWidget(caption(totals, QT_TR_NOOP("Fêmeas")), 2, 0);
    grid->addWidget(caption(totals, QT_TR_NOOP("Total Geral")), 3, 0);
    // Row 0 and column 0 hold captions, so values start at 1, 1. Rows are males, females and
    // total; columns are to receive, received and difference. LB_VacaRecebido, at row 2 and column
    // 2, is therefore the females received. The labels stay blank until something fills them.
    auto value = [&](const char* name, int row, int column) {
        auto* l = new QLabel(totals);
        l->setObjectName(QString::fromLatin1(name));
        l->setMinimumWidth(80);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(l, row, column);
        return l;
    };
    LB_BoiAReceber = value("LB_BoiAReceber", 1, 1);
    LB_VacaAReceber = value("LB_VacaAReceber", 2, 1);
    LB_GeralAReceber = value("LB_GeralAReceber", 3, 1);
    LB_BoiRecebido = value("LB_BoiRecebido", 1, 2);
    LB_VacaRecebido = value("LB_VacaRecebido", 2, 2);
    LB_GeralRecebido = value("LB_GeralRecebido", 3, 2);
    LB_DiferencaMachos = value("LB_DiferencaMachos", 1, 3);
    LB_DiferencaFemeas = value("LB_DiferencaFemeas", 2, 3);
    LB_DiferencaTotal = value("LB_DiferencaTotal", 3, 3);
    bottom->addWidget(totals);
    contentLayout()->addLayout(bottom);

    StatusLine = new QLabel(this);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    contentLayout()->addWidget(StatusLine);

    auto query = [this](const char* name) {
        auto* q = new Query(this);
        q->setObjectName(QString::fromLatin1(name));
        return q;
    };
    Q_Empresa = query("Q_Empresa");
    Q_TotalAReceber = query("Q_TotalAReceber");
    Q_TotalRecebidas = query("Q_TotalRecebidas");
    Q_BalancaPec = query("Q_BalancaPec");
    resize(1100, 680);
    // Called during construction, this runs this class's version even when a derived form is being
    // built.
    retranslate();
}

void TCF_RecebimentoGado::retranslate()
{
    TF_EntryGrid5::retranslate();
    // A label made without the caption helper is not in this list and would keep its old text. The
    // const view avoids detaching the container while looping.
    for (const auto& [label, source] : std::as_const(m_captions))
        label->setText(tr(source));
}

} // namespace tulka
