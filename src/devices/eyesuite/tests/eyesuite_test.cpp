/*
 * Tests the exchange with the biometry program at two levels. The plain tests call
 * `readEyeSuiteExport` and `eyeSuiteKeys` directly, on an export built by `exportFile` and a row
 * built by `entry`. The `EyeSuiteImport` tests drive the windows instead: they put an export or a
 * refraction entry in place, run the form, and then look at the database rows, the stored
 * pictures, the handshake file and what the user was told. There the settings, the selected
 * customer and the fixed clock from the fixture must be in place before a form runs.
 */
#include "devices/eyesuite/rules/eyesuite_exchange.h"

#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/optics/prttopo.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"
#include "optics/refraction/rules/refraction_records.h"
#include "support/folders.h"

namespace devices {
namespace {

constexpr qint64 huber = 100001;
// Bytes outside plain text, so that a picture treated as text on its way would no longer compare
// equal. The two texts differ, which exposes swapped sides.
const QByteArray rightPicture = "\xff\xd8\xff\xe0 right eye";
const QByteArray leftPicture = "\xff\xd8\xff\xe0 left eye";

// Holds several traps for the reader: a unit behind the steep meridian, no steep axis at all, a
// bmp picture ahead of the jpg one, and blanks around the Base64 text.
QString eye(const char* side, const QString& thickness, const QByteArray& picture) {
  return QString(R"(<EYE side="%1"><A-SCAN><AXIAL_LENGTH>23.45</AXIAL_LENGTH>
<CENTRAL_CORNEA_THICKNESS>%2</CENTRAL_CORNEA_THICKNESS></A-SCAN>
<KERATOMETRY><FLAT_MERIDIAN>7.80</FLAT_MERIDIAN><FLAT_MERIDIAN_AXIS>170</FLAT_MERIDIAN_AXIS>
<STEEP_MERIDIAN>7.65 mm</STEEP_MERIDIAN></KERATOMETRY></EYE>
<IMAGE><DATA format="bmp" side="%1">AAAA</DATA><DATA format="jpg" side="%1"> %3 </DATA></IMAGE>)")
      .arg(side, thickness, QString::fromLatin1(picture.toBase64()));
}

// The left eye has an empty thickness, which must read as 0. Without the left eye its pictures are
// gone too, because `eye` emits both together.
QByteArray exportFile(bool withLeftEye = true) {
  return ("<?xml version=\"1.0\"?><LS900_EMR_EXPORT><EXAMINATION><DEVICE><NAME>  LS900 </NAME></DEVICE>" +
          eye("OD", "0.5432", rightPicture) + (withLeftEye ? eye("OS", "", leftPicture) : QString()) +
          "</EXAMINATION></LS900_EMR_EXPORT>")
      .toUtf8();
}

TEST(EyeSuiteExport, ReadsBothEyesWithPictures) {
  Measurement v;
  const auto pictures = readEyeSuiteExport(exportFile(), v);
  ASSERT_TRUE(pictures);
  EXPECT_EQ(v.einheit, "LS900");
  // 7.65 is read despite the "mm" behind it. The steep axis of 80 comes from the flat one, 170 +
  // 90 - 180, and 30 is set by the reader, not found in the export.
  EXPECT_EQ((std::vector{v.r_blda, v.re_pachavg, v.re_h, v.re_ax, v.re_v, v.re_vax, v.re_mw}),
            (std::vector{23.45_dec, 0.5432_dec, 7.8_dec, 170_dec, 7.65_dec, 80_dec, 30_dec}));
  EXPECT_EQ(v.li_pachavg, 0_dec);
  // The empty thickness does not keep the left eye's other values from being read.
  EXPECT_EQ(v.li_h, 7.8_dec);
  EXPECT_EQ(pictures->right, rightPicture);
  EXPECT_EQ(pictures->left, leftPicture);

  // A fresh `Measurement`, so the zeros below cannot be confused with values of the first reading.
  Measurement rightOnly;
  const auto one = readEyeSuiteExport(exportFile(false), rightOnly);
  ASSERT_TRUE(one);
  EXPECT_EQ((std::vector{rightOnly.l_blda, rightOnly.li_h, rightOnly.li_ax}), (std::vector{0_dec, 0_dec, 0_dec}));
  EXPECT_TRUE(one->left.isEmpty());
}

// Three ways to fail: bytes that are no XML, the right root without an eye, and an eye below a
// foreign root.
TEST(EyeSuiteExport, NoXmlOrNoEyeIsRefused) {
  for (const QByteArray& bytes :
       {QByteArray("not xml <"), QByteArray("<LS900_EMR_EXPORT><EXAMINATION/></LS900_EMR_EXPORT>"),
        QByteArray("<OTHER><EXAMINATION><EYE side=\"OD\"/></EXAMINATION></OTHER>")}) {
    Measurement v;
    EXPECT_FALSE(readEyeSuiteExport(bytes, v)) << bytes.data();
    // The device name is the first value the reader assigns, so an empty one shows that it gave up
    // before writing.
    EXPECT_EQ(v.einheit, "");
  }
}

// The values exercise the formatting: a time with colons, a whole number as addition, a vertex
// distance with a comma and another with blanks around it. Fields not named here, such as the left
// cylinder, are left unset.
Row<Prtrefday> entry() {
  using P = Prtrefday;
  return Row<Prtrefday>({P::wann.to(QDate(2025, 3, 12)), P::zeit.to("09:05:07"), P::r_sph.to(-1.25_dec),
                         P::r_cyl.to(-0.5_dec), P::r_ax.to(5), P::r_add.to(2_dec), P::l_sph.to(2_dec), P::l_ax.to(180),
                         P::r_pd.to(31.5_dec), P::l_pd.to(32_dec), P::r_hsa.to("12,5"), P::l_hsa.to(" 13 "),
                         P::res_rpris.to(1.5_dec), P::res_rax.to(90)});
}

TEST(EyeSuiteHandOver, KeysByKind) {
  const Row<Stamm> customer({Stamm::kd_nr.to(4711), Stamm::name.to(" Huber "), Stamm::vorname.to("Anna"),
                             Stamm::anrede.to("Herr Dr."), Stamm::gebdat.to(QDate(1961, 3, 7))});
  const IniEntries subjective = eyeSuiteKeys(customer, entry(), EyeSuiteKind::Subjective);
  ASSERT_EQ(subjective.size(), 33);
  EXPECT_EQ(subjective.back(), (std::pair<QString, QString>{"ToDOStatus", "1"}));
  // Returns "missing" for an absent key, so that a key written with an empty value can be told
  // apart from one not written at all.
  const auto value = [](const IniEntries& keys, const QString& key) {
    for (const auto& [name, text] : keys)
      if (name == key) return text;
    return QString("missing");
  };
  // Axes are written as whole numbers, "5" and not "5.00" or "005", whereas month and day keep
  // their leading zero. The pupil distance adds both sides, 31.5 + 32.
  for (const auto& [key, expected] :
       std::vector<std::pair<QString, QString>>{{"id_number", "4711"},
                                                {"name", "Huber"},
                                                {"birthdate_year", "1961"},
                                                {"birthdate_month", "03"},
                                                {"birthdate_day", "07"},
                                                {"gender", "MALE"},
                                                {"refraction_date", "20250312-090507"},
                                                {"refraction_method", "SUBJECTIVE"},
                                                {"refraction_distance_od_sph", "-1.25"},
                                                {"refraction_distance_od_addition_sph", "2.00"},
                                                {"refraction_distance_od_axis", "5"},
                                                {"refraction_distance_os_sph", "2.00"},
                                                {"refraction_distance_os_axis", "180"},
                                                {"refraction_pupil_distance", "63.50"},
                                                {"refraction_distance_od_vertex", "12.5"},
                                                {"refraction_distance_os_vertex", "13"},
                                                {"refraction_distance_od_pr", "1.50"},
                                                {"refraction_distance_od_base", "90"},
                                                {"refraction_distance_od_visus", ""},
                                                {"PD", ""}})
    EXPECT_EQ(value(subjective, key), expected) << key.toStdString();

  // The same entry under the other two kinds: objective keeps sphere and axis but drops addition,
  // pupil distance, vertex distance and base; none drops the sphere and axis as well. Device and
  // acuity unit stay in both.
  const IniEntries objective = eyeSuiteKeys(customer, entry(), EyeSuiteKind::Objective);
  const IniEntries none = eyeSuiteKeys(customer, entry(), EyeSuiteKind::None);
  for (const auto& [key, forObjective, forNone] :
       std::vector<std::tuple<QString, QString, QString>>{{"refraction_method", "OBJECTIVE", ""},
                                                          {"refraction_distance_od_sph", "-1.25", ""},
                                                          {"refraction_distance_os_axis", "180", ""},
                                                          {"refraction_distance_od_addition_sph", "", ""},
                                                          {"refraction_pupil_distance", "", ""},
                                                          {"refraction_distance_od_vertex", "", ""},
                                                          {"refraction_distance_od_base", "", ""},
                                                          {"device", "REFRACTION", "REFRACTION"},
                                                          {"refraction_visus_unit", "DECIMAL", "DECIMAL"}}) {
    EXPECT_EQ(value(objective, key), forObjective) << key.toStdString();
    EXPECT_EQ(value(none, key), forNone) << key.toStdString();
  }
}

TEST(EyeSuiteHandOver, GenderAndMissingBirthDate) {
  for (const auto& [anrede, gender] :
       std::vector<std::pair<QString, QString>>{{"Herr", "MALE"}, {" Frau", "FEMALE"}, {"Firma", "-"}, {"", "-"}}) {
    // The customer has no birth date, so the row also shows what is written in its place.
    const IniEntries keys = eyeSuiteKeys(Row<Stamm>({Stamm::anrede.to(anrede)}), entry(), EyeSuiteKind::Objective);
    // Reads by position: 3 to 5 are year, month and day, 6 is the gender. Inserting a key ahead of
    // them shifts these numbers.
    EXPECT_EQ(keys[6].second, gender) << anrede.toStdString();
    EXPECT_EQ((QStringList{keys[3].second, keys[4].second, keys[5].second}), (QStringList{"0", "00", "00"}));
  }
}

class EyeSuiteImport : public WindowTest {
 protected:
  // The folder ends in "/" because the tests append the file name directly, and it is created here
  // so that they can write into it. Selecting the customer tells the import whom the measurement
  // belongs to, as `import` passes no number.
  EyeSuiteImport() {
    oSettings.AutoSystem = "EYE SUITE";
    oSettings.AutoUrl = dataPath("eyesuite") + "/";
    oSettings.MessWinkel = 12;
    QDir().mkpath(oSettings.AutoUrl);
    session.fileselect<Stamm>().newseek(Stamm::by_kd_nr, huber);
  }
  void import() { DoForm(windows::interfacestart, {.system = "AUTOREFRAK", .session = &session}); }
  std::vector<Row<Prtrefday>> entries() { return session.rows<Prtrefday>(Prtrefday::kd_nr == huber).all(); }
  // The database holds a relative path, which has to be resolved before the file can be read.
  static QByteArray stored(const QString& path) { return readFile(resolvePath(path)); }

