#pragma once

#include <QByteArray>
#include <QString>

namespace tulka {

// The signature card's file name comes from the database, so it is reduced to a
// plain file name before it touches the disk: the part after the last "/" or "\",
// control characters removed, leading dots and blanks dropped, at most 200 bytes
// (the extension kept); a name left empty becomes "cartao_assinatura".
QString NomeArquivoCartao(const QString& nome);

// The user's private folder for the cards he opens: "QUENDRAL" inside `base`, or by
// default inside the user's runtime folder ($XDG_RUNTIME_DIR), else his cache folder.
// Created with its parents, the folder itself only for the user (0700); throws
// std::runtime_error when it is a link, belongs to someone else or cannot be made.
QString PastaCartaoAssinatura(const QString& base = {});

// Writes the content under the plain name into the private folder as a new file that
// replaces nothing: when the name is taken, " (2)", " (3)"... go before the extension.
// Returns the path written; throws std::runtime_error on any failure.
QString GravaCartaoAssinatura(const QString& nome, const QByteArray& conteudo, const QString& base = {});

} // namespace tulka
