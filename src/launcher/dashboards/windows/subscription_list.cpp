/*
 * Lists the due debits or deliveries of the subscriptions in one grid, which is rebuilt when the
 * user switches between the two. The option group alone holds which duty is shown; columns,
 * reading, summary and marking ask it each time. The day views come from one array, and its index
 * is the view number that the base class counts. Marking a line goes through the rules and then
 * reads the list again.
 */
#include "core/numbers.h"
#include "data/tables/subscriptions/abobzhlg.h"
#include "data/tables/subscriptions/abopos.h"
#include "frame/windows.h"
#include "launcher/dashboards/rules/subscription_dues.h"
#include "launcher/dashboards/windows/cashback_bar.h"
#include "launcher/dashboards/windows/symbols.h"
#include "launcher/dashboards/windows/work_list.h"

namespace launcher {
namespace {

// The order is the one the arrows follow: view 0 is up to today, and one step forward leads to
// today alone.
constexpr std::array views{Due::UpToToday, Due::Today, Due::Tomorrow, Due::DayAfterTomorrow, Due::Any};

/// The subscriptions' debits or deliveries that are due; one click marks a line as done.
class SubscriptionList : public WorkList {
 public:
  explicit SubscriptionList(Context& context) : WorkList(context) {
    // The columns come first, because setColumns creates the working list with the fields of the
    // new duty, and showView then sorts that list and reads into it.
    duty_ = ui::optionInput("optZahlBezug", numberedChoices({"Zahlungen", "Bezüge"}))->onChange([this] {
      setColumns();
      showView(0);
    });
    QWidget* bar = cashbackBar(session());
    Button* cashback = ui::button("cmdCashback", "Cashback...", [bar] { bar->show(); })->withIcon("cash-coin");
    Button* sms = ui::button("cmdStart", "SMS", [] { showDesk("desksms"); })->withIcon("phone");
    QWidget* tools = ui::column({ui::row({duty_, ui::stretch(), cashback, sms->tip("SMS-Versand öffnen")}), bar});
    arrange("pageAbo", {"arrow-repeat", "lblAbo", {ui::grow(tools)}, views.size(), "Abo"});
    // Needs duty_, which decides the columns. Nothing is read yet; that waits until the page is
    // entered.
    setColumns();
  }

 private:
  // The option's value is cast without a check, so the numbers of the choices have to match those
  // of the enum.
  SubscriptionDuty duty() const { return SubscriptionDuty(duty_->value().toInt()); }
  bool showsDebits() const { return duty() == SubscriptionDuty::Debit; }

  void setColumns() {
    const auto sorted = [](GridColumn column) { return Column{std::move(column), Sorting::LeftDescending}; };
    const auto dueColumn = [&](const QString& caption, const FieldOf<QDate>& due) {
      // The look function is called after this lambda has returned, so it keeps its own copy of
      // the field instead of a reference to the parameter.
      return sorted({.caption = caption, .field = due, .chars = 16, .look = [due](const Record& row) {
                       return dueLook(row[due]);
                     }});
    };
    const Column name = sorted({.caption = "Name", .field = SubscriptionLine::name, .chars = 24, .stretch = true});
    // Has no sorting, so a click on this header leaves the order as it is.
    const Column done{{.caption = "Erledigt",
                       .chars = 16,
                       .button = QString(showsDebits() ? "abgebucht" : "abgegeben"),
                       .clicked = [this] { markCurrent(); },
                       .toolTip = QString("Mit dem heutigen Datum als erledigt eintragen")}};
    if (showsDebits()) {
      setList("grdAbo", linesOf(duty()), {Abobzhlg::amdat},
              {menuColumn({}, icon("credit-card")), name, dueColumn("Abzubuchen", Abobzhlg::amdat),
               sorted({.caption = "Betrag", .field = Abobzhlg::abpreis, .chars = 14}), done},
              "Keine fälligen Zahlungen");
    } else {
      setList("grdAboPos", linesOf(duty()), {Abopos::bezug},
              {menuColumn({}, icon("box-seam")), name,
               sorted({.caption = "Bez.", .field = Abopos::bez, .chars = 24, .stretch = true}),
               dueColumn("Bezug", Abopos::bezug), done},
              "Keine fälligen Bezüge");
    }
  }

  QString heading() const override { return "Abo Verwaltung " + captionOf(views[view()]); }
  // The index stays within the array, since the base class only steps to views below the size
  // handed to arrange.
  std::vector<Record> read() override { return abo(session(), duty(), views[view()]); }
  QString summarize(const std::vector<Record>& lines) override {
    if (!showsDebits()) return counted(lines.size(), "Bezug", "Bezüge");
    Decimal sum;
    for (const Record& line : lines) sum += line[Abobzhlg::abpreis];
    return summaryOf({counted(lines.size(), "Zahlung", "Zahlungen"), "€ " + formatMoney(sum)});
  }

  void extendMenu(Menu& menu) override {
    // The account is there to be read: its entry has an empty action. Without an account the menu
    // keeps just the common entries.
    const QString account = debitAccount(session(), rows().record()[SubscriptionLine::abo_nr]);
    if (!account.isEmpty()) menu.insert(menu.end(), {{}, {.caption = account, .action = [] {}, .icon = "bank"}});
  }

  void markCurrent() {
    markDone(session(), duty(), rows().record());
    // Reads the lines again after the marking. The cursor returns to the same record if it is
    // still listed, else to the first row.
    refresh();
  }

  OptionGroup* duty_;
};

}  // namespace

StartPage* subscriptionList(Context& context) { return new SubscriptionList(context); }

}  // namespace launcher
