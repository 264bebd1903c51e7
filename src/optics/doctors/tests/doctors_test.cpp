/*
 * Drives the doctor window through its visible controls and compares the stored records with what
 * was entered. The tests rely on doctors and towns that they don't insert themselves, so changing
 * that data can break them.
 */
#include "optics/doctors/rules/doctors.h"
#include "data/tables/optics/vpnrarzt.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/optics.h"

namespace optics {
namespace {

class Doctors : public WindowTest {
 protected:
  std::optional<Row<Doctor>> named(const QString& name) const { return session.find<Doctor>(Doctor::dc_name == name); }
};

TEST_F(Doctors, ANewOneGetsHisNumbersAndHisTown) {
  askRight("aerzte");
  willLogIn(user);
  const Screen window = open(windows::doctor);
  window.click("neu");
  window.type("dc_name", "Aigner");
  window.type("dc_plz", "4020");
  window.click("speichern");
  const Row<Doctor> doctor = named("Aigner").value();
  EXPECT_EQ(doctor[Doctor::dc_ort], "Linz");
  EXPECT_EQ(doctor[Doctor::doc_id], 10000 + doctor.recno());
  // Holds as long as the highest place before the insertion equals the number of doctors.
  EXPECT_EQ(doctor[Doctor::sortnum], session.rows<Doctor>().count());

  user.willAnswer("Ja");
  window.click("löschen");
  EXPECT_THAT(user.told(), HasText("Den Arzt Aigner löschen ?"));
  EXPECT_FALSE(named("Aigner"));
}

TEST_F(Doctors, TheRegisterFillsNameAndAddressAndLeavingStoresThem) {
  using R = Vpnrarzt;
  // The number has to pass the check as 012345, or the register would not be asked. The degree is
  // what makes the names come out capitalised.
  session.insert(Row<R>{R::vpnr.to(12345), R::vorname.to("EVA MARIA"), R::zuname.to("ÖHLER"), R::akad_grad.to("Dr."),
                        R::plz.to(4600), R::ort.to("WELS")});
  const Screen window = open(windows::doctor);
  window.click("neu");
  window.type("vpnrarzt", "12345");
  EXPECT_TRUE(window.hasFocus("dc_land"));
  // Nothing clicks on save here: choosing another row is what stores the new doctor.
  window.grid("lstSource").choose("Sommer");
  EXPECT_EQ(listName(named("Öhler").value()), "Öhler Eva Maria Dr.");
}

TEST_F(Doctors, AreSearchedAndSortedAndTheNamelessGo) {
  // Has a town but neither name, so opening the window must remove it.
  session.insert(Row<Doctor>{Doctor::dc_ort.to("Linz")});
  const Screen window = open(windows::doctor);
  EXPECT_FALSE(named(""));
  window.typeOnly("txtsearch", "hall");
  EXPECT_EQ(window.text("dc_name"), "Hallwirth");
  window.click("sortieren");
  window.choose("lstSort", "Hallwirth");
  // One step up exchanges the first two places.
  window.click("cmdUp");
  window.click("speichern");
  EXPECT_EQ(named("Hallwirth").value()[Doctor::sortnum], 1);
  EXPECT_EQ(named("Sommer").value()[Doctor::sortnum], 2);
}

}  // namespace
}  // namespace optics
