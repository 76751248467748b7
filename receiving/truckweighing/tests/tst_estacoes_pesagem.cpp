// Two workstations weighing the trucks of one order on its weighing tab: a tare heavier than
// the gross weight stored at the other desk is refused, and a weight file that cannot be
// deleted gives its weight to no desk, so gross and tare are never one reading.
#include "Estacoes.h"
#include "ReceiptPlant.h"
#include "ReceivingFixture.h"
#include "ScriptedMessages.h"
#include "TF_RecebimentoGadoDetalhePesagem.h"
#include "Typing.h"
#include "widgets/TDBNumEdit.h"
#include "widgets/TSpeedButton.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

using namespace tulka;
using namespace tulka::test;

namespace {
using Janela = TF_RecebimentoGadoDetalhePesagem;
using tulka::test::digita;

// While it lives the process works files as a user without rights over the folders of others
// (root, who may remove anything, as "nobody"; anyone else as himself).
class SemPrivilegios
{
public:
    SemPrivilegios()
    {
        if (::geteuid() == 0 && ::seteuid(65534) == 0)
            m_trocou = true;
    }
    ~SemPrivilegios()
    {
        if (m_trocou && ::seteuid(0) != 0)
            std::abort();
    }
    SemPrivilegios(const SemPrivilegios&) = delete;
    SemPrivilegios& operator=(const SemPrivilegios&) = delete;

private:
    bool m_trocou = false;
};

// Presses a weighing button of the desk's detail and works the weighing window while it is open.
void naJanela(Mesa& m, QWidget* botao, const std::function<void(Janela*)>& passos)
{
    m.ativa();
    m.detalhe->PageControl1->setCurrentWidget(m.detalhe->TabPesagem);
    bool visto = false;
    comJanelas([&] { QTest::mouseClick(botao, Qt::LeftButton); },
               [&](QWidget* w) {
                   if (auto* janela = qobject_cast<Janela*>(w)) {
                       visto = true;
                       passos(janela);
                   }
               });
    QVERIFY(visto);
}

void digitaPeso(TDBNumEdit* box, const QString& peso)
{
    digita(box, peso);
    QTest::keyClick(box, Qt::Key_Tab);
}
} // namespace

class TestEstacoesPesagem : public QObject, tulka::test::ReceivingFixture
{
    Q_OBJECT

    QString pesagens()
    {
        return tdb->scalar(
            "select string_agg(concat_ws('/', peso_bruto::int, tara::int, peso_liquido::int), ' ' "
            "order by id_pesagem_gado) from tulka_pec.pesagem_gado");
    }

private Q_SLOTS:
    void init() { abrePlanta(receiptPlant); }
    void cleanup() { fechaPlanta(); }

    // Desk A stores the gross weight of a truck; desk B types a heavier tare: the weighing
    // window says why and nothing is stored.
    void tareHeavierThanTheGrossIsRefused()
    {
        Mesa a(*tdb), b(*tdb);
        a.abreDetalhe(103);
        naJanela(a, a.detalhe->b_IncluiPesagem, [&](Janela* j) {
            digitaPeso(j->DBNumEdit1, "30000");
            QTest::mouseClick(j->B_Grava, Qt::LeftButton);
        });
        QCOMPARE(pesagens(), QString("30000/0/30000"));

        b.abreDetalhe(103);
        messages->shown.clear();
        naJanela(b, b.detalhe->b_AlteraPesagem, [&](Janela* j) {
            messages->shown.clear();
            digitaPeso(j->DBNumEdit2, "31550");
            QTest::mouseClick(j->B_Grava, Qt::LeftButton);
            QCOMPARE(
                messages->texts(),
                QStringList{"O peso líquido não pode ser negativo: a tara (31.550 kg) é maior que o peso "
                            "bruto (30.000 kg). Verifique as pesagens; nada foi gravado."});
            QVERIFY(j->isVisible());
            messages->answers = {MessageAnswer::No};
            QTest::mouseClick(j->B_Sair, Qt::LeftButton);
        });
        QCOMPARE(pesagens(), QString("30000/0/30000"));
    }

    // A weight file the program cannot delete would be read by every later weighing: gross at
    // desk A and tare at desk B are both refused with a message box, and neither takes it.
    void weightFileThatCannotBeDeletedGivesNoWeight()
    {
        QTemporaryDir raiz(QDir::tempPath() + QStringLiteral("/tulka-balancao-XXXXXX"));
        QVERIFY(raiz.isValid());
        const QString pasta = raiz.filePath(QStringLiteral("balanca"));
        QVERIFY(QDir().mkpath(pasta));
        const QString arquivo = pasta + QStringLiteral("/balancao.txt");
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("PB 032000 kg\r\n");
            f.close();
            QVERIFY(
                f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(
                f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        }
        QVERIFY(::chmod(QFile::encodeName(raiz.path()).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(pasta).constData(), 0555) == 0);
        tdb->exec(QString("update tulka.config_tulka set arquivo_balancao = '%1'").arg(arquivo));

        Mesa a(*tdb), b(*tdb);
        a.abreDetalhe(103);
        b.abreDetalhe(103);
        const QString recusa =
            QStringLiteral("O arquivo de peso da balança \"%1\" não pode ser apagado, e o peso "
                           "seria lido de novo na próxima pesagem: nada foi lido. Verifique a "
                           "permissão da pasta do arquivo.")
                .arg(arquivo);
        const std::pair<Mesa*, bool> lados[] = {{&a, false}, {&b, true}};
        for (const auto& [mesa, tara] : lados) {
            naJanela(*mesa, mesa->detalhe->b_IncluiPesagem, [&](Janela* j) {
                messages->shown.clear();
                {
                    SemPrivilegios semPrivilegios;
                    QTest::mouseClick(tara ? j->b_Tara : j->b_PesoBruto, Qt::LeftButton);
                }
                QCOMPARE(messages->texts(), QStringList{recusa});
                QCOMPARE(messages->shown.last().kind, MessageKind::Warning);
                QCOMPARE(j->DBNumEdit1->value() + j->DBNumEdit2->value(), 0.0);
                messages->answers = {MessageAnswer::No};
                QTest::mouseClick(j->B_Sair, Qt::LeftButton);
            });
        }
        ::chmod(QFile::encodeName(pasta).constData(), 0755);
        QVERIFY(QFile::exists(arquivo));
        QCOMPARE(pesagens(), QString());
    }
};

TULKA_DATABASE_TEST_MAIN(TestEstacoesPesagem)
#include "tst_estacoes_pesagem.moc"
