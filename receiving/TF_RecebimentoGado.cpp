/*
 * Names, sizes and titles the receiving board, and defines the module-wide pointer to it, which
 * turns null once that board is destroyed.
 */
#include "TF_RecebimentoGado.h"

namespace tulka {

QPointer<TF_RecebimentoGado> F_RecebimentoGado;

TF_RecebimentoGado::TF_RecebimentoGado(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_RecebimentoGado"));
    resize(1000, 640);
    retranslate();
}

void TF_RecebimentoGado::retranslate()
{
    TF_Single_Form5::retranslate();
    setWindowTitle(tr("Recebimento do Gado"));
}

} // namespace tulka
