/*
 * Builds the file that hands a customer and an optional far refraction to the phoropter, and reads
 * the phoropter's result back into a `Measurement`. For output, `cv5000sStartXml` collects
 * indented lines in one `XmlLines`, which `writePatient` and `writeEye` append to in document
 * order, and turns them into bytes at the end. Nothing checks the nesting, so each `open` needs
 * its `close` at the same depth. For input, `readCv5000sResult` looks for a far measurement first
 * and clears and fills the values after that, so a refused file leaves them as they were.
 */
#include "devices/phoropters/rules/topcon_cv5000s.h"

#include <QStringList>

#include "core/numbers.h"
#include "devices/hub/rules/xml_path.h"
#include "formats/outgoing_text.h"

namespace devices {
namespace {

QString value(Decimal number) { return number.toString(2); }

/// Lines of the hand-over file, each indented by its depth.
class XmlLines {
 public:
  // The tag may carry attributes, while `close` takes the bare name: "nsSBJ:Measure type=…" is
  // closed by "nsSBJ:Measure".
  void open(const QString& tag, int depth) { line(depth, "<" + tag + ">"); }
  void close(const QString& name, int depth) { line(depth, "</" + name + ">"); }
  /// With a value, or in the short form when it has none and `alwaysPair` is not set.
  void element(int depth, const QString& name, const QString& text, const QString& attributes = {},
               bool alwaysPair = true) {
    // Only the text goes through `xmlText`; name and attributes are written as given, so callers
    // pass attributes already quoted.
    const QString start = name + (attributes.isEmpty() ? "" : " " + attributes);
    // Without text, `empty` gives `<nsSBJ:HBase/>`, whereas a plain `element` keeps the pair, as
    // in `<nsSBJ:Sph unit="D"></nsSBJ:Sph>`.
    if (text.isEmpty() && !alwaysPair) return line(depth, "<" + start + "/>");
    line(depth, "<" + start + ">" + xmlText(text) + "</" + name + ">");
  }
  void empty(int depth, const QString& name, const QString& attributes = {}) {
    element(depth, name, {}, attributes, false);
  }
  // The line ends stand between the lines, so none follows the last one. UTF-8 has to match the
  // encoding named in the XML declaration.
  QByteArray bytes() const { return lines_.join("\r\n").toUtf8(); }
  void line(int depth, const QString& text) { lines_ << QString(depth, '\t') + text; }

