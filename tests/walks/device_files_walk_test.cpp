#include <QDir>
#include <QFile>

#include "core/clock.h"
#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/windows_text.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/suppliers/lief_gl.h"
#include "devices/phoropters/rules/joia.h"
#include "devices/tracers/rules/tracer_link.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"
#include "suppliers/catalogue/rules/catalogue_import.h"
#include "suppliers/catalogue/rules/lens_catalogue.h"
#include "suppliers/catalogue/tests/deliveries.h"

// Hands every reader of a file that a device or a maker's program writes a table of damaged versions of a good file,
// and counts per reader what a damaged file must never do: change what was stored (or the file), be refused without
// naming the file and its place, be taken, or be told "korrekt importiert". A damage that cannot occur in a reader's
// format is left out for that reader with the reason beside it.

namespace {

// The readers of device files that the walk leaves out, and why:
// - the lensmeters SCHEITELBRECH 1 and ALM 700, the autorefractors AUTO 1, AUTO 2 and RODENSTOCK CX 500: their files
//   have neither a record label that repeats nor an end of record, so a file cut between two labels reads like a
//   whole one, and they are not walked until their files' ends are known;
// - TOPC. KR8100P: it takes no values (the layout of its record is open), it only cuts its file back once taken;
// - devices described by a row of `peripherie`, and the combined Nidek RT-5100 capture read by such rows: the shop
//   describes their layout itself (search strings, places, separators), so the program cannot know where one of
//   their records ends;
// - the Visionix and EyeSuite exports, the Myopia Master, the tonometers, the keratographs, the Tonoref III and
//   Visionix combined results, Harmony, CNXT, visuReal, the ESSIBox and the consultation programs: each is a document
//   (XML, JSON, a profile file) that its own tests hand cut and foreign versions, through `importDeviceFile` where it
//   is a result file; they are not yet in this table.

constexpr qint64 huber = 100001;

/// What a reader made of one file.
struct Outcome {
  bool taken = false;
  /// The number that stands for what was taken: the right sphere, a tracer's first radius, a lens's index.
  Decimal value;
  /// What the user was told, or the refusal's text.
  QString told;
  /// Something stored, shown as pending, or the file itself changed.
  bool changed = false;
};

/// A reader and a good file of it, record by record. `damaged` gives the bytes of the damages that its format knows
/// beyond those made from the records; a damage left out says why.
struct Reader {
  QString name;
  std::vector<QByteArray> records;
  Decimal value;
  /// What every refusal names: the file's name.
  QString file;
  std::function<Outcome(const QByteArray&)> read;
  /// The good file in the other code page (UTF-8 for Windows-1252, or the other way) where it holds text; else why
  /// not.
  std::variant<QByteArray, const char*> utf8;
  /// A field one character wider than its width; else why that cannot be told.
  std::variant<QByteArray, const char*> fieldTooLong;
  /// A date of 31.02.; else why not.
  std::variant<QByteArray, const char*> impossibleDate;
  /// The good file with the other decimal separator, which must read alike or be refused; else why not.
  std::variant<QByteArray, const char*> otherSeparator;
  /// Set where an empty file is no damage, with the reason.
  const char* emptyIsTaken = nullptr;
  /// Set where the format cannot be made several MB large by repeating its first record, with the reason.
  const char* noBigFile = nullptr;

