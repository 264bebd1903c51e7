/*
 * Checks how a register sale, its correction and the payment of an invoice are turned into an
 * OrderBooking, the value that says what changes of an order. saleBooking, reopening and
 * paymentBooking are fed plain values, and no database session is opened. The head of a booking is
 * a set of assignments, so the tests apply it to a prepared row and compare the fields; devices,
 * positions and hand-over are compared directly. Where a test walks a table of cases, the text of
 * the case is printed when it fails.
 */
#include "money/register/rules/order_bookings.h"

#include "data/tables/accounts/konto.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/orders/spectacle_fields.h"
#include "money/invoices/rules/payments.h"
#include "support/test.h"

namespace money {
namespace {

using accounts::OrderBooking;
using accounts::SaleAtCompletion;
using accounts::SaleOnPayment;
using accounts::SaleTakenBack;
using Invoice = OrderSale::Invoice;

constexpr OrderRef hearingAids{OrderKind::HearingAids, 10004}, spectacles{OrderKind::Spectacles, 100009};

// Applies the assignments to a row that already holds dunning level 2 and the kind "vorher". A
// field that the booking leaves out keeps these values, so an expected level 0 or kind "Bar" shows
// that the booking really wrote it.
template <class Head>
Row<Head> headAfter(const OrderBooking& booking) {
  Row<Head> head{Head::mahnstufe.to(2), Head::zahlart.to("vorher")};
  head.assign(booking.head);
  return head;
}

TEST(OrderBookings, TellWhatARegisterSaleChangesOfItsOrder) {
  // Stands for what settling the invoice brings along. Where the sale takes it over, its device
  // sale and its one position arrive in the result, but its zszahlart "vom Zahlschein" must give
  // way to the kind used at the register.
  const OrderBooking settled{.order = hearingAids,
                             .head = {Hgauftr::zszahlart.to("vom Zahlschein")},
                             .devices = SaleOnPayment{today(), DeviceEvent::PaymentEntered},
                             .positions = {Konto::zahlsum.to(Decimal(90))}};
  struct Case {
    const char* what;
    bool onAccount;
    Invoice invoice;
    qint64 level;
    accounts::DeviceSale devices;
  };
  const SaleAtCompletion completed{hearing::DeviceHandOut::BeforePayment, DeviceEvent::OrderCompleted};
  // Each case gets the same settled booking and dunning level 2; onAccount and the state of the
  // invoice decide what is used of them. Only cash on an open invoice takes over the settled
  // devices and position, and only a sale on account whose invoice is not paid yet carries level 2
  // into the order.
  const Case cases[] = {
      {"cash, no invoice", false, Invoice::None, 0, completed},
      {"cash, the invoice is settled and sells the devices", false, Invoice::Open, 0, settled.devices},
      {"cash on a paid invoice", false, Invoice::Paid, 0, completed},
      {"on account owes, from its dunning level on", true, Invoice::None, 2, completed},
      {"on account of an open invoice owes", true, Invoice::Open, 2, completed},
      {"on account of a paid invoice owes nothing", true, Invoice::Paid, 0, completed},
  };
  for (const Case& c : cases) {
    HandOver handOver{.claim = HandOver::Claim{"KVE", "03", {2026, 3, 20}},
                      .devices = hearing::DeviceHandOut::BeforePayment};
    // The first pair stays at its default, which frees the slot, while the second keeps its slot;
    // hence freesSlot is {true, false} below.
    handOver.of(Pair::Second).lAktivDel = false;
    const OrderBooking booking = saleBooking({.order = hearingAids,
                                              .bonnum = "M00101",
                                              .kind = c.onAccount ? "Zahlschein" : "Bar",
                                              .cashier = "AB",
                                              .onAccount = c.onAccount,
                                              .invoice = c.invoice,
                                              .dunningLevel = 2,
                                              .handOver = handOver,
                                              .settled = settled});
    const Row<Hgauftr> head = headAfter<Hgauftr>(booking);
    EXPECT_EQ(head[Hgauftr::mahnstufe], c.level) << c.what;
    EXPECT_EQ(head[Hgauftr::datumrech], today()) << c.what;
    EXPECT_EQ(head[Hgauftr::zahlcode] + head[Hgauftr::abgabe], "M00101AB") << c.what;
    EXPECT_EQ(head[Hgauftr::zahlart], c.onAccount ? "Zahlschein" : "Bar") << c.what;
    // The register's kind is the settlement, also of the invoice that it settles.
    EXPECT_EQ(head[Hgauftr::zszahlart], head[Hgauftr::zahlart]) << c.what;
    EXPECT_EQ(booking.devices, c.devices) << c.what;
    EXPECT_EQ(booking.positions.size(), c.devices == settled.devices ? 1u : 0u) << c.what;
    EXPECT_TRUE(booking.stamped && booking.rebuildsAccount && booking.order == hearingAids) << c.what;
    EXPECT_EQ(booking.handOver,
              (accounts::HandOverBooking{
                  .bonnum = "M00101", .claim = {{"KVE", "03", {2026, 3, 20}}}, .freesSlot = {true, false}}))
        << c.what;
  }
}

TEST(OrderBookings, GiveASpectacleSaleItsWorkshopAndSellNoDevices) {
  HandOver handOver;
  handOver.of(Pair::First) = {.workshop = "EL", .workshopCode = "W1"};
  // This pair has no workshop code, so its two fields joined read "MH" alone, against "ELW1" for
  // the first pair.
  handOver.of(Pair::Second) = {.lAktivDel = false, .workshop = "MH"};
  const OrderBooking booking =
      saleBooking({.order = spectacles, .bonnum = "M00102", .kind = "Bar", .handOver = handOver});
  const Row<Auftrag> head = headAfter<Auftrag>(booking);
  EXPECT_EQ(head[pairFields(Pair::First).workshop] + head[pairFields(Pair::First).workshopCode], "ELW1");
  EXPECT_EQ(head[pairFields(Pair::Second).workshop] + head[pairFields(Pair::Second).workshopCode], "MH");
  EXPECT_EQ(booking.devices, accounts::DeviceSale{});
  EXPECT_EQ(booking.handOver->freesSlot, (std::array{true, false}));
}

TEST(OrderBookings, TakeASaleBackToTheEarlierReceiptOrToNone) {
  const Row<Bonstati> earlier{Bonstati::bonnum.to("M00090"), Bonstati::datum.to(QDate(2026, 3, 2)),
                              Bonstati::zahlart.to("Zahlschein"), Bonstati::kassier.to("MH")};
  struct Case {
    const char* what;
    std::optional<Row<Bonstati>> earlier;
    bool owing;
    QString zahlcode;
    qint64 level;
  };
  // The level follows owing alone, 1 or 0, while receipt number and date follow the earlier
  // receipt. The second case therefore owes without a receipt to name: its zahlcode is empty and
  // its date null, yet its level is 1.
  const Case cases[] = {
      {"paid in cash and no other receipt", std::nullopt, false, "", 0},
      {"its invoice is open again", std::nullopt, true, "", 1},
      {"the receipt on account before it stands", earlier, true, "M00090", 1},
  };
  for (const Case& c : cases) {
    const OrderBooking booking =
        reopening({.order = hearingAids, .bonnum = "M00101", .earlier = c.earlier, .owing = c.owing});
    const Row<Hgauftr> head = headAfter<Hgauftr>(booking);
    EXPECT_EQ(head[Hgauftr::zahlcode], c.zahlcode) << c.what;
    EXPECT_EQ(head[Hgauftr::mahnstufe], c.level) << c.what;
    EXPECT_EQ(head[Hgauftr::datumrech], c.earlier ? QDate(2026, 3, 2) : QDate()) << c.what;
    EXPECT_EQ(booking.devices, accounts::DeviceSale{SaleTakenBack{}}) << c.what;
    // The hand-over is taken back under the number of the corrected receipt, M00101, even where
    // the order's head returns to M00090.
    EXPECT_EQ(booking.handOver, (accounts::HandOverBooking{.bonnum = "M00101", .takesBack = true})) << c.what;
  }
}

TEST(OrderBookings, CarryAnInvoicesPaymentIntoItsOrder) {
  using R = Rechnung;
  const Row<R> paid{R::lf_nr.to(hearingAids.lf_nr),
                    R::basisprint.to(int(OrderKind::HearingAids)),
                    R::ordmark.to(true),
                    R::bezdat.to(QDate(2026, 3, 16)),
                    R::bezahlt.to(Decimal(90)),
                    R::zahlart.to("Zahlschein"),
                    R::zszahlart.to("Bank"),
                    R::mstufe.to(0)};
  struct Case {
    const char* what;
    Row<R> invoice;
    bool changed;
    PaidIn where;
    QString settlement;
    accounts::DeviceSale devices;
  };
  // The date is the invoice's own bezdat, a fixed day, so a booking that took today's date instead
  // would not match.
  const SaleOnPayment entered{{2026, 3, 16}, DeviceEvent::PaymentEntered};
  // A changed payment from the dialog passes the invoice's zszahlart "Bank" on to the order; one
  // from the field sells the devices without naming an event and leaves "vorher" in place.
  // Unchanged payments and credit notes sell no device, yet date, kind and the three positions are
  // booked in these cases too.
  const Case cases[] = {
      {"entered in the dialog", paid, true, PaidIn::Dialog, "Bank", entered},
      {"carried from the field", paid, true, PaidIn::Field, "vorher", SaleOnPayment{{2026, 3, 16}}},
      {"unchanged sells nothing", paid, false, PaidIn::Dialog, "vorher", accounts::NoDeviceSale{}},
      {"a credit note sells nothing", Row<R>(paid).set(R::gutschrift, true), true, PaidIn::Dialog, "Bank",
       accounts::NoDeviceSale{}},
  };
  for (const Case& c : cases) {
    const OrderBooking booking = paymentBooking(c.invoice, c.changed, c.where);
    // Seeded so that a booking which leaves the settlement alone can be told from one that writes
    // it.
    Row<Hgauftr> head{Hgauftr::zszahlart.to("vorher")};
    head.assign(booking.head);
    EXPECT_EQ(booking.order, hearingAids) << c.what;
    EXPECT_EQ(head[Hgauftr::datumrech], QDate(2026, 3, 16)) << c.what;
    EXPECT_EQ(head[Hgauftr::zahlart], "Zahlschein") << c.what;
    EXPECT_EQ(head[Hgauftr::zszahlart], c.settlement) << c.what;
    EXPECT_EQ(booking.devices, c.devices) << c.what;
    EXPECT_EQ(booking.positions.size(), 3u) << c.what;
    EXPECT_FALSE(booking.stamped || booking.rebuildsAccount) << c.what;
  }
  // Another invoice of the order is not the one that it mirrors.
  const OrderBooking other = paymentBooking(Row<R>(paid).set(R::ordmark, false), true, PaidIn::Field);
  // With ordmark off neither head nor positions may change, although the payment itself counts as
  // changed.
  EXPECT_TRUE(other.head.empty() && other.positions.empty());
}

}  // namespace
}  // namespace money