  // The time goes into the names of the stored pictures, so it has to be fixed for these to be
  // predictable.
  FixedClock clock{QDateTime(QDate(2025, 3, 12), QTime(9, 30, 0))};
};

TEST_F(EyeSuiteImport, EntryWithBiometryAndTopometryWithPictures) {
  const QString file = oSettings.AutoUrl + "ls900.xml";
  writeFileWhole(file, exportFile());
  const size_t before = entries().size();
  // The answer must be waiting before the form runs, since the import asks whether to delete the
  // file.
  user.willAnswer("Nein");
  import();
  EXPECT_THAT(user.told(), HasText("korrekt importiert. Soll die Importdatei jetzt gelöscht werden?"));
  EXPECT_TRUE(QFile::exists(file));
  const auto now = entries();
  // Stops here if nothing was added; `now.back()` would otherwise be an older entry, or no entry
  // at all.
  ASSERT_EQ(now.size(), before + 1);
  const Row<Prtrefday>& added = now.back();
  EXPECT_EQ(added[Prtrefday::refart], "Objektive Refraktion");
  EXPECT_EQ(added[Prtrefday::refmit], "Refraktometer");
  EXPECT_EQ(added[Prtrefday::einheit], "LS900");
  // The export carries no refraction, so the sphere stays 0 although the entry is filed as an
  // objective refraction.
  EXPECT_EQ(added[Prtrefday::r_sph], 0_dec);
  EXPECT_EQ(added[Prtrefday::r_blda], 23.45_dec);
  EXPECT_EQ(added[Prtrefday::re_pachmm], 0.5432_dec);
  EXPECT_EQ(added[Prtrefday::li_pachmm], 0_dec);

  // Keratometry goes to a row of its own, tied to the entry by `refday_nr`.
  const auto topometry = session.find<Prttopo>(Prttopo::refday_nr == added[Prtrefday::refday_nr]);
  ASSERT_TRUE(topometry);
  EXPECT_EQ((*topometry)[Prttopo::re_mw], 30);
  EXPECT_EQ((*topometry)[Prttopo::li_vax], 80);
  // Customer number, the entry's running number, date and time; "R.jpg" completes the name for the
  // right eye.
  const QString name = QString("%1_%2_20250312_093000_").arg(huber).arg(added[Prtrefday::lf_nr]);
  EXPECT_EQ((*topometry)[Prttopo::re_img], "..\\Images\\TOPO\\" + name + "R.jpg");
  EXPECT_EQ(stored((*topometry)[Prttopo::re_img]), rightPicture);
  EXPECT_EQ(stored((*topometry)[Prttopo::li_img]), leftPicture);

  // The kept export is offered again; a reading a second later keeps the first one's pictures.
  clock.set(QDateTime(QDate(2025, 3, 12), QTime(9, 30, 1)));
  // This time without the left eye, so the second reading has a right picture alone.
  writeFileWhole(file, exportFile(false));
  user.willAnswer("Ja");
  import();
  EXPECT_FALSE(QFile::exists(file));
  const auto second = session.rows<Prttopo>(Prttopo::refday_nr == entries().back()[Prtrefday::refday_nr]).first();
  ASSERT_TRUE(second);
  // One second later is enough for another name, so the second picture does not overwrite the
  // first.
  EXPECT_NE((*second)[Prttopo::re_img], (*topometry)[Prttopo::re_img]);
  // With no picture for the left eye, the path stays empty instead of naming an empty file.
  EXPECT_EQ((*second)[Prttopo::li_img], "");
  EXPECT_EQ(stored((*topometry)[Prttopo::re_img]), rightPicture);
}

// A well-formed export without an eye: the user is told, no entry is added, and the file is kept.
TEST_F(EyeSuiteImport, AFileWithoutMeasurementChangesNothing) {
  const QString file = oSettings.AutoUrl + "ls900.xml";
  writeFileWhole(file, "<LS900_EMR_EXPORT><EXAMINATION/></LS900_EMR_EXPORT>");
  const size_t before = entries().size();
  import();
  EXPECT_THAT(user.told(), HasText("sie ist keine Messung von EyeSuite. Es wurde nichts geändert."));
  EXPECT_EQ(entries().size(), before);
  EXPECT_TRUE(QFile::exists(file));
}

TEST_F(EyeSuiteImport, HandsTheEntryOverInTheHandshakeFile) {
  oSettings.PhorPath = dataPath("comport") + "/";
  const Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == huber).value();
  // Keeps just the key and reads the row afresh below, so that the values are set on the entry as
  // stored.
  const QString refday_nr = optics::addEntry(session, customer, {}, optics::Protocol::Todays)[Prtrefday::refday_nr];
  Row<Prtrefday> added = session.find<Prtrefday>(Prtrefday::refday_nr == refday_nr).value();
  added.assign({Prtrefday::r_sph.to(-1.25_dec), Prtrefday::r_add.to(2_dec)});
  session.update(added);

