/*
 * Checks how HabilitaControles switches the input of a record window off and on again.
 * recordWindow() builds a form with controls nested in panels, a group, a tab page, a scroll area
 * and an owned dialog, and child() finds one by object name, so the names in the data rows must
 * match those given there. For each row rules() builds a new form, calls the function with false
 * and then true, and checks one of three expectations after each call. The other tests cover a
 * line edit that was already disabled and the inner parts of compound controls. The forms are
 * never shown, so the checks read properties, palettes and attributes.
 */
#include "HabilitaControles.h"
#include "widgets/TDBDateTimeEdit.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBNumEdit.h"
#include "widgets/TDateTimeEdit.h"
#include "widgets/TNumEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

using tulka::HabilitaControles;

namespace {

// A data-aware edit of the kind the record editors bind to a field.
class DataLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};

// W needs a constructor that takes the parent widget. The new widget joins the parent's layout if
// there is one, so containers get their layout before their children. The owned dialog has none,
// and its button is simply a child.
template <class W> W* add(QWidget* parent, const QString& name)
{
    auto* w = new W(parent); // owned by its parent
    w->setObjectName(name);
    if (parent->layout())
        parent->layout()->addWidget(w);
    return w;
}

// A record window: edits and buttons directly on it, in a panel, in a panel inside a
// panel, on a tab page and inside a scroll area, plus a dialog it owns.
std::unique_ptr<QWidget> recordWindow()
{
    // Owns the whole tree: destroying the form deletes every panel, page and control, and the
    // dialog too.
    auto form = std::make_unique<QWidget>();
    form->setObjectName("F_Registro");
    new QVBoxLayout(form.get());
    add<QLineEdit>(form.get(), "ED_Codigo");
    // Starts out disabled, for the test that checks that a round trip does not enable it.
    add<QLineEdit>(form.get(), "ED_Desligado")->setEnabled(false);
    add<QLabel>(form.get(), "L_Codigo")->setText("Código");
    add<QTextEdit>(form.get(), "M_Observacao");
    add<QPlainTextEdit>(form.get(), "M_Historico");
    add<QDoubleSpinBox>(form.get(), "NE_Peso");
    add<QDateEdit>(form.get(), "DE_Emissao");
    // The module's own edits derive from the line edit but go by their kind.
    add<tulka::TNumEdit>(form.get(), "NumEdit1");
    add<tulka::TDateTimeEdit>(form.get(), "DateEdit1");
    add<tulka::TDBEdit>(form.get(), "DBEdit1");
    auto* combo = add<QComboBox>(form.get(), "CB_Especie");
    // Only an editable combo box has a line edit inside, which innerPartsOfControlsAreLeftAlone
    // needs.
    combo->setEditable(true);
    add<QTableView>(form.get(), "G_Itens");

    auto* panel = add<QFrame>(form.get(), "Panel1");
    new QVBoxLayout(panel);
    add<QPushButton>(panel, "B_Grava");
    add<DataLineEdit>(panel, "DBE_Placa");
    add<tulka::TDBNumEdit>(panel, "DBNumEdit1");
    add<tulka::TDBDateTimeEdit>(panel, "DBDateEdit1");
    auto* inner = add<QFrame>(panel, "Panel2");
    new QVBoxLayout(inner);
    add<QToolButton>(inner, "SB_Pesquisa");
    add<QCheckBox>(inner, "CK_Fornecedor");

    auto* group = add<QGroupBox>(form.get(), "RG_Sexo");
    new QVBoxLayout(group);
    add<QRadioButton>(group, "RB_Macho");
    add<QRadioButton>(group, "RB_Femea");

    auto* tabs = add<QTabWidget>(form.get(), "PC_Abas");
    auto* page = new QWidget;
    page->setObjectName("TS_Pagina");
    new QVBoxLayout(page);
    tabs->addTab(page, "Página"); // the tab widget owns the page
    add<QLineEdit>(page, "ED_NaAba");
    add<QPushButton>(page, "B_NaAba");

    auto* scroll = add<QScrollArea>(form.get(), "SA_Rolagem");
    auto* content = new QWidget;
    content->setObjectName("SA_Conteudo");
    new QVBoxLayout(content);
    scroll->setWidget(content); // the scroll area owns the content
    add<QCheckBox>(content, "CK_Rolado");

    // Although a window of its own, the dialog is a child object of the form, so a plain walk over
    // all descendants would reach its button. The "button of another window" row expects that
    // button to be left alone.
    auto* dialog = new QDialog(form.get()); // a separate window owned by the form
    dialog->setObjectName("D_Outra");
    add<QPushButton>(dialog, "B_DaOutraJanela");
    return form;
}

