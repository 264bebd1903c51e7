/*
 * Turns a stored record into the texts for the ESSIBox document and puts them into a template.
 * essiboxSource finds the record and its customer and, on request, has the values formatted and
 * keyed by marker text. fillEssiboxTemplate decodes the template, swaps its sample texts for these
 * values and encodes the result in the same character set. The replacement works on plain text,
 * not on an XML tree, so the element names, units and samples written here must match the template
 * character for character.
 */
#include "devices/essibox/rules/essibox_export.h"

#include <QRegularExpression>
#include <QStringConverter>
#include <type_traits>

#include "core/error.h"
#include "core/files.h"
#include "core/numbers.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "devices/phoropters/rules/joia.h"

namespace devices {
namespace {

// Rounds before formatting and pads to two places: 0.125 becomes "0.13" and 1 becomes "1.00".
QString twoPlaces(Decimal value) { return value.rounded(2).toString(2); }
QString onePlace(Decimal value) { return value.rounded(1).toString(1); }

/// Whether an order or an entry notes its prisms: a notation that is neither blank nor 0.
bool notesPrisms(const QString& notation) { return !notation.trimmed().isEmpty() && notation.trimmed() != "0"; }
// The order keeps its notation as text and the refraction entry as a number; the two overloads let
// glassesMarkers ask both in the same way.
bool notesPrisms(qint64 notation) { return notation != 0; }

/// A spectacle order and a refraction entry name their values alike; only the order has near acuities and PDs.
template <class T>
EssiboxMarkers glassesMarkers(const Row<T>& r) {
  // The near sphere is the far sphere plus the addition: -2.25 with an addition of 2 gives
  // "-0.25". The binocular distance is summed before rounding, so 31.25 and 31.25 give "62.5",
  // where the sum of the rounded halves would be 62.6.
  EssiboxMarkers markers{{"FRSPH", twoPlaces(r[T::r_sph])},
                         {"FLSPH", twoPlaces(r[T::l_sph])},
                         {"FRCYL", twoPlaces(r[T::r_cyl])},
                         {"FLCYL", twoPlaces(r[T::l_cyl])},
                         {"FRAX", QString::number(r[T::r_ax])},
                         {"FLAX", QString::number(r[T::l_ax])},
                         {"FHSA", "12.00"},
                         {"NHSA", "12.00"},
                         {"VSR", twoPlaces(r[T::r_visus])},
                         {"VSL", twoPlaces(r[T::l_visus])},
                         {"FRPD", onePlace(r[T::r_pd])},
                         {"FLPD", onePlace(r[T::l_pd])},
                         {"FBPD", onePlace(r[T::r_pd] + r[T::l_pd])},
                         {"NRSPH", twoPlaces(r[T::r_sph] + r[T::r_add])},
                         {"NLSPH", twoPlaces(r[T::l_sph] + r[T::l_add])}};
  // Prism values may be stored without a notation. They are then left out of the map, and
  // replacePrescriptionMarkers empties their elements.
  if (notesPrisms(r[T::prisdez])) {
    markers.insert({{"PRRH", twoPlaces(r[T::r_pris])},
                    {"PRLH", twoPlaces(r[T::l_pris])},
                    {"BHR", joiaBaseCode(r[T::r_bas])},
                    {"BHL", joiaBaseCode(r[T::l_bas])},
                    {"PRRV", twoPlaces(r[T::r2_pris])},
                    {"PRLV", twoPlaces(r[T::l2_pris])},
                    {"BVR", joiaBaseCode(r[T::r2_bas])},
                    {"BVL", joiaBaseCode(r[T::l2_bas])}});
  }
  // Has to be decided at compile time: only the branch for T is instantiated, so each may use
  // fields that the other table does not have. A refraction entry gets no near acuities or near
  // distances, and their elements end up empty.
  if constexpr (std::is_same_v<T, Auftrag>) {
    markers.insert({{"VSB", twoPlaces(r[T::visus])},
                    {"NVSR", twoPlaces(r[T::r2_visus])},
                    {"NVSL", twoPlaces(r[T::l2_visus])},
                    {"NVSB", twoPlaces(r[T::visus2])},
                    {"NRPD", onePlace(r[T::r2_pd])},
                    {"NLPD", onePlace(r[T::l2_pd])},
                    {"NBPD", onePlace(r[T::r2_pd] + r[T::l2_pd])}});
  } else {
    // This acuity is a text in the entry and passes through unrounded: " 1,2 " becomes "1,2".
    markers.insert({"VSB", r[T::visbin].trimmed()});
  }
  return markers;
}

/// A contact-lens order keeps its powers as texts; it has no prisms and no PDs, and no vertex distance.
EssiboxMarkers contactLensMarkers(const Row<Cauftrag>& c) {
  using C = Cauftrag;
  // Passes the stored text on without its outer blanks and without rounding, so a decimal comma
  // survives: "0,8" stays "0,8".
  const auto text = [&](const Field<Cauftrag, QString>& field) { return c[field].trimmed(); };
  // Adding needs numbers, so here the texts are parsed and the sum is formatted: " -3.00" and
  // "1,50" give "-1.50".
  const auto nearSphere = [&](const Field<Cauftrag, QString>& sphere, const Field<Cauftrag, QString>& addition) {
    return twoPlaces(leadingNumber(c[sphere]) + leadingNumber(c[addition]));
  };
  // Markers that are missing from this list, such as those for prisms and distances, become empty
  // elements in the document.
  return {{"FRSPH", text(C::re_sta)},
          {"FLSPH", text(C::li_sta)},
          {"FRCYL", text(C::re_cyl)},
          {"FLCYL", text(C::li_cyl)},
          {"FRAX", text(C::re_ax2)},
          {"FLAX", text(C::li_ax2)},
          {"FHSA", "00.00"},
          {"NHSA", "00.00"},
          {"VSR", text(C::re_vis)},
          {"VSL", text(C::li_vis)},
          {"VSB", twoPlaces(c[C::vbin_1])},
          {"NRSPH", nearSphere(C::re_sta, C::re_add)},
          {"NLSPH", nearSphere(C::li_sta, C::li_add)}};
}

/// The record of the order or entry with its customer.
template <class T, class Condition>
std::optional<EssiboxSource> withCustomer(Session& session, const Condition& which,
                                          EssiboxMarkers (*markers)(const Row<T>&), bool withData) {
  // The record comes first because it holds the customer number. If either lookup fails, there is
  // nothing to hand over and the result is empty.
  const auto record = session.find<T>(which);
  if (!record) return std::nullopt;
  const auto customer = session.find<Stamm>(Stamm::kd_nr == (*record)[T::kd_nr]);
  if (!customer) return std::nullopt;
  // The markers are worked out only when data is wanted. Otherwise the prescription stays unset,
  // which fillEssiboxTemplate takes as the sign to leave the prescription elements alone.
  return EssiboxSource{*customer, withData ? std::optional(markers(*record)) : std::nullopt};
}

/// A prescription element of the template: its name, its unit and the marker that stands as its content.
struct MarkerElement {
  const char* name;
  // Empty for an element that has no unit attribute.
  const char* unit;
  // Serves twice: as the sample content to look for in the template and as the key into
  // EssiboxMarkers.
  const char* marker;
};
// Several rows share a name and unit; Sph in D stands for four values, and only the marker tells
// far from near and right from left. An element whose marker is not listed here is not touched by
// replacePrescriptionMarkers.
constexpr MarkerElement markerElements[] = {
    {"Sph", "D", "FRSPH"},    {"Sph", "D", "FLSPH"},    {"Cyl", "D", "FRCYL"},     {"Cyl", "D", "FLCYL"},
    {"Axis", "deg", "FRAX"},  {"Axis", "deg", "FLAX"},  {"HPri", "prism", "PRRH"}, {"HPri", "prism", "PRLH"},
    {"HBase", "", "BHR"},     {"HBase", "", "BHL"},     {"VPri", "prism", "PRRV"}, {"VPri", "prism", "PRLV"},
    {"VBase", "", "BVR"},     {"VBase", "", "BVL"},     {"VD", "mm", "FHSA"},      {"R", "Decimal", "VSR"},
    {"L", "Decimal", "VSL"},  {"B", "Decimal", "VSB"},  {"R", "mm", "FRPD"},       {"L", "mm", "FLPD"},
    {"B", "mm", "FBPD"},      {"Sph", "D", "NRSPH"},    {"Sph", "D", "NLSPH"},     {"R", "Decimal", "NVSR"},
    {"L", "Decimal", "NVSL"}, {"B", "Decimal", "NVSB"}, {"R", "mm", "NRPD"},       {"L", "mm", "NLPD"},
    {"B", "mm", "NBPD"},      {"VD", "mm", "NHSA"}};

/// An element's whole text: start tag, content, end tag.
QString elementText(const QString& name, const QString& attributes, const QString& content) {
  // Replacing whole elements rather than bare samples matters because samples such as "M" or "Max"
  // could also occur elsewhere in the document.
  return "<" + name + attributes + ">" + content + "</" + name + ">";
}

/// The character set that a template declares, and the way back to its bytes.
class DeclaredCharset {
 public:
  explicit DeclaredCharset(const QByteArray& bytes) {
    // A byte order mark decides before any declaration is read, and it is remembered so that
    // encode can write it again.
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
      unicode_ = *marked;
      byteOrderMark_ = true;
      return;
    }
    // Looks only at the first 200 bytes, read as Latin-1, which gives one character for each byte
    // whatever the real character set is. Other attributes, such as the version, may stand before
    // the encoding.
    static const QRegularExpression declaration(R"(^\s*<\?xml[^>]*\bencoding\s*=\s*["']([A-Za-z0-9._-]+)["'])");
    const QString name = declaration.match(QString::fromLatin1(bytes.left(200))).captured(1).toLower();
    // Without a declaration the name is empty, and UTF-8 applies, as XML prescribes.
    if (name.isEmpty() || name == "utf-8" || name == "utf8") {
      unicode_ = QStringConverter::Utf8;
    } else if (name == "windows-1252" || name == "cp1252") {
      singleByte_ = SingleByte::Windows1252;
    } else if (name == "iso-8859-1" || name == "latin1" || name == "latin-1") {
      singleByte_ = SingleByte::Latin1;
    } else {
      // Thrown while the character set is determined, so before a single marker has been replaced.
      throw Error("Die Vorlage ist in der Zeichenkodierung \"" + name + "\" geschrieben, die nicht unterstützt wird.");
    }
  }

