#pragma once

#include "ParametrizacaoPeriferico.h"

#include <QDate>
#include <optional>

class QWidget;

namespace tulka {

class Query;

// The workstation's scale parameters and the slaughter date on show: the board reads them, the
// weighing windows under it weigh with them.
struct BalancaDaEstacao
{
    TParametrizacaoPeriferico parametroPeriferico;
    // Invalid while no date is on show.
    QDate dataAbate;
};

// What the windows of an order's receipts and weighings take from the order detail that opens
// them: its datasets, the order's key and company, the slaughter-scale check, and the scale the
// board above it holds. The detail is one; the windows under it know it only as this.
class OrdemAberta
{
public:
    virtual ~OrdemAberta() = default;

    // The window the order is shown in: the parent of the windows it opens.
    virtual QWidget* janelaOrdem() = 0;
    // The order's receipts, truck weighings and the company's livestock parameters.
    virtual Query* recebimentos() const = 0;
    virtual Query* pesagens() const = 0;
    virtual Query* parametros() const = 0;
    virtual double idOrdemCompra() const = 0;
    virtual int codigoEmpresa() const = 0;
    // Whether the order's slaughter scale is already made up (its receipts can no longer change).
    virtual bool VerificaExisteEscalaAbate() = 0;
    // The workstation's scale and date, when a board opened the order; none otherwise.
    virtual std::optional<BalancaDaEstacao> balancaDaEstacao() const = 0;
};

} // namespace tulka
