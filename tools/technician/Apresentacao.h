#pragma once

#include "LeitorBalanca.h"
#include "ParametrizacaoPeriferico.h"
#include "PortasCandidatas.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace tulka::tecnico {

// The scale fields of the parameters, one per line, as a technician reads them.
QString descreveParametros(const TParametrizacaoPeriferico& p);

// What the stored parameters ask for that the weighing windows will not do, one
// warning per line ("AVISO: ..."); empty when the windows read them as stored.
QStringList avisosParametros(const TParametrizacaoPeriferico& p);

// The candidate ports: the COM table (devices that are there, then the names that
// lead nowhere) and the ports the system lists. portaParametrizada is marked.
QString descrevePortas(const QList<PortaCandidata>& coms, const QList<PortaCandidata>& sistema,
                       const QString& portaParametrizada);

// Received bytes with the control characters named: "<STX>E012340000000<CR>".
QString textoVisivel(const QString& quadro);

// One live reading: time, weight as the window shows it, the number, stability, frame.
QString linhaLeitura(const QDateTime& quando, const LeituraPeso& leitura, const QString& quadro);

} // namespace tulka::tecnico
