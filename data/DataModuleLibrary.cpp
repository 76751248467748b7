/*
 * Turns the site's settings file into connection parameters, prepares each session the module
 * opens for itself, and serves translated grid texts. Settings flow from load() through asParams()
 * into the Database object, which later calls back into afterConnect() to set role, formats and
 * company. The text side is separate: a translations file beside the program is parsed into
 * m_gridTexts, which both gridText() and an installed Qt translator read. Building the module
 * opens no connection; the first statement does.
 */
#include "DataModuleLibrary.h"

#include "DbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>

namespace tulka {

InstallationSettings InstallationSettings::load()
{
    // The variable wins outright: if it names a file that does not exist, the defaults apply and
    // the user's own file is not tried.
    QString path = qEnvironmentVariable("TULKA_SETTINGS");
    if (path.isEmpty())
        path = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                   .filePath(QStringLiteral("tulka/recebimento.conf"));
    InstallationSettings s;
    if (!QFileInfo::exists(path))
        return s;
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("database"));
    // The settings file reads "db1,db2" as a list of two: libpq takes it back as one text.
    const auto text = [&ini](const QString& key, const QString& fallback) {
        const QVariant v = ini.value(key, fallback);
        if (v.typeId() != QMetaType::QStringList)
            return v.toString();
        // "5432, 5433" arrives as two parts and leaves as "5432,5433"; a quoted value arrives as
        // one text and skips this.
        QStringList parts = v.toStringList();
        for (QString& part : parts)
            part = part.trimmed();
        return parts.join(u',');
    };
    // Each fallback is the field's own default, so an absent key keeps it. A key present but empty
    // does replace it: "role=" leaves no role to switch to.
    s.serverName = text(QStringLiteral("service"), s.serverName);
    s.host = text(QStringLiteral("host"), s.host);
    s.port = text(QStringLiteral("port"), s.port);
    s.databaseName = text(QStringLiteral("dbname"), s.databaseName);
    s.userName = text(QStringLiteral("user"), s.userName);
    s.applicationRole = text(QStringLiteral("role"), s.applicationRole);
    s.targetSessionAttrs = text(QStringLiteral("target_session_attrs"), s.targetSessionAttrs);
    // Text that is not a whole number reads as 0, not as the default.
    s.connectTimeout = ini.value(QStringLiteral("connect_timeout"), s.connectTimeout).toInt();
    s.statementTimeout = ini.value(QStringLiteral("statement_timeout"), s.statementTimeout).toInt();
    return s;
}

QStringList InstallationSettings::asParams() const
{
    // Database::param() looks these lines up by the name before the first "=", so a value may
    // itself contain one.
    QStringList p{QStringLiteral("SERVER NAME=") + serverName, QStringLiteral("USER NAME=") + userName,
                  QStringLiteral("DEFAULT COMPANY=1")};
    if (!host.isEmpty())
        p << QStringLiteral("HOST=") + host;
    if (!port.isEmpty())
        p << QStringLiteral("PORT=") + port;
    if (!databaseName.isEmpty())
        p << QStringLiteral("DATABASE NAME=") + databaseName;
    if (!targetSessionAttrs.isEmpty())
        p << QStringLiteral("TARGET SESSION ATTRS=") + targetSessionAttrs;
    return p;
}

