/*
 * Checks the hand-over to the ESSIBox from the stored record to the files on disk. The first tests
 * fill templates from a customer built in memory, the next ones store records and follow them
 * through essiboxSource into the document, and the last ones run the window and look at its files
 * and messages. Most expectations go through an XML reader by path, while byte comparisons cover
 * what parsing would hide, such as escaping and the character set.
 */
#include <QFile>

#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "devices/essibox/rules/essibox_export.h"
#include "devices/hub/rules/xml_path.h"
#include "devices/phoropters/rules/joia.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"
#include "support/independent_readers.h"

namespace devices {
namespace {

// Day, month, minute and second have one digit each, so a missing leading zero in a file name or
// time would show.
const QDateTime at{QDate(2025, 3, 5), QTime(14, 7, 9)};

// Reads the template from the program folder, so these tests also notice when its sample texts no
// longer match those in the code.
QByteArray deliveredTemplate(bool withData) {
  return readFile(programPath("Schnittstellen\\essibox\\" + essiboxTemplateName(withData)));
}

// The first name holds XML's special characters and a trailing blank, the last name a letter
// outside ASCII; together they exercise escaping, trimming and encoding.
Row<Stamm> customer(const QString& anrede = "Frau", const QDate& born = QDate(1961, 3, 7)) {
  return Row<Stamm>{Stamm::kd_nr.to(4711), Stamm::anrede.to(anrede), Stamm::vorname.to("Anna & <Eva> "),
                    Stamm::name.to("Müller"), Stamm::gebdat.to(born)};
}

/// What the filled template holds at a path of local names.
class Filled {
 public:
  // Picks the template by whether the source has a prescription, so the two cannot disagree.
  Filled(const EssiboxSource& source)
      : bytes_(fillEssiboxTemplate(deliveredTemplate(source.prescription.has_value()), source, at)),
        document_(XmlDocument::parse(bytes_)) {}
  const QByteArray& bytes() const { return bytes_; }
  // Returns a telling text when parsing failed, so that the expectation fails readably and no
  // empty optional is dereferenced.
  QString operator()(const QString& path) const { return document_ ? document_->text(path) : "no XML"; }
  QString far(const QString& path) const { return (*this)(exam + "ExamDistance[@No='1']/" + path); }
  QString near(const QString& path) const { return (*this)(exam + "ExamDistance[@No='2']/" + path); }

