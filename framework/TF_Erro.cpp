/*
 * Turns an exception into a modal dialog with readable wording, keeping the raw text aside for the
 * clipboard. Translate chooses the route: accounting refusals go to a review list, module and
 * database refusals bring their own wording, and the rest passes through showMessage to
 * serverWording. createErrorDialog must run before the installed handler is useful, because that
 * handler rethrows while F_Erro is null. The dialog runs its own event loop, so a second error can
 * arrive while the first is displayed; m_showing detects that.
 */
#include "TF_Erro.h"

#include "Database.h"
#include "Guarded.h"
#include "InconsistencyReview.h"
#include "Query.h"
#include "RecusaBanco.h"
#include "Transaction.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>

namespace tulka {

TF_Erro* F_Erro = nullptr;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QColor kNavy(0x00, 0x00, 0x80);

// Pairs are replaced before single returns: "a\r\nb" becomes "a\nb", whereas the reverse order
// would give "a\n\nb".
QString withLineFeeds(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString withCrLf(const QString& text)
{
    // Normalising first keeps an existing "\r\n" from growing into "\r\r\n".
    return withLineFeeds(text).replace(u'\n', kCrLf);
}

// The dialog's background: white, a navy frame and a shaded strip at the left.
QPixmap backgroundPicture(const QSize& size)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter p(&picture);
    QLinearGradient shade(0, 0, 0, size.height());
    shade.setColorAt(0, kNavy);
    shade.setColorAt(1, QColor(0x46, 0x82, 0xb4));
    p.fillRect(QRect(0, 0, 140, size.height()), shade);
    p.setPen(QPen(kNavy, 1));
    // A one-pixel outline covers one pixel more than the rectangle's size, so 479 x 208 is drawn
    // as 478 x 207 to keep the right and bottom edges inside the picture.
    p.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));
    return picture;
}

} // namespace

// Image1 is created first and covers the whole dialog, so the widgets created after it stack above
// it. The fixed size and the hand-set geometries belong together: changing one means changing the
// others.
TF_Erro::TF_Erro(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(479, 208);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 479, 208);
    Image1->setPixmap(backgroundPicture(size()));
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(285, 8, 53, 57);
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette memoPal = Memo1->palette();
    memoPal.setColor(QPalette::Text, kNavy);
    memoPal.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memoPal);
    QFont memoFont = Memo1->font();
    memoFont.setBold(false);
    Memo1->setFont(memoFont);

    SpeedButton1 = new QPushButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setFlat(true);
    SpeedButton1->setAutoDefault(false);
    // Without focus on the button, the keyboard stays in Memo1, where the text can be selected;
    // Enter is handled by the Fechar1 shortcut.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    QFont buttonFont = SpeedButton1->font();
    buttonFont.setBold(true);
    SpeedButton1->setFont(buttonFont);
    QPalette buttonPal = SpeedButton1->palette();
    buttonPal.setColor(QPalette::ButtonText, kNavy);
    SpeedButton1->setPalette(buttonPal);
    connect(SpeedButton1, &QPushButton::clicked, this, &TF_Erro::SpeedButton1Click);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QString());
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    connectGuarded(Copiarinformaestcnicas1, &QAction::triggered, this,
                   [this](bool) { Copiarinformaestcnicas1Click(); });
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    // An action that sits only in a popup menu has no live shortcut in the window. Adding it to
    // the dialog too makes Return and the keypad's Enter close it.
    addAction(Fechar1);
    connect(Fechar1, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });

    // Comes last because it sets texts on the button and the actions created above.
    retranslate();
}

