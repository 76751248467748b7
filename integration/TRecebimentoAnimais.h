#pragma once

#include <QString>

namespace tulka {

class Database;
class Query;
class TConexao;

// The animal-receipt webhook: when an order's receipts are closed or reopened, one
// document per producer invoice of the order (header and items) goes to the
// subscribers of "RecebimentoAnimais" of the "QuendralWebhooks" API.
class TRecebimentoAnimais
{
public:
    explicit TRecebimentoAnimais(Database& main);
    ~TRecebimentoAnimais();

    // idOrdem: the purchase order number as text; operacao: "I" (closed) or "D"
    // (reopened); jsonRetorno: "N" to have a conforming answer reduced to "OK".
    // "OK" on success or when the resource is not registered; otherwise the reason.
    QString Post_RecebimentoAnimais(const QString& idOrdem, const QString& operacao,
                                    const QString& jsonRetorno);

private:
    QString envia(TConexao& conexao, const QString& idOrdem, const QString& operacao, const QString& jsonRetorno);

    Database& m_main;
};

} // namespace tulka
