#include "suppliers/master/rules/supplier_documents.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "core/files.h"
#include "core/paths.h"
#include "data/current_branch.h"
#include "data/tables/suppliers/linkfiles.h"
#include "reports/pdf_run.h"

namespace suppliers {
namespace {

/// The codes of `linkfiles.filetype`. Only extensions in capitals count.
int fileTypeOf(const QString& extension) {
  static const QMap<QString, int> aPos_Typ{{"TXT", 2}, {"LOG", 2}, {"BMP", 3}, {"GIF", 3},  {"JPG", 3}, {"DOC", 4},
                                           {"XLS", 5}, {"PDF", 6}, {"HTM", 7}, {"HTML", 7}, {"WAV", 8}};
  return aPos_Typ.value(extension, 1);
}

QString capitalised(const QString& text) {
  QStringList words = text.toLower().split(' ');
  for (QString& word : words) word = word.left(1).toUpper() + word.mid(1);
  return words.join(' ');
}

}  // namespace

QString letterPdfPath(const Session& session, const QString& supplier) {
  const QString name = supplier.trimmed().remove(QRegularExpression(R"([/\\])")).replace(' ', '-');
  const QString gonum = QString::number(session.rows<Linkfiles>().count());
  return pdfPath("Pdf", name + today().toString("dd.MM.yyyy") + '-' + gonum + ".PDF");
}

bool dateisave(Session& session, const QString& supplier, const QString& file, const QString& remark) {
  const QFileInfo source(resolvePath(file));
  if (!source.isFile()) return false;
  const QString month = today().toString("yyyy\\MM\\");
  const QString store = programPath("linkedfiles\\" + month);
  QString kept = source.filePath();
  if (source.path() + '/' != store) {
    kept = freeFilePath(store, source.fileName());
    copyFile(source.filePath(), kept);
  }
  session.insert(
      Row<Linkfiles>{Linkfiles::kurzname.to(supplier.trimmed().toUpper()), Linkfiles::filiale.to(currentBranch()),
                     Linkfiles::zeit.to(timeText()), Linkfiles::transstat.to("A"), Linkfiles::zugriffdat.to(today()),
                     Linkfiles::zugrifftim.to(timeText()), Linkfiles::filetype.to(fileTypeOf(source.suffix())),
                     Linkfiles::bem.to(remark), Linkfiles::pathfile.to(capitalised(file)),
                     Linkfiles::linkfile.to(month + QFileInfo(kept).fileName())});
  return true;
}

}  // namespace suppliers
