/*
 * Carries lens data between a fitting session and a contact-lens order in both directions, and
 * writes an order's refraction into a session. One table of field pairs per side serves both
 * directions, so a field added there travels each way. Values for the order are only assigned to
 * its cursor, while session rows and special options are written to the database by the functions
 * themselves. An order that is never saved can therefore leave updated options behind.
 */
#include "contactlenses/fitting/rules/order_transfer.h"

#include "contactlenses/fitting/rules/session_lens_fields.h"
#include "core/numbers.h"
#include "core/shop_texts.h"
#include "core/text.h"
#include "data/one_record.h"
#include "data/session.h"
#include "data/tables/contactlenses/soparacl.h"
#include "data/tables/contactlenses/soparaprt.h"
#include "data/tables/orders/contact_lens_fields.h"

namespace contactlenses {
namespace {

// Joins an order field to the session field with the same content. `withSign` matters only on the
// way into the order, where the value passes through `checkplus`; on the way back the text is
// taken as it is.
struct TextPair {
  Field<Cauftrag, QString> order;
  Field<ProtocolLenses, QString> session;
  bool withSign = false;
};

struct NumberPair {
  Field<Cauftrag, qint64> order;
  Field<ProtocolLenses, qint64> session;
};

std::vector<TextPair> textPairs(Side side) {
  const ContactLensFields& order = contactLensFields(side);
  const SessionLensFields& lens = sessionLens(side);
  return {{order.deliveryRange, lens.deliveryRange},
          {order.supplier, lens.supplier},
          {order.group, lens.group},
          {order.description, lens.description},
          {order.unit, lens.unit},
          {order.kind, lens.kind},
          {order.maker, lens.maker},
          {order.article, lens.article},
          {order.baseCurve, lens.baseCurve},
          {order.baseCurve2, lens.baseCurve2},
          {order.power, lens.power, true},
          {order.cylinder, lens.cylinder, true},
          {order.axis, lens.axis},
          {order.diameter, lens.diameter},
          {order.eccentricity, lens.eccentricity},
          {order.addition, lens.addition},
          {order.prism, lens.prism},
          {order.material, lens.material},
          {order.colour, lens.colour},
          {order.acuity, lens.acuity},
          {order.companyId, lens.companyId},
          {order.articleId, lens.articleId}};
}

// Kept apart from the text pairs because these fields are integers. The price is in neither list,
// since the order splits it into an amount and a unit price.
std::vector<NumberPair> numberPairs(Side side) {
  const ContactLensFields& order = contactLensFields(side);
  const SessionLensFields& lens = sessionLens(side);
  return {{order.articleNumber, lens.articleNumber},
          {order.catalogueNumber, lens.catalogueNumber},
          {order.quantity, lens.quantity}};
}

qint64 optionKey(const QString& anpday_nr) { return anpday_nr.trimmed().toLongLong(); }

Row<Prtanpday> storedSession(const Session& session, const QString& anpday_nr) {
  const auto found = session.find<Prtanpday>(Prtanpday::anpday_nr == anpday_nr.trimmed());
  if (!found) throw Refusal("nicht gefunden!");
  return *found;
}

/// Overwrites the first row of the target's side, or adds one, with the values of the source row. A lens side has one
/// row of options: its key is held while it is looked for, as every maker of one holds it.
template <class Target>
void storeOptions(Session& session, const Record& source, const Assignment& owner, const char* optionSide) {
  Transaction transaction{session};
  Row<Target> row;
  // Owner and side must be in the row before its key is held, as they are what identifies the
  // options of one lens side.
  row.assign({owner, SpecialOptions::seite.to(QString(optionSide))});
  holdRecordKey(transaction, row);
  const auto target = session.find<Target>(Condition(owner.field, Condition::Test::Equal, {owner.value}) &&
                                           SpecialOptions::seite.is(optionSide));
  // Continuing from the stored row makes the later `update` apply to that row; the source's values
  // are then laid over it.
  if (target) row = *target;
  row.copyFrom(source, {SpecialOptions::seite});
  // Assigned once more after the copy, so that the row belongs to the target whatever the source
  // row contained.
  row.assign({owner, SpecialOptions::seite.to(source[SpecialOptions::seite])});
  if (target) {
    session.update(row);
  } else {
    session.insert(row);
  }
  transaction.commit();
}

}  // namespace

void lensIntoOrder(Session& session, const Cursor<Cauftrag>& order, const Row<Prtanpday>& source, Side side) {
  const ContactLensFields& lens = contactLensFields(side);
  const SessionSideFields& extra = sessionSide(side);
  std::vector<Assignment> values;
  for (const TextPair& pair : textPairs(side)) {
    const QString value = source[pair.session];
    values.push_back(pair.order.to(pair.withSign ? checkplus(value) : value));
  }
  // Includes the quantity, so the order's pieces and the divisor of the unit price below come from
  // the same session value.
  for (const NumberPair& pair : numberPairs(side)) values.push_back(pair.order.to(source[pair.session]));
  const Decimal price = source[sessionLens(side).price];
  const qint64 pieces = source[sessionLens(side).quantity];
  // A session has one short name per side, which fills both the group's and the line's short name
  // in the order.
  const QString shortName = source[sessionLens(side).shortName];
  values.insert(values.end(),
                {lens.groupShortName.to(shortName), lens.lineShortName.to(shortName),
                 lens.internalMemo.to(source[extra.internalRemark]), lens.supplierMemo.to(source[extra.supplierRemark]),
                 lens.batch.to(source[extra.batch]), lens.expiry.to(source[extra.expiry]), lens.amount.to(price),
                 lens.unitPrice.to(pieces == 0 ? price : (price / Decimal(pieces)).rounded(2))});
  order.assign(values);

  const char* optionSide = sessionLens(side).optionSide;
  const auto options = session.find<Soparaprt>(Soparaprt::anpday_nr == optionKey(source[Prtanpday::anpday_nr]) &&
                                               Soparaprt::seite.is(optionSide));
  // A session side without options leaves any options already stored for the order as they are.
  if (!options) return;
  const qint64 lf_nr = order[Cauftrag::lf_nr];
  storeOptions<Soparacl>(session, *options, Soparacl::lf_nr.to(lf_nr), optionSide);
}

// With only the left lens stored, the middle part drops out: "Daten der linken Linse wurden in
// Auftrag gespeichert!".
QString lensesStoredMessage(bool right, bool left) {
  if (!right && !left) return {};
  return QString("Daten der ") + (right ? "rechten Linse" : "") + (right && left ? " und die Daten der " : "") +
         (left ? "linken Linse" : "") + " wurden in Auftrag gespeichert!";
}

QString sessionDioptres(Decimal value) { return formatSigned(value, 2); }

// One filled field among the four, on either side, is enough. An axis on its own does not count.
bool sessionHasPowers(const Record& session) {
  return !isBlank(session[Prtanpday::refsph_r]) || !isBlank(session[Prtanpday::refcyl_r]) ||
         !isBlank(session[Prtanpday::refsph_l]) || !isBlank(session[Prtanpday::refcyl_l]);
}

// Writes both eyes without asking and replaces sphere, cylinder and axis even where the order
// holds 0, which becomes "0,00". `sessionHasPowers` has to be asked beforehand, as the old powers
// are gone once this has run.
void refractionIntoSession(Session& session, const Record& order, Pair pair, const QString& anpday_nr) {
  Row<Prtanpday> row = storedSession(session, anpday_nr);
  for (const Side side : bothSides) {
    const RefractionEyeFields& eye = refractionEyeFields(pair, side);
    const SessionLensFields& lens = sessionLens(side);
    row.assign({lens.power.to(sessionDioptres(order[eye.sphere])),
                lens.cylinder.to(sessionDioptres(order[eye.cylinder])),
                lens.axis.to(QString::number(order[eye.axis]))});
  }
  session.update(row);
}

// Changes only the record passed in; the caller stores it. The session's price comes from the
// order's amount for all pieces, not from the unit price, so it matches what `lensIntoOrder`
// writes the other way.
void takeOrderLens(Record& lenses, const Record& order, Side side) {
  for (const TextPair& pair : textPairs(side)) lenses.setValue(pair.session, order[pair.order]);
  for (const NumberPair& pair : numberPairs(side)) lenses.setValue(pair.session, order[pair.order]);
  lenses.setValue(sessionLens(side).price, order[contactLensFields(side).amount]);
}

bool asksBeforeTakingLens(const Record& order, const Record& session, Side side) {
  // The lens group stands for the whole lens here: other filled fields do not lead to a question
  // while both groups are blank.
  return !isBlank(order[contactLensFields(side).group]) || !isBlank(session[sessionLens(side).group]);
}

void lensIntoSession(Session& session, const Record& order, Side side, const QString& anpday_nr, bool takeLens) {
  Transaction transaction{session};
  Row<Prtanpday> row = storedSession(session, anpday_nr);
  const ContactLensFields& lens = contactLensFields(side);
  const SessionSideFields& extra = sessionSide(side);
  // The supplier text belongs to the lens: a side that takes the order's lens takes its text.
  if (takeLens) {
    takeOrderLens(row, order, side);
    // The text is taken even when it is empty, so an earlier supplier remark of the session does
    // not survive beside a new lens.
    row.set(extra.supplierRemark, order[lens.supplierMemo]);
  }
  // Whatever was answered, the right side's empty remarks take the order's.
  if (side == Side::Right) {
    // Only blank remarks are filled, so what was noted in the session is kept. The internal remark
    // is never replaced by taking a lens.
    if (isBlank(row[extra.internalRemark])) row.set(extra.internalRemark, order[lens.internalMemo]);
    if (isBlank(row[extra.supplierRemark])) row.set(extra.supplierRemark, order[lens.supplierMemo]);
  }
  session.update(row);
  if (takeLens) {
    const char* optionSide = sessionLens(side).optionSide;
    const auto options =
        session.find<Soparacl>(Soparacl::lf_nr == order[Cauftrag::lf_nr] && Soparacl::seite.is(optionSide));
    // If the order has no options for this side, the session keeps the ones it has.
    if (options) {
      storeOptions<Soparaprt>(session, *options, Soparaprt::anpday_nr.to(optionKey(anpday_nr)), optionSide);
    }
  }
  transaction.commit();
}

}  // namespace contactlenses
