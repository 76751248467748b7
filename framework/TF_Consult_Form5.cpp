/*
 * Stacks a button row and a stretching content area in the base window's layout. The row's stretch
 * is added before the buttons, and each button is inserted ahead of it, which keeps them packed to
 * the left.
 */
#include "TF_Consult_Form5.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tulka {

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent)
{
    m_toolbar = new QHBoxLayout;
    contentLayout()->addLayout(m_toolbar);
    m_body = new QVBoxLayout;
    contentLayout()->addLayout(m_body, 1);
    m_toolbar->addStretch(1);
    B_Localiza = addToolbarButton("B_Localiza");
    B_Filtro = addToolbarButton("B_Filtro");
    B_Print = addToolbarButton("B_Print");
    // The base constructor cannot reach this override, so the captions are set here, once the
    // buttons exist.
    retranslate();
}

QPushButton* TF_Consult_Form5::addToolbarButton(const char* objectName, int index)
{
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    // The stretch is the last item: with three buttons count() is 4, so an index of -1 or 9
    // becomes 3, just before it.
    const int beforeStretch = m_toolbar->count() - 1;
    m_toolbar->insertWidget(index < 0 || index > beforeStretch ? beforeStretch : index, b);
    return b;
}

void TF_Consult_Form5::EscondeBotoesPadrao()
{
    for (QPushButton* b : {B_Localiza, B_Filtro, B_Print, B_Sair})
        b->hide();
}

void TF_Consult_Form5::retranslate()
{
    TF_Single_Form5::retranslate();
    B_Localiza->setText(tr("&Localiza"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    B_Filtro->setText(tr("&Filtro"));
    B_Filtro->setToolTip(tr("Filtra os dados"));
    B_Print->setText(tr("&Imprime"));
    B_Print->setToolTip(tr("Imprime relatório de conferência"));
}

} // namespace tulka
