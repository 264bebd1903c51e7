/*
 * Checks the way out to the devices: the start window writes the customer into the file that the
 * chosen device reads. Each test sets the device and the customer's data, calls `send()` and
 * compares the files in the exchange folder byte by byte or through another reader. The rod exam
 * file is built by calling its functions directly. The window may also write to the customer's
 * row, so the tests read that row afresh after each call.
 */
#include <QFile>
#include <QtEndian>

#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/auftrag.h"
#include "devices/keratographs/rules/topographer_files.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"
#include "support/folders.h"
#include "support/hostile_names.h"
#include "support/independent_readers.h"

namespace devices {
namespace {

constexpr OrderRef spectacles{OrderKind::Spectacles, 100009};

// The customer is the one of the spectacles order, so that a test can send with or without that
// order.
class Topographers : public WindowTest {
 protected:
  Topographers() {
    oSettings.KeratometerPath = dataPath("topographer") + "/";
    // Both folder settings point to one place, where `file()` looks for the results.
    oSettings.KeratometerUrl = oSettings.KeratometerPath;
    QDir().mkpath(oSettings.KeratometerPath);
    kd_nr = session.find<Auftrag>(Auftrag::lf_nr == spectacles.lf_nr).value()[Auftrag::kd_nr];
    change({Stamm::name.to("Huber"), Stamm::vorname.to("Anna"), Stamm::gebdat.to(QDate(1961, 3, 24)),
            Stamm::gesch.to(2), Stamm::guid.to("")});
  }
  // Reads the row anew before changing it; a row kept from earlier would write back an old
  // identifier over the one the window has stored.
  void change(const std::vector<Assignment>& values) {
    Row<Stamm> row = customer();
    row.assign(values);
    session.update(row);
  }
  Row<Stamm> customer() { return session.find<Stamm>(Stamm::kd_nr == kd_nr).value(); }
  void send(OrderRef order = {}) { DoForm(windows::kergraphstart, {kd_nr, order}); }
  // Absent files give "missing", which keeps them apart from files that exist but are empty.
  QByteArray file(const QString& name) {
    QFile file{oSettings.KeratometerPath + name};
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
  }
  qint64 kd_nr = 0;
};

TEST_F(Topographers, OculusKeratographsGetTheirCodeAndStartInTheirFolder) {
  oSettings.KeratometerSystem = "KERATOGRAPH 4";
  // Both the program and the birth date are lacking, and the message about the program comes
  // first.
  oSettings.KeratometerSoft = dataPath("no-such-program");
  change({Stamm::gebdat.to(QDate())});
  send();
  EXPECT_THAT(user.told(), HasText("ist nicht vorhanden.\nStart der Keratographensoftware daher nicht möglich!"));

  oSettings.KeratometerSoft = sourcePath("tests/standins/record_call.py");
  send();
  EXPECT_EQ(user.told(), "Ohne gültigem Geburtsdatum ist ein Start der Keratographensoftware nicht möglich!");
  // The refusal comes before anything is written.
  EXPECT_EQ(file("default.pat"), "missing");

  change({Stamm::gebdat.to(QDate(1961, 3, 24))});
  oSettings.KeratoGebdatYearLen = 4;
  oSettings.KeratometerStart = 1;
  send();
  // Five lines, each ended by a line break: name, first name, birth date, customer number and
  // device code.
  const QByteArray expected = "Huber\r\nAnna\r\n24.03.1961\r\n" + QByteArray::number(kd_nr) + "\r\n10\r\n";
  EXPECT_EQ(file("default.pat"), expected);
  EXPECT_EQ(file("defaulx.pat"), expected);
  EXPECT_EQ(file("call.txt"), "");

  oSettings.KeratometerSystem = "EASYGRAPH";
  oSettings.KeratoGebdatYearLen = 2;
  oSettings.KeratometerStart = 0;
  send();
  // A year length of 2 shortens 1961 to 61, and the code changes with the device and the start
  // setting.
  EXPECT_TRUE(file("default.pat").endsWith("24.03.61\r\n" + QByteArray::number(kd_nr) + "\r\n31\r\n"));
  EXPECT_EQ(oculusDeviceCode("KERATOGRAPH 5M", 0), "30");
  // A device without a code of its own gets "0".
  EXPECT_EQ(oculusDeviceCode("OCULUSPV", 1), "0");
}

TEST_F(Topographers, RodExamFileHasItsFixedLayout) {
  // The name holds path characters and the first name is longer than its field, to test both the
  // cutting and the file name.
  change({Stamm::name.to("Ober/../Huber"), Stamm::vorname.to(QString(40, 'x')), Stamm::gebdat.to(QDate(1900, 1, 1)),
          Stamm::gesch.to(1), Stamm::plz.to("4020")});
  const Row<Stamm> row = customer();
  const QByteArray exam = rodExamFile(row);
  ASSERT_EQ(exam.size(), 315);
  // The length is given because the header holds zero bytes, at which a plain C string would end.
  EXPECT_EQ(exam.left(28), QByteArray("KTech20 exported exam\r\n\x1A\xE8\x03\x00\x00", 28));
  // The name field is 50 bytes wide: 15 for "Ober/../Huber, " leave 35 of the 40 letters.
  EXPECT_EQ(exam.mid(28, 50), "Ober/../Huber, " + QByteArray(35, 'x'));
  EXPECT_EQ(exam.mid(78, 2), "\xFF\xFF");
  // The birth date as a count of days: 1 January 1900 is 2.0, so day 0 is 30 December 1899.
  EXPECT_EQ(qFromLittleEndian<double>(exam.constData() + 80), 2.0);
  // Short texts are filled with spaces to the width of their field, here 10.
  EXPECT_EQ(exam.mid(253, 10), "4020      ");
  EXPECT_EQ(exam.right(2), QByteArray(2, '\0'));
  // The slashes are gone from the file name, so it cannot lead to another folder. The first name
  // is not cut here.
  EXPECT_EQ(rodExamName(row), "Ober.Huber_" + QString(40, 'x') + ".exm");
}

TEST_F(Topographers, MedmontKeepsANewKeyEvenWhenRefusedAndFlagsTheImport) {
  oSettings.KeratometerSystem = "MEDMONT MERIDIA";
  change({Stamm::gebdat.to(QDate())});
  send();
  EXPECT_EQ(user.told(), "Ohne gültigem Geburtsdatum ist ein Start der Keratographensoftware nicht möglich!");
  const QString guid = customer()[Stamm::guid];
  // 32 hexadecimal digits, four hyphens and two braces make 38. The identifier is stored although
  // the start was refused.
  EXPECT_EQ(guid.size(), 38);
  EXPECT_EQ(file("MedmontExport.mxf"), "missing");

  change({Stamm::gebdat.to(QDate(1961, 3, 24)), Stamm::name.to("Huber & Söhne")});
  send();
  // The ampersand must be escaped and the umlaut written as two UTF-8 bytes. The second call uses
  // the identifier stored by the first.
  const QByteArray expected =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
      "<MedmontStudioExportFile version=\"3\">\r\n\t<Patient version=\"3\">\r\n"
      "\t\t<ID>" +
      guid.toUtf8() +
      "</ID>\r\n\t\t<DataVersion>1</DataVersion>\r\n"
      "\t\t<LegacyID>" +
      QByteArray::number(kd_nr) +
      "</LegacyID>\r\n"
      "\t\t<LastName>Huber &amp; S\xC3\xB6hne</LastName>\r\n\t\t<MiddleName></MiddleName>\r\n"
      "\t\t<FirstName>Anna</FirstName>\r\n\t\t<Title></Title>\r\n"
      "\t\t<BirthDate>03/24/1961</BirthDate>\r\n\t\t<Sex>Female</Sex>\r\n"
      "\t\t<Comments></Comments>\r\n\t\t<Tags></Tags>\r\n"
      "\t</Patient>\r\n</MedmontStudioExportFile>\r\n";
  EXPECT_EQ(file("MedmontExport.mxf"), expected);
  EXPECT_EQ(iniFileAt(oSettings.KeratometerPath + "Einstellungen.ini").value("Medmont", "start"), "import");
  EXPECT_EQ(customer()[Stamm::guid], guid);
}

TEST_F(Topographers, EveryNameLeavesThePatientFilesReadable) {
  oSettings.KeratometerSoft = sourcePath("tests/standins/record_call.py");
  oSettings.KeratoGebdatYearLen = 4;
  // Adds control characters, which XML 1.0 does not allow, and accents that stand as separate
  // combining characters.
  const QStringList names = hostileNames + QStringList{"Scan\x1DNummer\x04", "Rene\u0301\x1DMu\u0308ller"};
  QStringList written;
  for (const QString& name : names) {
    change({Stamm::name.to(name), Stamm::vorname.to("Anna")});
    oSettings.KeratometerSystem = "KERATOGRAPH 4";
    send();
    oSettings.KeratometerSystem = "MEDMONT MERIDIA";
    send();
    // The files have fixed names, so each pair is moved to a numbered stem before the next name
    // overwrites it.
    const QString stem = oSettings.KeratometerPath + QString::number(written.size());
    QFile::rename(oSettings.KeratometerPath + "default.pat", stem + ".pat");
    QFile::rename(oSettings.KeratometerPath + "MedmontExport.mxf", stem + ".mxf");
    written << stem;
  }
  // Python reads the files independently of the code that wrote them. `newline=''` keeps the line
  // ends as they are, and `repr` keeps each name on one output line.
  const QStringList read = runPython(R"(
import sys, xml.etree.ElementTree as tree
for stem in sys.argv[1:]:
    lines = open(stem + '.pat', encoding='cp1252', newline='').read().split('\r\n')
    patient = tree.parse(stem + '.mxf').find('Patient')
    print(len(lines), lines[1], lines[2], patient.findtext('FirstName'), repr(patient.findtext('LastName')))
)",
                                     written)
                               .split('\n');
  ASSERT_EQ(read.size(), names.size());
  for (qsizetype index = 0; index < names.size(); ++index)
    EXPECT_TRUE(read[index].startsWith("6 Anna 24.03.1961 Anna '")) << read[index];
  // The control character has become a space, and each letter with its combining accent a single
  // character that cp1252 can hold.
  EXPECT_EQ(read.last(), "6 Anna 24.03.1961 Anna 'René Müller'");
}

TEST_F(Topographers, KeratronScoutGetsItsCommandFileWithTheShownOrder) {
  oSettings.KeratometerSystem = "KERATRON SCOUT";
  Row<Auftrag> order = session.find<Auftrag>(Auftrag::lf_nr == spectacles.lf_nr).value();
  order.assign({Auftrag::r_sph.to(2), Auftrag::r_cyl.to(-0.5_dec), Auftrag::r_ax.to(5), Auftrag::l_sph.to(-1.25_dec),
                Auftrag::l_cyl.to(0), Auftrag::l_ax.to(180)});
  session.update(order);
  // With no sex stored, the salutation decides: "Frau" gives W, an empty one further down gives M.
  change({Stamm::gesch.to(0), Stamm::anrede.to("Frau"), Stamm::plz.to("4020"), Stamm::ort.to("Linz"),
          Stamm::strasse.to("Hauptplatz 1")});
  send(spectacles);
  const IniFile scout = iniFileAt(oSettings.KeratometerPath + "DB2Scout.ini");
  EXPECT_EQ(scout.value("Patient data", "Sex"), "W");
  EXPECT_EQ(scout.value("Patient data", "DOB"), "03/24/1961");
  EXPECT_EQ(scout.value("Patient data", "Address"), "4020 Linz, Hauptplatz 1");
  // Lenses have two decimals and a point, axes none.
  EXPECT_EQ(scout.value("Patient data", "OD Sphere"), "2.00");
  EXPECT_EQ(scout.value("Patient data", "OD Cylinder"), "-0.50");
  EXPECT_EQ(scout.value("Patient data", "OD Axis"), "5");
  EXPECT_EQ(scout.value("Patient data", "OS Axis"), "180");
  EXPECT_EQ(scout.value("Command", "Status"), "1");
  EXPECT_EQ(scout.value("Command", "StartScout"), "1");

  change({Stamm::anrede.to("")});
  send();
  // The same `scout` object shows the new value, so it reads the file again.
  EXPECT_EQ(scout.value("Patient data", "Sex"), "M");
  // Without an order the key stays but is empty; the 2.00 of the earlier order must not remain for
  // this patient.
  EXPECT_TRUE(scout.read().entries("Patient data").contains({"OD Sphere", ""}));
}

}  // namespace
}  // namespace devices
