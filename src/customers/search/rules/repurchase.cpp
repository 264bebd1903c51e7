/*
 * Prepares and prices a pending row for contact lenses that are bought again. It begins with
 * prepare, which puts the cursor on an unpaid row of the order or appends one copied from the
 * order, then notes for both sides an amount and the pieces it buys. Later changes of quantity or
 * article are priced from that note, so it must be kept in step with the row. The row stays
 * pending in the cursor until it is stored or reverted.
 */
#include "customers/search/rules/repurchase.h"

#include "core/settings.h"
#include "data/assignments.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/contact_lens_fields.h"

namespace customers {
namespace {

using N = Prtnachk;

// Written to vonwo of a new row and compared in cancel, so both must use the same text: a row
// without it has its changes stored on cancel.
constexpr char ownOrigin[] = "PC-KASSA-NEW";

// Indexed by int(side), so the right side comes first. The values are matched to the members of
// RepurchaseFields by position alone; swapping two of the same type would still compile but fill
// the wrong column.
constexpr RepurchaseFields allRepurchaseFields[] = {
    {N::checkre, N::art_nr_r, N::kat_nr_r, N::stk_r,    N::ein_r,  N::typ_r,    N::erz_r,    N::lie_r,
     N::bez_r,   N::artik_r,  N::lber_r,   N::rbas1,    N::rbas2,  N::refsph_r, N::refcyl_r, N::refax_r,
     N::rdm,     N::refadd_r, N::mat_r,    N::exc_r,    N::pris_r, N::farb_r,   N::charge_r, N::expdatc_r,
     N::lfsnr_r, N::bemerk_r, N::anpbem,   N::abgdat_r, N::pr_cl_r},
    {N::checkli, N::art_nr_l, N::kat_nr_l, N::stk_l,    N::ein_l,  N::typ_l,    N::erz_l,    N::lie_l,
     N::bez_l,   N::artik_l,  N::lber_l,   N::lbas1,    N::lbas2,  N::refsph_l, N::refcyl_l, N::refax_l,
     N::ldm,     N::refadd_l, N::mat_l,    N::exc_l,    N::pris_l, N::farb_l,   N::charge_l, N::expdatc_l,
     N::lfsnr_l, N::bemerk_l, N::lanpbem,  N::abgdat_l, N::pr_cl_l}};

// One of the three being filled is enough to count as paid; prepare then leaves that row alone and
// makes a new one.
bool isUnpaid(const Row<N>& sale) {
  return sale[N::bonnum].isEmpty() && sale[N::zahlart].isEmpty() && !sale[N::datum].isValid();
}

// Copies the order's fields of the same side. The delivery note and the fitting remark are not set
// here. The amount is that of the whole quantity, not of one piece.
std::vector<Assignment> lensOf(const Row<Cauftrag>& order, Side side) {
  const RepurchaseFields& to = repurchaseFields(side);
  const ContactLensFields& from = contactLensFields(side);
  return {to.isBought.to(true),
          to.handOver.to(today()),
          to.remark.to(side == Side::Right ? "CL-Nachkauf-r" : "CL-Nachkauf-l"),
          to.articleNumber.to(order[from.articleNumber]),
          to.catalogueNumber.to(order[from.catalogueNumber]),
          to.quantity.to(order[from.quantity]),
          to.unit.to(order[from.unit]),
          to.group.to(order[from.group]),
          to.maker.to(order[from.maker]),
          to.supplier.to(order[from.supplier]),
          to.description.to(order[from.description]),
          to.article.to(order[from.article]),
          to.deliveryRange.to(order[from.deliveryRange]),
          to.baseCurve.to(order[from.baseCurve]),
          to.baseCurve2.to(order[from.baseCurve2]),
          to.power.to(order[from.power]),
          to.cylinder.to(order[from.cylinder]),
          to.axis.to(order[from.axis]),
          to.diameter.to(order[from.diameter]),
          to.addition.to(order[from.addition]),
          to.material.to(order[from.material]),
          to.eccentricity.to(order[from.eccentricity]),
          to.prism.to(order[from.prism]),
          to.colour.to(order[from.colour]),
          to.batch.to(order[from.batch]),
          to.expiry.to(order[from.expiry]),
          to.amount.to(order[from.amount])};
}

}  // namespace

const RepurchaseFields& repurchaseFields(Side side) { return allRepurchaseFields[int(side)]; }

// The article number wins where a number is both; the barcode is tried only when no article has
// it.
std::optional<Row<Clager>> prtseekartic(const Session& session, qint64 number) {
  const auto article = session.find<Clager>(Clager::art_nr == number);
  return article ? article : session.find<Clager>(Clager::barcode == number);
}

// At the end of file there is no current record, which is what isPrepared tests.
Repurchase::Repurchase(Session& session) : session_(session), row_(session.fileselect<N>()) { row_.goEof(); }

void Repurchase::prepare(qint64 lf_nr, Reuse reuse) {
  discard();
  // Only the first or the last row is looked at. If that one is paid, no other is tried.
  const auto earlier = session_.rows<N>(N::lf_nr == lf_nr);
  if (const auto sale = reuse == Reuse::First ? earlier.first() : earlier.last(); sale && isUnpaid(*sale)) {
    row_.go(sale->recno());
  } else {
    loadauftrag(lf_nr);
  }
  // Read after the row is in place, whether taken up or new, since these are the figures that
  // preisberech scales.
  for (const Side side : bothSides) {
    pricing_[int(side)].amount = row_.record()[repurchaseFields(side).amount];
    pricing_[int(side)].pieces = row_.record()[repurchaseFields(side).quantity];
  }
}

void Repurchase::loadauftrag(qint64 lf_nr) {
  // Returning before the append leaves the cursor at its end, so isPrepared stays false.
  const auto found = session_.find<Cauftrag>(Cauftrag::lf_nr == lf_nr);
  if (!found) return;
  const Row<Cauftrag>& order = *found;
  // A missing customer becomes a blank row, which costs only the date of birth.
  const auto customer = session_.find<Stamm>(Stamm::kd_nr == order[Cauftrag::kd_nr]).value_or(Row<Stamm>());
  row_.newappendblank();
  row_.assign({N::kd_nr.to(order[Cauftrag::kd_nr]), N::lf_nr.to(lf_nr), N::filiale.to(order[Cauftrag::filiale]),
               N::name.to(order[Cauftrag::name]), N::pflege.to(order[Cauftrag::pflege]),
               N::gebdat.to(customer[Stamm::gebdat]), N::auftrdate.to(order[Cauftrag::datum]),
               N::pr_nachl.to(order[Cauftrag::nachl]), N::zugriffnam.to("PC-Kassa"), N::vonwo.to(ownOrigin)});
  row_.assign(changeStamp("N"));
  for (const Side side : bothSides) row_.assign(lensOf(order, side));
}

void Repurchase::preisberech(Side side, qint64 pieces) {
  const Pricing& pricing = pricing_[int(side)];
  // Multiplies before it divides: 100.00 for 3 pieces stays 100.00, where 33.33 a piece would give
  // 99.99. With no pieces noted the amount becomes 0 instead of a division by zero.
  row_.setValue(repurchaseFields(side).amount,
                pricing.pieces == 0 ? Decimal() : pricing.amount * pieces / pricing.pieces);
}

void Repurchase::takeArticle(Side side, const Row<Clager>& article) {
  using C = Clager;
  const RepurchaseFields& to = repurchaseFields(side);
  row_.assign({to.articleNumber.to(article[C::art_nr]), to.catalogueNumber.to(article[C::kat_nr]),
               to.group.to(article[C::gruppe].trimmed()), to.supplier.to(article[C::handler].trimmed()),
               to.unit.to(article[C::einheit]), to.description.to(article[C::artikel].trimmed()),
               to.baseCurve.to(article[C::bas1]), to.baseCurve2.to(article[C::bas2]), to.power.to(article[C::sta]),
               to.cylinder.to(article[C::cyl]), to.axis.to(article[C::ax]), to.diameter.to(article[C::dur]),
               to.addition.to(article[C::add]), to.material.to(article[C::mat]), to.eccentricity.to(article[C::exc]),
               to.deliveryNote.to(article[C::liefsch]), to.batch.to(article[C::lot]),
               to.expiry.to(article[C::expdate].toString("MM/yy"))});
  // The stock price buys one piece, so the note restarts at 1 and the quantity already in the row
  // is priced anew: 59.00 with 2 pieces gives 118.00.
  pricing_[int(side)].amount = article[C::vk_preis];
  pricing_[int(side)].pieces = 1;
  preisberech(side, row_.record()[to.quantity]);
}

std::optional<Decimal> Repurchase::expectedAmount(Side side) const {
  const RepurchaseFields& lens = repurchaseFields(side);
  const qint64 number = row_.record()[lens.articleNumber];
  // Both limits belong to the range. An empty article number, 0, also ends here.
  if (number < 60'000'000 || number > 69'999'999) return std::nullopt;
  const auto article = session_.find<Clager>(Clager::art_nr == number && Clager::filiale == oSettings.ShopNumber);
  if (!article) return std::nullopt;
  // The discount of the repurchase's own order, whichever row was made or taken up before.
  const auto order = session_.find<Cauftrag>(Cauftrag::lf_nr == row_[N::lf_nr]);
  if (!order) return std::nullopt;
  const Decimal full = (*article)[Clager::vk_preis] * row_.record()[lens.quantity];
  // 2 pieces at 42.00 with 10 percent off: 84.00 * 90 / 100 = 75.60.
  return (full * (100 - (*order)[contactLensFields(side).discountPercent]) / 100).rounded();
}

void Repurchase::discard() {
  row_.ftablerevert();
  row_.goEof();
}

void Repurchase::cancel() {
  // isPrepared is asked first because without a current record there is no vonwo to compare.
  // Storing must precede discard, which would revert the changes.
  if (isPrepared() && row_[N::vonwo] != ownOrigin) store();
  discard();
}

}  // namespace customers
