/*
 * Delivers messages to the installed callback or, when none is set, to the warning log, and holds
 * the single set of services callers share by default.
 */
#include "ScaleServices.h"

#include <QDebug>

namespace tulka {

void ScaleServices::mostra(MensagemBalanca::Tipo tipo, const QString& texto, const QString& titulo) const
{
    if (mostraMensagem) {
        mostraMensagem(MensagemBalanca{tipo, texto, titulo});
        return;
    }
    qWarning().noquote() << (titulo.isEmpty() ? QStringLiteral("balança:") : titulo) << texto;
}

ScaleServices& ScaleServices::global()
{
    static ScaleServices servicos;
    return servicos;
}

} // namespace tulka
