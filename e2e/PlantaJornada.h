#pragma once

#include <QString>

namespace tulka {
class Database;
}

namespace tulka::e2e {

// Where the journey's plant reaches the world outside the database.
struct PlantaJornada
{
    // The workstation whose road scale the journey reads (the ClientName of the session).
    QString estacao = QStringLiteral("DEMO-ESTACAO");
    double empresa = 1;
    double ordem = 1001;
    // The path the scale simulator's pseudo-terminal is linked to.
    QString portaBalanca;
    // The integration endpoint (API and webhooks) and its login.
    QString urlIntegracao, usuarioIntegracao, senhaIntegracao;
};

// Sets the demo plant up for one truck's journey: the company weighs its trucks apart from
// the receipts, the order's line sends its receipts to the integration API on-line (with the
// order's number there), the station's road scale is on `portaBalanca`, and the integration
// API and webhooks point at the endpoint. Values travel as parameters.
void preparaPlanta(Database& db, const PlantaJornada& planta);

} // namespace tulka::e2e
