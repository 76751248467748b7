/*
 * Runs a word search in the shared lookup dialog, or in a temporary one destroyed on return, and
 * hands back the value Open leaves.
 */
#include "AbrePesquisa.h"

#include "lookup/TF_PesquisaGlobal5.h"

#include <QPointer>
#include <memory>

namespace tulka {

QVariant abrePesquisa(QWidget* janela, const QString& sql, const QString& titulo, int coluna,
                      int operadorPadrao, int colunaPadrao)
{
    QPointer<TF_PesquisaGlobal5> dialog = F_PesquisaGlobal5;
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    if (!dialog) {
        propria = std::make_unique<TF_PesquisaGlobal5>(janela);
        dialog = propria.get();
    }
    if (!titulo.isEmpty())
        dialog->setWindowTitle(titulo);
    // Starts as a null QVariant, which is what the caller gets if Open leaves it untouched.
    QVariant escolhido;
    dialog->Open(sql, coluna, escolhido, QString(), pgWordSearch, operadorPadrao, colunaPadrao);
    return escolhido;
}

} // namespace tulka
