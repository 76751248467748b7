/*
 * Small adapters each own a concrete integration client and forward the interface calls to it, so
 * the callers of the interfaces need not know the client classes. The installer registers two
 * factories, and each factory call builds a new adapter for the database it is given.
 */
#include "ReceivingIntegrations.h"

#include "QuendralApi.h"
#include "ReceivingNotifications.h"
#include "TRecebimentoAnimais.h"

namespace tulka {

namespace {

class Api : public ReceivingApi
{
public:
    explicit Api(Database& db) : m_api(db) {}
    void integrarRecebimentoGado(double idOrdemCompraGado, tOperacao operacao) override
    {
        // The returned TResultado is dropped, so a caller behind the interface learns of a failure
        // only through an exception.
        m_api.integrarRecebimentoGado(idOrdemCompraGado, operacao);
    }
    void agendarRecebimentoGado(double idOrdemCompraGado, tOperacao operacao, const QString& motivo) override
    {
        m_api.agendarRecebimentoGado(idOrdemCompraGado, operacao, motivo);
    }

private:
    // The client keeps a reference to the database, which must therefore outlive this adapter.
    tQuendralApi m_api;
};

class Webhook : public ReceivingWebhook
{
public:
    explicit Webhook(Database& db) : m_webhook(db) {}
    QString Post_RecebimentoAnimais(const QString& idOrdem, const QString& operacao,
                                    const QString& jsonRetorno) override
    {
        return m_webhook.Post_RecebimentoAnimais(idOrdem, operacao, jsonRetorno);
    }

private:
    TRecebimentoAnimais m_webhook;
};

} // namespace

void installReceivingIntegrations()
{
    setReceivingApiFactory(
        [](Database& db) -> std::unique_ptr<ReceivingApi> { return std::make_unique<Api>(db); });
    setReceivingWebhookFactory(
        [](Database& db) -> std::unique_ptr<ReceivingWebhook> { return std::make_unique<Webhook>(db); });
}

} // namespace tulka
