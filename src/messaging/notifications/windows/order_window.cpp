#include <QLocale>

#include "core/clock.h"
#include "core/messages.h"
#include "core/period_terms.h"
#include "frame/controls/menu.h"
#include "frame/dialogs/window_user.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "messaging/dispatch/rules/sending.h"
#include "messaging/notifications/rules/lens_orders.h"
#include "messaging/notifications/rules/notification_entries.h"
#include "messaging/notifications/windows/notification_desk.h"

namespace messaging {
namespace {

Choices termChoices(const QStringList& terms) {
  Choices choices;
  for (const QString& term : terms) choices.push_back({periodKey(term), term});
  return choices;
}

/// Lists the contact lenses to order for the month or week terms of a range, and closes what it printed as ordered.
class OrderWindow : public Form {
 public:
  explicit OrderWindow(Session& session)
      : Form({.name = "wBestellen", .caption = "Bestellen", .modal = true, .joins = &session}) {
    kind_ = ui::optionInput("optMonatKalender", numberedChoices({"Monat", "Woche"}))->withValue(1);
    const Choices months = termChoices(monthTerms(today()));
    monthFrom_ = ui::comboInput("comboMonthFrom", months)->withValue(months.front().value);
    monthTo_ = ui::comboInput("comboMonthTo", months)->withValue(months.front().value);
    monthFrom_->onChange([this] { monthTo_->setValue(monthFrom_->value()); });
    for (ComboBox* month : {monthFrom_, monthTo_}) month->enabledWhen([this] { return !weeks(); });
    weekFrom_ = ui::comboInput("comboWeekFrom", {})->chars(8)->readOnly();
    weekTo_ = ui::comboInput("comboWeekTo", {})->chars(8)->readOnly();
    const auto weekButton = [this](const QString& name, ComboBox* target) {
      return ui::iconButton(name, "calendar-week", "Kalenderwoche wählen", [this, target] { weekMenu(target); })
          ->enabledWhen([this] { return weeks(); });
    };
    auto* run = ui::button("cmdAusführen", "Ausführen...", [this] { execute(); })->primary();
    run->enabledWhen([this] { return !range().from.isEmpty() && !range().to.isEmpty(); });
    setContent(ui::column({kind_,
                           ui::fields({{"Monat von", ui::row({monthFrom_, "bis", monthTo_})},
                                       {"Woche von", ui::row({weekFrom_, weekButton("cmdWeekFrom", weekFrom_), "bis",
                                                              weekTo_, weekButton("cmdWeekTo", weekTo_)})}}),
                           ui::row({ui::stretch(), run})}));
    setbuttons({{Cmd::Back, "Zurück", "Zurück"}});
  }

 private:
  bool weeks() const { return kind_->value().toInt() == 2; }

  TermRange range() const {
    if (!weeks()) return {false, monthFrom_->value().toText(), monthTo_->value().toText()};
    return {true, weekFrom_->value().toText(), weekTo_->value().toText()};
  }

  void weekMenu(ComboBox* target) {
    Menu months;
    const QLocale german(QLocale::German);
    for (int step = 0; step <= 12; ++step) {
      const QDate month = QDate(today().year(), today().month(), 1).addMonths(step);
      Menu weeks;
      for (const QString& term : weekTerms(month.year(), month.month())) {
        weeks.push_back({term, [target, term] {
                           target->setChoices(termChoices({term}));
                           target->setValue(periodKey(term));
                         }});
      }
      months.push_back(submenu(german.monthName(month.month()) + ' ' + QString::number(month.year()), weeks));
    }
    popup(months);
  }

  void execute() {
    const auto report = findReport(ReportKey{"LIST", "2", "BEST"});
    if (!report || !layoutExists((*report)[Repolist::cdosname])) return warn(REPORTNOTFOUND_LOC);
    // A list of an earlier run that may have been printed is settled by the send first, so that nothing is ordered
    // twice unasked, and the entries to order are counted after it. They are read again as the question is answered:
    // another desk may have listed some of them meanwhile. One list of all the entries claimed, printed by its
    // receiver, which closes them as "Bestellt" once it is.
    int answer = 0;
    EntryClaims claims;
    const Sent sent = messaging::send(
        session(),
        {.owe = claimedAs(kinds::orderList,
                          [&](Session& desk) {
                            claims = claimForOrdering(desk, entriesToOrder(desk, range()), today(), answer == 2);
                            return std::optional(claims.jobs);
                          }),
         .first =
             [&] {
               if (entriesToOrder(session(), range()).empty()) return warn(NODATAFOUND_LOC), false;
               answer = paraclass("Wollen Sie die Bestellliste auf dem Bild-\r\nschirm anzeigen oder ausdrucken?",
                                  {"Drucken", "Anzeigen", "Abbrechen"});
               return answer == 1 || answer == 2;
             }},
        windowUser());
    if (answer != 1 && answer != 2) return;
    for (const Row<Kontrolle>& entry : claims.inDoubt) warn(inDoubtText(entry, kinds::orderList));
    if (claims.jobs.empty()) return warn(NODATAFOUND_LOC);
    for (const QString& failure : sent.failures) warn(failure);
  }

  OptionGroup* kind_;
  ComboBox* monthFrom_;
  ComboBox* monthTo_;
  ComboBox* weekFrom_;
  ComboBox* weekTo_;
};

}  // namespace

void showOrderWindow(Session& session) {
  OrderWindow window(session);
  window.open();
}

}  // namespace messaging
