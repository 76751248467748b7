/*
 * Adapts the lookup dialog it derives from through its virtual hooks: a fixed comparison list,
 * another button caption and another starting focus. Searching and returning the value stay with
 * the base.
 */
#include "TF_PesquisaGlobal2.h"

#include "widgets/TSpeedButton.h"

#include <QComboBox>
#include <QLineEdit>

namespace tulka {

QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent) : TF_PesquisaGlobal5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    // The base constructor has already filled this box, but a virtual call made there reaches the
    // base list, so it is emptied and refilled.
    ComboBox2->clear();
    ComboBox2->addItems(comparisons());
    retranslate();
}

QStringList TF_PesquisaGlobal2::comparisons() const
{
    return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
            QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
}

void TF_PesquisaGlobal2::retranslate()
{
    TF_PesquisaGlobal5::retranslate();
    B_Localiza->setText(tr("&Pesquisar"));
}

void TF_PesquisaGlobal2::FormShow()
{
    if (Word_Search->isVisible() && Word_Search->isEnabled())
        Word_Search->setFocus(Qt::OtherFocusReason);
}

void TF_PesquisaGlobal2::Open(const QString& sql, int resultField, QVariant& result, pgStyle style,
                              int defaultOperator, int defaultField)
{
    // The empty order field makes wrapStatement leave out the ORDER BY line.
    TF_PesquisaGlobal5::Open(sql, resultField, result, QString(), style, defaultOperator, defaultField);
}

} // namespace tulka
