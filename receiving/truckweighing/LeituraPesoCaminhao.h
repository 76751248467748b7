#pragma once

#include "ParametrizacaoPeriferico.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <optional>

class QLabel;
class QWidget;

namespace tulka {

class PesagemAoVivo;
class Query;
class TDBDateTimeEdit;
class TDBNumEdit;

// "Peso Bruto" and "Tara" of a truck weighing, the same in every window that weighs a
// truck (the order's weighing window and the receipt's weighing tab): the weight comes
// from the installation's weight file, or from a fresh stable reading of the live scale
// (never a stale one, never the window's opening time); it is stored with the date the
// user chose and the server's time of the reading (the server's date too while the box holds
// the date the window put there, so a truck weighed after midnight gets its own day), then
// the net weight and the operator follow.
class LeituraPesoCaminhao : public QObject
{
    Q_OBJECT
public:
    // One of the two weights of the weighing row.
    struct Lado
    {
        const char* peso;        // "Peso Bruto" / "Tara"
        const char* data;        // "Data Peso Bruto" / "Data Tara"
        const char* horario;     // "Horário Peso Bruto" / "Horário Tara" (display column)
        TDBDateTimeEdit* edit;   // the date box of that weight
        QString mensagemSemData; // shown when the date box is empty
        QDate dataPadrao = {};   // the date the window put in the box itself (none: the user types it)
    };

    // balanca: the window's live scale; janela: parent of the wait and the focus owner;
    // status: where a warning that goes with a weight is written.
    LeituraPesoCaminhao(PesagemAoVivo* balanca, QWidget* janela, QLabel* status);

    // The scale set-up of the window when it opens: returns the installation's weight file
    // (Null when the scale is read). With abrir, the scale is opened when there is no weight
    // file, the display panel is shown exactly when the station is parameterised (a warning
    // when it is not) and "Configurar" is enabled for a serial scale.
    QVariant preparaBalanca(const TParametrizacaoPeriferico& parametros, QWidget* painel, QWidget* configurar,
                            bool abrir = true);

    // Reads one weight into the current row of pesagem. arquivo: the installation's
    // weight file (Null when the scale is read). False when nothing was stored (the
    // user was told why, or cancelled the wait).
    bool lePeso(Query* pesagem, const Lado& lado, const QVariant& arquivo, int prazoMs);

    // "Peso Líquido" := "Peso Bruto" - "Tara" while the row is being edited.
    static void atualizaLiquido(Query* pesagem);
    // " Pesagem": a weighing made elsewhere picked in the lookup over sql; its weights and
    // their dates go to the current row of pesagem. Its plate and the plate's state, or
    // nothing when none was picked.
    struct Placa
    {
        QVariant placa, uf;
    };
    static std::optional<Placa> pegaPesagemFeitaFora(Query* pesagem, const QString& sql);

    // A weight box: whole kilograms without separator, refused outside what the column holds.
    static void configuraCampoPeso(TDBNumEdit* campo);

private:
    bool pesoDoArquivo(const QString& caminho, double& peso, QDateTime& quando);
    bool pesoDaBalanca(int prazoMs, double& peso, QDateTime& quando);

    PesagemAoVivo* m_balanca;
    QWidget* m_janela;
    QPointer<QLabel> m_status;
};

} // namespace tulka
