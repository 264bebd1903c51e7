/*
 * Copies the table of a portal catalogue into the delivery note folder, under a file name that
 * depends on the maker. isTransferred tells which catalogues qualify, and datatranslate does the
 * work: it mends the source table where needed, asks makersFileName for the name, writes the copy
 * and, for makers without a rule, fills in the supplier in the copy. The counters behind the
 * numbered names live in FrameTransfer, so they run on across calls on the same object.
 */
#include "suppliers/portal/rules/frame_transfer.h"

#include "core/files.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "data/dbase_rows.h"

namespace suppliers {
namespace {

using Article = PortalArticle;

bool isKering(const Row<Cataloginfo>& catalogue) { return sameText(catalogue[Cataloginfo::catalognam], u"KERING"); }

void changeRows(const Folder::Entry& file, const std::function<void(Row<Article>&)>& change) {
  Rows<Article> rows = readDbase<Article>(file);
  std::ranges::for_each(rows, change);
  updateDbaseRows(file, {rows.begin(), rows.end()});
}

// Width "54" and azg "18" give "54/18", an empty width "00/18". The sources are either left
// unchanged or merely shortened again, so mending the same table twice gives the same rows.
void mendKering(Row<Article>& frame) {
  const QString width = frame[Article::breite].trimmed();
  frame.assign({Article::firm_nam.to("Kering"), Article::unfirm_nam.to(frame[Article::fa_modell].left(2)),
                Article::fa_farbe.to(frame[Article::fa_farbe].left(3)), Article::barcode.to(frame[Article::upccode]),
                Article::fa_grosse.to((width.isEmpty() ? "00" : width) + '/' + frame[Article::azg].trimmed())});
}

void nameSupplier(Row<Article>& frame, const QString& firm) {
  for (const auto& field : {Article::firm_nam, Article::unfirm_nam}) {
    if (isBlank(frame[field])) frame.set(field, firm);
  }
  // Unlike the loop above, this also replaces a firm_nam that was already filled.
  if (sameText(firm, u"SILHOUETTE")) frame.set(Article::firm_nam, "Silhouette");
}

}  // namespace

bool isTransferred(const Row<Cataloginfo>& catalogue) {
  return (catalogue[Cataloginfo::validcount].contains("AT") || isKering(catalogue)) &&
         catalogue[Cataloginfo::productgro].contains("frames");
}

// Each call for a numbered maker uses up a number, so call it once per copy. No value means the
// maker has no rule, which datatranslate also takes as the sign to fill in supplier names.
std::optional<QString> FrameTransfer::makersFileName(const Row<Cataloginfo>& catalogue, const QString& firm) {
  const QString name = catalogue[Cataloginfo::catalognam].trimmed().toUpper();
  const auto numbered = [&](const QString& maker) { return firm + QString::number(++counters_[maker]); };
  for (const char* maker : {"VUVUZADORA", "EMMERICH", "VISIBILIA", "SILHOUETTE", "ETNIA"}) {
    if (name.startsWith(maker)) return numbered(maker);
  }
  // Catalogue id "12-34_5" adds "1234" to the firm.
  if (name.startsWith("MARCOLIN")) return firm + catalogue[Cataloginfo::catalogid].section('_', 0, 0).remove('-');
  if (isKering(catalogue)) return numbered(name);
  if (name == "SAFILO") return "safilo";
  return std::nullopt;
}

void FrameTransfer::datatranslate(const Row<Cataloginfo>& catalogue, const QString& kurzname) {
  const QString firm = QString(kurzname).remove('&').remove(' ');
  const QString table = catalogueTableName(catalogue);
  // Changes the portal's own table, and does so before the copy is read.
  if (isKering(catalogue)) changeRows(portalTable(table), mendKering);
  const std::optional<QString> name = makersFileName(catalogue, firm);
  const QString copy = "Lieferscheine\\look4brands\\" + safeFileName(name.value_or(firm) + ".dbf");
  const Folder program = programFolder();
  program.write(copy, program.read("Linsendaten_dazorezer\\" + table));
  // Works on the copy just written, so the portal's table keeps its blank names.
  if (!name) changeRows({program, copy}, [&](Row<Article>& frame) { nameSupplier(frame, firm); });
}

}  // namespace suppliers
