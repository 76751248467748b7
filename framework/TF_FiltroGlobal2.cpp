/*
 * Edits a table of criteria held in memory and turns it into the condition part of a list's
 * statement. Q_Criterio holds the data: the row widgets write to it through writeField, and its
 * signals bring changes back through rebuildRows and showRow. m_building silences the widgets
 * while code fills them, and m_inRowSignal puts off a rebuild that would delete a widget still
 * emitting. Filtro runs prepare, the dialog and aplicaFiltro in that order; the last tries the new
 * statement on QryTeste before touching the list. prepare clears OK and a completed filter sets
 * it.
 */
#include "TF_FiltroGlobal2.h"

#include "Guarded.h"
#include "MemoryDataset.h"
#include "Messages.h"
#include "Query.h"
#include "StatementMarkers.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tulka {

// The widgets come first, then the dataset and its signals, and retranslate last, because it
// reaches into the labels, the buttons and Q_Criterio. The dataset is still closed at that point,
// so no row is built yet.
TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    auto* root = new QVBoxLayout(this);

    // The column headings stand over the boxes of the rows below (placed by alinhaCabecalho).
    auto* header = new QHBoxLayout;
    m_cabecalho = new QWidget(this);
    m_cabecalho->setObjectName(QStringLiteral("Cabecalho"));
    header->addWidget(m_cabecalho, 1);
    auto label = [&](const char* name) {
        auto* l = new QLabel(m_cabecalho);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    label("Label_Criterio");
    label("Label_Campo");
    label("Label_Operador");
    label("Label_Valor");
    DBNavigator1Insert = new QPushButton(QStringLiteral("+"), this);
    DBNavigator1Insert->setObjectName(QStringLiteral("DBNavigator1Insert"));
    DBNavigator1Delete = new QPushButton(QStringLiteral("−"), this);
    DBNavigator1Delete->setObjectName(QStringLiteral("DBNavigator1Delete"));
    for (QPushButton* b : {DBNavigator1Insert, DBNavigator1Delete}) {
        b->setAutoDefault(false);
        b->setFixedWidth(32);
        header->addWidget(b);
    }
    root->addLayout(header);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    DBCtrlGrid1 = new QWidget(scroll);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    m_rows = new QVBoxLayout(DBCtrlGrid1);
    // The stretch stays last in the layout: rebuildRows inserts each panel at its row number,
    // ahead of it, which keeps the rows packed at the top.
    m_rows->addStretch(1);
    scroll->setWidget(DBCtrlGrid1);
    scroll->setMinimumHeight(8 * 32);
    root->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    B_OK = new QPushButton(this);
    B_OK->setObjectName(QStringLiteral("B_OK"));
    B_Cancela = new QPushButton(this);
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    buttons->addWidget(B_OK);
    buttons->addWidget(B_Cancela);
    root->addLayout(buttons);
    connect(B_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(B_Cancela, &QPushButton::clicked, this, &QDialog::reject);

    Q_Criterio = new MemoryDataset(this);
    Q_Criterio->setObjectName(QStringLiteral("Q_Criterio"));
    // The order matters: aplicaFiltro reads these fields by position, 0 for CONECTOR to 4 for
    // VALOR2.
    for (const char* name : {"CONECTOR", "CAMPO", "OPERADOR", "VALOR1", "VALOR2"})
        Q_Criterio->addField(QString::fromLatin1(name), FieldType::Text);
    Q_Criterio->afterInsert = [this](Dataset&) {
        Q_CriterioAfterInsert();
    };
    // A row added or removed shifts the numbers of the others, and each panel has its number built
    // in, so these signals rebuild all the panels.
    connect(Q_Criterio, &Dataset::rowsReset, this, &TF_FiltroGlobal2::rebuildRows);
    connect(Q_Criterio, &Dataset::rowInserted, this, &TF_FiltroGlobal2::rebuildRows);
    connect(Q_Criterio, &Dataset::rowRemoved, this, &TF_FiltroGlobal2::rebuildRows);
    // Values set after a row was added (its defaults) or by the row rules show in place.
    connect(Q_Criterio, &Dataset::rowChanged, this, &TF_FiltroGlobal2::showRow);
    connect(Q_Criterio, &Dataset::currentRowChanged, this, &TF_FiltroGlobal2::markCurrentRow);
    // The new row is posted at once with the defaults from Q_CriterioAfterInsert, so it is a
    // complete criterion even if the user changes nothing.
    connectGuarded(DBNavigator1Insert, &QPushButton::clicked, this, [this](bool) {
        Q_Criterio->append();
        Q_Criterio->post();
    });
    connectGuarded(DBNavigator1Delete, &QPushButton::clicked, this, [this](bool) {
        if (!Q_Criterio->isEmpty())
            Q_Criterio->deleteRecord();
    });

    QryTeste = new Query(this);
    QryTeste->setObjectName(QStringLiteral("QryTeste"));
    setFixedSize(720, 380);
    retranslate();
}

void TF_FiltroGlobal2::retranslate()
{
    setWindowTitle(tr("Filtro"));
    findChild<QLabel*>(QStringLiteral("Label_Criterio"))->setText(tr("Critério de Seleção"));
    findChild<QLabel*>(QStringLiteral("Label_Campo"))->setText(tr("Campo"));
    findChild<QLabel*>(QStringLiteral("Label_Operador"))->setText(tr("Operador"));
    findChild<QLabel*>(QStringLiteral("Label_Valor"))->setText(tr("Valor"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    // The headings are positioned by hand, without a layout, so the strip needs an explicit height
    // to have room for them.
    m_cabecalho->setMinimumHeight(findChild<QLabel*>(QStringLiteral("Label_Campo"))->sizeHint().height());
    // The rows are rebuilt because the connector box takes its minimum width from the translated
    // heading.
    rebuildRows();
}

void TF_FiltroGlobal2::alinhaCabecalho()
{
    // Each heading with its first and last box. "Valor" spans two boxes, so it runs from the left
    // edge of DBEdit1 to the right edge of DBEdit2; the others begin and end at the same box.
    const std::pair<const char*, std::pair<const char*, const char*>> colunas[] = {
        {"Label_Criterio", {"DBComboBox3", "DBComboBox3"}},
        {"Label_Campo", {"DBComboBox1", "DBComboBox1"}},
        {"Label_Operador", {"DBComboBox2", "DBComboBox2"}},
        {"Label_Valor", {"DBEdit1", "DBEdit2"}},
    };
    // The first row stands for all, as the rows share the same layout. With no rows this is null
    // and the headings fall back to their natural widths.
    QWidget* linha = m_rowPanels.value(0);
    int x = 0;
    for (const auto& [rotulo, caixas] : colunas) {
        auto* l = m_cabecalho->findChild<QLabel*>(QString::fromLatin1(rotulo));
        auto* de = linha ? linha->findChild<QWidget*>(QString::fromLatin1(caixas.first)) : nullptr;
        auto* ate = linha ? linha->findChild<QWidget*>(QString::fromLatin1(caixas.second)) : nullptr;
        if (!l)
            continue;
        if (!de || !ate) {
            // No row to stand over: the headings one after the other.
            l->setGeometry(x, 0, l->sizeHint().width(), m_cabecalho->height());
            x += l->sizeHint().width() + 12;
            continue;
        }
        // Boxes and headings have different parents, so both are measured in dialog coordinates
        // and subtracted. A box from 20 to 120 under a strip starting at 11 gives a heading from 9
        // to 109, 100 wide.
        const int esquerda = de->mapTo(this, QPoint(0, 0)).x() - m_cabecalho->mapTo(this, QPoint(0, 0)).x();
        const int direita =
            ate->mapTo(this, QPoint(ate->width(), 0)).x() - m_cabecalho->mapTo(this, QPoint(0, 0)).x();
        // The minimum of 1 keeps the width positive while the boxes have not been laid out.
        l->setGeometry(esquerda, 0, qMax(direita - esquerda, 1), m_cabecalho->height());
    }
}

// Runs while the new row is still being edited, before its post. CampoDefault is the list's first
// column, set by prepare.
void TF_FiltroGlobal2::Q_CriterioAfterInsert()
{
    Q_Criterio->fieldByName(QStringLiteral("CONECTOR"))->setValue(QStringLiteral("E"));
    Q_Criterio->fieldByName(QStringLiteral("OPERADOR"))->setValue(QStringLiteral("IGUAL"));
    Q_Criterio->fieldByName(QStringLiteral("CAMPO"))->setValue(CampoDefault);
}

// Drops values the operator does not use: "NULO" clears both, "ENTRE" keeps both, and another word
// such as "IGUAL" clears only the second. It must run between edit and post, as writeField does.
void TF_FiltroGlobal2::DBComboBox2Change(const QString& word)
{
    if (word == QLatin1String("NULO"))
        Q_Criterio->fieldByName(QStringLiteral("VALOR1"))->clear();
    if (word != QLatin1String("ENTRE"))
        Q_Criterio->fieldByName(QStringLiteral("VALOR2"))->clear();
}

void TF_FiltroGlobal2::writeField(int row, const QString& field, const QVariant& value)
{
    // The change came from code filling the widgets, not from the user; writing it back would edit
    // the dataset for nothing.
    if (m_building)
        return;
    // Runs inside a row widget's own signal: nothing here may delete that widget's panel.
    const QScopedValueRollback<bool> inRow(m_inRowSignal, true);
    guarded(this, [&] {
        // The edited row need not be the current one, so it is selected before the edit starts.
        Q_Criterio->setCurrentRow(row);
        Q_Criterio->edit();
        Q_Criterio->fieldByName(field)->setValue(value);
        if (field == QLatin1String("OPERADOR"))
            DBComboBox2Change(value.toString());
        Q_Criterio->post();
    });
    // Shows what the dataset now holds, including values the operator rule cleared: choosing
    // "NULO" empties both edits and locks them.
    showRow(row);
}

bool TF_FiltroGlobal2::eventFilter(QObject* watched, QEvent* event)
{
    // The first row moved or changed size: its headings follow it.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && !m_rowPanels.isEmpty() &&
        watched->parent() == m_rowPanels.first())
        alinhaCabecalho();
    // A row becomes the current one (the row "−" removes) when the user enters it.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
        // makeRow stamps the row number on the panel and on its boxes, so entering any of them
        // identifies the row. The range test covers a panel whose row no longer exists.
        const QVariant row = watched->property("criterioRow");
        if (row.isValid() && !m_building && Q_Criterio->isActive() &&
            row.toInt() < Q_Criterio->recordCount() && Q_Criterio->currentRow() != row.toInt())
            guarded(this, [&] {
                Q_Criterio->checkBrowseMode();
                Q_Criterio->setCurrentRow(row.toInt());
            });
    }
    // The event is passed on, so selecting the row does not swallow the click or the focus change.
    return TF_Global_Form5::eventFilter(watched, event);
}

// The row number is fixed in the properties and in the lambdas below, so a panel cannot be reused
// for another row. Callers must call showRow afterwards to fill in the values.
QWidget* TF_FiltroGlobal2::makeRow(int row)
{
    auto* panel = new QFrame(DBCtrlGrid1);
    panel->setObjectName(QStringLiteral("Linha%1").arg(row + 1));
    panel->setProperty("criterioRow", row);
    auto* l = new QHBoxLayout(panel);
    l->setContentsMargins(2, 2, 2, 2);
    auto watch = [&](QWidget* w) {
        w->setProperty("criterioRow", row);
        w->installEventFilter(this);
    };
    watch(panel);
    auto combo = [&](const char* name, const QStringList& items, const QStringList& titles,
                     const char* field) {
        auto* c = new QComboBox(panel);
        c->setObjectName(QString::fromLatin1(name));
        // The user sees the title while the item data keeps the stored word. Where a title is
        // missing, the word itself is shown.
        for (qsizetype i = 0; i < items.size(); ++i)
            c->addItem(titles.value(i, items[i]), items[i]);
        watch(c);
        // Connected after the items are added, since adding the first one already changes the
        // index. An index of -1 means no match and writes nothing; field points to a string
        // literal, so keeping the pointer is valid.
        connect(c, &QComboBox::currentIndexChanged, this, [this, c, row, field](int index) {
            if (index >= 0)
                writeField(row, QString::fromLatin1(field), c->itemData(index));
        });
        return c;
    };
    auto edit = [&](const char* name, const char* field, int maxLength) {
        auto* e = new QLineEdit(panel);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(maxLength);
        watch(e);
        // textEdited fires for typing but not for setText, so showRow can fill the box without
        // causing another write.
        connect(e, &QLineEdit::textEdited, this,
                [this, row, field](const QString& t) { writeField(row, QString::fromLatin1(field), t); });
        return e;
    };
    QStringList titles;
    for (const QString& c : std::as_const(m_columns))
        titles << m_columnTitles.value(c, c);
    auto* conector = combo("DBComboBox3", {QStringLiteral("E"), QStringLiteral("OU")}, {}, "CONECTOR");
    // Wide enough for its heading, so that the headings do not overlap.
    if (auto* titulo = m_cabecalho->findChild<QLabel*>(QStringLiteral("Label_Criterio")))
        conector->setMinimumWidth(titulo->sizeHint().width());
    l->addWidget(conector);
    l->addWidget(combo("DBComboBox1", m_columns, titles, "CAMPO"), 2);
    l->addWidget(combo("DBComboBox2", filterOperators(), {}, "OPERADOR"), 1);
    l->addWidget(edit("DBEdit1", "VALOR1", 40), 2);
    l->addWidget(edit("DBEdit2", "VALOR2", 40), 2);
    return panel;
}

void TF_FiltroGlobal2::showRow(int row)
{
    QWidget* panel = m_rowPanels.value(row);
    // A signal can name a row that has no panel yet, as when a new row gets its defaults before
    // the rebuild; that row is filled in later.
    if (!panel || !Q_Criterio->isActive() || row >= Q_Criterio->recordCount())
        return;
    // Setting a combo's index emits the same signal as a user's choice; the flag makes writeField
    // ignore it.
    const QScopedValueRollback<bool> building(m_building, true);
    auto value = [&](const char* f) {
        return Q_Criterio->valueAt(row, Q_Criterio->fieldByName(f)->index()).toString();
    };
    auto setCombo = [&](const char* name, const char* field) {
        auto* c = panel->findChild<QComboBox*>(QString::fromLatin1(name));
        // A stored word that is not among the items gives -1, which leaves the box blank and the
        // stored value unchanged.
        const int at = c->findData(value(field).trimmed());
        if (c->currentIndex() != at)
            c->setCurrentIndex(at);
    };
    auto setEdit = [&](const char* name, const char* field) -> QLineEdit* {
        auto* e = panel->findChild<QLineEdit*>(QString::fromLatin1(name));
        // setText moves the cursor to the end, so it is skipped when the text already matches;
        // otherwise typing in the middle of a value would lose its place.
        if (e->text() != value(field))
            e->setText(value(field));
        return e;
    };
    setCombo("DBComboBox3", "CONECTOR");
    setCombo("DBComboBox1", "CAMPO");
    setCombo("DBComboBox2", "OPERADOR");
    const QString word = value("OPERADOR");
    // The first value takes nothing for "NULO", the second only for "ENTRE".
    QLineEdit* v1 = setEdit("DBEdit1", "VALOR1");
    QLineEdit* v2 = setEdit("DBEdit2", "VALOR2");
    v1->setReadOnly(word == QLatin1String("NULO"));
    v1->setCursor(v1->isReadOnly() ? Qt::ForbiddenCursor : Qt::IBeamCursor);
    v2->setReadOnly(word != QLatin1String("ENTRE"));
    v2->setCursor(v2->isReadOnly() ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

// Passing -1 matches no row and removes the mark from all of them.
void TF_FiltroGlobal2::markCurrentRow(int current)
{
    for (qsizetype row = 0; row < m_rowPanels.size(); ++row) {
        auto* panel = static_cast<QFrame*>(m_rowPanels[row]);
        const bool on = row == current;
        panel->setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
        panel->setBackgroundRole(on ? QPalette::AlternateBase : QPalette::Window);
        panel->setAutoFillBackground(on);
    }
}

void TF_FiltroGlobal2::rebuildRows()
{
    if (m_inRowSignal) {
        // Never from inside a row widget's signal: the widget would be deleted while it runs.
        if (!m_rebuildPending) {
            // The flag lets several changes during one signal share a single queued rebuild, which
            // runs once control is back in the event loop.
            m_rebuildPending = true;
            QMetaObject::invokeMethod(this, &TF_FiltroGlobal2::rebuildRows, Qt::QueuedConnection);
        }
        return;
    }
    m_rebuildPending = false;
    {
        const QScopedValueRollback<bool> building(m_building, true);
        // Deleting the panels also removes their boxes and connections, and takes them out of the
        // layout.
        qDeleteAll(m_rowPanels);
        m_rowPanels.clear();
        if (Q_Criterio->isActive())
            for (int row = 0; row < Q_Criterio->recordCount(); ++row) {
                QWidget* p = makeRow(row);
                m_rows->insertWidget(row, p);
                m_rowPanels << p;
            }
    }
    // Values are filled in only after all panels exist; the headings come last because they
    // measure the first one.
    for (int row = 0; row < m_rowPanels.size(); ++row)
        showRow(row);
    markCurrentRow(Q_Criterio->isActive() ? Q_Criterio->currentRow() : -1);
    alinhaCabecalho();
}

// Takes the columns and their types from the list's fields, so the list needs its fields defined
// by now. With none, CampoDefault is empty.
void TF_FiltroGlobal2::prepare(Query& list)
{
    m_columns.clear();
    m_columnTypes.clear();
    m_columnTitles = ColumnTitles;
    for (int i = 0; i < list.fieldCount(); ++i) {
        m_columns << list.field(i)->fieldName();
        m_columnTypes.insert(list.field(i)->fieldName(), list.field(i)->dataType());
    }
    CampoDefault = m_columns.value(0);
    // Opened only when closed, so criteria from an earlier use of this dialog stay.
    if (!Q_Criterio->isActive())
        Q_Criterio->open();
    Q_Criterio->first();
    OK = false;
    rebuildRows();
}

// Cancelling leaves the list as it was, but changes made to the criteria are not undone here.
void TF_FiltroGlobal2::Filtro(Query& list)
{
    prepare(list);
    if (exec() != QDialog::Accepted)
        return;
    aplicaFiltro(list);
}

void TF_FiltroGlobal2::aplicaFiltro(Query& list)
{
    // Covers a direct call without Filtro; otherwise the columns from the last prepare are used.
    if (m_columns.isEmpty())
        prepare(list);
    Q_Criterio->checkBrowseMode();
    // The list's own parameters, kept while its statement is rewritten.
    QList<QPair<QString, QVariant>> ParametersValues;
    // Parameters starting with FILTRO_ belong to an earlier filter and are skipped, in any letter
    // case. A list with EMPRESA and FILTRO_X keeps only EMPRESA.
    for (int i = 0; i < list.paramCount(); ++i)
        if (!list.param(i).name().startsWith(QStringLiteral("FILTRO_"), Qt::CaseInsensitive))
            ParametersValues.append({list.param(i).name(), list.param(i).value()});

    QList<FilterCriterion> criteria;
    for (int row = 0; row < Q_Criterio->recordCount(); ++row) {
        auto v = [&](int c) {
            return Q_Criterio->valueAt(row, c).toString();
        };
        criteria.append({v(0), v(1), v(2), v(3), v(4)});
    }
    FilterConditions conditions;
    try {
        // The column types decide how each value is treated. A bad date ends the method here,
        // before either query has been changed.
        conditions = buildFilterConditions(criteria, m_columnTypes);
    } catch (const InvalidFilterDate&) {
        showError(tr("Data Inválida!") + QStringLiteral("\n\r") + tr("Formato válido : DD/MM/AAAA"));
        return;
    }
    // The new conditions go between the head and the ordering, so the list keeps its order after
    // filtering.
    const FilterSplit split = splitForFilter(list.sql());
    const QStringList lines = split.head + conditions.lines;

    // Used for the trial and for the list, so both get the same values. Names absent from the
    // statement are skipped.
    auto bindAll = [&](Query& q) {
        for (const auto& [name, value] : std::as_const(ParametersValues))
            if (Param* p = q.findParam(name))
                p->setValue(value);
        for (auto it = conditions.parameters.constBegin(); it != conditions.parameters.constEnd(); ++it)
            if (Param* p = q.findParam(it.key()))
                p->setValue(it.value());
    };

    // Trial run: the statement must be accepted before the list changes.
    QryTeste->close();
    // With no criteria nothing has opened a condition part, so the extra test starts with WHERE;
    // otherwise it joins the existing one with AND. The ordering is left out of the trial.
    QryTeste->setSql(lines + QStringList{criteria.isEmpty() ? QStringLiteral("WHERE 1 = 0")
                                                            : QStringLiteral("AND 1 = 0")});
    bool accepted = false;
    try {
        bindAll(*QryTeste);
        QryTeste->open();
        accepted = QryTeste->isActive();
    } catch (...) {
        // An exception and a query that did not become active count alike: the user gets one
        // message and the list keeps its statement.
        accepted = false;
    }
    QryTeste->close();
    if (!accepted) {
        showError(tr("Erro no Critério de Seleção!"));
        return;
    }
    // The values are bound after the statement is set because they belong to its parameters. OK is
    // set only once the open has returned.
    list.setSql(lines + split.orderTail);
    bindAll(list);
    list.open();
    OK = true;
}

} // namespace tulka
