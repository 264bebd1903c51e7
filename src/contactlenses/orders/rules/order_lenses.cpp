#include "contactlenses/orders/rules/order_lenses.h"

#include "core/clock.h"
#include "core/lens_power.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/assignments.h"
#include "data/procedures/histories.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "data/tables/stock/wgruppen.h"
#include "data/tables/subscriptions/abomonth.h"
#include "stock/lookup/rules/article_lookup.h"

namespace contactlenses {
namespace {

constexpr Field<Abomonth, bool> months[] = {Abomonth::t_jan, Abomonth::t_feb, Abomonth::t_mar, Abomonth::t_apr,
                                            Abomonth::t_mai, Abomonth::t_jun, Abomonth::t_jul, Abomonth::t_aug,
                                            Abomonth::t_sep, Abomonth::t_okt, Abomonth::t_nov, Abomonth::t_dez};

}  // namespace

void linsencylinderset(const Cursor<Cauftrag>& order, CylinderNotation notation) {
  for (const RefractionEyeFields& eye : allRefractionEyeFields) {
    const LensPower stored{order[eye.sphere], order[eye.cylinder], order[eye.axis]};
    const LensPower power = CylUmrech(stored, notation);
    if (power != stored) order.assign({eye.sphere.to(power.sph), eye.cylinder.to(power.cyl), eye.axis.to(power.ax)});
  }
}

std::optional<Decimal> cataloguePrice(const Session& session, const Row<Cauftrag>& order, Side side) {
  const ContactLensFields& lens = contactLensFields(side);
  auto article = stock::seekclartik(session, order[lens.articleNumber]);
  if (order[lens.articleNumber] == 0 && !isBlank(order[lens.articleId])) {
    article = session.find<Clartik>(Clartik::articleid == order[lens.articleId]);
  }
  return article ? std::optional((*article)[Clartik::vk_preis]) : std::nullopt;
}

bool setclkurzbez(const Session& session, const Cursor<Cauftrag>& order, Side side) {
  const ContactLensFields& lens = contactLensFields(side);
  const auto found =
      isBlank(order[lens.group]) ? Row<Wgruppen>() : session.find<Wgruppen>(Wgruppen::gruppe.is(order[lens.group]));
  if (!found) return false;
  const Row<Wgruppen>& group = *found;
  order.assign({lens.lineShortName.to(group[Wgruppen::kurznam]), lens.group.to(group[Wgruppen::gruppe]),
                lens.lineText.to(group[isBlank(group[Wgruppen::rechtext]) ? Wgruppen::gruppe : Wgruppen::rechtext])});
  return true;
}

void delcldata(Session& session, const Cursor<Cauftrag>& order, Side side) {
  const ContactLensFields& lens = contactLensFields(side);
  AddToKHistorie(session, order[Cauftrag::kd_nr], order[Cauftrag::lf_nr], CustomerEvent::LensDataCleared,
                 "Löschabfrage wurde bestätigt!");
  order.assign(emptied({lens.articleNumber, lens.quantity, lens.catalogueNumber, lens.catalogueText, lens.unitPrice,
                        lens.companyId, lens.articleId, lens.article, lens.description, lens.kind, lens.group,
                        lens.groupShortName, lens.supplier, lens.maker, lens.unit}));
  order.assign(
      emptied({lens.diameter, lens.material, lens.eccentricity, lens.eccentricity2, lens.eccentricity3,
               lens.eccentricity4, lens.acuity, lens.colour, lens.nearPart, lens.articleNearPart, lens.articlePrism}));
  if (oSettings.leaveLensdataOnDelete != 0) return;
  order.assign(emptied({lens.baseCurve, lens.baseCurve2, lens.baseCurve3, lens.baseCurve4, lens.power, lens.cylinder,
                        lens.axis, lens.addition}));
}

bool isDeliveryMonth(const Record& abomonth, int month) { return abomonth[months[month - 1]]; }

void monatscheck(Session& session, const Row<Cauftrag>& order, int month) {
  Transaction transaction{session};
  auto row = session.find<Abomonth>(Abomonth::lf_nr == order[Cauftrag::lf_nr]);
  if (!row) {
    row = session.insert(
        Row<Abomonth>{Abomonth::kd_nr.to(order[Cauftrag::kd_nr]), Abomonth::lf_nr.to(order[Cauftrag::lf_nr])});
  }
  session.update(row->set(months[month - 1], !isDeliveryMonth(*row, month)));
  transaction.commit();
}

}  // namespace contactlenses
