#pragma once

namespace tulka {

// Installs the real integration API client and animal-receipt webhook behind the
// interfaces that closing and reopening an order's receipts call.
void installReceivingIntegrations();

} // namespace tulka
