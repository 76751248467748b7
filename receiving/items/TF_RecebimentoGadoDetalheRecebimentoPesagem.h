#pragma once

#include "JanelaAcima.h"
#include "LeitorBalanca.h"
#include "ParametrizacaoPeriferico.h"
#include "PesagemItemRegras.h"
#include "RecebimentoAberto.h"
#include "editor/TF_DetailGrid5.h"

#include <QPointer>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tulka {

class DBGrid;
class PesagemAoVivo;
class Query;
class RodapeGrade;
class TDBEdit;
class TDBText;
class TNumEdit;
class TSpeedButton;
class UpdateSql;
class VisorPeso;

// "Itens do Recebimento de Matéria Prima": one species line of a receipt weighed pen by pen.
// Each weighing (a group of animals put into one pen, live, dead, rejected or emergency, with
// its net weight and tare) is stored as soon as it is confirmed; the server allocates it to
// the pen's lot, and the item's head count follows the stored weighings.
//
// A weighing from the scale takes a fresh stable reading when it is confirmed: the live
// display and the weight field go back to 0 on every reading in motion, and nothing read
// before the confirmation (or before the scale fell silent) is ever stored. A weight typed by
// hand ("Manual") needs the user's permission.
//
// Entry point: the receipt editor creates one for each add or alter of an item, when the
// production line weighs its items:
//   TF_RecebimentoGadoDetalheRecebimentoPesagem janela(editor);
//   janela.NovoRegistro(editor->Q_Item);   // or AlteraRegistro
class TF_RecebimentoGadoDetalheRecebimentoPesagem : public TF_DetailGrid5
{
    Q_OBJECT
public:
    explicit TF_RecebimentoGadoDetalheRecebimentoPesagem(RecebimentoAberto* recebimento);
    ~TF_RecebimentoGadoDetalheRecebimentoPesagem() override;

    // The workstation's scale parameters (the board's copy).
    TParametrizacaoPeriferico parametroPeriferico;
    // How long a confirmation waits for a stable reading.
    int prazoPesoMs = 10000;

    // Item.
    TDBEdit *DBEdit1 = nullptr, *DBEdit5 = nullptr;
    TDBText *DBText2 = nullptr, *DBText1 = nullptr, *DBTextQuantidade = nullptr;
    TSpeedButton *SpeedButton12 = nullptr, *b_raca = nullptr;
    // Weighing.
    QLabel* LabelLocal = nullptr;
    TNumEdit *NumEditLocal = nullptr, *NumEditTara = nullptr, *NumEditQuantidade = nullptr,
             *NumEditPeso = nullptr;
    QRadioButton *RadioButtonVivo = nullptr, *RadioButtonMorto = nullptr, *RadioButtonRejeitado = nullptr,
                 *RadioButtonEmergencia = nullptr;
    QCheckBox* CheckBoxManual = nullptr;
    QPushButton* b_confirma = nullptr;
    QLabel* LedConfirma = nullptr;
    QFrame* pnlVisorPesagem = nullptr;
    VisorPeso *LblPesoBruto = nullptr, *LblTara = nullptr, *LblPesoLiquido = nullptr;
    QLabel* Label_pesagem_desativada = nullptr;
    TSpeedButton *SpeedButtonEstornaUltimaPesagem = nullptr, *btnAlterar = nullptr, *b_Configuracao = nullptr;
    DBGrid *DBG_Pesagem = nullptr, *DBG_Alocacao = nullptr;
    RodapeGrade *RodapePesagem = nullptr, *RodapeAlocacao = nullptr;
    QLabel* StatusLine = nullptr;

    Query *Q_Pesagem = nullptr, *Q_LoteAbateCurral = nullptr;
    UpdateSql *Upd_Pesagem = nullptr, *Upd_LoteAbateCurral = nullptr;

    PesagemAoVivo* balanca() const { return m_balanca; }
    bool ledLigado() const { return m_led; }

    // Handlers.
    void B_ConfirmaClick();
    void B_GravaClick() override;
    void B_SairClick() override;
    void b_ConfiguracaoClick();
    void btnAlterarClick();
    void CheckBoxManualClick();
    void SpeedButtonEstornaUltimaPesagemClick();
    void SpeedButton12Click();
    void b_racaClick();
    void DBEdit1Exit();
    void DBEdit5Exit();

    // The item's weighings and its reversal.
    void IncluirPesagem(double peso);
    std::optional<double> ObterUltimaPesagemItemRecebimento(const QVariant& item);
    bool VerificarMontagemEscalaAbate(double pesagem);
    bool VerificarLotesLiberadosFaturamento(const QVariant& item);
    void EstornarUltimaPesagem(double pesagem);

protected:
    void FormShow(QObject* sender) override;
    void FormClose(CloseAction& action) override;
    void retranslate() override;

private:
    // The form, block by block (TF_RecebimentoGadoDetalheRecebimentoPesagemLayout.cpp).
    void buildForm();
    void montaItem();
    void montaPesagem();
    void montaGrades();
    void ligaEventos();
    void ligaHandlers();
    void ConectaBalanca();
    void ProcessaStringBalanca(const LeituraPeso& leitura);
    void semLeitura();
    void BloqueiaEspecie();
    void RecalculaQuantidadeItem();
    void reabreListas();
    void reabreAlocacao();
    void Q_PesagemAfterOpen();
    void Q_PesagemAfterInsert();
    void Q_PesagemBeforePost();
    void Q_PesagemAfterGravacao();
    void ligaLed(bool ligado);
    void editavel(TNumEdit* box, bool editavel);
    void foca(QWidget* w);
    pesagemitem::Condicao condicao() const;
    QVariant idItem() const;

    JanelaAcima<RecebimentoAberto> m_recebimento;
    PesagemAoVivo* m_balanca = nullptr;
    QString m_captionLocal;
    bool m_led = false;
};

} // namespace tulka
