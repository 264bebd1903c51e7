/*
 * Flattens one session row into sheet lines of plain text: the loop reads the same fields for
 * either eye through the side tables, and both lens and over-refraction go through powers() so
 * that they read alike.
 */
#include "contactlenses/fitting/rules/session_sheet_rows.h"

#include "contactlenses/fitting/rules/session_lens_fields.h"

namespace contactlenses {
namespace {

// The labels stay when the values are empty, which gives "sph cyl ax ".
QString powers(const QString& sphere, const QString& cylinder, const QString& axis) {
  return "sph " + sphere.trimmed() + "cyl " + cylinder.trimmed() + "ax " + axis.trimmed();
}

}  // namespace

Rows<Curanpassliste> sessionSheetRows(const Row<Prtanpday>& session) {
  using C = Curanpassliste;
  const QString day = session[Prtanpday::wann].toString("dd.MM.yyyy");
  const QString number = session[Prtanpday::anpday_nr];
  Rows<C> rows;
  for (const Side side : bothSides) {
    const SessionLensFields& lens = sessionLens(side);
    const SessionSideFields& extra = sessionSide(side);
    const QString eye = side == Side::Right ? "R:" : "L:";
    rows.push_back({C::anpday_nr.to(number), C::seite.to(eye), C::datum.to(day), C::art.to(session[lens.kind]),
                    C::einheit.to(session[lens.unit]), C::linse.to(session[lens.description]),
                    C::dpt.to(powers(session[lens.power], session[lens.cylinder], session[lens.axis]))});
    // This line leaves unit and description unset, since they belong to the lens above.
    rows.push_back(
        {C::anpday_nr.to(number), C::seite.to(eye), C::datum.to(day), C::art.to("Ü-Ref."),
         C::dpt.to(powers(session[extra.overSphere], session[extra.overCylinder], session[extra.overAxis]))});
  }
  rows.push_back({});
  return rows;
}

}  // namespace contactlenses
