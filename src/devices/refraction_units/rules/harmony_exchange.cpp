/*
 * Builds the customer entries for Topcon Harmony and splits its INI result into three refraction
 * entries. `readHarmonyResult` fills one `Measurement` with the shared values, copies it for each
 * kind in `kinds` and lets `readEye` add the eye values of that kind. `ReportValues` does the key
 * lookup and the unit and separator changes, and `EyeKeys` lets the same code fill the right or
 * left members. Keratometry is added last.
 */
#include "devices/refraction_units/rules/harmony_exchange.h"

#include "devices/hub/rules/device_values.h"

namespace devices {
namespace {

constexpr char report[] = "Report Values";

/// One key of the report, or empty when Harmony did not write it.
class ReportValues {
 public:
  ReportValues(const IniText& text, QChar separator) : text_(text), separator_(separator) {}
  QString text(const QString& key) const { return text_.value(report, key).trimmed(); }
  Decimal number(const QString& key) const { return deviceNumber(text(key)); }
  // Pressures stay text, so the point is exchanged for the separator: "15.5" becomes "15,5" with a
  // comma.
  QString pressure(const QString& key) const { return text(key).replace('.', separator_); }
  /// Millimetres as micrometres.
  Decimal thickness(const QString& key) const { return number(key).rounded(4) * 1000; }
  // Trimmed after the exchange, so a "$" at either end leaves no stray line break.
  QString remark(const QString& key) const { return text(key).replace('$', '\r').trimmed(); }

