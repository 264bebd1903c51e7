/*
 * Carries the data of a hearing-aid order into its fitting report, derives marks and gains from
 * texts, and clears them again. fillFittingReport runs the helpers one after the other on the
 * current record of the cursor, so findOrAddReport has to have made the right report current
 * before. Kinds and copied texts are overwritten by each fill, whereas ear-mould marks are only
 * switched on and last until emptyFittingReport. The gains come from scores already in the report,
 * not from the order.
 */
#include "hearing/fitting/rules/fitting_report.h"

#include <QRegularExpression>
#include <cmath>

#include "data/assignments.h"

namespace hearing {
namespace {

using A = Anpasd;
using H = Hgauftr;

/// The number at the start of a score; 0 when there is none.
double leadingNumber(const QString& text) {
  // Takes an optional sign, digits and decimals after a point or a comma, and ignores what
  // follows: "85 %" gives 85 and "12,5" gives 12.5.
  static const QRegularExpression number(R"(^\s*([+-]?\d+(?:[.,]\d+)?))");
  const QRegularExpressionMatch match = number.match(text);
  return match.hasMatch() ? match.captured(1).replace(',', '.').toDouble() : 0;
}

QString joined(const Record& order, std::initializer_list<FieldOf<QString>> fields) {
  QStringList parts;
  for (const auto& field : fields) parts << order[field].trimmed();
  return parts.join(' ');
}

// One ear is enough for a kind, and the comparison is case-sensitive. All four fields are written
// each time, so a kind from an earlier fill does not linger. Behind the ear wins: "HDO" right and
// "IDO" left set verhdo and clear verido.
void takeKinds(const Cursor<Anpasd>& report, const QString& right, const QString& left) {
  const bool bone = right.contains("KL") || left.contains("KL");
  report.assign({A::verkl.to(bone), A::verll.to(!bone)});
  const bool behind = right.contains("HDO") || left.contains("HDO");
  // These have to stand at the start, while "KL" and "HDO" count anywhere, as in "KL-HDO".
  const auto inEar = [](const QString& kind) { return kind.startsWith("IDO") || kind.startsWith("CIC"); };
  report.assign({A::verhdo.to(behind), A::verido.to(!behind && (inEar(right) || inEar(left)))});
}

/// Marks are only ever set here, so that a second fill keeps what the first one found.
void takeMouldMarks(const Cursor<Anpasd>& report, const Record& order) {
  const QString form[] = {order[H::se_form_re], order[H::se_form_li]};
  const auto anyBegins = [](const QString(&values)[2], const QString& prefix, Qt::CaseSensitivity sensitivity) {
    return values[0].startsWith(prefix, sensitivity) || values[1].startsWith(prefix, sensitivity);
  };
  if (anyBegins(form, "SE", Qt::CaseSensitive)) report.set(A::anse, true);
  if (anyBegins(form, "IO", Qt::CaseSensitive)) report.set(A::aniopl, true);
  if (anyBegins(form, "M", Qt::CaseSensitive)) report.set(A::anmulde, true);
  const QString material[] = {order[H::se_mat_re], order[H::se_mat_li]};
  // One hard side decides for the whole report; otherwise any material at all counts as soft, and
  // two empty ones set neither mark.
  if (anyBegins(material, "HART", Qt::CaseInsensitive)) {
    report.set(A::anhart, true);
  } else if (!material[0].isEmpty() || !material[1].isEmpty()) {
    report.set(A::anweich, true);
  }
  // The report has one text for the horn: the left one is taken only when the right one is empty.
  const QString horn = !order[H::se_horn_re].isEmpty() ? order[H::se_horn_re] : order[H::se_horn_li];
  if (!horn.isEmpty()) report.set(A::antxthorn, horn);
  // Asks the report and not the order, so a horn typed by hand sets the mark too.
  if (!report[A::antxthorn].isEmpty()) report.set(A::anhorn, true);
  const QString vent[] = {order[H::se_vent_re], order[H::se_vent_li]};
  if (!vent[0].isEmpty() || !vent[1].isEmpty()) {
    report.set(A::anzusbohr, "R: " + vent[0].trimmed() + " L: " + vent[1].trimmed());
  }
  if (anyBegins(vent, "OFFEN", Qt::CaseInsensitive)) report.set(A::anoffen, true);
}

void takeGains(const Cursor<Anpasd>& report) {
  // Each row holds the gain, the score with the aid and the score without it; swapping the last
  // two would turn the sign.
  const std::tuple<FieldOf<QString>, FieldOf<QString>, FieldOf<QString>> gains[] = {
      {A::frhoerar, A::frmithr, A::frohhr},
      {A::frhoeral, A::frmithl, A::frohhl},
      {A::frhoerab, A::frmitbeid, A::frohhbeid}};
  for (const auto& [gain, aided, unaided] : gains) {
    // Without both scores the field is left alone, so a gain entered by hand survives.
    if (const auto value = scoreGain(report.value(aided).toText(), report.value(unaided).toText())) {
      report.setValue(gain, *value);
    }
  }
}

}  // namespace

// Either way the cursor ends on the order's report. The number is set at once, as a later call
// finds the report by it.
void findOrAddReport(const Cursor<Anpasd>& reports, qint64 lf_nr) {
  if (reports.locate(A::lf_nr == lf_nr)) return;
  reports.newappendblank();
  reports.set(A::lf_nr, lf_nr);
}

std::optional<QString> scoreGain(const QString& aided, const QString& unaided) {
  if (aided.trimmed().isEmpty() || unaided.trimmed().isEmpty()) return std::nullopt;
  // Rounding follows the subtraction, and halves go away from zero: 62.5 less 60 gives 3. A text
  // without a leading number counts as 0.
  return QString::number(qint64(std::round(leadingNumber(aided) - leadingNumber(unaided))));
}

void fillFittingReport(const Cursor<Anpasd>& report, const Record& order, const QString& town, QDate day) {
  takeKinds(report, order[H::hgr_art], order[H::hgl_art]);
  takeMouldMarks(report, order);
  report.assign({A::anhoerr.to(joined(order, {H::hgr_marke, H::hgr_model, H::hgr_bez})),
                 A::anhoerl.to(joined(order, {H::hgl_marke, H::hgl_model, H::hgl_bez})),
                 A::anotor.to(order[H::se_form_re]), A::anotol.to(order[H::se_form_li]),
                 A::ansonst.to(order[H::se_bem_re])});
  takeGains(report);
  report.set(A::ortdat, town.trimmed() + ", " + day.toString("dd.MM.yyyy"));
}

// The list has to keep step with fillFittingReport: a mark it writes but this omits would stay
// set, because no fill switches it off. Fields that are entered by hand only, such as vercros,
// keep their values.
void emptyFittingReport(const Cursor<Anpasd>& report) {
  report.assign(emptied({A::verll,   A::verkl,     A::verhdo,    A::verido,    A::anse,     A::aniopl,   A::anmulde,
                         A::anhart,  A::anweich,   A::anhorn,    A::anoffen,   A::anhoerr,  A::anhoerl,  A::anotor,
                         A::anotol,  A::antxthorn, A::ansonst,   A::anzusbohr, A::frohhr,   A::frohhl,   A::frohhbeid,
                         A::frmithr, A::frmithl,   A::frmitbeid, A::frhoerar,  A::frhoeral, A::frhoerab, A::ortdat}));
}

}  // namespace hearing
