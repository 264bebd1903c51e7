/*
 * Sorts linked files by extension and keeps copies in a folder per month, named by paths relative
 * to "linkedfiles".
 */
#include "data/procedures/linked_files.h"

#include <QMap>

#include "core/clock.h"
#include "core/paths.h"
#include "core/shop_folders.h"

LinkedFileType linkedFileType(const QString& file) {
  using enum LinkedFileType;
  static const QMap<QString, LinkedFileType> types{
      {"TXT", Text},     {"LOG", Text},     {"BMP", Picture},  {"GIF", Picture},  {"JPG", Picture},
      {"JPEG", Picture}, {"PNG", Picture},  {"DOC", Document}, {"XLS", Workbook}, {"PDF", Pdf},
      {"HTM", WebPage},  {"HTML", WebPage}, {"WAV", Sound}};
  // Upper-casing lets "photo.jpg" match JPG; an extension not listed gives Other.
  return types.value(extensionOf(file).toUpper(), Other);
}

QString keepLinkedCopy(const QString& source) {
  const QString month = today().toString("yyyy\\MM\\");
  const QString folder = linkedFilePath(month);
  // A file already in this month's folder is not copied again.
  if (folderPathOf(source) + '/' == folder) return month + lastNameOf(source);
  const Folder kept = programFolder().madeFolder("linkedfiles\\" + month);
  // The free name may differ from the source's, so it is the one answered.
  const QString name = kept.freeName(lastNameOf(source));
  kept.write(name, readChosenFile(source));
  return month + name;
}

QString linkedFilePath(const QString& linkfile) { return pathWithin(programPath("linkedfiles\\"), linkfile); }

QString properCase(const QString& path) {
  QStringList words = path.toLower().split(' ');
  // Only blanks separate words: "C:\DATEN\MEIN BILD.JPG" becomes "C:\daten\mein Bild.jpg".
  for (QString& word : words) word = word.left(1).toUpper() + word.mid(1);
  return words.join(' ');
}
