#include "messaging/compose/rules/text_templates.h"

#include <QDir>
#include <QStringConverter>

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"

namespace messaging {
namespace {

QString shownNameOf(const QString& baseName) {
  QStringList words = baseName.toLower().split(' ');
  for (QString& word : words) {
    if (!word.isEmpty()) word[0] = word[0].toUpper();
    if (word == "Für") word = "für";
  }
  return words.join(' ');
}

QString decoded(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(bytes);
  return utf8.hasError() ? fromWindows1252(bytes) : text;
}

}  // namespace

QString templateFolder() { return resolveFolder("reports/kontrolle/linsen"); }

QStringList textTemplates() {
  QStringList names;
  const QDir folder(templateFolder());
  for (const QFileInfo& file : folder.entryInfoList({"*.txt", "*.TXT"}, QDir::Files, QDir::Name | QDir::IgnoreCase))
    names << shownNameOf(file.completeBaseName());
  return names;
}

QString templateText(const QString& shownName) {
  const QDir folder(templateFolder());
  for (const QFileInfo& file : folder.entryInfoList({"*.txt", "*.TXT"}, QDir::Files)) {
    if (shownNameOf(file.completeBaseName()) == shownName) return decoded(readFile(file.filePath()));
  }
  return {};
}

QString withSignature(const QString& text) {
  return text.trimmed() + "\r\r" + oSettings.Title + '\r' + oSettings.name1 + '\r' + oSettings.Street + '\r' +
         oSettings.PostCode.trimmed() + ' ' + oSettings.Location.trimmed();
}

}  // namespace messaging
