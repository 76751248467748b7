#pragma once

#include "DbError.h"

#include <QString>

#include <functional>
#include <memory>

namespace tulka {

class Database;

// The two outside calls that closing and reopening an order's receipts make after
// the server has closed or reopened them. The order detail talks to them through
// these interfaces; the integration library installs the real ones. Until it does,
// both behave as when nothing is registered: nothing is sent.
enum class tOperacao { tInsere, tDelete };

// Raised by an outside call whose request went out but whose answer never came whole (its
// deadline passed, the user pressed "Cancelar", the answer broke off or was too long): the
// outside system may or may not have acted on it.
class ChamadaIncerta : public DbError
{
public:
    using DbError::DbError;
};

// The integration REST API ("QUENDRALAPI", resource "Recebimento"). Raises a
// std::exception (or DbError) on failure, ChamadaIncerta when the call's fate at the API
// is not known; a normal return means the call went through or there was nothing to send.
class ReceivingApi
{
public:
    virtual ~ReceivingApi() = default;
    virtual void integrarRecebimentoGado(double idOrdemCompraGado, tOperacao operacao) = 0;
    // Leaves the call to the log's replay instead of making it now (the replay makes it once
    // the order is as the call says): for an undo the API may need after a call whose fate is
    // not known, or a closing whose fate is not known.
    virtual void agendarRecebimentoGado(double idOrdemCompraGado, tOperacao operacao, const QString& motivo)
    {
        (void)idOrdemCompraGado;
        (void)operacao;
        (void)motivo;
    }
};

// The animal-receipt webhook ("QuendralWebhooks" / "RecebimentoAnimais"). Returns
// "OK" on success or when the resource is not registered; otherwise the failure text.
class ReceivingWebhook
{
public:
    virtual ~ReceivingWebhook() = default;
    virtual QString Post_RecebimentoAnimais(const QString& idOrdem, const QString& operacao,
                                            const QString& jsonRetorno) = 0;
};

// Factories the order detail calls once per window (API) or once per notification
// (webhook). The integration library sets them at load; a null factory means "not built".
using ReceivingApiFactory = std::function<std::unique_ptr<ReceivingApi>(Database&)>;
using ReceivingWebhookFactory = std::function<std::unique_ptr<ReceivingWebhook>(Database&)>;

void setReceivingApiFactory(ReceivingApiFactory factory);
void setReceivingWebhookFactory(ReceivingWebhookFactory factory);
std::unique_ptr<ReceivingApi> makeReceivingApi(Database& db);         // null when none is set
std::unique_ptr<ReceivingWebhook> makeReceivingWebhook(Database& db); // null when none is set

} // namespace tulka
