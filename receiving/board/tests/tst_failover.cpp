// The plant's database fails over while a clerk works: the primary's machine fails with a
// receipt open on the board's order, and its streaming standby is promoted. The workstation
// goes on with the new primary, through the real windows.
#include "Database.h"
#include "DbError.h"
#include "ModalWindows.h"
#include "Query.h"
#include "ReceiptPlant.h"
#include "ScriptedMessages.h"
#include "StandbyPair.h"
#include "TF_RecebimentoGado.h"
#include "TF_RecebimentoGadoDetalhe.h"
#include "TF_RecebimentoGadoDetalheRecebimento.h"
#include "TestDatabase.h"
#include "Typing.h"
#include "widgets/TDBEdit.h"
#include "widgets/TSpeedButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <libpq-fe.h>

using namespace tulka;
using tulka::test::digita;
using tulka::test::ScriptedMessages;
using tulka::test::StandbyPair;

namespace {

QString palavras(const QString& shown)
{
    const QString own = DbError::clientWording(shown);
    return own.isEmpty() ? shown : own;
}

} // namespace

class TestFailover : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { qputenv("ClientName", "ESTACAO-SEM-BALANCA"); }

    void workstationGoesOnWithThePromotedStandby()
    {
        StandbyPair pair;
        pair.exec(StandbyPair::Primary, QString::fromUtf8(test::receiptPlant) +
                                            "update tulka_pec.ordem_compra_gado set data_abate = "
                                            "current_date + 1 + time '08:00'");
        // The host connects as the plant's hosts do: both servers listed, the one taking writes.
        pg_conn* host = pair.connectReadWrite();
        PQclear(PQexec(host, "CALL pkg_tulka.set_empresa(1)"));
        ScriptedMessages messages;
        Database db("Data_Base");
        db.setParams({"HOST=" + pair.hosts(), "PORT=" + pair.ports(), "DATABASE NAME=" + pair.database(),
                      "TARGET SESSION ATTRS=read-write"});
        db.attachHandle(host);
        db.setWaitIndicatorDelay(-1);
        pair.waitForStandby();
        const auto receipts = [&] {
            return pair.scalar(StandbyPair::Standby, "select count(*) from tulka_pec.recebimento_gado"
                                                     " where id_ordem_compra_gado = 103");
        };

        TF_RecebimentoGado board;
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        QVERIFY(board.MainTable->locate("Número Ordem Compra", 103.0));

        // Another workstation holds the receipts a moment: the save waits on the server.
        pg_conn* other = pair.connect(StandbyPair::Primary);
        PQclear(PQexec(other, "BEGIN; LOCK TABLE tulka_pec.recebimento_gado IN SHARE MODE"));
        QStringList saves;
        int editors = 0;
        QString transportadora;
        const auto onReceipt = [&](QWidget* w) {
            auto* e = qobject_cast<TF_RecebimentoGadoDetalheRecebimento*>(w);
            if (!e)
                return;
            ++editors;
            e->activateWindow();
            QTRY_VERIFY(e->isActiveWindow());
            digita(e->DBE_Transportadora, "9");
            e->DBE_CodigoPecuarista->setFocus();
            // The primary's machine fails while the save waits for it.
            QTimer failure;
            QObject::connect(&failure, &QTimer::timeout, [&] {
                PGresult* r = PQexec(other, "select count(*) from pg_stat_activity where wait_event_type "
                                            "= 'Lock' and datname = current_database()");
                const bool waiting = PQgetvalue(r, 0, 0) != QByteArray("0");
                PQclear(r);
                if (waiting) {
                    failure.stop();
                    pair.stopPrimary();
                }
            });
            failure.start(50);
            QTest::mouseClick(e->B_Grava, Qt::LeftButton);
            failure.stop();
            saves << palavras(messages.lastText());
            QVERIFY(e->isVisible()); // nothing lost: the receipt is still on screen
            // While the standby is not yet promoted it is the only server that answers.
            QTest::mouseClick(e->B_Grava, Qt::LeftButton);
            saves << palavras(messages.lastText());
            QVERIFY(e->isVisible());
            QCOMPARE(receipts(), QString("0"));
            pair.promoteStandby();
            const int before = int(messages.shown.size());
            QTest::mouseClick(e->B_Grava, Qt::LeftButton);
            saves << messages.texts().mid(before).join(" | ");
            transportadora = pair.scalar(StandbyPair::Standby,
                                         "select sequencial_transportadora from tulka_pec.recebimento_gado"
                                         " where id_ordem_compra_gado = 103");
        };
        // The windows stay up while the servers fail and the standby is promoted.
        constexpr int deadlineMs = 150000;
        QStringList windows;
        test::withModals([&] { QTest::mouseClick(board.B_Altera, Qt::LeftButton); },
                         [&](QWidget* w) {
                             auto* d = qobject_cast<TF_RecebimentoGadoDetalhe*>(w);
                             if (!d)
                                 return;
                             windows << d->objectName();
                             test::withModals([&] { QTest::mouseClick(d->SpeedButton5, Qt::LeftButton); },
                                              onReceipt, deadlineMs);
                             QTest::mouseClick(d->B_Sair, Qt::LeftButton);
                         },
                         deadlineMs);
        PQfinish(other);
        QCOMPARE(windows, QStringList{"F_RecebimentoGadoDetalhe"});
        QCOMPARE(editors, 1);
        QCOMPARE(saves.size(), 3);
        // The save cut by the failure: told that it was not done.
        QVERIFY2(saves.at(0).startsWith("A conexão com o banco de dados foi perdida e a operação não foi "
                                        "concluída."),
                 qPrintable(saves.at(0)));
        // The standby still read-only: told to wait a moment, not a server error.
        QCOMPARE(saves.at(1), QString("O banco de dados está somente para leitura neste momento: o servidor "
                                      "principal pode estar sendo trocado. Tente novamente em instantes."));
        // Promoted: the save goes through, and the user is told once that the connection is back.
        QCOMPARE(saves.at(2), QString("A conexão com o banco de dados foi restabelecida."));
        QCOMPARE(receipts(), QString("1")); // stored once
        QCOMPARE(transportadora, QString("9"));
        // Closing the detail refreshed the board, on the new primary.
        QCOMPARE(QString::fromUtf8(PQhost(host)), pair.socketDir(StandbyPair::Standby));
        QVERIFY(board.MainTable->locate("Número Ordem Compra", 103.0));
        QCOMPARE(messages.texts().filter("restabelecida").size(), 1);
        QCOMPARE(messages.shown.size(), 3);
        db.detachHandle();
        PQfinish(host);
    }
};

TULKA_DATABASE_TEST_MAIN(TestFailover)
#include "tst_failover.moc"
