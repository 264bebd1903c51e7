/*
 * Runs the sale rules on the shop's sample data: when an order sells, which device a serial number
 * means, and how a sale is made, refused and taken back. The functions that sell or take back work
 * inside a transaction of their caller, so the tests open one around the call and commit it.
 * Afterwards the device is read again by its number, and the checks see what was stored rather
 * than the row that was answered. The sample's orders and devices are named by number, so the
 * expectations depend on their state there.
 */
#include "hearing/orders/rules/device_sale.h"

#include "core/clock.h"
#include "core/dates.h"
#include "core/settings.h"
#include "data/tables/hearing/hghistorie.h"
#include "data/tables/orders/hgauftr.h"
#include "shop/test_shop.h"
#include "support/test.h"

namespace hearing {
namespace {

using D = Hggeraet;

class DeviceSale : public ShopTest {
 protected:
  // For numbers that the stock is known to have: `value()` throws when there is no such device.
  Row<D> device(const QString& number) { return session.find<D>(D::hg_nr == number).value(); }

  /// Sells the right device of an order that names it, as a payment does.
  std::optional<Row<D>> sell(qint64 lf_nr, const QString& number) {
    // The order exists in memory alone and is not inserted; `sellDevice` works from the fields
    // given here. The number stands in `hgr_nr`, which is why the side below is the right one.
    const Row<Hgauftr> order{Hgauftr::lf_nr.to(lf_nr), Hgauftr::kd_nr.to(100001), Hgauftr::name.to("Huber Franz"),
                             Hgauftr::datumrech.to(today()), Hgauftr::hgr_nr.to(number)};
    // A Refusal leaves `sell` before the commit, so nothing of the attempt is kept.
    Transaction payment{session};
    auto sold = sellDevice(session, order, Side::Right, today());
    payment.commit();
    return sold;
  }
};

TEST_F(DeviceSale, CountsOnceTheOrderIsPaidOrWhereTheShopHandsDevicesOutBefore) {
  using enum DeviceHandOut;
  // The third case has a payment date and still sells nothing, because of dunning level 1. The
  // fourth has neither a date nor a clear dunning level and sells, as the hand-out setting
  // overrides both.
  const struct {
    bool dated;
    int dunningLevel;
    DeviceHandOut handOut;
    bool sold;
  } cases[] = {{true, 0, WhenPaid, true},
               {false, 0, WhenPaid, false},
               {true, 1, WhenPaid, false},
               {false, 2, BeforePayment, true}};
  for (const auto& c : cases) {
    const Row<Hgauftr> order{Hgauftr::datumrech.to(c.dated ? today() : QDate()), Hgauftr::mahnstufe.to(c.dunningLevel)};
    EXPECT_EQ(devicesSoldWith(order, c.handOut), c.sold) << c.dated << " " << c.dunningLevel << " " << int(c.handOut);
  }
  for (const int setting : {0, 1}) {
    oSettings.hgausbeizs = setting;
    EXPECT_EQ(deviceHandOutOfSettings(), setting == 1 ? BeforePayment : WhenPaid);
  }
}

TEST_F(DeviceSale, ASerialNumberNamesTheDeviceOnTheOrderThenTheOwnBranchsThenAnyBranchs) {
  const qint64 own = oSettings.ShopNumber;
  const auto add = [&](const char* number, qint64 branch, qint64 lf_nr) {
    return session.insert(Row<D>{D::hg_nr.to(number), D::filiale.to(branch), D::lf_nr.to(lf_nr)}).recno();
  };
  // Three devices share DUP1: own + 2 and own without an order, own + 1 on order 777. Order 777
  // therefore finds the one in a foreign branch, and order 555, which none of them names, the own
  // branch's.
  add("DUP1", own + 2, 0);  // stored first, and never the one meant while another is
  const qint64 ownBranchs = add("DUP1", own, 0), onTheOrder = add("DUP1", own + 1, 777);
  const qint64 onlyElsewhere = add("DUP2", own + 2, 0);
  // Order 0 equals the `lf_nr` of both free DUP1 devices, yet must not bring forward the one of
  // own + 2 that was stored first. The number with blanks around it has to find the same device as
  // the plain one.
  const struct {
    const char* number;
    qint64 lf_nr;
    qint64 found;  // 0: none
  } cases[] = {{"DUP1", 777, onTheOrder}, {" DUP1 ", 777, onTheOrder},  {"DUP1", 555, ownBranchs},
               {"DUP1", 0, ownBranchs},   {"DUP2", 777, onlyElsewhere}, {"", 777, 0},
               {"NONE", 777, 0}};
  for (const auto& c : cases) {
    for (const DeviceRead read : {DeviceRead::Stored, DeviceRead::Held}) {
      // A held read lasts until the transaction ends, so each read gets its own, which ends
      // uncommitted with the loop's turn.
      Transaction transaction{session};
      const auto device = deviceOfSerialNumber(session, c.number, c.lf_nr, read);
      EXPECT_EQ(device ? device->recno() : 0, c.found) << c.number << " " << c.lf_nr;
    }
  }
}

TEST_F(DeviceSale, ADeviceSoldWithAnotherOrderIsRefusedAndKeepsItsSale) {
  constexpr qint64 ours = 10002;  // Huber Franz, who has bought AU10002R
  // Being on trial elsewhere does not stop a sale; having been sold elsewhere does.
  const struct {
    const char* number;
    const char* refusal;  // none: sold to ours
  } cases[] = {
      {"AU241101", nullptr},  // in stock
      {"AU10004R", nullptr},  // on trial with order 10004
      {"AU10001R",
       "Das Hörgerät AU10001R wurde bereits mit Auftrag 10001 verkauft (Weiß Günther, %1). Es wurde "
       "nichts gespeichert; bitte prüfen Sie die Gerätenummer im Auftrag 10002."},
  };
  for (const auto& [number, refusal] : cases) {
    // Read before the attempt: the refusal names the old sale date, and the device must still
    // carry it afterwards.
    const Row<D> before = device(number);
    try {
      const auto sold = sell(ours, number);
      ASSERT_TRUE(sold) << number;
      // Reached without an exception, so a case that expects a refusal fails here.
      EXPECT_FALSE(refusal) << number << " sold";
    } catch (const Refusal& refused) {
      ASSERT_TRUE(refusal) << number << ": " << refused.message().toStdString();
      EXPECT_EQ(refused.message(), QString(refusal).arg(formatDate(before[D::hg_vkdat])));
      EXPECT_EQ(device(number)[D::lf_nr], before[D::lf_nr]);
      EXPECT_EQ(device(number)[D::hg_vkdat], before[D::hg_vkdat]);
      continue;
    }
    EXPECT_EQ(device(number)[D::lf_nr], ours) << number;
    EXPECT_EQ(device(number)[D::hg_retour], "verkauft") << number;
    EXPECT_EQ(device(number)[D::hg_vkdat], today()) << number;
  }
  EXPECT_FALSE(sell(ours, "XY0000")) << "a number that the stock does not know sells nothing";
}

TEST_F(DeviceSale, APaymentSellsOnItsDateOnceAndOneWithoutADateNothing) {
  // A query, not a snapshot: `count()` and `last()` below see the entries that the payments add.
  const auto history = session.rows<Hghistorie>(Hghistorie::hg_nr == "AU10005R");
  const qint64 entries = history.count();
  const QDate paidOn = today().addDays(-3);
  const auto pay = [&](QDate date) {
    Transaction payment{session};
    const auto sold = sellOnPayment(session, 10005, date, DeviceEvent::PaymentCarried);
    payment.commit();
    return sold.size();
  };
  // The undated payment comes first, while the device is still on trial; after a real sale it
  // would prove nothing.
  EXPECT_EQ(pay({}), 0u) << "a part payment";
  EXPECT_EQ(device("AU10005R")[D::hg_retour], "zur Probe");
  EXPECT_EQ(pay(paidOn), 1u);
  EXPECT_EQ(device("AU10005R")[D::hg_retour], "verkauft");
  EXPECT_EQ(device("AU10005R")[D::hg_vkdat], paidOn);
  // Dated differently from the first sale, so that a second sale would show in `hg_vkdat`.
  EXPECT_EQ(pay(today()), 0u) << "sold already";
  EXPECT_EQ(device("AU10005R")[D::hg_vkdat], paidOn);
  // Three payments, one entry: neither the undated nor the repeated one writes history.
  EXPECT_EQ(history.count(), entries + 1);
  EXPECT_EQ(history.last().value()[Hghistorie::event_code], "3");
}

TEST_F(DeviceSale, ASaleIsTakenBackOnlyFromTheOrderThatSoldTheDeviceWithOneHistoryEntryEach) {
  const auto history = session.rows<Hghistorie>(Hghistorie::hg_exdat == today());
  // The cases share one set of data, so their order counts: 10002 must meet AU10003L while it is
  // still sold with 10003, before the next case takes that sale back.
  const struct {
    qint64 lf_nr;
    const char* right;
    const char* left;
    std::vector<Side> takenBack;
  } cases[] = {
      {10001, "AU10001R", "AU10001L", {Side::Right, Side::Left}},  // sold with it
      {10002, "AU10002R", "AU10003L", {Side::Right}},  // the left one was sold with 10003
      {10003, "", "AU10003L", {Side::Left}},  // a side without a device
      {10004, "AU10004R", "AU10004L", {}},  // on trial with it
      {10001, "AU241101", "XY0000", {}},  // in stock, and a number that the stock does not know
  };
  for (const auto& c : cases) {
    const Row<Hgauftr> order{Hgauftr::lf_nr.to(c.lf_nr), Hgauftr::kd_nr.to(100001), Hgauftr::hgr_nr.to(c.right),
                             Hgauftr::hgl_nr.to(c.left)};
    std::map<QString, Row<D>> before;
    for (const QString number : {c.right, c.left}) {
      // A number without a device gets no entry in `before`, and so is not looked up again at the
      // end.
      if (const auto found = session.find<D>(D::hg_nr == number)) before.emplace(number, *found);
    }
    const qint64 entries = history.count();
    Transaction correction{session};
    const auto takenBack = takeBackSale(session, order);
    correction.commit();

    // Stops on a wrong count, because the loop below reads `c.takenBack` by the same index.
    ASSERT_EQ(takenBack.size(), c.takenBack.size()) << c.lf_nr;
    EXPECT_EQ(history.count(), entries + qint64(c.takenBack.size())) << c.lf_nr;
    for (size_t i = 0; i < takenBack.size(); ++i) {
      const Side side = c.takenBack[i];
      const QString number = side == Side::Right ? c.right : c.left;
      EXPECT_EQ(takenBack[i].side, side) << number;
      EXPECT_EQ(device(number)[D::hg_retour], "zur Probe") << number;
      EXPECT_FALSE(device(number)[D::hg_vkdat].isValid()) << number;
      EXPECT_EQ(device(number)[D::lf_nr], c.lf_nr) << number << " stays with its order";
      const auto entry = session.rows<Hghistorie>(Hghistorie::hg_nr == number).last().value();
      // The code depends on the side: "16" for the right device, "17" for the left.
      EXPECT_EQ(entry[Hghistorie::event_code], side == Side::Right ? "16" : "17") << number;
      EXPECT_EQ(entry[Hghistorie::hg_retour], "zur Probe") << number;
    }
    // What was named but not taken back must keep state and sale date; for order 10002 that is
    // AU10003L.
    for (const auto& [number, was] : before) {
      if (std::ranges::any_of(takenBack, [&](const SoldDevice& back) { return back.device[D::hg_nr] == number; }))
        continue;
      EXPECT_EQ(device(number)[D::hg_retour], was[D::hg_retour]) << number << " is left as it was";
      EXPECT_EQ(device(number)[D::hg_vkdat], was[D::hg_vkdat]) << number;
    }
  }
}

}  // namespace
}  // namespace hearing
