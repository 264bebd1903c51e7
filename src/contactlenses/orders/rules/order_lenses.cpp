/*
 * Moves contact lens data into an order, clears them and keeps copies of them, with the fields of
 * a side reached through contactLensFields. lensIntoOrderFromDialog first lets lensIntoOrderFrom
 * write the article's data and then lays the dialog's values and price over them, so the order of
 * these writes decides what stays. Lens data are assigned to the caller's order cursor, while
 * delivery months and order options are updated through the session. The row that
 * clearOrderOptions returns has the type that keepLenses takes for its options.
 */
#include "contactlenses/orders/rules/order_lenses.h"

#include "contactlenses/fitting/rules/session_lens_fields.h"
#include "core/clock.h"
#include "core/lens_power.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/assignments.h"
#include "data/procedures/histories.h"
#include "data/tables/contactlenses/soparacl.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "data/tables/stock/wgruppen.h"
#include "data/tables/subscriptions/abomonth.h"
#include "stock/lookup/rules/article_lookup.h"

namespace contactlenses {
namespace {

// Must run from January to December, since a month's number selects its column by position.
constexpr Field<Abomonth, bool> months[] = {Abomonth::t_jan, Abomonth::t_feb, Abomonth::t_mar, Abomonth::t_apr,
                                            Abomonth::t_mai, Abomonth::t_jun, Abomonth::t_jul, Abomonth::t_aug,
                                            Abomonth::t_sep, Abomonth::t_okt, Abomonth::t_nov, Abomonth::t_dez};

}  // namespace

void linsencylinderset(const Cursor<Cauftrag>& order, std::optional<CylinderNotation> notation) {
  for (const RefractionEyeFields& eye : allRefractionEyeFields) {
    const LensPower stored{order[eye.sphere], order[eye.cylinder], order[eye.axis]};
    const LensPower power = CylUmrech(stored, notation);
    if (power != stored) order.assign({eye.sphere.to(power.sph), eye.cylinder.to(power.cyl), eye.axis.to(power.ax)});
  }
}

std::optional<Decimal> cataloguePrice(const Session& session, const Row<Cauftrag>& order, Side side) {
  const ContactLensFields& lens = contactLensFields(side);
  auto article = stock::catalogueContactLens(session, order[lens.articleNumber]);
  // The article id is a fallback for orders without an article number; a number that finds nothing
  // does not lead to it. An empty result means that no article was found, which differs from a
  // price of 0.
  if (order[lens.articleNumber] == 0 && !isBlank(order[lens.articleId])) {
    article = session.find<Clartik>(Clartik::articleid == order[lens.articleId]);
  }
  return article ? std::optional((*article)[Clartik::vk_preis]) : std::nullopt;
}

bool setclkurzbez(const Session& session, const Cursor<Cauftrag>& order, Side side) {
  const ContactLensFields& lens = contactLensFields(side);
  // A blank group yields an empty row and not a missing one, so the line texts are emptied and the
  // answer is true. A group that is filled but unknown yields nothing: the order stays as it is
  // and the answer is false.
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
  // Article data and material are gone by now in either case. A setting other than 0 keeps the
  // base curves, power, cylinder, axis and addition.
  if (oSettings.leaveLensdataOnDelete != 0) return;
  order.assign(emptied({lens.baseCurve, lens.baseCurve2, lens.baseCurve3, lens.baseCurve4, lens.power, lens.cylinder,
                        lens.axis, lens.addition}));
}

// Months count from 1 to 12 and the array from 0, so 3 reads months[2], which is t_mar. Callers
// must keep to that range, as it is not checked here.
bool isDeliveryMonth(const Record& abomonth, int month) { return abomonth[months[month - 1]]; }

void monatscheck(Session& session, const Row<Cauftrag>& order, int month) {
  Transaction transaction{session};
  // An order has one row of delivery months, and a month ticked on two workstations at once is turned twice.
  transaction.lock(topicOf<Abomonth>(), order[Cauftrag::lf_nr]);
  // Read only after the lock, so that the switch below starts from the state that another
  // workstation may just have stored.
  auto row = session.find<Abomonth>(Abomonth::lf_nr == order[Cauftrag::lf_nr]);
  if (!row) {
    // The inserted row is taken over, so the update below works the same way for a new row and for
    // an existing one.
    row = session.insert(
        Row<Abomonth>{Abomonth::kd_nr.to(order[Cauftrag::kd_nr]), Abomonth::lf_nr.to(order[Cauftrag::lf_nr])});
  }
  session.update(row->set(months[month - 1], !isDeliveryMonth(*row, month)));
  transaction.commit();
}

}  // namespace contactlenses