  // With `true` the addition is handed over, as for a subjective refraction; with `false`, further
  // down, its key is emptied.
  DoForm(windows::createeyesuite, {refday_nr, true});
  // A copy of the first hand-over. The check after the second one has to open the file again.
  const IniText written = iniFileAt(oSettings.PhorPath + "InterfaceControl.ini").read();
  const IniEntries keys = written.entries("EyeSuite");
  ASSERT_EQ(keys.size(), 33);
  EXPECT_EQ(keys.front(), (std::pair<QString, QString>{"id_number", QString::number(huber)}));
  EXPECT_EQ(written.value("EyeSuite", "refraction_distance_od_sph"), "-1.25");
  EXPECT_EQ(written.value("EyeSuite", "refraction_distance_od_addition_sph"), "2.00");
  EXPECT_EQ(keys.back(), (std::pair<QString, QString>{"ToDOStatus", "1"}));

  // Hands over the same entry to the same file, so the "2.00" from before must be replaced by an
  // empty value, not left standing.
  DoForm(windows::createeyesuite, {refday_nr, false});
  EXPECT_EQ(
      iniFileAt(oSettings.PhorPath + "InterfaceControl.ini").value("EyeSuite", "refraction_distance_od_addition_sph"),
      "");
  // Neither hand-over shows the user a message.
  EXPECT_EQ(user.told(), "");
}

}  // namespace
}  // namespace devices
