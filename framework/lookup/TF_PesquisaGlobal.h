#pragma once

#include "TF_Global_Form5.h"

#include <QPointer>
#include <QVariant>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;

namespace tulka {

class DBGrid;
class Field;
class Query;
class TSpeedButton;

// The oldest lookup dialog: the caller writes the statement into Query itself, with a
// parameter :WordSearch where the typed word goes (as a LIKE pattern), and sets
// WordSearch (whether the search panel is offered) and ResultField before Open.
class TF_PesquisaGlobal : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QRadioButton *RadioConteudo = nullptr, *RadioIniciado = nullptr, *RadioFinalizado = nullptr;
    DBGrid* DBGrid1 = nullptr;
    tulka::Query* Query = nullptr;
    TSpeedButton *B_OK = nullptr, *B_Cancela = nullptr, *B_Pesquisa = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction *Pesquisar1 = nullptr, *OK1 = nullptr, *Cancela1 = nullptr;

    bool WordSearch = false;
    int ResultField = 1;
    QVariantList Results;

    // Shows the rows; on OK the result is column ResultField (1-based) and every column
    // of the row is kept for GetResults; otherwise Null. The query is closed afterwards.
    void Open(QVariant& result);
    // Column index (1-based) of the row chosen last; Null outside the row.
    QVariant GetResults(int index) const;

    void B_PesquisaClick();
    void B_OKClick();
    void B_CancelaClick();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(Field* column);

    static QString searchParameter() { return QStringLiteral("WordSearch"); }

protected:
    virtual void FormShow();
    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The statement of a title click of TF_PesquisaGlobal: ordered by the quoted column,
// ascending, or descending when it was ascending by that column already.
QString pesquisaGlobalOrdenada(const QString& statement, const QString& column);

extern QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;

} // namespace tulka
