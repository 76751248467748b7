#pragma once

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>
#include <optional>

namespace tulka {

class Dataset;

// Routines every window uses to ask the server for one value, draw sequence numbers,
// check an electronic invoice access key and a few dataset chores. Each routine that
// touches the database runs one statement on its own short-lived query on "Data_Base"
// and leaves no cursor open, also when it throws. Database errors reach the caller
// (DbError) unless a routine says otherwise.

// The session's database login name.
QString UsuarioAtual();
// The server's current local date and time (whole seconds).
QDateTime DataHoraServidor();
// The session's current company code as an integer; Null while the session has none.
QVariant EmpresaAtual();
// "<Todas>" for a code of 0 or less (no statement runs); otherwise the company's
// legal name in upper case, empty when there is no such company.
QString NomeEmpresa(double codigoEmpresa);
// The current company's logo; none when there is no row, no picture, a picture that
// cannot be read, or any error at all.
std::optional<QImage> LogotipoEmpresa();

// The column's value in the first row whose key column equals the key, or Null when no
// row matches. Table and column names are names fixed in the program: they must be plain
// or schema-qualified SQL names ("tulka_pec.raca", "descricao") and anything else is
// refused before a statement is built. The extra condition is appended as
// "AND (condition)"; it is program text too and must never carry what a user typed.
// The key always travels as a bound parameter.
QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
                    const QVariant& chave, const QString& condicaoExtra = {});
// A column of the one-row installation settings table; Null when the table is empty.
QVariant ValorConfiguracao(const QString& coluna);
// The next number of a (schema-qualified) sequence; blanks around the name are ignored.
// Every failure reads "Sequence <name> não existe!".
double ProximoSequencial(const QString& sequencia);
// The entity's ATIVA flag: 1 active, 0 inactive or unknown.
int EntidadeAtiva(double idEntidade);
// Whether an API whose name contains nomeApi (ignoring case) has a URL and a resource
// named nomeRecurso (ignoring case).
bool ExisteRecursoApi(const QString& nomeApi, const QString& nomeRecurso);
// Whether an API with PROTHEUS in its name and a URL is registered.
bool ExisteIntegracaoProtheus();

// Resources of the outside ERP's integration console. Their names in the database are
// these names without the "ri" prefix.
enum class TRecursoIntegracaoProtheus
{
    riGRUPO,
    riFAMILIA,
    riPRODUTO,
    riRECEBIMENTOANIMAIS,
    riACERTOPECUARISTA,
    riABATE,
    riQUARTEIO,
    riDESOSSA,
    riRECLASSIFICACAO,
    riREPROCESSO,
    riINVENTARIO,
    riROMANEIOEXPEDICAO,
    riDEVOLUCAOFISICA,
    riRECEPCAOPRODUTO,
};
// "RECEBIMENTOANIMAIS" for riRECEBIMENTOANIMAIS, and so on.
QString nomeRecursoIntegracao(TRecursoIntegracaoProtheus recurso);

// Runs the server procedure the integration console registered for the resource, with the
// key and the operation letter (0 "I", 1 "U", 2 "D") and, for riRECLASSIFICACAO only, the
// extra text, all as bound parameters. Never throws: a missing resource, a registered name
// that is not a plain SQL name or any database error is shown as an information message
// and gives false.
bool ExecutaIntegracaoProtheus(TRecursoIntegracaoProtheus recurso, const QString& chave, int operacao,
                               const QString& extra = {});

// Whether the current row's utiliza_integ_api_quendral equals 1.
bool UtilizaIntegracaoApi(const Dataset& dataset);
// The current row's modo_operacao_integracao as an integer.
int ModoOperacaoIntegracao(const Dataset& dataset);

// Checks an electronic invoice access key against the typed invoice data. Empty when
// they agree; otherwise the lines to show, each ending with "\r\n". Throws DbError
// ("'x' is not a valid integer value") when a compared part of the key is not digits.
QString ValidaChaveAcesso(const QString& chaveAcesso, int codigoEstado, const QString& cnpjCpf,
                          const QDate& dataEmissao, int modelo, int serie, int numero,
                          const QString& cnpjCpfAlternativo = {});

// Whether the record being edited or inserted holds changes worth saving.
bool RegistroAlterado(const Dataset* dataset);

// Where NomeEstacao looks; tests set these, the program leaves them unset.
struct AmbienteEstacao
{
    std::optional<QString> clientName;   // unset: the environment variable ClientName
    std::optional<QString> computerName; // unset: the machine's host name
};
// The name of the workstation the user sits at, upper case: the remote-desktop client's
// name when the session has a usable one, else the computer's own name (at most 15
// characters, as the system's name buffer of 16 holds).
QString NomeEstacao(const AmbienteEstacao& ambiente = {});

// The second argument when the condition converts to true, else the third. Null counts
// as false; a value that is not a truth value (a text such as "talvez") throws DbError.
QVariant Iif(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);

} // namespace tulka
