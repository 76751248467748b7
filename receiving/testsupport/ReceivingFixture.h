#pragma once

#include "Database.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <libpq-fe.h>
#include <memory>

namespace tulka::test {

// What a receiving test case stands on, as a base of its test class: the module's messages
// scripted, a fresh database holding the case's plant, and the module's connection
// ("Data_Base") as a receiving clerk. Made in init(), dropped in cleanup() after the case's
// windows; the end-to-end tests stand on the same one with the demo's plant.
class ReceivingFixture
{
protected:
    std::unique_ptr<ScriptedMessages> messages;
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<Database> db;
    // The session of another login the module's connection runs on (closed with the fixture).
    pg_conn* sessao = nullptr;

    // Scripted messages and a fresh database with the plant, run as the administrator.
    void abrePlanta(const QString& plant) { abrePlanta(QStringList{plant}); }
    // ... with the plant's scripts run one after the other.
    void abrePlanta(const QStringList& scripts)
    {
        messages = std::make_unique<ScriptedMessages>();
        tdb = std::make_unique<TestDatabase>();
        for (const QString& sql : scripts)
            tdb->exec(sql);
    }
    // The module's connection on the clerk's session, allowed the given companies, working for
    // the first of them.
    void conectaModulo(const QList<int>& empresas = {1})
    {
        db = std::make_unique<Database>(QStringLiteral("Data_Base"));
        db->attachHandle(tdb->clerk(empresas));
        trabalhaPara(empresas.first());
    }
    // The module's connection on a session of another login, closed with the fixture, with the
    // connection parameters a reconnection and the second connections use.
    void conectaModulo(pg_conn* sessao, int empresa = 1)
    {
        this->sessao = sessao;
        db = std::make_unique<Database>(QStringLiteral("Data_Base"));
        db->setParams(parametrosDaBase());
        db->attachHandle(sessao);
        trabalhaPara(empresa);
    }
    // Where the case's database is, as the module's settings say it.
    QStringList parametrosDaBase() const
    {
        return {"HOST=" + TestDatabase::socketDir(), "PORT=" + TestDatabase::port(),
                "DATABASE NAME=" + tdb->name()};
    }
    void fechaPlanta()
    {
        db.reset();
        if (sessao)
            PQfinish(sessao);
        sessao = nullptr;
        tdb.reset();
        messages.reset();
    }

    // The SQL files of a folder in their names' order (the demo's plant).
    static QStringList sqlDaPasta(const QString& pasta)
    {
        QStringList scripts;
        for (const QFileInfo& f : QDir(pasta).entryInfoList({"*.sql"}, QDir::Files, QDir::Name)) {
            QFile arquivo(f.filePath());
            if (arquivo.open(QIODevice::ReadOnly))
                scripts << QString::fromUtf8(arquivo.readAll());
        }
        return scripts;
    }

private:
    void trabalhaPara(int empresa)
    {
        db->exec(QStringLiteral("CALL pkg_tulka.set_empresa($1)"), {double(empresa)});
    }
};

} // namespace tulka::test
