/*
 * Checks the patient files that the autosystemstart window writes and whether it then starts the
 * device's program. The fixture points the settings at a test folder, puts a recording script in
 * the program's place and gives a known customer fixed data. Each test changes settings or
 * customer, calls send() and looks at the files or at the message to the user.
 */
#include "devices/refraction_units/rules/oculus_patient.h"

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "devices/refraction_units/rules/exchange_texts.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"
#include "support/folders.h"
#include "support/hostile_names.h"
#include "support/independent_readers.h"

namespace devices {
namespace {

constexpr qint64 huber = 100001;

TEST(OculusPatient, GenderComesFromTheCodeThenTheSalutation) {
  struct Case {
    int gesch;
    QString anrede, word;
  };
  // Codes 1 and 2 decide alone, even against the salutation. With 0 the salutation is compared
  // exactly, so "herr" in lower case gives "Unknown".
  for (const Case& c : std::vector<Case>{{0, "Herr", "Male"},
                                         {0, "Frau", "Female"},
                                         {0, "herr", "Unknown"},
                                         {2, "Herr", "Female"},
                                         {1, "Frau", "Male"},
                                         {0, "", "Unknown"}})
    EXPECT_EQ(genderWord(c.gesch, c.anrede), c.word) << c.gesch << " " << c.anrede;
}

class AutosystemStart : public WindowTest {
 protected:
  AutosystemStart() {
    oSettings.AutoSystem = "Oculus Myopia Master";
    oSettings.AutoPath = dataPath("oculus") + "/";
    QDir().mkpath(oSettings.AutoPath);
    oSettings.AutoSoftware = oSettings.AutoPath + "myopia master";
    copyFile(sourcePath("tests/standins/record_call.py"), oSettings.AutoSoftware);
    // The copied script stands in for a program and needs the right to be executed.
    QFile::setPermissions(oSettings.AutoSoftware, QFile::ReadOwner | QFile::ExeOwner);
    // These two settings give the short year "61" and the identifier "35" in the expected file.
    oSettings.KeratoGebdatYearLen = 2;
    oSettings.topokennung = 0;
    Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == huber).value();
    // The blank after the name tests the trimming, the umlaut tests the encoding, and gender 0
    // leaves "Male" to the salutation.
    customer.assign({Stamm::name.to("Hüber "), Stamm::vorname.to("Franz"), Stamm::gesch.to(0), Stamm::anrede.to("Herr"),
                     Stamm::gebdat.to(QDate(1961, 3, 7))});
    session.update(customer);
  }
  void send() { DoForm(windows::autosystemstart, {huber}); }
  QByteArray patient(const char* name) const { return readFile(oSettings.AutoPath + name); }
};

TEST_F(AutosystemStart, BothPatientFilesHoldTheCustomer) {
  // With 0 the files are written but the program is not started, so there must be no call.txt.
  oSettings.AutoStart = 0;
  send();
  // The literal is split after \xfc, the Windows-1252 byte of "ü", because the "b" and "e" that
  // follow are hex digits and would be read as part of the escape.
  const QByteArray expected =
      "H\xfc"
      "ber\r\nFranz\r\n07.03.61\r\n100001\r\n35\r\n\r\n\r\n\r\n\r\n\r\n\r\nMale";
  EXPECT_EQ(patient("default.pat"), expected);
  EXPECT_EQ(patient("defaulx.pat"), expected);
  EXPECT_FALSE(QFile::exists(oSettings.AutoPath + "call.txt"));

  oSettings.KeratoGebdatYearLen = 4;
  oSettings.topokennung = 1;
  oSettings.AutoStart = 1;
  send();
  // Splitting at the line feed leaves the CR on each part. Parts 2 to 4, counted from 0, are the
  // birth date, the customer number and the identifier.
  EXPECT_EQ(patient("default.pat").split('\n').mid(2, 3).join('\n'), "07.03.1961\r\n100001\r\n0\r");
  EXPECT_TRUE(QFile::exists(oSettings.AutoPath + "call.txt"));
}

TEST_F(AutosystemStart, AnyNameKeepsTheTwelveLines) {
  oSettings.AutoStart = 0;
  QStringList written;
  // Each name goes into both name fields, as either one could bring in a line break and shift the
  // lines after it.
  for (const QString& name : hostileNames) {
    Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == huber).value();
    customer.assign({Stamm::name.to(name), Stamm::vorname.to(name)});
    session.update(customer);
    send();
    // The next send() writes default.pat again, so each result is moved to a name of its own:
    // 0.pat, 1.pat and so on.
    written << oSettings.AutoPath + QString::number(written.size()) + ".pat";
    QFile::rename(oSettings.AutoPath + "default.pat", written.last());
  }
  // newline='' stops Python from translating line ends, so the split sees the CR LF pairs as they
  // were written.
  const QString read = runPython(R"(
import sys
for path in sys.argv[1:]:
    lines = open(path, encoding='cp1252', newline='').read().split('\r\n')
    print(len(lines), lines[2], lines[3], lines[11])
)",
                                 written);
  EXPECT_EQ(read, QStringList(hostileNames.size(), "12 07.03.61 100001 Male").join('\n'));
}

TEST_F(AutosystemStart, RefusalsWriteNothing) {
  Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == huber).value();
  // The birth date stays invalid for the two later steps as well.
  customer.set(Stamm::gebdat, QDate());
  session.update(customer);
  send();
  EXPECT_EQ(user.told(), "Ohne gültigem Geburtsdatum ist ein Start der AutoSoftware nicht möglich!");
  oSettings.AutoSoftware = oSettings.AutoPath + "missing.exe";
  send();
  EXPECT_THAT(user.told(), HasText("missing.exe ist nicht vorhanden."));
  // For this system the window does nothing and says nothing, although birth date and program are
  // still unusable.
  oSettings.AutoSystem = "NIDEK ARK-760A";
  send();
  EXPECT_EQ(user.told(), "");
  EXPECT_FALSE(QFile::exists(oSettings.AutoPath + "default.pat"));
}

}  // namespace
}  // namespace devices
