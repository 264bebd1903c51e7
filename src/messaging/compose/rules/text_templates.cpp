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

QStringList templatesOf(const QString& extension) {
  QStringList names;
  const QDir folder(templateFolder());
  for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
    if (file.suffix().compare(extension, Qt::CaseInsensitive) == 0) names << shownNameOf(file.completeBaseName());
  }
  return names;
}

QString templateFile(const QString& shownName, const QString& extension) {
  const QDir folder(templateFolder());
  for (const QFileInfo& file : folder.entryInfoList(QDir::Files)) {
    if (file.suffix().compare(extension, Qt::CaseInsensitive) == 0 &&
        shownNameOf(file.completeBaseName()).compare(shownName, Qt::CaseInsensitive) == 0)
      return file.filePath();
  }
  return {};
}

QStringList textTemplates() { return templatesOf("txt"); }

QString templateText(const QString& shownName) {
  const QString file = templateFile(shownName, "txt");
  return file.isEmpty() ? QString() : decoded(readFile(file));
}

QString withSignature(const QString& text) {
  return text.trimmed() + "\r\r" + oSettings.Title + '\r' + oSettings.name1 + '\r' + oSettings.Street + '\r' +
         oSettings.PostCode.trimmed() + ' ' + oSettings.Location.trimmed();
}

}  // namespace messaging
