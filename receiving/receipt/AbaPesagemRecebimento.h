#pragma once

#include "ParametrizacaoPeriferico.h"
#include "PesagemAoVivo.h"

#include <QDate>
#include <QVariant>
#include <QWidget>

class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;

namespace tulka {

class LeituraPesoCaminhao;
class Query;
class TDBDateTimeEdit;
class TDBMemo;
class TDBNumEdit;
class TDBText;
class TSpeedButton;
class VisorPeso;

// The receipt editor's "Pesagem" tab: the truck weighing of the receipt (gross and tare
// with their date-times, net weight, operator) read from the live scale, from the
// installation's weight file or typed, a weighing made elsewhere taken over, the
// receipt's observation, and the receipt's weighing ticket in the installation's layout.
// The weights go to the order detail's weighing row, which the editor saves with the receipt.
class AbaPesagemRecebimento : public QWidget
{
    Q_OBJECT
public:
    // recebimento: the receipt being edited; pesagem: its truck weighing row; toolbar: where
    // "Configurar" goes; status: the editor's status line.
    AbaPesagemRecebimento(QWidget* parent, Query* recebimento, Query* pesagem, QHBoxLayout* toolbar,
                          QLabel* status);
    ~AbaPesagemRecebimento() override;

    // The workstation's scale parameters and the slaughter date of the board.
    TParametrizacaoPeriferico parametroPeriferico;
    QDate dataAbate;
    // The installation's weight file (Null when the scale is read).
    QVariant arquivo_balancao;
    // How long "Peso Bruto" and "Tara" wait for a stable reading.
    int prazoPesoMs = PesagemAoVivo::kPrazoPadraoMs;

    QFrame* pnlVisorPesagem = nullptr;
    QLabel* Label21 = nullptr;
    VisorPeso* lblPesoBruto = nullptr;
    TSpeedButton *b_PesoBruto = nullptr, *b_Tara = nullptr, *b_Pesagem = nullptr, *b_ImprimeTicket = nullptr,
                 *b_Configuracao = nullptr;
    TDBNumEdit *DBNumEdit1 = nullptr, *DBNumEdit2 = nullptr;
    TDBDateTimeEdit *AdrockDBDateTimeEdit1 = nullptr, *AdrockDBDateTimeEdit2 = nullptr;
    TDBText *DBText1 = nullptr, *DBText2 = nullptr;
    QGroupBox* GB_Observacao = nullptr;
    TDBMemo* DBM_Observacao = nullptr;
    PesagemAoVivo* balanca() const { return m_balanca; }

    // The scale set-up when the editor opens; the scale is only opened while the tab is
    // shown (it is the only place its readings are used).
    void abre(bool abaVisivel);
    // Closes the serial port and the socket.
    void fecha();
    // A closed receipt is shown read-only.
    void habilita(bool aberto);
    void retranslate();

    // Handlers.
    void b_PesoBrutoClick();
    void b_TaraClick();
    void b_PesagemClick();
    void b_ConfiguracaoClick();
    void b_ImprimeTicketClick();
    void CalculaPesoLiquido();

private:
    Query* m_recebimento;
    Query* m_pesagem;
    QLabel* m_status;
    PesagemAoVivo* m_balanca = nullptr;
    LeituraPesoCaminhao* m_leitura = nullptr;
};

} // namespace tulka
