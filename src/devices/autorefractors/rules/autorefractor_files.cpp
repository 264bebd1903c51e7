/*
 * Turns the raw files of autorefractors into a `Measurement`. `readAutorefractorFile` picks a
 * reader by the model's name; the reader looks for its device's label, cuts fields out at fixed
 * distances from it through `Labelled`, and stores them with `setEye` and `setCornea`. Where a
 * reader sets `trimmed`, it holds the bytes from the chosen record on. No value means an unknown
 * model or no fitting record, while a `FileFault` reports a record that is damaged or still
 * incomplete. `readVisionixExport` stands apart: it reads XML by path and shares only `setEye`.
 */
#include "devices/autorefractors/rules/autorefractor_files.h"

#include <QRegularExpression>
#include <QStringList>

#include "devices/hub/rules/device_values.h"
#include "devices/hub/rules/file_faults.h"
#include "devices/hub/rules/xml_path.h"

namespace devices {
namespace {

/// The text of a record from one of its labels on: fields are counted from the label's first character. A label
/// that the text lacks gives empty fields.
class Labelled {
 public:
  // The text is kept by reference, so it has to outlive this object; do not pass a temporary.
  Labelled(const QString& text, qsizetype start) : text_(text), start_(start) {}
  // A missing label gives the start -1, which `found` and `field` rely on.
  static Labelled first(const QString& text, const QString& label) { return {text, text.indexOf(label)}; }
  static Labelled last(const QString& text, const QString& label) { return {text, text.lastIndexOf(label)}; }

  bool found() const { return start_ >= 0; }
  qsizetype start() const { return start_; }
  QString field(int offset, int length) const { return found() ? text_.mid(start_ + offset, length) : QString(); }
  Decimal number(int offset, int length) const { return deviceNumber(field(offset, length)); }
  /// A number with its own sign, which may be written "+".
  Decimal signedNumber(int offset, int length) const { return deviceNumber(field(offset, length).remove('+')); }
  /// A number whose sign stands in the character before it.
  Decimal withSign(int signOffset, int length) const {
    // The sign is taken from its own place alone. With `withSign(5, 6)`, character 5 is the sign
    // and 6 to 11 are the number, so "- 1.25" gives -1.25.
    const Decimal value = number(signOffset + 1, length).abs();
    return field(signOffset, 1) == "-" ? -value : value;
  }

