#pragma once

#include "TF_PesquisaGlobal5.h"

namespace tulka {

// The earlier lookup dialog: no ordering column, "Contendo" first in the comparison
// list, ROWID shown like any column, and a search that finds one row leaves the
// choice to the user.
class TF_PesquisaGlobal2 : public TF_PesquisaGlobal5
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    void Open(const QString& sql, int resultField, QVariant& result, pgStyle style, int defaultOperator,
              int defaultField);

protected:
    QStringList comparisons() const override;
    bool hidesRowid() const override { return false; }
    bool confirmsSingleRow() const override { return false; }
    void FormShow() override;
    void retranslate() override;
};

extern QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;

} // namespace tulka