// What a row expects: ReadOnly switches the read-only state and background but never disables,
// Enabled follows the flag, and Untouched never gets disabled by either call.
enum class Rule
{
    ReadOnly,
    Enabled,
    Untouched
};

// The search is recursive and also reaches widgets in the owned dialog. A mistyped name stops the
// program with that name instead of passing a null pointer to the checks.
QWidget* child(QWidget* form, const QString& name)
{
    auto* w = form->findChild<QWidget*>(name);
    if (!w)
        qFatal("no widget %s", qPrintable(name));
    return w;
}

} // namespace

// Needed for Rule to travel through the data table. It stands outside the unnamed namespace
// because the macro specialises a Qt template, which has to be done at global scope.
Q_DECLARE_METATYPE(Rule)

class TestHabilitaControles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Rule>("rule");
        QTest::newRow("line edit") << "ED_Codigo" << Rule::ReadOnly;
        QTest::newRow("data-aware line edit in a panel") << "DBE_Placa" << Rule::ReadOnly;
        QTest::newRow("line edit on a tab page") << "ED_NaAba" << Rule::ReadOnly;
        QTest::newRow("data-bound text edit") << "DBEdit1" << Rule::ReadOnly;
        QTest::newRow("memo") << "M_Observacao" << Rule::Enabled;
        // These kinds derive from the line edit too, so a cast to QLineEdit alone cannot choose
        // the rule: TDBEdit turns read-only, while the numeric and date kinds are disabled.
        QTest::newRow("TNumEdit") << "NumEdit1" << Rule::Enabled;
        QTest::newRow("TDBNumEdit in a panel") << "DBNumEdit1" << Rule::Enabled;
        QTest::newRow("TDateTimeEdit") << "DateEdit1" << Rule::Enabled;
        QTest::newRow("TDBDateTimeEdit in a panel") << "DBDateEdit1" << Rule::Enabled;
        QTest::newRow("plain memo") << "M_Historico" << Rule::Enabled;
        QTest::newRow("numeric edit") << "NE_Peso" << Rule::Enabled;
        QTest::newRow("date edit") << "DE_Emissao" << Rule::Enabled;
        QTest::newRow("combo box") << "CB_Especie" << Rule::Enabled;
        QTest::newRow("grid") << "G_Itens" << Rule::Enabled;
        QTest::newRow("button in a panel") << "B_Grava" << Rule::Enabled;
        QTest::newRow("tool button in a panel in a panel") << "SB_Pesquisa" << Rule::Enabled;
        QTest::newRow("check box in a panel in a panel") << "CK_Fornecedor" << Rule::Enabled;
        QTest::newRow("radio button in a group") << "RB_Femea" << Rule::Enabled;
        QTest::newRow("button on a tab page") << "B_NaAba" << Rule::Enabled;
        QTest::newRow("check box in a scroll area") << "CK_Rolado" << Rule::Enabled;
        QTest::newRow("label") << "L_Codigo" << Rule::Untouched;
        // Qt disables the descendants of a disabled widget, so switching off a container would
        // also disable the line edits inside it, which have to stay enabled.
        QTest::newRow("panel") << "Panel1" << Rule::Untouched;
        QTest::newRow("group") << "RG_Sexo" << Rule::Untouched;
        QTest::newRow("tabs") << "PC_Abas" << Rule::Untouched;
        QTest::newRow("button of another window") << "B_DaOutraJanela" << Rule::Untouched;
    }
    void rules()
    {
        QFETCH(QString, name);
        QFETCH(Rule, rule);
        auto form = recordWindow();
        QWidget* w = child(form.get(), name);
        // The application's palette for this widget's class, not the widget's own, so it remains a
        // fixed reference while the calls recolour the widget.
        const QPalette app = QApplication::palette(w);

        // False comes first so that the true step tests restoring a window that has really been
        // locked.
        for (bool enable : {false, true}) {
            HabilitaControles(form.get(), enable);
            const QString step = QString("%1 after %2").arg(name, enable ? "true" : "false");
            switch (rule) {
            case Rule::ReadOnly: {
                auto* edit = qobject_cast<QLineEdit*>(w);
                // A read-only edit stays enabled, so its text can still be selected and copied.
                QVERIFY2(edit->isEnabled(), qPrintable(step));
                QCOMPARE(edit->isReadOnly(), !enable);
                // A locked box takes the palette's button colour as its background and gets the
                // normal base colour back when unlocked.
                QCOMPARE(edit->palette().color(QPalette::Base),
                         app.color(enable ? QPalette::Base : QPalette::Button));
                break;
            }
            case Rule::Enabled:
                // The attribute is set by setEnabled(false) on the widget itself, whereas
                // isEnabled() also reflects its parents. The negation binds before the comparison:
                // with enable false the attribute must be set, with true it must be clear.
                QVERIFY2(!w->testAttribute(Qt::WA_ForceDisabled) == enable, qPrintable(step));
                break;
            case Rule::Untouched:
                QVERIFY2(!w->testAttribute(Qt::WA_ForceDisabled), qPrintable(step));
                break;
            }
        }
    }

    // Read-only and enabled are separate states of a line edit, and only the first may change.
    // Enabling everything on the way back would open a box that its window had deliberately shut.
    void enabledStateOfLineEditsIsNotTouched()
    {
        auto form = recordWindow();
        auto* desligado = qobject_cast<QLineEdit*>(child(form.get(), "ED_Desligado"));
        HabilitaControles(form.get(), false);
        QVERIFY(desligado->isReadOnly());
        HabilitaControles(form.get(), true);
        QVERIFY(!desligado->isReadOnly());
        QVERIFY(!desligado->isEnabled()); // disabled by its window, and it stays so
    }

    void innerPartsOfControlsAreLeftAlone()
    {
        // A spin box or an editable combo is one control: its own line edit is not a
        // box of the record, so it must not stay read-only or grey after a round trip.
        auto form = recordWindow();
        auto* combo = qobject_cast<QComboBox*>(child(form.get(), "CB_Especie"));
        auto* peso = qobject_cast<QDoubleSpinBox*>(child(form.get(), "NE_Peso"));
        auto* grid = qobject_cast<QTableView*>(child(form.get(), "G_Itens"));
        HabilitaControles(form.get(), false);
        // The combo box is disabled as a whole, so its inner edit needs no lock of its own.
        QVERIFY(!combo->lineEdit()->isReadOnly());
        QVERIFY(!peso->findChild<QLineEdit*>()->isReadOnly());
        // The header is off only through its grid and carries no disabled mark of its own.
        QVERIFY(!grid->horizontalHeader()->testAttribute(Qt::WA_ForceDisabled));
        HabilitaControles(form.get(), true);
        QVERIFY(combo->isEnabled());
        QVERIFY(!combo->lineEdit()->isReadOnly());
        // Compares with the application's colour for the inner edit's class, so a grey background
        // left over from the locked state would show up here.
        QCOMPARE(combo->lineEdit()->palette().color(QPalette::Base),
                 QApplication::palette(combo->lineEdit()).color(QPalette::Base));
    }
};

// The moc output is included after the classes because they use Q_OBJECT inside a .cpp; without it
// their meta-object code would be missing at link time.
QTEST_MAIN(TestHabilitaControles)

#include "tst_habilitacontroles.moc"
