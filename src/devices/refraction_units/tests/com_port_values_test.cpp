/*
 * Feeds short device files to readComPortValues and checks the device name, the numbers found by
 * keyword and the faults raised. Each result is one ComPortValues, whose number() gives zero for a
 * keyword the file lacks. Unusable content arrives as a FileFault that keeps place and reason
 * apart.
 */
#include "devices/refraction_units/rules/com_port_values.h"
#include "devices/hub/rules/file_faults.h"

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
      "KERLAX        90\r\n";
  const ComPortValues values = readComPortValues(file);
  EXPECT_EQ(values.device, "NIDEK LM-1800");
  EXPECT_EQ(values.number("RSPH"), -1.25_dec);
  EXPECT_EQ(values.number("RCYL"), -0.5_dec);
  EXPECT_EQ(values.number("RAXS"), 176_dec);
  EXPECT_EQ(values.number("LSPH"), 1_dec);
  EXPECT_EQ(values.number("RADD"), 0_dec) << "a keyword the file lacks";
  EXPECT_EQ(values.number("KERLAX"), 90_dec);
  // The serial number 12345 would parse as a number, yet it must stay out of the numbers.
  EXPECT_EQ(values.numbers.count("SERIALNUMBER"), 0);
}

TEST(ComPortValues, AValueThatBeginsInTheThirteenthColumnIsReadWhole) {
  // Keyword and padding fill twelve columns here, so a cut one column too late would turn -1.25
  // into 1.25 and 95 into 5.
  const ComPortValues values = readComPortValues(
      "DEVICE      NIDEK LM-1800\r\nRSPH        -1.25\r\nRAXS        95\r\nKERRR1      7.85\r\nLSPH        - 2.00\r\n");
  EXPECT_EQ(values.device, "NIDEK LM-1800");
  EXPECT_EQ(values.number("RSPH"), -1.25_dec);
  EXPECT_EQ(values.number("RAXS"), 95);
  EXPECT_EQ(values.number("KERRR1"), 7.85_dec);
  EXPECT_EQ(values.number("LSPH"), -2);
}

TEST(ComPortValues, AFileWithoutValuesOrWithAValueThatIsNoneIsRefused) {
  // A fault of the whole file has an empty place. The value cut off at "-0." has no line end and
  // is reported by its line alone, without the field.
  const struct {
    QString text, place, why;
  } cases[] = {
      {"", "", "enthält keine Gerätewerte"},
      {"DEVICE      NIDEK LM-1800\r\nSERIALNUMBER 12345\r\n", "", "enthält keine Gerätewerte"},
      {"RSPH        -1.25\r\nRADD        abc\r\n", "Zeile 2, Feld „RADD“", "ist keine Zahl („abc“)"},
      {"RSPH        -1.25\r\nRCYL        \r\n", "Zeile 2, Feld „RCYL“", "ist leer"},
      {"RSPH        -1.25\r\nRCYL        -0.", "Zeile 2", "ist noch nicht zu Ende geschrieben"},
      {"RSPH        -1,25x\r\n", "Zeile 1, Feld „RSPH“", "ist keine Zahl („-1,25x“)"},
  };
  for (const auto& [text, place, why] : cases) {
    try {
      readComPortValues(text);
      // The checks sit in the catch, so without this line a file that is wrongly accepted would
      // pass.
      ADD_FAILURE() << text.toStdString();
    } catch (const FileFault& fault) {
      EXPECT_EQ(fault.place, place) << text.toStdString();
      EXPECT_EQ(fault.why, why) << text.toStdString();
    }
  }
}

}  // namespace
}  // namespace devices
