#pragma once

#include <QStringList>

#include "core/folder.h"

namespace messaging {

/// The folder of the notification templates among the layouts, made where it is missing.
Folder templateFolder();

/// The templates of the folder with that extension ("txt", "html"), by file name, as the lists show them.
QStringList templatesOf(const QString& extension);
/// The file of a template by its shown name, whatever its letter case; empty when there is none.
QString templateFile(const QString& shownName, const QString& extension);

/// The text templates of the folder, by file name, as the lists show them: "Kontrolle für Linsen".
QStringList textTemplates();
/// A template's text, read as UTF-8 when it is valid UTF-8, else as Windows-1252. Empty when there is none.
QString templateText(const QString& shownName);

/// The branch's signature block under an e-mail text.
QString withSignature(const QString& text);

}  // namespace messaging
