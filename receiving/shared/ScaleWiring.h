#pragma once

#include "ParametrizacaoPeriferico.h"

namespace tulka {

// The scale layer knows no window and no database: this hands it the module's
// message boxes and the server routine that stores a detected port.
void installScaleServices();

// A workstation's scale parameters read through the module's connection.
TParametrizacaoPeriferico carregaParametrizacao(int codigoEmpresa, const QString& nomeEstacao, int itemBalanca = 0);

} // namespace tulka
