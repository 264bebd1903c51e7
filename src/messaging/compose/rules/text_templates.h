#pragma once

#include <QStringList>

namespace messaging {

/// The folder of the notification templates below the program folder.
QString templateFolder();

/// The text templates of the folder, by file name, as the lists show them: "Kontrolle für Linsen".
QStringList textTemplates();
/// A template's text, read as UTF-8 when it is valid UTF-8, else as Windows-1252. Empty when there is none.
QString templateText(const QString& shownName);

/// The branch's signature block under an e-mail text.
QString withSignature(const QString& text);

}  // namespace messaging