  QString decode(const QByteArray& bytes) const {
    if (unicode_) return QStringDecoder(*unicode_).decode(bytes);
    return singleByte_ == SingleByte::Windows1252 ? fromWindows1252(bytes) : QString::fromLatin1(bytes);
  }

  QByteArray encode(const QString& text) const {
    // The mark is written only if the template had one, which keeps the start of the document as
    // it was.
    if (unicode_) {
      const auto flags = byteOrderMark_ ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default;
      return QStringEncoder(*unicode_, flags).encode(text);
    }
    return singleByte_ == SingleByte::Windows1252 ? toWindows1252(text) : text.toLatin1();
  }

  /// Element content: XML's special characters escaped, and a character that the set lacks as a reference.
  QString escape(const QString& value) const {
    QString escaped;
    // Goes by whole code points rather than UTF-16 units, so a character outside the basic plane
    // yields one reference and not two halves of a surrogate pair. In a Windows-1252 template the
    // letter with code 321 is written as the reference with the number 321.
    for (const char32_t code : value.toUcs4()) {
      const QString character = QString::fromUcs4(&code, 1);
      if (code == '&')
        escaped += "&amp;";
      else if (code == '<')
        escaped += "&lt;";
      else if (code == '>')
        escaped += "&gt;";
      else if (code < 0x20 || code == 0xFFFE || code == 0xFFFF)
        continue;  // XML allows neither, not even as a reference
      else if (lacks(character))
        escaped += QString("&#%1;").arg(quint32(code));
      else
        escaped += character;
    }
    return escaped;
  }