  QByteArray good() const {
    QByteArray bytes;
    for (const QByteArray& record : records) bytes += record;
    return bytes;
  }
};

enum class Expect { Refusal, AsGood, AsGoodOrRefusal };

struct Damage {
  QString name;
  QByteArray bytes;
  Expect expect;
  /// The fault lies inside the file, so the refusal must name its record, line or field.
  bool inside;
};

std::vector<Damage> damagesOf(const Reader& reader, const Reader& another) {
  std::vector<Damage> damages;
  QByteArray before;
  for (std::size_t k = 0; k < reader.records.size(); ++k) {
    const QByteArray& record = reader.records[k];
    damages.push_back(
        {QString("cut in record %1").arg(k + 1), before + record.left(record.size() / 2), Expect::Refusal, true});
    before += record;
  }
  const QByteArray& last = reader.records.back();
  damages.push_back(
      {"last record half written", reader.good().chopped(last.size() - last.size() * 2 / 3), Expect::Refusal, true});
  if (!reader.emptyIsTaken) damages.push_back({"empty", {}, Expect::Refusal, false});
  damages.push_back({"another reader's file (" + another.name + ")", another.good(), Expect::Refusal, false});
  const auto optional = [&](const QString& name, const std::variant<QByteArray, const char*>& bytes, Expect expect,
                            bool inside) {
    if (const auto* given = std::get_if<QByteArray>(&bytes)) damages.push_back({name, *given, expect, inside});
  };
  optional("in the other code page", reader.utf8, Expect::AsGood, false);
  optional("a field one character too long", reader.fieldTooLong, Expect::Refusal, true);
  optional("31.02.", reader.impossibleDate, Expect::Refusal, true);
  optional("the other decimal separator", reader.otherSeparator, Expect::AsGoodOrRefusal, true);
  if (!reader.noBigFile) {
    QByteArray big;
    while (big.size() < 2'000'000) big += reader.records.front();
    damages.push_back({"a file of several MB", big + reader.good(), Expect::AsGood, false});
  }
  damages.push_back({"the good file", reader.good(), Expect::AsGood, false});
  damages.push_back({"the same file twice", reader.good(), Expect::AsGood, false});
  return damages;
}

bool namesAPlace(const QString& told) {
  return std::ranges::any_of(QStringList{"Satz ", "Zeile ", "Feld ", "Gruppe ", "Radius "},
                             [&](const QString& word) { return told.contains(word); });
}

/// A line of blanks with texts placed at their offsets.
QByteArray placed(int width, const std::vector<std::pair<int, QByteArray>>& texts) {
  QByteArray line(width, ' ');
  for (const auto& [offset, text] : texts) line.replace(offset, text.size(), text);
  return line;
}

QByteArray humphrey(const char* sphere) {
  return "\x81!LA 360 SEQ\r\n" + QByteArray("RIGHT").leftJustified(17, ' ') +
         QByteArray(sphere).leftJustified(18, ' ') + QByteArray("-0.50").leftJustified(7, ' ') + "90\r\n" +
         QByteArray("LEFT").leftJustified(17, ' ') + QByteArray("+1.00").leftJustified(18, ' ') +
         QByteArray("-0.25").leftJustified(7, ' ') + "10\r\n\x04";
}

QByteArray nidekLensmeter(const char* sphere) {
  return QByteArray(
             "\x01"
             "DLM\x02IDNIDEK/LM-1000\r\n R") +
         sphere + " -0.50 90 \r\n L+0.50 -0.25 10 \r\n\x04";
}

QByteArray ark760(const char* sphere) {
  return QByteArray(
             "\x01"
             "DRM\x02IDNIDEK/ARK-760\r\nOR") +
         sphere + " -0.50 179\r\nOL+0.50 -0.25  10\r\n\x04";
}

QByteArray canon(const char* sphere) {
  return "\nCANON" + placed(60, {}) + "\n" +
         placed(200, {{0, "RIGHT"},
                      {56, "-"},
                      {57, sphere},
                      {63, "-"},
                      {64, "0.50"},
                      {69, "10"},
                      {80, "KER"},
                      {128, "7.80"},
                      {142, "5"},
                      {152, "7.60"},
                      {166, "95"}}) +
         placed(60, {{0, "LEFT"}, {41, "+"}, {42, "0.25"}, {48, "-"}, {49, "0.25"}, {54, "170"}});
}

QByteArray topcon(const QString& day, const char* sphere) {
  return placed(210, {{0, day.toLatin1()}, {36, sphere}, {42, "-0.50"}, {48, "90"}, {194, "+1.00"}, {206, "5"}});
}

QByteArray aph550(const char* marker, const std::vector<std::pair<int, QByteArray>>& fields) {
  return placed(22, fields).replace(0, 3, marker) + "\r\n";
}

QByteArray rt3100(const char* row, const char* fields) { return QByteArray(" ") + row + fields + "\r\n"; }

QByteArray rt6100(const char* row) { return QByteArray("\x02") + row + "\r"; }

QByteArray vx65(const char* sphere) {
  return QByteArray(
             "<?xml version=\"1.0\"?>\r\n<optic><optometry><subjective_mesurement><measure_REF>\r\n"
             "<ref_right><far_vision><sphere>") +
         sphere +
         "</sphere><cylinder>-0.75</cylinder><axis>170</axis></far_vision></ref_right>\r\n"
         "<ref_left><far_vision><sphere>+0.50</sphere></far_vision></ref_left>\r\n"
         "</measure_REF></subjective_mesurement></optometry></optic>\r\n";
}

QByteArray cv5000s(const char* sphere) {
  const QByteArray ns = devices::joiaSbjNamespace.toLatin1();
  return "<Ophthalmology xmlns:nsSBJ=\"" + ns +
         "\"><nsSBJ:Measure type=\"SBJ\"><nsSBJ:RefractionTest><nsSBJ:Type No=\"1\">\r\n"
         "<nsSBJ:ExamDistance No=\"1\"><nsSBJ:RefractionData><nsSBJ:R><nsSBJ:Sph unit=\"D\">" +
         sphere +
         "</nsSBJ:Sph><nsSBJ:Axis unit=\"deg\">5</nsSBJ:Axis></nsSBJ:R></nsSBJ:RefractionData></nsSBJ:ExamDistance>\r\n"
         "</nsSBJ:Type></nsSBJ:RefractionTest></nsSBJ:Measure></Ophthalmology>\r\n";
}

/// A line of the Huvitz export with the right sphere in its 49th column.
QByteArray huvitz(const char* sphere) {
  QList<QByteArray> fields(62, "\"\"");
  fields[48] = sphere, fields[49] = "-0.50", fields[50] = "85", fields[54] = "+0.25";
  return fields.join(',') + "\r\n";
}

const QByteArray kr1 = R"(<?xml version="1.0" encoding="UTF-8"?>
<Ophthalmology xmlns:nsCommon="urn:common" xmlns:nsREF="urn:ref">
 <nsCommon:Common><nsCommon:Company>TOPCON</nsCommon:Company><nsCommon:ModelName>KR-1</nsCommon:ModelName></nsCommon:Common>
 <nsREF:Measure type="REF"><nsREF:VD unit="mm">12.00</nsREF:VD>
  <nsREF:REF><nsREF:R><nsREF:Median><nsREF:Sphere unit="D">-2.25</nsREF:Sphere><nsREF:Axis unit="deg">176</nsREF:Axis></nsREF:Median></nsREF:R></nsREF:REF>
  <nsREF:PD><nsREF:Distance unit="mm">63.0</nsREF:Distance></nsREF:PD></nsREF:Measure>
</Ophthalmology>
)";

