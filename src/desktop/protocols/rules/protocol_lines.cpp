#include "desktop/protocols/rules/protocol_lines.h"

#include "core/numbers.h"
#include "core/text.h"
#include "desktop/protocols/rules/protocol_eyes.h"

namespace desktop {
namespace {

QString ifFilled(const QString& label, const QString& value) {
  return isBlank(value) ? QString() : label + value.trimmed() + ' ';
}

QString ifNotZero(const QString& label, const QString& value) {
  return leadingNumber(value).isZero() ? QString() : ifFilled(label, value);
}

QString lensAndPower(const Record& row, Side side) {
  const ProtocolLens lens = protocolLens(side);
  return eyeLetter(side) + "- " + ifFilled("", row[lens.name]) + ifFilled("bas1:", row[lens.baseCurve]) +
         ifFilled("bas2:", row[lens.baseCurve2]) + "sph:" + row[lens.sphere].trimmed() + ' ' +
         ifNotZero("cyl:", row[lens.cylinder]) + ifNotZero("ax:", row[lens.axis]);
}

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

QStringList powers(const Record& entry, Side side) {
  const RefractedEye eye = refractedEye(side);
  return {column(entry[eye.sphere], 6), blankIfZero(entry[eye.cylinder], 6), blankIfZero(entry[eye.axis], 4, 0),
          column(entry[eye.addition], 5)};
}

QString oneEye(const Record& entry, Side side) {
  const RefractedEye eye = refractedEye(side);
  QString text =
      eyeLetter(side) + "- " + method(entry) + powers(entry, side).join("") + blankIfZero(entry[eye.acuity], 5);
  if (entry[eye.prism] > 0) text += " pris:" + formatNumber(entry[eye.prism]) + ' ';
  if (entry[eye.prismAngle] > 0) text += QString("/%1 ").arg(entry[eye.prismAngle]);
  return text;
}

QString bothEyes(const Record& entry) {
  return "R- " + method(entry) + ' ' + powers(entry, Side::Right).join("  ") + "  L-" +
         powers(entry, Side::Left).join("  ") + "  B" + column(entry[Prtrefday::visbin], 4) + " R" +
         column(entry[Prtrefday::r_visus], 4) + " L" + column(entry[Prtrefday::l_visus], 4) +
         (entry[Prtrefday::prisdez] > 0 ? "!Prismen" : "");
}

}  // namespace

QString fittingLine(const Record& visit, Side side) {
  const ProtocolLens lens = protocolLens(side);
  return lensAndPower(visit, side) + ifNotZero("vis:", visit[lens.acuity]) + ifFilled("dia:", visit[lens.diameter]) +
         ifFilled("add:", visit[lens.addition]) + ifFilled("pris:", visit[lens.prism]) +
         ifFilled("farb:", visit[lens.colour]);
}

QString repurchaseLine(const Record& repurchase, Side side) {
  const ProtocolLens lens = protocolLens(side);
  return lensAndPower(repurchase, side) + ifFilled("dia:", repurchase[lens.diameter]) +
         ifFilled("Add:", repurchase[lens.addition]) + ifNotZero("Vis:", repurchase[lens.acuity]) +
         ifFilled("Mat:", repurchase[lens.material]) + ifFilled("farb:", repurchase[lens.colour]);
}

QStringList refractionLines(const Record& entry, EyeLayout layout) {
  if (layout == EyeLayout::OneLine) return {bothEyes(entry)};
  return {oneEye(entry, Side::Right), oneEye(entry, Side::Left)};
}

QString refractionHeading(EyeLayout layout) {
  return layout == EyeLayout::LinePerEye
             ? "REF..Art für mit    sph   cyl  ax  add visus"
             : "REF..Art für mit     sph     cyl    ax    add       sph     cyl    ax    add";
}

}  // namespace desktop