 private:
  // Encodes the character and decodes it again; if something else comes back, the set cannot hold
  // it. The Unicode encodings skip this test because they can hold every character.
  bool lacks(const QString& character) const { return !unicode_ && decode(encode(character)) != character; }

  enum class SingleByte { Windows1252, Latin1 };
  // When this is set it decides alone; singleByte_ counts only while it is empty.
  std::optional<QStringConverter::Encoding> unicode_;
  bool byteOrderMark_ = false;
  SingleByte singleByte_ = SingleByte::Windows1252;
};

// The order matters: number, date and time are replaced wherever their samples occur, so they go
// first, while no customer text is in the document yet. A name that happened to contain "999999"
// is thereby left as it is.
void replaceCustomerMarkers(QString& document, const Row<Stamm>& customer, const QDateTime& at,
                            const DeclaredCharset& charset) {
  document.replace("999999", QString::number(customer[Stamm::kd_nr]));
  document.replace("2000-01-31", at.date().toString("yyyy-MM-dd"));
  document.replace("20:10:49", at.time().toString("HH:mm:ss"));
  // Only a salutation that begins with "Herr", in any letter case, gives "M". All others give "F",
  // among them "Firma" and an empty one.
  const QString sex = customer[Stamm::anrede].trimmed().startsWith("Herr", Qt::CaseInsensitive) ? "M" : "F";
  const struct {
    const char* name;
    const char* sample;
    QString value;
  } elements[] = {{"FirstName", "Max", customer[Stamm::vorname].trimmed()},
                  {"LastName", "Mustermann", customer[Stamm::name].trimmed()},
                  {"Sex", "M", sex},
                  {"DOB", "1970-07-04", joiaDate(customer[Stamm::gebdat])}};
  // Escaping also protects the later steps: an inserted name cannot contain a raw angle bracket
  // and so cannot form an element that a following replacement would match.
  for (const auto& element : elements) {
    const QString name = QString("nsCommon:") + element.name;
    document.replace(elementText(name, {}, element.sample), elementText(name, {}, charset.escape(element.value)));
  }
}