/// The lines of a text, each with its line break.
std::vector<QByteArray> linesOf(const QByteArray& text) {
  std::vector<QByteArray> lines;
  for (qsizetype from = 0; from < text.size();) {
    const qsizetype end = text.indexOf('\n', from);
    lines.push_back(text.mid(from, end < 0 ? -1 : end + 1 - from));
    from = end < 0 ? text.size() : end + 1;
  }
  return lines;
}

class DeviceFilesWalk : public WindowTest {
 protected:
  DeviceFilesWalk() {
    folder = dataPath("devicefiles") + "/";
    QDir().mkpath(folder);
    // The deletion offered after a take is declined, so that a file that was taken stays for the next look.
    user.cancelsTheRest();
  }

  /// The right spheres of the customer's refraction entries, by entry.
  std::map<QString, Decimal> entries() {
    std::map<QString, Decimal> spheres;
    for (const Row<Prtrefday>& entry : session.rows<Prtrefday>(Prtrefday::kd_nr == huber).all())
      spheres[entry[Prtrefday::refday_nr]] = entry[Prtrefday::r_sph];
    return spheres;
  }

  /// Reads through the device hub into the customer's refraction entry 4, as the refraction window's "Import" does:
  /// a reading stays pending in that entry, or becomes a stored entry of its own.
  Outcome throughTheHub(const QString& kind, const QString& path, const QByteArray& bytes) {
    writeFileWhole(path, bytes);
    const std::map<QString, Decimal> before = entries();
    Outcome outcome;
    {
      Session reading;
      reading.fileselect<Stamm>().newseek(Stamm::by_kd_nr, huber);
      const Cursor<Prtrefday> entry = reading.fileselect<Prtrefday>();
      entry.newseek(Prtrefday::by_refday_nr, "4");
      const Decimal stored = entry[Prtrefday::r_sph];
      DoForm(windows::interfacestart, {.system = kind, .session = &reading});
      const std::map<QString, Decimal> after = entries();
      if (after.size() > before.size()) {
        outcome.taken = true;
        outcome.value = std::prev(after.end())->second;
        for (const auto& [refday_nr, sphere] : after) {
          if (!before.contains(refday_nr)) outcome.value = sphere;
        }
      } else if (!entry.eof() && entry[Prtrefday::r_sph] != stored) {
        outcome.taken = true;
        outcome.value = entry[Prtrefday::r_sph];
      }
      outcome.changed = outcome.taken || after != before || readFileIfThere(path) != bytes;
    }
    outcome.told = user.told();
    QFile::remove(path);
    return outcome;
  }

