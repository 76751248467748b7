/*
 * Brings a truck's weight into the weighing dataset from the live scale, from a weight file or
 * from a weighing already recorded. preparaBalanca decides between scale and file, and its result
 * tells lePeso which source to read. lePeso then checks the date and the weight, writes them with
 * the time and the operator, and has the net weight recomputed. Changes stay in the dataset's edit
 * state; posting them is left to the caller.
 */
#include "LeituraPesoCaminhao.h"

#include "ArquivoPeso.h"
#include "Field.h"
#include "Messages.h"
#include "PesagemAoVivo.h"
#include "PesagemRegras.h"
#include "Query.h"
#include "U_TULKA.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "widgets/ExitControl.h"
#include "widgets/TDBDateTimeEdit.h"
#include "widgets/TDBNumEdit.h"

#include <QFileInfo>
#include <QLabel>

namespace tulka {

// The scale is the QObject parent, so this reader is deleted along with it at the latest.
LeituraPesoCaminhao::LeituraPesoCaminhao(PesagemAoVivo* balanca, QWidget* janela, QLabel* status)
    : QObject(balanca), m_balanca(balanca), m_janela(janela), m_status(status)
{
}

// Returns the weight file's path, or a null QVariant when the live scale is to be used. With abrir
// false it stops after setting the controls: no connection is opened and no warning is shown.
QVariant LeituraPesoCaminhao::preparaBalanca(const TParametrizacaoPeriferico& p, QWidget* painel,
                                             QWidget* configurar, bool abrir)
{
    QVariant arquivo = ValorConfiguracao(QStringLiteral("arquivo_balancao"));
    // A blank setting becomes null, so that isNull alone can choose the source here and in lePeso.
    if (arquivo.toString().trimmed().isEmpty())
        arquivo = QVariant();
    const bool porArquivo = !arquivo.isNull();
    painel->setVisible(!porArquivo);
    configurar->setEnabled(false);
    if (!abrir)
        return arquivo;
    if (!porArquivo) {
        m_balanca->abre(p);
        configurar->setEnabled(p.Parametrizado && p.TerminalSemPortaSerial == 0 &&
                               p.balancaComunicacao == QLatin1String("S"));
    }
    if (p.Parametrizado) {
        painel->setVisible(true);
    } else {
        showWarning(tr("Atenção! Balança não parametrizada, verifique as Parametrizações da Estação em "
                       "Parâmetros da Produção!"),
                    tr("Atenção"));
        painel->setVisible(false);
    }
    return arquivo;
}

// Lets the user pick a recorded weighing and copies its weights and dates into q. The plate and
// its state are returned instead of written, leaving their use to the caller. Every nullopt exit
// comes before q is touched.
std::optional<LeituraPesoCaminhao::Placa> LeituraPesoCaminhao::pegaPesagemFeitaFora(Query* q,
                                                                                    const QString& sql)
{
    if (!F_PesquisaGlobal5)
        return std::nullopt;
    QVariant escolhido;
    F_PesquisaGlobal5->Open(sql, 1, escolhido, QString(), pgWordSearch, 3, 1);
    if (escolhido.isNull())
        return std::nullopt;
    Query origem;
    origem.setSql(pesagem::pesagemEscolhidaSql());
    origem.paramByName(QStringLiteral("ID_PESAGEM")).setValue(escolhido.toDouble());
    origem.open();
    if (origem.isEmpty())
        return std::nullopt;
    if (!q->isEditing())
        q->edit();
    const std::pair<const char*, const char*> copia[] = {
        {"peso_bruto", "Peso Bruto"}, {"data_peso_bruto", "Data Peso Bruto"}, {"tara", "Tara"},
        {"data_tara", "Data Tara"},   {"peso_liquido", "Peso Líquido"},
    };
    // The source statement and the dataset name the same values differently, hence the pairs.
    for (const auto& [de, para] : copia)
        q->fieldByName(QString::fromUtf8(para))->setValue(origem.fieldValue(QString::fromUtf8(de)));
    return Placa{origem.fieldValue(QStringLiteral("placa")), origem.fieldValue(QStringLiteral("uf_placa"))};
}

// Returns true once the weight is in q, which then remains in edit. Each refusal returns false
// before a weight is written.
bool LeituraPesoCaminhao::lePeso(Query* q, const Lado& lado, const QVariant& arquivo, int prazoMs)
{
    // What the user typed in the date box counts, even before the box is left.
    if (auto* exit = ExitControl::of(lado.edit))
        exit->commitPending();
    const QDateTime dataCampo = q->fieldByName(QString::fromUtf8(lado.data))->asDateTime();
    if (!dataCampo.isValid()) {
        showInformation(lado.mensagemSemData);
        lado.edit->setFocus(Qt::OtherFocusReason);
        return false;
    }
    double peso = 0;
    QDateTime quando;
    // Both sources fill peso and quando on success and show or leave their own messages on
    // failure, so nothing is added here.
    if (!(arquivo.isNull() ? pesoDaBalanca(prazoMs, peso, quando)
                           : pesoDoArquivo(arquivo.toString(), peso, quando)))
        return false;
    if (const QString recusa = pesagem::pesoRecusado(peso); !recusa.isEmpty()) {
        showWarning(recusa, tr("Atenção"));
        return false;
    }
    if (!q->isEditing())
        q->edit();
    // The weight keeps the date the user chose and takes the server's time of the reading; a
    // date the user left as the window gave it is the reading's own day.
    const QDate dia =
        lado.dataPadrao.isValid() && dataCampo.date() == lado.dataPadrao ? quando.date() : dataCampo.date();
    // Milliseconds are dropped. With a default of 10 March left unchanged and a reading on 11
    // March at 00:02:07.350, the result is 11 March 00:02:07; had the user typed 9 March, it would
    // be 9 March 00:02:07.
    const QDateTime momento(dia, QTime(quando.time().hour(), quando.time().minute(), quando.time().second()));
    q->fieldByName(QString::fromUtf8(lado.peso))->setValue(peso);
    q->fieldByName(QString::fromUtf8(lado.data))->setValue(momento);
    // The time column is optional, so its absence is tolerated, unlike the weight and date
    // columns.
    if (Field* horario = q->findField(QString::fromUtf8(lado.horario)))
        horario->setValue(momento.toString(QStringLiteral("HH:mm")));
    // Has to follow the weight's setValue, because it reads gross and tare back from q.
    atualizaLiquido(q);
    q->fieldByName(QStringLiteral("Balanceiro"))->setValue(UsuarioAtual());
    return true;
}

bool LeituraPesoCaminhao::pesoDaBalanca(int prazoMs, double& peso, QDateTime& quando)
{
    const auto lido = m_balanca->aguardaPesoEstavel(m_janela, prazoMs);
    if (!lido)
        return false;
    peso = lido->peso;
    // The reading came in on the workstation's clock; the weighing is dated by the server's,
    // as every other date of the plant is.
    const QDateTime agora = QDateTime::currentDateTime();
    // The reading's distance from the local clock is applied to the server's time: a reading taken
    // 400 ms ago gives -400, so a server time of 10:00:00.000 becomes 09:59:59.600.
    quando = DataHoraServidor().addMSecs(agora.msecsTo(lido->quando));
    return true;
}

bool LeituraPesoCaminhao::pesoDoArquivo(const QString& caminho, double& peso, QDateTime& quando)
{
    if (!QFileInfo::exists(caminho)) {
        showWarning(tr("Problemas com a balança! Verifique ou tente novamente!"));
        return false;
    }
    const LeituraArquivoPeso lido = LeArquivoPeso(caminho);
    if (!lido.peso) {
        showWarning(lido.mensagem, tr("Atenção"));
        return false;
    }
    // A message that comes with a valid weight is a notice, shown in the status label if there is
    // one, and does not stop the weighing.
    if (!lido.mensagem.isEmpty() && m_status)
        m_status->setText(lido.mensagem);
    peso = *lido.peso;
    quando = DataHoraServidor();
    return true;
}

// Does nothing outside edit state, so calling it never starts an edit by itself.
void LeituraPesoCaminhao::atualizaLiquido(Query* q)
{
    if (!q->isEditing())
        return;
    q->fieldByName(QStringLiteral("Peso Líquido"))
        ->setValue(pesagem::pesoLiquido(q->fieldValue(QStringLiteral("Peso Bruto")),
                                        q->fieldValue(QStringLiteral("Tara"))));
}

void LeituraPesoCaminhao::configuraCampoPeso(TDBNumEdit* e)
{
    e->setDecimals(0);
    e->setShowSeparator(false);
    e->setMinValue(0);
    e->setMaxValue(pesagem::kPesoMaximo);
    // The limits in this message are fixed text, so a change to kPesoMaximo has to be repeated
    // here.
    e->OnOutOfRange = [](QWidget*) {
        showWarning(tr("O peso digitado deve estar entre 0 e 999999999999 kg."), tr("Atenção"));
    };
}

} // namespace tulka
