/*
 * Looks up a catalogue article's data sheet by file name in one fixed folder below the program
 * folder, and builds the path to show when there is none.
 */
#include "contactlenses/lenschoice/rules/data_sheets.h"

#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"

namespace contactlenses {
namespace {

constexpr char sheetFolder[] = "Pdf\\Unterlagen\\";

}  // namespace

QString dataSheetShownPath(const QString& pdffile) { return programPath(sheetFolder) + pdffile.trimmed(); }

std::optional<Folder::Entry> dataSheet(const QString& pdffile) {
  const QString name = pdffile.trimmed();
  if (name.isEmpty()) return std::nullopt;
  // An Error from the lookup ends as nullopt, so callers have a single outcome to handle.
  try {
    const std::optional<Folder> sheets = programFolder().folder(sheetFolder);
    if (sheets && sheets->hasFile(name)) return Folder::Entry{*sheets, name};
  } catch (const Error&) {
  }
  return std::nullopt;
}

}  // namespace contactlenses
