/*
 * Writes a dBase table of the customers whose date for new hearing aids falls into one month.
 * replacementMonth turns the reference date into that month, and writeReplacementList joins the
 * customers found with their orders in memory before it touches the disk.
 */
#include "launcher/pages/rules/replacement_list.h"

#include "core/paths.h"
#include "core/shop_folders.h"
#include "data/dbase_rows.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/hgauftr.h"

namespace launcher {

// For 30.11.2026 this is January 2027. addMonths shortens a day the month lacks, so 31 December
// still lands in February.
Period replacementMonth(QDate reference) { return Period::monthOf(reference.addMonths(2)); }

QString writeReplacementList(const Session& session, QDate reference) {
  const auto table = std::make_shared<const TableDef>(
      QString(),
      std::vector<FieldInfo>{Stamm::name, Stamm::vorname, Stamm::strasse, Stamm::plz, Stamm::ort, Stamm::anrede,
                             Stamm::titel, Stamm::werbja, Hgauftr::datumrech, Hgauftr::filiale, Hgauftr::datum});
  Condition isDue = Stamm::hgersatz.within(replacementMonth(reference));
  // Staff write these in place of the street.
  for (const char* mark : {"VERZOGEN", "VERSTORBEN", "VERSTTORBEN"}) isDue &= !Stamm::strasse.is(mark);
  std::vector<Record> rows;
  for (const Row<Stamm>& customer : session.rows<Stamm>(isDue).all()) {
    // A customer without an order gets no row, one with three orders gets three.
    for (const Row<Hgauftr>& order : session.rows<Hgauftr>(Hgauftr::kd_nr == customer[Stamm::kd_nr]).all()) {
      Record& row = rows.emplace_back(table);
      row.copyFrom(customer);
      row.assign({Hgauftr::datumrech.to(order[Hgauftr::datumrech]), Hgauftr::filiale.to(order[Hgauftr::filiale]),
                  Hgauftr::datum.to(order[Hgauftr::datum])});
    }
  }
  if (rows.empty()) return {};
  const Folder program = programFolder();
  // The name ends in the reference date and the present hour and minute, so two runs within one
  // minute for the same date use the same file.
  const QString file =
      "yolauswertungen\\HGersatz_5jahre_auswertung" + reference.toString("ddMMyyyy") + now().toString("HHmm") + ".dbf";
  writeDbase({program, file}, *table, rows);
  return program.pathOf(file);
}

}  // namespace launcher
