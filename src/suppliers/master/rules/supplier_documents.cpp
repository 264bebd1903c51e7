/*
 * Names the PDF of a supplier's letter and files documents under a supplier, both by way of the
 * Linkfiles table, whose row count numbers the letters.
 */
#include "suppliers/master/rules/supplier_documents.h"

#include <QRegularExpression>

#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "data/assignments.h"
#include "data/current_branch.h"
#include "data/procedures/linked_files.h"
#include "data/tables/suppliers/linkfiles.h"
#include "reports/pdf_run.h"

namespace suppliers {

// Slashes are removed so that the supplier's name cannot add a folder to the path. The number
// counts the rows of all suppliers.
QString letterPdfName(const Session& session, const QString& supplier) {
  const QString name = supplier.trimmed().remove(QRegularExpression(R"([/\\])")).replace(' ', '-');
  const QString gonum = QString::number(session.rows<Linkfiles>().count());
  return pdfName("Pdf", name + today().toString("dd.MM.yyyy") + '-' + gonum + ".PDF");
}

bool dateisave(Session& session, const QString& supplier, const QString& file, const QString& remark) {
  const QString source = resolvePath(file);
  const std::optional<Folder::Entry> chosen = chosenFile(source);
  if (!chosen || !chosen->folder.hasFile(chosen->name)) return false;
  // The short name is stored trimmed and in capitals. pathfile keeps the path as it was passed in,
  // while linkfile names the copy made from the resolved path.
  Row<Linkfiles> link{Linkfiles::kurzname.to(supplier.trimmed().toUpper()),
                      Linkfiles::filiale.to(currentBranch()),
                      Linkfiles::zeit.to(timeText()),
                      Linkfiles::filetype.to(int(linkedFileType(lastNameOf(source)))),
                      Linkfiles::bem.to(remark),
                      Linkfiles::pathfile.to(properCase(file)),
                      Linkfiles::linkfile.to(keepLinkedCopy(source))};
  link.assign(changeStamp());
  session.insert(link);
  return true;
}

}  // namespace suppliers
