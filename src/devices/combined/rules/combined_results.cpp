/*
 * Reads the XML results of two kinds of combined refraction unit into a Measurement. Tables of
 * member pointers, one entry per eye, let the same code fill the right and the left fields.
 * readTonorefIII() assigns its fields unconditionally and packs what has no field into a note per
 * eye. The Visionix readers instead overwrite only what the file contains, so earlier values
 * survive; a caller wanting a clean start runs emptyForCombinedUnit() first. Each reader checks
 * the document before its first assignment, so a failed read changes nothing.
 */
#include "devices/combined/rules/combined_results.h"

#include "core/numbers.h"
#include "devices/hub/rules/device_values.h"
#include "devices/hub/rules/xml_path.h"

namespace devices {
namespace {

using M = Measurement;

/// A number of the units' XML: either separator, and the Tonoref's plus signs dropped.
Decimal xmlNumber(const XmlDocument& xml, const QString& path) { return deviceNumber(xml.text(path).remove('+')); }

/// A pressure stays text, with the shop's separator.
QString pressureText(const XmlDocument& xml, const QString& path) {
  // With a comma as separator, "+15.3" becomes "15,3".
  return xml.text(path).remove('+').replace('.', decimalSeparator());
}

// Puts the side's letter in place of {eye}, so one path text serves both eyes.
QString eyePath(const QString& path, Side side) { return QString(path).replace("{eye}", sideLetter(side)); }

QString twoPlaces(Decimal value) { return formatNumber(value, 2); }
// Rounds to whole degrees. The sign is U+00BA, a different character from the degree sign U+00B0,
// so a text search for one misses the other.
QString degrees(Decimal value) { return value.rounded(0).toString(0) + QChar(0xBA); }

/// Sphere, cylinder and axis below `path`, as one note writes them.
QString refractionText(const XmlDocument& xml, const QString& path) {
  return twoPlaces(xmlNumber(xml, path + "/Sphere")) + " " + twoPlaces(xmlNumber(xml, path + "/Cylinder")) + " " +
         degrees(xmlNumber(xml, path + "/Axis"));
}

/// "KM 2,4mm: R1: 7,80 | R2: 7,70 | Cyl: -0,75 10º", the line opening with `caption`.
QString keratometryText(const XmlDocument& xml, const QString& zone, const QString& caption) {
  // `zone` is the path of one KM element, already narrowed by its condition attribute. `caption`
  // must end with "R1: ", because only the bare radius follows it.
  const QString median = zone + "/KMMedian";
  return caption + twoPlaces(xmlNumber(xml, median + "/R1/Radius")) +
         " | R2: " + twoPlaces(xmlNumber(xml, median + "/R2/Radius")) +
         " | Cyl: " + twoPlaces(xmlNumber(xml, median + "/KMCylinder/Power")) + " " +
         degrees(xmlNumber(xml, median + "/KMCylinder/Axis"));
}

/// The measurements of one eye that the entry has no field for, each line ended by a carriage return.
QString tonorefNote(const XmlDocument& xml, Side side) {
  const QString eye = eyePath("/Data/{eye}", side);
  // PD here is the full distance, whereas the PD fields get half of it: a FarPD of 62 gives 62 in
  // both notes and 31 in each field. The empty entry makes a blank line.
  const QStringList lines{side == Side::Right ? "<R>" : "<L>",
                          "Ref: " + refractionText(xml, eye + "/AR/ARMedian"),
                          "SE: " + twoPlaces(xmlNumber(xml, eye + "/AR/ARMedian/SE")),
                          "RefPeri: " + refractionText(xml, eye + "/AR/ARPeriData"),
                          "DiffPeri: " + refractionText(xml, eye + "/AR/ARPeriDiff"),
                          keratometryText(xml, eye + "/KM[@condition='F2.4mm']", "KM 2,4mm: R1: "),
                          keratometryText(xml, eye + "/KM[@condition='F3.3mm']", "KM 3,3mm: R1: "),
                          "PD: " + twoPlaces(xmlNumber(xml, "/Data/PD/PDList[@No='1']/FarPD")),
                          "AC: " + twoPlaces(xmlNumber(xml, eye + "/AC/Sphere")),
                          "",
                          "Hornhaut: " + twoPlaces(xmlNumber(xml, eye + "/CS/CSList[@No='1']")),
                          "Pupille: " + twoPlaces(xmlNumber(xml, eye + "/PS/PSList[@No='1']"))};
  // join() puts the carriage return only between lines, so the last one is added by hand.
  return lines.join('\r') + '\r';
}

// The Measurement fields that one eye's results go to; the paths are the same for both eyes apart
// from the letter.
struct TonorefEye {
  Decimal M::*sphere;
  Decimal M::*cylinder;
  Decimal M::*axis;
  QString M::*note;
  QString M::*pressure;
  Decimal M::*cornea;
  Decimal M::*pupil;
  Decimal M::*pd;
};
// Indexed with int(side) in readTonorefIII(), so the order of the entries must follow the numeric
// values of Side.
const TonorefEye tonorefEyes[] = {
    {&M::nr_sph, &M::nr_cyl, &M::nr_ax, &M::refbem, &M::r_druck, &M::r_hh, &M::r_pu, &M::r_pd},
    {&M::nl_sph, &M::nl_cyl, &M::nl_ax, &M::lrefbem, &M::l_druck, &M::l_hh, &M::l_pu, &M::l_pd}};

/// Where the Visionix file keeps the values of one eye, below the measurement's element.
struct VisionixEye {
  // Element names of this eye in the three sections of the file; each section names its eyes
  // differently.
  QString wavefront, tonometry, topography;
  Decimal M::*sphere;
  Decimal M::*cylinder;
  Decimal M::*axis;
  Decimal M::*pd;
  Decimal M::*pupil;
  QString M::*pressure;
  // Topometry: flat and steep radius with their axes, the four radii and six eccentricities.
  Decimal M::*flat, M::*flatAxis, M::*steep, M::*steepAxis;
  Decimal M::*nasal, M::*temporal, M::*superior, M::*inferior;
  Decimal M::*xNasal, M::*xTemporal, M::*xSuperior, M::*xInferior, M::*xHorizontal, M::*xVertical;
  // Computed, not read: the mean of xHorizontal and xVertical.
  Decimal M::*total;
  // The angle that the x… eccentricities belong to, set to 30 to match the e30deg paths.
  Decimal M::*angle;
};
// Filled by position. Nearly all neighbours have the same type, so two swapped entries would still
// compile and put values into the wrong fields; keep this in step with the struct's order.
const VisionixEye visionixEyes[] = {
    {"wf_right", "tono_right", "topo_right", &M::nr_sph, &M::nr_cyl, &M::nr_ax,      &M::r_pd, &M::r_pu, &M::r_druck,
     &M::re_h,   &M::re_ax,    &M::re_v,     &M::re_vax, &M::re_n,   &M::re_t,       &M::re_s, &M::re_i, &M::re_xn,
     &M::re_xt,  &M::re_xs,    &M::re_xi,    &M::re_xh,  &M::re_xv,  &M::re_ges_exc, &M::re_mw},
    {"wf_left", "tono_left", "topo_left", &M::nl_sph, &M::nl_cyl, &M::nl_ax,      &M::l_pd, &M::l_pu, &M::l_druck,
     &M::li_h,  &M::li_ax,   &M::li_v,    &M::li_vax, &M::li_n,   &M::li_t,       &M::li_s, &M::li_i, &M::li_xn,
     &M::li_xt, &M::li_xs,   &M::li_xi,   &M::li_xh,  &M::li_xv,  &M::li_ges_exc, &M::li_mw}};

// Matched against the file's element names, so the spelling "mesurement" has to stay as it is.
const QString objective = "/optic/optometry/objective_mesurement";

/// A value that the file lacks stays as it was.
void takeNumber(const XmlDocument& xml, const QString& path, Decimal& value) {
  // Asking has() first keeps a missing element from replacing the value already there.
  if (xml.has(path)) value = deviceNumber(xml.text(path));
}

void takeWavefront(const XmlDocument& xml, Measurement& values) {
  const QString base = objective + "/measure_WF/";
  // Stays text exactly as the file writes it, without the shop's separator, in line with the
  // "0.00" that emptyForCombinedUnit() sets.
  if (xml.has(base + "VD[@unit='mm']")) values.hsa_bvd = xml.text(base + "VD[@unit='mm']");
  for (const VisionixEye& eye : visionixEyes) {
    const QString side = base + eye.wavefront;
    // Already half a distance and given per eye, so nothing is halved here, unlike in
    // readTonorefIII().
    takeNumber(xml, side + "/half_far_pupillary_distance", values.*eye.pd);
    takeNumber(xml, side + "/Photopic/sphere", values.*eye.sphere);
    takeNumber(xml, side + "/Photopic/cylinder", values.*eye.cylinder);
    takeNumber(xml, side + "/Photopic/axis", values.*eye.axis);
    takeNumber(xml, side + "/Photopic/pupil[@unit='mm']", values.*eye.pupil);
  }
}

// Serves both the full read and the pressures-only read. An eye without an average keeps its
// previous pressure.
void takePressures(const XmlDocument& xml, Measurement& values) {
  for (const VisionixEye& eye : visionixEyes) {
    const QString path = objective + "/TONO/" + eye.tonometry + "/average";
    if (xml.has(path)) values.*eye.pressure = pressureText(xml, path);
  }
}

void takeTopography(const XmlDocument& xml, Measurement& values) {
  for (const VisionixEye& eye : visionixEyes) {
    const QString side = objective + "/measure_TOPO/" + eye.topography;
    const QString eccentricity = side + "/eccentricity/";
    // K1 goes to the flat radius and K2 to the steep one; their axes come from the meridians in
    // the eccentricity section.
    const std::pair<QString, Decimal M::*> paths[] = {{side + "/sim_k/K1/radius[@unit='mm']", eye.flat},
                                                      {side + "/sim_k/K2/radius[@unit='mm']", eye.steep},
                                                      {eccentricity + "Mer./Horizontal", eye.flatAxis},
                                                      {eccentricity + "Mer./Vertical", eye.steepAxis},
                                                      {eccentricity + "R0/Nasal", eye.nasal},
                                                      {eccentricity + "R0/Temporal", eye.temporal},
                                                      {eccentricity + "R0/Superior", eye.superior},
                                                      {eccentricity + "R0/Inferior", eye.inferior},
                                                      {eccentricity + "e30deg/Nasal", eye.xNasal},
                                                      {eccentricity + "e30deg/Temporal", eye.xTemporal},
                                                      {eccentricity + "e30deg/Superior", eye.xSuperior},
                                                      {eccentricity + "e30deg/Inferior", eye.xInferior},
                                                      {eccentricity + "e30deg/Horizontal", eye.xHorizontal},
                                                      {eccentricity + "e30deg/Vertical", eye.xVertical}};
    for (const auto& [path, member] : paths) takeNumber(xml, path, values.*member);
    values.*eye.angle = 30;
    // Must follow the loop, which fills both operands: 0.42 and 0.56 give 0.49. If the file lacks
    // one, the value held before enters the mean.
    values.*eye.total = ((values.*eye.xHorizontal + values.*eye.xVertical) / 2).rounded(2);
  }
  // Set even when single values were absent; the section's presence is enough.
  values.addtopodata = true;
}

}  // namespace

// Passes 0 as the angle instead of a shop setting; takeTopography() later sets 30 if the file has
// a topography. The readers below do not call this themselves.
void emptyForCombinedUnit(Measurement& values, const QDateTime& now) {
  values.resetdata(now, 0);
  values.nvisbin = values.nvisbin2 = 0;
  values.pmus.clear();
  values.hsa_bvd = "0.00";
}

QDate convertiso8601todate(const QString& zcIso8601String) { return makeyoldate(zcIso8601String.trimmed()); }

bool readTonorefIII(const QByteArray& bytes, Measurement& values) {
  const auto xml = XmlDocument::parse(bytes);
  // Well-formed XML with another root is refused as well, still before anything is assigned.
  if (!xml || !xml->has("/Data")) return false;
  values.datum = convertiso8601todate(xml->text("/Data/Date"));
  values.uhrzeit = xml->text("/Data/Time");
  values.einheit = xml->text("/Data/ModelName");
  values.refart = "Objektive Refraktion";
  values.refmit = "Refraktometer";
  // The unit gives one distance for both eyes, so each gets the same half: 63 becomes 31.5 right
  // and left.
  const Decimal halfPd = xmlNumber(*xml, "/Data/PD/PDList[@No='1']/FarPD") / 2;
  for (const Side side : bothSides) {
    const TonorefEye& eye = tonorefEyes[int(side)];
    const QString base = eyePath("/Data/{eye}", side);
    values.*eye.sphere = xmlNumber(*xml, base + "/AR/ARMedian/Sphere");
    values.*eye.cylinder = xmlNumber(*xml, base + "/AR/ARMedian/Cylinder");
    values.*eye.axis = xmlNumber(*xml, base + "/AR/ARMedian/Axis");
    values.*eye.note = tonorefNote(*xml, side);
    // The corrected pressure is the one stored.
    values.*eye.pressure = pressureText(*xml, base + "/NT/CorrectedIOP/Corrected/mmHg");
    values.*eye.cornea = xmlNumber(*xml, base + "/CS/CSList[@No='1']");
    values.*eye.pupil = xmlNumber(*xml, base + "/PS/PSList[@No='1']");
    values.*eye.pd = halfPd;
  }
  return true;
}

// Leaves datum and uhrzeit alone, so the date and time are those the caller has set. Any of the
// three sections may be absent without making the read fail.
bool readVisionixResult(const QByteArray& bytes, Measurement& values) {
  const auto xml = XmlDocument::parse(bytes);
  if (!xml || !xml->has("/optic")) return false;
  // Trimming drops the joining blank when the company or the model is empty.
  values.einheit = (xml->text("/optic/optometry/company") + " " + xml->text("/optic/optometry/model_name")).trimmed();
  values.refart = "Objektive Refraktion";
  values.refmit = "Refraktometer";
  if (xml->has(objective + "/measure_WF")) takeWavefront(*xml, values);
  if (xml->has(objective + "/TONO")) takePressures(*xml, values);
  // This check matters most here, because takeTopography() sets the angle, the mean and the flag
  // without looking whether the file has values.
  if (xml->has(objective + "/measure_TOPO")) takeTopography(*xml, values);
  return true;
}

// Touches nothing but the two pressure fields, neither the unit's name nor the kind of refraction.
// Read means that the TONO section exists, not that both eyes have an average.
Pressures readVisionixPressures(const QByteArray& bytes, Measurement& values) {
  const auto xml = XmlDocument::parse(bytes);
  if (!xml) return Pressures::NoXml;
  if (!xml->has(objective + "/TONO")) return Pressures::NoTonometry;
  takePressures(*xml, values);
  return Pressures::Read;
}

}  // namespace devices
