/*
 * Checks how settings pass between the ini files and the global oSettings: conversion by type,
 * partial and full reads, storing, sealing of secrets and refusal of values out of range. Most of
 * the settings tests write an ini file, load or seek, and compare the member; storing goes the
 * other way and is checked in the file too. The fixture gives each its own folders and clears
 * oSettings, so none relies on another having run. The remaining tests cover password hashes,
 * branch colours, and insurance, bank and mail checks.
 */
#include "core/checks.h"
#include "core/colours.h"
#include "core/error.h"
#include "core/secrets.h"
#include "core/setting_keys.h"
#include "core/tests/installation_folder.h"
#include "core/variants.h"
#include "support/folders.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;
using SettingsTest = InstallationFolderTest;

// The section is written as DEFAULTS and still found, so its case does not count. "viele" is no
// number and gives 0, replacing the 3 held before the load; of the flags, "1" and "ja" set one and
// "2" does not.
TEST_F(SettingsTest, ConvertsEachKeyByItsMembersType) {
  mainIni().write("DEFAULTS", {{"zeigauftr", "viele"},
                               {"farbe", "2"},
                               {"KontoAufbau", "1"},
                               {"RepStdSatz", "1,5"},
                               {"noorderlock", "ja"},
                               {"kundeinfo4", "1799"},
                               {"PointToChar", "."},
                               {"CountryCode", "DE"}});
  oSettings.zeigauftr = 3;
  oSettings.load();
  EXPECT_EQ(oSettings.zeigauftr, 0);
  EXPECT_FALSE(oSettings.farbe);
  EXPECT_TRUE(oSettings.KontoAufbau && oSettings.noorderlock && oSettings.dsgv);
  // The value is read with its comma, and shown with a point because PointToChar in the same file
  // changes the separator.
  EXPECT_EQ(formatNumber(oSettings.RepStdSatz), "1.50");
  // Neither key was written above: these values hold without an entry.
  EXPECT_EQ(oSettings.dsgvoscreensavertimeout, 10000);
  EXPECT_EQ(oSettings.ShopNumber, 1);
  EXPECT_TRUE(isCountry(Country::Italy, Country::Germany));
  EXPECT_FALSE(isFirm("DORVANT", "VANTERO"));
}

// Three reaches of reading: one key by a seek, the section Protokol from both the main and the
// local file, and the whole. Cylinder shows the difference, staying 0 until the whole is read
// although its file says 1 from the start.
TEST_F(SettingsTest, ReadsAgainOnlyWhatIsAskedFor) {
  oSettings.ShopNumber = 2;
  oSettings.SuperUserName = "AB";
  mainIni().write("Defaults", {{"ShopNumber", "5"}, {"DptGenau", "8"}, {"Cylinder", "1"}});
  mainIni().write("Protokol", "PicSek", 4);
  localIni().write("Protokol", "PaintPath", "paint.exe");

  EXPECT_EQ(oSettingSeek(&Settings::DptGenau), 8);
  oSettings.DefaultsProtokol();
  EXPECT_EQ(oSettings.PicSek, 4);
  EXPECT_EQ(oSettings.PaintPath, "paint.exe");
  EXPECT_EQ(oSettings.Cylinder, 0);

  oSettings.ReadFromIni();
  EXPECT_EQ(oSettings.Cylinder, 1);
  // The file says 5, but a repeated read keeps the shop number and the user set at run time.
  EXPECT_EQ(oSettings.ShopNumber, 2);
  EXPECT_EQ(oSettings.SuperUserName, "AB");
}

// The second argument counts only where the key is missing or empty: "HORDER" stays and is what
// the seek returns.
TEST_F(SettingsTest, ASeekThatWritesGivesAMissingOrEmptyKeyItsValueAndKeepsAnyOther) {
  mainIni().write("Defaults", {{"zeissOrderMsgType", ""}, {"hoyaOrderMsgType", "HORDER"}});
  EXPECT_EQ(oSettingSeekWritten(&Settings::zeissOrderMsgType, "ORDER"), "ORDER");
  EXPECT_EQ(oSettingSeekWritten(&Settings::mpoOrderMsgType, "ORDER"), "ORDER");
  EXPECT_EQ(oSettingSeekWritten(&Settings::hoyaOrderMsgType, "ORDER"), "HORDER");
  EXPECT_EQ(oSettingSeekWritten(&Settings::MPOPath, ""), "");
  const IniText main = mainIni().read();
  EXPECT_EQ(main.value("Defaults", "zeissOrderMsgType"), "ORDER");
  EXPECT_EQ(main.value("Defaults", "mpoOrderMsgType"), "ORDER");
  EXPECT_EQ(main.value("Defaults", "hoyaOrderMsgType"), "HORDER");
  // Even an empty value is written, so the key then stands in the file.
  EXPECT_TRUE(localIni().read().contains("Defaults", "MPOPath"));
}

