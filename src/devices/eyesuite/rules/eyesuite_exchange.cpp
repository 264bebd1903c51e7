/*
 * Translates between the biometry program's data and the shop's records, in both directions.
 * Inbound, `readEyeSuiteExport` checks the XML, then runs `readEye` once per row of the `eyes`
 * table, so that one routine fills the right and the left fields of `Measurement` and returns the
 * picture. Outbound, `eyeSuiteKeys` turns a customer and a refraction entry into an ordered list
 * of texts, with the kind deciding which values are filled and which stay empty. Neither direction
 * touches files or the session; callers pass in bytes and rows.
 */
#include "devices/eyesuite/rules/eyesuite_exchange.h"

#include "devices/hub/rules/device_values.h"
#include "devices/hub/rules/xml_path.h"

namespace devices {
namespace {

using M = Measurement;

// Pairs the export's side code with the `Measurement` members of that eye. They are pointers to
// members, so the table holds no values and works for whichever `Measurement` is passed.
struct EyeElements {
  const char* side;
  Decimal M::*axialLength;
  Decimal M::*thickness;
  Decimal M::*flat;
  Decimal M::*flatAxis;
  Decimal M::*steep;
  Decimal M::*steepAxis;
  Decimal M::*angle;
};

// The order matters: `readEyeSuiteExport` takes index 0 as right and index 1 as left.
constexpr EyeElements eyes[] = {
    {"OD", &M::r_blda, &M::re_pachavg, &M::re_h, &M::re_ax, &M::re_v, &M::re_vax, &M::re_mw},
    {"OS", &M::l_blda, &M::li_pachavg, &M::li_h, &M::li_ax, &M::li_v, &M::li_vax, &M::li_mw}};

const QString examination = "LS900_EMR_EXPORT/EXAMINATION/";

// Overwrites the fields of one eye even when the export lacks it: the read values then become 0,
// while the angle is still set to 30 and the steep axis still follows from the flat one.
QByteArray readEye(const XmlDocument& xml, const EyeElements& eye, Measurement& v) {
  const QString at = examination + "EYE[@side='" + eye.side + "']/";
  const auto number = [&](const QString& path) { return deviceNumber(xml.text(at + path)); };
  v.*eye.axialLength = number("A-SCAN/AXIAL_LENGTH");
  v.*eye.thickness = number("A-SCAN/CENTRAL_CORNEA_THICKNESS").rounded(4);
  v.*eye.flat = number("KERATOMETRY/FLAT_MERIDIAN");
  v.*eye.flatAxis = number("KERATOMETRY/FLAT_MERIDIAN_AXIS");
  v.*eye.steep = number("KERATOMETRY/STEEP_MERIDIAN");
  // Computed, not read from the export: a flat axis of 170 gives 260, which is reduced to 80.
  v.*eye.steepAxis = reducedAxis(v.*eye.flatAxis + 90);
  v.*eye.angle = 30;
  // Both conditions are needed, since the same side may also carry a picture in another format.
  // Without a match the text is empty and so are the decoded bytes.
  const QString picture = xml.text(examination + "IMAGE/DATA[@format='jpg'] [@side='" + eye.side + "']").trimmed();
  return QByteArray::fromBase64(picture.toLatin1());
}

// Two decimals even for whole numbers: 2 becomes "2.00".
QString decimalText(Decimal value) { return value.rounded(2).toString(2); }
// The vertex distance is stored as text, so a decimal comma has to be turned into a point: "12,5"
// becomes "12.5".
QString vertexText(const QString& text) { return text.trimmed().replace(',', '.'); }

// Compares the beginning, so "Herr Dr." counts as "MALE"; an empty or other salutation, such as
// "Firma", gives "-".
QString genderText(const QString& anrede) {
  const QString salutation = anrede.trimmed();
  if (salutation.startsWith("Herr")) return "MALE";
  if (salutation.startsWith("Frau")) return "FEMALE";
  return "-";
}

}  // namespace

std::optional<EyeSuitePictures> readEyeSuiteExport(const QByteArray& bytes, Measurement& values) {
  const std::optional<XmlDocument> xml = XmlDocument::parse(bytes);
  // Comes before the first assignment, so a refused file leaves `values` untouched. One eye of
  // either side is enough to pass.
  if (!xml || !xml->has(examination + "EYE")) return std::nullopt;
  values.einheit = xml->text(examination + "DEVICE/NAME").trimmed();
  EyeSuitePictures pictures;
  pictures.right = readEye(*xml, eyes[0], values);
  pictures.left = readEye(*xml, eyes[1], values);
  return pictures;
}

IniEntries eyeSuiteKeys(const Row<Stamm>& customer, const Row<Prtrefday>& entry, EyeSuiteKind kind) {
  using P = Prtrefday;
  const bool refraction = kind != EyeSuiteKind::None;
  const bool subjective = kind == EyeSuiteKind::Subjective;
  // A value that does not apply becomes an empty text; its key stays in the list, so the number
  // and order of keys are the same for all kinds.
  const auto either = [](bool given, const QString& text) { return given ? text : QString(); };
  const QDate born = customer[Stamm::gebdat];
  const QString method = kind == EyeSuiteKind::Objective ? "OBJECTIVE" : subjective ? "SUBJECTIVE" : "";
  // The pupil distance is the sum of both halves, 31.5 + 32 giving "63.50". Date, time, device and
  // acuity unit are written for all kinds, even where no refraction value is.
  return {{"id_number", QString::number(customer[Stamm::kd_nr])},
          {"name", customer[Stamm::name].trimmed()},
          {"firstname", customer[Stamm::vorname].trimmed()},
          {"birthdate_year", born.isValid() ? QString::number(born.year()) : "0"},
          {"birthdate_month", born.isValid() ? born.toString("MM") : "00"},
          {"birthdate_day", born.isValid() ? born.toString("dd") : "00"},
          {"gender", genderText(customer[Stamm::anrede])},
          {"device", "REFRACTION"},
          {"refraction_date", entry[P::wann].toString("yyyyMMdd") + "-" + entry[P::zeit].remove(':')},
          {"refraction_method", method},
          {"refraction_distance_od_sph", either(refraction, decimalText(entry[P::r_sph]))},
          {"refraction_distance_od_addition_sph", either(subjective, decimalText(entry[P::r_add]))},
          {"refraction_distance_od_cyl", either(refraction, decimalText(entry[P::r_cyl]))},
          {"refraction_distance_od_axis", either(refraction, QString::number(entry[P::r_ax]))},
          {"refraction_distance_os_sph", either(refraction, decimalText(entry[P::l_sph]))},
          {"refraction_distance_os_addition_sph", either(subjective, decimalText(entry[P::l_add]))},
          {"refraction_distance_os_cyl", either(refraction, decimalText(entry[P::l_cyl]))},
          {"refraction_distance_os_axis", either(refraction, QString::number(entry[P::l_ax]))},
          {"refraction_visus_unit", "DECIMAL"},
          {"refraction_pupil_distance", either(subjective, decimalText(entry[P::r_pd] + entry[P::l_pd]))},
          {"refraction_distance_od_vertex", either(subjective, vertexText(entry[P::r_hsa]))},
          {"refraction_distance_od_pr", either(subjective, decimalText(entry[P::res_rpris]))},
          {"refraction_distance_od_base", either(subjective, QString::number(entry[P::res_rax]))},
          {"refraction_distance_od_visus", ""},
          {"refraction_distance_os_vertex", either(subjective, vertexText(entry[P::l_hsa]))},
          {"refraction_distance_os_pr", either(subjective, decimalText(entry[P::res_lpris]))},
          {"refraction_distance_os_base", either(subjective, QString::number(entry[P::res_lax]))},
          {"refraction_distance_os_visus", ""},
          {"refraction_visus_distance_binocular", ""},
          {"refraction_visus_near_binocular", ""},
          {"refraction_comment", ""},
          {"PD", ""},
          {"ToDOStatus", "1"}};
}

}  // namespace devices
