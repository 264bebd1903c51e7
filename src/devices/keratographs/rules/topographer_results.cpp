/*
 * Reads the result files of several topographers into one `Measurement` and formats such a
 * measurement as text. Each reader reaches the fields through `eye()`, a table of member pointers,
 * so one piece of code serves both eyes. The XML and INI readers fill the two meridians first and
 * then let `completeEccentricities()` derive the rest, whereas the line-based files bring those
 * values themselves. The `BelongsTo` functions only compare a file's patient with a given
 * customer; the readers do not call them, so that check rests with the caller.
 */
#include "devices/keratographs/rules/topographer_results.h"

#include <QRegularExpression>

#include "devices/hub/rules/device_values.h"
#include "devices/hub/rules/xml_path.h"
#include "devices/refraction_units/rules/exchange_texts.h"

namespace devices {
namespace {

using M = Measurement;

/// One eye's topography members, so that both eyes are read by one code.
struct EyeTopography {
  // The order of the members matters, because `eye()` fills them by position. All are of the same
  // type, so a swap would compile and put values into the wrong fields.
  Decimal M::*flat;
  Decimal M::*flatAxis;
  Decimal M::*steep;
  Decimal M::*steepAxis;
  Decimal M::*nasal;
  Decimal M::*temporal;
  Decimal M::*superior;
  Decimal M::*inferior;
  Decimal M::*horizontalEcc;
  Decimal M::*verticalEcc;
  Decimal M::*nasalEcc;
  Decimal M::*temporalEcc;
  Decimal M::*superiorEcc;
  Decimal M::*inferiorEcc;
  Decimal M::*totalEcc;
  // The refraction comes from the `nr_` and `nl_` fields, not from the `re_` and `li_` fields used
  // for the topography.
  Decimal M::*sphere;
  Decimal M::*cylinder;
  Decimal M::*axis;
};

// Both tables are built once and returned by reference, so callers may keep the reference.
const EyeTopography& eye(bool right) {
  static const EyeTopography r{&M::re_h,  &M::re_ax, &M::re_v,       &M::re_vax, &M::re_n,   &M::re_t,
                               &M::re_s,  &M::re_i,  &M::re_xh,      &M::re_xv,  &M::re_xn,  &M::re_xt,
                               &M::re_xs, &M::re_xi, &M::re_ges_exc, &M::nr_sph, &M::nr_cyl, &M::nr_ax};
  static const EyeTopography l{&M::li_h,  &M::li_ax, &M::li_v,       &M::li_vax, &M::li_n,   &M::li_t,
                               &M::li_s,  &M::li_i,  &M::li_xh,      &M::li_xv,  &M::li_xn,  &M::li_xt,
                               &M::li_xs, &M::li_xi, &M::li_ges_exc, &M::nl_sph, &M::nl_cyl, &M::nl_ax};
  return right ? r : l;
}

/// A number of a file whose decimal separator is known: reading stops at the other one.
Decimal numberWith(QString text, QChar separator) {
  // With '.' as the separator, "7,80" is read as "7" and "1.234,5" as "1.234"; a text without the
  // other character is read whole.
  const qsizetype other = text.indexOf(separator == '.' ? ',' : '.');
  if (other >= 0) text.truncate(other);
  return deviceNumber(text);
}

QStringList linesOf(const QByteArray& bytes) {
  // "\r\n" must stand first in the pattern. Otherwise each such break would count twice and shift
  // the line numbers on which the readers rely.
  static const QRegularExpression breaks("\r\n|\r|\n");
  return deviceText(bytes).split(breaks);
}

/// The text of line `number`, counted from 1; empty past the end.
QString line(const QStringList& lines, int number) { return number <= lines.size() ? lines[number - 1] : QString(); }

void readMedmontTest(const XmlDocument& test, Measurement& values, MedmontPatient& patient) {
  // Any text other than "Right" counts as the left eye; the caller applies the same rule to the
  // refraction.
  const bool right = test.text("EyeType") == "Right";
  const EyeTopography& e = eye(right);
  // The flag tells whether the value passes through `calcradiusfromdpt` before it is stored. Axes
  // and eccentricities are stored as read.
  const std::pair<const char*, std::pair<Decimal M::*, bool>> fields[] = {
      {"{176B06C8-BCA5-452C-A688-8FD195A98A1F}", {e.flat, true}},
      {"{E1F80D7E-3C78-4CA5-87AE-EF8B08479173}", {e.flatAxis, false}},
      {"{D58DC427-A3BF-44B0-A408-6A906B4F35D3}", {e.steep, true}},
      {"{6CCC2FA0-DA7E-46B6-A300-6775CD8F2BB5}", {e.steepAxis, false}},
      {"{9D2BE74B-8D33-462F-BB23-F3F40D499698}", {e.horizontalEcc, false}},
      {"{440CC0B9-1A31-4E05-BF5F-DDD49CBDC372}", {e.verticalEcc, false}},
      {"{67D1A38F-907A-425B-B7EF-E12A5796BFC3}", {e.nasal, true}},
      {"{9BA77606-EA14-4163-9401-911839952183}", {e.temporal, true}},
      {"{2ECF7BDD-82F1-421A-9885-B6596F5448FF}", {e.inferior, true}},
      {"{F243E7CE-A23E-42A8-A216-1557C1E93CAD}", {e.superior, true}}};
  for (const XmlDocument& value : test.each("AttributeValues/AttributeValue[@version='2']")) {
    // The ids in the table are in upper case, so the file's id is raised to match. Values with an
    // id outside the table are skipped, and if an id occurs twice the later value stays.
    const QString id = value.text("FieldID").toUpper();
    for (const auto& [fieldId, target] : fields) {
      if (id != QLatin1String(fieldId)) continue;
      const Decimal read = deviceNumber(value.text("Value"));
      values.*target.first = target.second ? calcradiusfromdpt(read) : read;
    }
  }
  // Both elements fill the same map, so "Data/Bitmap" replaces "Data/Image" when a test has both.
  for (const char* picture : {"Data/Image", "Data/Bitmap"}) {
    if (!test.has(picture)) continue;
    (right ? patient.rightMap : patient.leftMap) = QByteArray::fromBase64(test.text(picture).toLatin1());
  }
}

/// The eccentricities of the four directions follow the two meridians.
void completeEccentricities(Measurement& values) {
  // The horizontal and vertical values must be in place before this runs. Both eyes are handled,
  // even if the file held only one, and the values of the four directions are overwritten.
  for (const bool right : {true, false}) {
    const EyeTopography& e = eye(right);
    values.*e.totalEcc = totalEccentricity(values.*e.horizontalEcc, values.*e.verticalEcc);
    values.*e.nasalEcc = values.*e.temporalEcc = values.*e.horizontalEcc;
    values.*e.superiorEcc = values.*e.inferiorEcc = values.*e.verticalEcc;
  }
}

QString csvField(const QStringList& fields, int index) {
  QString field = index < fields.size() ? fields[index].trimmed() : QString();
  // Quotes go only as a pair, and the size check keeps a single quote character from counting as
  // both ends. The trim in the last line then removes blanks that stood inside the quotes.
  if (field.size() >= 2 && field.startsWith('"') && field.endsWith('"')) field = field.mid(1, field.size() - 2);
  return field.left(30).trimmed();
}

}  // namespace

// Matches the beginning of the setting as `topographer()` does, but against its own list: a device
// that is handed customers need not have an import here. New names may have to go into both.
TopographerImport topographerImport(const QString& setting) {
  static const std::pair<const char*, TopographerImport> names[] = {
      {"MEDMONT MERIDIA", TopographerImport::MedmontMeridia},
      {"MEDMONT E-300", TopographerImport::MedmontE300},
      {"TOPCON KR-1", TopographerImport::TopconKr1},
      {"KERATOGRAPH 4", TopographerImport::Oculus},
      {"EASYGRAPH", TopographerImport::Oculus},
      {"KERATOGRAPH 5M", TopographerImport::Oculus},
      {"KERATRON SCOUT", TopographerImport::KeratronScout}};
  for (const auto& [name, kind] : names) {
    if (setting.startsWith(QLatin1String(name))) return kind;
  }
  return TopographerImport::None;
}

std::optional<MedmontPatient> readMedmontFile(const QByteArray& bytes, QChar decimalSeparator, Measurement& values) {
  const auto document = XmlDocument::parse(bytes);
  const QString root = "MedmontStudioExportFile[@version='3']/";
  const QString person = root + "Patient[@version='3']/";
  // `chopped(1)` takes off the trailing slash, so that the path names the patient element itself.
  // Without that element in version 3 the result is empty and `values` stays untouched.
  if (!document || !document->has(person.chopped(1))) return std::nullopt;
  MedmontPatient patient{document->text(person + "ID"),
                         document->text(person + "LastName"),
                         document->text(person + "FirstName"),
                         document->text(person + "BirthDate"),
                         {},
                         {}};
  // `hsa_bvd` receives text, not a number, so the separator is exchanged by hand: with ',' a
  // "12.5" becomes "12,5". Without the element the former value remains.
  if (document->has(person + "Vertex"))
    values.hsa_bvd = document->text(person + "Vertex").replace('.', decimalSeparator);
  // An eye's refraction stands in the patient's part, but it counts only for an eye that was tested.
  for (const XmlDocument& test : document->each(root + "E300PatientTest")) {
    const bool right = test.text("EyeType") == "Right";
    const QString refraction = person + "Refraction/" + (right ? "Right/" : "Left/");
    const EyeTopography& e = eye(right);
    values.*e.sphere = deviceNumber(document->text(refraction + "Sphere"));
    values.*e.cylinder = deviceNumber(document->text(refraction + "Cylinder"));
    values.*e.axis = deviceNumber(document->text(refraction + "Axis"));
    readMedmontTest(test, values, patient);
  }
  // Runs after the loop because it needs the eccentricities read from the tests.
  completeEccentricities(values);
  return patient;
}

// The file's names may be longer than the given ones, but must begin with them, in the same case.
// A valid birth date is required; text after the date in the file is ignored.
bool medmontBelongsTo(const MedmontPatient& patient, const QString& lastName, const QString& firstName,
                      const QDate& born) {
  return patient.lastName.startsWith(lastName.trimmed()) && patient.firstName.startsWith(firstName.trimmed()) &&
         born.isValid() && patient.birthDate.startsWith(born.toString("MM/dd/yyyy"));
}

// Reports a difference only when both ids are known, so a customer without a stored id or a file
// without one does not count as a conflict.
bool medmontIdDiffers(const MedmontPatient& patient, const QString& storedGuid) {
  return !patient.id.isEmpty() && !storedGuid.trimmed().isEmpty() && patient.id != storedGuid.trimmed();
}

// One point anywhere in the file decides for '.'; a file without any is read with ','.
QChar oculusSeparator(const QByteArray& bytes) { return bytes.contains('.') ? '.' : ','; }

void readOculusParameters(const QByteArray& bytes, Measurement& values) {
  const QStringList lines = linesOf(bytes);
  const QChar separator = oculusSeparator(bytes);
  // The device lists the left eye from line 2 and the right one from line 11, nasal and temporal mirrored.
  for (const auto& [right, first] : {std::pair{false, 2}, std::pair{true, 11}}) {
    const EyeTopography& e = eye(right);
    Decimal M::*const order[] = {
        e.flat,     e.steep,   right ? e.nasal : e.temporal, e.superior, right ? e.temporal : e.nasal,
        e.inferior, e.flatAxis};
    for (int i = 0; i < 7; ++i) values.*order[i] = numberWith(line(lines, first + i), separator);
    // Uses the flat axis, which the loop has just read as its last value. An axis of 10 gives 100
    // for either eye: 10 + 90 on the right, and 10 - 90 = -80, raised by 180, on the left.
    values.*e.steepAxis = withinHalfCircle(values.*e.flatAxis + (right ? 90 : -90));
  }
}

void readOculusEccentricities(const QByteArray& bytes, Measurement& values) {
  const QStringList lines = linesOf(bytes);
  const QChar separator = oculusSeparator(bytes);
  // The lines are laid out as in the parameter file, but the seventh value is the total
  // eccentricity. It is taken from the file, so `completeEccentricities()` is not called and the
  // four directions keep their own values.
  for (const auto& [right, first] : {std::pair{false, 2}, std::pair{true, 11}}) {
    const EyeTopography& e = eye(right);
    Decimal M::*const order[] = {e.horizontalEcc,
                                 e.verticalEcc,
                                 right ? e.nasalEcc : e.temporalEcc,
                                 e.superiorEcc,
                                 right ? e.temporalEcc : e.nasalEcc,
                                 e.inferiorEcc,
                                 e.totalEcc};
    for (int i = 0; i < 7; ++i) values.*order[i] = numberWith(line(lines, first + i), separator);
  }
}

// The first record that agrees in name, birth date and eye supplies the value from index 30, the
// 31st column. `eye` must be given in upper case, since only the file's field is converted.
// Without a match a default `Decimal` is returned.
Decimal oculusCorneaDiameter(const QByteArray& csv, const QString& lastName, const QString& firstName,
                             const QDate& born, const QString& eye, QChar decimalSeparator) {
  const QString birthDate = born.toString("dd.MM.yyyy");
  for (const QString& record : linesOf(csv)) {
    const QStringList fields = record.split(';');
    if (csvField(fields, 0).compare(lastName.trimmed(), Qt::CaseInsensitive) == 0 &&
        csvField(fields, 1).compare(firstName.trimmed(), Qt::CaseInsensitive) == 0 &&
        csvField(fields, 3) == birthDate && csvField(fields, 7).toUpper() == eye)
      return numberWith(csvField(fields, 30), decimalSeparator);
  }
  return {};
}

ScoutPatient scoutPatient(const IniText& result) {
  const QString section = "Patient data";
  return {result.value(section, "Name"), result.value(section, "Vorname"), result.value(section, "Geburtstag")};
}

// A day or month may have a single digit: "5.3.1980" is 5 March 1980. Text that does not fit gives
// an invalid date.
QDate scoutDate(const QString& text) { return QDate::fromString(text.trimmed(), "d.M.yyyy"); }

// Here the given names must begin with those of the file, so a name that the file holds shortened
// still matches. An invalid `born` is replaced by `QDate()`, which equals a birth date the file
// does not state.
bool scoutBelongsTo(const ScoutPatient& patient, const QString& name, const QString& vorname, const QDate& born) {
  return name.trimmed().startsWith(patient.name) && vorname.trimmed().startsWith(patient.vorname) &&
         (born.isValid() ? born : QDate()) == scoutDate(patient.geburtstag);
}

void readScoutResult(const IniText& result, Measurement& values) {
  for (const bool right : {true, false}) {
    const QString section = right ? "Test Data OD" : "Test Data OS";
    const auto number = [&](const char* key) { return deviceNumber(result.value(section, key)); };
    const EyeTopography& e = eye(right);
    values.*e.flat = number("SimK flat mm");
    values.*e.flatAxis = number("SimK flat ax");
    values.*e.steep = number("SimK steep mm");
    values.*e.steepAxis = number("SimK steep ax");
    // The file has one value for each meridian, so opposite directions share it: the steep one
    // serves superior and inferior, the flat one temporal and nasal.
    values.*e.superior = values.*e.inferior = number("SimK steep Ro");
    values.*e.temporal = values.*e.nasal = number("SimK flat Ro");
    values.*e.horizontalEcc = number("SimK flat e");
    values.*e.verticalEcc = number("SimK steep e");
  }
  completeEccentricities(values);
}

// The mean of both meridians, rounded to two decimals: 0.40 and 0.56 give 0.48.
Decimal totalEccentricity(Decimal horizontal, Decimal vertical) { return ((horizontal + vertical) / 2).rounded(2); }

Decimal withinHalfCircle(Decimal axis) {
  // Works on the integer units, so decimals of the axis survive. The remainder keeps the sign of
  // the axis, which is why a negative one is raised by 180: -80 becomes 100.
  Decimal reduced = Decimal::fromUnits(axis.units() % (180 * Decimal::unitsPerOne));
  if (reduced.sign() < 0) reduced += 180;
  // Multiples of 180 other than zero become 180, so 360 gives 180, while an axis of 0 stays 0.
  return reduced.isZero() && !axis.isZero() ? Decimal(180) : reduced;
}

QString keratometryText(const Measurement& values, QChar decimalSeparator) {
  // The width pads on the left but does not cut: 7.8 in a width of 7 becomes three blanks and
  // "7,80" when the separator is ','.
  const auto number = [&](Decimal value, int width) {
    return value.toString(2).replace('.', decimalSeparator).rightJustified(width);
  };
  QStringList lines;
  for (const bool right : {true, false}) {
    const EyeTopography& e = eye(right);
    const auto radius = [&](const char* label, Decimal M::*member) { return label + number(values.*member, 7); };
    lines << ""
          << (right ? "Rechtes Auge: sph " : "Linkes  Auge: sph ") + number(values.*e.sphere, 6) + "  cyl " +
                 number(values.*e.cylinder, 6) + "  ax " + number(values.*e.axis, 6);
    lines << ""
          << "Zentral:" << radius("Hor : ", e.flat) + "  ax: " + number(values.*e.flatAxis, 7)
          << radius("Ver : ", e.steep) + "  ax: " + number(values.*e.steepAxis, 7);
    lines << ""
          << "Periphere:" << radius("Nas : ", e.nasal) << radius("Tem : ", e.temporal) << radius("Inf : ", e.inferior)
          << radius("Sup : ", e.superior);
    lines << ""
          << "Exzentrizität:" << radius("Xhor: ", e.horizontalEcc) << radius(right ? "XVer: " : "Xver: ", e.verticalEcc)
          << radius("Exc : ", e.totalEcc);
  }
  // The lines are joined with a carriage return alone, so a reader of this text must not expect
  // "\n".
  return lines.join('\r');
}

}  // namespace devices
