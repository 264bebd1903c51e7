/*
 * Turns the keratograph's profile file into a record of `keratron`. One static list of section,
 * key and field drives the import: takeKeratronValues() walks through it and valueOf() picks the
 * way of reading by the field's type. storeKeratronSheet() puts that into a transaction which
 * finds or makes the order's record. Nothing here compares the file with the customer, so a caller
 * has to do that between reading and storing.
 */
#include "devices/keratron/rules/keratron_file.h"

#include "core/error.h"
#include "core/shop_folders.h"
#include "devices/hub/rules/device_values.h"
#include "devices/keratographs/rules/topographer_results.h"

namespace devices {
namespace {

using K = Keratron;

constexpr const char* patientData = "Patient data";

// Holds references, so the field descriptions must outlive the static list. They also rule out
// assignment: elements can be copied into a vector, but not sorted or replaced in place.
struct EyeKey {
  const char* key;
  const FieldInfo& right;
  const FieldInfo& left;
};

/// The keys of the two test sections, with the field of each eye.
const std::vector<EyeKey>& eyeKeys() {
  // The texts are looked up in the file as they stand here, except that letter case does not
  // count: "simk flat mm" in a file still fills `skfmm_r` or `skfmm_l`. Each of the 25 rows serves
  // both eyes.
  static const std::vector<EyeKey> keys{{"Test Number", K::testnr_r, K::testnr_l},
                                        {"Image Number", K::image_r, K::image_l},
                                        {"Test Date", K::testda_r, K::testda_l},
                                        {"Test Time", K::testti_r, K::testti_l},
                                        {"SimK flat mm", K::skfmm_r, K::skfmm_l},
                                        {"SimK flat ax", K::skfax_r, K::skfax_l},
                                        {"SimK steep mm", K::sksmm_r, K::sksmm_l},
                                        {"SimK steep ax", K::sksax_r, K::sksax_l},
                                        {"Pupil diamater mm", K::pupdia_r, K::pupdia_l},
                                        {"Pupil Position X mm", K::puposx_r, K::puposx_l},
                                        {"Pupil Position Y mm", K::puposy_r, K::puposy_l},
                                        {"Cornea Diameter mm", K::cordia_r, K::cordia_l},
                                        {"SimK Zone", K::skz_r, K::skz_l},
                                        {"SimK flat e", K::skfe_r, K::skfe_l},
                                        {"SimK flat Q", K::skfo_r, K::skfo_l},
                                        {"SimK flat Ro", K::skfr_r, K::skfr_l},
                                        {"SimK Steep e", K::skse_r, K::skse_l},
                                        {"SimK Steep Q", K::skso_r, K::skso_l},
                                        {"SimK Steep Ro", K::sksr_r, K::sksr_l},
                                        {"CLMI_Screening_ma", K::cls_ma_r, K::cls_ma_l},
                                        {"CLMI_Screening_PPK", K::cls_pp_r, K::cls_pp_l},
                                        {"CLMI_Screening_Color", K::cls_co_r, K::cls_co_l},
                                        {"CLMI_Description_Mc", K::cld_mc_r, K::cld_mc_l},
                                        {"CLMI_Description_LcOffs", K::cld_lco_r, K::cld_lco_l},
                                        {"CLMI_Description_LcDeg", K::cld_lcd_r, K::cld_lcd_l}};
  return keys;
}

std::vector<KeratronKey> allKeys() {
  // The 24 patient rows name their field directly, so it does no harm that left comes before right
  // in some pairs.
  std::vector<KeratronKey> keys{{patientData, "Name", K::ktname},
                                {patientData, "Vorname", K::ktvorname},
                                {patientData, "Geburtstag", K::ktgebdat},
                                {patientData, "Geschlecht", K::ktgeschl},
                                {patientData, "Adresse", K::ktadress},
                                {patientData, "Telefon", K::kttel},
                                {patientData, "Telefon 1", K::kttel1},
                                {patientData, "Kundennummer", K::ktkdnr},
                                {patientData, "Versicherungsnummer", K::ktversnr},
                                {patientData, "Bemerkung", K::ktbemerk},
                                {patientData, "Diagnose links", K::diagl},
                                {patientData, "Diagnose rechts", K::diagr},
                                {patientData, "Visus korrigiert links", K::v_ko_l},
                                {patientData, "Visus korrigiert rechts", K::v_ko_r},
                                {patientData, "Visus unkorrigiert links", K::v_unko_l},
                                {patientData, "Visus unkorrigiert rechts", K::v_unko_r},
                                {patientData, "Sphaere links", K::sph_l},
                                {patientData, "Sphaere rechts", K::sph_r},
                                {patientData, "Zylinder links", K::zyl_l},
                                {patientData, "Zylinder rechts", K::zyl_r},
                                {patientData, "Achse links", K::ax_l},
                                {patientData, "Achse rechts", K::ax_r},
                                {patientData, "HSA links", K::hsa_l},
                                {patientData, "HSA rechts", K::hsa_r}};
  // Only the section tells the eyes apart: "SimK flat mm" under "Test Data OD" fills `skfmm_r`,
  // the same key under "Test Data OS" fills `skfmm_l`. With 25 keys for each eye this makes 24 +
  // 25 + 25 = 74.
  for (const EyeKey& key : eyeKeys()) keys.push_back({"Test Data OD", key.key, key.right});
  for (const EyeKey& key : eyeKeys()) keys.push_back({"Test Data OS", key.key, key.left});
  return keys;
}

// Reading never fails on bad content but falls back to an empty value: "31.02.2024" gives no date
// and "ab" gives 0, while "7.9x" still gives 7.9. Types not named here take the text unchanged.
Value valueOf(const QString& text, FieldType type) {
  switch (type) {
    case FieldType::Date: return scoutDate(text);
    case FieldType::Integer:
    case FieldType::Decimal: return deviceNumber(text);
    default: return text;
  }
}

}  // namespace

const std::vector<KeratronKey>& keratronKeys() {
  // Built at the first call and kept for the whole run, so the returned reference stays valid.
  // Building it on use also keeps it independent of the order in which source files initialise
  // their globals.
  static const std::vector<KeratronKey> keys = allKeys();
  return keys;
}

std::optional<IniText> readKeratronFile(const QString& path) {
  const std::optional<Folder::Entry> file = chosenFile(path);
  if (!file || !file->folder.hasFile(file->name)) return std::nullopt;
  try {
    return IniFile(*file).readWhole();
  } catch (const Error&) {
    // A file that cannot be read looks to the caller like a missing one, so a message has to allow
    // for both. Exceptions other than `Error` pass through.
    return std::nullopt;
  }
}

void takeKeratronValues(const IniText& file, Record& record) {
  // No field of the list is skipped, so a second import into the same record leaves nothing of the
  // first one in these fields.
  for (const KeratronKey& key : keratronKeys())
    record.setValue(key.field, valueOf(file.value(key.section, key.key), key.field.type));
}

Row<Keratron> storeKeratronSheet(Session& session, const IniText& file, const Row<Cauftrag>& order) {
  Transaction transaction{session};
  // Looked for inside, with the order's number locked: an order has one sheet, also when two workstations import at
  // once.
  transaction.lock(topicOf<Keratron>(), order[Cauftrag::lf_nr]);
  // Search and write both have to stay between the lock and the commit. Otherwise two workstations
  // could each find no sheet and each insert one.
  const auto stored = session.rows<Keratron>(Keratron::lf_nr == order[Cauftrag::lf_nr]).first();
  Row<Keratron> record = stored.value_or(Row<Keratron>());
  // These three fields have no key in the file and come from the order, for a stored record as
  // well as for a new one.
  record.assign({Keratron::kd_nr.to(order[Cauftrag::kd_nr]), Keratron::lf_nr.to(order[Cauftrag::lf_nr]),
                 Keratron::filiale.to(order[Cauftrag::filiale])});
  takeKeratronValues(file, record);
  if (stored) {
    session.update(record);
  } else {
    // Takes over the row that the insert hands back, so the caller gets that one and not the local
    // draft.
    record = session.insert(record);
  }
  transaction.commit();
  return record;
}

}  // namespace devices
