#pragma once

#include "data/row.h"
#include "data/table.h"

// The b2bOptic texts that the i.Com link exchanges about patients and orders: a patient written in the
// consultation form, and the patient, patient-list and order-list texts that the server answers, read without DTDs
// or external entities. A text that is no XML after its leading mark is an Error.

namespace suppliers {

/// An entry of a patient list; an order list adds the order's fields.
struct IcomListEntry {
  FIELDS(IcomListEntry);
  TEXT_FIELD(internalid, 100);
  TEXT_FIELD(externalid, 10);
  TEXT_FIELD(title, 20);
  TEXT_FIELD(firstname, 50);
  TEXT_FIELD(name, 50);
  TEXT_FIELD(dateofbirth, 10);
  TEXT_FIELD(gender, 10);
  TEXT_FIELD(ointernalid, 100);
  TEXT_FIELD(status, 20);
  TEXT_FIELD(orderdate, 10);
};

/// `xmlfunctions`: the patient as properties, and the lists as rows.
class XmlFunctions {
 public:
  QString Title, firstname, middlename, lastname, dateofbirth, gender;
  QString Street, zip, city, state;
  QString phone, mobile, fax, email;
  /// What the last write made.
  QString b2bopticconsultpatient;

  /// The patient under the root `b2bOpticConsultPatient`.
  void createb2bopticconsultpatient();
  /// The same blocks under the root `b2bOptic`.
  void createb2bopticorder();

  /// Each reads the server's text after its first character, the mark before the XML.
  void createpatient(const QString& text);
  Rows<IcomListEntry> createpatientlist(const QString& text) const;
  Rows<IcomListEntry> createorderlist(const QString& text) const;

 private:
  void write(const QString& root);
};

}  // namespace suppliers
