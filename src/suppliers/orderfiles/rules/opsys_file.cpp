/*
 * Writes one order line as a text of records whose fields are split by "|" and begin with a tag.
 * opsysFile puts the header first, then the lens records of the ordered sides, their centration
 * records, the customer's name and the end record. opsysCustomer and opsysSender collect the
 * values from the session and the settings beforehand, so opsysFile works on what it is given. A
 * number too wide for its field stops the whole file.
 */
#include "suppliers/orderfiles/rules/opsys_file.h"

#include "core/files.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/auftrag.h"
#include "formats/outgoing_text.h"
#include "suppliers/orderfiles/rules/fixed_fields.h"

namespace suppliers {
namespace {

using B = Bestell;

/// A "|" or a line break in a text would start a new field or record.
QString flat(const QString& text) {
  // No release character is set, so a reserved one becomes a blank: "Varilux | Comfort" is sent as
  // "Varilux   Comfort".
  static const OutgoingFormat fields{.reserved = "|"};
  return outgoingText(text, fields);
}

/// One record: its type, then tags with their values.
class TaggedRecord {
 public:
  // The order number is not written by the constructor; it is kept for the FixedRecord in zeros(),
  // whose refusal names the order.
  TaggedRecord(qint64 order, const QString& type) : order_(order), fields_{type} {}

  TaggedRecord& add(const QString& tag, const QString& value) {
    // Only the value is flattened; the tag is taken as it stands and must not hold a "|".
    fields_ << tag + flat(value);
    return *this;
  }
  // The caller has worked out `value` before the condition is looked at, so a number that is too
  // wide refuses the line even where the tag would be left out.
  TaggedRecord& addIf(bool condition, const QString& tag, const QString& value) {
    return condition ? add(tag, value) : *this;
  }
  /// A number filled with zeros on the left; one that needs more digits refuses the line.
  QString zeros(const QString& field, qint64 value, int width) const {
    // A FixedRecord with a single field serves for its filling and its width check.
    return FixedRecord(order_).number(field, value, width, '0').bytes();
  }
  QString text(bool closed) const { return fields_.join('|') + (closed ? "|" : "") + "\r\n"; }

