#pragma once

#include "TF_PesquisaGlobal5.h"

#include <QStringList>
#include <optional>

class QCheckBox;
class QTableView;

namespace tulka {

class ReportGridModel;

// What the caller of the report lookup fills before Open.
struct TParametrosPesquisa
{
    QString Sql;
    QVariant ResultField = 1;     // 1-based
    QVariant DefaultField = 2;    // 1-based
    QVariant DefaultOperator = 3; // 1-based
    QString nomeCampoAtivo;       // the active-flag column; empty: "ATIVO" when the statement names it
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

// The lookup of the reports: an active/inactive filter over an active-flag column, and
// optionally the choice of several rows. Gives back a list of texts.
class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    QCheckBox *CheckBoxAtivos = nullptr, *CheckBoxInativos = nullptr;
    TSpeedButton *B_SelecionarTodos = nullptr, *B_DesmarcarTodos = nullptr, *B_InverterSelecao = nullptr;
    QTableView* cxGrid1 = nullptr;

    // Without multiple choice (or with exactly one row): every column of the chosen row.
    // With it: column ResultField of every chosen row, in row order. Nothing on cancel.
    std::optional<QStringList> Open();
    // The defaults of parametrosPesquisa.
    void LimpaParametros();

    // The active-flag column found in the result ("" without the filter).
    const QString& campoAtivo() const { return m_activeField; }
    ReportGridModel* gridModel() const { return m_model; }

    void cxGrid1DblClick();

protected:
    QStringList wrapStatement(const QString& sql, const QString& orderField) const override;
    QString condicaoExtra() const override;
    bool podePesquisar() override;
    void FormShow() override;
    void QueryAfterOpen() override;
    void retranslate() override;

private:
    void followDataset(int row);

    ReportGridModel* m_model = nullptr;
    QString m_activeWanted;
    QString m_activeField;
    bool m_multiple = false;
    bool m_syncing = false;
};

extern QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

} // namespace tulka
