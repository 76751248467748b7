#pragma once

#include "TF_Global_Form5.h"

#include <QPointer>
#include <QVariant>
#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QRadioButton;
class QVBoxLayout;

namespace tulka {

class DBGrid;
class Field;
class Query;
class TSpeedButton;

// Whether a lookup offers the word search.
enum pgStyle
{
    pgSingle,
    pgWordSearch
};

// The lookup search dialog of every screen: lists the rows of the caller's statement
// (its column aliases are the titles), narrows them by a word in a chosen column with a
// chosen comparison, orders them by a title click, and gives back one column of the
// chosen row, or Null. One instance lives as long as the module, so the last word and
// choices are offered again.
//
// A column named ROWID (any case) is carried but neither shown nor offered for the
// search: PostgreSQL has no row address of that name, so a caller that needs to find
// the row again aliases its key (or ctid) as "ROWID".
class TF_PesquisaGlobal5 : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    QFrame* Panel1 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QRadioButton *RadioMaiuscula = nullptr, *RadioMinuscula = nullptr, *RadioIdentico = nullptr;
    DBGrid* DBGrid1 = nullptr;
    tulka::Query* Query = nullptr;
    TSpeedButton *B_OK = nullptr, *B_Cancela = nullptr, *B_Localiza = nullptr, *B_Tabela = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction *Pesquisar1 = nullptr, *OK1 = nullptr, *Cancela1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* Localizar1 = nullptr;
    int ResultField = 1;

    // Runs the lookup. resultField, defaultOperator and defaultField count from 1;
    // defaultField counts the result's columns as the statement gives them (ROWID included).
    void Open(const QString& sql, int resultField, QVariant& result, const QString& orderField, pgStyle style,
              int defaultOperator, int defaultField);

    // The form's tag: 1 while the search panel is offered.
    int tag() const { return m_tag; }

    // Handlers.
    void B_OKClick();
    void B_CancelaClick();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(Field* column);
    void B_LocalizaClick();
    void Localizar1Click();
    void Pesquisar1Click();
    void OK1Click();
    void Cancela1Click();
    void Word_SearchChange();

    // Name of the bound parameter that carries the search word.
    static QString searchParameter() { return QStringLiteral("PESQUISA_PALAVRA"); }

protected:
    // What sets the variants apart.
    virtual QStringList comparisons() const;
    virtual bool hidesRowid() const { return true; }
    virtual bool confirmsSingleRow() const { return true; }
    virtual QStringList wrapStatement(const QString& sql, const QString& orderField) const;
    virtual void FormShow();
    virtual void QueryAfterOpen();
    // Appended to the search condition line (the report dialog's active/inactive filter).
    virtual QString condicaoExtra() const { return {}; }
    // Whether a search may run now (it says why when not).
    virtual bool podePesquisar() { return true; }
    // The search itself, also for an empty word.
    void Localiza();
    // Shows the dialog after the statement opened; the variants read their answer after it.
    bool ExecutaPesquisa(const QString& sql, const QString& orderField, pgStyle style, int defaultOperator,
                         int defaultField);
    // Runs the statement lines; on failure the former statement is put back and the
    // failure passed on.
    void abreComo(const QStringList& lines, const std::function<void()>& bind = {});

    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    QVBoxLayout* bodyLayout() const { return m_body; }
    int m_tag = 0;

private:
    QVBoxLayout* m_body = nullptr;
};

extern QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;

} // namespace tulka