 private:
  qint64 order_;
  QStringList fields_;
};

QString signedZeros(const TaggedRecord& record, const QString& field, const Decimal& value) {
  // -1.25 becomes "-0125": the sign stands before the four digits and does not count among them.
  return (value.sign() < 0 ? "-" : "+") + record.zeros(field, hundredths(value), 4);
}

QString extrasText(const Row<B>& line) {
  QString text;
  for (int extra = 3; extra <= 6; ++extra) {
    for (const bool right : {true, false}) {
      const QString name = LensSide{line, right}.text(QString("zu%1bez").arg(extra)).trimmed();
      // Each name ends up with one "$" in front and a blank behind, whether or not it was stored
      // with the "$".
      if (!name.isEmpty()) text += (name.startsWith('$') ? name : "$" + name) + " ";
    }
  }
  return text;
}

QString lensRecord(const LensSide& side) {
  const Row<B>& line = side.line;
  TaggedRecord record(line[B::lf_nr], side.right ? "01" : "02");
  const QString code = side.text("glascode");
  const QString name = side.text("glasbez").trimmed();
  const bool simple = name.toUpper().startsWith("SPRINT") || name.toUpper().startsWith("ECO");
  const Decimal sphere = side.decimal("sphaere");
  // These three values are sent as "0000" without a sign; any other sphere has its sign and four
  // digits.
  const bool noSphere = sphere.isZero() || sphere == Decimal(90) || sphere == Decimal(93);
  const Decimal cylinder = side.decimal("zylinder");
  const Decimal addition = side.decimal("addition");
  const Decimal prism = side.decimal("p1_wert");
  const bool builtIn = code.startsWith("544") || code.startsWith("547") || code.startsWith("874");
  const QString zu1 = side.text("zu1").trimmed();
  record.add("01", "0001").add("05", code).add("06", "ESS");
  // "70/65" becomes "7065" and "70" becomes "7000"; anything beyond four characters is cut.
  record.add("07", side.text("durchm").trimmed().remove('/').leftJustified(4, '0', true));
  // The "||" binds before the "?", so a simple name gives "2" whatever the filter field holds.
  record.add("08", simple || line[B::rfil4] != "1" ? "2" : "1").add("09", side.right ? "1" : "2");
  record.add("10", noSphere ? "0000" : signedZeros(record, "sphaere", sphere));
  record.addIf(!cylinder.isZero(), "11", signedZeros(record, "zylinder", cylinder));
  record.addIf(side.whole("achse") != 0, "12", record.zeros("achse", side.whole("achse"), 3));
  // An addition must be above zero to be sent, while cylinder and prism are left out only at
  // exactly zero.
  record.addIf(addition > Decimal(), "13", record.zeros("addition", hundredths(addition), 4));
  record.addIf(!prism.isZero(), "14", record.zeros("p1_wert", hundredths(prism), 4));
  record.addIf(side.whole("p1_achse") != 0, "15", record.zeros("p1_achse", side.whole("p1_achse"), 3));
  record.add("27", "0").add("28", "0").add("29", "0").add("30", side.text("fil1").trimmed());
  // A text that is no number converts to 0 and so gives option 1; "2" gives 3. The built-in codes
  // get 4 without a look at the field.
  const qint64 option = builtIn ? 4 : side.text("fil2").trimmed().toLongLong() + 1;
  record.add("31", QString::number(option)).add("35", name);
  // Ten digits of hundredths: 89.9 becomes "0000008990".
  record.add("36", record.zeros("vpty", hundredths(side.decimal("vpty")), 10));
  // Only the last three characters go out, so "HCX1" is sent as "CX1".
  record.addIf(!zu1.isEmpty(), "37", zu1.right(3))
      .addIf(!side.text("zu1bez").trimmed().isEmpty(), "40", side.text("zu1bez").trimmed());
  record.add("43", record.zeros("vptf", hundredths(side.decimal("vptf")), 10));
  record.addIf(!side.text("farbcode").trimmed().isEmpty(), "55", side.text("farbcode").trimmed());
  const QString second = side.text("durchm2").trimmed();
  record.addIf(!second.isEmpty(), "92", FixedRecord(line[B::lf_nr]).right("durchm2", second, 5).bytes());
  record.add("93", side.right ? "12" : "06").add("94", "0000").add("95", "000");
  return record.text(false);
}

/// Tenths of a millimetre: "22,5" is 225, "22" is 220 and "9,5" is 095.
QString heightTenths(const TaggedRecord& record, const QString& height) {
  const std::optional<Decimal> value = Decimal::parse(height.trimmed());
  // A height that is empty, unreadable or not above zero is sent as 145 tenths. From 100 mm on, a
  // height needs four digits and refuses the line.
  if (!value || *value <= Decimal()) return "145";
  return record.zeros("fth", (*value * 10).rounded(0).toInt(), 3);
}

QString centrationRecord(const Row<B>& line, const OpsysCustomer& customer, bool right) {
  TaggedRecord record(line[B::lf_nr], right ? "08" : "09");
  const Decimal pd = customer.pd[right ? 0 : 1];
  // 32.5 becomes "325"; where no distance is known, "320" stands in its place.
  record.add("09", "1").add("10", pd > Decimal() ? record.zeros("pd", (pd * 10).rounded(0).toInt(), 3) : "320");
  record.add("11", heightTenths(record, customer.height[right ? 0 : 1]));
  return record.text(true);
}

}  // namespace

OpsysCustomer opsysCustomer(const Session& session, const Row<Bestell>& line) {
  OpsysCustomer customer;
  const auto order = session.find<Auftrag>(Auftrag::lf_nr == line[B::lf_nr]);
  // Without an order the customer stays empty, and centrationRecord then falls back on its fixed
  // values.
  if (!order) return customer;
  customer.salesperson = (*order)[Auftrag::verkaufer];
  customer.pd[0] = (*order)[Auftrag::r_pd];
  customer.pd[1] = (*order)[Auftrag::l_pd];
  customer.height[0] = (*order)[Auftrag::r_fth];
  customer.height[1] = (*order)[Auftrag::l_fth];
  // The person is optional: when none is found, salesperson, distances and heights from the order
  // are kept and the names stay empty.
  if (const auto person = session.find<Stamm>(Stamm::kd_nr == (*order)[Auftrag::kd_nr])) {
    customer.surname = (*person)[Stamm::name];
    customer.firstName = (*person)[Stamm::vorname];
  }
  return customer;
}

OpsysSender opsysSender() {
  return {oSettings.OpsysSenderCode, oSettings.OpsysSenderName, oSettings.OpsysSenderStreet, oSettings.OpsysSenderTown,
          oSettings.OpsysSenderPhone};
}

QByteArray opsysFile(const Row<Bestell>& line, const OpsysCustomer& customer, const OpsysSender& sender, bool withName,
                     const QDateTime& moment) {
  const qint64 order = line[B::lf_nr];
  TaggedRecord header(order, "00");
  const QString extras = extrasText(line);
  header.add("04", sender.code).add("05", QString(14, ' ')).add("06", "AT").add("09", QString(11, ' ') + "001");
  header.add("10", moment.toString("yyyyMMddHHmm")).add("12", header.zeros("lf_nr", order, 14));
  // The salesperson's name is not sent; it only decides whether tag 17 with the fixed word
  // appears.
  header.addIf(!customer.salesperson.trimmed().isEmpty(), "17", "Opsys").addIf(!extras.isEmpty(), "20", extras);
  header.add("21", "EUR").add("22", QString("888888").rightJustified(14)).add("23", sender.name);
  header.add("24", sender.street).add("25", QString(9, ' ')).add("26", sender.town);
  header.add("27", sender.phone.rightJustified(15));
  QString text = header.text(false);
  for (const bool right : {true, false}) {
    if (LensSide{line, right}.ordered()) text += lensRecord({line, right});
  }
  // A second loop, because the centration records follow after the lens records of both sides.
  for (const bool right : {true, false}) {
    if (LensSide{line, right}.ordered()) text += centrationRecord(line, customer, right);
  }
  TaggedRecord person(order, "12");
  // Without the name both tags stay in the record, with a single blank as their value.
  person.add("04", withName ? customer.surname.trimmed() : " ")
      .add("05", withName ? customer.firstName.trimmed() : " ");
  // "01FIN" is passed as a tag with an empty value, which gives "99|01FIN".
  text += person.text(true) + TaggedRecord(order, "99").add("01FIN", "").text(false);
  return toWindows1252(text);
}

}  // namespace suppliers
