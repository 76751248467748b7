/*
 * Builds the objects the module's windows share, gives them the host's database connection, opens
 * the receiving board and takes everything down again. One ModuleState owns these objects, while
 * the global pointers such as DataModule_Library merely refer to them and are cleared before their
 * objects go. dbSync runs the load step itself, so it can follow libExit and build the module
 * anew. Modeless boards outlive libExit and go in releaseOwnedWindows.
 */
#include "ModuleLifecycle.h"

#include "DataModuleLibrary.h"
#include "Guarded.h"
#include "MessageBoxService.h"
#include "Messages.h"
#include "Query.h"
#include "ReceivingIntegrations.h"
#include "InconsistencyReview.h"
#include "ScaleWiring.h"
#include "lookup/TF_PesquisaGlobal.h"
#include "lookup/TF_PesquisaGlobal2.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "lookup/TF_PesquisaGlobal5Report.h"
#include "TF_Erro.h"
#include "TF_ProcessarContabilizacaoInconsistencia.h"
#include "TF_RecebimentoGado.h"
#include "U_TULKA.h"

#include <QApplication>
#include <QLocale>
#include <QPointer>
#include <memory>
#include <vector>

namespace tulka {

TDataModule_Library* DataModule_Library = nullptr;

namespace module {

namespace {

struct ModuleState
{
    bool loaded = false;
    MessageBoxService messageBoxes;
    std::unique_ptr<TF_PesquisaGlobal> pesquisaGlobal;
    std::unique_ptr<TF_PesquisaGlobal2> pesquisaGlobal2;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisaGlobal5;
    std::unique_ptr<TF_PesquisaGlobal5Report> pesquisaGlobal5Report;
    std::unique_ptr<TDataModule_Library> dataModule;
    // Windows owned by the module until the library is unloaded (modeless boards).
    std::vector<QPointer<QWidget>> ownedWindows;
    // Empty unless injected; an empty clock means the real time is read.
    Clock localClock;
    Clock serverClock;
};

// Built on first use. The library's load object calls libraryLoad from its constructor, so this
// state is complete before that object is and is destroyed after it, which keeps ownedWindows
// valid when its destructor calls releaseOwnedWindows.
ModuleState& state()
{
    static ModuleState s;
    return s;
}

QDateTime now(const Clock& c, const std::function<QDateTime()>& fallback)
{
    return c ? c() : fallback();
}

} // namespace

bool isLoaded()
{
    return state().loaded;
}

void libraryLoad()
{
    ModuleState& s = state();
    // Without an application no widget can be built, so the call does nothing and leaves loaded
    // false; dbSync then tries again.
    if (s.loaded || !QApplication::instance())
        return;
    // A service installed before the load (the tests' scripted one) stays.
    if (!MessageService::isInstalled())
        MessageService::setInstance(&s.messageBoxes);
    installScaleServices();
    // The module-wide dialogs, created once and reused, in this order.
    s.pesquisaGlobal = std::make_unique<TF_PesquisaGlobal>();
    F_PesquisaGlobal = s.pesquisaGlobal.get();
    s.pesquisaGlobal2 = std::make_unique<TF_PesquisaGlobal2>();
    F_PesquisaGlobal2 = s.pesquisaGlobal2.get();
    s.pesquisaGlobal5 = std::make_unique<TF_PesquisaGlobal5>();
    F_PesquisaGlobal5 = s.pesquisaGlobal5.get();
    s.pesquisaGlobal5Report = std::make_unique<TF_PesquisaGlobal5Report>();
    F_PesquisaGlobal5Report = s.pesquisaGlobal5Report.get();
    createErrorDialog();
    registerInconsistencyReview();
    s.dataModule = std::make_unique<TDataModule_Library>();
    DataModule_Library = s.dataModule.get();
    // Every date the module shows or parses is dd/mm/yyyy.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Set last, so an exception part of the way leaves the module unloaded and the next call
    // starts over.
    s.loaded = true;
}

void dbSync(pg_conn* handle)
{
    libraryLoad();
    if (!DataModule_Library)
        throw DbError(QStringLiteral("The module was released (LibExit) or has no application to run in"));
    // Every error a window of the module raises now reaches the error dialog.
    installErrorTranslator();
    installReceivingIntegrations();
    Database& db = *DataModule_Library->Database1;
    db.closeDatasets();
    db.close();
    db.attachHandle(handle);

    QStringList lines;
    {
        // The queries live in their own block, so they are gone before the handle is detached. A
        // row named *BDE*LANGUAGE with the value 2 becomes the line LANGUAGE=2.
        Query q;
        q.setSql(QStringList{QStringLiteral("SELECT name, c_value FROM tulka.tulka_session"),
                             QStringLiteral("WHERE starts_with(name, '*BDE*')"), QStringLiteral("ORDER BY n_value")});
        q.open();
        for (; !q.eof(); q.next())
            lines << q.field(0)->asString().remove(QStringLiteral("*BDE*")) + u'=' + q.field(1)->asString();
        q.close();
        Query del;
        del.setSql(QStringLiteral("DELETE FROM tulka.tulka_session WHERE starts_with(name, '*BDE*')"));
        del.execSql();
    }

    // The first attachment serves to read the parameters; they are set while detached, so the
    // second one is made with them in place.
    db.detachHandle();
    db.setParams(lines);
    db.attachHandle(handle);

    bool ok = false;
    // A missing or non-numeric value falls back to 1: " 2 " gives 2, "PT" gives 1.
    const int language = db.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(ok ? language : 1);
}

QStringList handedOverParameters()
{
    return DataModule_Library ? DataModule_Library->Database1->params() : QStringList();
}

bool clocksAgree(const QDateTime& server, const QDateTime& local)
{
    constexpr qint64 limit = 3 * 60 * 60 * 1000; // 0.125 day
    // With the server at 12:00, local times from 09:00 to 15:00 agree, both ends included; one
    // millisecond beyond does not.
    return !(server.addMSecs(-limit) > local || server.addMSecs(limit) < local);
}

void setLocalClock(Clock clock)
{
    state().localClock = std::move(clock);
}

void setServerClock(Clock clock)
{
    state().serverClock = std::move(clock);
}

void openBoard(bool modal)
{
    ModuleState& s = state();
    auto board = std::make_unique<TF_RecebimentoGado>();
    F_RecebimentoGado = board.get();
    if (!modal) {
        // Closing a modeless board just hides it; the object stays until releaseOwnedWindows
        // deletes it.
        board->setAttribute(Qt::WA_DeleteOnClose, false);
        board->show();
        s.ownedWindows.emplace_back(board.release());
        return;
    }
    // The clocks are compared for a modal board alone, and the server is asked just when no clock
    // was injected.
    const QDateTime server = now(s.serverClock, [] { return DataHoraServidor(); });
    const QDateTime local = now(s.localClock, [] { return QDateTime::currentDateTime(); });
    if (!clocksAgree(server, local)) {
        showWarning(QObject::tr("Data/hora do servidor é muito diferente do computador local."));
        return; // the board goes with `board`
    }
    board->exec();
}

void libExit()
{
    ModuleState& s = state();
    // Clear each module-wide reference before its object goes.
    F_PesquisaGlobal = nullptr;
    s.pesquisaGlobal.reset();
    F_PesquisaGlobal2 = nullptr;
    s.pesquisaGlobal2.reset();
    F_PesquisaGlobal5 = nullptr;
    s.pesquisaGlobal5.reset();
    // Nothing frees the report variant after the library is unloaded here, so it goes too.
    F_PesquisaGlobal5Report = nullptr;
    s.pesquisaGlobal5Report.reset();
    releaseErrorDialog();
    setInconsistencyReviewFactory({});
    DataModule_Library = nullptr;
    s.dataModule.reset();
    setApplicationExceptionHandler({});
    // Removes the module's own service and leaves one that was installed before the load.
    if (&MessageService::instance() == &s.messageBoxes)
        MessageService::setInstance(nullptr);
    s.loaded = false;
}

void releaseOwnedWindows()
{
    // The QPointer is null if a window was already destroyed elsewhere, and deleting null does
    // nothing.
    for (auto& w : state().ownedWindows)
        delete w.data();
    state().ownedWindows.clear();
}

} // namespace module
} // namespace tulka
