#pragma once

#include "ParametrizacaoPeriferico.h"

#include <QString>
#include <QStringView>

#include <cstdint>

namespace tulka {

// The reading state of one weighing window, zeroed when the window is created.
struct TPesagem
{
    double Peso = 0;        // last interpreted weight
    QString PesoTela;       // Peso with the weight mask applied
    QString StringLida;     // received text not yet consumed
    bool LeuString = false; // the last call interpreted a weight
    std::int32_t LeiturasIdenticas = 0;
    bool EstabilizadoModulo = false;  // the scale's own stability character was present
    bool EstabilizadoSistema = false; // enough agreeing readings were counted
    // Frames refused as damaged (wrong length, failed check byte); never a weight.
    quint64 QuadrosDescartados = 0;
};

// StringLida keeps at most this many characters (the newest): a scale that never
// completes a frame must not make the window grow without end.
constexpr qsizetype kLimiteStringLida = 4096;

// Interprets received text for the models "TOLEDO" and "LIDER", updating the reading
// in place. Other models leave everything but the flags and StringLida alone. A frame
// that the model's TamanhoQuadro or check byte (DigitoVerificador) shows damaged gives
// no weight: it is counted in QuadrosDescartados and the reading is left as it was.
void LeStringBalanca(TPesagem& leitura, const TParametrizacaoPeriferico& parametros, QString recebido);

// The last complete frame (start and end included) of the text; empty when none.
QString ExtraiUltimoPacote(const QString& inicio, const QString& fim, const QString& texto);
QStringView ExtraiUltimoPacote(QChar inicio, QChar fim, QStringView texto);

// The Toledo check byte of a frame (start to end character): the two's complement of
// the 7-bit sum of its characters.
char16_t digitoVerificadorToledo(QStringView quadro);

// The characters "0" to "9" of the text, in order.
QString SomenteNumeros(QStringView texto);

// The one-character text of a frame delimiter code (0 = the NUL character).
inline QChar caracterDoCodigo(std::int32_t codigo)
{
    return QChar(char16_t(codigo));
}

} // namespace tulka