 private:
  const QString& text_;
  qsizetype start_;
};

/// A record of fixed places whose text ends before its last field is still being written.
void requireFieldsUpTo(const QString& text, qsizetype from, int end, qsizetype record, const QString& lastField) {
  // `end` is the offset just behind the last field: one of 3 characters at 206 needs 209
  // characters from `from` on.
  if (text.size() < from + end) throw FileFault(recordPlace(record, lastField), "fehlt noch", true);
}

struct Refraction {
  Decimal sphere, cylinder, axis;
};

// Writes into the first of the measurement's pairs; the member pointers spare a branch for each
// side.
void setEye(Measurement& values, Side side, const Refraction& refraction) {
  const EyeMembers& eye = eyeMembers(Pair::First, side);
  values.*eye.sphere = refraction.sphere, values.*eye.cylinder = refraction.cylinder;
  values.*eye.axis = refraction.axis;
}

// `axis2` is 0 for devices whose files are read with one axis only.
struct Keratometry {
  Decimal horizontal, vertical, axis, axis2;
};

void setCornea(Measurement& values, Side side, const Keratometry& cornea) {
  const bool right = side == Side::Right;
  (right ? values.nr_hor : values.nl_hor) = cornea.horizontal;
  (right ? values.nr_ver : values.nl_ver) = cornea.vertical;
  (right ? values.nr_ach : values.nl_ach) = cornea.axis;
  (right ? values.nr_ach2 : values.nl_ach2) = cornea.axis2;
}

// Refraction and cornea have a label each for either eye, and the first occurrence counts. A
// reading is returned even if the text has none of the labels.
CaptureReading auto1(const QString& text) {
  CaptureReading reading;
  for (const Side side : bothSides) {
    const bool left = side == Side::Left;
    const Labelled refraction = Labelled::first(text, left ? "S-R-L" : "S-R-R");
    const Labelled cornea = Labelled::first(text, left ? "S-K-L" : "S-K-R");
    setEye(reading.values, side,
           {refraction.number(6, 7), refraction.number(13, 7), left ? refraction.number(21, 4) : Decimal()});
    setCornea(reading.values, side, {cornea.number(6, 7), cornea.number(13, 7), left ? cornea.number(21, 4) : 0, 0});
  }
  reading.values.keratomess = !reading.values.nl_hor.isZero();
  return reading;
}

CaptureReading auto2(const QString& text) {
  CaptureReading reading;
  for (const Side side : bothSides) {
    // One label serves both refraction and cornea of an eye, so all offsets, up to 74 + 4 = 78,
    // count from it.
    const Labelled eye = Labelled::first(text, side == Side::Left ? "L S " : "R S ");
    // The sphere has its sign in a separate place, here character 5, whereas the cylinder's is
    // part of its field and may be "+".
    setEye(reading.values, side, {eye.withSign(5, 6), eye.signedNumber(14, 7), eye.number(24, 5)});
    setCornea(reading.values, side, {eye.number(35, 5), eye.number(45, 5), eye.number(74, 4), 0});
  }
  reading.values.keratomess = !reading.values.nl_hor.isZero();
  return reading;
}

// Reads the last record of the file. The label is searched in the bytes, so that the cut applies
// to the file's own content; the fields are read from the converted text.
std::optional<CaptureReading> canon(const QByteArray& bytes) {
  CaptureReading reading;
  const qsizetype last = bytes.lastIndexOf("CANON");
  if (last < 0) return std::nullopt;
  // With two or more records the older ones are cut off, from one byte before the last label. With
  // a single record `trimmed` stays unset and the whole file is read.
  if (bytes.count("CANON") >= 2) reading.trimmed = bytes.mid(std::max<qsizetype>(last - 1, 0));
  const QString text = deviceText(reading.trimmed.value_or(bytes));
  // Where the left eye's fields begin, counted from its label, the right eye's lie 15 characters further.
  for (const Side side : bothSides) {
    const bool right = side == Side::Right;
    const Labelled eye = Labelled::last(text, right ? "RIGHT" : "LEFT");
    const int shift = right ? 15 : 0;
    // The record is the last one in the file, and an eye of it whose fields end early is still being written.
    if (eye.found() && text.indexOf("CANON", eye.start()) < 0) {
      // "KER" at this place says that corneal values follow; it decides how long the record has to
      // be and whether `setCornea` is called.
      const bool withCornea = eye.field(65 + shift, 3) == "KER";
      // The limit is the end of the last field read. For the left eye that is 54 + 5 = 59, with
      // cornea 136 + 3 = 139; for the right eye 59 + 15 = 74 and 139 + 30 = 169.
      requireFieldsUpTo(text, eye.start(), withCornea ? 139 + (right ? 30 : 0) : 59 + shift, bytes.count("CANON"),
                        right ? "Achse rechts" : "Achse links");
    }
    setEye(reading.values, side, {eye.withSign(41 + shift, 5), eye.withSign(48 + shift, 5), eye.number(54 + shift, 5)});
    if (eye.field(65 + shift, 3) != "KER") continue;
    // The corneal fields lie 30 characters further for the right eye, not 15 as the refraction
    // does.
    const int more = right ? 30 : 0;
    setCornea(
        reading.values, side,
        {eye.number(98 + more, 5), eye.number(122 + more, 5), eye.number(112 + more, 3), eye.number(136 + more, 3)});
  }
  reading.values.keratomess = !reading.values.nr_hor.isZero();
  return reading;
}

// Both eyes follow one heading, and the last heading counts. The left eye's fields lie 23
// characters behind the right eye's: 21, 27 and 34 become 44, 50 and 57.
std::optional<CaptureReading> rodenstock(const QString& text) {
  const Labelled head = Labelled::last(text, "SPH   CYL    AX");
  if (!head.found()) return std::nullopt;
  CaptureReading reading;
  setEye(reading.values, Side::Right, {head.signedNumber(21, 6), head.signedNumber(27, 6), head.number(34, 4)});
  setEye(reading.values, Side::Left, {head.signedNumber(44, 6), head.signedNumber(50, 6), head.number(57, 4)});
  return reading;
}

// Works in two passes: the first checks every date in the file and the length of the last record,
// the second reads the last record of `today`. So a damaged date in an old record stops the
// reading too.
std::optional<CaptureReading> topcon7900(const QByteArray& bytes, QDate today) {
  // A record that begins with a date that is none (2026_02_31) is damaged: it would silently never be today's.
  static const QRegularExpression dated(R"((\d{4})_(\d\d)_(\d\d))");
  const QString whole = deviceText(bytes);
  qsizetype records = 0, lastStart = 0;
  for (const QRegularExpressionMatch& start : dated.globalMatch(whole)) {
    ++records;
    lastStart = start.capturedStart();
    // The pattern checks digits only, so 2026_02_31 matches and is caught by `isValid`.
    if (!QDate(start.captured(1).toInt(), start.captured(2).toInt(), start.captured(3).toInt()).isValid())
      throw FileFault(recordPlace(records, "Datum"), "ist kein Datum („" + start.captured() + "“)");
  }
  // The device writes its records one after another: the last one, of whatever day, may still be being written.
  if (records > 0) requireFieldsUpTo(whole, lastStart, 209, records, "Achse links");
  const QByteArray mark = today.toString("yyyy_MM_dd").toLatin1();
  const qsizetype start = bytes.lastIndexOf(mark);
  // Records of other days alone are no fault; there is just nothing to read for today.
  if (start < 0) return std::nullopt;
  CaptureReading reading;
  reading.trimmed = bytes.mid(start);
  const QString text = deviceText(*reading.trimmed);
  // The text begins with the date, so the offsets count from the date's first character.
  const Labelled record(text, 0);
  setEye(reading.values, Side::Right, {record.signedNumber(36, 6), record.signedNumber(42, 6), record.number(48, 3)});
  // The left eye lies 158 characters behind the right: 36 + 158 = 194. Its axis ends at 206 + 3 =
  // 209, the length demanded above.
  setEye(reading.values, Side::Left, {record.signedNumber(194, 6), record.signedNumber(200, 6), record.number(206, 3)});
  return reading;
}

// Only cuts out the last record, from its right-eye heading on; the values in the reading stay at
// their defaults.
std::optional<CaptureReading> kr8100(const QByteArray& bytes) {
  const qsizetype start = bytes.lastIndexOf("[EyeData Right]");
  if (start < 0) return std::nullopt;
  return CaptureReading{{}, bytes.mid(start)};
}

std::optional<CaptureReading> ark760(const QByteArray& bytes) {
  // The literal is split because a hex escape takes in all hex digits that follow: in "\x01DRM"
  // the D would become part of the number.
  const QByteArray label =
      "\x01"
      "DRM\x02IDNIDEK/ARK-760";
  const qsizetype start = bytes.lastIndexOf(label);
  if (start < 0) return std::nullopt;
  CaptureReading reading;
  reading.trimmed = bytes.mid(start);
  const QString text = deviceText(*reading.trimmed);
  // Checked before any field is read, so that a record still being written gives no half values.
  requireRecordEnd(text, bytes.count(label));
  for (const Side side : bothSides) {
    // The first label is enough here, since the text already begins at the last record.
    const Labelled eye = Labelled::first(text, side == Side::Right ? "OR" : "OL");
    setEye(reading.values, side, {eye.number(2, 6), eye.number(8, 6), eye.number(14, 3)});
  }
  return reading;
}

// Has to name the same models as the branches of `readAutorefractorFile`; a name only listed here
// would count as built in but never be read.
const QStringList builtIn{"AUTO 1",       "AUTO 2",        "CANON RK-3",    "RODENSTOCK CX 500",
                          "TOPCON 7900P", "TOPC. KR8100P", "NIDEK ARK-760A"};

}  // namespace

bool isBuiltInAutorefractor(const QString& model) {
  // Compared by the beginning, so a model name with an addition behind it still matches.
  return std::ranges::any_of(builtIn, [&](const QString& name) { return model.startsWith(name); });
}

std::optional<CaptureReading> readAutorefractorFile(const QString& model, const QByteArray& bytes, QDate today) {
  if (model.startsWith("AUTO 1")) return auto1(deviceText(bytes));
  if (model.startsWith("AUTO 2")) return auto2(deviceText(bytes));
  if (model.startsWith("CANON RK-3")) return canon(bytes);
  if (model.startsWith("RODENSTOCK CX 500")) return rodenstock(deviceText(bytes));
  if (model.startsWith("TOPCON 7900P")) return topcon7900(bytes, today);
  if (model.startsWith("TOPC. KR8100P")) return kr8100(bytes);
  if (model.startsWith("NIDEK ARK-760A")) return ark760(bytes);
  return std::nullopt;
}

// Gives no value only when the bytes cannot be parsed as XML. Corneal values are not read.
std::optional<Measurement> readVisionixExport(const QByteArray& bytes) {
  const auto document = XmlDocument::parse(bytes);
  if (!document) return std::nullopt;
  Measurement values;
  const QString base = "/optic/optometry/objective_mesurement/measure_WF/";
  for (const Side side : bothSides) {
    // For the right eye's sphere the path ends in "measure_WF/wf_right/Photopic/sphere".
    const QString eye = base + (side == Side::Right ? "wf_right" : "wf_left") + "/Photopic/";
    setEye(values, side,
           {deviceNumber(document->text(eye + "sphere")), deviceNumber(document->text(eye + "cylinder")),
            deviceNumber(document->text(eye + "axis"))});
  }
  return values;
}

}  // namespace devices
