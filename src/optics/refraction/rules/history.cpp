/*
 * Turns stored refraction entries into texts for display: list lines of a customer's history,
 * suggestions for a field and a hint on diagnoses. refractionHistory formats both eyes through
 * eyeLine, which in turn passes the power through chkcyl.
 */
#include "optics/refraction/rules/history.h"

#include "core/numbers.h"
#include "core/text.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/optics/diagnosen.h"

namespace optics {

LensPower chkcyl(const LensPower& power, std::optional<CylinderNotation> notation) {
  LensPower shown = CylUmrech(power, notation);
  // Changing the notation turns an axis by 90°, so a missing one would look measured. The stored
  // axis is tested, not the converted one, which may rightly differ.
  if (power.ax == 0) shown.ax = 0;
  return shown;
}

QString eyeLine(const Record& entry, Side side, std::optional<CylinderNotation> notation) {
  const EntryEye& eye = entryEye(side);
  const LensPower power = chkcyl(eye.power(entry), notation);
  // No separators stand between the values, so the widths keep them apart. At 7, 7, 5, 7 and 7
  // characters a line takes 33 of the 50 in feld04 or feld05.
  const auto withSign = [](Decimal value) { return value > 0 ? "  " + formatSigned(value) : formatFixed(value, 7, 2); };
  return withSign(power.sph) + withSign(power.cyl) + formatFixed(power.ax, 5) + formatFixed(entry[eye.addition], 7, 2) +
         formatFixed(entry[eye.acuity], 7, 2);
}

Rows<Currefliste> refractionHistory(const Session& session, qint64 kd_nr, std::optional<CylinderNotation> notation) {
  using E = Prtrefday;
  using L = Currefliste;
  Rows<L> lines;
  // Customer number 0 gives an empty list without a query.
  if (kd_nr == 0) return lines;
  for (const Row<E>& entry : session.rows<E>(E::kd_nr == kd_nr).orderBy({E::wann, E::zeit}).reversed().all()) {
    lines.push_back({L::feld01.to(formatDate(entry[E::wann])), L::feld02.to(entry[E::refart].trimmed()),
                     L::feld03.to(entry[E::refmit].trimmed()), L::feld04.to(eyeLine(entry, Side::Right, notation)),
                     L::feld05.to(eyeLine(entry, Side::Left, notation)), L::feld06.to(entry[E::refraktion].trimmed()),
                     L::refday_nr.to(entry[E::refday_nr])});
  }
  return lines;
}

QStringList suggestions(const Session& session, const FieldOf<QString>& list, const FieldOf<QString>& field,
                        qint64 kd_nr) {
  QStringList texts = selectionList(session, list);
  if (kd_nr > 0) texts << session.rows<Prtrefday>(Prtrefday::kd_nr == kd_nr && field.isFilled()).distinct(field);
  // The first occurrence stays, so a text found in both sources keeps its place in the selection
  // list.
  texts.removeDuplicates();
  return texts;
}

QString indicationHint(const Session& session, const QString& codes, const QString& memo) {
  QStringList lines{"Indikationen:"};
  // Blank codes must be left out, since any text contains the empty string and their diagnoses
  // would always match.
  for (const auto& diagnosis : session.rows<Diagnosen>(Diagnosen::kurzbez.isFilled()).all()) {
    if (codes.contains(diagnosis[Diagnosen::kurzbez].trimmed())) lines << diagnosis[Diagnosen::text].trimmed();
  }
  return (lines << ""
                << "Memo:" << withUnixLineBreaks(memo))
      .join('\n');
}

}  // namespace optics
