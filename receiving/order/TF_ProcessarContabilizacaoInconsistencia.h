#pragma once

#include "InconsistencyReview.h"
#include "TF_Single_Form5.h"

#include <memory>

class QLabel;
class QPushButton;
class QTableView;

namespace tulka {

class DatasetModel;
class Query;

namespace report {
class Report;
}

// The accounting inconsistencies of an on-line posting the server refused: which
// documents could not be posted and why, with a printed list. Opened only by the
// error dialog, for the refusal at hand.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5, public InconsistencyReview
{
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    Query* Q_Inconsistencia = nullptr;
    DatasetModel* DS_Inconsistencia = nullptr;
    QTableView* Grid = nullptr;
    QLabel* L_Total = nullptr; // the grid's footer under "Empresa"
    QPushButton* B_Imprime = nullptr;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // The printed list over the rows of Q_Inconsistencia, header texts filled in.
    std::unique_ptr<report::Report> CriaRelatorio();

    Dataset& inconsistencies() override;
    void showModal() override;

public Q_SLOTS:
    void B_ImprimeClick();

protected:
    void retranslate() override;

private:
    void Q_InconsistenciaAfterOpen();
    void atualizaTotal();
};

// Registers the window as the one the error dialog opens for a refused accounting posting.
void registerInconsistencyReview();

} // namespace tulka
