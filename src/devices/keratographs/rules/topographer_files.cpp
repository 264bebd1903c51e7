/*
 * Turns a customer record into what the topographers' programs take in: a binary exam file with
 * fixed field widths, an XML export, or an ordered list of INI keys. The functions only build
 * bytes, names and keys; writing them to disk is left to the caller. They share no state, and
 * `topographer()` derives the kind of handover from the text of the setting alone.
 */
#include "devices/keratographs/rules/topographer_files.h"

#include <QRegularExpression>
#include <QtEndian>

#include "core/files.h"
#include "formats/outgoing_text.h"

namespace devices {
namespace {

/// A text field of the exam file: Windows-1252, cut to its size and filled with blanks.
QByteArray examText(const QString& text, int size) {
  // The cut follows the encoding, so `size` counts bytes and every later field keeps its offset.
  // "Ort" in a field of 50 becomes 3 bytes and 47 blanks.
  return outgoingBytes(text, {}).left(size).leftJustified(size, ' ');
}

/// Without path separators and the other characters that a file name cannot hold.
QString fileNamePart(const QString& text) {
  QString part = text.trimmed();
  // Characters are removed before double dots are reduced, because the removal can bring dots
  // together: "./." first becomes ".." and then ".".
  part.remove(QRegularExpression(R"([\\/:*?"<>|])"));
  return part.replace("..", ".");
}

// An invalid date gives an empty text.
QString usDate(const QDate& date) { return date.toString("MM/dd/yyyy"); }

}  // namespace

Topographer topographer(const QString& setting) {
  static const std::pair<const char*, Topographer> names[] = {
      {"KERATOGRAPH 4", Topographer::Oculus},   {"EASYGRAPH", Topographer::Oculus},
      {"KERATOGRAPH 5M", Topographer::Oculus},  {"OCULUSPV", Topographer::Oculus},
      {"ROD-TS1200", Topographer::RodTs1200},   {"TOPC. KR8100P", Topographer::TopconKr8100p},
      {"KERATRON", Topographer::Keratron},      {"MEDMONT E-300", Topographer::Medmont},
      {"MEDMONT MERIDIA", Topographer::Medmont}};
  // The comparison is case-sensitive and looks only at the beginning, so anything after a listed
  // name is ignored. The first hit wins: a new name that begins with a listed one of another kind
  // must stand before it.
  for (const auto& [name, kind] : names) {
    if (setting.startsWith(QLatin1String(name))) return kind;
  }
  return Topographer::Other;
}

QString oculusDeviceCode(const QString& setting, int topokennung) {
  // This value takes precedence over whatever device the setting names.
  if (topokennung == 1) return "0";
  if (setting.startsWith("EASYGRAPH")) return "31";
  if (setting.startsWith("KERATOGRAPH 5M")) return "30";
  return "10";
}

// The file has no field separators, so each part must keep its width: 23 + 5 + 50 + 2 + 8 + 225 +
// 2 = 315 bytes.
QByteArray rodExamFile(const Row<Stamm>& customer) {
  QByteArray exam = "KTech20 exported exam\r\n";
  // The length is given because the bytes contain zeros, at which a plain literal would end.
  exam += QByteArray("\x1A\xE8\x03\x00\x00", 5);
  exam += examText(customer[Stamm::name].trimmed() + ", " + customer[Stamm::vorname].trimmed(), 50);
  exam += customer[Stamm::gesch] == 1 ? QByteArray("\xFF\xFF", 2) : QByteArray(2, '\0');
  const QDate born = customer[Stamm::gebdat];
  // The birth date is stored as a number of days since 30 December 1899, so 1 January 1900 gives
  // 2.0. Without a valid date the field is 0.0.
  const double days = born.isValid() ? double(QDate(1899, 12, 30).daysTo(born)) : 0.0;
  char bytes[8];
  // Fixes the byte order of the eight bytes, whatever the machine's own order is.
  qToLittleEndian(days, bytes);
  exam += QByteArray(bytes, 8);
  exam += examText(customer[Stamm::kasse], 50) + examText(customer[Stamm::strasse], 50) +
          examText(customer[Stamm::ort], 50) + examText(customer[Stamm::telefon], 15) +
          examText(customer[Stamm::plz], 10) + examText(customer[Stamm::telefon4], 50);
  return exam + QByteArray(2, '\0');
}

QString rodExamName(const Row<Stamm>& customer) {
  return fileNamePart(customer[Stamm::name]) + "_" + fileNamePart(customer[Stamm::vorname]) + ".exm";
}

QByteArray medmontExport(const Row<Stamm>& customer, const QString& guid) {
  // Only the text passes through `xmlText`; the name is written as given and must already be a
  // valid element name.
  const auto element = [](const QString& name, const QString& text) {
    return "\t\t<" + name + ">" + xmlText(text) + "</" + name + ">\r\n";
  };
  QString text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
      "<MedmontStudioExportFile version=\"3\">\r\n\t<Patient version=\"3\">\r\n";
  text +=
      element("ID", guid) + element("DataVersion", "1") + element("LegacyID", QString::number(customer[Stamm::kd_nr])) +
      element("LastName", customer[Stamm::name].trimmed()) + element("MiddleName", {}) +
      element("FirstName", customer[Stamm::vorname].trimmed()) + element("Title", {}) +
      element("BirthDate", usDate(customer[Stamm::gebdat])) +
      element("Sex", customer[Stamm::gesch] == 1 ? "Male" : "Female") + element("Comments", {}) + element("Tags", {});
  text += "\t</Patient>\r\n</MedmontStudioExportFile>\r\n";
  // Must agree with the encoding named in the XML declaration above.
  return text.toUtf8();
}

std::vector<ProfileKey> db2ScoutKeys(const Row<Stamm>& customer, const std::optional<ScoutRefraction>& refraction) {
  const qint64 gesch = customer[Stamm::gesch];
  const QString salutation = customer[Stamm::anrede].trimmed().left(1).toUpper();
  // The values 1 and 2 of `gesch` decide by themselves. For others the salutation's first letter
  // does: "Frau" gives "W", while "Herr" or an empty salutation gives "M".
  const QString sex = gesch == 1 ? "M" : gesch == 2 ? "W" : salutation == "F" ? "W" : "M";
  const QString address = (customer[Stamm::plz].trimmed() + " " + customer[Stamm::ort].trimmed() + ", " +
                           customer[Stamm::strasse].trimmed())
                              .trimmed();
  const auto value = [&](int index) {
    if (!refraction) return QString();
    const Decimal number = (*refraction)[index];
    // The index runs through both eyes, so a remainder of 2 marks an axis (2 and 5), written as a
    // whole number. Sphere and cylinder get two decimals, such as "0.50". Without a refraction the
    // keys are still written, with empty values.
    return index % 3 == 2 ? QString::number(number.rounded(0).toInt()) : number.toString(2);
  };
  const QString patient = "Patient data";
  std::vector<ProfileKey> keys = {{"Command", "Operation", "2"},
                                  {"Command", "Select", "1"},
                                  {"Command", "Final", "1"},
                                  {"Command", "Status", "0"},
                                  {patient, "Surname", customer[Stamm::name].trimmed()},
                                  {patient, "Name", customer[Stamm::vorname].trimmed()},
                                  {patient, "DOB", usDate(customer[Stamm::gebdat])},
                                  {patient, "Sex", sex},
                                  {patient, "Address", address},
                                  {patient, "Phone 1", customer[Stamm::telefon]},
                                  {patient, "Phone 2", customer[Stamm::telefon1]},
                                  {patient, "Id Number", QString::number(customer[Stamm::kd_nr])},
                                  {patient, "SS Number", customer[Stamm::vers_nr]},
                                  {patient, "Note", {}}};
  // `first` is the index of the eye's sphere: the left eye reads 3, 4 and 5, the right one 0, 1
  // and 2.
  for (const auto& [eye, first] : {std::pair{"OS", 3}, std::pair{"OD", 0}}) {
    const QString prefix = QString(eye) + " ";
    for (const char* key : {"Diagnosis", "BCVA", "UCVA"}) keys.push_back({patient, prefix + key, {}});
    keys.push_back({patient, prefix + "Sphere", value(first)});
    keys.push_back({patient, prefix + "Cylinder", value(first + 1)});
    keys.push_back({patient, prefix + "Axis", value(first + 2)});
    keys.push_back({patient, prefix + "Vertex", {}});
  }
  // "Command" appears a second time, and its "Status" goes from 0 to 1. Sorting the list or
  // merging equal keys would lose that sequence.
  keys.push_back({"Command", "StartScout", "1"});
  keys.push_back({"Command", "Status", "1"});
  return keys;
}

}  // namespace devices
