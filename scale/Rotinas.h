#pragma once

// The scale unit as the weighing windows use it: parameters, port handling, frame
// interpretation and the reading pipeline.
#include "Balanca.h"
#include "DeteccaoPorta.h"
#include "Espera.h"
#include "LeStringBalanca.h"
#include "LeitorBalanca.h"
#include "NumeroTexto.h"
#include "PacketSplitter.h"
#include "ParametrizacaoPeriferico.h"
#include "PortaIni.h"
#include "PortaPeriferico.h"
#include "PortaSerial.h"
#include "ScaleServices.h"
#include "SerialDeviceMap.h"
#include "TextoRotinas.h"
