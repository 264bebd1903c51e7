/*
 * Drives the customer desktop by scripted clicks through both directions of device exchange:
 * measured values come in from a device's file to the shown order, and a customer's data go out to
 * the keratograph's folder. The fixture prepares the order and the customer setting before the
 * desktop opens. Incoming values pass through three stages, the import window, the desktop's
 * fields and the database, and the first test checks them apart.
 */
#include <QDir>

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/auftrag.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/launcher.h"
#include "support/folders.h"

namespace {

constexpr qint64 huber = 100001;
constexpr qint64 shownOrder = 100009;

/// The sample shop's first workstation has a COM-port server, which has left the files ARK1.DAT and LM600.DAT.
class DeviceValueWalk : public WindowTest {
 protected:
  // Both additions start at 1, so that a reading without an addition (1 stays) can be told from
  // one that brings its own (1 becomes 2.25).
  DeviceValueWalk() {
    session.rows<Auftrag>(Auftrag::lf_nr == shownOrder).update({Auftrag::r_add.to(1), Auftrag::l_add.to(1)});
    oSettings.store(&Settings::CustomerId, int(huber));
    open(windows::launcher).within("startbutton").click("Kundenverwaltung");
    desk = window("desktop");
  }
  // Returns every import window open after the click, not just those that this click opened, so a
  // second call can show that none was added. The menu choice has to be scripted before the click
  // that asks for it.
  std::vector<Screen> valueWindows() {
    user.willChoose({"Gerätewerte (COM-Port)"});
    desk.click("cmdorder");
    std::vector<Screen> shown;
    for (Form* form : Form::openForms()) {
      if (form->objectName() == "tsxImport" && form->isOpen()) shown.emplace_back(form);
    }
    return shown;
  }
  // Reads the database afresh at each call, so values still pending on the desktop don't show
  // here. The order must exist.
  Row<Auftrag> stored() { return session.find<Auftrag>(Auftrag::lf_nr == shownOrder).value(); }

  Screen desk;
};

TEST_F(DeviceValueWalk, CascadedWindowsTakeTheirPrescriptionIntoTheShownOrder) {
  // Everything below compares with stored(), which is tied to this one order, so another order on
  // the desktop would make the checks meaningless.
  ASSERT_EQ(oDesktop()->shownOrder(), (OrderRef{OrderKind::Spectacles, shownOrder}));
  const std::vector<Screen> windows = valueWindows();
  ASSERT_EQ(windows.size(), 2);
  const QRect desktop = desk.widget()->window()->frameGeometry();
  for (int slot = 1; slot <= 2; ++slot) {
    const QRect window = windows[size_t(slot - 1)].widget()->frameGeometry();
    // Each window lies 50 pixels further left and down from the desktop's top right corner: slot 1
    // at (-50, 50), slot 2 at (-100, 100).
    EXPECT_EQ(window.topRight(), desktop.topRight() + QPoint(-50 * slot, 50 * slot)) << slot;
  }

  // The refractometer's file has no addition: the order keeps its own.
  const Screen& refractometer = windows[0];
  EXPECT_EQ(refractometer.text("lbldevice"), "ARK1.DAT");
  refractometer.click("cmdread");
  refractometer.picture("ximport");
  EXPECT_EQ(refractometer.text("lbldevice"), "NIDEK ARK-1");
  refractometer.click("übernehmen");
  const Screen order = desk.within("pageAuftrag");
  EXPECT_EQ(order.text("txtR_sph"), "-1,50");
  EXPECT_EQ(order.text("txtL_ax"), "5");
  EXPECT_EQ(stored()[Auftrag::r_sph], 1.5_dec) << "pending until the desktop saves";
  desk.click("cmdaufedit");
  EXPECT_EQ(std::tuple(stored()[Auftrag::r_sph], stored()[Auftrag::r_cyl], stored()[Auftrag::r_ax]),
            std::tuple(-1.5_dec, -0.75_dec, 170));
  EXPECT_EQ(std::tuple(stored()[Auftrag::l_sph], stored()[Auftrag::l_cyl], stored()[Auftrag::l_ax]),
            std::tuple(-1.25_dec, -0.5_dec, 5));
  EXPECT_EQ(std::tuple(stored()[Auftrag::r_add], stored()[Auftrag::l_add]), std::tuple(1_dec, 1_dec));

  // The lensmeter's, corrected by hand, with its additions.
  const Screen& lensmeter = windows[1];
  lensmeter.click("cmdread");
  // Typed between reading and taking over, so the left sphere must arrive as -0.75 while the right
  // one keeps the -1.25 that was read.
  lensmeter.type("lsph", "-0,75");
  lensmeter.click("übernehmen");
  desk.click("cmdaufedit");
  EXPECT_EQ(std::tuple(stored()[Auftrag::r_sph], stored()[Auftrag::l_sph], stored()[Auftrag::l_ax]),
            std::tuple(-1.25_dec, -0.75_dec, 10));
  EXPECT_EQ(std::tuple(stored()[Auftrag::r_add], stored()[Auftrag::l_add]), std::tuple(2.25_dec, 2.25_dec));

  // The menu again brings the open windows forward and opens no more.
  EXPECT_EQ(valueWindows().size(), 2);
}

TEST_F(DeviceValueWalk, TheKeratographTakesTheCustomerAndStartsInItsFolder) {
  const Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == huber).value();
  // An invalid date would turn into an empty text and leave the birthday's line in the expected
  // file blank.
  ASSERT_TRUE(customer[Stamm::gebdat].isValid());
  std::tie(oSettings.KeratometerSystem, oSettings.KeratometerImpExp, oSettings.KeratometerInForm) =
      std::tuple("KERATOGRAPH 4", 3, "1,1,1");
  // File names are appended directly to these folders, hence the closing slash.
  oSettings.KeratometerPath = dataPath("keratograph") + "/";
  oSettings.KeratometerUrl = dataPath("keratograph/exchange") + "/";
  oSettings.KeratometerSoft = sourcePath("tests/standins/record_call.py");
  oSettings.KeratometerStart = 1;
  oSettings.KeratoGebdatYearLen = 4;
  QDir().mkpath(oSettings.KeratometerPath);
  user.willChoose({"Kundendaten an KERATOGRAPH 4 Keratometer senden..."});
  desk.click("Menü");
  // One value a line in Latin-1 with CRLF ends; the birthday has four year digits to match
  // KeratoGebdatYearLen.
  const QByteArray expected = customer[Stamm::name].toLatin1() + "\r\n" + customer[Stamm::vorname].toLatin1() + "\r\n" +
                              customer[Stamm::gebdat].toString("dd.MM.yyyy").toLatin1() + "\r\n" +
                              QByteArray::number(huber) + "\r\n10\r\n";
  for (const char* name : {"default.pat", "defaulx.pat"}) {
    EXPECT_EQ(readFile(oSettings.KeratometerUrl + name), expected) << name;
  }
  EXPECT_TRUE(QFile::exists(oSettings.KeratometerPath + "call.txt")) << "started in its own folder";
}

}  // namespace