 private:
  QStringList lines_;
};

// The values arrive as finished text, empty when there is no refraction. The prism elements are
// written empty in either case, because `Cv5000sRefraction` carries no prism.
void writeEye(XmlLines& xml, const QString& name, const QString& sphere, const QString& cylinder, const QString& axis) {
  xml.open("nsSBJ:" + name, 6);
  xml.element(7, "nsSBJ:Sph", sphere, "unit=\"D\"");
  xml.element(7, "nsSBJ:Cyl", cylinder, "unit=\"D\"");
  xml.element(7, "nsSBJ:Axis", axis, "unit=\"deg\"");
  xml.empty(7, "nsSBJ:HPri", "unit=\"prism\"");
  xml.empty(7, "nsSBJ:HBase");
  xml.empty(7, "nsSBJ:VPri", "unit=\"prism\"");
  xml.empty(7, "nsSBJ:VBase");
  xml.empty(7, "nsSBJ:Prism", "unit=\"prism\"");
  xml.empty(7, "nsSBJ:Angle", "unit=\"deg\"");
  xml.close("nsSBJ:" + name, 6);
}

void writePatient(XmlLines& xml, const Row<Stamm>& customer) {
  const QString number = QString::number(customer[Stamm::kd_nr]);
  xml.open("nsCommon:Patient", 2);
  xml.element(3, "nsCommon:No.", number);
  xml.element(3, "nsCommon:ID", number);
  xml.element(3, "nsCommon:FirstName", changecp(customer[Stamm::vorname]));
  xml.empty(3, "nsCommon:MiddleName");
  xml.element(3, "nsCommon:LastName", changecp(customer[Stamm::name]));
  // "Herr" anywhere in the salutation, in upper or lower case, gives "Male"; every other
  // salutation, an empty one included, gives "Female".
  xml.element(3, "nsCommon:Sex", customer[Stamm::anrede].toUpper().contains("HERR") ? "Male" : "Female");
  xml.empty(3, "nsCommon:Age");
  xml.element(3, "nsCommon:DOB", joiaDate(customer[Stamm::gebdat]));
  xml.empty(3, "nsCommon:NameJ1");
  xml.empty(3, "nsCommon:NameJ2");
  xml.close("nsCommon:Patient", 2);
}

}  // namespace

QString changecp(const QString& text) {
  // Composed first: an umlaut typed as a letter and its two dots is one letter too.
  QString result = text.normalized(QString::NormalizationForm_C).trimmed();
  // The replacement is case-sensitive, hence a pair for each case. "Müßig" becomes "Muessig"; a
  // capital becomes a capital and a small letter, so "ÖZ" turns into "OeZ".
  static const std::pair<const char*, const char*> letters[] = {{"ß", "ss"}, {"ẞ", "SS"}, {"ä", "ae"}, {"Ä", "Ae"},
                                                                {"ö", "oe"}, {"Ö", "Oe"}, {"ü", "ue"}, {"Ü", "Ue"}};
  for (const auto& [letter, ascii] : letters) result.replace(QString::fromUtf8(letter), ascii);
  return result;
}

QByteArray cv5000sStartXml(const Row<Stamm>& customer, const QDate& orderDate,
                           const std::optional<Cv5000sRefraction>& refraction) {
  // Text of one member of the refraction, or empty without a refraction: the file then has empty
  // elements instead of zeros, which would read as measured values.
  const auto r = [&](Decimal Cv5000sRefraction::*member) {
    return refraction ? value((*refraction).*member) : QString();
  };
  XmlLines xml;
  xml.line(0, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>");
  xml.open("Ophthalmology xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:nsCommon=\"" +
               joiaCommonNamespace + "\" xmlns:nsSBJ=\"" + joiaSbjNamespace + "\" xsi:schemaLocation=\"" +
               joiaCommonNamespace + " Common_schema.xsd " + joiaSbjNamespace + " SBJ_schema.xsd\"",
           0);
  xml.open("nsCommon:Common", 1);
  const std::pair<const char*, QString> common[] = {
      {"Company", "TOPCON"}, {"ModelName", "CV-5000"},      {"MachineNo", "10221115"}, {"ROMVersion", "2.18.00"},
      {"Version", "1.2"},    {"Date", joiaDate(orderDate)}, {"Time", "00:00:00"}};
  for (const auto& [name, text] : common) xml.element(2, QString("nsCommon:") + name, text);
  writePatient(xml, customer);
  xml.element(2, "Duration", "00:00:00");
  xml.element(2, "DateFormat", "D_M_Y");
  xml.close("nsCommon:Common", 1);
  xml.open("nsSBJ:Measure type=\"SBJ\"", 1);
  xml.open("nsSBJ:RefractionTest", 2);
  xml.open("nsSBJ:Type No=\"1\"", 3);
  xml.element(4, "nsSBJ:TypeName", "Full Correction");
  xml.open("nsSBJ:ExamDistance No=\"1\"", 4);
  xml.element(5, "nsSBJ:Distance", "500.000", "unit=\"cm\"");
  xml.open("nsSBJ:RefractionData", 5);
  using R = Cv5000sRefraction;
  writeEye(xml, "R", r(&R::r_sph), r(&R::r_cyl), r(&R::r_ax));
  writeEye(xml, "L", r(&R::l_sph), r(&R::l_cyl), r(&R::l_ax));
  xml.element(6, "nsSBJ:VD", "0.00", "unit=\"mm\"");
  xml.close("nsSBJ:RefractionData", 5);
  xml.open("nsSBJ:PD", 5);
  xml.element(6, "nsSBJ:R", r(&R::r_pd), "unit=\"mm\"");
  xml.element(6, "nsSBJ:L", r(&R::l_pd), "unit=\"mm\"");
  // The PD of both eyes is the sum of the two halves: 31.5 and 32 give 63.5.
  xml.element(6, "nsSBJ:B", refraction ? value(refraction->r_pd + refraction->l_pd) : QString(), "unit=\"mm\"");
  xml.close("nsSBJ:PD", 5);
  // Closes what is still open, innermost first, with the depths used on opening. A level added
  // above needs its entry here at the matching place.
  for (const auto& [name, depth] :
       {std::pair{"nsSBJ:ExamDistance", 4}, std::pair{"nsSBJ:Type", 3}, std::pair{"nsSBJ:RefractionTest", 2},
        std::pair{"nsSBJ:Measure", 1}, std::pair{"Ophthalmology", 0}}) {
    xml.close(name, depth);
  }
  return xml.bytes();
}

/// The paths go by local names: the document's prefixes are its own.
bool readCv5000sResult(const QByteArray& bytes, Measurement& values) {
  const auto document = XmlDocument::parse(bytes);
  const QString test = "/Ophthalmology/Measure[@type='SBJ']/RefractionTest/Type[@No='1']/";
  // Far and near are two exam distances of the same test type, told apart by their number.
  const QString far = test + "ExamDistance[@No='1']", near = test + "ExamDistance[@No='2']";
  // This has to come before the clearing: on false the caller's values are untouched.
  if (!document || !document->has(far + "/RefractionData")) return false;
  values.clearFirstCorrection();
  const auto number = [&](const QString& path) { return leadingNumber(document->text(path)); };
  for (const Side side : bothSides) {
    // The member pointers of one side let the same lines fill the right and the left eye.
    const EyeMembers& eye = eyeMembers(Pair::First, side);
    const QString data = "/RefractionData/" + sideLetter(side);
    values.*eye.sphere = number(far + data + "/Sph[@unit='D']");
    values.*eye.cylinder = number(far + data + "/Cyl[@unit='D']");
    values.*eye.axis = number(far + data + "/Axis[@unit='deg']");
    values.*eye.prism = number(far + data + "/HPri[@unit='prism']");
    values.*eye.base = baseOfJoiaCode(document->text(far + data + "/HBase"));
    values.*eye.prism2 = number(far + data + "/VPri[@unit='prism']");
    values.*eye.base2 = baseOfJoiaCode(document->text(far + data + "/VBase"));
    values.*eye.resulting = number(far + data + "/Prism[@unit='prism']");
    values.*eye.resultingAxis = number(far + data + "/Angle[@unit='deg']");
    const QString nearSphere = near + data + "/Sph[@unit='D']";
    // The file gives a near sphere, not an addition, so the addition is the difference to the far
    // sphere, which must already be set: far -1.25 and near +1.00 give 2.25. Without a near sphere
    // it is 0.
    values.*eye.addition = document->has(nearSphere) ? number(nearSphere) - values.*eye.sphere : Decimal();
    const Decimal pd = number(far + "/PD/" + sideLetter(side) + "[@unit='mm']");
    // The PD has two places, one in the eye's correction and one in `r_pd` or `l_pd`; both get the
    // same value.
    values.*eye.pd = pd;
    (side == Side::Right ? values.r_pd : values.l_pd) = pd;
  }
  // Kept as text, so the point is replaced by the program's separator: "12.00" becomes "12,00"
  // where that is a comma. An empty or absent distance assigns nothing here.
  const QString vertex = document->text(far + "/RefractionData/VD[@unit='mm']");
  if (!vertex.isEmpty()) values.hsa_bvd = QString(vertex).replace('.', decimalSeparator());
  return true;
}

}  // namespace devices
