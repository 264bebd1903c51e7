/*
 * Builds the bar and prints its lists. A button passes its list and caption to
 * `cashbackzahlungen()`, which picks the columns, rows and subtitle, and `printList()` then either
 * reports that there is nothing or sends the list to print. No rows are kept between clicks, so
 * each click reads them anew.
 */
#include "launcher/dashboards/windows/cashback_bar.h"

#include "core/clock.h"
#include "data/tables/subscriptions/abobzhlg.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "frame/ui.h"
#include "launcher/dashboards/rules/subscription_dues.h"
#include "launcher/dashboards/windows/work_list.h"
#include "reports/general_list.h"

namespace launcher {
namespace {

// The position counts: `cashbackBar()` names the buttons by it, from `cmdCashback1` for `Monthly`
// to `cmdCashback3` for `Balances`.
enum class CashbackList { Monthly, MonthlyGrouped, Balances };

void printList(const QString& title, const std::vector<ListColumn>& columns, const std::vector<Record>& rows,
               const QString& subtitle) {
  // Leaves before `Destination::asked`, so the user is not asked where to send an empty list.
  if (rows.empty()) return inform("Für diese Liste gibt es keine Zahlungen.");
  print(generalList(title, columns, rows, subtitle), Destination::asked("die Liste"));
}

void cashbackzahlungen(const Session& session, CashbackList list, const QString& title) {
  // The balances have their own record type and are dated today. The other two lists share the
  // rows and the current month, and differ only in whether the customer is a group or a plain
  // column.
  if (list == CashbackList::Balances) {
    using B = SubscriptionBalance;
    return printList(title,
                     {{"Kunde", B::name},
                      {"Abo", B::abo_nr},
                      {"Auszahlung (Ware)", B::handed, ListColumn::Sum},
                      {"Bezahlt", B::paid, ListColumn::Sum},
                      {"Überzahlung", B::overpaid, ListColumn::Sum}},
                     asRecords(subscriptionBalances(session)), "Stand " + formatDate(today()));
  }
  printList(title,
            {{"Kunde", Abobzhlg::name, list == CashbackList::MonthlyGrouped ? ListColumn::Group : ListColumn::Plain},
             {"Abo", Abobzhlg::abo_nr},
             {"Fällig", Abobzhlg::amdat},
             {"Abgebucht", Abobzhlg::abdat},
             {"Betrag", Abobzhlg::abpreis, ListColumn::Sum}},
            monthlyInstalments(session), monthName(today().month()) + today().toString(" yyyy"));
}

}  // namespace

QWidget* cashbackBar(const Session& session) {
  auto* bar = new QWidget;
  const auto listButton = [&](CashbackList list, const QString& caption) {
    // The session is captured by reference and must outlive the bar. The list and the caption are
    // captured by value, because they are parameters that are gone when the button is pressed.
    return ui::button(QString("cmdCashback%1").arg(int(list) + 1), caption,
                      [&session, list, caption] { cashbackzahlungen(session, list, caption); });
  };
  ui::fill(bar, ui::lightPanel(ui::row({listButton(CashbackList::Monthly, "Monatliche Rückzahlung"),
                                        listButton(CashbackList::MonthlyGrouped, "Monatliche Rückzahlung gruppiert"),
                                        listButton(CashbackList::Balances, "Auszahlung und Überzahlung"), ui::stretch(),
                                        ui::button("cmdBeenden", "beenden", [bar] { bar->hide(); })})));
  bar->hide();
  return ui::named("contcashback", bar);
}

}  // namespace launcher
