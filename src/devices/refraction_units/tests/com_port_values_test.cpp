#include "devices/refraction_units/rules/com_port_values.h"

#include "support/test.h"

namespace devices {
namespace {

TEST(ComPortValues, KeywordsInAnyCaseAndTheLastLineWins) {
  const QString file =
      "DEVICE      NIDEK LM-1800\r\n"
      "SERIALNUMBER 12345\r\n"
      "rsph         -1.25\r\n"
      "RCYL         -0.50\r\n"
      "RAXS          176\r\n"
      "LSPH         +0.75\r\n"
      "LSPH         +1.00\r\n"
      "RADD         abc\r\n"
      "KERLAX        90";
  const ComPortValues values = readComPortValues(file);
  EXPECT_EQ(values.device, "NIDEK LM-1800");
  EXPECT_EQ(values.number("RSPH"), -1.25_dec);
  EXPECT_EQ(values.number("RCYL"), -0.5_dec);
  EXPECT_EQ(values.number("RAXS"), 176_dec);
  EXPECT_EQ(values.number("LSPH"), 1_dec);
  EXPECT_EQ(values.number("RADD"), 0_dec);
  EXPECT_EQ(values.number("KERLAX"), 90_dec);
  EXPECT_EQ(values.numbers.count("SERIALNUMBER"), 0);
  EXPECT_EQ(readComPortValues("").device, "");
}

}  // namespace
}  // namespace devices
