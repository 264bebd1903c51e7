/*
 * Prepares the values of a contact lens control: a new control seeded from an earlier one, the
 * repurchase that goes with it, defaults for its drawing and the copying of findings from right to
 * left. These functions only return rows or assignments, and storing them is left to the caller.
 * Two functions write to the database themselves: overRefractionIntoSession updates the fitting
 * session's record, and repairFindingLabels resets label positions.
 */
#include "contactlenses/control/rules/control_records.h"

#include "data/tables/frame/formlabel.h"

#include "core/clock.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/tables/contactlenses/prtanpday.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/cauftrag.h"

namespace contactlenses {
namespace {

using K = Prtkontrl;

// One finding as the fields of both eyes, a text and a grade each. The table below is filled by
// position, so right and left must keep this order.
struct Finding {
  Field<Prtkontrl, QString> rightText, leftText;
  Field<Prtkontrl, qint64> rightGrade, leftGrade;
};
constexpr Finding findings[] = {{K::empfrmem, K::empflmem, K::b_remp, K::b_lemp},
                                {K::almem, K::almeml, K::alokay, K::allokay},
                                {K::comem, K::comeml, K::cookay, K::colokay},
                                {K::bimem, K::bimeml, K::biokay, K::bilokay},
                                {K::frumem, K::flumem, K::fruokay, K::fluokay}};

// Picks the memo fields by their type in the table definition, so a memo added to the table is
// covered without a change here.
std::vector<FieldInfo> memosOf(const TableDef& table) {
  std::vector<FieldInfo> memos;
  for (const FieldInfo& field : table.fields()) {
    if (field.type == FieldType::Memo) memos.push_back(field);
  }
  return memos;
}

}  // namespace

// Three layers build the row: values copied from an earlier control, then customer and order data,
// then the new control's own date, time, kind and examiner. The assignment must come after the
// copy, or the old values would stand. The row is returned unsaved.
Row<Prtkontrl> newControlOfKind(const Session& session, qint64 kd_nr, qint64 lf_nr, ControlKind kind,
                                const QString& examiner) {
  const auto oldest = [&](const Condition& condition) {
    // The earliest day comes first, but within that day the latest time: of two controls on that
    // day at 09:00 and 14:00, the one at 14:00 is taken.
    return session.rows<Prtkontrl>(condition).orderBy({K::kontrodat, K::uhrzeit.descending()}).first();
  };
  auto source = oldest(K::kd_nr == kd_nr && K::lf_nr == lf_nr);
  if (!source) source = oldest(K::kd_nr == kd_nr);
  Row<Prtkontrl> control;
  if (source) {
    std::vector<FieldInfo> except = memosOf(control.table());
    // The control number identifies the source record and must not pass to the new one.
    except.push_back(K::cont_nr);
    control.copyFrom(*source, except);
  }
  QString name;
  QDate born;
  // For an unknown customer, name and birth date stay empty and replace whatever was copied; the
  // order date likewise becomes invalid when the order is not found.
  if (const auto customer = session.find<Stamm>(Stamm::kd_nr == kd_nr)) {
    name = joinFilled({(*customer)[Stamm::name].trimmed(), (*customer)[Stamm::vorname].trimmed()});
    born = (*customer)[Stamm::gebdat];
  }
  const auto order = session.find<Cauftrag>(Cauftrag::lf_nr == lf_nr);
  control.assign({K::kd_nr.to(kd_nr), K::lf_nr.to(lf_nr), K::filiale.to(oSettings.ShopNumber), K::name.to(name),
                  K::gebdat.to(born), K::auftrdate.to(order ? (*order)[Cauftrag::datum] : QDate()),
                  K::conach.to(int(kind)), K::zugriffnam.to(examiner), K::kontrodat.to(today()),
                  K::uhrzeit.to(timeText()), K::kauf_nr.to(0)});
  return control;
}

// The control's date becomes the purchase date, and nachmkon is set on each repurchase made this
// way. The shop number is the current one, not the control's.
Row<Prtnachk> repurchaseFor(const Record& control) {
  using N = Prtnachk;
  return {N::kd_nr.to(control[K::kd_nr]),
          N::lf_nr.to(control[K::lf_nr]),
          N::name.to(control[K::name]),
          N::gebdat.to(control[K::gebdat]),
          N::auftrdate.to(control[K::auftrdate]),
          N::uhrzeit.to(control[K::uhrzeit]),
          N::zugriffnam.to(control[K::zugriffnam]),
          N::filiale.to(oSettings.ShopNumber),
          N::kaufdat.to(control[K::kontrodat]),
          N::nachmkon.to(true)};
}

// Only fields at zero get a default, so measured values survive: with hornredm at 11.5 and
// hornlidm at 0, only hornlidm is set, to 12. An empty result means that nothing was lacking.
std::vector<Assignment> drawingDefaults(const Record& control) {
  std::vector<Assignment> values;
  const auto orDefault = [&](const Field<Prtkontrl, Decimal>& field, Decimal value) {
    if (control[field].isZero()) values.push_back(field.to(value));
  };
  for (const auto& field : {K::hornredm, K::hornlidm}) orDefault(field, 12);
  // Parsed from text so that 9.8 is held as an exact decimal and not as the nearest binary
  // fraction.
  for (const auto& field : {K::clredm, K::cllidm}) orDefault(field, Decimal::parse(u"9.8").value());
  for (const auto& field : {K::puredm, K::pulidm}) orDefault(field, 5);
  for (const auto& field : {K::ridspalte, K::lidspalte}) orDefault(field, 12);
  for (const auto& field : {K::checkr, K::checkl}) {
    if (control[field] == 0) values.push_back(field.to(1));
  }
  if (!control[K::kontrodat].isValid()) values.push_back(K::kontrodat.to(today()));
  return values;
}

// Each side is handled alone, and a blank source yields no assignment. drawingDefaults can set the
// same two fields, so when both lists are applied to one record, the later one wins.
std::vector<Assignment> lensDiametersOfSession(const Record& control) {
  std::vector<Assignment> values;
  if (!isBlank(control[K::rdm])) values.push_back(K::clredm.to(leadingNumber(control[K::rdm])));
  if (!isBlank(control[K::ldm])) values.push_back(K::cllidm.to(leadingNumber(control[K::ldm])));
  return values;
}

bool overRefractionIntoSession(Session& session, const Record& control) {
  using D = Prtanpday;
  const QString number = control[K::anpday_nr].trimmed();
  if (number.isEmpty()) return false;
  const auto sessions = session.rows<Prtanpday>(D::anpday_nr == number).all();
  // With no match or several, it is unclear which session is meant, so nothing is written.
  if (sessions.size() != 1) return false;
  Row<Prtanpday> row = sessions.front();
  // The control's texts may hold decimal commas: "-1,25" is written as "-1.25".
  const auto withStop = [&](const Field<Prtkontrl, QString>& field) { return control[field].replace(',', '.'); };
  row.assign({D::urefsph_r.to(withStop(K::ut_resph)), D::urefcyl_r.to(withStop(K::ut_recyl)),
              D::urefax_r.to(withStop(K::ut_reax)), D::urefsph_l.to(withStop(K::ut_lisph)),
              D::urefcyl_l.to(withStop(K::ut_licyl)), D::urefax_l.to(withStop(K::ut_liax)),
              D::urefvi_r.to(withStop(K::visre)), D::urefvi_l.to(withStop(K::visli))});
  session.update(row);
  return true;
}

// The left eye is overwritten without a check, so an empty text on the right also empties the one
// on the left.
std::vector<Assignment> findingsCopiedToLeft(const Record& control) {
  std::vector<Assignment> values;
  for (const Finding& finding : findings) values.push_back(finding.leftText.to(control[finding.rightText]));
  for (const Finding& finding : findings) values.push_back(finding.leftGrade.to(control[finding.rightGrade]));
  return values;
}

void repairFindingLabels(Session& session) {
  const auto placed = session.find<Formlabel>(Formlabel::form == "WPRTKONTRL" && Formlabel::lblname == "LBLEMPFRMEM");
  // One label serves as the sign for all of them. The repair sets its sideleft to 0, so a later
  // call stops here and changes nothing.
  if (!placed || (*placed)[Formlabel::sideleft] <= 0) return;
  const QStringList memos{"LBLEMPFRMEM", "LBLEMPFLMEM", "LBLALMEM",  "LBLALMEML", "LBLCOMEM",
                          "LBLCOMEML",   "LBLBIMEM",    "LBLBIMEML", "LBLFRUMEM", "LBLFLUMEM"};
  Transaction transaction{session};
  for (Row<Formlabel> label : session.rows<Formlabel>(Formlabel::form == "WPRTKONTRL").all()) {
    // Stored names are trimmed and put in upper case before the comparison, as the list holds them
    // in that form. Other labels of the window keep their places.
    if (!memos.contains(label[Formlabel::lblname].trimmed().toUpper())) continue;
    session.update(label.set(Formlabel::sidetop, 0)
                       .set(Formlabel::sideleft, 0)
                       .set(Formlabel::sidewidth, 0)
                       .set(Formlabel::sideheight, 0)
                       .set(Formlabel::infield, 0));
  }
  transaction.commit();
}

}  // namespace contactlenses
