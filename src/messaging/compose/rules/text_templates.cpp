#include "messaging/compose/rules/text_templates.h"

#include <QStringConverter>

#include "core/files.h"
#include "core/folder.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"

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

/// The names of the template folder's files with that ending, in the order of their names in any letter case.
QStringList templateNames(const std::optional<Folder>& folder, const QString& extension) {
  QStringList names;
  for (const QString& name : folder ? folder->files() : QStringList()) {
    if (extensionOf(name).compare(extension, Qt::CaseInsensitive) == 0) names << name;
  }
  return names;
}

/// The folder of the lens check's templates, "kontrolle/linsen" among the layouts; none where it is missing.
std::optional<Folder> lensTemplates() { return templatesFolder().folder("kontrolle/linsen"); }

/// The name of the template in the folder that is shown so, with that extension; empty where there is none.
QString templateName(const std::optional<Folder>& folder, const QString& shownName, const QString& extension) {
  for (const QString& name : templateNames(folder, extension)) {
    if (shownNameOf(stemOf(name)).compare(shownName, Qt::CaseInsensitive) == 0) return name;
  }
  return {};
}

}  // namespace

Folder templateFolder() { return templatesFolder().madeFolder("kontrolle/linsen"); }

QStringList templatesOf(const QString& extension) {
  QStringList names;
  for (const QString& name : templateNames(lensTemplates(), extension)) names << shownNameOf(stemOf(name));
  return names;
}

QString templateFile(const QString& shownName, const QString& extension) {
  const std::optional<Folder> folder = lensTemplates();
  const QString name = templateName(folder, shownName, extension);
  return name.isEmpty() ? QString() : folder->pathOf(name);
}

QStringList textTemplates() { return templatesOf("txt"); }

QString templateText(const QString& shownName) {
  const std::optional<Folder> folder = lensTemplates();
  const QString name = templateName(folder, shownName, "txt");
  return name.isEmpty() ? QString() : decoded(folder->read(name, FileBound::layout));
}

QString withSignature(const QString& text) {
  return text.trimmed() + "\r\r" + oSettings.Title + '\r' + oSettings.name1 + '\r' + oSettings.Street + '\r' +
         oSettings.PostCode.trimmed() + ' ' + oSettings.Location.trimmed();
}

}  // namespace messaging