 private:
  static inline const QString exam = "/Ophthalmology/Measure/RefractionTest/Type/";
  // Must stay declared before document_, since members are initialized in the order of declaration
  // and document_ is parsed from these bytes.
  QByteArray bytes_;
  std::optional<XmlDocument> document_;
};

const QString patient = "/Ophthalmology/Common/Patient/";

/// The delivered templates lie in the shop's program folder.
class EssiboxExport : public WindowTest {};

TEST_F(EssiboxExport, FillsTheCustomerTemplateWithEscapedValuesAsUtf8) {
  const Filled filled{{customer(), std::nullopt}};
  EXPECT_EQ(filled(patient + "ID"), "4711");
  // ID and No. both carry the sample number, so both must change; the next line makes sure that no
  // occurrence is left.
  EXPECT_EQ(filled(patient + "No."), "4711");
  EXPECT_FALSE(filled.bytes().contains("999999"));
  EXPECT_EQ(filled(patient + "FirstName"), "Anna & <Eva>");
  // Looks at the raw bytes, because a parser would undo the escaping. The end tag directly behind
  // the name shows that the trailing blank was trimmed.
  EXPECT_TRUE(filled.bytes().contains("Anna &amp; &lt;Eva&gt;</nsCommon:FirstName>"));
  EXPECT_TRUE(filled.bytes().contains("M\xc3\xbcller"));
  EXPECT_EQ(filled(patient + "Sex"), "F");
  EXPECT_EQ(filled(patient + "DOB"), "1961-03-07");
  EXPECT_EQ(filled("/Ophthalmology/Common/Date"), "2025-03-05");
  EXPECT_EQ(filled("/Ophthalmology/Common/Time"), "14:07:09");
  EXPECT_TRUE(filled.bytes().contains("xmlns:nsCommon=\"" + joiaCommonNamespace.toUtf8() + "\""));
  EXPECT_EQ(essiboxDocumentName(at), "in\\EssiBox_05032025140709.xml");
}

TEST_F(EssiboxExport, SexAndBirthDate) {
  // Everything but "Herr" counts as "F", including "Firma" and an empty salutation.
  const std::pair<const char*, const char*> salutations[] = {{"Herr", "M"}, {"Frau", "F"}, {"Firma", "F"}, {"", "F"}};
  for (const auto& [anrede, sex] : salutations) {
    EXPECT_EQ(Filled({customer(anrede), std::nullopt})(patient + "Sex"), sex) << anrede;
  }
  const Row<Stamm> unborn = customer("Herr", QDate());
  // The same missing birth date takes two forms: zeros in the XML document and blanks in the
  // section for the companion program, where the name also stays unescaped.
  EXPECT_EQ(Filled({unborn, std::nullopt})(patient + "DOB"), "0-00-00");
  EXPECT_EQ(essiboxSection(unborn), (IniEntries{{"FirstName", "Anna & <Eva>"},
                                                {"LastName", "Müller"},
                                                {"DateOfBirth", "    -  -  "},
                                                {"ID", "4711"},
                                                {"ToDoStatus", "1"}}));
}

TEST_F(EssiboxExport, WritesTheCharacterSetThatTheTemplateDeclares) {
  // A small template of its own, with just the two name elements, because this test needs a
  // declared single-byte character set.
  const QByteArray single =
      "<?xml version=\"1.0\" encoding=\"windows-1252\"?><P xmlns:nsCommon=\"c\">"
      "<nsCommon:LastName>Mustermann"
      "</nsCommon:LastName><nsCommon:FirstName>Max</nsCommon:FirstName></P>";
  Row<Stamm> polish = customer();
  polish.assign({Stamm::vorname.to("Łukasz")});
  const QByteArray written = fillEssiboxTemplate(single, {polish, std::nullopt}, at);
  // In Windows-1252 the umlaut is the single byte FC, where UTF-8 would write two.
  EXPECT_TRUE(written.contains("<nsCommon:LastName>M\xfcller</nsCommon:LastName>")) << written.constData();
  // Windows-1252 has no such letter, so it appears as a reference to its code 321, and the parser
  // below turns it back into the letter.
  EXPECT_TRUE(written.contains("<nsCommon:FirstName>&#321;ukasz</nsCommon:FirstName>")) << written.constData();
  const auto parsed = XmlDocument::parse(written);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->text("/P/FirstName"), "Łukasz");
  // What XML forbids goes, even where a reference would stand for a letter.
  polish.assign({Stamm::vorname.to(QString("Scan") + QChar(0xFFFF) + "\x1D" + "Nr")});
  // The code FFFF and the control character 1D must both vanish without a trace. Python's XML
  // parser serves as a second judge, independent of our own reader; it would refuse the document
  // if either were left in.
  const QByteArray scanned = fillEssiboxTemplate(single, {polish, std::nullopt}, at);
  EXPECT_EQ(runPython("import sys, xml.etree.ElementTree as tree; "
                      "print(tree.fromstring(bytes.fromhex(sys.argv[1])).findtext('{c}FirstName'))",
                      {QString::fromLatin1(scanned.toHex())}),
            "ScanNr");

