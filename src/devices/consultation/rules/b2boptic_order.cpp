/*
 * Reads the XML text of a b2bOptic order into plain structs and looks up catalogue texts for the
 * codes in it. iComSaveData parses the text, picks the first lens of each side and the first
 * frame, and passes those elements to readLens and readFrame, which fill their fields through
 * small path helpers. Absent elements leave a field at its default, so a partial order is still
 * read. iComSaveData itself refuses only text that does not parse as b2bOptic or has neither a
 * right nor a left lens. The catalogue lookups and createprismbase need no parsed order.
 */
#include "devices/consultation/rules/b2boptic_order.h"

#include <QXmlStreamWriter>

#include "core/error.h"
#include "core/paths.h"
#include "devices/hub/rules/device_values.h"
#include "devices/hub/rules/xml_path.h"
#include "suppliers/catalogue/rules/lens_catalogue.h"

namespace devices {
namespace {

using Element = XmlDocument::Element;

// Ends in a slash so that callers can append the element name, as in pairPath + "lens".
const QString pairPath = "/b2bOptic/items/item/pair/";

/// The first child on the path below the element; null when there is none.
const Element* below(const Element* element, const QString& path) {
  // The null check in each step also covers a null start element, so callers need not check first.
  // For "rxData/cylinder/axis" without a cylinder, the second step yields null and the third
  // returns it. Only the first child of each name is followed; a second one is not tried when the
  // rest of the path fails.
  for (const QString& name : path.split('/')) {
    if (!element) return nullptr;
    const auto& children = element->children;
    const auto found = std::ranges::find_if(children, [&](const auto& child) { return child->name == name; });
    // The pointer is borrowed from the document and is valid only while the XmlDocument lives.
    element = found == children.end() ? nullptr : found->get();
  }
  return element;
}

QString attributeOf(const Element* element, const QString& name) {
  // A null element, a missing attribute and an empty attribute all give the same empty text.
  if (!element) return {};
  for (const auto& [key, value] : element->attributes)
    if (key == name) return value;
  return {};
}

/// Sets the text where the element is there, and leaves it as it was where not.
void readText(const Element* lens, const QString& path, QString& text) {
  if (const Element* element = below(lens, path)) text = element->text.trimmed();
}
void readNumber(const Element* lens, const QString& path, Decimal& number) {
  // An absent element keeps the number as it was, while one that is present but empty still goes
  // through deviceNumber and overwrites it.
  if (const Element* element = below(lens, path)) number = deviceNumber(element->text.trimmed());
}
/// The attribute at that place; the text keeps its value when there is none.
void readAttribute(const Element* element, size_t position, QString& text) {
  // Chosen by position whatever its name, so the result depends on the order in which the element
  // holds its attributes.
  if (element && position < element->attributes.size()) text = element->attributes[position].second;
}

// Collects the direct "prism" children of rxData in document order, which decides what becomes
// prism 1 and prism 2. A walk with below() would find just the first.
std::vector<const Element*> prismsOf(const Element* lens) {
  std::vector<const Element*> prisms;
  if (const Element* rx = below(lens, "rxData")) {
    for (const auto& child : rx->children)
      if (child->name == "prism") prisms.push_back(child.get());
  }
  return prisms;
}

void readPrisms(const Element* lens, LensReading& reading) {
  const std::vector<const Element*> prisms = prismsOf(lens);
  // Set for any number of prisms, so that a consumer can tell "none" from "too many to take over".
  // Three prisms give a count of 3 while all six prism values keep their defaults.
  reading.prismcount = int(prisms.size());
  const auto read = [](const Element* prism, Decimal& power, Decimal& base) {
    readNumber(prism, "power", power);
    readNumber(prism, "base", base);
  };
  if (prisms.size() == 1) read(prisms[0], reading.respris, reading.resprisax);
  if (prisms.size() == 2) {
    read(prisms[0], reading.pr1, reading.prbas1);
    read(prisms[1], reading.pr2, reading.prbas2);
  }
}

QString thicknessReference(const QString& reference) {
  static const std::map<QString, QString> shortened{
      {"REDUCEWITHSHAPE", "mdm"}, {"CENTER", "md"}, {"EDGE", "rd"}, {"DRILLHOLE", "bl"}};
  const auto found = shortened.find(reference);
  // A reference outside the table passes through unchanged: "CENTER" becomes "md", an unlisted
  // word stays itself. The match is case-sensitive.
  return found == shortened.end() ? reference : found->second;
}

// One row of the table in readCoatings: the coatingType to look for, the LensReading members to
// fill, and the catalogue function that gives the text.
struct Coating {
  QString type;
  QString LensReading::*code;
  // Null for a type without a catalogue text. The lookup is then null too, so this must be tested
  // before the lookup is called.
  QString LensReading::*text;
  QString (*lookup)(const QString&, const QString&);
};

// Needs a lens that is not null and a reading whose manufacturer is already set, because the
// lookups choose the catalogue by it.
void readCoatings(const Element* lens, LensReading& reading) {
  static const Coating coatings[] = {
      {"ANTIREFLEX", &LensReading::coatingantireflexcomcode, &LensReading::coatingantireflextext, getantireflextext},
      {"HARD", &LensReading::coatinghardcomcode, &LensReading::coatinghardtext, getcoatinghardtext},
      {"COLOR", &LensReading::coatingcolorcomcode, &LensReading::coatingcolortext, getcoatingcolortext},
      {"OTHER", &LensReading::coatingothercomcode, nullptr, nullptr}};
  for (const Coating& coating : coatings) {
    // Takes the first coating of the type; further ones of the same type are ignored.
    const auto found = std::ranges::find_if(lens->children, [&](const auto& child) {
      return child->name == "coating" && attributeOf(child.get(), "coatingType") == coating.type;
    });
    if (found == lens->children.end()) continue;
    reading.*coating.code = (*found)->text.trimmed();
    if (coating.text) reading.*coating.text = coating.lookup(reading.*coating.code, reading.manufacturer);
  }
}

void readGeometry(const Element* lens, LensReading& reading) {
  readText(lens, "geometry/diameter/physical", reading.lensdiameterphysical);
  readText(lens, "geometry/diameter/optical", reading.lensdiameteroptical);
  // Anything but "true" in the element gives an empty text, the same as no element at all.
  if (const Element* elliptic = below(lens, "geometry/diameter/elliptic"))
    reading.lensdiameterelliptic = elliptic->text.trimmed() == "true" ? "E" : "";
  const Element* thickness = below(lens, "geometry/thickness");
  readText(lens, "geometry/thickness", reading.thickness);
  // The reference is the first attribute of the thickness element, whatever its name.
  if (thickness && !thickness->attributes.empty())
    reading.thicknessreference = thicknessReference(thickness->attributes.front().second);
  // Three outcomes: "ja", "nein", or empty when the order does not say.
  if (const Element* reduction = below(lens, "geometry/thicknessReduction"))
    reading.thicknessreduction = reduction->text.trimmed() == "true" ? "ja" : "nein";
  readText(lens, "geometry/designType", reading.lensdesigntype);
  readText(lens, "frameFit", reading.lensframefit);
}

LensReading readLens(const Element* lens, const QString& manufacturer) {
  LensReading reading;
  // A side without a lens yields a default reading, which is how iComSaveData represents a
  // one-sided order.
  if (!lens) return reading;
  readNumber(lens, "rxData/sphere", reading.sph);
  readNumber(lens, "rxData/cylinder/power", reading.cyl);
  readNumber(lens, "rxData/cylinder/axis", reading.ax);
  readNumber(lens, "rxData/addition", reading.add);
  readNumber(lens, "centration/monocularCentrationDistance", reading.pd);
  readNumber(lens, "centration/height", reading.eh);
  const Element* height = below(lens, "centration/height");
  readText(lens, "centration/height", reading.height);
  readAttribute(height, 0, reading.heightreference);
  readAttribute(height, 1, reading.heightreferenceheight);
  readText(lens, "centration/backVertexDistance", reading.backvertexdistance);
  readPrisms(lens, reading);
  readText(lens, "commercialCode", reading.lenscomcode);
  // Must stay ahead of readCoatings. Without a lens code the manufacturer remains empty,
  // makerFolder then finds no folder, and the coating texts come out empty while the coating codes
  // are still read.
  if (!reading.lenscomcode.isEmpty()) {
    reading.manufacturer = manufacturer;
    reading.lenstext = getlenstext(reading.lenscomcode, reading.manufacturer);
  }
  readCoatings(lens, reading);
  readGeometry(lens, reading);
  return reading;
}

void writeElement(QXmlStreamWriter& writer, const Element& element) {
  writer.writeStartElement(element.name);
  for (const auto& [name, value] : element.attributes) writer.writeAttribute(name, value);
  // Text is written for leaf elements only; text standing beside child elements is dropped.
  if (element.children.empty()) writer.writeCharacters(element.text.trimmed());
  for (const auto& child : element.children) writeElement(writer, *child);
  writer.writeEndElement();
}

QString asXml(const Element* element) {
  if (!element) return {};
  QString text;
  QXmlStreamWriter writer(&text);
  // No document start is written, so the result is a bare fragment without an XML declaration.
  writeElement(writer, *element);
  return text;
}

FrameReading readFrame(const Element* frame) {
  FrameReading reading;
  if (!frame) return reading;
  readText(frame, "material", reading.material);
  readText(frame, "model", reading.model);
  // The shape is kept as markup, since its content may be nested elements that a plain text read
  // would lose.
  reading.shape = asXml(below(frame, "shape"));
  readText(frame, "boxWidth", reading.boxwidth);
  readText(frame, "boxHeight", reading.boxheight);
  readText(frame, "distanceBetweenLenses", reading.distancebetweenlenses);
  readText(frame, "pantoscopicAngle", reading.pantoscopicangle);
  readText(frame, "frameBowAngle", reading.bowangle);
  return reading;
}

const Element* firstLens(const XmlDocument& xml, const QString& side) {
  for (const Element* lens : xml.elements(pairPath + "lens"))
    if (attributeOf(lens, "side") == side) return lens;
  return nullptr;
}

// Removes the mark wherever it occurs, not just at the start. The parameter is a copy, so the
// caller's text is untouched.
QString withoutByteOrderMarks(QString text) { return text.remove(QChar(0xFEFF)); }

std::optional<XmlDocument> parsed(const QString& text) {
  const auto xml = XmlDocument::parse(withoutByteOrderMarks(text).toUtf8());
  // Well-formed XML with another root is rejected here, so both public callers share one test of
  // what counts as an order.
  if (!xml || !xml->has("/b2bOptic")) return std::nullopt;
  return xml;
}

/// The folder below the catalogues of the maker; empty for one without a catalogue here.
QString makerFolder(const QString& manufacturer) {
  static const std::pair<QString, QString> makers[] = {
      {"ZEISS", "zeiss"}, {"SYNCHRONY", "Synchrony"}, {"RODENSTOCK", "Rodenstock"}};
  for (const auto& [prefix, folder] : makers)
    if (manufacturer.startsWith(prefix)) return folder;
  return {};
}

// T is the catalogue table and key its code column; T must also have a column bez, which supplies
// the text. The first row with the code wins, with both sides compared trimmed.
template <class T, class Key>
QString catalogueText(Key key, const QString& code, const QString& manufacturer) {
  const QString maker = makerFolder(manufacturer);
  // A blank code must stop here, or it would match the first row whose own code is blank.
  if (maker.isEmpty() || code.trimmed().isEmpty()) return {};
  const suppliers::LensCatalogue catalogue(resolveFolder(pathWithin(suppliers::cataloguesFolder(), maker)));
  for (const Row<T>& row : catalogue.rows<T>())
    if (row[key].trimmed() == code.trimmed()) return row[T::bez].trimmed();
  return {};
}

}  // namespace

bool isB2bopticDocument(const QString& text) { return parsed(text).has_value(); }

B2bopticOrder iComSaveData(const QString& text, const QString& manufacturer) {
  // Holds the document until the return has copied everything out, because the lens and frame
  // pointers point into it.
  const auto xml = parsed(text);
  if (!xml) throw Refusal("Die Antwort von i.Com ist kein lesbarer b2bOptic-Auftrag; es wurde nichts übernommen.");
  const Element* right = firstLens(*xml, "RIGHT");
  const Element* left = firstLens(*xml, "LEFT");
  // One lens is enough; only an order without either side is refused. A missing frame is accepted
  // and read as an empty FrameReading.
  if (!right && !left) throw Refusal("Der i.Com-Auftrag enthält keine Brillengläser; es wurde nichts übernommen.");
  const auto frames = xml->elements(pairPath + "frame");
  return {.right = readLens(right, manufacturer),
          .left = readLens(left, manufacturer),
          .frame = readFrame(frames.empty() ? nullptr : frames.front()),
          .xmlstring = withoutByteOrderMarks(text),
          .manufacturer = manufacturer};
}

QString getlenstext(const QString& code, const QString& manufacturer) {
  return catalogueText<suppliers::LensType>(suppliers::LensType::hstcodegg, code, manufacturer);
}
QString getantireflextext(const QString& code, const QString& manufacturer) {
  return catalogueText<suppliers::Options>(suppliers::Options::hstcodes, code, manufacturer);
}
// Searches the same table and column as getantireflextext, so the row alone decides the text; the
// kind of option is not checked.
QString getcoatinghardtext(const QString& code, const QString& manufacturer) {
  return catalogueText<suppliers::Options>(suppliers::Options::hstcodes, code, manufacturer);
}
QString getcoatingcolortext(const QString& code, const QString& manufacturer) {
  return catalogueText<suppliers::OptionsColor>(suppliers::OptionsColor::hstcodef, code, manufacturer);
}

// Horizontal bases mirror between the eyes: 0 is "IN" on the right and "AU" on the left, 180 the
// reverse. Vertical ones are the same for both. Only exact angles count, so 45 gives an empty
// text, and 360 is treated as 0.
QString createprismbase(Decimal base, Side side) {
  const bool right = side == Side::Right;
  if (base == 0 || base == 360) return right ? "IN" : "AU";
  if (base == 180) return right ? "AU" : "IN";
  if (base == 90) return "OB";
  if (base == 270) return "UN";
  return {};
}

}  // namespace devices
