#pragma once

#include "Database.h"
#include "LanguageDispatcher.h"

#include <QHash>
#include <QObject>
#include <QTranslator>
#include <memory>

namespace tulka {

// Installation settings of the module: where the module's own connection goes when
// no host connection is attached. Kept in a settings file, never a password (libpq's
// password file supplies it).
struct InstallationSettings
{
    QString serverName; // libpq service name
    // A server, or several in libpq's comma-separated form with their ports ("db1,db2",
    // "5432,5432"): libpq tries them in order.
    QString host, port, databaseName;
    // libpq's target_session_attrs: "read-write" makes every connection, and every
    // reconnection after a fail-over, reach the server that takes writes.
    QString targetSessionAttrs;
    QString userName = QStringLiteral("tulka$admin");
    QString applicationRole = QStringLiteral("tulka_user");
    int connectTimeout = 10;    // seconds to wait for the server to accept a connection
    int statementTimeout = 300; // seconds a statement may run before it is cancelled; 0: no limit

    // From $TULKA_SETTINGS, else ~/.config/tulka/recebimento.conf; missing file: the defaults.
    static InstallationSettings load();
    QStringList asParams() const;
};

// The module's shared, non-visual container: the database component `Database1`
// (database name "Data_Base"), the language dispatcher, and the grid texts from
// the optional translations file beside the host's program.
class TDataModule_Library : public QObject
{
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* parent = nullptr,
                                 const InstallationSettings& settings = InstallationSettings::load());

    Database* Database1 = nullptr;
    LanguageDispatcher* siLangDispatcher_Main = nullptr;

    // Makes the company the session's current one.
    void SetEmpresa(double empresa);

    ~TDataModule_Library() override;

    // A grid or editor text in the translations file's language (key as the file names it),
    // or `fallback` when there is no file or no such text. Once a file is loaded its texts
    // also translate the grids' and editors' own texts: a key is the text as Qt writes it
    // ("&Copy=&Copiar"), whatever the component.
    QString gridText(const QString& key, const QString& fallback) const;
    bool gridTranslationsLoaded() const { return m_gridTextsLoaded; }
    // Reads the grid translations file (the second language section); throws when unreadable.
    void loadGridTranslations(const QString& path);

    static QString gridTranslationsFileName() { return QStringLiteral("traducaodevexpress.ini"); }

private:
    void afterConnect(Database& db);

    QString m_applicationRole;
    class GridTextTranslator : public QTranslator
    {
    public:
        explicit GridTextTranslator(const TDataModule_Library* owner) : m_owner(owner) {}
        bool isEmpty() const override { return false; }
        QString translate(const char* context, const char* sourceText, const char* disambiguation,
                          int n) const override;

    private:
        const TDataModule_Library* m_owner;
    };

    QHash<QString, QString> m_gridTexts;
    bool m_gridTextsLoaded = false;
    std::unique_ptr<GridTextTranslator> m_gridTranslator;
};

} // namespace tulka
