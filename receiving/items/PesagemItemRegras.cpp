/*
 * Decides how a pen weighing is classified, confirmed, changed and reversed, using only the values
 * passed in. The refusal functions return the text to show, or nothing when the action may go on,
 * and stop at the first reason found. Their order of tests therefore decides which message the
 * user sees.
 */
#include "PesagemItemRegras.h"

#include <QCoreApplication>

namespace tulka::pesagemitem {

QString tipoPesagem(Condicao condicao)
{
    switch (condicao) {
    case Condicao::Mortos:
        return QStringLiteral("M");
    case Condicao::Rejeitados:
        return QStringLiteral("R");
    case Condicao::Emergencia:
        return QStringLiteral("E");
    case Condicao::Vivos:
        // Live animals leave the switch for the final return, so a value outside the enumeration
        // would also give "V".
        break;
    }
    return QStringLiteral("V");
}

double pesoLiquido(double pesoBalanca, double tara)
{
    return pesoBalanca - tara;
}

std::optional<QString> recusaConfirmacao(double peso, double quantidade)
{
    // The weight is tested before the quantity, so 0 for both reports only the weight. A reading
    // of 500 with a tare of 520 gives -20 from pesoLiquido and gets the tare message.
    if (peso == 0)
        return QCoreApplication::translate("TF_RecebimentoGadoDetalheRecebimentoPesagem",
                                           "Peso não informado!");
    if (peso < 0)
        return QCoreApplication::translate("TF_RecebimentoGadoDetalheRecebimentoPesagem",
                                           "O peso líquido não pode ser negativo. Confira a tara!");
    if (quantidade <= 0)
        return QCoreApplication::translate("TF_RecebimentoGadoDetalheRecebimentoPesagem",
                                           "Quantidade não informada!");
    return std::nullopt;
}

bool recusaAlteracaoPeso(bool editando, double manual, double pesoNovo, double pesoGravado)
{
    // All three conditions must hold: a new weighing, a typed weight (manual not 0) or an
    // unchanged weight passes, which leaves the quantity free to change.
    return editando && manual == 0 && pesoNovo != pesoGravado;
}

QString mensagemPesoAutomatico()
{
    return QCoreApplication::translate("TF_RecebimentoGadoDetalheRecebimentoPesagem",
                                       "Não é Possível Alterar o peso de uma Pesagem Automática. ");
}

RotuloLocal rotuloLocal(const QString& localRecebimentoAnimais)
{
    if (localRecebimentoAnimais.isEmpty())
        return {QCoreApplication::translate("TF_RecebimentoGadoDetalheRecebimentoPesagem", "Local (F9)"),
                QCoreApplication::translate("TF_RecebimentoGadoDetalheRecebimentoPesagem", "Local")};
    return {localRecebimentoAnimais + QStringLiteral("(F9)"), localRecebimentoAnimais};
}

std::optional<QString> recusaEstorno(const EstadoEstorno& estado)
{
    // This tests whether a value is present, not whether it is nonzero.
    if (!estado.ultimaPesagem)
        return QCoreApplication::translate("TF_RecebimentoGadoDetalheRecebimentoPesagem",
                                           "Não existe pesagem a estornar!");
    if (estado.loteNaEscala)
        return QCoreApplication::translate(
            "TF_RecebimentoGadoDetalheRecebimentoPesagem",
            "A pesagem não pode ser estornada! Este lote já foi alocado na escala de abate");
    if (estado.lotesLiberados)
        return QCoreApplication::translate(
            "TF_RecebimentoGadoDetalheRecebimentoPesagem",
            "A pesagem não pode ser estornada. Lotes já liberados para o faturamento");
    return std::nullopt;
}

} // namespace tulka::pesagemitem
