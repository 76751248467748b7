/*
 * Builds the widgets of a login dialog and sends the keyboard and the context menu through its two
 * buttons, so a descendant has just the buttons' clicks to handle. The constructor creates
 * everything without captions and calls retranslate last, because that method writes to all the
 * labels, buttons and actions and needs them to exist.
 */
#include "TCF_Login.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tulka {

TCF_Login::TCF_Login(QWidget* parent) : TF_Global_Form5(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* root = new QVBoxLayout(this);
    // Holds the dialog at its layout's size hint: the user cannot resize it, and it grows or
    // shrinks when translated captions change length.
    root->setSizeConstraint(QLayout::SetFixedSize);

    auto* toolbar = new QHBoxLayout;
    auto button = [this, toolbar](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        // Keeps a focused button from becoming the dialog's default; Enter is left to Ok1.
        b->setAutoDefault(false);
        toolbar->addWidget(b);
        return b;
    };
    B_Ok = button("B_Ok");
    B_Cancel = button("B_Cancel");
    toolbar->addStretch(1);
    root->addLayout(toolbar);

    auto* body = new QGridLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(48, 48));
    body->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    body->addWidget(Label1, 0, 1, 1, 2);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label2->setBuddy(Edit1);
    body->addWidget(Label2, 1, 1);
    body->addWidget(Edit1, 1, 2);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    Edit2->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // shown as '*'
    Label3->setBuddy(Edit2);
    body->addWidget(Label3, 2, 1);
    body->addWidget(Edit2, 2, 2);
    Edit1->setMinimumWidth(180);
    root->addLayout(body);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto item = [this](const char* name, const QList<QKeySequence>& keys, QPushButton* target) {
        QAction* a = PopupMenu1->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        // The action is added to the window as well as to the menu, so its shortcut works while
        // the menu is closed. It goes through click(), which does nothing on a disabled button, so
        // disabling the button also stops the key.
        addAction(a);
        connect(a, &QAction::triggered, target, &QPushButton::click);
        return a;
    };
    // Qt tells the main Return key from the keypad's Enter, so both are listed.
    Ok1 = item("Ok1", {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, B_Ok);
    Cancel1 = item("Cancel1", {QKeySequence(Qt::Key_Escape)}, B_Cancel);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    // During construction this runs TCF_Login's own version, so a descendant with captions of its
    // own must set them from its own constructor.
    retranslate();
}

void TCF_Login::retranslate()
{
    Label1->setText(tr("Digite o nome e a Senha do Usuário"));
    Label2->setText(tr("Usuário"));
    Label3->setText(tr("Senha"));
    B_Ok->setText(tr("&OK"));
    B_Cancel->setText(tr("&Cancel"));
    Ok1->setText(tr("&Ok"));
    Cancel1->setText(tr("&Cancel"));
}

} // namespace tulka