void replacePrescriptionMarkers(QString& document, const EssiboxMarkers& markers, const DeclaredCharset& charset) {
  for (const MarkerElement& element : markerElements) {
    const QString name = QString("nsSBJ:") + element.name;
    // The attribute is part of the text searched for, including its leading blank and double
    // quotes.
    const QString unit = *element.unit ? QString(" unit=\"%1\"").arg(element.unit) : QString();
    const auto value = markers.find(element.marker);
    // A marker without a value is replaced by nothing instead of being skipped; otherwise its
    // sample text, such as PRRH, would reach the device as content.
    document.replace(elementText(name, unit, element.marker),
                     elementText(name, unit, value == markers.end() ? QString() : charset.escape(value->second)));
  }
}

}  // namespace

std::optional<EssiboxSource> essiboxSource(Session& session, const QString& source, const QString& number,
                                           bool withData) {
  const QString table = source.trimmed().toUpper();
  // Handled before the number is parsed because the key of a refraction entry is a text such as
  // "E1", which the numeric check below would reject.
  if (table == "PRTREFDAY") {
    return withCustomer<Prtrefday>(session, Prtrefday::refday_nr == number.trimmed(), glassesMarkers, withData);
  }
  bool isNumber = false;
  const qint64 key = number.trimmed().toLongLong(&isNumber);
  // An empty, non-numeric or zero number ends here without a lookup.
  if (!isNumber || key == 0) return std::nullopt;
  if (table == "AUFTRAG") return withCustomer<Auftrag>(session, Auftrag::lf_nr == key, glassesMarkers, withData);
  if (table == "CAUFTRAG") {
    return withCustomer<Cauftrag>(session, Cauftrag::lf_nr == key, contactLensMarkers, withData);
  }
  if (table != "STAMM") return std::nullopt;
  const auto customer = session.find<Stamm>(Stamm::kd_nr == key);
  if (!customer) return std::nullopt;
  // A customer record carries no prescription, so withData has no effect for this source.
  return EssiboxSource{*customer, std::nullopt};
}

QString essiboxTemplateName(bool withData) { return withData ? "EssiBox_in_schablone.xml" : "EssiBox_in_stamm.xml"; }

QString essiboxDocumentName(const QDateTime& at) { return "in\\EssiBox_" + at.toString("ddMMyyyyHHmmss") + ".xml"; }

// Decoding and encoding go through the same charset object, so the bytes keep matching the
// declaration inside the document. It also tells the replacements which characters need a
// reference.
QByteArray fillEssiboxTemplate(const QByteArray& templateBytes, const EssiboxSource& source, const QDateTime& at) {
  const DeclaredCharset charset{templateBytes};
  QString document = charset.decode(templateBytes);
  replaceCustomerMarkers(document, source.customer, at, charset);
  if (source.prescription) replacePrescriptionMarkers(document, *source.prescription, charset);
  return charset.encode(document);
}

// These values go into an INI file and not into XML, so they are trimmed but not escaped. Without
// a valid birth date the entry keeps the shape of a date with blanks in place of the digits.
IniEntries essiboxSection(const Row<Stamm>& customer) {
  const QDate born = customer[Stamm::gebdat];
  return {{"FirstName", customer[Stamm::vorname].trimmed()},
          {"LastName", customer[Stamm::name].trimmed()},
          {"DateOfBirth", born.isValid() ? born.toString("yyyy-MM-dd") : "    -  -  "},
          {"ID", QString::number(customer[Stamm::kd_nr])},
          {"ToDoStatus", "1"}};
}

}  // namespace devices
