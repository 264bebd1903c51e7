#include "devices/phoropters/rules/phoropter_files.h"

#include <QRegularExpression>
#include <QStringList>

#include "core/numbers.h"
#include "core/paths.h"
#include "data/tables/customers/stamm.h"
#include "devices/hub/rules/transfers.h"
#include "devices/refraction_units/rules/exchange_texts.h"
#include "optics/refraction/rules/refraction_records.h"

namespace devices {
namespace {

QString fixed(Decimal value, int width, int places) { return formatFixed(value, width, places, '.'); }

/// A field of a device's file: its blanks dropped, then the number it begins with; 0 when there is none.
Decimal fieldNumber(QStringView text) {
  QString bare = text.toString();
  bare.remove(' ');
  return leadingNumber(bare);
}

/// The base letters of the APH 550: out, in, up and down; anything else stands as it is.
QString aph550Base(QChar letter) {
  switch (letter.unicode()) {
    case 'I': return "IN";
    case 'O': return "AU";
    case 'U': return "OB";
    case 'D': return "UN";
    case ' ': return {};
    default: return letter.isNull() ? QString() : QString(letter);
  }
}

/// The eye's sphere, cylinder and axis of the group at `marker`, and its addition and prisms.
void readAph550Eye(const QString& text, Side side, Measurement& values) {
  const EyeMembers& eye = eyeMembers(Pair::First, side);
  const QChar letter = side == Side::Right ? 'R' : 'L';
  const auto group = [&](const QString& marker) { return QStringView(text).mid(qMax(0, text.indexOf(marker))); };
  if (text.contains(QString("# ") + letter)) {
    const QStringView at = group(QString("# ") + letter);
    values.*eye.sphere = fieldNumber(at.mid(3, 7));
    values.*eye.cylinder = fieldNumber(at.mid(10, 7));
    values.*eye.axis = fieldNumber(at.mid(18, 3));
  }
  if (text.contains(QString("#A") + letter))
    values.*eye.addition = fieldNumber(group(QString("#A") + letter).mid(4, 6));
  if (text.contains(QString("#P") + letter)) {
    const QStringView at = group(QString("#P") + letter);
    const auto charAt = [&](int index) { return index < at.size() ? at[index] : QChar(); };
    values.*eye.base = aph550Base(charAt(4));
    values.*eye.prism = fieldNumber(at.mid(5, 5));
    values.*eye.base2 = aph550Base(charAt(11));
    values.*eye.prism2 = fieldNumber(at.mid(12, 6));
  }
}

}  // namespace

PhoropterModel phoropterModel(const QString& setting) {
  static const std::pair<const char*, PhoropterModel> names[] = {{"APH550", PhoropterModel::Aph550},
                                                                 {"PHOROMAT 2000", PhoropterModel::Phoromat2000},
                                                                 {"NIDEK RT-6100", PhoropterModel::NidekRt6100},
                                                                 {"NIDEK RT-3100", PhoropterModel::NidekRt3100},
                                                                 {"VISIONIX VX65", PhoropterModel::VisionixVx65},
                                                                 {"TOPCON CV-5000S", PhoropterModel::TopconCv5000s}};
  for (const auto& [name, model] : names) {
    if (setting.startsWith(QLatin1String(name))) return model;
  }
  return PhoropterModel::Other;
}

QString aph550Dioptres(Decimal value) {
  QString text = fixed(value, 6, 2);
  if (value.abs() >= 10) return text;
  return (value < 0 ? "- " : "+ ") + text.trimmed().remove('-');
}

IniEntries aph550Section(const Row<Prtrefday>& entry) {
  using E = Prtrefday;
  const auto axis = [](Decimal value) { return fixed(value, 3, 0); };
  const auto addition = [](Decimal value) { return " " + fixed(value, 5, 2); };
  const Decimal right = entry[E::r_pd], left = entry[E::l_pd];
  const QString total = right > 0 && left > 0 ? fixed(right + left, 4, 2) : QString();
  return {{"R_SPH", aph550Dioptres(entry[E::r_sph])},
          {"R_CYL", aph550Dioptres(entry[E::r_cyl])},
          {"R_AXIS", axis(entry[E::r_ax])},
          {"L_SPH", aph550Dioptres(entry[E::l_sph])},
          {"L_CYL", aph550Dioptres(entry[E::l_cyl])},
          {"L_AXIS", axis(entry[E::l_ax])},
          {"AR", addition(entry[E::r_add])},
          {"AL", addition(entry[E::l_add])},
          {"PR", fixed(entry[E::res_rpris], 5, 2)},
          {"PR_AXIS", axis(entry[E::res_rax])},
          {"PL", fixed(entry[E::res_lpris], 5, 2)},
          {"PL_AXIS", axis(entry[E::res_lax])},
          {"PB", total}};
}

void createaph550(const Row<Prtrefday>& entry, const QString& folder) {
  const IniFile handshake{pathWithin(folder, "InterfaceControl.ini")};
  handshake.write("APH550_PC", aph550Section(entry));
  handshake.write("COMPort", "ToDOStatus", "1");
}

std::pair<QString, IniEntries> nidekRt6100Section(const Row<Prtrefday>& entry, Rt6100Kind kind) {
  using E = Prtrefday;
  const auto dioptres = [](Decimal value) { return set_c_dpt(value, "999.99", true, false); };
  const auto axis = [](Decimal value) { return set_c_dpt(value, "999", false, false); };
  const auto prism = [](Decimal amount, const QString& base) {
    return set_c_dpt(amount, "99.99", false, false) + (base.isEmpty() ? QString() : set_base_direction(base.left(1)));
  };
  IniEntries keys{{"R_SPH", dioptres(entry[E::r_sph])}, {"L_SPH", dioptres(entry[E::l_sph])},
                  {"R_CYL", dioptres(entry[E::r_cyl])}, {"L_CYL", dioptres(entry[E::l_cyl])},
                  {"R_AXIS", axis(entry[E::r_ax])},     {"L_AXIS", axis(entry[E::l_ax])}};
  const QString pd = set_c_dpt(entry[E::r_pd] + entry[E::l_pd], "99", false, false);
  if (kind == Rt6100Kind::Objective) {
    keys.append({"PD", pd});
    return {"AutoRefraktometer", keys};
  }
  keys.append({{"R_ADD", set_c_dpt(entry[E::r_add], "99.99", true, false)},
               {"L_ADD", set_c_dpt(entry[E::l_add], "99.99", true, false)},
               {"R_PRISMA_H", prism(entry[E::r_pris], entry[E::r_bas])},
               {"L_PRISMA_H", prism(entry[E::l_pris], entry[E::l_bas])},
               {"R_PRISMA_V", prism(entry[E::r2_pris], entry[E::r2_bas])},
               {"L_PRISMA_V", prism(entry[E::l2_pris], entry[E::l2_bas])},
               {"R_PRISMA_DIOPTER", set_c_dpt(entry[E::res_rpris], "99.99", false, false)},
               {"L_PRISMA_DIOPTER", set_c_dpt(entry[E::res_lpris], "99.99", false, false)},
               {"R_PRISMA_BASE", set_c_dpt(Decimal(entry[E::res_rax]), "999", false, true)},
               {"L_PRISMA_BASE", set_c_dpt(Decimal(entry[E::res_lax]), "999", false, true)},
               {"PD", pd}});
  return {"LENSMETER", keys};
}

void createnidekrt6100(const Row<Prtrefday>& entry, Rt6100Kind kind, const QString& folder) {
  const IniFile handshake{pathWithin(folder, "InterfaceControl.ini")};
  const auto [section, keys] = nidekRt6100Section(entry, kind);
  handshake.write(section, keys);
  handshake.write("COMPort", "ToDOStatus", kind == Rt6100Kind::Objective ? "1" : "2");
}

void readAph550Capture(const QString& text, Measurement& values) {
  values.clearFirstCorrection();
  for (const Side side : bothSides) readAph550Eye(text, side, values);
}

void readRt3100(const QByteArray& bytes, Measurement& values) {
  values.clearFirstCorrection();
  const QString text = QString::fromLatin1(bytes);
  for (const QString& line : text.split(QRegularExpression("\r\n|\r|\n"))) {
    const QStringView row = QStringView(line).mid(1, 2);
    if (row == u"FR" || row == u"FL") {
      const EyeMembers& eye = eyeMembers(Pair::First, row == u"FR" ? Side::Right : Side::Left);
      values.*eye.sphere = fieldNumber(QStringView(line).mid(3, 6));
      values.*eye.cylinder = fieldNumber(QStringView(line).mid(9, 6));
      values.*eye.axis = fieldNumber(QStringView(line).mid(15, 3));
    } else if (row == u"PD") {
      values.r_pd = values.l_pd = fieldNumber(QStringView(line).mid(3, 4)) / 2;
    }
  }
}

QString storeDeviceEntry(Session& session, const Measurement& values, const std::vector<Assignment>& also) {
  const Cursor<Stamm> customer = session.fileselect<Stamm>();
  const Cursor<Prtrefday> entry = session.fileselect<Prtrefday>();
  Transaction transaction{session};
  const QString added = optics::addEntry(session, customer.row(), {}, optics::Protocol::Todays)[Prtrefday::refday_nr];
  entry.newseek(Prtrefday::by_refday_nr, added);
  impinprtrefday(values, entry);
  entry.assign(also);
  entry.newtableupdate();
  transaction.commit();
  return added;
}

}  // namespace devices
