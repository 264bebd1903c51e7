#include "reports/layout_files.h"

#include <QDir>

#include "core/error.h"
#include "core/files.h"
#include "core/folder.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "reports/layout/markup.h"

namespace {

/// The file at the path that a row names, where a file of its own stands there.
std::optional<Folder::Entry> fileAt(const QString& path) {
  std::optional<Folder::Entry> file = chosenFile(path);
  if (!file || !file->folder.hasFile(file->name)) return std::nullopt;
  return file;
}

/// Whether the name, as a row stores it relative to the program folder, leads out of it.
bool leadsOutOfProgramFolder(const QString& name) {
  try {
    pathWithin(programPath(), name);
    return false;
  } catch (const Error&) {
    return true;
  }
}

/// The file that a row names relative to the program folder, where a file of its own stands there.
std::optional<Folder::Entry> programFileAt(const QString& name) {
  const Folder program = programFolder();
  if (!program.hasFile(name)) return std::nullopt;
  return Folder::Entry{program, name};
}

QStringList foldersFromInside(const QString& path) {
  QStringList names = path.toLower().split('/', Qt::SkipEmptyParts);
  std::reverse(names.begin(), names.end());
  return names;
}

QString partialText(const QString& name, const Partials& own) {
  if (const auto given = own.find(name); given != own.end()) return given->second;
  const Folder layouts = templatesFolder();
  const QString shared = "shared/" + name + ".html";
  const std::optional<Folder::Entry> file =
      layouts.hasFile(shared) ? std::optional(Folder::Entry{layouts, shared}) : findLayout(name);
  if (!file) throw Error(QString("Der Baustein \"%1\" wurde nicht gefunden.").arg(name));
  return readLayout(*file);
}

QString expanded(QString text, const Partials& own, int depth) {
  static const QRegularExpression comment(R"(\{\{!.*?\}\}|<!--.*?-->)", QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression partial(R"(\{\{\s*>\s*([^}\s]+)\s*\}\})");
  return replaceMatches(text.remove(comment), partial, [&](const QRegularExpressionMatch& match) {
    if (depth > 10) throw Error(QString("Der Baustein \"%1\" enthält sich selbst.").arg(match.captured(1)));
    return expanded(partialText(match.captured(1), own).trimmed(), own, depth + 1);
  });
}

}  // namespace

std::optional<Folder::Entry> findLayout(const QString& name) {
  static const QRegularExpression extension(R"(\.[A-Za-z]{3,4}$)");
  if (isBlank(name)) return std::nullopt;
  // A layout of the shop's own, such as a mail-merge letter, is named by its full path with its own extension.
  const QString own = name.trimmed();
  const bool isFullPath = QDir::isAbsolutePath(own);
  if (isFullPath) {
    if (std::optional<Folder::Entry> file = fileAt(own)) return file;
  }
  // A row names its layout in the program folder ("reports\\arbblatt\\SEHPROFIL.FRX"); a full path, or a name that
  // leads out of it, is looked for where it leads, and else searched for as any other.
  const QString wanted = QString(own).replace('\\', '/').remove(extension) + ".html";
  if (std::optional<Folder::Entry> exact =
          isFullPath || leadsOutOfProgramFolder(wanted) ? fileAt(resolvePath(wanted)) : programFileAt(wanted))
    return exact;

  const QStringList wantedNames = foldersFromInside(wanted);
  std::map<QString, Folder::Entry> files;
  // Folder by folder, so that no nesting of the folders leads the search deeper than a loop goes.
  std::vector<Folder> folders;
  folders.push_back(templatesFolder());
  while (!folders.empty()) {
    const Folder folder = folders.back();
    folders.pop_back();
    if (lastNameOf(folder.path()) != "shared") {
      for (const QString& name : folder.files())
        if (name.toLower() == wantedNames.front()) files.emplace(folder.pathOf(name), Folder::Entry{folder, name});
    }
    for (const QString& name : folder.folders())
      if (const std::optional<Folder> below = folder.folder(name)) folders.push_back(*below);
  }
  const auto agreement = [&](const QString& file) {
    const QStringList names = foldersFromInside(file);
    return std::mismatch(names.begin(), names.end(), wantedNames.begin(), wantedNames.end()).first - names.begin();
  };
  // The first of those that agree best, in the order of their paths.
  const auto best = std::max_element(files.begin(), files.end(), [&](const auto& a, const auto& b) {
    return agreement(a.first) < agreement(b.first);
  });
  return best == files.end() ? std::nullopt : std::optional(best->second);
}

Folder::Entry requireLayout(const QString& name) {
  std::optional<Folder::Entry> file = findLayout(name);
  if (!file) throw Refusal(REPORTNOTFOUND_LOC + ('\n' + name));
  return *std::move(file);
}

QString readLayout(const Folder::Entry& file) {
  return withUnixLineBreaks(QString::fromUtf8(file.folder.read(file.name, FileBound::layout)));
}

QString withPartials(const QString& text, const Partials& own) { return expanded(text, own, 0); }
