/*
 * Lists the customers with a birthday on one of five days, from two days ago to two days ahead.
 * The view number is the state behind it all: `day()` turns it into a date, which the heading, the
 * query and the summary use. Each summary also decides whether the SMS button is enabled.
 */
#include "core/clock.h"
#include "core/dates.h"
#include "frame/windows.h"
#include "launcher/dashboards/rules/birthdays.h"
#include "launcher/dashboards/windows/work_list.h"

namespace launcher {
namespace {

using B = CurHeute;

// The texts end with an open bracket, which `heading()` closes after adding the weekday.
constexpr std::array dayNames{"Vorgester(", "  Gestern(", "   Heute (", "   Morgen (", "   Übermorgen ("};
// Must be the index of "Heute" in `dayNames`, because `day()` counts from it: view 0 gives -2
// days, view 4 gives +2.
constexpr int todaysView = 2;

// An age of 0 also divides by ten without remainder, so it is excluded first: 50 is round, 55 and
// 0 are not.
bool isRound(const Record& row) { return row[B::alter] > 0 && row[B::alter] % 10 == 0; }

/// The customers who have their birthday on one of the five days around today.
class BirthdayList : public WorkList {
 public:
  explicit BirthdayList(Context& context) : WorkList(context) {
    consent_ = ui::checkInput("werbsms", "DSGVO")->tip("Nur Kunden, die Werbung per SMS erlaubt haben");
    // Changing the box reads the list again and also returns to today, whichever day was shown.
    consent_->onChange([this] { showView(todaysView); });
    Button* sms = ui::button("cmdStart", "SMS", [] { showDesk("desksms"); })->withIcon("phone");
    sms->tip("SMS-Versand öffnen")->enabledWhen([this] { return hasMobiles_; });
    arrange("pageGeburt", {"gift", "lblGeburtstag", {consent_, ui::stretch(), sms}, dayNames.size(), "Geb"});
    const auto look = [](const Record& row) { return CellLook{.bold = isRound(row)}; };
    setList("grdHeute", tableOf<B>(), {B::name1, B::alter},
            {menuColumn("v", [](const Record& row) { return icon(isRound(row) ? "gift-fill" : "gift"); }),
             {{.caption = "Name", .field = B::name1, .chars = 30, .stretch = true}, Sorting::Alternating},
             {{.caption = "Alter", .field = B::alter, .chars = 9, .alignment = Qt::AlignHCenter, .look = look},
              Sorting::Alternating},
             {{.caption = "Telefon", .field = B::telefon1, .chars = 22}},
             {{.caption = "Datum", .field = B::bmdatum, .chars = 14, .toolTip = QString("Letzter Auftrag")}}},
            "An diesem Tag hat kein Kunde Geburtstag");
  }

  void enter() override { showView(todaysView); }

 private:
  QDate day() const { return today().addDays(view() - todaysView); }

  QString heading() const override { return QString("Geburtstage ") + dayNames[view()] + weekdayName(day()) + ')'; }
  std::vector<Record> read() override { return asRecords(geburtstage(session(), day(), consent_->value().toBool())); }
  QString summarize(const std::vector<Record>& rows) override {
    // Goes by whether `telefon1` is filled in at least one shown row; the kind of number is not
    // examined. An empty list disables the button.
    hasMobiles_ = std::ranges::any_of(rows, [](const Record& row) { return !row[B::telefon1].isEmpty(); });
    return summaryOf({formatDate(day()), counted(rows.size(), "Geburtstag", "Geburtstage")});
  }

  CheckBox* consent_;
  bool hasMobiles_ = false;
};

}  // namespace

StartPage* birthdayList(Context& context) { return new BirthdayList(context); }

}  // namespace launcher