  // A character set that is not supported must end in an Error and not in a document with wrong
  // bytes.
  EXPECT_THROW(fillEssiboxTemplate("<?xml version=\"1.0\" encoding=\"EBCDIC-CP-US\"?><P/>", {polish, std::nullopt}, at),
               Error);
}

class EssiboxSources : public WindowTest {
 protected:
  /// The order number of a new order of the customer 100001.
  template <class T>
  QString stored(const std::vector<Assignment>& values) {
    Row<T> row;
    row.assign({T::kd_nr.to(100001)});
    // Applied after the customer number, so a test could override it through its own values.
    row.assign(values);
    return QString::number(session.insert(row)[T::lf_nr]);
  }
  Filled filled(const QString& source, const QString& number) {
    // Always asks for the data, so a source without a prescription counts as a failure here.
    const auto found = essiboxSource(session, source, number, true);
    // EXPECT and not ASSERT, since ASSERT needs a function that returns void. The fallback below,
    // with no markers at all, lets the test run on and report its remaining expectations.
    EXPECT_TRUE(found && found->prescription) << source.toStdString();
    return Filled(found.value_or(EssiboxSource{customer(), EssiboxMarkers{}}));
  }
};

TEST_F(EssiboxSources, SpectacleOrderWithPrismsOnlyWhenItNotesThem) {
  using A = Auftrag;
  // The values are chosen for their edges: 0.125 and 32.25 lie exactly between two roundings, and
  // "XY" is a base that has no code.
  const std::vector<Assignment> values{A::r_sph.to(-2.25_dec), A::r_cyl.to(-0.5_dec),  A::r_ax.to(175),
                                       A::r_add.to(2),         A::l_sph.to(0.125_dec), A::r_pris.to(1.5_dec),
                                       A::r_bas.to("IN"),      A::r2_pris.to(1),       A::r2_bas.to("OB"),
                                       A::l_bas.to("XY"),      A::r_visus.to(0.8_dec), A::visus.to(1),
                                       A::r_pd.to(32.25_dec),  A::l_pd.to(31.5_dec),   A::r2_visus.to(0.6_dec),
                                       A::visus2.to(0.7_dec),  A::r2_pd.to(30),        A::l2_pd.to(29.5_dec)};
  std::vector<Assignment> withPrisms = values;
  // The notation is the only difference between the two orders, so any difference in the prism
  // elements comes from it.
  withPrisms.push_back(A::prisdez.to("Prisma"));
  // The source is written in lower case here and in capitals further down; both must find the
  // order.
  const Filled prisms = filled("auftrag", stored<Auftrag>(withPrisms));
  EXPECT_EQ(prisms.far("RefractionData/R/Sph"), "-2.25");
  EXPECT_EQ(prisms.far("RefractionData/L/Sph"), "0.13");
  EXPECT_EQ(prisms.far("RefractionData/R/Axis"), "175");
  EXPECT_EQ(prisms.far("RefractionData/R/HPri"), "1.50");
  EXPECT_EQ(prisms.far("RefractionData/R/HBase"), "BI");
  EXPECT_EQ(prisms.far("RefractionData/R/VBase"), "BU");
  // An unknown base is passed on as it is, whereas IN becomes BI and OB becomes BU.
  EXPECT_EQ(prisms.far("RefractionData/L/HBase"), "XY");
  EXPECT_EQ(prisms.far("RefractionData/VD"), "12.00");
  EXPECT_EQ(prisms.far("VA/R"), "0.80");
  EXPECT_EQ(prisms.far("VA/B"), "1.00");
  // 32.25 is rounded up to 32.3. The sum in the next line, 32.25 + 31.5 = 63.75, is rounded on its
  // own to 63.8.
  EXPECT_EQ(prisms.far("PD/R"), "32.3");
  EXPECT_EQ(prisms.far("PD/B"), "63.8");
  // Far sphere -2.25 plus addition 2.
  EXPECT_EQ(prisms.near("RefractionData/R/Sph"), "-0.25");
  EXPECT_EQ(prisms.near("VA/R"), "0.60");
  EXPECT_EQ(prisms.near("VA/B"), "0.70");
  EXPECT_EQ(prisms.near("PD/B"), "59.5");
  EXPECT_EQ(prisms.near("RefractionData/VD"), "12.00");
  // The code has no marker for this element, so the value comes straight from the template and
  // must survive the filling.
  EXPECT_EQ(prisms.near("Distance"), "40.000");

  const Filled none = filled("AUFTRAG", stored<Auftrag>(values));
  EXPECT_EQ(none.far("RefractionData/R/HPri"), "");
  EXPECT_EQ(none.far("RefractionData/R/HBase"), "");
  EXPECT_EQ(none.far("RefractionData/R/VPri"), "");
  // The elements must be emptied, not left with their marker text.
  EXPECT_FALSE(none.bytes().contains("PRRH"));
}

TEST_F(EssiboxSources, RefractionEntryHasNoNearAcuityAndItsOwnBinocularText) {
  using E = Prtrefday;
  // The notation 0 stands beside a stored prism of 2, which must therefore not show up in the
  // document.
  Row<E> entry{E::refday_nr.to("E1"), E::kd_nr.to(100001), E::r_sph.to(1), E::r_add.to(1.5_dec),
               E::visbin.to(" 1,2 "), E::prisdez.to(0),    E::r_pris.to(2)};
  session.insert(entry);
  // `this->` is needed because the new variable hides the method of the same name from its own
  // initializer on.
  const Filled filled = this->filled("PRTREFDAY", "E1");
  EXPECT_EQ(filled.far("VA/B"), "1,2");
  EXPECT_EQ(filled.far("RefractionData/R/HPri"), "");
  EXPECT_EQ(filled.near("RefractionData/R/Sph"), "2.50");
  // The entry has no near acuity and no near distances; their elements are still in the template
  // but must be empty.
  EXPECT_EQ(filled.near("VA/R"), "");
  EXPECT_EQ(filled.near("PD/B"), "");
}

TEST_F(EssiboxSources, ContactLensOrderGivesItsTextsAndNoDistances) {
  using C = Cauftrag;
  // The texts mix a leading blank, a decimal point and decimal commas, as such free-text fields
  // can.
  const QString number = stored<Cauftrag>(
      {C::re_sta.to(" -3.00"), C::re_add.to("1,50"), C::re_ax2.to("90"), C::re_vis.to("0,8"), C::vbin_1.to(1)});
  const Filled filled = this->filled("CAUFTRAG", number);
  EXPECT_EQ(filled.far("RefractionData/R/Sph"), "-3.00");
  EXPECT_EQ(filled.far("RefractionData/R/Axis"), "90");
  // -3.00 plus 1,50, so the comma was read as a decimal separator. The acuity below keeps its
  // comma because it is copied and not calculated.
  EXPECT_EQ(filled.near("RefractionData/R/Sph"), "-1.50");
  EXPECT_EQ(filled.far("RefractionData/VD"), "00.00");
  EXPECT_EQ(filled.far("VA/R"), "0,8");
  EXPECT_EQ(filled.far("VA/B"), "1.00");
  EXPECT_EQ(filled.far("PD/R"), "");
  EXPECT_EQ(filled.far("RefractionData/R/HBase"), "");
}

TEST_F(EssiboxSources, OnlyAStoredRecordOfTheFourSources) {
  EXPECT_TRUE(essiboxSource(session, "stamm", "100001", false));
  // Covers a number that is not stored, an empty number, a missing order, an unknown text key, and
  // a source outside the four whose number would be valid for a customer.
  for (const auto& [source, number] : {std::pair{"STAMM", "999"}, std::pair{"STAMM", ""}, std::pair{"AUFTRAG", "1"},
                                       std::pair{"PRTREFDAY", "none"}, std::pair{"KUNDE", "100001"}}) {
    EXPECT_FALSE(essiboxSource(session, source, number, false)) << source << " " << number;
  }
}

class EssiboxHandOver : public WindowTest {
 protected:
  // Points both target folders into the test's own data folder. The companion path is wrapped in
  // blanks on purpose: the handshake file is expected under the clean path, so the window has to
  // trim the setting.
  EssiboxHandOver() {
    oSettings.KombiUr2 = dataPath("essibox") + "/";
    localIni().write("Defaults", "KombiPat2", " " + dataPath("companion") + "/ ");
  }
  QString document() const { return oSettings.KombiUr2 + "in/EssiBox_05032025140709.xml"; }
  QString handshake() const { return dataPath("companion/InterfaceControl.ini"); }
  // Keeps the clock at `at`; without it the name of the written document, which contains the time,
  // could not be predicted by document().
  FixedClock clock{at};
};

TEST_F(EssiboxHandOver, WritesTheDocumentAndTheCompanionsKeysAndNamesTheFile) {
  DoForm(windows::exportessibox, {"STAMM", "100001", false});
  ASSERT_TRUE(QFile::exists(document()));
  EXPECT_EQ(XmlDocument::parse(readFile(document()))->text(patient + "LastName"), "Huber");
  EXPECT_EQ(user.told(),
            "Daten wurden an die Essibox in die Datei\n" + QDir::toNativeSeparators(document()) + "\nübergeben");
  QFile written{handshake()};
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // Compares the whole file, so the order of the keys counts too. Line ends are unified first,
  // which leaves open which kind was written.
  EXPECT_EQ(written.readAll().replace("\r\n", "\n"),
            "[ESSIBox]\nFirstName=Franz\nLastName=Huber\nDateOfBirth=1956-03-14\nID=100001\nToDoStatus=1\n");
}

TEST_F(EssiboxHandOver, WritesNothingWithoutRecordOrTemplate) {
  DoForm(windows::exportessibox, {"AUFTRAG", "1", true});
  EXPECT_EQ(user.told(), "Es wurde kein Auftrag gefunden, \ndaher kein Export für EssiBox möglich!");

  // From here on the template folder does not exist, so the second call finds its customer but no
  // template.
  oSettings.VidIZaviduvedePath = dataPath("nothing here") + "/";
  DoForm(windows::exportessibox, {"STAMM", "100001", false});
  EXPECT_EQ(user.told(),
            "Die Datei: " + QDir::toNativeSeparators(dataPath("nothing here/essibox/EssiBox_in_stamm.xml")) +
                "\nwurde nicht gefunden!");
  // Checked after both calls: neither a missing record nor a missing template may leave a document
  // or a handshake file behind.
  EXPECT_FALSE(QFile::exists(document()));
  EXPECT_FALSE(QFile::exists(handshake()));
}

}  // namespace
}  // namespace devices