// A member pointer and a key's name both lead to file and member; the name's case does not count,
// as STANDALONE sets Standalone. A key without a member is still written. The number goes to the
// file with a point, 12.5, whatever separator is shown.
TEST_F(SettingsTest, StoringWritesTheFileAndSetsTheMember) {
  oSettings.store(&Settings::Ubertrag, 12.5_dec);
  storeSetting(SettingsFile::Start, "Defaults", "STANDALONE", "1");
  storeSetting(SettingsFile::Main, "Own", "NoMember", "x");
  EXPECT_EQ(localIni().value("DefaultsPCKassa", "Ubertrag"), "12.5");
  EXPECT_EQ(oSettings.Ubertrag, 12.5_dec);
  EXPECT_EQ(oSettings.Standalone, 1);
  EXPECT_EQ(mainIni().value("Own", "NoMember"), "x");
}

TEST_F(SettingsTest, SecretsAreSealedInTheFileAndPlainInTheMember) {
  makeInstallationKey();
  // The leading blank, the letters beyond ASCII and the length must all survive the way through
  // the file.
  const QString secret = " Gehéim€" + QString(250, 'x');
  for (const char* name : {"pgPassword", "SmtpPasswort", "api_pwd", "CardPin", "clportalpassword"}) {
    const SettingKey& key = *findSetting(name);
    EXPECT_TRUE(isSecretKey(QString(name).toUpper()));
    storeSetting(key.file, key.section, name, secret);
    // A sealed text is random, so it may hold a short word by chance, but never a hundred equal letters.
    EXPECT_FALSE(readFile(iniFile(key.file).path()).contains(QByteArray(100, 'x'))) << name;
    // Emptied first, so that the text compared below can only have come from the file.
    oSettings = {};
    oSettings.load();
    EXPECT_EQ(key.text(), secret);
  }
  // An entry typed in as plain text is taken as it stands.
  mainIni().write("PostgreSQL", "pgPassword", "by hand");
  EXPECT_EQ(oSettingSeek(&Settings::pgPassword), "by hand");

  EXPECT_FALSE(unseal("sealed:cut"));

  // Cut, or sealed with the key of another installation: named, never read as an empty password.
  const QString sealed = mainIni().value("Nachrichten", "SmtpPasswort");
  // Leaves the entry whole but takes away the key it was sealed with.
  const auto otherKey = [] {
    QFile::remove(programPath("yolzelto.key"));
    makeInstallationKey();
  };
  // The order matters: the cut entry is tried while the right key is still there, and is then put
  // back whole, so the second failure comes from the key alone. After otherKey nothing sealed
  // before can be opened.
  for (const auto& damage : std::initializer_list<std::function<void()>>{
           [&] { mainIni().write("Nachrichten", "SmtpPasswort", sealed.left(sealed.size() / 2)); }, otherKey}) {
    // A mark that shows a refused seek leaves the member untouched.
    oSettings.SmtpPasswort = "before";
    damage();
    EXPECT_THAT([] { oSettingSeek(&Settings::SmtpPasswort); },
                ThrowsMessage<Refusal>(AllOf(HasSubstr("Eintrag SmtpPasswort unter [Nachrichten]"),
                                             HasSubstr("YolMain.ini"), HasSubstr("yolzelto.key"))));
    EXPECT_EQ(oSettings.SmtpPasswort, "before");
    mainIni().write("Nachrichten", "SmtpPasswort", sealed);
  }
}