namespace contactlenses {
namespace {

using Lens = ContactLensFields;

// The source is a column name in text form because the article may come from tables with different
// columns; lensIntoOrderFrom looks the name up at run time.
struct ArticleValue {
  Field<Cauftrag, QString> Lens::*field;
  const char* source;
  bool stockOnly = false;
};

// Power, cylinder and axis are marked as stock only: a catalogue article leaves those of the order
// untouched.
constexpr ArticleValue articleValues[] = {
    {&Lens::supplier, "handler"},       {&Lens::maker, "erzeuger"},      {&Lens::unit, "einheit"},
    {&Lens::groupShortName, "kurznam"}, {&Lens::group, "gruppe"},        {&Lens::article, "artikel"},
    {&Lens::description, "bez"},        {&Lens::baseCurve, "bas1"},      {&Lens::baseCurve2, "bas2"},
    {&Lens::baseCurve3, "bas3"},        {&Lens::baseCurve4, "bas4"},     {&Lens::power, "sta", true},
    {&Lens::cylinder, "cyl", true},     {&Lens::axis, "ax", true},       {&Lens::diameter, "dur"},
    {&Lens::material, "mat"},           {&Lens::addition, "add"},        {&Lens::eccentricity, "exc"},
    {&Lens::eccentricity2, "exc2"},     {&Lens::eccentricity3, "exc3"},  {&Lens::eccentricity4, "exc4"},
    {&Lens::articleId, "articleid"},    {&Lens::companyId, "companyid"}, {&Lens::colour, "farbe"},
    {&Lens::articlePrism, "prisma"},    {&Lens::nearPart, "nth"}};

}  // namespace

void lensIntoOrderFrom(const Cursor<Cauftrag>& order, const Record& article, Side side, qint64 pieces, bool fromStock) {
  const Lens& lens = contactLensFields(side);
  for (const ArticleValue& value : articleValues) {
    if (value.stockOnly && !fromStock) continue;
    // A stock without portal identifiers or near zones leaves those fields as they are.
    if (article.table().find(value.source)) order.setValue(lens.*value.field, article.value(value.source));
  }
  const Decimal price = article.value("vk_preis").as<Decimal>();
  // The amount covers all pieces: 25.00 with 4 pieces gives 100.00, while the unit price stays
  // 25.00.
  order.assign({lens.catalogueText.to(article.value("kat_nr").as<QString>().trimmed()), lens.quantity.to(pieces),
                lens.unitPrice.to(price), lens.amount.to(price * Decimal(pieces)),
                lens.kind.to(fromStock ? QString("Lagerlinse") : article.value("clart").as<QString>())});
  // For a catalogue article the article number and catalogue number in the order are not touched
  // here; only the catalogue text above is set in both cases.
  if (fromStock) {
    order.assign({lens.articleNumber.to(article.value("art_nr").toInt()),
                  lens.catalogueNumber.to(article.value("kat_nr").toInt())});
  }
}

void lensIntoOrderFromDialog(const Cursor<Cauftrag>& order, const Record& article, const Record& lenses, Side side) {
  const SessionLensFields& from = sessionLens(side);
  const ContactLensFields& to = contactLensFields(side);
  const qint64 pieces = lenses.value(from.quantity).toInt();
  // Has to come first: it also writes base curves, diameter, material, unit, kind and prices,
  // which the dialog's values then replace.
  lensIntoOrderFrom(order, article, side, pieces, false);
  using Text = Field<ProtocolLenses, QString> SessionLensFields::*;
  using OrderText = Field<Cauftrag, QString> ContactLensFields::*;
  const std::pair<Text, OrderText> values[] = {{&SessionLensFields::deliveryRange, &ContactLensFields::deliveryRange},
                                               {&SessionLensFields::baseCurve, &ContactLensFields::baseCurve},
                                               {&SessionLensFields::baseCurve2, &ContactLensFields::baseCurve2},
                                               {&SessionLensFields::power, &ContactLensFields::power},
                                               {&SessionLensFields::cylinder, &ContactLensFields::cylinder},
                                               {&SessionLensFields::axis, &ContactLensFields::axis},
                                               {&SessionLensFields::diameter, &ContactLensFields::diameter},
                                               {&SessionLensFields::eccentricity, &ContactLensFields::eccentricity},
                                               {&SessionLensFields::addition, &ContactLensFields::addition},
                                               {&SessionLensFields::prism, &ContactLensFields::prism},
                                               {&SessionLensFields::material, &ContactLensFields::material},
                                               {&SessionLensFields::colour, &ContactLensFields::colour},
                                               {&SessionLensFields::unit, &ContactLensFields::unit},
                                               {&SessionLensFields::kind, &ContactLensFields::kind}};
  // Blank values are copied as well, so a field left empty in the dialog also clears what the
  // article has just filled in.
  for (const auto& [source, target] : values) order.setValue(to.*target, lenses.value(from.*source));
  // The dialog's price is that of all pieces.
  const Decimal price = lenses.value(from.price).as<Decimal>();
  // A price of 90.00 for 3 pieces gives an amount of 90.00 and a unit price of 30.00. With 0
  // pieces the whole price serves as unit price, which avoids a division by zero.
  order.assign({to.amount.to(price), to.unitPrice.to(pieces == 0 ? price : price / Decimal(pieces))});
}

std::optional<Row<Soparacl>> clearOrderOptions(Session& session, qint64 lf_nr, Side side) {
  const QString code = side == Side::Right ? "RE" : "LI";
  auto row = session.find<Soparacl>(Soparacl::lf_nr == lf_nr && Soparacl::seite.is(code));
  if (!row) return std::nullopt;
  // Copied before the options are emptied, so the caller gets the row with its former options.
  // Without a row for this order and side nothing is written and the result is empty.
  const Row<Soparacl> before = *row;
  session.update(row->set(Soparacl::options, QString()));
  return before;
}

void keepLenses(KeptLenses& kept, const Row<Cauftrag>& order, Side side, const std::optional<Row<Soparacl>>& options) {
  // The first call for an order keeps the whole order and drops what was kept for another one. A
  // later call for the same order refreshes only the fields of its side, so if the right lens was
  // kept first and the left one follows, the right values stay as they were at the first call.
  if (kept.lf_nr != order[Cauftrag::lf_nr] || !kept.order) {
    kept = {.lf_nr = order[Cauftrag::lf_nr], .order = order};
  } else {
    static const char* const stems[] = {"bez", "dur",  "bas", "bas2", "bas3", "bas4",   "sta", "cyl", "ax2",  "add",
                                        "mat", "pris", "exc", "farb", "einh", "gruppe", "lie", "erz", "artik"};
    const QString prefix = side == Side::Right ? "re_" : "li_";
    // The column name is made of prefix and stem, so "sta" becomes "re_sta" for the right lens and
    // "li_sta" for the left.
    for (const char* stem : stems) kept.order->setValue(prefix + stem, order.value(prefix + stem));
  }
  // A call without options leaves those kept earlier for this side in place.
  if (options) kept.options[int(side)] = options;
}

}  // namespace contactlenses
