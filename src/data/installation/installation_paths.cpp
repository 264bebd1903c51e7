#include "data/installation/installation_paths.h"

#include <QDir>

#include "core/files.h"
#include "core/opened_folders.h"
#include "core/paths.h"

namespace installation {

bool isFolder(const QString& path) { return Folder::at(path).has_value(); }

bool samePath(const QString& one, const QString& other) { return absolutePathOf(one) == absolutePathOf(other); }

bool liesBelow(const QString& path, const QStringList& folders) {
  const QString own = absolutePathOf(path);
  return std::ranges::any_of(folders, [&](const QString& folder) {
    const QString root = absolutePathOf(folder);
    return own == root || own.startsWith(root.endsWith('/') ? root : root + '/');
  });
}

void requireFolder(const QString& folder) {
  if (!isFolder(folder)) throw Error(QString("Das Verzeichnis %1 ist nicht vorhanden.").arg(folder));
}

QString inOneLine(const QString& name) {
  QString shown;
  for (const QChar character : QDir::toNativeSeparators(name)) {
    if (character.category() == QChar::Other_Control || character.category() == QChar::Separator_Line ||
        character.category() == QChar::Separator_Paragraph)
      shown += QString("\\x%1").arg(character.unicode(), 2, 16, QChar('0'));
    else
      shown += character;
  }
  return shown;
}

QString inNativeForm(const QStringList& paths) {
  QStringList native;
  for (const QString& path : paths) native << inOneLine(path);
  return native.join(", ");
}

}  // namespace installation
