/*
 * Builds a dialog with a content area above a button row and a context menu. The ways out meet in
 * one place: the Sair1 action clicks B_Sair, and B_Sair closes the window. Descendants fill the
 * content layout after this constructor has run.
 */
#include "TF_Single_Form5.h"

#include "EnterKeyNavigation.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace tulka {

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent)
{
    auto* root = new QVBoxLayout(this);
    m_content = new QVBoxLayout;
    root->addLayout(m_content, 1);
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch(1);
    B_Sair = new QPushButton(this);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    B_Sair->setAutoDefault(false);
    m_buttons->addWidget(B_Sair);
    root->addLayout(m_buttons);
    connect(B_Sair, &QPushButton::clicked, this, &QDialog::close);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Sair1 = PopupMenu1->addAction(QString());
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    Sair1->setShortcutContext(Qt::WindowShortcut);
    // A shortcut on an action held just by a closed menu may not fire; adding it to the window
    // makes Esc work without opening the menu.
    addAction(Sair1);
    connect(Sair1, &QAction::triggered, B_Sair, &QPushButton::click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    new EnterKeyNavigation(this);
    // Inside a constructor this reaches this class's version, not a descendant's override.
    retranslate();
    // Let pending window messages through before the descendant goes on building.
    QCoreApplication::processEvents();
}

void TF_Single_Form5::retranslate()
{
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

} // namespace tulka
