/*
 * Writes the jobs that hand a refraction to phoropters and reads the result files these units
 * leave. Writers turn a Prtrefday row into key and value entries, put them into
 * InterfaceControl.ini and set the status key last. The text readers clear the first correction,
 * check that the last line is ended, cut the text into rows or groups and take numbers from fixed
 * positions; the XML reader goes by paths instead. The result tells whether a refraction was
 * found, and a cut-off row throws a FileFault naming its place. EyeMembers lets the same code fill
 * either eye.
 */
#include "devices/phoropters/rules/phoropter_files.h"

#include <QRegularExpression>
#include <QStringList>

#include "core/numbers.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "data/tables/customers/stamm.h"
#include "devices/hub/rules/file_faults.h"
#include "devices/hub/rules/transfers.h"
#include "devices/hub/rules/xml_path.h"
#include "devices/refraction_units/rules/exchange_texts.h"

namespace devices {
namespace {

QString fixed(Decimal value, int width, int places) { return formatFixed(value, width, places, '.'); }

/// A field of a device's file: its blanks dropped, then the number it begins with; 0 when there is none.
Decimal fieldNumber(QStringView text) {
  // The sign may stand apart from its number, as in - 1.25; without the blanks this reads -1.25.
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

/// A row or group of a phoropter's file that ends before its last field begins was cut off while it was written.
void requireField(QStringView row, int lastFieldStart, const QString& place) {
  // lastFieldStart counts from 0, so a row of 14 characters fails for a field that starts at 14,
  // and one of 15 passes even if the field is not full.
  if (row.size() <= lastFieldStart) throw FileFault(place, "fehlt noch", true);
}

/// A number of the Nidek and Phoromat files, which write a decimal point: a comma would end the number early, so a
/// file that has one is of another kind, and refused.
Decimal pointNumber(QStringView field, QStringView row, qsizetype line) {
  if (field.contains(u','))
    throw FileFault(linePlace(line, row.left(2).toString()), "hat ein Komma, wo das Gerät einen Punkt schreibt");
  return set_n_dpt(field.toString());
}

/// The eye's sphere, cylinder and axis of the group at `marker`, and its addition and prisms.
void readAph550Eye(const QString& text, Side side, Measurement& values) {
  const EyeMembers& eye = eyeMembers(Pair::First, side);
  const QChar letter = sideLetter(side).front();
  // Cuts out the text from the marker up to the next #; the search starts at 1 to pass over the
  // marker's own. An absent marker would give the text from its beginning, so the uses below test
  // with contains() first.
  const auto group = [&](const QString& marker) {
    const QStringView at = QStringView(text).mid(qMax(0, text.indexOf(marker)));
    const qsizetype next = at.indexOf(u'#', 1);
    return next < 0 ? at : at.left(next);
  };
  const auto fieldOf = [&](const QString& marker, const char* name) {
    return "Gruppe „" + marker + "“, Feld „" + name + "“";
  };
  if (text.contains(QString("# ") + letter)) {
    // Counted from 0: marker 0 to 2, sphere 3 to 9, cylinder 10 to 16, a gap at 17, axis 18 to 20.
    // A group that is absent leaves its values as readAph550Capture cleared them.
    const QStringView at = group(QString("# ") + letter);
    requireField(at, 18, fieldOf(QString("# ") + letter, "Achse"));
    values.*eye.sphere = fieldNumber(at.mid(3, 7));
    values.*eye.cylinder = fieldNumber(at.mid(10, 7));
    values.*eye.axis = fieldNumber(at.mid(18, 3));
  }
  if (text.contains(QString("#A") + letter)) {
    requireField(group(QString("#A") + letter), 4, fieldOf(QString("#A") + letter, "Addition"));
    values.*eye.addition = fieldNumber(group(QString("#A") + letter).mid(4, 6));
  }
  if (text.contains(QString("#P") + letter)) {
    const QStringView at = group(QString("#P") + letter);
    requireField(at, 12, fieldOf(QString("#P") + letter, "Prisma vertikal"));
    const auto charAt = [&](int index) { return index < at.size() ? at[index] : QChar(); };
    // Each prism is a base letter followed by its amount: 4 and 5 to 9 for the first, 11 and 12 to
    // 17 for the second.
    values.*eye.base = aph550Base(charAt(4));
    values.*eye.prism = fieldNumber(at.mid(5, 5));
    values.*eye.base2 = aph550Base(charAt(11));
    values.*eye.prism2 = fieldNumber(at.mid(12, 6));
  }
}

/// A field of an RT-6100 row by its positions, counted from 1.
QStringView rt6100Field(QStringView row, int from, int to) { return row.mid(from - 1, to - from + 1); }
QString rt6100Base(QStringView row, int at) {
  return at <= row.size() ? get_base_direction(row.mid(at - 1, 1).toString()) : QString();
}

/// One row of the refractor block: the first identifier that it contains, and that identifier's values. True for a
/// row of the far refraction.
bool analyzertrow(QStringView row, Measurement& values, qsizetype number) {
  static const char* const identifiers[] = {"fR", "fL", "aR", "aL", "vR", "uR", "vL",
                                            "uL", "vB", "uB", "pR", "pL", "pD"};
  const auto field = [&](int from, int to) { return pointNumber(rt6100Field(row, from, to), row, number); };
  // The first identifier found anywhere in the row decides, so the order of the list is part of
  // the rule. vB and uB are recognised, but nothing is taken from them.
  for (const char* identifier : identifiers) {
    if (!row.contains(QLatin1String(identifier))) continue;
    const QString id = identifier;
    const EyeMembers& eye = eyeMembers(Pair::First, id[1] == 'L' ? Side::Left : Side::Right);
    if (id[0] == 'f') {
      // Counted from 1: sphere 3 to 8, cylinder 9 to 14, axis 15 to 20. The 14 is the axis start
      // counted from 0, as requireField expects.
      requireField(row, 14, linePlace(number, id + " Achse"));
      values.*eye.sphere = field(3, 8);
      values.*eye.cylinder = field(9, 14);
      values.*eye.axis = field(15, 20);
    } else if (id[0] == 'a') {
      values.*eye.addition = field(3, 8);
    } else if (id == "vR" || id == "vL") {
      values.*eye.acuity = field(4, 9);
    } else if (id == "uR" || id == "uL") {
      (id[1] == 'R' ? values.nr_uvisus : values.nl_uvisus) = field(4, 9);
    } else if (id == "pR" || id == "pL") {
      values.*eye.base = rt6100Base(row, 3);
      values.*eye.prism = field(4, 8);
      values.*eye.base2 = rt6100Base(row, 9);
      values.*eye.prism2 = field(10, 14);
    } else if (id == "pD") {
      // One number alone is the distance between both eyes and is halved: pD63.0 gives 31.5 for
      // each. With a second number, the first is the right eye's.
      if (rt6100Field(row, 7, 10).trimmed().isEmpty()) {
        values.r_pd = values.l_pd = (field(3, 6) / 2).rounded(1);
      } else {
        values.r_pd = field(3, 6);
        values.l_pd = field(7, 10);
      }
    }
    // Additions, acuities and prisms alone do not count as a far refraction.
    return id[0] == 'f';
  }
  return false;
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
    // Only the beginning has to match, so a setting with more text after the model name is still
    // recognised; the comparison is case-sensitive.
    if (setting.startsWith(QLatin1String(name))) return model;
  }
  return PhoropterModel::Other;
}

QString aph550Dioptres(Decimal value) {
  QString text = fixed(value, 6, 2);
  // Below 10 the sign stands apart from the number: -1.25 becomes - 1.25 and 0.5 becomes + 0.50.
  // From 10 on, the text stays as formatted, without the separating blank.
  if (value.abs() >= 10) return text;
  return (value < 0 ? "- " : "+ ") + text.trimmed().remove('-');
}

IniEntries aph550Section(const Row<Prtrefday>& entry) {
  using E = Prtrefday;
  const auto axis = [](Decimal value) { return fixed(value, 3, 0); };
  const auto addition = [](Decimal value) { return " " + fixed(value, 5, 2); };
  const Decimal right = entry[E::r_pd], left = entry[E::l_pd];
  // The sum is given only when both halves are known: 31.5 and 32 make 63.5, while a missing side
  // gives an empty text instead of one eye's distance posing as the total.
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
  const IniFile handshake(*chosenFile(pathWithin(folder, "InterfaceControl.ini"), true));
  // The values go in before the status, so that a program waiting for the status finds them
  // complete.
  handshake.write("APH550_PC", aph550Section(entry));
  handshake.write("COMPort", "ToDOStatus", "1");
}

namespace {

/// The fields of one eye that the Nidek RT-6100 is given.
struct Rt6100Eye {
  // Holds columns, not values, so that rt6100Eye serves both eyes. The two initialisers further
  // down rely on the order declared here; two columns of the same type could be swapped there
  // without an error from the compiler.
  const char* letter;
  Field<Prtrefday, Decimal> sphere, cylinder, addition, prism, prism2, resultingPrism;
  Field<Prtrefday, qint64> axis, resultingBase;
  Field<Prtrefday, QString> base, base2;
};

IniEntries rt6100Eye(const Row<Prtrefday>& entry, const Rt6100Eye& eye, Rt6100Kind kind) {
  const QString letter = eye.letter;
  const auto prism = [&](const Field<Prtrefday, Decimal>& amount, const Field<Prtrefday, QString>& base) {
    // Only the first letter of our base direction is translated; without a base the amount stands
    // alone.
    const QString direction = entry[base].isEmpty() ? QString() : set_base_direction(entry[base].left(1));
    return set_c_dpt(entry[amount], "99.99", false, false) + direction;
  };
  IniEntries keys{{letter + "_SPH", set_c_dpt(entry[eye.sphere], "999.99", true, false)},
                  {letter + "_CYL", set_c_dpt(entry[eye.cylinder], "999.99", true, false)},
                  {letter + "_AXIS", set_c_dpt(Decimal(entry[eye.axis]), "999", false, false)}};
  // An objective refraction ends here; addition and prisms go out for the other kind alone.
  if (kind == Rt6100Kind::Objective) return keys;
  keys.append({{letter + "_ADD", set_c_dpt(entry[eye.addition], "99.99", true, false)},
               {letter + "_PRISMA_H", prism(eye.prism, eye.base)},
               {letter + "_PRISMA_V", prism(eye.prism2, eye.base2)},
               {letter + "_PRISMA_DIOPTER", set_c_dpt(entry[eye.resultingPrism], "99.99", false, false)},
               {letter + "_PRISMA_BASE", set_c_dpt(Decimal(entry[eye.resultingBase]), "999", false, true)}});
  return keys;
}

}  // namespace

std::pair<QString, IniEntries> nidekRt6100Section(const Row<Prtrefday>& entry, Rt6100Kind kind) {
  using E = Prtrefday;
  static const Rt6100Eye right{"R",          E::r_sph, E::r_cyl,   E::r_add, E::r_pris, E::r2_pris,
                               E::res_rpris, E::r_ax,  E::res_rax, E::r_bas, E::r2_bas};
  static const Rt6100Eye left{"L",          E::l_sph, E::l_cyl,   E::l_add, E::l_pris, E::l2_pris,
                              E::res_lpris, E::l_ax,  E::res_lax, E::l_bas, E::l2_bas};
  IniEntries keys = rt6100Eye(entry, right, kind);
  keys.append(rt6100Eye(entry, left, kind));
  keys.append({"PD", set_c_dpt(entry[E::r_pd] + entry[E::l_pd], "99", false, false)});
  return {kind == Rt6100Kind::Subjective ? "LENSMETER" : "AutoRefraktometer", keys};
}

namespace {

// Shared by createnidekrt6100 and createphoromat2000. An empty tap2000 writes no extra section.
// The status follows the data here too, and tells the kind: 1 for objective, 2 otherwise.
void writeRt6100Job(const Row<Prtrefday>& entry, Rt6100Kind kind, const QString& folder, const IniEntries& tap2000) {
  const IniFile handshake(*chosenFile(pathWithin(folder, "InterfaceControl.ini"), true));
  const auto [section, keys] = nidekRt6100Section(entry, kind);
  handshake.write(section, keys);
  if (!tap2000.isEmpty()) handshake.write("TAP-2000", tap2000);
  handshake.write("COMPort", "ToDOStatus", kind == Rt6100Kind::Objective ? "1" : "2");
}

/// One row of a Phoromat 2000 file: the first identifier that it contains, and that identifier's values, left first.
/// True for the row of the spheres.
bool analyze_phoromat2000_row(QStringView row, Measurement& values, qsizetype number) {
  if (row.size() <= 6) return false;
  static const char* const identifiers[] = {"PD", "WD", "SJ", "SP", "CY", "AX",  "AD",
                                            "VA", "PH", "PV", "KM", "AV", "TIME"};
  const auto field = [&](int from, int to) { return pointNumber(rt6100Field(row, from, to), row, number); };
  // Two numbers of equal width with one character between them, the left eye first. For the
  // spheres, from 5 and width 6, the left is at 5 to 10 and the right at 12 to 17; requireField
  // gets 11, the right one's start counted from 0.
  const auto pair = [&](Decimal& left, Decimal& right, int from, int width) {
    requireField(row, from + width, linePlace(number, row.left(2).toString() + " rechts"));
    left = field(from, from + width - 1);
    right = field(from + width + 1, from + 2 * width);
  };
  // The horizontal or the vertical prism of both eyes.
  const auto prisms = [&](QString Measurement::*EyeMembers::*base, Decimal Measurement::*EyeMembers::*amount) {
    // The arguments say which entries of EyeMembers to use, so that PH fills the first prism and
    // PV the second from the same positions: base 6 and amount 7 to 11 on the left, 14 and 15 to
    // 19 on the right.
    const EyeMembers &left = eyeMembers(Pair::First, Side::Left), &right = eyeMembers(Pair::First, Side::Right);
    values.*(left.*base) = rt6100Base(row, 6);
    values.*(left.*amount) = field(7, 11);
    values.*(right.*base) = rt6100Base(row, 14);
    values.*(right.*amount) = field(15, 19);
  };
  for (const char* name : identifiers) {
    // WD, SJ, KM, AV and TIME are recognised, but nothing is stored from their rows.
    if (!row.contains(QLatin1String(name))) continue;
    const QString id = name;
    if (id == "PD")
      pair(values.l_pd, values.r_pd, 5, 4);
    else if (id == "SP")
      pair(values.nl_sph, values.nr_sph, 5, 6);
    else if (id == "CY")
      pair(values.nl_cyl, values.nr_cyl, 5, 6);
    else if (id == "AX")
      pair(values.nl_ax, values.nr_ax, 5, 3);
    else if (id == "AD")
      pair(values.nl_add, values.nr_add, 5, 5);
    else if (id == "VA")
      pair(values.nl_visus, values.nr_visus, 5, 5);
    else if (id == "PH")
      prisms(&EyeMembers::base, &EyeMembers::prism);
    else if (id == "PV")
      prisms(&EyeMembers::base2, &EyeMembers::prism2);
    return id == "SP";
  }
  return false;
}

}  // namespace

void createnidekrt6100(const Row<Prtrefday>& entry, Rt6100Kind kind, const QString& folder) {
  writeRt6100Job(entry, kind, folder, {});
}

IniEntries tap2000Section(const Row<Prtrefday>& entry) {
  return {{"L_PD", set_c_dpt(entry[Prtrefday::l_pd], "99", false, false)},
          {"R_PD", set_c_dpt(entry[Prtrefday::r_pd], "99", false, false)},
          {"WD", "00"},
          {"B_VA", "0.0"},
          {"L_VA", "0.0"},
          {"R_VA", "0.0"}};
}

void createphoromat2000(const Row<Prtrefday>& entry, Rt6100Kind kind, const QString& folder) {
  writeRt6100Job(entry, kind, folder, tap2000Section(entry));
}

bool readPhoromat2000(const QByteArray& bytes, Measurement& values) {
  // Cleared before the check below, so a file refused as unfinished leaves an empty correction
  // rather than the previous one.
  values.clearFirstCorrection();
  requireEndedLastLine(bytes);
  QString text = QString::fromLatin1(bytes);
  // trimmed() does not remove the control character that opens a row, and left in place it would
  // shift the fixed positions by one.
  text.replace("\n\x02", "\r");
  bool spheres = false;
  qsizetype number = 0;
  // The analysis stands left of the "or", so it also runs for the rows after the spheres were
  // found. The temporary QString lives until the call that views it has returned.
  for (const QString& row : text.split('\r'))
    spheres = analyze_phoromat2000_row(QString(row.trimmed()), values, ++number) || spheres;
  return spheres;
}

bool readAph550Capture(const QString& text, Measurement& values) {
  values.clearFirstCorrection();
  requireEndedLastLine(text.toLatin1());
  for (const Side side : bothSides) readAph550Eye(text, side, values);
  static const QStringList groups{"# R", "# L", "#AR", "#AL", "#PR", "#PL"};
  // Any one group is enough here, so a capture with nothing but an addition counts as read.
  return std::ranges::any_of(groups, [&](const QString& group) { return text.contains(group); });
}

bool readRt6100(const QByteArray& bytes, Measurement& values) {
  values.clearFirstCorrection();
  requireEndedLastLine(bytes);
  // The last block mark seen decides: rows are read only from @RT up to the next mark or the end
  // character, so the lens meter's rows cannot overwrite the refraction.
  enum class Block { None, Lensmeter, Hb, Refractor } block = Block::None;
  bool sawRefraction = false;
  qsizetype number = 0;
  QString text = QString::fromLatin1(bytes);
  text.replace("\r\x02", "\r");
  for (const QString& split : text.split('\r')) {
    ++number;
    const QString row = split.trimmed();
    if (row.contains("@LM"))
      block = Block::Lensmeter;
    else if (row.contains("@HB"))
      block = Block::Hb;
    else if (row.contains("@RT"))
      block = Block::Refractor;
    else if (row.contains('\x04'))
      block = Block::None;
    if (block != Block::Refractor) continue;
    sawRefraction = analyzertrow(row, values, number) || sawRefraction;
  }
  return sawRefraction;
}

bool readRt3100(const QByteArray& bytes, Measurement& values) {
  values.clearFirstCorrection();
  requireEndedLastLine(bytes);
  const QString text = QString::fromLatin1(bytes);
  bool far = false;
  qsizetype number = 0;
  for (const QString& line : text.split(QRegularExpression("\r\n|\r|\n"))) {
    ++number;
    // The identifier stands at 1 and 2, counted from 0, after one leading character that is not
    // looked at.
    const QStringView row = QStringView(line).mid(1, 2);
    if (row == u"FR" || row == u"FL") {
      requireField(line, 15, linePlace(number, row.toString() + " Achse"));
      far = true;
      const EyeMembers& eye = eyeMembers(Pair::First, row == u"FR" ? Side::Right : Side::Left);
      values.*eye.sphere = fieldNumber(QStringView(line).mid(3, 6));
      values.*eye.cylinder = fieldNumber(QStringView(line).mid(9, 6));
      values.*eye.axis = fieldNumber(QStringView(line).mid(15, 3));
    } else if (row == u"PD") {
      // The file gives one distance for both eyes: 63.0 becomes 31.5 each.
      values.r_pd = values.l_pd = fieldNumber(QStringView(line).mid(3, 4)) / 2;
    }
  }
  return far;
}

bool readVx65(const QByteArray& bytes, Measurement& values) {
  const auto document = XmlDocument::parse(bytes);
  const QString measurement = "/optic/optometry/subjective_mesurement/measure_REF";
  const auto sphere = [&](const char* eye) { return measurement + "/" + eye + "/far_vision/sphere"; };
  // Returns before clearing, so a file of another kind leaves the values untouched. One eye's
  // sphere is enough; numbers are then read for both sides.
  if (!document || !(document->has(sphere("ref_right")) || document->has(sphere("ref_left")))) return false;
  values.clearFirstCorrection();
  const auto number = [&](const QString& path) { return leadingNumber(document->text(measurement + path)); };
  for (const Side side : bothSides) {
    const EyeMembers& eye = eyeMembers(Pair::First, side);
    const QString far = side == Side::Right ? "/ref_right/far_vision/" : "/ref_left/far_vision/";
    values.*eye.sphere = number(far + "sphere");
    values.*eye.cylinder = number(far + "cylinder");
    values.*eye.axis = number(far + "axis");
    (side == Side::Right ? values.r_pd : values.l_pd) = number(far + "half_far_pupil_distance");
    values.*eye.prism = number(far + "prism/cartesian/horizontal_diopter");
    values.*eye.prism2 = number(far + "prism/cartesian/vertical_diopter");
    values.*eye.resulting = number(far + "prism/polar/resulting_prism");
    values.*eye.resultingAxis = number(far + "prism/polar/base");
    // The addition lies in the branch beside the far values, so /ref_right/far_vision/ becomes
    // /ref_right/near_vision/ for this one number.
    values.*eye.addition = number(QString(far).replace("far_vision", "near_vision") + "addition");
  }
  values.einheit = joinFilled(
      {document->text("/optic/optometry/compagny").trimmed(), document->text("/optic/optometry/model_name").trimmed()});
  return true;
}

}  // namespace devices
