/*
 * Checks readLensmeterFile against capture bytes built in memory, so neither a file nor a device
 * is needed. Two helpers place Humphrey values at the offsets that the reader expects; the tests
 * then vary the number of records, a missing end, a missing label and the way numbers are written.
 */
#include "devices/lensmeters/rules/lensmeter_files.h"
#include "devices/hub/rules/file_faults.h"
#include "support/test.h"

namespace devices {
namespace {

/// A Humphrey record: the label, then each eye's label with its values at the offsets the device writes.
QByteArray humphreyRecord(const QByteArray& right, const QByteArray& left) {
  const auto eye = [](QByteArray label, const QByteArray& values) {
    // The padding makes the values start 17 characters after the start of the label.
    label = label.leftJustified(17, ' ');
    return label + values;
  };
  return "\x81!LA 360 SEQ\r\n" + eye("RIGHT", right) + "\r\n" + eye("LEFT", left) + "\r\n\x04";
}

/// Sphere at 17, cylinder at 35, axis at 42 from the eye's label.
QByteArray humphreyEye(const char* sphere, const char* cylinder, const char* axis) {
  // The padded widths add up to the offsets: 17 + 18 = 35 for the cylinder and 35 + 7 = 42 for the
  // axis.
  return QByteArray(sphere).leftJustified(18, ' ') + QByteArray(cylinder).leftJustified(7, ' ') + axis;
}

TEST(Lensmeters, HumphreyGivesTheLastRecordAndKeepsOnlyThat) {
  // The earlier records differ from the last in each value checked below, so reading the wrong one
  // fails the test.
  const QByteArray first = humphreyRecord(humphreyEye("+1.00", "-0.25", "10"), humphreyEye("+1.00", "-0.25", "20"));
  const QByteArray third = humphreyRecord(humphreyEye("-2.25", "-0.75", "179.6"), humphreyEye("+0,50", "-1.00", "5"));
  const auto reading = readLensmeterFile("HUMPHREY LA 360", first + first + third);
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->values.nr_sph, -2.25_dec);
  EXPECT_EQ(reading->values.nr_cyl, -0.75_dec);
  EXPECT_EQ(reading->values.nr_ax, 179.6_dec);
  EXPECT_EQ(reading->values.nl_sph, 0.5_dec);
  EXPECT_EQ(reading->values.nl_ax, 5);
  EXPECT_EQ(reading->trimmed, third);
  EXPECT_FALSE(readLensmeterFile("HUMPHREY LA 360", "no record here"));
}

TEST(Lensmeters, ALastRecordWithoutItsEndIsStillBeingWritten) {
  const QByteArray done = humphreyRecord(humphreyEye("+1.00", "-0.25", "10"), humphreyEye("+1.00", "-0.25", "20"));
  const QByteArray nidek =
      "\x01"
      "DLM\x02IDNIDEK/LM-1000\r\n R-1.50 -0.50 90 \r\n";
  // Three ways to lack the closing byte 0x04: a second record cut after 40 bytes, amid the right
  // eye's values; a single record without its last byte; and a second Nidek record that ends
  // before it. The last element is the record number expected in the fault.
  for (const auto& [model, bytes, record] :
       {std::tuple{"HUMPHREY LA 360", done + done.left(40), 2}, std::tuple{"HUMPHREY LA 360", done.chopped(1), 1},
        std::tuple{"NIDEK LM 1000", nidek + "\x04" + nidek, 2}}) {
    try {
      readLensmeterFile(model, bytes);
      ADD_FAILURE() << model << " took a half record";
    } catch (const FileFault& fault) {
      EXPECT_TRUE(fault.stillWritten);
      EXPECT_EQ(fault.place, "Satz " + QString::number(record)) << model;
    }
  }
}

TEST(Lensmeters, AnEyeWithoutItsLabelReadsZero) {
  const QByteArray record =
      "\x01"
      "DLM\x02IDNIDEK/LM-1000\r\n R-1.50 -0.50 90 \r\n\x04";
  // The bytes "old" before the label must not turn up in the trimmed capture.
  const auto reading = readLensmeterFile("NIDEK LM 1000", "old" + record);
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->values.nr_sph, -1.5_dec);
  EXPECT_EQ(reading->values.nr_ax, 90);
  EXPECT_EQ(reading->values.nl_sph, 0);
  EXPECT_EQ(reading->trimmed, record);
}

TEST(Lensmeters, Alm700RemovesBlanksAndScheitelbrechReadsPdAndAddition) {
  const auto alm = readLensmeterFile("ALM 700", "<R> S : - 1.25 C : -0.50 A : 12\r\n<L> S : +2,00 C : 0 A : 170");
  ASSERT_TRUE(alm);
  EXPECT_EQ(alm->values.nr_sph, -1.25_dec);
  EXPECT_EQ(alm->values.nl_sph, 2);
  EXPECT_EQ(alm->values.nl_ax, 170);
  EXPECT_FALSE(alm->trimmed);

  QByteArray line = QByteArray("R: S=").leftJustified(70, ' ');
  // Each replacement is as long as the stretch it replaces, so the later offsets stay put. The
  // line has no "L: S=", hence the left sphere of 0 below.
  line.replace(5, 6, " -1.00").replace(14, 6, " -0.50").replace(23, 3, "175").replace(50, 4, "32.5");
  line.replace(59, 5, " 2.00");
  const auto old = readLensmeterFile("SCHEITELBRECH 1", line);
  ASSERT_TRUE(old);
  EXPECT_EQ(old->values.nr_sph, -1);
  EXPECT_EQ(old->values.nr_ax, 175);
  EXPECT_EQ(old->values.nr_pd, 32.5_dec);
  EXPECT_EQ(old->values.nr_add, 2);
  EXPECT_EQ(old->values.nl_sph, 0);
  EXPECT_FALSE(readLensmeterFile("UNKNOWN", line));
}

}  // namespace
}  // namespace devices
