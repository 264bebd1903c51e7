#include "data/procedures/linked_files.h"

#include <QFileInfo>
#include <QMap>

#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"

LinkedFileType linkedFileType(const QString& file) {
  using enum LinkedFileType;
  static const QMap<QString, LinkedFileType> types{
      {"TXT", Text},     {"LOG", Text},     {"BMP", Picture},  {"GIF", Picture},  {"JPG", Picture},
      {"JPEG", Picture}, {"PNG", Picture},  {"DOC", Document}, {"XLS", Workbook}, {"PDF", Pdf},
      {"HTM", WebPage},  {"HTML", WebPage}, {"WAV", Sound}};
  return types.value(QFileInfo(file).suffix().toUpper(), Other);
}

QString keepLinkedCopy(const QString& source) {
  const QString month = today().toString("yyyy\\MM\\");
  const QString folder = linkedFilePath(month);
  QFileInfo kept(source);
  if (kept.path() + '/' != folder) {
    kept.setFile(freeFilePath(folder, kept.fileName()));
    copyFile(source, kept.filePath());
  }
  return month + kept.fileName();
}

QString linkedFilePath(const QString& linkfile) { return pathWithin(programPath("linkedfiles\\"), linkfile); }

QString properCase(const QString& path) {
  QStringList words = path.toLower().split(' ');
  for (QString& word : words) word = word.left(1).toUpper() + word.mid(1);
  return words.join(' ');
}
