/*
 * Turns stored rows of fittings, repurchases and refractions into short lines of text. Lens lines
 * are built from labelled parts that vanish when empty, while refraction lines are built from
 * parts of fixed width that turn into blanks, so that they stay below each other. Both read the
 * fields of an eye through a lookup by side.
 */
#include "desktop/protocols/rules/protocol_lines.h"

#include "contactlenses/fitting/rules/session_lens_fields.h"
#include "core/numbers.h"
#include "core/text.h"
#include "optics/refraction/rules/entry_fields.h"

namespace desktop {
namespace {

// Each filled part ends with a space, so parts can be joined without separators.
QString ifFilled(const QString& label, const QString& value) {
  return isBlank(value) ? QString() : label + value.trimmed() + ' ';
}

QString ifNotZero(const QString& label, const QString& value) {
  return leadingNumber(value).isZero() ? QString() : ifFilled(label, value);
}

// The sphere is written even when empty or zero, while cylinder and axis disappear at zero. A
// sphere of -2,00 without a cylinder ends in "sph:-2,00 ".
QString lensAndPower(const Record& row, Side side) {
  const contactlenses::SessionLensFields& lens = contactlenses::sessionLens(side);
  return sideLetter(side) + "- " + ifFilled("", row[lens.description]) + ifFilled("bas1:", row[lens.baseCurve]) +
         ifFilled("bas2:", row[lens.baseCurve2]) + "sph:" + row[lens.power].trimmed() + ' ' +
         ifNotZero("cyl:", row[lens.cylinder]) + ifNotZero("ax:", row[lens.axis]);
}

// Cutting from the right keeps the width exact: a text of seven characters in a column of six
// loses its first one.
QString column(const QString& text, int width) { return text.trimmed().rightJustified(width).right(width); }
QString column(Decimal value, int width) { return column(formatNumber(value), width); }
QString blankIfZero(Decimal value, int width, int places = 2) {
  return column(value.isZero() ? QString() : formatNumber(value, places), width);
}

QString method(const Record& entry) {
  QString text;
  for (const auto& field : {Prtrefday::refart, Prtrefday::fer_naeh, Prtrefday::refmit})
    text += padded(entry[field], 3) + ' ';
  return text;
}

// Sphere and addition show a zero, cylinder and axis stay blank. The widths add up to 21
// characters before any separators.
QStringList powers(const Record& entry, Side side) {
  const optics::EntryEye& eye = optics::entryEye(side);
  return {column(entry[eye.sphere], 6), blankIfZero(entry[eye.cylinder], 6), blankIfZero(entry[eye.axis], 4, 0),
          column(entry[eye.addition], 5)};
}

QString oneEye(const Record& entry, Side side) {
  const optics::EntryEye& eye = optics::entryEye(side);
  // The three codes and the sphere give, for example, "R- Sub Fer Pho   1,25": one space after the
  // last code, then two that fill the sphere to six places.
  QString text =
      sideLetter(side) + "- " + method(entry) + powers(entry, side).join("") + blankIfZero(entry[eye.acuity], 5);
  // Prism and angle stand behind the columns, so their varying length shifts nothing. A prism of
  // 1,25 at 53 adds " pris:1,25 /53 ".
  if (entry[eye.resultingPrism] > 0) text += " pris:" + formatNumber(entry[eye.resultingPrism]) + ' ';
  if (entry[eye.prismAngle] > 0) text += QString("/%1 ").arg(entry[eye.prismAngle]);
  return text;
}

// The codes are written once for both eyes, and prisms shrink to a mark at the end, which needs
// `prisdez` above 0.
QString bothEyes(const Record& entry) {
  return "R- " + method(entry) + ' ' + powers(entry, Side::Right).join("  ") + "  L-" +
         powers(entry, Side::Left).join("  ") + "  B" + column(entry[Prtrefday::visbin], 4) + " R" +
         column(entry[Prtrefday::r_visus], 4) + " L" + column(entry[Prtrefday::l_visus], 4) +
         (entry[Prtrefday::prisdez] > 0 ? "!Prismen" : "");
}

}  // namespace

QString fittingLine(const Record& visit, Side side) {
  const contactlenses::SessionLensFields& lens = contactlenses::sessionLens(side);
  return lensAndPower(visit, side) + ifNotZero("vis:", visit[lens.acuity]) + ifFilled("dia:", visit[lens.diameter]) +
         ifFilled("add:", visit[lens.addition]) + ifFilled("pris:", visit[lens.prism]) +
         ifFilled("farb:", visit[lens.colour]);
}

QString repurchaseLine(const Record& repurchase, Side side) {
  const contactlenses::SessionLensFields& lens = contactlenses::sessionLens(side);
  return lensAndPower(repurchase, side) + ifFilled("dia:", repurchase[lens.diameter]) +
         ifFilled("Add:", repurchase[lens.addition]) + ifNotZero("Vis:", repurchase[lens.acuity]) +
         ifFilled("Mat:", repurchase[lens.material]) + ifFilled("farb:", repurchase[lens.colour]);
}

QStringList refractionLines(const Record& entry, EyeLayout layout) {
  if (layout == EyeLayout::OneLine) return {bothEyes(entry)};
  return {oneEye(entry, Side::Right), oneEye(entry, Side::Left)};
}

QString refractionHeading(EyeLayout layout) {
  // Each text belongs to the widths and separators of its layout; changing those in powers, oneEye
  // or bothEyes means changing it too. The wide heading leaves out the acuities, which carry their
  // own letters B, R and L.
  return layout == EyeLayout::LinePerEye
             ? "REF..Art für mit    sph   cyl  ax  add visus"
             : "REF..Art für mit     sph     cyl    ax    add       sph     cyl    ax    add";
}

}  // namespace desktop
