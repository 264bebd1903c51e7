/*
 * Tests the reading of the keratograph's result file and the sheet window that imports it. The
 * `KeratronFile` tests work on text in memory, with no window or folder. The `KeratronSheet` tests
 * open the real dialog for one customer whose data match the default result file, and compare the
 * window with the stored records. The fixture points the global settings at a test folder, so a
 * test that changes a setting halfway has to put it back before it goes on.
 */
#include <QTabBar>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/devices/keratron.h"
#include "devices/keratographs/rules/topographer_results.h"
#include "devices/keratron/rules/keratron_file.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"
#include "support/folders.h"

namespace devices {
namespace {

using K = Keratron;

/// A result file as the keratograph program writes it, with some keys in other letter case.
QString resultFile(const QString& name = "Hub", const QString& firstName = "Anna", const QString& born = "24.03.1961") {
  // The odd values are there on purpose: a remark of 300 letters, a day that does not exist, a
  // number with a letter behind it, and letters in place of a number. Many keys are left out
  // altogether. The four texts go into one `arg` call, which replaces them in a single pass, so a
  // percent sign in a name is not taken for a placeholder.
  return QString(
             "[Patient data]\r\nName=%1\r\nVorname=%2\r\nGeburtstag=%3\r\nGeschlecht=weiblich\r\n"
             "Adresse=1010 Wien, Ring 1\r\nkundennummer=4711\r\nBemerkung=%4\r\nSphaere rechts=-1.25\r\n"
             "Achse links=175\r\nHSA rechts=12\r\n"
             "[Test Data OD]\r\nTest Number=17\r\nTest Date=12.03.2025\r\nTest Time=09:30:12\r\n"
             "simk flat mm=7.85\r\nSimK flat ax=12\r\nSimK Steep e=0.45\r\nSimK flat Q=-0.2\r\n"
             "CLMI_Screening_Color=gruen\r\n"
             "[Test Data OS]\r\nTest Date=31.02.2024\r\nSimK flat mm=7.9x\r\nSimK steep ax=ab\r\n")
      .arg(name, firstName, born, QString(300, 'b'));
}

IniText parsed(const QString& text) { return IniText(text); }

TEST(KeratronFile, EveryKeyFillsAFieldOfItsOwn) {
  // A set drops duplicates, so two keys that fill the same field would leave 73 names here. The
  // table has 77 fields, and the three without a key are those the order supplies. A new column
  // without a key makes the count of 77 fail.
  std::set<QString> fields;
  for (const KeratronKey& key : keratronKeys()) fields.insert(key.field.name);
  EXPECT_EQ(keratronKeys().size(), 74);
  EXPECT_EQ(fields.size(), 74);
  EXPECT_EQ(tableOf<Keratron>()->fields().size(), 77);
  for (const char* own : {"kd_nr", "lf_nr", "filiale"}) EXPECT_FALSE(fields.contains(own)) << own;
}

TEST(KeratronFile, ValuesByTheirForm) {
  Row<Keratron> record;
  takeKeratronValues(parsed(resultFile()), record);
  EXPECT_EQ(record[K::ktname], "Hub");
  EXPECT_EQ(record[K::ktgebdat], QDate(1961, 3, 24));
  EXPECT_EQ(record[K::ktkdnr], 4711);
  // The remark has 300 letters in the file, and the field keeps 255 of them.
  EXPECT_EQ(record[K::ktbemerk].size(), 255);
  EXPECT_EQ(record[K::sph_r], -1.25_dec);
  EXPECT_EQ(record[K::ax_l], 175);
  EXPECT_EQ(record[K::testnr_r], 17);
  EXPECT_EQ(record[K::testda_r], QDate(2025, 3, 12));
  EXPECT_EQ(record[K::testti_r], "09:30:12");
  EXPECT_EQ(record[K::skfmm_r], 7.85_dec);
  EXPECT_EQ(record[K::skse_r], 0.45_dec);
  EXPECT_EQ(record[K::skfo_r], -0.2_dec);
  EXPECT_EQ(record[K::cls_co_r], "gruen");
  // The left eye holds the broken values: "31.02.2024" is no calendar day and gives an empty date,
  // "7.9x" is read up to the letter, and "ab" gives 0.
  EXPECT_EQ(record[K::testda_l], QDate());
  EXPECT_EQ(record[K::skfmm_l], 7.9_dec);
  EXPECT_EQ(record[K::sksax_l], 0);
}

TEST(KeratronFile, PatientCheck) {
  // Each row is what the file says, held against the customer "Hubmann ", "Anna Maria", born
  // 24.03.1961. The file's names need only be the beginning of the customer's, so "Hub" and even
  // an empty name fit, while the longer "Hubmanns" does not. Letter case counts, blanks around a
  // name do not. The birth date must be the same day, with or without a leading zero in the month.
  for (const auto& [name, firstName, born, fits] :
       std::vector<std::tuple<QString, QString, QString, bool>>{{"Hub", "Anna", "24.03.1961", true},
                                                                {" Hubmann ", "", "24.03.1961", true},
                                                                {"", "", "24.03.1961", true},
                                                                {"Hubmanns", "Anna", "24.03.1961", false},
                                                                {"hubmann", "Anna", "24.03.1961", false},
                                                                {"Hubmann", "Maria", "24.03.1961", false},
                                                                {"Hubmann", "Anna", "25.03.1961", false},
                                                                {"Hubmann", "Anna", "", false},
                                                                {"Hubmann", "Anna", "24.3.1961", true}}) {
    EXPECT_EQ(scoutBelongsTo(scoutPatient(parsed(resultFile(name, firstName, born))), "Hubmann ", "Anna Maria",
                             QDate(1961, 3, 24)),
              fits)
        << name.toStdString() << "/" << firstName.toStdString() << "/" << born.toStdString();
  }
  // A birth date that is no date reads as none, and so fits only a customer without one.
  const ScoutPatient noDate = scoutPatient(parsed(resultFile("Hub", "Anna", "31.02.1961")));
  EXPECT_TRUE(scoutBelongsTo(noDate, "Hubmann", "Anna", QDate()));
  EXPECT_FALSE(scoutBelongsTo(noDate, "Hubmann", "Anna", QDate(1961, 3, 24)));
}

// Has to be a customer of the test data, since the fixture takes the found row without checking
// for an empty result.
constexpr qint64 huber = 100001;
constexpr OrderRef lenses{OrderKind::ContactLenses, 1000001};

class KeratronSheet : public WindowTest {
 protected:
  KeratronSheet() {
    oSettings.KeratometerSystem = "KERATRON";
    // The slash at the end is needed because the tests append file names directly to this setting.
    // Import and export share one folder here, so "DB2Scout.ini" appears beside the result file.
    oSettings.KeratometerUrl = dataPath("keratron") + "/";
    oSettings.KeratometerPath = oSettings.KeratometerUrl;
    QDir().mkpath(oSettings.KeratometerUrl);
    Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == huber).value();
    // Chosen to fit the default result file: "Hub" begins "Huber", and first name and birth date
    // are the same, so deliver() without a text passes the patient check. The blank after the
    // postal code shows that the address is put together without it.
    customer.assign({Stamm::name.to("Huber"), Stamm::vorname.to("Anna"), Stamm::gebdat.to(QDate(1961, 3, 24)),
                     Stamm::plz.to("1010 "), Stamm::ort.to("Wien"), Stamm::strasse.to("Ring 1")});
    session.update(customer);
  }
  /// Works in the sheet of the customer and this order, and closes it.
  void onSheet(const std::function<void(Screen)>& work, OrderRef order = lenses) {
    // The work is registered before DoForm() opens the window, so that it is in place when the
    // dialog appears. The sheet is closed here and not in the single tests.
    user.inDialog("wKeratron", [&](Screen sheet) {
      work(sheet);
      sheet.close();
    });
    DoForm(windows::keratron, {huber, order});
  }
  std::vector<Row<Keratron>> records() { return session.rows<Keratron>(K::kd_nr == huber).all(); }
  void deliver(const QString& text = resultFile()) {
    // Written as Latin-1, so a text passed in has to keep to that character set.
    writeFileWhole(oSettings.KeratometerUrl + "keratron2yol.ini", text.toLatin1());
  }
  void addRecord(qint64 lf_nr, QDate tested) {
    // Only the left eye gets a test date, which lets the tab test show that the caption falls back
    // on it when the right eye has none.
    session.insert(Row<Keratron>({K::kd_nr.to(huber), K::lf_nr.to(lf_nr), K::testda_l.to(tested)}));
  }
};

TEST_F(KeratronSheet, OpeningMakesTheFirstRecordOfTheCustomer) {
  onSheet([&](Screen sheet) {
    EXPECT_EQ(sheet.text("txtktname"), "Huber");
    // The new record has customer data but no test date, hence this caption.
    EXPECT_EQ(sheet.get<QTabBar>("pgfKeratron").tabText(0), "no data");
  });
  const auto made = records();
  ASSERT_EQ(made.size(), 1);
  EXPECT_EQ(made[0][K::lf_nr], lenses.lf_nr);
  EXPECT_EQ(made[0][K::filiale], 1);
  EXPECT_EQ(made[0][K::ktgebdat], QDate(1961, 3, 24));
  EXPECT_EQ(made[0][K::ktadress], "1010 Wien, Ring 1");
  // A second opening must find the record of the first and not add another.
  onSheet([](Screen) {});
  EXPECT_EQ(records().size(), 1);
}

TEST_F(KeratronSheet, ATabForEachRecordCaptionedByTheTestDate) {
  // Gives the orders 1000103, 1000105 and 1000109. The sheet is opened for order 1000001, which
  // has no record, yet three tabs are expected: a first record is only made for a customer who has
  // none at all.
  for (const int day : {3, 5, 9}) addRecord(1000100 + day, QDate(2025, 3, day));
  onSheet([](Screen sheet) {
    auto& tabs = sheet.get<QTabBar>("pgfKeratron");
    ASSERT_EQ(tabs.count(), 3);
    EXPECT_EQ(tabs.tabText(2), "09.03.2025");
    EXPECT_EQ(tabs.tabToolTip(0), "erstellt am: 03.03.2025");
    EXPECT_EQ(sheet.text("txtlf_nr"), "1000103");
    tabs.setCurrentIndex(2);
    EXPECT_EQ(sheet.text("txtlf_nr"), "1000109");
  });
}

TEST_F(KeratronSheet, ImportFillsTheRecordOfTheOrder) {
  // A record of another order, which the import must leave alone: it has to make one for order
  // 1000001 and not fill this one.
  addRecord(1000100, QDate(2025, 3, 3));
  onSheet([&](Screen sheet) {
    deliver();
    sheet.click("cmdImport");
    EXPECT_EQ(user.told(), "");
    auto imported = session.rows<Keratron>(K::lf_nr == lenses.lf_nr).all();
    ASSERT_EQ(imported.size(), 1);
    EXPECT_EQ(imported[0][K::skfmm_r], 7.85_dec);
    EXPECT_EQ(imported[0][K::kd_nr], huber);
    EXPECT_EQ(imported[0][K::filiale], 1);
    EXPECT_EQ(sheet.text("txtlf_nr"), "1000001");
    EXPECT_EQ(sheet.text("txttestda_r"), "12.03.2025");
    EXPECT_EQ(sheet.get<QTabBar>("pgfKeratron").count(), 1);

    // A second delivery for the same order with one value changed. Still one record, now with
    // 7.60, shows that the import updates and does not insert again.
    deliver(resultFile().replace("7.85", "7.60"));
    sheet.click("cmdImport");
    imported = session.rows<Keratron>(K::lf_nr == lenses.lf_nr).all();
    ASSERT_EQ(imported.size(), 1);
    EXPECT_EQ(imported[0][K::skfmm_r], 7.6_dec);
  });
  // One record of order 1000100 and one of order 1000001, after two imports.
  EXPECT_EQ(records().size(), 2);
}

TEST_F(KeratronSheet, AMissingFileIsNoFileOfEmptyValues) {
  const QString path = oSettings.KeratometerUrl + "keratron2yol.ini";
  EXPECT_FALSE(readKeratronFile(path));
  deliver();
  ASSERT_TRUE(readKeratronFile(path));
  // Section and key are found in any letter case.
  EXPECT_EQ(readKeratronFile(path)->value("patient DATA", "NAME"), "Hub");
}

TEST_F(KeratronSheet, ImportRefusals) {
  onSheet([&](Screen sheet) {
    sheet.click("cmdImport");
    EXPECT_THAT(user.told(), HasText("mit den Keratographdaten ist nicht vorhanden oder nicht lesbar."));
    // "Annabell" is longer than the stored "Anna" and so cannot be its beginning; the other way
    // round it would fit.
    deliver(resultFile("Huber", "Annabell"));
    sheet.click("cmdImport");
    EXPECT_EQ(user.told(), "Die hinterlegten Keratometerdaten passen nicht zu den aktuellen Kundendaten.");
  });
  // From here on a file that fits lies in the folder, so the next two refusals can come only from
  // the empty folder setting and from the missing order.
  deliver();
  const QString folder = std::exchange(oSettings.KeratometerUrl, "");
  onSheet([&](Screen sheet) {
    sheet.click("cmdImport");
    EXPECT_EQ(user.told(), "Für das Keratometer ist kein Datenordner eingerichtet; es kann nichts importiert werden.");
  });
  // Put back before the last case, which would otherwise be refused for the folder again.
  oSettings.KeratometerUrl = folder;
  onSheet(
      [&](Screen sheet) {
        sheet.click("cmdImport");
        EXPECT_THAT(user.told(), HasText("Bitte wählen Sie zuerst den Kontaktlinsenauftrag des Kunden."));
      },
      {});
  // The one record is that of the first opening. The file would have brought "weiblich" and 7.85,
  // so the empty text and the 0 show that none of the refused imports wrote anything.
  const auto kept = records();
  ASSERT_EQ(kept.size(), 1);
  EXPECT_EQ(kept[0][K::ktgeschl], "");
  EXPECT_EQ(kept[0][K::skfmm_r], 0_dec);
}

TEST_F(KeratronSheet, StartHandsTheCustomerToTheKeratograph) {
  onSheet([](Screen sheet) { sheet.click("cmdKeratron"); });
  // The profile is the one that the Keratron branch of `KergraphStart` writes. That branch refuses
  // a customer without birth date, so the date set in the fixture is needed here too.
  EXPECT_EQ(iniFileAt(oSettings.KeratometerPath + "DB2Scout.ini").value("Patient data", "Surname"), "Huber");
}

}  // namespace
}  // namespace devices
