#pragma once

#include "TF_Single_Form5.h"

#include <QPointer>

namespace tulka {

// The receiving board: the entry point of all cattle receiving.
class TF_RecebimentoGado : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_RecebimentoGado(QWidget* parent = nullptr);

    // When true the configuration checks on show are skipped.
    bool vTelaRecebimentoNova = false;

protected:
    void retranslate() override;
};

// The latest board opened (module-wide).
extern QPointer<TF_RecebimentoGado> F_RecebimentoGado;

} // namespace tulka