TDataModule_Library::TDataModule_Library(QObject* parent, const InstallationSettings& settings)
    : QObject(parent), m_applicationRole(settings.applicationRole)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1 = new Database(QStringLiteral("Data_Base"), this);
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->setParams(settings.asParams());
    Database1->setConnectTimeout(settings.connectTimeout);
    Database1->setStatementTimeout(settings.statementTimeout);
    // Runs for connections Database opens itself, not for a host's attached handle; a reconnection
    // goes through restoreSession() instead.
    Database1->afterConnect = [this](Database& db) {
        afterConnect(db);
    };
    siLangDispatcher_Main = new LanguageDispatcher(this);
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    // The site's file speaks last, after the language's own translators.
    connect(siLangDispatcher_Main, &LanguageDispatcher::languageChanged, this, [this] {
        // Qt asks the translator installed last first, so removing and installing again puts this
        // one back in front.
        if (m_gridTranslator) {
            QCoreApplication::removeTranslator(m_gridTranslator.get());
            QCoreApplication::installTranslator(m_gridTranslator.get());
        }
    });

    if (QCoreApplication::instance()) {
        const QString file =
            QDir(QCoreApplication::applicationDirPath()).filePath(gridTranslationsFileName());
        // No file is a normal case, but one that cannot be read or parsed makes the constructor
        // throw.
        if (QFileInfo::exists(file))
            loadGridTranslations(file);
    }
}

// A failure in any step here throws, and openOwnConnection() then closes the new connection. On
// success it captures the session, so what is set here is what a reconnection restores.
void TDataModule_Library::afterConnect(Database& db)
{
    // The application role: membership is what the server checks, so no role password travels.
    if (!m_applicationRole.isEmpty())
        db.exec(QStringLiteral("SELECT set_config('role', $1, false)"), {m_applicationRole});
    db.exec(QStringLiteral("CALL tulka.set_nls_parameters()"));
    bool ok = false;
    // " 2 " gives 2; a missing or non-numeric value gives company 1.
    double company = db.param(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    if (!ok)
        company = 1;
    db.execNamed(QStringLiteral("CALL pkg_tulka.set_empresa(:empresa)"),
                 [company](const QString&) { return QVariant(company); });
}

// If the procedure refuses the company, the exception skips the capture, and a reconnection still
// restores the previous one.
void TDataModule_Library::SetEmpresa(double empresa)
{
    Database1->execNamed(QStringLiteral("CALL pkg_tulka.set_empresa(:empresa)"),
                         [empresa](const QString&) { return QVariant(empresa); });
    Database1->captureSession(); // a reconnection comes back to this company
}

void TDataModule_Library::loadGridTranslations(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw DbError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, f.errorString()));
    QTextStream in(&f);
    // Sections count by position, whatever their names: the first header makes this 0, the second
    // 1.
    int section = -1;
    QHash<QString, QString> texts;
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNo;
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']'))
                throw DbError(
                    QStringLiteral("Invalid translations file \"%1\", line %2").arg(path).arg(lineNo));
            ++section;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Refuses a line without "=", with an empty key, or ahead of the first header, even in
        // sections whose texts are not kept.
        if (eq <= 0 || section < 0)
            throw DbError(QStringLiteral("Invalid translations file \"%1\", line %2").arg(path).arg(lineNo));
        if (section == 1)
            texts.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    // Replaced only once the whole file has parsed, so a bad file leaves the earlier texts in
    // place. It also precedes the install below, which makes Qt announce a language change.
    m_gridTexts = std::move(texts);
    m_gridTextsLoaded = true;
    // The grids' and editors' own texts (their context menus and the like) come from the file.
    if (QCoreApplication::instance() && !m_gridTranslator) {
        // One translator serves later loads too, since it reads m_gridTexts at each lookup.
        m_gridTranslator = std::make_unique<GridTextTranslator>(this);
        QCoreApplication::installTranslator(m_gridTranslator.get());
    }
}

TDataModule_Library::~TDataModule_Library()
{
    // Must leave Qt's list while m_gridTexts still exists, because translate() reads it through
    // the owner.
    if (m_gridTranslator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_gridTranslator.get());
}

QString TDataModule_Library::GridTextTranslator::translate(const char*, const char* sourceText, const char*,
                                                           int) const
{
    // An unknown text gives a null string, which sends Qt on to the next translator.
    return m_owner->m_gridTexts.value(QString::fromUtf8(sourceText));
}

QString TDataModule_Library::gridText(const QString& key, const QString& fallback) const
{
    return m_gridTexts.value(key, fallback);
}

} // namespace tulka
