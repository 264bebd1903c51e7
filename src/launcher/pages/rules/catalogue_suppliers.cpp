/*
 * Builds rows of one common type from two sources: the lens suppliers from a single query, the
 * hearing aid suppliers by matching each catalogue with a supplier.
 */
#include "launcher/pages/rules/catalogue_suppliers.h"

#include "data/tables/suppliers/firmen.h"
#include "data/tables/suppliers/hgnamen.h"

namespace launcher {

Rows<Curlief> lensSuppliers(const Session& session) {
  // DISTINCT merges rows only if all four columns agree, so a supplier with two folders keeps two
  // rows.
  const Cursor<Curlief> list = workingList(
      session.sql<Curlief>("SELECT DISTINCT lieferant, hstcode, kurzbez, pfad FROM {lief_gl} l WHERE hstcode <> ''"));
  list.sortBy({Curlief::lieferant, Curlief::hstcode});
  return list.rows();
}

Rows<Curlief> hearingAidSuppliers(const Session& session) {
  Rows<Curlief> rows;
  for (const Row<Hgnamen>& catalogue : session.rows<Hgnamen>().orderBy({Hgnamen::lief_kurz}).all()) {
    const auto supplier =
        session.find<Firmen>(Firmen::hggeraet == true && Firmen::kurzname.is(catalogue[Hgnamen::lief_lang]));
    // A catalogue without a matching hearing aid supplier is left out.
    if (!supplier) continue;
    rows.push_back(
        {Curlief::lieferant.to(catalogue[Hgnamen::lief_lang]), Curlief::hstcode.to((*supplier)[Firmen::kurzname]),
         Curlief::kurzbez.to(catalogue[Hgnamen::lief_kurz]), Curlief::pfad.to(catalogue[Hgnamen::upfilename])});
  }
  return rows;
}

}  // namespace launcher
