// tulka-integracao: the administrator's command for the integration API's log. Lists
// the calls of a production line still to be resolved (failed, or made off-line during
// a contingency) and replays them on-line.
//
// Exit codes: 0 done (or nothing to do), 1 some replay failed, 2 wrong use or refused,
// 3 no database connection.
#include "Database.h"
#include "DbError.h"
#include "Reenvio.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

using namespace tulka;
using namespace tulka::integracao;

namespace {

// An empty string gives an invalid date and leaves `ok` alone, which Filtro reads as an open end
// of the period. `ok` is only ever and-ed, so a bad --de stays recorded when a good --ate is
// parsed after it.
QDate data(const QString& s, bool* ok)
{
    if (s.isEmpty())
        return {};
    const QDate d = QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
    // Two forms are accepted: 31/12/2024 matches the first, 2024-12-31 falls through to ISO.
    // 31/02/2024 matches neither, so the date is invalid and `ok` turns false.
    const QDate iso = d.isValid() ? d : QDate::fromString(s, Qt::ISODate);
    *ok = *ok && iso.isValid();
    return iso;
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when Resultado grows. The final return only serves a value outside the enumeration.
QString palavra(Resultado r)
{
    switch (r) {
    case Resultado::Resolvido:
        return QStringLiteral("Resolvido");
    case Resultado::Falhou:
        return QStringLiteral("FALHOU");
    case Resultado::JaResolvido:
        return QStringLiteral("já resolvido");
    case Resultado::Simulado:
        return QStringLiteral("seria reenviado");
    case Resultado::Dispensado:
        return QStringLiteral("dispensado");
    case Resultado::EmAndamento:
        return QStringLiteral("em andamento noutra sessão, deixado a ela");
    }
    return {};
}

} // namespace

// Arguments are checked in full before the database is opened, so wrong use ends with 2 without a
// connection. Then the rows are chosen, and the same list is either printed or replayed.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tulka-integracao"));
    // Results go to stdout, while refusals and errors go to stderr, so a listing can be redirected
    // without messages mixed in.
    QTextStream out(stdout), err(stderr);
    QCommandLineParser p;
    // The help repeats the argument forms and exit codes enforced below; change them together.
    p.setApplicationDescription(QStringLiteral(
        "Pendências da QuendralAPI no log de integração.\n"
        "  listar   --linha N [--de DATA] [--ate DATA] [--situacao falha|offline]\n"
        "  reenviar ID [ID...] | reenviar --contingencia N | reenviar --linha N [--de/--ate/--situacao]\n"
        "A senha vem só do arquivo de senhas do PostgreSQL (~/.pgpass ou PGPASSFILE).\n"
        "Saída: 0 feito, 1 algum reenvio falhou, 2 uso incorreto ou recusado, 3 sem conexão."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("comando"), QStringLiteral("listar ou reenviar"));
    p.addOption({QStringLiteral("host"), QStringLiteral("Servidor do banco."), QStringLiteral("host")});
    p.addOption({QStringLiteral("porta"), QStringLiteral("Porta do banco."), QStringLiteral("porta")});
    p.addOption({QStringLiteral("banco"), QStringLiteral("Nome do banco."), QStringLiteral("nome")});
    p.addOption({QStringLiteral("usuario"), QStringLiteral("Usuário do banco."), QStringLiteral("nome")});
    p.addOption({QStringLiteral("linha"), QStringLiteral("Linha de produção."), QStringLiteral("id")});
    p.addOption(
        {QStringLiteral("de"), QStringLiteral("A partir do dia (dd/mm/aaaa)."), QStringLiteral("data")});
    p.addOption({QStringLiteral("ate"), QStringLiteral("Até o dia, inclusive (dd/mm/aaaa)."),
                 QStringLiteral("data")});
    p.addOption({QStringLiteral("situacao"), QStringLiteral("falha ou offline (sem: todas as pendentes)."),
                 QStringLiteral("situacao")});
    p.addOption({QStringLiteral("contingencia"),
                 QStringLiteral("Reenvia as pendências de um período de contingência encerrado."),
                 QStringLiteral("id")});
    p.addOption({QStringLiteral("simular"), QStringLiteral("Mostra o que seria reenviado, sem enviar.")});
    // process() ends the program by itself on --help or on an unknown option, so the code below
    // sees only declared options.
    p.process(app);

    const QStringList args = p.positionalArguments();
    // value(0) is empty when no argument was given, which fails the check below just like an
    // unknown command.
    const QString comando = args.value(0);
    if (comando != QLatin1String("listar") && comando != QLatin1String("reenviar")) {
        err << "Informe o comando: listar ou reenviar (--help para ajuda)." << Qt::endl;
        return 2;
    }
    bool ok = true;
    Filtro f;
    // toLongLong() also reports failure for the empty string of an absent option, hence the reset
    // of `ok` when --linha was not given. The reset must come before the dates, or it would wipe
    // out their errors.
    f.linha = p.value(QStringLiteral("linha")).toLongLong(&ok);
    if (!p.isSet(QStringLiteral("linha")))
        ok = true;
    f.de = data(p.value(QStringLiteral("de")), &ok);
    f.ate = data(p.value(QStringLiteral("ate")), &ok);
    f.situacao = p.value(QStringLiteral("situacao")).toLower();
    if (!ok || !(f.situacao.isEmpty() || f.situacao == QLatin1String("falha") ||
                 f.situacao == QLatin1String("offline"))) {
        err << "Linha, data ou situação inválida." << Qt::endl;
        return 2;
    }
    // Every argument after the command must be a whole number. The list is parsed completely
    // before anything is sent, so `reenviar 12 1x` replays neither row.
    QList<qint64> ids;
    for (const QString& a : args.mid(1)) {
        bool idOk = false;
        ids << a.toLongLong(&idOk);
        if (!idOk) {
            err << "Registro inválido: " << a << Qt::endl;
            return 2;
        }
    }
    const bool porContingencia = p.isSet(QStringLiteral("contingencia"));
    // The three ways to choose calls are added up as 0 or 1 and must total exactly 1. `reenviar 12
    // --linha 3` gives 2 and a bare `reenviar` gives 0; both are refused.
    if ((comando == QLatin1String("listar") && !p.isSet(QStringLiteral("linha"))) ||
        (comando == QLatin1String("reenviar") &&
         int(!ids.isEmpty()) + int(porContingencia) + int(p.isSet(QStringLiteral("linha"))) != 1)) {
        err << "listar pede --linha; reenviar pede registros, --contingencia ou --linha (um deles)."
            << Qt::endl;
        return 2;
    }

    // Never a password from the environment or the command line: libpq's password file only.
    qunsetenv("PGPASSWORD");
    Database db(QStringLiteral("Data_Base"));
    QStringList params;
    // Only options actually given become KEY=value entries; an absent one is left out rather than
    // passed empty.
    const auto param = [&](const char* option, const char* name) {
        if (p.isSet(QLatin1String(option)))
            params << QLatin1String(name) + u'=' + p.value(QLatin1String(option));
    };
    param("host", "HOST");
    param("porta", "PORT");
    param("banco", "DATABASE NAME");
    param("usuario", "USER NAME");
    db.setParams(params);
    // The connection is opened here, ahead of any query, so that failing to connect has its own
    // message and exit code 3.
    try {
        db.connection();
    } catch (const DbError& e) {
        err << "Sem conexão com o banco: " << e.message() << Qt::endl;
        return 3;
    }

    try {
        QList<Pendencia> lista;
        QString recusa;
        if (!ids.isEmpty())
            lista = dosRegistros(db, ids, &recusa);
        else if (porContingencia)
            lista = daContingencia(db, p.value(QStringLiteral("contingencia")).toLongLong(), &recusa);
        else
            lista = listar(db, f);
        // A refusal stops the command before the first replay, even if some of the requested rows
        // were found.
        if (!recusa.isEmpty()) {
            err << recusa << Qt::endl;
            return 2;
        }
        if (comando == QLatin1String("listar")) {
            out << "registro\tdata\trecurso\toperação\tchave\tsituação\tcontingência\tmensagem" << Qt::endl;
            // The first column is the number that `reenviar ID` takes.
            for (const Pendencia& x : lista)
                out << x.idLog << '\t' << x.quando << '\t' << x.recurso << '\t' << x.identificador << '\t'
                    << x.chave << '\t' << x.situacao << '\t' << x.contingencia << '\t' << x.mensagem.left(120)
                    << Qt::endl;
            out << lista.size() << " pendência(s)." << Qt::endl;
            return 0;
        }
        if (lista.isEmpty()) {
            out << "Nada a reenviar." << Qt::endl;
            return 0;
        }
        // The callback runs after each call and Qt::endl flushes, so progress shows while a long
        // list is still being replayed.
        const Totais t = reenviar(db, lista, p.isSet(QStringLiteral("simular")),
                                  [&](int n, int total, const Pendencia& x, Resultado r, const QString& msg) {
                                      out << '[' << n << '/' << total << "] " << x.idLog << ' '
                                          << x.identificador << ' ' << x.chave << ": " << palavra(r);
                                      // simplified() folds line breaks and runs of spaces, keeping
                                      // each call on one output line.
                                      if (!msg.isEmpty())
                                          out << " - " << msg.simplified().left(200);
                                      out << Qt::endl;
                                  });
        out << t.resolvidos << " resolvido(s), " << t.falhas << " falha(s), " << t.ignorados
            << " já resolvido(s) ou em andamento, " << t.dispensados << " dispensado(s)." << Qt::endl;
        // Only failures give 1. Calls skipped or dispensed count as done: 3 resolved and 1 held by
        // another session still ends with 0.
        return t.falhas > 0 ? 1 : 0;
    } catch (const DbError& e) {
        err << e.message() << Qt::endl;
        // SQLSTATE class 08 is a connection exception, so a connection lost midway is reported as
        // 3, like one that never opened; other database errors give 1.
        return e.sqlState().startsWith(QLatin1String("08")) ? 3 : 1;
    }
}
