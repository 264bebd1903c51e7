/*
 * Turns the bytes of a lensmeter's capture file into a measurement, with a fixed layout for each
 * built-in model. readLensmeterFile picks the branch by the start of the model name: two models
 * write separate records, of which the last is taken and must be complete, while the other two are
 * read by label from the whole text. Values are found by their offset from an eye's label and go
 * to the right or left members through eyeMembers.
 */
#include "devices/lensmeters/rules/lensmeter_files.h"

#include <QStringList>

#include "core/paths.h"
#include "devices/hub/rules/device_values.h"
#include "devices/hub/rules/file_faults.h"

namespace devices {
namespace {

/// Where a model finds an eye's values: the label, and offset and length of sphere, cylinder and axis.
struct EyeLayout {
  // Offsets count from the start of the label, not from its end: "R: S=" has 5 characters, so a
  // sphere at offset 5 follows it directly.
  QString label;
  int sphere, sphereLength, cylinder, cylinderLength, axis, axisLength;
};

void readEye(const QString& text, const EyeLayout& layout, Measurement& values, Side side) {
  const EyeMembers& eye = eyeMembers(Pair::First, side);
  const auto number = [&](int offset, int length) {
    return deviceNumber(labelledField(text, layout.label, offset, length));
  };
  values.*eye.sphere = number(layout.sphere, layout.sphereLength);
  values.*eye.cylinder = number(layout.cylinder, layout.cylinderLength);
  values.*eye.axis = number(layout.axis, layout.axisLength);
}

std::optional<CaptureReading> lastRecordOf(const QByteArray& bytes, const QByteArray& labelBytes,
                                           const EyeLayout& right, const EyeLayout& left) {
  // The label is decoded in the same way as the file, so that a byte such as 0x81 becomes the same
  // character in both.
  const QString record = lastRecord(deviceText(bytes), deviceText(labelBytes));
  if (record.isEmpty()) return std::nullopt;
  // An unfinished last record ends the reading here with a FileFault. The number of labels is also
  // the number of that record, which the fault reports.
  requireRecordEnd(record, bytes.count(labelBytes));
  CaptureReading reading;
  readEye(record, right, reading.values, Side::Right);
  readEye(record, left, reading.values, Side::Left);
  reading.trimmed = bytes.mid(bytes.lastIndexOf(labelBytes));
  return reading;
}

std::optional<CaptureReading> scheitelbrech1(const QString& text) {
  CaptureReading reading;
  for (const Side side : bothSides) {
    const QString label = side == Side::Right ? "R: S=" : "L: S=";
    readEye(text, {label, 5, 6, 14, 6, 23, 3}, reading.values, side);
    const EyeMembers& eye = eyeMembers(Pair::First, side);
    reading.values.*eye.pd = deviceNumber(labelledField(text, label, 50, 4));
    reading.values.*eye.addition = deviceNumber(labelledField(text, label, 59, 5));
  }
  return reading;
}

std::optional<CaptureReading> alm700(const QString& text) {
  CaptureReading reading;
  for (const Side side : bothSides) {
    const QString segment = labelledField(text, side == Side::Right ? "<R>" : "<L>", 0, 90);
    const auto number = [&](const QString& label) {
      // The device may put a blank between sign and digits: "S : - 1.25" gives the 7 characters "
      // - 1.25", which become "-1.25".
      return deviceNumber(labelledField(segment, label, 3, 7).remove(' '));
    };
    const EyeMembers& eye = eyeMembers(Pair::First, side);
    reading.values.*eye.sphere = number("S :");
    reading.values.*eye.cylinder = number("C :");
    reading.values.*eye.axis = number("A :");
  }
  return reading;
}

// Each name here needs its own branch in readLensmeterFile. Names are compared as prefixes and
// with their letter case.
const QStringList builtIn{"SCHEITELBRECH 1", "HUMPHREY LA 360", "NIDEK LM 1000", "ALM 700"};

}  // namespace

bool isBuiltInLensmeter(const QString& model) {
  return std::ranges::any_of(builtIn, [&](const QString& name) { return model.startsWith(name); });
}

QString lensmeterFile(const QString& model, const QString& path) {
  if (model.startsWith("ALM 700")) return pathWithin(resolveFolder(path.trimmed()), "comdata.dat");
  return resolvePath(path.trimmed());
}

std::optional<CaptureReading> readLensmeterFile(const QString& model, const QByteArray& bytes) {
  if (model.startsWith("SCHEITELBRECH 1")) return scheitelbrech1(deviceText(bytes));
  if (model.startsWith("HUMPHREY LA 360")) {
    return lastRecordOf(bytes, "\x81!LA 360 SEQ", {"RIGHT", 17, 10, 35, 10, 42, 10}, {"LEFT", 17, 6, 35, 6, 42, 3});
  }
  if (model.startsWith("NIDEK LM 1000")) {
    // The literal is split because D is a hex digit: written in one piece, the escape would
    // swallow it as \x01D.
    return lastRecordOf(bytes,
                        "\x01"
                        "DLM\x02IDNIDEK/LM-1000",
                        {" R", 2, 6, 8, 6, 14, 3}, {" L", 2, 6, 8, 6, 14, 3});
  }
  if (model.startsWith("ALM 700")) return alm700(deviceText(bytes));
  return std::nullopt;
}

}  // namespace devices
