// Every window of a truck's receiving, opened from the board in Portuguese, Spanish and English
// on a screen of 1366×768 (the offscreen platform given that size, with title bars): each one's
// frame is on the screen, title bar included, and Tab goes through the boxes that can be typed
// into as they read, top to bottom and left to right; no grid cell is cut while its grid has
// room, nor a weight display's text. TULKA_TELAS=folder keeps a picture
// of each window there.
#include "DBGrid.h"
#include "DBGridDelegate.h"
#include "Database.h"
#include "Guarded.h"
#include "JanelasModais.h"
#include "Jornada.h"
#include "LanguageDispatcher.h"
#include "PlantaJornada.h"
#include "ReceivingFixture.h"
#include "ScaleWiring.h"
#include "ScriptedMessages.h"
#include "TF_Erro.h"
#include "TF_FiltroGlobal2.h"
#include "TF_OrdemCompraDetalheNFP.h"
#include "TF_OrdemCompraDetalheNFPItem.h"
#include "TF_RecebimentoGado.h"
#include "TF_RecebimentoGadoDetalhe.h"
#include "TF_RecebimentoGadoDetalheRecebimento.h"
#include "TF_RecebimentoGadoDetalheRecebimentoPesagem.h"
#include "TestDatabase.h"
#include "VisorPeso.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "widgets/FocoControle.h"
#include "widgets/TSpeedButton.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <libpq-fe.h>

using namespace tulka;
using tulka::test::ScriptedMessages;
using tulka::test::TestDatabase;

namespace {

// The name a problem line and m_vistas use for a widget. One without an object name goes by its
// class, so the list of windows expected at the end matches a window by its object name where it
// has one.
QString nome(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The boxes Tab reaches in a window, in the order it reaches them, found without moving the focus.
QList<QWidget*> cadeiaTab(QWidget* janela)
{
    // The focus chain is a ring over the window's widgets, so the walk ends when it comes back to
    // the window itself. The cap of 2000 steps keeps a chain that does not return there from
    // hanging the test.
    QList<QWidget*> cadeia;
    QWidget* w = janela;
    for (int guarda = 0; guarda < 2000; ++guarda) {
        w = w->nextInFocusChain();
        if (!w || w == janela)
            break;
        // Visibility is asked relative to the window, so boxes on a tab page that is not in front
        // are left out: a page's Tab order is checked only if that page was brought forward before
        // confere ran. A widget with a focus proxy is skipped because the proxy takes the focus
        // for it.
        if (w->window() != janela || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() ||
            !w->isVisibleTo(janela) || !w->isEnabled() || passaPorCima(w))
            continue;
        cadeia << w;
    }
    return cadeia;
}

// Boxes sit in different parents, whose own coordinates cannot be compared, so each rectangle is
// moved to the window's coordinates before confere looks at the order.
QRect naJanela(const QWidget* w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// Activates the window first, as focus and key handling depend on the active window, and waits up
// to two seconds for it. The wait's result is not looked at: the click is sent either way.
void clica(QWidget* w)
{
    w->window()->activateWindow();
    QTest::qWaitFor([w] { return w->window()->isActiveWindow(); }, 2000);
    QTest::mouseClick(w, Qt::LeftButton);
}

// Changes page with a click in the middle of the tab, as a user would, so whatever the window does
// on a page change runs too.
void clicaAba(QTabWidget* abas, QWidget* pagina)
{
    QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {},
                      abas->tabBar()->tabRect(abas->indexOf(pagina)).center());
}

} // namespace

// Problems are gathered in m_problemas rather than failing at once, so a single run of a language
// reports all the windows that went wrong. The row fails at its end, once the whole path has been
// walked.
class TestTelas : public QObject, tulka::test::ReceivingFixture
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // A server login that initTestCase creates and cleanupTestCase drops; the journey signs in
    // with it. Both values go into the SQL text as they are, so neither may hold a quote.
    QString m_login, m_senha = QStringLiteral("senha.das-telas-3");
    QStringList m_problemas;
    // Names of the windows checked in this language. A window that never opened raises no problem,
    // so the test compares this set with the names it expects.
    QSet<QString> m_vistas;
    // The data row's tag, used in the pictures' file names so that one language does not overwrite
    // another's.
    QString m_idioma;

