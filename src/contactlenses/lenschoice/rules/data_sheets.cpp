#include "contactlenses/lenschoice/rules/data_sheets.h"

#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"

namespace contactlenses {
namespace {

constexpr char sheetFolder[] = "Pdf\\Unterlagen\\";

}  // namespace

QString dataSheetShownPath(const QString& pdffile) { return programPath(sheetFolder) + pdffile.trimmed(); }

QString dataSheetPath(const QString& pdffile) {
  const QString name = pdffile.trimmed();
  if (name.isEmpty()) return {};
  try {
    const QString path = pathWithin(programPath(sheetFolder), name);
    return hasFileAt(path) ? path : QString();
  } catch (const Error&) {
    return {};
  }
}

}  // namespace contactlenses
