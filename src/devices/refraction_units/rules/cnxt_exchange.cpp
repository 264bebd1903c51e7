/*
 * Turns a customer into the entries for CNXT and takes a b2bOptic XML export back into a
 * `Measurement`. `readCnxtExport` checks the export first, fills the values that are not tied to
 * one eye's result, and runs `readEye` once per side. `readEye` picks the right or left member
 * with a conditional on the left of each assignment, so one list of paths serves both eyes.
 */
#include "devices/refraction_units/rules/cnxt_exchange.h"

#include "devices/hub/rules/device_values.h"
#include "devices/hub/rules/xml_path.h"
#include "devices/refraction_units/rules/exchange_texts.h"

namespace devices {
namespace {

void readEye(const XmlDocument& xml, bool right, QChar separator, Measurement& v) {
  const QString side = right ? "RIGHT" : "LEFT";
  const QString result = "/b2bOptic/items/item/pair/patient/iProfilerData/result[@side='" + side + "']/";
  const auto number = [&](const QString& path) { return deviceNumber(xml.text(path).trimmed()); };
  (right ? v.nr_sph : v.nl_sph) = number(result + "autorefractorEye/sphere");
  (right ? v.nr_cyl : v.nl_cyl) = number(result + "autorefractorEye/cylinder/power");
  (right ? v.nr_ax : v.nl_ax) = number(result + "autorefractorEye/cylinder/axis");
  (right ? v.r_pu : v.l_pu) = number(result + "wavefrontEye/zernikes/zernikes8/pupilDiameter");
  const QString experimental = "/b2bOptic/experimental[@side='" + side + "']";
  // Without this block the eye length, cornea, keratometry and pressure members keep the values
  // they had before the read.
  if (!xml.has(experimental)) return;
  // K1 and K2 arrive as powers while the members hold radii, so both pass through
  // `calcradiusfromdpt`: 45 dioptres become 337.5 / 45 = 7.5 mm. The pressure stays text and only
  // has its point replaced, so "15.5" becomes "15,5" when `separator` is a comma.
  const auto more = [&](const QString& path) { return number(experimental + "/" + path); };
  (right ? v.r_blda : v.l_blda) = more("pachymetry/axialEyeLength");
  (right ? v.re_pachavg : v.li_pachavg) = more("pachymetry/corneaCenterThickness").rounded(4);
  (right ? v.re_h : v.li_h) = calcradiusfromdpt(more("simK/k1/power"));
  (right ? v.re_ax : v.li_ax) = more("simK/k1/axis");
  (right ? v.re_v : v.li_v) = calcradiusfromdpt(more("simK/k2/power"));
  (right ? v.re_vax : v.li_vax) = more("simK/k2/axis");
  (right ? v.re_mw : v.li_mw) = 30;
  (right ? v.r_druck : v.l_druck) =
      xml.text(experimental + "/tonometry/intraocularPressureAverage").trimmed().replace('.', separator);
}

}  // namespace

IniEntries cnxtCustomer(const Row<Stamm>& customer) {
  const int gesch = int(customer[Stamm::gesch]);
  return {{"Title", customer[Stamm::titel].trimmed()},
          {"FirstName", customer[Stamm::vorname].trimmed()},
          {"LastName", customer[Stamm::name].trimmed()},
          {"Gender", gesch == 1   ? "Male"
                     : gesch == 2 ? "Female"
                                  : "Other"},
          {"Street", customer[Stamm::strasse].trimmed()},
          {"Zip", customer[Stamm::plz].trimmed()},
          {"City", customer[Stamm::ort].trimmed()},
          {"Country", "A"},
          {"DateOfBirth", customer[Stamm::gebdat].toString("yyyy-MM-dd")},
          {"Phone", customer[Stamm::telefon].trimmed()},
          {"Email", customer[Stamm::telefon4].trimmed()}};
}

bool readCnxtExport(const QByteArray& bytes, QChar separator, Measurement& values) {
  const auto xml = XmlDocument::parse(bytes);
  // Both refusals come before the first assignment, so a false answer leaves `values` untouched.
  if (!xml || !xml->has("/b2bOptic/items/item/pair")) return false;
  Measurement& v = values;
  v.einheit = xml->text("/b2bOptic/header/software[@typeOf='ORIGINATOR']/name").trimmed();
  // Matches only a right lens whose distance is marked as needing no recalculation; otherwise the
  // earlier `hsa_bvd` stays.
  const QString vertex =
      "/b2bOptic/items/item/pair/lens[@side='RIGHT']/centration/"
      "backVertexDistance[@rxDataNeedRecalculation='false']";
  if (xml->has(vertex)) v.hsa_bvd = xml->text(vertex).trimmed();
  v.r_pd = deviceNumber(xml->text("/b2bOptic/items/item/pair/patient/interpupillaryDistanceRight").trimmed());
  v.l_pd = deviceNumber(xml->text("/b2bOptic/items/item/pair/patient/interpupillaryDistanceLeft").trimmed());
  for (const bool right : {true, false}) readEye(*xml, right, separator, v);
  v.refart = "Objektive Refraktion";
  v.refmit = "Refraktometer";
  return true;
}

}  // namespace devices
