/*
 * Shows a modal message box and turns the button pressed into a MessageAnswer. The kind picks the
 * icon and a default title, the button set picks the choices, and the call blocks until the user
 * answers.
 */
#include "MessageBoxService.h"

#include <QApplication>
#include <QMessageBox>

namespace tulka {

MessageAnswer MessageBoxService::show(MessageKind kind, const QString& text, const QString& title,
                                      MessageButtons buttons)
{
    // The active window becomes the parent, so the box stays above it; with no active window the
    // box stands alone.
    QMessageBox box(QApplication::activeWindow());
    switch (kind) {
    case MessageKind::Information:
        box.setIcon(QMessageBox::Information);
        // A caller's title takes precedence; only an empty one is replaced by the translated word
        // for the kind.
        box.setWindowTitle(title.isEmpty() ? tr("Informação") : title);
        break;
    case MessageKind::Warning:
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(title.isEmpty() ? tr("Aviso") : title);
        break;
    case MessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setWindowTitle(title.isEmpty() ? tr("Erro") : title);
        break;
    case MessageKind::Confirmation:
        box.setIcon(QMessageBox::Question);
        box.setWindowTitle(title.isEmpty() ? tr("Confirmação") : title);
        break;
    }
    // Texts carry stored values, device names and server errors: never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    // Ok arrives here. A Yes/No box that ends with neither button counts as No, so a question is
    // never taken as agreed by default.
    default:
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
}

} // namespace tulka
