#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace tulka {

class Database;
class Dataset;

// The plain notice a receipt editor shows when another workstation changes, closes or deletes
// the receipt it has open (or closes the order's receipts while a new one is being typed).
// It only tells: what the user typed stays on screen until they choose what to do, and a save
// over a row changed since it was read is refused by the record editor's version check, which
// reads the row again.
class AvisoOutraEstacao : public QLabel
{
    Q_OBJECT
public:
    explicit AvisoOutraEstacao(QWidget* parent = nullptr);

    // Watches the receipt on the current row of `recebimentos` (a new one while it is being
    // inserted) of the order. Each time the editor starts an edit or an insert, what the
    // server holds then is what later changes are compared with.
    void vigia(Database& db, int empresa, double ordem, Dataset* recebimentos);
    void para();

private:
    struct Situacao
    {
        bool existe = false;
        bool fechado = false;
        QString versao;
        bool ordemFechada = false;
    };
    void mudou(int empresa, double ordem);
    void agenda();
    void confere();
    Situacao le();
    double recebimento() const;

    QPointer<Database> m_db;
    QPointer<Dataset> m_recebimentos;
    double m_ordem = 0;
    int m_empresa = 0;
    bool m_precisaBase = false;
    bool m_mudou = false;
    Situacao m_base;
    QTimer m_timer;
    QMetaObject::Connection m_avisos, m_estado;
};

} // namespace tulka
