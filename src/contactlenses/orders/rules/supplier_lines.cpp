/*
 * Puts an order's lens on the supplier order list and finds or removes such lines again. A line
 * belongs to a side by order number and side letter, and counts as unsent while its status is "O"
 * and it has no order date. Writing a line replaces the side's unsent ones under a lock and in one
 * transaction, whereas lines already sent stay as they are.
 */
#include "contactlenses/orders/rules/supplier_lines.h"

#include "data/assignments.h"
#include "data/current_branch.h"
#include "data/tables/orders/contact_lens_fields.h"

namespace contactlenses {
namespace {

using C = Cfax;
using L = ContactLensFields;

// Each target column is paired with a pointer to a member of the side's field set, so this one
// table serves the right and the left lens. A further value that is copied unchanged needs just a
// pair here.
constexpr std::pair<Field<Cfax, QString>, Field<Cauftrag, QString> L::*> orderedValues[] = {
    {C::linsenart, &L::kind},     {C::typ, &L::group},
    {C::bez, &L::description},    {C::erz, &L::maker},
    {C::einheit, &L::unit},       {C::farbe, &L::colour},
    {C::mat, &L::material},       {C::bas1, &L::baseCurve},
    {C::bas2, &L::baseCurve2},    {C::bas3, &L::baseCurve3},
    {C::bas4, &L::baseCurve4},    {C::sta, &L::power},
    {C::cyl, &L::cylinder},       {C::ax, &L::axis},
    {C::add, &L::addition},       {C::dur, &L::diameter},
    {C::exc, &L::eccentricity},   {C::exc2, &L::eccentricity2},
    {C::exc3, &L::eccentricity3}, {C::exc4, &L::eccentricity4},
    {C::nth, &L::nearPart},       {C::prisma, &L::prism},
    {C::priba, &L::articlePrism}, {C::cfaxmem, &L::supplierMemo}};

}  // namespace

Condition linesOf(qint64 lf_nr, Side side) { return C::lf_nr == lf_nr && C::seite == sideLetter(side); }

Condition unsentLinesOf(qint64 lf_nr, Side side) {
  return linesOf(lf_nr, side) && C::status == "O" && C::bestdat.isEmpty();
}

void addtocfaxinprg(Session& session, const Row<Cauftrag>& order, Side side) {
  const L& lens = contactLensFields(side);
  Row<C> line{C::kd_nr.to(order[Cauftrag::kd_nr]),
              C::lf_nr.to(order[Cauftrag::lf_nr]),
              C::kommision.to(order[Cauftrag::name].trimmed()),
              C::filiale.to(currentBranch()),
              C::seite.to(sideLetter(side)),
              C::lie.to(order[lens.supplier]),
              C::stk.to(std::max<qint64>(order[lens.quantity], 1)),
              C::bestart.to(2),
              C::bestartxt.to("FAX")};
  for (const auto& [field, source] : orderedValues) line.set(field, order[lens.*source]);
  line.assign(changeStamp());
  Transaction transaction{session};
  // An order's side has one line waiting for the supplier, also when two workstations put it there at once.
  transaction.lock(topicOf<Cfax>(), QString("%1/%2").arg(order[Cauftrag::lf_nr]).arg(int(side)));
  // Has to run before the insert, since its condition goes by order, side and sending state and
  // cannot tell the new line from older ones.
  deleteincfax(session, order[Cauftrag::lf_nr], side);
  session.insert(line);
  transaction.commit();
}

void deleteincfax(Session& session, qint64 lf_nr, Side side) { session.rows<C>(unsentLinesOf(lf_nr, side)).remove(); }

}  // namespace contactlenses
