/*
 * Reads the refraction that the ESSIBox sends back and files it in the customer's protocol. The
 * document is narrowed step by step, from the distance section to a block to a single element, and
 * every step returns a view or text that is empty when its tag is missing. Because of this, no
 * step has to report an error: the gap simply ends as 0 or an empty text in the Measurement.
 * importessibox then adds what the document does not supply and stores the entry.
 */
#include "devices/essibox/rules/essibox_result.h"

#include "core/clock.h"
#include "core/text.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/optics/prtrefday.h"
#include "devices/hub/rules/transfers.h"
#include "devices/phoropters/rules/joia.h"

namespace devices {
namespace {

/// The text from `start` to the first `end` behind it; nothing when either tag is missing.
std::optional<QStringView> between(QStringView text, const QString& start, const QString& end) {
  // Returns a view into `text`, so the document must outlive it. The end tag is searched only
  // behind the start tag, which skips end tags that belong to earlier elements.
  const qsizetype from = text.indexOf(start);
  if (from < 0) return std::nullopt;
  const qsizetype begin = from + start.size();
  const qsizetype to = text.indexOf(end, begin);
  if (to < 0) return std::nullopt;
  return text.mid(begin, to - begin);
}

/// A section of the document: from its distance tag to the end.
QStringView section(QStringView document, int number) {
  const qsizetype from = document.indexOf(QString("<nsSBJ:ExamDistance No=\"%1\">").arg(number));
  return from < 0 ? QStringView() : document.mid(from);
}

// Finds only a tag without attributes. If it is missing, the empty view makes all searches inside
// it fail as well.
QStringView block(QStringView section, const QString& name) {
  return between(section, "<nsSBJ:" + name + ">", "</nsSBJ:" + name + ">").value_or(QStringView());
}

/// An element's text; its unit attribute as the document writes it, or none.
QString element(QStringView block, const QString& name, const QString& unit = {}) {
  // The unit has to match exactly; an element that carries a different unit counts as missing.
  const QString start = unit.isEmpty() ? "<nsSBJ:" + name + ">" : "<nsSBJ:" + name + " unit=\"" + unit + "\">";
  return between(block, start, "</nsSBJ:" + name + ">").value_or(QStringView()).toString();
}

/// Leading blanks, a sign, digits and one point; 0 without digits.
Decimal number(const QString& text) {
  // Reading stops at the first character that does not fit: "+0.50" gives 0.50, "1,2" gives 1, and
  // a text without a leading number gives 0.
  static const QRegularExpression leading(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)))");
  const auto match = leading.match(text);
  return match.hasMatch() ? Decimal::parse(match.captured(1).remove('+')).value_or(Decimal()) : Decimal();
}

void readEye(QStringView far, QStringView near, Side side, Measurement& values) {
  // Supplies pointers to the members of the given side, so that one piece of code fills both eyes.
  const EyeMembers& eye = eyeMembers(Pair::First, side);
  const QString name = sideLetter(side);
  const QStringView at = block(far, name);
  values.*eye.sphere = number(element(at, "Sph", "D"));
  values.*eye.cylinder = number(element(at, "Cyl", "D"));
  values.*eye.axis = number(element(at, "Axis", "deg"));
  values.*eye.prism = number(element(at, "HPri", "prism"));
  values.*eye.base = baseOfJoiaCode(element(at, "HBase"));
  values.*eye.prism2 = number(element(at, "VPri", "prism"));
  values.*eye.base2 = baseOfJoiaCode(element(at, "VBase"));
  values.*eye.resulting = number(element(at, "Prism", "prism"));
  values.*eye.resultingAxis = number(element(at, "Angle", "deg"));
  // In the VA and PD blocks the side letter names the value itself and comes with a unit, while
  // above it names a block and has none.
  values.*eye.acuity = number(element(block(far, "VA"), name, "Decimal"));
  (side == Side::Right ? values.r_pd : values.l_pd) = number(element(block(far, "PD"), name, "mm"));
  // Near -0.25 and far -2.25 give an addition of 2.00. The text is checked first, because a
  // missing near sphere would otherwise count as 0 and yield the far sphere with its sign
  // reversed.
  const QString nearSphere = element(block(near, name), "Sph", "D");
  values.*eye.addition = nearSphere.isEmpty() ? Decimal() : number(nearSphere) - values.*eye.sphere;
}

}  // namespace

EssiboxResult readEssiboxResult(const QString& document) {
  EssiboxResult result;
  result.values.clearFirstCorrection();
  const QStringView far = section(document, 1), near = section(document, 2);
  for (const Side side : bothSides) readEye(far, near, side, result.values);
  // Kept as text for the entry and also as a number in the measurement, because the text may hold
  // more than a number.
  result.visbin = element(block(far, "VA"), "B", "Decimal");
  result.values.nvisbin = number(result.visbin);
  return result;
}

QString importessibox(Session& session, const QString& kind, const QString& document) {
  EssiboxResult result = readEssiboxResult(document);
  // A reference, so the fields set below land in `result` itself. Date and time come from the
  // clock here, not from the document.
  Measurement& values = result.values;
  values.datum = today();
  values.uhrzeit = timeText();
  values.refart = kind;
  values.fer_naeh = "Ferne";
  values.refmit = values.einheit = "EssiBox";
  // The entry carries the customer's home branch and full name, with the title, whatever today's protocol says.
  const Row<Stamm> customer = session.fileselect<Stamm>().row();
  const QString name = joinFilled({customer[Stamm::name], customer[Stamm::vorname], customer[Stamm::titel]});
  // The assignments passed along set columns of the entry directly, among them the acuity text
  // that readEssiboxResult kept apart from the measurement.
  return storeDeviceEntry(session, values,
                          {Prtrefday::visbin.to(result.visbin), Prtrefday::filiale.to(customer[Stamm::stfil]),
                           Prtrefday::name.to(name), Prtrefday::auftrdate.to(values.datum)});
}

}  // namespace devices
