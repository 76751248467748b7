// The serial port set-up of "Configurar", worked as a user does: the combos' lists,
// typing the device name, OK; the choice reaches the port and PORT.INI.

#include "ApoioTeste.h"
#include "DialogoPortaSerial.h"
#include "PortaIni.h"
#include "PortaSerial.h"
#include "SerialDeviceMap.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QTest>

using namespace tulka;

namespace {

// Picks the entry with this text from the combo's own list, by mouse.
void escolhe(QDialog& d, const char* nome, const QString& texto)
{
    // A failed check returns from this helper only, not from the calling test; the test goes on
    // with the failure recorded.
    auto* combo = d.findChild<QComboBox*>(QLatin1String(nome));
    QVERIFY2(combo, nome);
    const int i = combo->findText(texto);
    QVERIFY2(i >= 0, qPrintable(texto));
    combo->showPopup();
    QAbstractItemView* lista = combo->view();
    QTRY_VERIFY(lista->isVisible());
    // The popup's view is asked for the row's rectangle, so the index must come from the view's
    // model and root. Scrolling first brings rows further down into reach of the click.
    const QModelIndex indice = lista->model()->index(i, combo->modelColumn(), lista->rootIndex());
    lista->scrollTo(indice);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(indice).center());
    QTRY_VERIFY(!lista->isVisible());
    QCOMPARE(combo->currentText(), texto);
}

} // namespace

// Drives the dialog with real mouse and key events on ports that are never opened: QSerialPort
// keeps settings made while closed, so no device is needed.
class TesteDialogoPorta : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;

private Q_SLOTS:
    // Set before any test runs, so that a PORT.INI written to the temporary folder lands in a
    // directory that is removed with this object.
    void initTestCase() { qputenv("TMPDIR", m_tmp.path().toLocal8Bit()); }

    void escolhaChegaAPortaEAoArquivo()
    {
        QSerialPort porta;
        // The object name picks the section of PORT.INI, so the port that reads the file back
        // below must carry the same one.
        porta.setObjectName(QStringLiteral("ComPortBalanca"));
        porta.setBaudRate(9600);
        DialogoPortaSerial d(porta);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Shown as the port has it now.
        QCOMPARE(d.findChild<QComboBox*>(QStringLiteral("cbVelocidade"))->currentText(),
                 QStringLiteral("9600"));

        auto* dispositivo = d.findChild<QComboBox*>(QStringLiteral("cbPorta"));
        // Selecting all first makes the typed name replace the one shown instead of adding to it.
        dispositivo->lineEdit()->selectAll();
        QTest::keyClicks(dispositivo->lineEdit(), QStringLiteral("ttyUSB0"));
        escolhe(d, "cbVelocidade", QStringLiteral("19200"));
        escolhe(d, "cbBitsDados", QStringLiteral("7"));
        // Entries are found by their label as written in the source, so this expects no
        // translation to be loaded.
        escolhe(d, "cbParidade", QStringLiteral("Par"));
        escolhe(d, "cbBitsParada", QStringLiteral("2"));
        escolhe(d, "cbControleFluxo", QStringLiteral("Hardware"));
        QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // OK alone only closes the dialog. configura would call aplica next; here the test does
        // it, to check the port before anything is stored.
        d.aplica();
        QCOMPARE(nomeDispositivo(porta), QStringLiteral("ttyUSB0"));
        QCOMPARE(porta.baudRate(), 19200);
        QCOMPARE(porta.dataBits(), QSerialPort::Data7);
        QCOMPARE(porta.parity(), QSerialPort::EvenParity);
        QCOMPARE(porta.stopBits(), QSerialPort::TwoStop);
        QCOMPARE(porta.flowControl(), QSerialPort::HardwareControl);

        // Stored and read back as a workstation without parameters reads it.
        QVERIFY(GravaConfiguracaoPorta(porta, QString(), QStringLiteral("PORT.INI")));
        // A new port starts with Qt's defaults (9600, no parity, one stop bit), so 19200, even
        // parity and two stop bits can only have come from the file.
        QSerialPort lida;
        lida.setObjectName(QStringLiteral("ComPortBalanca"));
        QVERIFY(CarregaConfiguracaoPorta(lida, PastaTemporaria() + QStringLiteral("PORT.INI")));
        QCOMPARE(lida.baudRate(), 19200);
        QCOMPARE(lida.parity(), QSerialPort::EvenParity);
        QCOMPARE(lida.stopBits(), QSerialPort::TwoStop);
    }

    // The new speed is really chosen in the combo before Cancel, which shows that a choice alone
    // does not touch the port: it keeps its 4800.
    void cancelarNaoMuda()
    {
        QSerialPort porta;
        porta.setBaudRate(4800);
        DialogoPortaSerial d(porta);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        escolhe(d, "cbVelocidade", QStringLiteral("115200"));
        QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(porta.baudRate(), 4800);
    }
};

QTEST_MAIN(TesteDialogoPorta)
#include "tst_dialogo_porta.moc"
