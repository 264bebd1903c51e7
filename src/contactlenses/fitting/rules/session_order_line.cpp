/*
 * Turns one side of a session into a supplier order line and stores it in place of the line still
 * waiting for that order and side. The line is filled completely before the transaction starts, so
 * the lock is held just for the removal and the insertion.
 */
#include "contactlenses/fitting/rules/session_order_line.h"

#include "contactlenses/fitting/rules/session_lens_fields.h"
#include "contactlenses/orders/rules/supplier_lines.h"
#include "core/clock.h"
#include "core/settings.h"
#include "data/assignments.h"
#include "data/tables/suppliers/cfax.h"

namespace contactlenses {
namespace {

using C = Cfax;
using S = SessionLensFields;

// The lens group feeds two columns, linsenart and typ.
constexpr std::pair<FieldOf<QString>, Field<ProtocolLenses, QString> S::*> lensValues[] = {
    {C::linsenart, &S::group},    {C::typ, &S::group},          {C::einheit, &S::unit},
    {C::farbe, &S::colour},       {C::prisma, &S::prism},       {C::erz, &S::maker},
    {C::lie, &S::supplier},       {C::bez, &S::description},    {C::bas1, &S::baseCurve},
    {C::bas2, &S::baseCurve2},    {C::bas3, &S::baseCurve3},    {C::bas4, &S::baseCurve4},
    {C::sta, &S::power},          {C::cyl, &S::cylinder},       {C::ax, &S::axis},
    {C::dur, &S::diameter},       {C::exc, &S::eccentricity},   {C::exc2, &S::eccentricity2},
    {C::exc3, &S::eccentricity3}, {C::exc4, &S::eccentricity4}, {C::add, &S::addition},
    {C::mat, &S::material},       {C::nth, &S::nearPart},       {C::priba, &S::prismBase}};

}  // namespace

void addtocfax(Session& session, const Row<Prtanpday>& source, Side side) {
  const S& lens = sessionLens(side);
  // A quantity of 0 or less is ordered as 1 piece, while 3 stays 3.
  Row<C> line{C::kd_nr.to(source[Prtanpday::kd_nr]),
              C::lf_nr.to(source[Prtanpday::lf_nr]),
              C::anpas_nr.to(source[Prtanpday::anpas_nr]),
              C::filiale.to(oSettings.ShopNumber),
              C::seite.to(sideLetter(side)),
              C::datum.to(today()),
              C::kommision.to(source[Prtanpday::name].trimmed()),
              C::bestart.to(2),
              C::bestartxt.to("FAX"),
              C::status.to("O"),
              C::stk.to(std::max<qint64>(source[lens.quantity], 1)),
              C::cfaxmem.to(source[sessionSide(side).supplierRemark])};
  for (const auto& [field, value] : lensValues) line.setValue(field, source[lens.*value]);
  line.assign(changeStamp());
  // The lock's key joins order and side, such as "1000001/0" for the right side, so the two eyes
  // of one order do not wait for each other.
  Transaction transaction{session};
  // An order's side has one line waiting for the supplier, also when two workstations put it there at once.
  transaction.lock(topicOf<Cfax>(), QString("%1/%2").arg(source[Prtanpday::lf_nr]).arg(int(side)));
  // Removal comes first, or the new line, waiting for the same side, would go too.
  deleteincfax(session, source[Prtanpday::lf_nr], side);
  session.insert(line);
  transaction.commit();
}

}  // namespace contactlenses