TEST_F(SettingsTest, RefusesARateOrARegisterNumberOutOfItsRange) {
  struct Case {
    IniFile file;
    const char* section;
    const char* key;
    const char* value;
  };
  // A rate must be a number from 0 to 100, and an empty one is refused as well. A register number
  // is whole and at most 999; 4294967297 is 2^32 + 1 and would pass as 1 if it were cut to 32
  // bits.
  const Case refused[] = {{mainIni(), "DefaultsKassaBuch", "Mwst2", ""},
                          {mainIni(), "DefaultsKassaBuch", "Mwst2", "zwanzig"},
                          {mainIni(), "DefaultsKassaBuch", "Mwst2", "-20"},
                          {mainIni(), "DefaultsKassaBuch", "mwst1", "100,5"},
                          {mainIni(), "DefaultsKassaBuch", "Mwst2",
                           "2\x1d"
                           "x"},
                          {localIni(), "DefaultsPCKassa", "CashNumber", "1000"},
                          {localIni(), "DefaultsPCKassa", "CashNumber", "4294967297"},
                          {localIni(), "DefaultsPCKassa", "CashNumber", "-1"},
                          {localIni(), "DefaultsPCKassa", "CashNumber", "1,5"}};
  for (const Case& each : refused) {
    writeFileWhole(each.file.path(), QByteArray("[") + each.section + "]\r\n" + each.key + '=' + each.value + "\r\n");
    // The message leaves the control character out, so "2\x1dx" is named as "2x".
    const QString shown = QString(each.value).remove('\x1d');
    EXPECT_THAT([] { oSettings.load(); },
                ThrowsMessage<Refusal>(AllOf(HasSubstr(QFileInfo(each.file.path()).fileName().toStdString()),
                                             HasSubstr(QString("%1 \"%2\"").arg(each.key, shown).toStdString()),
                                             HasSubstr("Das Programm wird beendet."))))
        << each.key << '=' << each.value;
    // Otherwise a bad main file would still be there when the local cases load.
    QFile::remove(each.file.path());
  }
  // The range is checked before anything is written, so no main file comes into being.
  EXPECT_THROW(oSettings.store(&Settings::Mwst2, Decimal(120)), Refusal);
  EXPECT_FALSE(mainIni().exists());

  mainIni().write("DefaultsKassaBuch", {{"Mwst2", "19"}, {"mwst1", "7,5"}});
  // Both ends of the range are kept, and unlike a rate an empty register number is allowed and
  // reads as 0.
  for (const char* kept : {"", "0", "999"}) {
    localIni().write("DefaultsPCKassa", "CashNumber", kept);
    oSettings.load();
    EXPECT_EQ(oSettings.CashNumber, QString(kept).toInt()) << kept;
  }
  EXPECT_EQ(oSettings.Mwst2, 19_dec);
  EXPECT_EQ(oSettings.mwst1, 7.5_dec);
}

TEST(Settings, EveryDeliveredKeyIsReadWhereItStands) {
  for (const QString name : {"program/YolMain.ini", "workstation/YolLocal.ini"}) {
    const IniText ini(QString::fromUtf8(readFile(sourcePath("delivery/" + name))));
    for (const QString& section : ini.sections()) {
      // The file's version, see core/start_files.h.
      if (section == "Auslieferung") continue;
      for (const auto& entry : ini.entries(section)) {
        // Found by name alone, so section and file have to be compared separately; a delivered key
        // moved to another place would fail here.
        const SettingKey* key = findSetting(entry.first);
        ASSERT_TRUE(key) << entry.first;
        EXPECT_EQ(key->section, section) << entry.first;
        EXPECT_EQ(key->file, name.endsWith(INIFILE) ? SettingsFile::Main : SettingsFile::Local) << entry.first;
      }
    }
  }
}

// The salt makes two hashes of one password differ, so they can be compared only through
// passwordMatches. A stored hash is not itself accepted as the password, a stored plain text still
// matches, and an empty one matches nothing typed.
TEST(Passwords, AreSaltedAndBlindToCaseAndOuterBlanks) {
  const QString hash = hashPassword(" Käse ");
  EXPECT_NE(hash, hashPassword(" Käse "));
  EXPECT_TRUE(passwordMatches("KÄSE", hash));
  for (const QString& wrong : {QString("Kase"), QString(), hash}) EXPECT_FALSE(passwordMatches(wrong, hash));
  EXPECT_TRUE(passwordMatches("plain ", "PLAIN"));
  EXPECT_FALSE(passwordMatches("x", ""));
  EXPECT_EQ(hashPassword(" "), "");
}

