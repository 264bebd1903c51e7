/*
 * Checks giving stock devices to an order's side and putting them back, by what is then stored in
 * the stock, the order and the history. The fixture adds an order of its own, and the tests work
 * on its right side. `takeDevice` and `putDeviceBackInStock` open and commit their own
 * transactions, so the tests need none.
 */
#include "hearing/orders/rules/order_devices.h"

#include "data/assignments.h"
#include "data/tables/hearing/hghistorie.h"
#include "data/tables/stock/hggeraet.h"
#include "shop/test_shop.h"
#include "support/test.h"

namespace hearing {
namespace {

using D = Hggeraet;

class OrderDevices : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    // Inserted without device numbers, so the first device taken replaces none.
    session.insert(Row<Hgauftr>{Hgauftr::lf_nr.to(ours), Hgauftr::kd_nr.to(100001), Hgauftr::filiale.to(1),
                                Hgauftr::name.to("Huber Franz")});
  }

  Row<D> device(const QString& number) { return session.find<D>(D::hg_nr == number).value(); }
  Row<Hgauftr> stored() { return session.find<Hgauftr>(Hgauftr::lf_nr == ours).value(); }

  static constexpr qint64 ours = 99001;
};

TEST_F(OrderDevices, ATypedDeviceOfAnotherOrderIsRefusedAndNothingIsStored) {
  // Fills the side first, so that the refusals below have a device that must stay on it.
  takeDevice(session, ours, Side::Right, "AU241101");
  ASSERT_EQ(device("AU241101")[D::lf_nr], ours);

  // On trial with order 10004, as the sample has it; put back into stock by the choice window, which keeps its last
  // customer; sold with order 10004 where the setting books devices out without a sale date.
  const auto give = [&](const QString& number, const QString& state) {
    // Writes the stock row directly, past `takeDevice`, so order 10004 itself is not touched.
    Row<D> changed = device(number);
    changed.assign({D::kd_nr.to(100016), D::lf_nr.to(10004), D::hg_name.to("Eder Johanna"), D::hg_retour.to(state)});
    session.update(changed);
  };
  give("AU241102", "auf Lager");
  give("AU241103", "verkauft");
  // AU241102 still names order 10004 but is "auf Lager", hence free. AU241103 is refused by its
  // state alone. The repeated AU241102 equals the side's number, so nothing is given back and it
  // stays "zur Probe".
  const struct {
    const char* number;
    const char* refusal;  // none: taken
  } cases[] = {
      {"AU10004R",
       "Das Hörgerät AU10004R ist bereits vergeben (zur Probe, Auftrag 10004, Eder Johanna). Es wurde "
       "nichts gespeichert"},
      {"AU241103", "Das Hörgerät AU241103 ist bereits vergeben (verkauft, Auftrag 10004, Eder Johanna)."},
      {"AU241102", nullptr},
      {"AU241102", nullptr},  // once more, while it is this order's
  };
  for (const auto& [number, refusal] : cases) {
    const Row<D> before = device(number);
    // Still AU241101 in both refused cases; the third case is the first to replace it.
    const QString onTheSide = stored()[Hgauftr::hgr_nr];
    const qint64 entries = session.rows<Hghistorie>().count();
    try {
      takeDevice(session, ours, Side::Right, number);
      EXPECT_FALSE(refusal) << number << " taken";
    } catch (const Refusal& refused) {
      ASSERT_TRUE(refusal) << number << ": " << refused.message().toStdString();
      EXPECT_THAT(refused.message(), HasText(refusal));
      EXPECT_EQ(device(number)[D::lf_nr], before[D::lf_nr]) << number;
      EXPECT_EQ(device(number)[D::hg_retour], before[D::hg_retour]) << number;
      EXPECT_EQ(device(onTheSide)[D::lf_nr], ours) << "the side's device stays with the order";
      EXPECT_EQ(stored()[Hgauftr::hgr_nr], onTheSide) << number;
      EXPECT_EQ(session.rows<Hghistorie>().count(), entries) << number;
      continue;
    }
    EXPECT_EQ(device(number)[D::lf_nr], ours) << number;
    EXPECT_EQ(device(number)[D::hg_retour], "zur Probe") << number;
    EXPECT_EQ(stored()[Hgauftr::hgr_nr], number);
  }
  EXPECT_EQ(device("AU241101")[D::hg_retour], "auf Lager") << "the one it replaced went back";
  EXPECT_EQ(device("AU241101")[D::lf_nr], 0);
}

TEST_F(OrderDevices, TheOneThatGoesBackIsTheOneThatTheSideHoldsAsStored) {
  takeDevice(session, ours, Side::Right, "AU241101");
  // Another desk gives the side another device meanwhile, while this one still shows the first.
  Session other;
  // Sends AU241101 back and stores AU241102 on the side. The next call reads the order's row
  // afresh, so it returns AU241102; going by the first device would leave AU241102 booked on the
  // order.
  takeDevice(other, ours, Side::Right, "AU241102");
  takeDevice(session, ours, Side::Right, "AU241103");
  for (const char* number : {"AU241101", "AU241102"}) {
    EXPECT_EQ(device(number)[D::hg_retour], "auf Lager") << number;
    EXPECT_EQ(device(number)[D::lf_nr], 0) << number;
  }
  EXPECT_EQ(device("AU241103")[D::lf_nr], ours);
  EXPECT_EQ(stored()[Hgauftr::hgr_nr], "AU241103");

  // Called from the other session, which did not give AU241103 itself: the stored row decides what
  // goes back.
  putDeviceBackInStock(other, ours, Side::Right);
  EXPECT_EQ(device("AU241103")[D::hg_retour], "auf Lager");
  EXPECT_EQ(stored()[Hgauftr::hgr_nr], "");
}

}  // namespace
}  // namespace hearing