 private:
  // Held by reference, so the `IniText` must outlive this object; `readHarmonyResult` uses it only
  // within its own call.
  const IniText& text_;
  QChar separator_;
};

// Member pointers for one eye. `eyeKeys` fills them by position and they share one type, so a
// swapped pair would still compile.
struct EyeKeys {
  Decimal Measurement::*sphere, Measurement::*cylinder, Measurement::*axis, Measurement::*addition,
      Measurement::*uncorrected, Measurement::*acuity, Measurement::*prism, Measurement::*base;
};
EyeKeys eyeKeys(bool right) {
  using M = Measurement;
  return right ? EyeKeys{&M::nr_sph,    &M::nr_cyl,   &M::nr_ax,      &M::nr_add,
                         &M::nr_uvisus, &M::nr_visus, &M::nres_rpris, &M::nres_rax}
               : EyeKeys{&M::nl_sph,    &M::nl_cyl,   &M::nl_ax,      &M::nl_add,
                         &M::nl_uvisus, &M::nl_visus, &M::nres_lpris, &M::nres_lax};
}

// `prefix` starts the report keys and `refart` labels the entry; the flags say which further
// values this kind carries.
struct EntryKind {
  QString prefix, refart;
  bool addition, uncorrected, prism;
};

void readEye(const ReportValues& values, const EntryKind& kind, bool right, Measurement& v) {
  const QString eye = right ? "OD" : "OS";
  const EyeKeys member = eyeKeys(right);
  // Builds keys such as "SubjectiveRefraction_sphOD". The uncorrected acuity needs its own pattern
  // with a second underscore, "SubjectiveRefraction_ucva_OD".
  const auto key = [&](const QString& name) { return kind.prefix + "_" + name + eye; };
  v.*member.sphere = values.number(key("sph"));
  v.*member.cylinder = values.number(key("cyl"));
  v.*member.axis = values.number(key("axe"));
  v.*member.acuity = values.number(key("va"));
  // A value that this kind lacks is set to 0 explicitly, because the entry is a copy that began as
  // `reset` and could still hold an earlier one.
  v.*member.addition = kind.addition ? values.number(key("add")) : Decimal();
  v.*member.uncorrected = kind.uncorrected ? values.number(kind.prefix + "_ucva_" + eye) : Decimal();
  v.*member.prism = kind.prism ? values.number(key("prism")) : Decimal();
  v.*member.base = kind.prism ? values.number(key("base")) : Decimal();
}

void readKeratometry(const ReportValues& values, Measurement& v) {
  for (const bool right : {true, false}) {
    const QString eye = right ? "OD" : "OS";
    (right ? v.re_h : v.li_h) = values.number("Keratometry_R1_mm" + eye);
    (right ? v.re_ax : v.li_ax) = values.number("Keratometry_R1_deg" + eye);
    (right ? v.re_v : v.li_v) = values.number("Keratometry_R2_mm" + eye);
    (right ? v.re_vax : v.li_vax) = values.number("Keratometry_R2_deg" + eye);
  }
}

}  // namespace

IniEntries harmonyCustomer(const Row<Stamm>& customer) {
  const int gesch = int(customer[Stamm::gesch]);
  return {{"IdentityCode", QString::number(customer[Stamm::kd_nr])},
          {"LastName", customer[Stamm::name].trimmed()},
          {"FirstName", customer[Stamm::vorname].trimmed()},
          {"Email", customer[Stamm::telefon4].trimmed()},
          {"PhoneNumber", customer[Stamm::telefon1].trimmed()},
          {"BirthDate", customer[Stamm::gebdat].toString("yyyyMMdd")},
          {"Sex", gesch == 1 ? "M" : gesch == 2 ? "F" : ""}};
}

QString harmonyForAnother(const HarmonyResult& result, const QString& file, qint64 shown) {
  return QString("%1\nDie Datei %2 ist für den Kunden \"%3\", gezeigt ist der Kunde %4. Es wurde nichts übernommen.")
      .arg(harmonyOtherCustomer, file, result.identity)
      .arg(shown);
}

std::optional<HarmonyResult> readHarmonyResult(const IniText& result, const Measurement& reset, QChar separator) {
  // This key decides whether the text is a result at all; an empty value still passes and yields
  // `identityCode` 0.
  if (!result.contains("Patient", "identityCode")) return std::nullopt;
  const ReportValues values(result, separator);
  // Compared whole: "100001.5" or "100001-2" names no customer 100001.
  HarmonyResult read{.identity = result.value("Patient", "identityCode").trimmed(), .entries = {}};
  bool isNumber = false;
  const qint64 identity = read.identity.toLongLong(&isNumber);
  // Zero and negative numbers count as none too, so "-5" gives 0.
  read.identityCode = isNumber && identity > 0 ? identity : 0;
  // Members that are not set below keep their values from before the read.
  Measurement common = reset;
  common.einheit = "Topcon Harmony";
  common.refmit.clear();
  common.r_text.clear();
  common.refbem = values.remark("OtherExaminationsAndRemarks");
  common.r_druck = values.pressure("Tonometry_MeasuredAvgOD");
  common.l_druck = values.pressure("Tonometry_MeasuredAvgOS");
  // Rounding to four decimals comes before the factor 1000: 0.54546 mm becomes 0.5455 and is
  // stored as 545.5.
  common.re_pachavg = values.thickness("Tonometry_CCTOD");
  common.li_pachavg = values.thickness("Tonometry_CCTOS");
  common.r_pd = common.l_pd = 0;
  // The order fixes the place in `entries`; the subjective refraction must stay last, as that
  // entry receives the keratometry.
  const std::array<EntryKind, 3> kinds{EntryKind{"CurrentGlasses", "Aktuelle Brille", true, false, true},
                                       EntryKind{"ObjectiveRefraction", "Objektive Refraktion", false, false, false},
                                       EntryKind{"SubjectiveRefraction", "Subjektive Refraktion", true, true, true}};
  for (size_t index = 0; index < kinds.size(); ++index) {
    Measurement& entry = read.entries[index] = common;
    entry.refart = kinds[index].refart;
    for (const bool right : {true, false}) readEye(values, kinds[index], right, entry);
  }
  // Has to follow the loop, which overwrites each entry with `common`. The first two entries keep
  // the keratometry of `reset`.
  readKeratometry(values, read.entries.back());
  return read;
}

}  // namespace devices