// Branch 12 takes blue01 from its own section and blue02 from Defaults. Branch 1 has no section
// and falls back to the built-in blue01, as blue03 does because 300 is no colour value.
TEST_F(SettingsTest, ABranchChangesSomeOfTheGeneralColours) {
  startIni().write("Defaults", {{"blue02", "rgb(1, 2, 3)"}, {"blue03", "RGB(300,0,0)"}});
  startIni().write("Filialenfarbe12", "blue01", "RGB(4,5,6)");
  setcolor();
  EXPECT_EQ(branchColours(12).gnBlue01, QColor(4, 5, 6));
  EXPECT_EQ(branchColours(12).gnBlue02, QColor(1, 2, 3));
  EXPECT_EQ(branchColours(1).gnBlue01, ShopColours().gnBlue01);
  EXPECT_EQ(shopColours().gnBlue03, ShopColours().gnBlue03);
  // The fixture does not reset the colours, so the test does.
  shopColours() = {};
}

TEST_F(SettingsTest, ChecksNumbersAndTheMailSettings) {
  // The fourth digit is the check digit: 123 weighted 3, 7, 9 gives 44, the date 010180 weighted
  // 5, 8, 4, 2, 1, 6 gives 18, and 62 modulo 11 is 7.
  EXPECT_TRUE(CheckSVNumber({1980, 1, 1}, "1237"));
  for (const char* wrong : {"1238", "123", "12a7", "0000"}) EXPECT_FALSE(CheckSVNumber({1980, 1, 1}, wrong)) << wrong;
  EXPECT_FALSE(CheckSVNumber({}, "1237"));
  EXPECT_TRUE(CheckVpNr("012345"));
  EXPECT_FALSE(CheckVpNr("12345") || CheckVpNr("000000"));
  const struct {
    const char* number;
    QDate birth;
    const char* birthText;
    // The birth date follows as ddMMyy, taken from the text where there is no valid date, so
    // 00.00.1950 gives 000050. The number that starts with a letter stands alone even with a date.
    const char* text;
  } numbers[] = {{" 1232", {1980, 3, 15}, "", "1232 150380"},
                 {"1232", {}, "00.00.1950", "1232 000050"},
                 {"1232", {}, "", "1232"},
                 {"A123456780", {1980, 3, 15}, "", "A123456780"}};
  for (const auto& [number, birth, birthText, text] : numbers)
    EXPECT_EQ(svNumberText(number, birth, birthText), text) << number;

  for (const char* valid : {"DE89370400440532013000", "at61 1904 3002 3457 3201", "CH9300762011623852957",
                            "NO9386011117947", "LC55HEMM000100010012001200023015"})
    EXPECT_EQ(ibanFault(valid), "") << valid;
  // Wrong check digits, two digits swapped, one character too many, no country, nothing after the
  // check digits, hyphens, and a letter outside A to Z.
  for (const char* wrong : {"DE88370400440532013000", "AT61 1904 3002 3457 3210", "AT611904300234573201X", "12345678",
                            "DE89", "DE89-3704-0044-0532-0130-00", "ÄT611904300234573201"})
    EXPECT_NE(ibanFault(wrong), "") << wrong;

  // Each missing setting is named where it is set.
  EXPECT_THAT(emailSetupFault(),
              testing::AllOf(HasText("E-Mail-Adresse der Filiale fehlt"), HasText("Postausgangsserver fehlt")));
  oSettings.email = "optik@example";
  EXPECT_THAT(emailSetupFault(), HasText("„optik@example“ ist keine gültige"));
  oSettings.email = "optik@example.org";
  EXPECT_FALSE(CheckEmail());
  EXPECT_THAT(emailSetupFault(),
              testing::AllOf(HasText("Postausgangsserver"), testing::Not(HasText("E-Mail-Adresse der Filiale"))));
  oSettings.Pop3Server = "mail.example.org";
  EXPECT_TRUE(CheckEmail());
  // A line break in an address could start a mail header of its own.
  for (const char* wrong : {"optik", "a@b", "a b@c.at", "a@b.at\nBcc: c@d.at"}) EXPECT_FALSE(isEmailAddress(wrong));
}

}  // namespace
