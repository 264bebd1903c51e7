/*
 * Compares folder paths as text, opens the folders that are named to the installer and words paths
 * for its messages. Comparisons use the absolute form of both sides. Errors show a path as it was
 * given.
 */
#include "data/installation/installation_paths.h"

#include <QDir>

#include "core/error.h"
#include "core/paths.h"
#include "core/shop_folders.h"

namespace installation {

namespace {

Error missing(const QString& path) { return Error(QString("Das Verzeichnis %1 ist nicht vorhanden.").arg(path)); }

}  // namespace

bool isFolder(const QString& path) { return chosenFolder(path).has_value(); }

bool samePath(const QString& one, const QString& other) { return absolutePathOf(one) == absolutePathOf(other); }

bool liesBelow(const QString& path, const QStringList& folders) {
  const QString own = absolutePathOf(path);
  // The closing slash keeps "/shop2" from counting as below "/shop". A root such as "/" already
  // ends in one, and a second would match nothing.
  return std::ranges::any_of(folders, [&](const QString& folder) {
    const QString root = absolutePathOf(folder);
    return own == root || own.startsWith(root.endsWith('/') ? root : root + '/');
  });
}

Folder requireFolder(const QString& path) {
  const std::optional<Folder> folder = chosenFolder(absolutePathOf(path));
  if (!folder) throw missing(path);
  return *folder;
}

// A missing folder does not throw here; it stays empty until `with` reports it.
Delivery::Delivery(const QString& path) : path_(path), folder_(chosenFolder(absolutePathOf(path))) {}

Folder Delivery::with(const QStringList& names) const {
  for (const QString& name : names)
    if (!folder_ || !folder_->folder(name)) throw missing(path_ + '/' + name);
  // Reached without a folder only when `names` is empty, since the loop throws at the first name
  // otherwise.
  if (!folder_) throw missing(path_);
  return *folder_;
}

QString inOneLine(const QString& name) {
  QString shown;
  for (const QChar character : QDir::toNativeSeparators(name)) {
    // A line feed becomes "\x0a". The separators U+2028 and U+2029 also break lines but are not
    // control characters, so their categories are tested too.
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