  /// Counts what each damage did, and fails naming the reader and the damage.
  void walk(const std::vector<Reader>& readers) {
    for (std::size_t index = 0; index < readers.size(); ++index) {
      const Reader& reader = readers[index];
      const Reader& another = readers[(index + 1) % readers.size()];
      int changedByRefusal = 0, withoutPlace = 0, takenNotRefused = 0, toldImported = 0, readOtherwise = 0;
      for (const Damage& damage : damagesOf(reader, another)) {
        const QString where = reader.name + ", " + damage.name;
        std::vector<Outcome> outcomes{reader.read(damage.bytes)};
        if (damage.name == "the same file twice") outcomes.push_back(reader.read(damage.bytes));
        for (const Outcome& outcome : outcomes) {
          const bool asGood = outcome.taken && outcome.value == reader.value;
          if (outcome.taken) {
            if (damage.expect == Expect::Refusal || !asGood) {
              ++(damage.expect == Expect::Refusal ? takenNotRefused : readOtherwise);
              ADD_FAILURE() << qPrintable(where) << ": taken as " << outcome.value.toString().toStdString();
            }
            continue;
          }
          if (damage.expect == Expect::AsGood) {
            ++readOtherwise;
            ADD_FAILURE() << qPrintable(where) << ": not taken: " << qPrintable(outcome.told);
          }
          if (outcome.changed) {
            ++changedByRefusal;
            ADD_FAILURE() << qPrintable(where) << ": refused, and something changed";
          }
          const bool placed = outcome.told.contains(reader.file) && (!damage.inside || namesAPlace(outcome.told));
          if (!placed) {
            ++withoutPlace;
            ADD_FAILURE() << qPrintable(where) << ": refused without its place: " << qPrintable(outcome.told);
          }
          if (outcome.told.contains("korrekt importiert")) {
            ++toldImported;
            ADD_FAILURE() << qPrintable(where) << ": refused and told \"korrekt importiert\"";
          }
        }
      }
      EXPECT_EQ(changedByRefusal + withoutPlace + takenNotRefused + toldImported + readOtherwise, 0)
          << qPrintable(reader.name) << ": stored data changed by a refused file " << changedByRefusal
          << ", refusals without their place " << withoutPlace << ", files taken that should be refused "
          << takenNotRefused << ", \"korrekt importiert\" after a refusal " << toldImported
          << ", good files read otherwise " << readOtherwise;
    }
  }

