/*
 * Writes the patient held in the properties as XML and reads server texts back into properties or
 * list rows. Reading goes through one path: the text loses its first character, is checked for
 * depth, and becomes a small tree of elements, from which the readers pick children by name. A
 * text that cannot be read throws before a property or row is handed over, so callers see a whole
 * result or none.
 */
#include "suppliers/icom/rules/xml_functions.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "core/error.h"
#include "formats/xml_nesting.h"

namespace suppliers {
namespace {

/// An element with its attributes, text and child elements.
struct Element {
  QString name;
  QXmlStreamAttributes attributes;
  QString text;
  std::vector<Element> children;

  // The first direct child of that name, or null. The pointer leads into `children` and is valid
  // as long as this element lives and its list is not changed.
  const Element* child(const QString& wanted) const {
    for (const Element& element : children) {
      if (element.name == wanted) return &element;
    }
    return nullptr;
  }
  // A missing child and an empty one both give an empty text; use `child` where the difference
  // matters.
  QString textOf(const QString& wanted) const {
    const Element* found = child(wanted);
    return found ? found->text : QString();
  }
};

// Expects the reader on a start tag and leaves it on the matching end tag. Since a nested call
// consumes its child's end tag, the end tag that stops this loop is the element's own. On
// malformed text `atEnd` stops it, and the half-read element is returned for `documentOf` to
// reject.
Element readElement(QXmlStreamReader& reader) {
  Element element{reader.name().toString(), reader.attributes(), {}, {}};
  while (reader.readNext() != QXmlStreamReader::EndElement && !reader.atEnd()) {
    if (reader.isStartElement()) element.children.push_back(readElement(reader));
    if (reader.isCharacters()) element.text += reader.text();
  }
  return element;
}

/// The document element of a server text, after its leading mark. Its elements are read by recursion, so a text that
/// nests deeper than a real one is refused before.
Element documentOf(const QString& text) {
  // "#<r/>" becomes "<r/>". An empty text stays empty and ends in the Error for unreadable XML
  // below.
  const QString document = text.mid(1);
  if (nestsTooDeep(document)) throw Error(tooDeepRefusal("Die Antwort von i.Com"));
  QXmlStreamReader reader(document);
  std::optional<Element> root;
  while (!reader.atEnd()) {
    reader.readNext();
    // The DTD token comes before the root element, so the text is refused before an entity
    // declared there could be used in an element.
    if (reader.isDTD()) throw Error("Die Antwort von i.Com enthält eine Dokumenttypdefinition und wird nicht gelesen.");
    // The loop runs on after the root has been read, so that an error behind it is noticed too.
    if (reader.isStartElement() && !root) root = readElement(reader);
  }
  if (reader.hasError() || !root) throw Error("Die Antwort von i.Com ist kein lesbares XML: " + reader.errorString());
  return *root;
}

// Without a patient block the row keeps its person fields unset.
void fillPerson(Row<IcomListEntry>& row, const Element* patient) {
  if (!patient) return;
  using E = IcomListEntry;
  row.set(E::title, patient->textOf("title"))
      .set(E::firstname, patient->textOf("firstName"))
      .set(E::name, patient->textOf("name"))
      .set(E::dateofbirth, patient->textOf("dateOfBirth"))
      .set(E::gender, patient->textOf("gender"));
}

// A blank value writes no element at all; any other is written untrimmed.
void element(QXmlStreamWriter& xml, const QString& name, const QString& value, const QString& type = {}) {
  if (value.trimmed().isEmpty()) return;
  xml.writeStartElement(name);
  if (!type.isEmpty()) xml.writeAttribute("type", type);
  xml.writeCharacters(value);
  xml.writeEndElement();
}

}  // namespace

void XmlFunctions::write(const QString& root) {
  QString text;
  QXmlStreamWriter xml(&text);
  xml.writeStartDocument("1.0");
  xml.writeStartElement(root);
  // The prefixes must be declared before the two attributes: the writer looks them up by namespace
  // and would otherwise make up prefixes of its own.
  xml.writeNamespace("http://www.w3.org/2001/XMLSchema-instance", "xsi");
  xml.writeNamespace("http://www.w3.org/2001/XMLSchema", "xsd");
  xml.writeAttribute("http://www.w3.org/2001/XMLSchema-instance", "schemaLocation", "");
  xml.writeAttribute("http://www.w3.org/2001/XMLSchema", "schemaLocation", "");
  xml.writeStartElement("patient");
  element(xml, "title", Title);
  element(xml, "firstName", firstname);
  element(xml, "middleName", middlename);
  element(xml, "name", lastname);
  element(xml, "dateOfBirth", dateofbirth);
  element(xml, "gender", gender);
  xml.writeEndElement();
  // The three blocks are written even when none of their values is set; an address without values
  // becomes `<address/>`.
  xml.writeStartElement("address");
  element(xml, "street", Street);
  element(xml, "zip", zip);
  element(xml, "city", city);
  element(xml, "state", state);
  xml.writeEndElement();
  xml.writeStartElement("contact");
  element(xml, "phone", phone);
  // Fax and mobile share the element name with the phone and differ by `type` alone, which
  // `createpatient` uses to tell them apart again.
  element(xml, "phone", fax, "FAX");
  element(xml, "phone", mobile, "MOBIL");
  element(xml, "eMail", email);
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  // The declaration names the encoding in which the text is sent.
  text.replace("<?xml version=\"1.0\"?>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  // Both forms end up in this one property, so the second write replaces the first.
  b2bopticconsultpatient = text;
}

void XmlFunctions::createb2bopticconsultpatient() { write("b2bOpticConsultPatient"); }
void XmlFunctions::createb2bopticorder() { write("b2bOptic"); }

void XmlFunctions::createpatient(const QString& text) {
  const Element document = documentOf(text);
  // The values are collected in a copy that replaces this object at the end. What the text does
  // not mention keeps its present value.
  XmlFunctions read = *this;
  // An absent element leaves the property alone, an empty one clears it.
  const auto take = [](const Element& block, const char* name, QString& property) {
    if (const Element* found = block.child(name)) property = found->text;
  };
  for (const Element& block : document.children) {
    if (block.name == "patient") {
      take(block, "title", read.Title);
      take(block, "firstName", read.firstname);
      take(block, "middleName", read.middlename);
      take(block, "name", read.lastname);
      take(block, "dateOfBirth", read.dateofbirth);
      take(block, "gender", read.gender);
    } else if (block.name == "address") {
      take(block, "street", read.Street);
      take(block, "zip", read.zip);
      take(block, "city", read.city);
      take(block, "state", read.state);
    } else if (block.name == "contact") {
      for (const Element& entry : block.children) {
        if (entry.name == "eMail") read.email = entry.text;
        if (entry.name != "phone") continue;
        // The value of the first attribute decides, whatever the attribute is called. Other kinds,
        // such as "PAGER", are passed over, and of several entries of one kind the last wins.
        if (entry.attributes.isEmpty()) {
          read.phone = entry.text;
        } else if (entry.attributes.front().value() == u"MOBIL") {
          read.mobile = entry.text;
        } else if (entry.attributes.front().value() == u"FAX") {
          read.fax = entry.text;
        }
      }
    }
  }
  *this = read;
}

Rows<IcomListEntry> XmlFunctions::createpatientlist(const QString& text) const {
  using E = IcomListEntry;
  Rows<E> rows;
  // Every child of the root gives a row, whatever its name and even if it is empty. The loop binds
  // to a member of the returned element, which keeps the whole temporary tree alive while it runs.
  for (const Element& entry : documentOf(text).children) {
    Row<E> row;
    row.set(E::internalid, entry.textOf("internalId")).set(E::externalid, entry.textOf("externalId"));
    fillPerson(row, entry.child("patient"));
    rows.push_back(row);
  }
  return rows;
}

Rows<IcomListEntry> XmlFunctions::createorderlist(const QString& text) const {
  using E = IcomListEntry;
  Rows<E> rows;
  for (const Element& entry : documentOf(text).children) {
    Row<E> row;
    // Here the outer patient block holds the ids and a second patient block inside it holds the
    // person, one level deeper than in the patient list.
    if (const Element* patient = entry.child("patient")) {
      row.set(E::internalid, patient->textOf("internalId")).set(E::externalid, patient->textOf("externalId"));
      fillPerson(row, patient->child("patient"));
    }
    // The order's `internalId` goes to a field of its own, beside the patient's. An entry without
    // an order still gives a row, with these fields unset.
    if (const Element* order = entry.child("order")) {
      row.set(E::ointernalid, order->textOf("internalId"))
          .set(E::status, order->textOf("status"))
          .set(E::orderdate, order->textOf("orderDate"));
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace suppliers
