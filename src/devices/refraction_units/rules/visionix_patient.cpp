/*
 * Writes one customer as an XML document into a QString and encodes it only at the end.
 * visionixPatient writes the frame with the device and time data, and writePatient adds the
 * customer inside the open "optometry" element.
 */
#include "devices/refraction_units/rules/visionix_patient.h"

#include <QStringEncoder>
#include <QXmlStreamWriter>

#include "devices/refraction_units/rules/exchange_texts.h"

namespace devices {
namespace {

// An empty text still writes its element, so "middle_name" and "street2" are there for each
// customer.
void element(QXmlStreamWriter& xml, const QString& name, const QString& text) { xml.writeTextElement(name, text); }

// Closes each element it opens, because the caller's two closing calls count on "optometry" being
// the current one.
void writePatient(QXmlStreamWriter& xml, const Row<Stamm>& customer, bool dayFirst) {
  xml.writeStartElement("patient");
  element(xml, "ID", QString::number(customer[Stamm::kd_nr]));
  element(xml, "first_name", customer[Stamm::vorname].trimmed());
  element(xml, "middle_name", {});
  element(xml, "last_name", customer[Stamm::name].trimmed());
  element(xml, "gender", genderLetter(int(customer[Stamm::gesch])));
  element(xml, "birthday",
          deviceDate(customer[Stamm::gebdat], dayFirst ? DateOrder::DayMonthYear : DateOrder::MonthDayYear));
  xml.writeStartElement("address");
  element(xml, "street", customer[Stamm::strasse].trimmed());
  element(xml, "street2", {});
  element(xml, "zip", customer[Stamm::plz].trimmed());
  element(xml, "city", customer[Stamm::ort].trimmed());
  xml.writeEndElement();
  xml.writeStartElement("contact");
  // The numbered telephone fields have fixed roles here: telefon1 is the mobile phone, telefon2
  // the fax and telefon4 the mail address; telefon3 is not sent.
  element(xml, "phone", customer[Stamm::telefon].trimmed());
  element(xml, "mobile_phone", customer[Stamm::telefon1].trimmed());
  element(xml, "fax", customer[Stamm::telefon2].trimmed());
  element(xml, "email", customer[Stamm::telefon4].trimmed());
  xml.writeEndElement();
  xml.writeEndElement();
}

}  // namespace

QByteArray visionixPatient(const Row<Stamm>& customer, const QDateTime& now, bool dayFirst) {
  QString text;
  QXmlStreamWriter xml(&text);
  xml.setAutoFormatting(true);
  // Written by hand because writeStartDocument would not declare utf-16.
  xml.writeProcessingInstruction("xml", R"(version="1.0" encoding="utf-16")");
  xml.writeStartElement("optic");
  // The declarations must follow the start of "optic" directly to become attributes of that
  // element.
  xml.writeNamespace("http://www.w3.org/2001/XMLSchema-instance", "xsi");
  xml.writeNamespace("http://www.w3.org/2001/XMLSchema", "xsd");
  xml.writeStartElement("optometry");
  element(xml, "company", "Visonix");
  element(xml, "model_name", "VX12");
  element(xml, "machine_no", "01");
  element(xml, "version", "2.0.1506.101");
  element(xml, "date", deviceDate(now.date()));
  element(xml, "time", now.time().toString("HH:mm:ss"));
  writePatient(xml, customer, dayFirst);
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
  // XML allows nothing before its declaration, so line breaks from the formatting are trimmed
  // before the byte order mark is put in front.
  return utf16(text.trimmed());
}

}  // namespace devices
