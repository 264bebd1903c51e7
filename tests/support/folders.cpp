#include "support/folders.h"

#include "core/shop_folders.h"

QString sourcePath(const QString& relative) { return QString(ZELTO_SOURCE_DIR) + '/' + relative; }

void appendAt(const QString& path, const QByteArray& content) {
  const std::optional<Folder::Entry> file = chosenFile(path, true);
  file->folder.append(file->name, content);
}
