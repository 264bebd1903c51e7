/*
 * Reads the XML results of two devices with one routine and a table of paths for each. kr1Layout
 * and ark1Layout say where a device keeps its values and which member each number belongs to;
 * readRefractometerFile picks one of them, checks that the file holds a measurement and copies
 * what is there. A change in a device's file format therefore belongs in its layout, not in the
 * reading loop.
 */
#include "devices/refraction_units/rules/refractometer_files.h"

#include "devices/hub/rules/device_values.h"
#include "devices/hub/rules/xml_path.h"

namespace devices {
namespace {

// Pairs a path with a pointer to the member it fills, so that one loop can serve all numbers of
// both devices.
struct NumberPath {
  QString path;
  Decimal Measurement::*member;
};

struct Layout {
  // Kept apart from `numbers` because they are not plain number copies: the first four are texts,
  // and the PD is halved and goes into four members.
  QString company, model, vertexDistance, cylinderMode, pd;
  /// One of these must be there for the file to hold a measurement.
  QStringList measurements;
  std::vector<NumberPath> numbers;
};

// The paths are those of the files' local element names: the prefixes "nsCommon", "nsREF" and "nsKM" name
// namespaces that the reader resolves.
Layout kr1Layout() {
  // Both prefixes end in a slash so that the lambdas can append to them.
  const QString ref = "/Ophthalmology/Measure[@type='REF']/";
  const QString km = "/Ophthalmology/Measure[@type='KM']/";
  // eye("R") + "Sphere[@unit='D']" gives
  // "/Ophthalmology/Measure[@type='REF']/REF/R/Median/Sphere[@unit='D']". The unit is part of the
  // path, so a value in another unit is not matched.
  const auto eye = [&](const QString& side) { return ref + "REF/" + side + "/Median/"; };
  const auto kerato = [&](const QString& side, const QString& meridian) {
    return km + "KM/" + side + "/Median/" + meridian + "/";
  };
  // The points have the same numbers for both eyes: 0 fills the member ending in _n, 4 the one in
  // _t, 2 the one in _s and 6 the one in _i.
  const auto peripheral = [&](const QString& side, const QString& point) {
    return km + "Peripheral/" + side + "/Median/R[@No='" + point + "']/Radius[@unit='mm']";
  };
  // chopped(1) takes the trailing slash off again, so that the check looks for the Measure element
  // itself.
  Layout layout{.company = "/Ophthalmology/Common/Company",
                .model = "/Ophthalmology/Common/ModelName",
                .vertexDistance = ref + "VD[@unit='mm']",
                .cylinderMode = ref + "CylinderMode",
                .pd = ref + "PD/Distance[@unit='mm']",
                .measurements = {ref.chopped(1), km.chopped(1)},
                .numbers = {}};
  using M = Measurement;
  layout.numbers = {
      {eye("R") + "Sphere[@unit='D']", &M::nr_sph},
      {eye("R") + "Cylinder[@unit='D']", &M::nr_cyl},
      {eye("R") + "Axis[@unit='deg']", &M::nr_ax},
      {eye("L") + "Sphere[@unit='D']", &M::nl_sph},
      {eye("L") + "Cylinder[@unit='D']", &M::nl_cyl},
      {eye("L") + "Axis[@unit='deg']", &M::nl_ax},
      {kerato("R", "R1") + "Radius[@unit='mm']", &M::re_h},
      {kerato("R", "R1") + "Axis[@unit='deg']", &M::re_ax},
      {kerato("R", "R2") + "Radius[@unit='mm']", &M::re_v},
      {kerato("R", "R2") + "Axis[@unit='deg']", &M::re_vax},
      {kerato("L", "R1") + "Radius[@unit='mm']", &M::li_h},
      {kerato("L", "R1") + "Axis[@unit='deg']", &M::li_ax},
      {kerato("L", "R2") + "Radius[@unit='mm']", &M::li_v},
      {kerato("L", "R2") + "Axis[@unit='deg']", &M::li_vax},
      {peripheral("R", "0"), &M::re_n},
      {peripheral("R", "4"), &M::re_t},
      {peripheral("R", "2"), &M::re_s},
      {peripheral("R", "6"), &M::re_i},
      {peripheral("L", "0"), &M::li_n},
      {peripheral("L", "4"), &M::li_t},
      {peripheral("L", "2"), &M::li_s},
      {peripheral("L", "6"), &M::li_i},
  };
  return layout;
}

// Here the eye stands above the kind of measurement, the paths name no units, and there are no
// peripheral points: those members stay as the caller passed them.
Layout ark1Layout() {
  const auto eye = [](const QString& side) { return "/Data/" + side + "/AR/ARMedian/"; };
  const auto kerato = [](const QString& side, const QString& meridian) {
    return "/Data/" + side + "/KM/KMMedian/" + meridian + "/";
  };
  using M = Measurement;
  return {.company = "/Data/Company",
          .model = "/Data/ModelName",
          .vertexDistance = "/Data/VD",
          .cylinderMode = "/Data/CylinderMode",
          .pd = "/Data/PD/PDList[@No='1']/FarPD",
          .measurements = {"/Data/R", "/Data/L"},
          .numbers = {
              {eye("R") + "Sphere", &M::nr_sph},
              {eye("R") + "Cylinder", &M::nr_cyl},
              {eye("R") + "Axis", &M::nr_ax},
              {eye("L") + "Sphere", &M::nl_sph},
              {eye("L") + "Cylinder", &M::nl_cyl},
              {eye("L") + "Axis", &M::nl_ax},
              {kerato("R", "R1") + "Radius", &M::re_h},
              {kerato("R", "R1") + "Axis", &M::re_ax},
              {kerato("R", "R2") + "Radius", &M::re_v},
              {kerato("R", "R2") + "Axis", &M::re_vax},
              {kerato("L", "R1") + "Radius", &M::li_h},
              {kerato("L", "R1") + "Axis", &M::li_ax},
              {kerato("L", "R2") + "Radius", &M::li_v},
              {kerato("L", "R2") + "Axis", &M::li_vax},
          }};
}

}  // namespace

// `values` is filled in place, but both refusals come before the first write, so a false result
// leaves it unchanged.
bool readRefractometerFile(Refractometer device, const QByteArray& bytes, const QDateTime& now, QChar decimalSeparator,
                           Measurement& values) {
  const auto document = XmlDocument::parse(bytes);
  if (!document) return false;
  const Layout layout = device == Refractometer::TopconKr1 ? kr1Layout() : ark1Layout();
  // One of the listed elements is enough: a KR-1 file with keratometry alone is accepted, and its
  // refraction members are left alone.
  if (std::ranges::none_of(layout.measurements, [&](const QString& path) { return document->has(path); })) return false;
  for (const NumberPath& number : layout.numbers)
    if (document->has(number.path)) values.*number.member = deviceNumber(document->text(number.path));
  // This member is a text, so the decimal point is exchanged for the given separator: "13.75"
  // becomes "13,75" with a comma.
  if (document->has(layout.vertexDistance))
    values.hsa_bvd = document->text(layout.vertexDistance).trimmed().replace('.', decimalSeparator);
  if (document->has(layout.cylinderMode)) values.pmus = document->text(layout.cylinderMode);
  if (document->has(layout.pd)) {
    // The file gives one distance for both eyes, and each eye gets half: 63 becomes 31.5 in all
    // four members.
    const Decimal half = deviceNumber(document->text(layout.pd)) / 2;
    values.nr_pd = values.nl_pd = values.r_pd = values.l_pd = half;
  }
  values.einheit = document->text(layout.company).trimmed() + " " + document->text(layout.model).trimmed();
  // Date and time come from the same `now`, so they cannot fall on different sides of midnight.
  values.datum = now.date();
  values.uhrzeit = now.time().toString("HH:mm:ss");
  values.refart = "Objektive Refraktion";
  values.refmit = "Refraktometer";
  return true;
}

}  // namespace devices
