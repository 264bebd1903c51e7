/*
 * Creates and copies the linked records of the fitting protocol: fittings, the sessions under
 * them, controls, and the special options of each session side. New rows are mostly built in
 * layers: values are copied from an existing row first, then key, date and stamp fields are
 * assigned over them, so the order of these steps decides which value wins. Numbers are read from
 * the row that an insert returns, which is why dependent rows are written after their parent. The
 * larger steps put their writes in one transaction and throw a `Refusal` when a session or fitting
 * they need has gone.
 */
#include "contactlenses/fitting/rules/fitting_records.h"

#include "contactlenses/fitting/rules/session_lens_fields.h"
#include "core/clock.h"
#include "core/ini_file.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/assignments.h"
#include "data/procedures/employees.h"
#include "data/tables/contactlenses/soparaprt.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/cauftrag.h"

namespace contactlenses {
namespace {

// The remark fields that a copy with over-refraction leaves behind; a plain copy keeps them.
const std::vector<FieldInfo> sessionMemos{Prtanpday::anpbem, Prtanpday::lanpbem, Prtanpday::anpxbem,
                                          Prtanpday::lanpxbem};

// Assigned after `copyFrom`, so that the copy carries its own date, time and change stamp and not
// those of its source. "Newest" is decided by date and time, so a copy that kept the old ones
// would sort beside its source.
std::vector<Assignment> stampedNow() {
  std::vector<Assignment> values{Prtanpday::wann.to(today()), Prtanpday::zeit.to(timeText())};
  for (const Assignment& stamp : changeStamp()) values.push_back(stamp);
  return values;
}

// Reads the row afresh by its number, so callers change what is stored now and not what a list
// showed earlier. A session that has gone ends the step with a `Refusal`.
Row<Prtanpday> storedSession(const Session& session, const QString& anpday_nr) {
  const auto found = session.find<Prtanpday>(Prtanpday::anpday_nr == anpday_nr.trimmed());
  if (!found) throw Refusal("Die gewählte Probelinse ist nicht mehr vorhanden.");
  return *found;
}

// Session numbers are text, but the options rows hold them as integers: " 4711 " becomes 4711.
// Text that is not a number becomes 0.
qint64 optionKey(const QString& anpday_nr) { return anpday_nr.trimmed().toLongLong(); }

/// The fields of the left lens: those that end in "_l", the curves, diameter and remarks that begin with "l", and its
/// batch and expiry.
bool isLeftField(const FieldInfo& field) {
  // `sessionFromDefinitive` starts from the right lens's row and replaces just the fields
  // recognised here. A left-lens field that lacks the "_l" ending must therefore be in this list,
  // or the new session would keep the right row's value in it.
  static const QStringList others{"lbas1", "lbas2", "lbas3", "lbas4", "ldm", "lanpbem", "lanpxbem", "chargel", "expl"};
  const QString name = QString(field.name).toLower();
  return name.endsWith("_l") || others.contains(name);
}

}  // namespace

FittingContext fittingContext(const Session& session, qint64 kd_nr, qint64 lf_nr) {
  FittingContext context{.kd_nr = kd_nr, .lf_nr = lf_nr};
  // An unknown customer is no error: name and birth date then stay empty and are stored that way
  // in new records.
  if (const auto customer = session.find<Stamm>(Stamm::kd_nr == kd_nr)) {
    context.customerName = joinFilled({(*customer)[Stamm::name].trimmed(), (*customer)[Stamm::vorname].trimmed(),
                                       (*customer)[Stamm::titel].trimmed()});
    context.gebdat = (*customer)[Stamm::gebdat];
  }
  // Without an order there is nothing to look up, and `auftrdate` stays a null date.
  if (lf_nr > 0) {
    if (const auto order = session.find<Cauftrag>(Cauftrag::lf_nr == lf_nr))
      context.auftrdate = (*order)[Cauftrag::datum];
  }
  return context;
}

QString fitterName(const Row<Employ>& employee) {
  return joinFilled({employee[Employ::em_titel].trimmed(), employee[Employ::em_name].trimmed(),
                     employee[Employ::em_vorname].trimmed()});
}

Rows<Employ> fittersAt(const Session& session, qint64 branch) {
  Rows<Employ> staff = employeesAt(session, branch);
  std::erase_if(staff, [](const Row<Employ>& employee) { return !employee[Employ::anpasser]; });
  return staff;
}

QString fittingKindText(FittingKind kind) {
  switch (kind) {
    case FittingKind::Fitting: return "Anpassung";
    case FittingKind::FollowUp: return "Folgeanpassung";
    case FittingKind::Single: return "Sitzung";
  }
  // Reached only by a value outside the enumeration, for instance one cast from a number.
  return {};
}

QString newFitting(Session& session, const FittingContext& context, FittingKind kind) {
  Row<Prtanpass> fitting{Prtanpass::kd_nr.to(context.kd_nr),
                         Prtanpass::lf_nr.to(context.lf_nr),
                         Prtanpass::filiale.to(oSettings.ShopNumber),
                         Prtanpass::wann.to(today()),
                         Prtanpass::zeit.to(timeText()),
                         Prtanpass::name.to(context.customerName),
                         Prtanpass::gebdat.to(context.gebdat),
                         Prtanpass::auftrdate.to(context.auftrdate),
                         Prtanpass::zugriffnam.to(context.fitter),
                         Prtanpass::anpsitz.to(fittingKindText(kind))};
  fitting.assign(changeStamp("N"));
  // The row is built without a number, so the number has to come from the row that `insert`
  // returns.
  return session.insert(fitting)[Prtanpass::anpas_nr];
}

QString addNewFitting(Session& session, const FittingContext& context) {
  const IniFile ini = mainIni();
  QString withControl = ini.value("Defaults", "kontrollnew").left(10).trimmed();
  // The default is written before the transaction opens, so it stays in the settings file even if
  // creating the records fails.
  if (withControl.isEmpty()) ini.write("Defaults", "kontrollnew", withControl = "0");
  Transaction transaction{session};
  const QString number = newFitting(session, context, FittingKind::Fitting);
  newSession(session, context, number);
  // `toInt()` gives 0 for text that is not a number, so "0" and "abc" both lead to a control,
  // while "1" does not.
  if (withControl.toInt() == 0) {
    const QString control = newControl(session, context, number, {}, {});
    // `newControl` answers only the number, so the stored control is read again to set its
    // `conach`.
    session.update(session.find<Prtkontrl>(Prtkontrl::cont_nr == control)->set(Prtkontrl::conach, 1));
  }
  transaction.commit();
  return number;
}

QString newSession(Session& session, const FittingContext& context, const QString& anpas_nr) {
  const auto fitting = session.find<Prtanpass>(Prtanpass::anpas_nr == anpas_nr.trimmed());
  if (!fitting) throw Refusal("Bitte zuerst eine Anpassung/Sitzung anlegen!");
  Row<Prtanpday> row;
  // The link to the fitting arrives here: no later line sets `anpas_nr`, so it must stay out of
  // the exception list. Date and time are left out because the session gets its own.
  row.copyFrom(*fitting, {Prtanpass::wann, Prtanpass::zeit});
  row.assign({Prtanpday::kd_nr.to(context.kd_nr), Prtanpday::lf_nr.to(context.lf_nr), Prtanpday::wann.to(today()),
              Prtanpday::zeit.to(timeText()), Prtanpday::clart_r.to("Linsenart R"),
              Prtanpday::bez_r.to("Linsenbezeichnung R"), Prtanpday::clart_l.to("Linsenart L"),
              Prtanpday::bez_l.to("Linsenbezeichnung L")});
  // The fitter named in the fitting has priority; the one in the context only fills a gap.
  if (isBlank(row[Prtanpday::zugriffnam])) row.set(Prtanpday::zugriffnam, context.fitter);
  return session.insert(row)[Prtanpday::anpday_nr];
}

// Two empty texts give a formatted zero and not an empty text, so a side without any sphere comes
// out of `addOverRefraction` with 0 as its sphere.
QString addedPower(const QString& power, const QString& overRefraction) {
  const Decimal sum = leadingNumber(power) + leadingNumber(overRefraction);
  return formatFixed(sum, 6, 2);
}

// Spheres can always be added, cylinders only along the same axis. Sphere -2,00 with -0,50 over it
// gives -2,50; cylinder -0,75 at 90 with -0,50 at 90 gives -1,25 at 90. If the over-axis were 180,
// the cylinder and axis would stay as they are, and the over-cylinder and its axis would remain in
// their own fields.
OverRefracted addOverRefraction(const OverRefracted& side) {
  OverRefracted result = side;
  result.sphere = addedPower(side.sphere, side.overSphere);
  result.overSphere.clear();
  // The axes are compared as text, so "90" and "090" count as different. Two empty axes count as
  // the same.
  const bool sameAxis = side.axis.trimmed() == side.overAxis.trimmed();
  if (sameAxis || isBlank(side.axis)) {
    result.cylinder = addedPower(side.cylinder, side.overCylinder);
    // A lens without an axis has no direction of its own yet, so it takes that of the
    // over-refraction along with the summed cylinder.
    if (isBlank(side.axis)) result.axis = side.overAxis;
    // What has been added is cleared, otherwise the next copy with over-refraction would add it a
    // second time.
    result.overCylinder.clear();
    result.overAxis.clear();
  }
  return result;
}

QString copySession(Session& session, const QString& anpday_nr, SessionCopy copy) {
  Transaction transaction{session};
  Row<Prtanpday> source = storedSession(session, anpday_nr);
  Row<Prtanpday> row;
  std::vector<FieldInfo> except{Prtanpday::anpday_nr};
  if (copy == SessionCopy::WithOverRefraction) except.insert(except.end(), sessionMemos.begin(), sessionMemos.end());
  // The copy is taken while `source` still has its definitive marks. Clearing them before this
  // line would lose them for both sessions.
  row.copyFrom(source, except);
  if (copy == SessionCopy::WithOverRefraction) {
    for (const Side side : bothSides) {
      const SessionLensFields& lens = sessionLens(side);
      const SessionSideFields& extra = sessionSide(side);
      // The six values follow the member order of `OverRefracted`. All are text, so swapping two
      // of them would compile without complaint.
      const OverRefracted added =
          addOverRefraction({row[lens.power], row[lens.cylinder], row[lens.axis], row[extra.overSphere],
                             row[extra.overCylinder], row[extra.overAxis]});
      row.assign({lens.power.to(added.sphere), lens.cylinder.to(added.cylinder), lens.axis.to(added.axis),
                  extra.overSphere.to(added.overSphere), extra.overCylinder.to(added.overCylinder),
                  extra.overAxis.to(added.overAxis)});
    }
  }
  row.assign(stampedNow());
  session.update(source.set(Prtanpday::defin_r, false).set(Prtanpday::defin_l, false));
  const QString number = session.insert(row)[Prtanpday::anpday_nr];
  // The options rows refer to the new session by its number, so they can only be copied after the
  // insert.
  for (const Side side : bothSides) copyOptions(session, anpday_nr, side, number);
  transaction.commit();
  return number;
}

std::optional<QString> sessionFromDefinitive(Session& session, const QString& anpas_nr) {
  Transaction transaction{session};
  // The definitive sides are taken into one new session, one workstation at a time.
  transaction.lock(topicOf<Prtanpday>(), anpas_nr.trimmed());
  // Captures the fitting's number and takes the mark's field as a parameter, so the right and left
  // lens are looked up by the same rule: latest date first, then latest time.
  const auto newest = [&](const Field<Prtanpday, bool>& mark) {
    return session.rows<Prtanpday>(Prtanpday::anpas_nr == anpas_nr.trimmed() && mark == true)
        .orderBy({Prtanpday::wann.descending(), Prtanpday::zeit.descending()})
        .first();
  };
  auto right = newest(Prtanpday::defin_r);
  auto left = newest(Prtanpday::defin_l);
  // Both sides are needed. If only one has a definitive lens, the function answers nothing before
  // any row has been changed.
  if (!right || !left) return std::nullopt;
  Row<Prtanpday> row;
  row.copyFrom(*right,
               {Prtanpday::anpday_nr, Prtanpday::anpbem, Prtanpday::anpxbem, Prtanpday::lanpbem, Prtanpday::lanpxbem});
  // Until here the row holds the right session's values throughout; this pass puts the left
  // session's lens over its left half. With right from session 12 and left from session 15,
  // `bez_r` comes from 12 and `bez_l` from 15.
  for (const FieldInfo& field : row.table().fields()) {
    if (isLeftField(field)) row.setValue(field, left->value(field));
  }
  row.assign({Prtanpday::defin_r.to(true), Prtanpday::defin_l.to(true)});
  row.assign(stampedNow());
  // The source numbers are kept because the options are copied last, from a possibly different
  // session for each side.
  const QString rightSource = (*right)[Prtanpday::anpday_nr];
  const QString leftSource = (*left)[Prtanpday::anpday_nr];
  session.update(right->set(Prtanpday::defin_r, false));
  // If one session held both marks, the earlier `left` still says that the right side is
  // definitive, although the stored row no longer does. Updating from that old copy could bring
  // the right mark back.
  left = storedSession(session, leftSource);  // the same session as the right one, perhaps
  session.update(left->set(Prtanpday::defin_l, false));
  const QString number = session.insert(row)[Prtanpday::anpday_nr];
  copyOptions(session, rightSource, Side::Right, number);
  copyOptions(session, leftSource, Side::Left, number);
  transaction.commit();
  return number;
}

// Fills the record in memory only; storing it is the caller's part. The same field descriptor
// reads from the session and writes to the control, so a field added to the list must exist in
// both tables. Price and quantity are not among those copied.
void setclwerte(Record& control, const Row<Prtanpday>& session) {
  control.setValue(Prtkontrl::anpday_nr, session[Prtanpday::anpday_nr]);
  for (const Side side : bothSides) {
    const SessionLensFields& lens = sessionLens(side);
    for (const FieldInfo& field : std::initializer_list<FieldInfo>{
             lens.maker,     lens.article,      lens.nearPart,      lens.prismBase,     lens.articleId,
             lens.companyId, lens.shortName,    lens.lensNumber,    lens.supplier,      lens.kind,
             lens.prism,     lens.colour,       lens.group,         lens.unit,          lens.description,
             lens.baseCurve, lens.baseCurve2,   lens.baseCurve3,    lens.baseCurve4,    lens.power,
             lens.cylinder,  lens.axis,         lens.addition,      lens.acuity,        lens.diameter,
             lens.material,  lens.eccentricity, lens.eccentricity2, lens.eccentricity3, lens.eccentricity4}) {
      control.setValue(field, session.value(field));
    }
  }
}

QString newControl(Session& session, const FittingContext& context, const QString& anpas_nr,
                   const QString& templateControl, const QString& anpday_nr) {
  Transaction transaction{session};
  Row<Prtkontrl> row;
  // A template that no longer exists is passed over and the control starts without its values,
  // whereas a missing session further down ends the step with a `Refusal`.
  if (!isBlank(templateControl)) {
    if (const auto source = session.find<Prtkontrl>(Prtkontrl::cont_nr == templateControl.trimmed())) {
      row.copyFrom(*source, {Prtkontrl::cont_nr});
    }
  }
  // These values describe the new control's own customer, order, fitting and moment, so they are
  // assigned after the template and replace what it brought.
  row.assign({Prtkontrl::kd_nr.to(context.kd_nr), Prtkontrl::lf_nr.to(context.lf_nr),
              Prtkontrl::filiale.to(oSettings.ShopNumber), Prtkontrl::anpas_nr.to(anpas_nr),
              Prtkontrl::name.to(context.customerName), Prtkontrl::gebdat.to(context.gebdat),
              Prtkontrl::auftrdate.to(context.auftrdate), Prtkontrl::kontrodat.to(today()),
              Prtkontrl::uhrzeit.to(timeText()), Prtkontrl::kauf_nr.to(0)});
  row.assign(changeStamp("N"));
  if (isBlank(row[Prtkontrl::zugriffnam])) row.set(Prtkontrl::zugriffnam, context.fitter);
  // Emptied after the template copy, so that these values of the earlier control do not appear as
  // results of the new one.
  row.assign(emptied({Prtkontrl::ut_resph, Prtkontrl::ut_recyl, Prtkontrl::ut_reax, Prtkontrl::ut_readd,
                      Prtkontrl::visre, Prtkontrl::ut_lisph, Prtkontrl::ut_licyl, Prtkontrl::ut_liax,
                      Prtkontrl::ut_liadd, Prtkontrl::visli, Prtkontrl::visbi}));
  row.assign({Prtkontrl::top_right.to(129), Prtkontrl::top_left.to(129), Prtkontrl::left_right.to(260),
              Prtkontrl::left_left.to(172)});
  // Comes after the template, so the lenses of the given session win over those of the copied
  // control. Without a session number the template's lenses stay.
  if (!isBlank(anpday_nr)) setclwerte(row, storedSession(session, anpday_nr));
  const QString number = session.insert(row)[Prtkontrl::cont_nr];
  transaction.commit();
  return number;
}

// A side without options is normal and copies nothing. The row is inserted without looking for an
// existing one at the target, so `toSession` should be a session that has no options for this side
// yet, as with the freshly inserted sessions passed here.
void copyOptions(Session& session, const QString& fromSession, Side side, const QString& toSession) {
  const auto options = session.find<Soparaprt>(Soparaprt::anpday_nr == optionKey(fromSession) &&
                                               Soparaprt::seite.is(sessionLens(side).optionSide));
  if (!options) return;
  Row<Soparaprt> copy;
  copy.copyFrom(*options);
  copy.set(Soparaprt::anpday_nr, optionKey(toSession));
  session.insert(copy);
}

bool attachLooseControls(Session& session, qint64 lf_nr) {
  using K = Prtkontrl;
  // 0 stands for "no order"; searching with it would gather controls that have no order in common.
  if (lf_nr <= 0) return false;
  Transaction transaction{session};
  // Loose controls become one fitting, also when two workstations find them at once.
  transaction.lock(topicOf<Prtanpass>(), lf_nr);
  const auto loose =
      session.rows<Prtkontrl>(K::lf_nr == lf_nr && K::anpas_nr.isEmpty() && K::anpday_nr.isEmpty()).first();
  if (!loose) return false;
  // `zugriffnam` is added behind the change stamp, and the list is assigned after each `copyFrom`,
  // so it replaces the name that the loose control brought along.
  std::vector<Assignment> madeBy = changeStamp();
  madeBy.push_back(ProtocolHead::zugriffnam.to("YOL"));
  Row<Prtanpass> fitting;
  fitting.copyFrom(*loose, {Prtanpass::anpas_nr});
  fitting.assign({Prtanpass::wann.to(today()), Prtanpass::zeit.to(timeText()), Prtanpass::anpsitz.to("Sitzung")});
  fitting.assign(madeBy);
  // The inserted row replaces the local one, because only it holds the new number that the
  // following steps need.
  fitting = session.insert(fitting);
  const QString anpas_nr = fitting[Prtanpass::anpas_nr];
  session.rows<Prtkontrl>(K::lf_nr == lf_nr).update({K::anpas_nr.to(anpas_nr)});
  if (session.rows<Prtanpday>(Prtanpday::lf_nr == lf_nr && Prtanpday::anpas_nr.isFilled()).count() == 0) {
    Row<Prtanpday> first;
    first.copyFrom(fitting, {Prtanpass::anpas_nr});
    first.assign({Prtanpday::anpas_nr.to(anpas_nr), Prtanpday::wann.to(today()), Prtanpday::zeit.to(timeText())});
    first.assign(madeBy);
    const QString anpday_nr = session.insert(first)[Prtanpday::anpday_nr];
    session.rows<Prtkontrl>(K::lf_nr == lf_nr).update({K::anpday_nr.to(anpday_nr)});
  }
  transaction.commit();
  return true;
}

void deleteRecord(Session& session, const Record& record) { session.remove(record); }

// The mark and its blank substitute are both eight characters wide, so the width of the text does
// not depend on the state.
QString definitiveMark(const Record& session, Side side) {
  if (!session[sessionSide(side).definitive]) return QString(8, ' ');
  return side == Side::Right ? "  R Def." : "  L Def.";
}

QString lensColumn(const Record& session, bool showBothNames) {
  const QString right = session[Prtanpday::bez_r].trimmed();
  const QString names = showBothNames ? "R: " + right + "  //  L: " + session[Prtanpday::bez_l].trimmed() : right;
  // The right mark loses its blanks, so a lone left mark moves up to the names: "R: A  //  L: B  L
  // Def.". With both sides definitive the text ends in "  R Def.  L Def.".
  return names + withoutTrailingBlanks(definitiveMark(session, Side::Right)) + definitiveMark(session, Side::Left);
}

}  // namespace contactlenses