    // The window as the user sees it: on the screen, and its Tab order as it reads.
    void confere(QWidget* janela, const QString& onde)
    {
        const QString n = nome(janela);
        m_vistas << n;
        const QRect tela = janela->screen()->availableGeometry();
        if (!tela.contains(janela->frameGeometry()))
            m_problemas << QStringLiteral("%1 (%2): the frame %3,%4 %5x%6 is not within the screen %7x%8")
                               .arg(n, onde)
                               .arg(janela->frameGeometry().x())
                               .arg(janela->frameGeometry().y())
                               .arg(janela->frameGeometry().width())
                               .arg(janela->frameGeometry().height())
                               .arg(tela.width())
                               .arg(tela.height());
        // Each box is compared with the one before it, so a window with one box or none passes.
        const QList<QWidget*> cadeia = cadeiaTab(janela);
        for (qsizetype i = 1; i < cadeia.size(); ++i) {
            const QRect a = naJanela(cadeia[i - 1]), b = naJanela(cadeia[i]);
            // The next box must start at or below the middle of the last one, or stand on the same
            // row further right. With a at top 100 and height 24, its middle is 111: a box with
            // top 111 counts as below. One with top 104 and height 20 has its middle at 113,
            // within 12 of 111, so it passes if its left edge is further right. A box on that row
            // to the left is reported.
            const bool abaixo = b.top() >= a.center().y();
            const bool aoLado = qAbs(b.center().y() - a.center().y()) <= qMax(a.height(), b.height()) / 2 &&
                                b.left() > a.left();
            if (!abaixo && !aoLado)
                m_problemas << QStringLiteral("%1 (%2): Tab goes from %3 back to %4")
                                   .arg(n, onde, nome(cadeia[i - 1]), nome(cadeia[i]));
        }
        cortados(janela, n, onde);
        // With the variable unset or empty no picture is made. The grab draws the window's
        // contents without its title bar, and a window checked again under the same step name
        // replaces its earlier picture.
        if (const QByteArray pasta = qgetenv("TULKA_TELAS"); !pasta.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(pasta));
            janela->grab().save(
                QStringLiteral("%1/%2-%3-%4.png").arg(QString::fromLocal8Bit(pasta), m_idioma, n, onde));
        }
    }
    // Texts cut short: a grid's cell while the grid has room to spare (without room the widest
    // columns give way by design), and a weight display's text.
    void cortados(QWidget* janela, const QString& n, const QString& onde)
    {
        for (DBGrid* g : janela->findChildren<DBGrid*>()) {
            if (!g->isVisibleTo(janela) || !g->datasetModel())
                continue;
            const QAbstractItemModel* m = g->model();
            int larguras = 0;
            // Hidden columns count as zero. Visible columns adding up to 600 in a viewport of 600
            // leave nothing to spare and the grid is skipped; with 601 its cells are checked.
            for (int c = 0; c < m->columnCount(); ++c)
                larguras += g->isColumnHidden(c) ? 0 : g->columnWidth(c);
            if (larguras >= g->viewport()->width())
                continue;
            // The delegate's margins either side and the grid line, as the column is sized.
            const int margem = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) +
                               (g->showGrid() ? 1 : 0);
            const auto* delegado = qobject_cast<DBGridDelegate*>(g->itemDelegate());
            // At most the first 20 rows are measured, so a text cut further down is not reported.
            for (int r = 0; r < qMin(m->rowCount(), 20); ++r)
                for (int c = 0; c < m->columnCount(); ++c) {
                    const QModelIndex i = m->index(r, c);
                    const QString texto = i.data().toString();
                    // The font is worked out per cell, because a model can give a cell a wider
                    // font than the grid's own.
                    const QFont f = DBGridDelegate::cellFont(i.data(Qt::FontRole), g->font());
                    const int largura =
                        delegado ? delegado->textWidth(texto, f) : QFontMetrics(f).horizontalAdvance(texto);
                    // Cells that carry a check state are left out of the comparison. For the rest,
                    // with a style margin of 2 and a grid line, margem is 2 * (2 + 1) + 1 = 7: a
                    // text 90 wide fits a column of 97 and is reported in one of 96.
                    if (!g->isColumnHidden(c) && i.data(Qt::CheckStateRole).isNull() &&
                        largura + margem > g->columnWidth(c))
                        m_problemas << QStringLiteral("%1 (%2): %3 cuts \"%4\" in a column %5 wide")
                                           .arg(n, onde, nome(g), texto)
                                           .arg(g->columnWidth(c));
                }
        }
        // The text is measured against the contents rectangle, which leaves out the display's
        // frame; a text exactly as wide as it still fits.
        for (VisorPeso* v : janela->findChildren<VisorPeso*>())
            if (v->isVisibleTo(janela) &&
                QFontMetrics(v->fonteDoTexto()).horizontalAdvance(v->text()) > v->contentsRect().width())
                m_problemas << QStringLiteral("%1 (%2): %3 cuts \"%4\"").arg(n, onde, nome(v), v->text());
    }
    void confereTodas(const QString& onde)
    {
        // Lets pending layout and show events run first, so the geometry read below is the one on
        // screen. A window that stays open is checked again at each step, under that step's name.
        QApplication::processEvents();
        for (QWidget* w : e2e::janelasVisiveis())
            confere(w, onde);
    }
    // "Sair" without keeping anything.
    void sai(TF_DetailGrid5* w)
    {
        // The answer has to be queued before the click, since the question comes up while the
        // click is being handled. Clearing afterwards keeps an unused "No" from answering a later
        // window's question.
        messages->answers = {MessageAnswer::No};
        clica(w->B_Sair);
        messages->answers.clear();
    }

    // The windows the truck's journey does not open, from the windows it left on screen.
    void foraDoCaminho(TF_RecebimentoGadoDetalhe* d)
    {
        using namespace e2e;
        TF_RecebimentoGado* quadro = nullptr;
        for (QWidget* w : janelasVisiveis())
            if (auto* q = qobject_cast<TF_RecebimentoGado*>(w))
                quadro = q;
        // The invoice and one of its items.
        clicaAba(d->PageControl1, d->TabNotaFiscal);
        // Each step checks its window while it is open, opens the next from inside it and closes
        // its own last, so the windows go innermost first.
        abreModais([&] { clica(d->SpeedButton1); },
                   {etapa<TF_OrdemCompraDetalheNFP>([&](TF_OrdemCompraDetalheNFP* n) {
                       confereTodas(QStringLiteral("nota"));
                       abreModais([&] { clica(n->B_AlteraItem); },
                                  {etapa<TF_OrdemCompraDetalheNFPItem>([&](TF_OrdemCompraDetalheNFPItem* i) {
                                      confereTodas(QStringLiteral("item-nota"));
                                      sai(i);
                                  })});
                       sai(n);
                   })});
        // The receipt with a search dialog, and its items weighed by pen where the line does so.
        tdb->exec(QStringLiteral("UPDATE tulka_pcp.linha_producao SET pesagem_item_recebimento = 1"));
        clicaAba(d->PageControl1, d->TabRecebimento);
        using Editor = TF_RecebimentoGadoDetalheRecebimento;
        // The editor is checked with its transport page in front, then the items page is brought
        // forward before the weighing opens, because cadeiaTab does not see boxes on a page
        // behind.
        abreModais([&] { clica(d->SpeedButton6); }, {etapa<Editor>([&](Editor* e) {
                       clicaAba(e->PageControl1, e->TS_Transporte);
                       confereTodas(QStringLiteral("recebimento-transporte"));
                       abreModais([&] { clica(e->SB_Transportadora); },
                                  {etapa<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5* p) {
                                      confereTodas(QStringLiteral("pesquisa"));
                                      p->reject();
                                  })});
                       clicaAba(e->PageControl1, e->TS_Itens);
                       abreModais([&] { clica(e->SB_AlteraItem); },
                                  {etapa<TF_RecebimentoGadoDetalheRecebimentoPesagem>(
                                      [&](TF_RecebimentoGadoDetalheRecebimentoPesagem* p) {
                                          confereTodas(QStringLiteral("pesagem-item"));
                                          sai(p);
                                      })});
                       sai(e);
                   })});
        // The board's filter.
        if (quadro)
            abreModais([&] { clica(quadro->B_Filtro); }, {etapa<TF_FiltroGlobal2>([&](TF_FiltroGlobal2* f) {
                           confereTodas(QStringLiteral("filtro"));
                           f->reject();
                       })});
        // The error dialog.
        createErrorDialog();
        installErrorTranslator();
        // The exception is thrown inside guarded, with the dialog created and the translator
        // installed beforehand, so it travels the way a window's own error would. The dialog is
        // released afterwards, which lets the next language create it again.
        abreModais([] { guarded(nullptr, [] { throw std::runtime_error("Falha de teste"); }); },
                   {etapa<TF_Erro>([&](TF_Erro* e) {
                       confereTodas(QStringLiteral("erro"));
                       e->SpeedButton1Click();
                   })});
        releaseErrorDialog();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The checks on frames mean something only at this size, so it is verified first. A failed
        // check returns here with m_login still empty, which cleanupTestCase relies on.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
        QVERIFY(m_dir.isValid());
        // Roles are shared by the whole database server, so the process id keeps two runs at the
        // same time from claiming the same name.
        m_login = QStringLiteral("telas_%1").arg(QCoreApplication::applicationPid());
        TestDatabase admin;
        admin.exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(m_login, m_senha));
        qputenv("ClientName", "DEMO-ESTACAO");
        QFile conf(m_dir.filePath(QStringLiteral("recebimento.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("[ticket]\ndevice=%1\n")
                       .arg(m_dir.filePath(QStringLiteral("ticket.prn")))
                       .toUtf8());
        // Closing writes the text out to disk before the settings variable names the file. Its
        // ticket device is a plain file in the temporary folder, so no printer is needed.
        conf.close();
        qputenv("TULKA_SETTINGS", conf.fileName().toUtf8());
        installScaleServices();
    }
    void cleanupTestCase()
    {
        if (m_login.isEmpty()) // the case never got as far as making its login
            return;
        TestDatabase admin;
        admin.exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(m_login));
    }
    // Runs before each language, so each one starts from a freshly opened plant and empty lists,
    // and a problem found in one does not fail the next.
    void init()
    {
        abrePlanta(sqlDaPasta(QStringLiteral(TULKA_DEMO_SQL_DIR)));
        conectaModulo(tdb->connect());
        db->captureSession();
        e2e::PlantaJornada planta;
        // The same path must be given to the journey in the test below, or the plant and the
        // journey would speak of different scales.
        planta.portaBalanca = m_dir.filePath(QStringLiteral("balanca"));
        planta.urlIntegracao = QStringLiteral("http://127.0.0.1:9");
        planta.usuarioIntegracao = QStringLiteral("tulka");
        planta.senhaIntegracao = QStringLiteral("-");
        e2e::preparaPlanta(*db, planta);
        m_problemas.clear();
        m_vistas.clear();
    }
    void cleanup() { fechaPlanta(); }

    void cadaJanelaCabeNaTelaENaOrdemEmQueSeLe_data()
    {
        // The number is what setActiveLanguage takes; the row's tag names the pictures.
        QTest::addColumn<int>("idioma");
        QTest::newRow("pt") << 1;
        QTest::newRow("es") << 2;
        QTest::newRow("en") << 3;
    }
    void cadaJanelaCabeNaTelaENaOrdemEmQueSeLe()
    {
        QFETCH(int, idioma);
        m_idioma = QString::fromLatin1(QTest::currentDataTag());
        LanguageDispatcher idiomas;
        idiomas.setActiveLanguage(idioma);
        e2e::DadosJornada dados;
        dados.portaBalanca = m_dir.filePath(QStringLiteral("balanca"));
        dados.usuarioLogin = m_login;
        dados.senhaLogin = m_senha;
        dados.saida = QDir(m_dir.filePath(QStringLiteral("tickets")));
        e2e::Jornada j(dados, *messages);
        j.ultimoPasso = QStringLiteral("nota-gravada");
        // Set before percorre, which walks the path. After the last step the journey's windows are
        // still open, and foraDoCaminho needs them to reach the remaining ones.
        j.aposPasso = [&](const QString& passo) {
            confereTodas(passo);
            if (passo != j.ultimoPasso)
                return;
            for (QWidget* w : e2e::janelasVisiveis())
                if (auto* d = qobject_cast<TF_RecebimentoGadoDetalhe*>(w))
                    foraDoCaminho(d);
        };
        const QStringList caminho = j.percorre();
        // Portuguese is put back before the first check, because a failing QVERIFY2 returns at
        // once and would leave the language changed.
        idiomas.setActiveLanguage(1);
        QVERIFY2(caminho.isEmpty(), qPrintable(caminho.join('\n')));
        // Each problem gets its own warning line; the check below gives just one message for them
        // all.
        for (const QString& p : std::as_const(m_problemas))
            qWarning("%s", qPrintable(p));
        QVERIFY2(m_problemas.isEmpty(), "see the warnings above");
        for (const char* janela :
             {"F_RecebimentoGado", "F_RecebimentoGadoDetalhe", "F_RecebimentoGadoDetalhePesagem",
              "F_RecebimentoConferenciaDocumentacao", "F_LoginOrdemCompra",
              "F_RecebimentoGadoDetalheRecebimento", "F_RecebimentoGadoDetalheRecebimentoDetalhe",
              "F_RecebimentoGadoDetalheRecebimentoPesagem", "F_OrdemCompraDetalheNFP",
              "F_OrdemCompraDetalheNFPItem", "F_FiltroGlobal2", "F_Erro"})
            QVERIFY2(m_vistas.contains(QString::fromLatin1(janela)),
                     qPrintable(QStringLiteral("%1 was not seen: %2")
                                    .arg(QLatin1String(janela), QStringList(m_vistas.values()).join(' '))));
    }
};

TULKA_DATABASE_TEST_MAIN(TestTelas)
#include "tst_telas.moc"
