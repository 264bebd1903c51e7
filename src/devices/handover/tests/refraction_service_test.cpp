#include "devices/handover/rules/refraction_service.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"
#include "platform/opener.h"
#include "support/companion.h"
#include "support/folders.h"

namespace devices {
namespace {

constexpr qint64 huber = 100001;

class RefractionService : public WindowTest {
 protected:
  RefractionService() {
    oSettings.DikuPath = dataPath("diku") + "/";
    QDir().mkpath(oSettings.DikuPath);
    oSettings.DikuStartTimeout = 1000;
    Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == huber).value();
    customer.assign({Stamm::telefon1.to("0664 123"), Stamm::telefon4.to("f.huber@example.at"), Stamm::gesch.to(1),
                     Stamm::vorname.to("Franz\nHans"), Stamm::gebdat.to(QDate(1961, 4, 9))});
    session.update(customer);
  }
  QString file() const { return oSettings.DikuPath + "InterfaceControl.ini"; }
  void send() { DoForm(windows::dikustart, {huber}); }
};

TEST_F(RefractionService, DikuGetsTheCustomerAndAnswers) {
  const Companion diku(file(), "DiKu", {{"ResultCode", "OK"}});
  send();
  EXPECT_EQ(user.told(), "Die Kundendaten wurden erfolgreich an DiKu übergeben.");
  ASSERT_EQ(diku.requests().size(), 1);
  const IniEntries keys = diku.requests().front().entries("DiKu");
  QStringList names;
  for (const auto& [key, value] : keys) names << key;
  EXPECT_EQ(names.join(','),
            "ToDoStatus,ResultCode,ResultMessage,DiKuID,UserName,FirstName,LastName,Phone,Address,"
            "Email,BirtDate,LastUse,Gender");
  const IniText request = diku.requests().front();
  EXPECT_EQ(request.value("DiKu", "FirstName"), "Franz Hans");
  EXPECT_EQ(request.value("DiKu", "BirtDate"), "09.04.1961");
  EXPECT_EQ(request.value("DiKu", "Gender"), "Male");
  EXPECT_EQ(request.value("DiKu", "ToDoStatus"), "1");
}

TEST_F(RefractionService, WithoutAnAnswerOrAMobileNumber) {
  send();
  EXPECT_THAT(user.told(), HasText(" - Timeout erreicht."));
  EXPECT_EQ(iniFileAt(file()).value("DiKu", "ToDoStatus"), "1");

  QFile::remove(file());
  Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == huber).value();
  customer.set(Stamm::telefon1, "");
  session.update(customer);
  send();
  EXPECT_EQ(user.told(), "Ohne Name, Vorname und Mobilnummer können keine Daten an DiKu übergeben werden.");
  EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(RefractionService, TheFirmsPageGetsTheCustomerInItsAddress) {
  oSettings.ClientToCode = "QUISTEL";
  const RecordingOpener opener;
  send();
  ASSERT_EQ(opener.opened.size(), 1);
  const QString page = opener.opened.front();
  EXPECT_TRUE(page.startsWith("https://sehprofil.quistel.at/?email=f.huber%40example.at&birthday=1961-04-09&title="));
  EXPECT_THAT(page, HasText("&firstName=Franz%0AHans&lastName=Huber&address=Linz 4020 1"));
  const Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == huber).value();
  EXPECT_TRUE(visionProfilePage("host", customer).endsWith("&address=Linz%204020%201"));
  EXPECT_THAT(visionProfilePage("host", Row<Stamm>()), HasText("?email=&birthday=0-00-00&title=&"));
}

}  // namespace
}  // namespace devices
