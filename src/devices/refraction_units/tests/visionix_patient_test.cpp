/*
 * Opens the hand-over window for a stored customer and reads back the XML file that it leaves in
 * the exchange folder. The fixture sets the system, the folder and the customer's row before the
 * body of a test runs, so a test calls send() and then looks at what the user was told and at the
 * file. One test covers encoding, content and date order, the other the refusal without a birth
 * date.
 */
#include "devices/refraction_units/rules/visionix_patient.h"

#include <QStringDecoder>

#include "core/clock.h"
#include "core/files.h"
#include "core/settings.h"
#include "devices/hub/rules/xml_path.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"

namespace devices {
namespace {

constexpr qint64 huber = 100001;

class VisionixHandOver : public WindowTest {
 protected:
  VisionixHandOver() {
    oSettings.KombiSystem = "VISIONIX";
    oSettings.KombiPath = dataPath("visionix") + "/";
    QDir().mkpath(oSettings.KombiPath);
    // The customer has to be in the test data already: value() throws on an empty result, and
    // nothing here inserts him.
    Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == huber).value();
    // The blanks at the edges, the ampersand and the angle brackets check trimming and XML
    // escaping. Of the telephone fields telefon1 alone holds a number, so the expected
    // mobile_phone can come from nowhere else.
    customer.assign({Stamm::name.to("Huber & <Söhne> "), Stamm::vorname.to(" Franz"), Stamm::gesch.to(0),
                     Stamm::gebdat.to(QDate(1970, 3, 5)), Stamm::telefon.to(""), Stamm::telefon1.to("0664 123"),
                     Stamm::telefon2.to(""), Stamm::telefon4.to("f.huber@example.at")});
    session.update(customer);
  }
  QString file() const { return oSettings.KombiPath + "SetPatient.xml"; }
  void send() { DoForm(windows::visionixstart, {huber}); }
  XmlDocument written() const { return XmlDocument::parse(readFile(file())).value(); }

  // Month, minute and second have one digit, so the expected "03-12-2025" and "14:05:09" also
  // check the leading zeros.
  FixedClock clock{QDateTime(QDate(2025, 3, 12), QTime(14, 5, 9))};
};

TEST_F(VisionixHandOver, TheCustomerGoesIntoThePatientFile) {
  send();
  EXPECT_EQ(user.told(), "Die Kundendaten wurden für VISIONIX bereitgestellt!");
  const QByteArray bytes = readFile(file());
  // Compared as raw bytes, since decoding could hide the byte order mark: ff fe marks
  // little-endian UTF-16, then 3c 00 and 3f 00 are "<?".
  ASSERT_EQ(bytes.left(6).toHex(), "fffe3c003f00");
  const QString text = QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
  EXPECT_TRUE(text.startsWith(R"(<?xml version="1.0" encoding="utf-16"?>)")) << text;
  EXPECT_THAT(text, HasText(R"(<optic xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")"));
  const XmlDocument xml = written();
  const QString patient = "/optic/optometry/patient/";
  // Dates stand month first here: 5 March 1970 becomes "03-05-1970".
  const std::vector<std::pair<QString, QString>> expected{{"/optic/optometry/company", "Visonix"},
                                                          {"/optic/optometry/model_name", "VX12"},
                                                          {"/optic/optometry/version", "2.0.1506.101"},
                                                          {"/optic/optometry/date", "03-12-2025"},
                                                          {"/optic/optometry/time", "14:05:09"},
                                                          {patient + "ID", QString::number(huber)},
                                                          {patient + "first_name", "Franz"},
                                                          {patient + "last_name", "Huber & <Söhne>"},
                                                          {patient + "gender", "o"},
                                                          {patient + "birthday", "03-05-1970"},
                                                          {patient + "contact/mobile_phone", "0664 123"},
                                                          {patient + "contact/email", "f.huber@example.at"}};
  for (const auto& [path, value] : expected) EXPECT_EQ(xml.text(path), value) << path;
  // These elements have to be present even without a value, so the test asks for the element and
  // not for its text.
  for (const QString empty : {"middle_name", "address/street2", "contact/phone", "contact/fax"})
    EXPECT_TRUE(xml.has(patient + empty)) << empty;

  // With this client the birthday stands day first: the same 5 March 1970 becomes "05-03-1970".
  oSettings.ClientToCode = "ELMSKOR";
  send();
  EXPECT_EQ(written().text(patient + "birthday"), "05-03-1970");
}

TEST_F(VisionixHandOver, WithoutABirthDateTheFileStays) {
  // The old content is a marker: a hand-over that emptied or rewrote the file before it checked
  // the date would be caught by the last comparison.
  writeFileWhole(file(), "earlier");
  Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == huber).value();
  customer.set(Stamm::gebdat, QDate());
  session.update(customer);
  send();
  EXPECT_EQ(user.told(), "Das Geburtsdatum ist nicht gültig!");
  EXPECT_EQ(readFile(file()), "earlier");
}

}  // namespace
}  // namespace devices
