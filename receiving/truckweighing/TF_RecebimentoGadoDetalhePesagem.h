#pragma once

#include "Dataset.h"
#include "OrdemAberta.h"
#include "ParametrizacaoPeriferico.h"
#include "editor/TF_DetailGrid5.h"

#include <QDate>
#include <QVariant>

class QFrame;
class QLabel;

namespace tulka {

class LeituraPesoCaminhao;
class PesagemAoVivo;
class Query;
class TDBDateTimeEdit;
class TDBEdit;
class TDBMemo;
class TDBNumEdit;
class TDBText;
class TSpeedButton;
class VisorPeso;

// "Recebimento Gado Detalhe Pesagem": one truck weighing of a purchase order (gross,
// tare, net, who weighed and the truck's transport data) on the order detail's
// weighings. A weight comes from the live scale (a fresh stable reading taken when the
// button is pressed, with that reading's time), from the file another weighing program
// writes (the installation's arquivo_balancao), from a weighing made elsewhere, or typed.
class TF_RecebimentoGadoDetalhePesagem : public TF_DetailGrid5
{
    Q_OBJECT
public:
    explicit TF_RecebimentoGadoDetalhePesagem(OrdemAberta* ordem);
    ~TF_RecebimentoGadoDetalhePesagem() override;

    // The workstation's scale parameters and the slaughter date of the board; taken from
    // the board that owns the detail when there is one.
    TParametrizacaoPeriferico parametroPeriferico;
    QDate dataAbate;
    // The installation's weight file (Null when the scale is read).
    QVariant arquivo_balancao;
    // The server date when the window was shown.
    QDate Data;
    // How long "Peso Bruto" and "Tara" wait for a stable reading.
    int prazoPesoMs = 10000;

    TDBNumEdit *DBNumEdit1 = nullptr, *DBNumEdit2 = nullptr;
    TDBDateTimeEdit *AdrockDBDateTimeEdit1 = nullptr, *AdrockDBDateTimeEdit2 = nullptr,
                    *AdrockDBDateTimeEdit5 = nullptr, *AdrockDBDateTimeEdit6 = nullptr;
    TDBText *DBText1 = nullptr, *DBText2 = nullptr, *DBText3 = nullptr;
    TDBMemo* DBMemo1 = nullptr;
    TDBEdit *DBEdit2 = nullptr, *DBEdit6 = nullptr, *DBEdit1 = nullptr;
    TSpeedButton *b_PesoBruto = nullptr, *b_Tara = nullptr, *b_Pesagem = nullptr, *b_Configuracao = nullptr;
    QFrame* pnlVisorPesagem = nullptr;
    QLabel* Label21 = nullptr;
    VisorPeso* lblPesoBruto = nullptr;
    QLabel* StatusLine = nullptr;
    PesagemAoVivo* balanca() const { return m_balanca; }

    // Handlers.
    void b_PesoBrutoClick();
    void b_TaraClick();
    void b_PesagemClick();
    void b_ConfiguracaoClick();

protected:
    void FormShow(QObject* sender) override;
    void FormClose(CloseAction& action) override;
    void retranslate() override;

private:
    Query* pesagem() const;
    void Q_PesagemBeforePost();

    OrdemAberta* m_ordem;
    PesagemAoVivo* m_balanca = nullptr;
    LeituraPesoCaminhao* m_leitura = nullptr;
    std::function<void(Dataset&)> m_beforePostAnterior;
};

} // namespace tulka