void TF_Erro::retranslate()
{
    setWindowTitle(tr("Mensagem"));
    SpeedButton1->setText(tr("&OK"));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

void TF_Erro::SpeedButton1Click()
{
    accept();
}

QString TF_Erro::technicalBlock() const
{
    // With "A" on screen and "B" as raw text, the block is heading, A, empty line, heading, B,
    // with a line end after the last one too. A text of several lines keeps its own breaks.
    const QStringList lines{QStringLiteral("****** Mensagem Exibida ******"), withCrLf(Memo1->toPlainText()),
                            QString(), QStringLiteral("****** Mensagem Técnica ******"),
                            withCrLf(sMensagemTecnica)};
    QString block;
    for (const QString& line : lines)
        block += line + kCrLf;
    return block;
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    QGuiApplication::clipboard()->setText(technicalBlock());
}

// The error must not be null, since it is rethrown below to find its type. The CTB_ONLINE test
// comes before the type tests, so a matching text takes the accounting route whatever its
// exception class.
void TF_Erro::Translate(QObject* sender, std::exception_ptr error)
{
    Q_UNUSED(sender);
    const QString message = exceptionMessage(error);
    if (message.contains(QLatin1String("CTB_ONLINE"))) {
        processAccountingInconsistencies();
        return;
    }
    // The module's own refusals are worded already, and so are the database's refusals a
    // user's action can cause (in the session's language); the server words everything else.
    QString shown;
    // Rethrowing is how the type behind an exception_ptr is found. For other types the empty
    // handler leaves the wording empty, which tells showMessage to ask serverWording.
    try {
        std::rethrow_exception(error);
    } catch (const Refusal&) {
        shown = userMessage(error);
    } catch (const DbError& e) {
        shown = palavrasDaRecusa(e);
    } catch (...) {
    }
    if (m_showing) {
        // An error raised while this one is on screen (a timer's handler): it gets a dialog
        // of its own rather than overwriting the text the user is reading.
        TF_Erro another;
        // The call blocks until the user closes this dialog, so a local object lives long enough.
        another.showMessage(message, shown);
        return;
    }
    showMessage(message, shown);
}

void TF_Erro::showMessage(const QString& rawMessage, const QString& wording)
{
    // The raw text is stored unchanged; line ends are converted only in what is shown and in what
    // is copied.
    sMensagemTecnica = rawMessage;
    Memo1->setPlainText(withLineFeeds(wording.isEmpty() ? serverWording(rawMessage) : wording));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_showing = true;
    // The guard resets the flag even if exec is left by an exception; otherwise later errors would
    // be taken for nested ones.
    const auto done = qScopeGuard([this] { m_showing = false; });
    Memo1->setFocus();
    exec();
}

// Goes from the cheapest answer to the dearest: a fixed text for a blank message, the client's own
// wording, then a query. If the query fails or returns no row, the raw message comes back, so a
// failed translation does not replace the original error.
QString TF_Erro::serverWording(const QString& rawMessage)
{
    if (rawMessage.trimmed().isEmpty())
        return tr("Erro desconhecido");
    // A lost connection is worded by the client: asking the server would only reconnect first.
    if (const QString own = DbError::clientWording(rawMessage); !own.isEmpty())
        return own;
    // The server cannot take a NUL character in a text; everything else travels as it is.
    QString forServer = rawMessage;
    forServer.remove(QChar(u'\0'));
    try {
        Query q;
        q.setObjectName(QStringLiteral("Q_MensagemErro"));
        q.setSql(QStringList{QStringLiteral("select pkg_erro.mensagem_erro(:1) mensagem")});
        q.paramByName(QStringLiteral("1")).setAsString(forServer);
        q.open();
        if (q.isEmpty())
            return rawMessage;
        return q.fieldByName(QStringLiteral("mensagem"))->asString();
    } catch (...) {
        // The connection that just failed may be the one the translation needs: the user
        // still reads what went wrong, in its raw form.
        return rawMessage;
    }
}

// Runs the statements in list order inside one transaction. An exception from any of them skips
// the commit.
void TF_Erro::runAccountingStatement(const QStringList& statements)
{
    Database& db = Database::byName(QStringLiteral("Data_Base"));
    Transaction transaction(db);
    for (const QString& statement : statements) {
        Query q;
        q.setSql(QStringList{statement});
        q.execSql();
    }
    transaction.commit();
}

// Records the inconsistencies, shows them if there are any, then clears them. If the recording
// itself throws, neither the review nor the clearing runs.
void TF_Erro::processAccountingInconsistencies()
{
    runAccountingStatement({QStringLiteral("CALL pkg_inconsistencia_contabil.grava_inconsistencia()")});
    // Holds a failure of the review until the clearing has run. If both fail, the first is the one
    // reported.
    std::exception_ptr failure;
    try {
        const std::unique_ptr<InconsistencyReview> review = createInconsistencyReview();
        Dataset& list = review->inconsistencies();
        // Closing before opening makes the list read the records just written. An empty list opens
        // no window, but the clearing still follows.
        list.close();
        list.open();
        if (!list.isEmpty())
            review->showModal();
    } catch (...) {
        failure = std::current_exception();
    }
    // The review is released by now; the records of this refusal are cleared in any case.
    try {
        runAccountingStatement({QStringLiteral("CALL pkg_inconsistencia_contabil.zera_inconsistencia()"),
                                QStringLiteral("DELETE FROM tulka_fis.inconsistencia_contabilizacao")});
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}

// A repeated call keeps the existing dialog. QApplication must already exist, as for any widget.
void createErrorDialog()
{
    if (!F_Erro)
        F_Erro = new TF_Erro; // top-level; freed by releaseErrorDialog
}

void installErrorTranslator()
{
    // F_Erro is read at each error instead of being captured, so the handler follows a later
    // creation or release.
    setApplicationExceptionHandler([](QObject* sender, std::exception_ptr error) {
        if (!F_Erro)
            std::rethrow_exception(error); // no dialog: the raw text is shown instead
        F_Erro->Translate(sender, error);
    });
}

// The handler goes first and the pointer is cleared before the delete, so an error raised during
// destruction cannot reach a half-destroyed dialog. Calling it with no dialog is harmless.
void releaseErrorDialog()
{
    setApplicationExceptionHandler({});
    TF_Erro* dialog = F_Erro;
    F_Erro = nullptr;
    delete dialog;
}

} // namespace tulka
