#include "data/tables/orders/auftrag.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/money.h"

namespace {

class InvoiceWalk : public WindowTest {
 protected:
  static constexpr OrderRef invoiced{OrderKind::Spectacles, 100009}, other{OrderKind::Spectacles, 100001};

  Row<Auftrag> stored(OrderRef order) { return session.find<Auftrag>(Auftrag::lf_nr == order.lf_nr).value(); }

  void payInOverview(const QString& date) {
    const Screen overview = open(windows::rechall, {100001});
    overview.grid("grdRechnung").choose("26ZS010001");
    user.inDialog("bezfromall", [date](Screen dialog) {
      dialog.type("txtBezDat", date);
      dialog.click("übernehmen");
    });
    user.willAnswer("Nein");
    overview.click("Bezahlen");
    overview.click("zurück");
  }
};

TEST_F(InvoiceWalk, FromTheDesktopToThePaymentOfTheRightOrder) {
  const Screen desk = open(windows::desktop, {100001, invoiced});
  desk.click("cmdRechnungen");
  window("vorlagenrechnungen").grid("grdVorlagen").doubleClick("Rechnung mit Zahlschein");
  window("rechnunga").click("Drucken");
  EXPECT_THAT(printed(), HasText("Restbetrag € 650,00"));

  oDesktop()->Seek(100001, other);
  const QDate otherPaid = stored(other)[Auftrag::datumrech];
  payInOverview("16.03.2026");
  oDesktop()->checkexit();
  EXPECT_EQ(stored(other)[Auftrag::datumrech], otherPaid);
  EXPECT_EQ(stored(invoiced)[Auftrag::datumrech], QDate(2026, 3, 16));

  oDesktop()->Seek(100001, invoiced);
  payInOverview("17.03.2026");
  EXPECT_EQ(oDesktop()->getuvalue("auftrag.datumrech").toDate(), today());
  EXPECT_THAT(desk.texts(), HasText("Bezahlt"));
}

}  // namespace
