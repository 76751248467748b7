/*
 * Keeps one factory of each kind for the whole program. The setters replace the stored factory;
 * the makers call it afresh each time and pass ownership to the caller.
 */
#include "ReceivingNotifications.h"

namespace tulka {

namespace {
ReceivingApiFactory& apiFactory()
{
    // Built on first use, so a setter may run even during static initialisation.
    static ReceivingApiFactory factory;
    return factory;
}
ReceivingWebhookFactory& webhookFactory()
{
    static ReceivingWebhookFactory factory;
    return factory;
}
} // namespace

void setReceivingApiFactory(ReceivingApiFactory factory)
{
    apiFactory() = std::move(factory);
}

void setReceivingWebhookFactory(ReceivingWebhookFactory factory)
{
    webhookFactory() = std::move(factory);
}

std::unique_ptr<ReceivingApi> makeReceivingApi(Database& db)
{
    return apiFactory() ? apiFactory()(db) : nullptr;
}

std::unique_ptr<ReceivingWebhook> makeReceivingWebhook(Database& db)
{
    return webhookFactory() ? webhookFactory()(db) : nullptr;
}

} // namespace tulka
