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

QString dataSheetPath(const QString& pdffile) {
  const QString name = pdffile.trimmed();
  if (name.isEmpty()) return {};
  try {
    const std::optional<Folder> sheets = programFolder().folder(sheetFolder);
    return sheets && sheets->hasFile(name) ? sheets->pathOf(name) : QString();
  } catch (const Error&) {
    return {};
  }
}

}  // namespace contactlenses