  QString folder;
};

TEST_F(DeviceFilesWalk, EveryDeviceReaderTakesAWholeFileOrRefusesItWithItsPlace) {
  const char* noText = "the format holds numbers only, which read alike in either code page";
  const char* fixedOffsets =
      "its values stand at fixed offsets from their labels, so a wider value is read over the next one's place";
  const char* noDate = "the reader takes no date from the file";
  const char* xmlWhole = "its result is one XML document, which repeated is no document";
  const QString day = today().toString("yyyy_MM_dd");
  const auto withComma = [](QByteArray bytes) { return bytes.replace('.', ','); };

  const auto capture = [this](const QString& kind, const char* model, QString Settings::*system,
                              QString Settings::*path) {
    return [this, kind, model, system, path](const QByteArray& bytes) {
      oSettings.*system = model;
      oSettings.*path = folder + "capture.txt";
      return throughTheHub(kind, folder + "capture.txt", bytes);
    };
  };
  const auto phoropter = [this](const char* model, const QString& name) {
    return [this, model, name](const QByteArray& bytes) {
      oSettings.PhorSystem = model;
      oSettings.PhorUrl = oSettings.PhorPath = folder;
      return throughTheHub("PHOROPTER", folder + name, bytes);
    };
  };
  const auto measuring = [this](const QByteArray& bytes) {
    oSettings.MesSystem = "VISIOFFICE";
    oSettings.MesUrl = folder;
    return throughTheHub("MESSYSTEM", folder + "huber.oma", bytes);
  };

  const std::vector<QByteArray> humphreys{humphrey("+1.00"), humphrey("-2.25")};
  const std::vector<QByteArray> canons{canon("1.00"), canon("2.25")};
  const std::vector<QByteArray> topcons{topcon("2026_01_01", "-1.00"), topcon(day, "-2.25")};
  const std::vector<QByteArray> rt6100s{rt6100("@RT"), rt6100("fR-2.25 -0.50  90"), rt6100("fL+0.50 -0.25 180"),
                                        rt6100("\x04")};
  const std::vector<QByteArray> omas{"_PMSJOB=100001\r\n",  "CLIENT=Huber\r\n",    "FRAM=Gro\xc3\x9f\r\n",
                                     "SPH=-2,25;+0,75\r\n", "CYL=-0.50;-0.25\r\n", "AX=175;5\r\n"};

  walk({
      {.name = "lensmeter HUMPHREY LA 360",
       .records = humphreys,
       .value = -2.25_dec,
       .file = "capture.txt",
       .read = capture("SCHEITBRECH", "HUMPHREY LA 360", &Settings::BrechSystem, &Settings::BrechPath),
       .utf8 = noText,
       .fieldTooLong = fixedOffsets,
       .impossibleDate = noDate,
       .otherSeparator = withComma(humphreys[0] + humphreys[1])},
      {.name = "lensmeter NIDEK LM 1000",
       .records = {nidekLensmeter("+1.00"), nidekLensmeter("-2.25")},
       .value = -2.25_dec,
       .file = "capture.txt",
       .read = capture("SCHEITBRECH", "NIDEK LM 1000", &Settings::BrechSystem, &Settings::BrechPath),
       .utf8 = noText,
       .fieldTooLong = fixedOffsets,
       .impossibleDate = noDate,
       .otherSeparator = withComma(nidekLensmeter("+1.00") + nidekLensmeter("-2.25"))},
      {.name = "autorefractor NIDEK ARK-760A",
       .records = {ark760("+1.00"), ark760("-2.25")},
       .value = -2.25_dec,
       .file = "capture.txt",
       .read = capture("AUTOREFRAK", "NIDEK ARK-760A", &Settings::AutoSystem, &Settings::AutoPath),
       .utf8 = noText,
       .fieldTooLong = fixedOffsets,
       .impossibleDate = noDate,
       .otherSeparator = withComma(ark760("+1.00") + ark760("-2.25"))},
      {.name = "autorefractor CANON RK-3",
       .records = canons,
       .value = -2.25_dec,
       .file = "capture.txt",
       .read = capture("AUTOREFRAK", "CANON RK-3", &Settings::AutoSystem, &Settings::AutoPath),
       .utf8 = noText,
       .fieldTooLong = fixedOffsets,
       .impossibleDate = noDate,
       .otherSeparator = withComma(canons[0] + canons[1])},
      {.name = "autorefractor TOPCON 7900P",
       .records = topcons,
       .value = -2.25_dec,
       .file = "capture.txt",
       .read = capture("AUTOREFRAK", "TOPCON 7900P", &Settings::AutoSystem, &Settings::AutoPath),
       .utf8 = noText,
       .fieldTooLong = fixedOffsets,
       .impossibleDate = topcon("2026_02_31", "-1.00") + topcons[1],
       .otherSeparator = withComma(topcons[0] + topcons[1])},
      {.name = "phoropter APH550",
       .records = {aph550("# R", {{3, "- 2.25"}, {10, " -0.50"}, {18, " 90"}}),
                   aph550("# L", {{3, "+ 0.50"}, {10, " -0.25"}, {18, "180"}}), aph550("#AR", {{4, "  2.25"}})},
       .value = -2.25_dec,
       .file = "comdata.dat",
       .read = phoropter("APH550", "comdata.dat"),
       .utf8 = noText,
       .fieldTooLong = fixedOffsets,
       .impossibleDate = noDate,
       .otherSeparator = aph550("# R", {{3, "- 2,25"}, {10, " -0,50"}, {18, " 90"}})},
      {.name = "phoropter NIDEK RT-3100",
       .records = {rt3100("FR", "-2.25 -0.50 90"), rt3100("FL", "+0.50 -0.25 10"), rt3100("PD", "64.0")},
       .value = -2.25_dec,
       .file = "result.dat",
       .read = phoropter("NIDEK RT-3100", "result.dat"),
       .utf8 = noText,
       .fieldTooLong = fixedOffsets,
       .impossibleDate = noDate,
       .otherSeparator = rt3100("FR", "-2,25 -0,50 90")},
      {.name = "phoropter NIDEK RT-6100",
       .records = rt6100s,
       .value = -2.25_dec,
       .file = "result.dat",
       .read = phoropter("NIDEK RT-6100", "result.dat"),
       .utf8 = noText,
       .fieldTooLong = fixedOffsets,
       .impossibleDate = noDate,
       .otherSeparator = withComma(rt6100s[0] + rt6100s[1] + rt6100s[2] + rt6100s[3])},
      {.name = "phoropter PHOROMAT 2000",
       .records = {"SP   +0.50  -2.25\r", "CY   -0.50  -0.75\r", "AX  180  10\r"},
       .value = -2.25_dec,
       .file = "result.dat",
       .read = phoropter("PHOROMAT 2000", "result.dat"),
       .utf8 = noText,
       .fieldTooLong = fixedOffsets,
       .impossibleDate = noDate,
       .otherSeparator = QByteArray("SP   +0,50  -2,25\rCY   -0,50  -0,75\rAX  180  10\r")},
      {.name = "phoropter VISIONIX VX65",
       .records = {vx65("-2.25")},
       .value = -2.25_dec,
       .file = "result.xml",
       .read = phoropter("VISIONIX VX65", "result.xml"),
       .utf8 = noText,
       .fieldTooLong = "an element's text has no width",
       .impossibleDate = noDate,
       .otherSeparator = vx65("-2,25"),
       .noBigFile = xmlWhole},
      {.name = "phoropter TOPCON CV-5000S",
       .records = {cv5000s("-2.25")},
       .value = -2.25_dec,
       .file = "result.xml",
       .read = phoropter("TOPCON CV-5000S", "result.xml"),
       .utf8 = noText,
       .fieldTooLong = "an element's text has no width",
       .impossibleDate = noDate,
       .otherSeparator = cv5000s("-2,25"),
       .noBigFile = xmlWhole},
      {.name = "phoropter HUVITZ CDR-3100 (CSV export)",
       .records = {huvitz("-6.00"), huvitz("-2.25")},
       .value = -2.25_dec,
       .file = "CDR_20260317.CSV",
       .read =
           [this](const QByteArray& bytes) {
             oSettings.PhorSystem = "HUVITZ CDR-3100";
             oSettings.PhorPath = folder;
             return throughTheHub("PHOROPTER", folder + "CDR_20260317.CSV", bytes);
           },
       .utf8 = noText,
       .fieldTooLong = "its fields are separated, not of a width",
       .impossibleDate = noDate,
       // A decimal comma splits a value in two; a file of one line would not show it, one of two lines does.
       .otherSeparator = huvitz("-6.00") + huvitz("-2,25")},
      {.name = "combined unit TOPCON KR-1",
       .records = linesOf(kr1),
       .value = -2.25_dec,
       .file = "kr1.xml",
       .read =
           [this](const QByteArray& bytes) {
             oSettings.KombiSystem = "TOPCON KR-1";
             oSettings.KombiUrl = folder;
             return throughTheHub("KOMBISYSTEM", folder + "kr1.xml", bytes);
           },
       .utf8 = noText,
       .fieldTooLong = "an element's text has no width",
       .impossibleDate = noDate,
       .otherSeparator = QByteArray(kr1).replace("-2.25", "-2,25"),
       .noBigFile = xmlWhole},
      {.name = "measuring system VISIOFFICE (OMA)",
       .records = omas,
       .value = -2.25_dec,
       .file = "huber.oma",
       .read = measuring,
       .utf8 = QByteArray("_PMSJOB=100001\r\nCLIENT=Huber\r\nFRAM=Gro\xdf\r\nSPH=-2,25;+0,75\r\nCYL=-0.50;-0.25\r\n"
                          "AX=175;5\r\n"),
       .fieldTooLong = "its values run to the end of their lines",
       .impossibleDate = noDate,
       .otherSeparator = QByteArray("_PMSJOB=100001\r\nSPH=-2.25;+0.75\r\nCYL=-0,50;-0,25\r\nAX=175;5\r\n")},
  });
}

TEST_F(DeviceFilesWalk, TheComPortDataFileTheTraceAndTheLensCatalogueToo) {
  const char* noText = "the format holds numbers only, which read alike in either code page";
  const char* noDate = "the reader takes no date from the file";

  oSettings.ComPortDataPath = folder;
  const Screen values = open(windows::ximport, {1, "WALK.DAT"});
  const auto comPort = [&](const QByteArray& bytes) {
    writeFileWhole(folder + "WALK.DAT", bytes);
    values.click("cmdread");
    Outcome outcome;
    outcome.told = user.told();
    outcome.taken = values.isEnabled("cmdtakeover");
    outcome.value = Decimal::parse(values.text("rsph").replace(',', '.')).value_or(Decimal());
    // The window stores nothing before "übernehmen"; what it would take over is its boxes.
    outcome.changed = !values.text("rsph").isEmpty() || readFileIfThere(folder + "WALK.DAT") != bytes;
    return outcome;
  };

  const auto tracer = [&](const QByteArray& bytes) {
    writeFileWhole(folder + "comportserver.dat", bytes);
    Outcome outcome;
    try {
      const devices::TracerData data = devices::readTracerData(*devices::TracerLink(folder).data());
      outcome.taken = true;
      outcome.value = Decimal(qint64(data.lenses[0].radii.back()));
    } catch (const Refusal& refusal) {
      // The window shows this and keeps its drawing; it stores nothing.
      outcome.told = refusal.message();
    }
    outcome.changed = readFileIfThere(folder + "comportserver.dat") != bytes;
    return outcome;
  };
  QByteArray radii;
  for (int point = 0; point < 400; ++point) radii += "2500";
  const QByteArray lastRadius = "2512";

  using suppliers::LensType;
  const suppliers::LensCatalogue alpenglas = suppliers::LensCatalogue::of(*session.find<LiefGl>(LiefGl::filiale == 1));
  const QString priceFile = suppliers::deliver(suppliers::sf6(), shop.path("Lieferung"));
  const auto lensTypes = [&](const QByteArray& bytes) {
    writeFileWhole(shop.path("Lieferung/lenstype.DAT"), bytes);
    const QString table = pathWithin(alpenglas.folder(), "LensType.dbf");
    const QByteArray before = readFile(table);
    Outcome outcome;
    try {
      suppliers::importCatalogue(suppliers::sf6(), alpenglas.folder(), priceFile);
      const auto lens = alpenglas.find<LensType>(LensType::hstcodegg == "ALP150");
      outcome.taken = true;
      outcome.value = lens && (*lens)[LensType::bez] == u"Kunststoff für Kinder"
                          ? Decimal::parse((*lens)[LensType::brechzahl]).value_or(Decimal())
                          : Decimal();
    } catch (const Refusal& refusal) {
      outcome.told = refusal.message();
    }
    outcome.changed = !outcome.taken && readFile(table) != before;
    return outcome;
  };
  const auto lensType = [](const char* code, const QString& name, const char* index) {
    return QString(code + name.leftJustified(50) + "0100" + "1" + index + QString(4, ' ') + "\r\n");
  };
  const QString single = lensType("ALP149", "Einstärken", "1600");
  const QString lens = lensType("ALP150", "Kunststoff für Kinder", "1500");

  walk({
      {.name = "COM-port data file",
       .records = {"DEVICE      NIDEK LM-600P\r\n", "RSPH        -2.25\r\n", "RCYL        -0.50\r\n",
                   "RAXS        175\r\n"},
       .value = -2.25_dec,
       .file = "WALK.DAT",
       .read = comPort,
       .utf8 = "its only text, the device's name, is shown and never stored",
       .fieldTooLong = "a value runs from the thirteenth column to the end of its line",
       .impossibleDate = noDate,
       .otherSeparator = QByteArray("RSPH        -2,25\r\nRCYL        -0,50\r\nRAXS        175\r\n")},
      {.name = "frame tracer",
       .records = {"REQ=FIL\r\nTRCFMT=1;400;E;R;F\r\n", radii.chopped(4) + lastRadius + "\r\n",
                   "TRCFMT=1;400;E;L;F\r\n", radii + "\r\n", "DBL=18.00\r\n"},
       .value = 2512,
       .file = "Die Tracer-Daten",
       .read = tracer,
       .utf8 = noText,
       .fieldTooLong = "its radii follow each other without separators, so a wider one is read as the next",
       .impossibleDate = noDate,
       .otherSeparator = "its radii are whole hundredths of a millimetre",
       .noBigFile = "a trace holds at most 10000 radii a lens (80 KB): a larger count is refused before it is read"},
      {.name = "lens catalogue SF6 (lens types)",
       .records = {toWindows1252(single), toWindows1252(lens)},
       .value = 1500,
       .file = "lenstype.DAT",
       .read = lensTypes,
       .utf8 = (single + lens).toUtf8(),
       .fieldTooLong = toWindows1252(QString(single).replace(65, 6, "EINSX\r\n") + lens),
       .impossibleDate = "the lens types hold no date",
       .otherSeparator = "its numbers are hundredths written without a separator",
       .emptyIsTaken = "an empty table file is a delivery of no rows, which the import takes by design"},
  });
}

}  // namespace
