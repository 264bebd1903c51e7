/*
 * Offers the campaign selections around one reference date. The date field is the shared state:
 * reference() reads it at each click, and a change of date runs followDate(), which moves the
 * month and year boxes along. Tiles made by campaign() hand the campaign, the reference date and
 * an optional month to the kampagne window. The replacement list is different, as it is written to
 * a file from here.
 */
#include "launcher/pages/windows/campaign_page.h"

#include "frame/controls/date_range.h"
#include "launcher/pages/rules/replacement_list.h"
#include "launcher/pages/windows/period_choices.h"
#include "launcher/pages/windows/tiles.h"

namespace launcher {

CampaignPage::CampaignPage(const Session& session)
    : session_(session), date_(ui::withCalendar(ui::dateInput("tsdatum", today()))) {
  // An empty date is refused because reference() feeds the month arithmetic and the campaign
  // windows, which need a real day.
  date_->onChange([this] { followDate(); })->validate([](const Value& date) {
    if (date.isEmpty()) throw Refusal(DATENO_LOC);
    return date;
  });
  ComboBox* months =
      ui::comboInput("TSOPTIONGROUP1",
                     {{1, "Jan-Feb"}, {3, "Mar-Apr"}, {5, "Mai-Jun"}, {7, "Jul-Aug"}, {9, "Sep-Okt"}, {11, "Nov-Dez"}});
  // The month comes from the chosen pair, the year from the reference date. With "Mai-Jun" and a
  // reference date of 10 August 2024 the window receives 1 May 2024.
  Button* voucher = campaign("Tscommandbutton1", "TIMRO - 50€ Gutschein 01-04", Campaign::Voucher,
                             [this, months] { return QDate(reference().year(), int(months->value().toInt()), 1); });
  // The last two numbers are the months back and the span of years offered. Going back 30 months
  // can reach the third year before the reference year, hence 4 there and 2 for the others.
  QWidget* withMonth =
      ui::table({monthlyCampaign(1, "FRAMBEL - Brillenpass  Vormonat", Campaign::SpectaclePass, 1, 2),
                 monthlyCampaign(2, "FRAMBEL - Zweitbrillenaktion - 3 Monate", Campaign::SecondPairOffer, 3, 2),
                 monthlyCampaign(3, "FRAMBEL - Brillen nach 2.5 Jahren", Campaign::SpectaclesAfterThirtyMonths, 30, 4),
                 {ui::grow(tileGrid({voucher}, 1)), months}});
  QWidget* others =
      tileGrid({tile("cmdFRAMBEL01", "FRAMBEL - HG 5 Jahresschreiben", "funnel", [this] { listReplacements(); }),
                campaign("cmdSelktionTimro", "TIMRO  SMS - Jahresservice", Campaign::YearlyService),
                campaign("cmdTimro01", "TIMRO - SMS - Mehrbrillen", Campaign::SecondPairs),
                campaign("cmdTimro02", "TIMRO - SMS -Kontaktlinsen", Campaign::ContactLenses),
                campaign("cmdkalvo01", "Kalvo - HG 6-8 Wochen", Campaign::HearingAidsAfterWeeks),
                campaign("cmdkalvo02", "Kalvo - HG 3 Jahres", Campaign::HearingAidsAfterThreeYears),
                campaign("cmdkalvo03", "Kalvo - HG 5 Jahres ", Campaign::HearingAidsAfterFiveYears)},
               1);
  ui::fill(
      this,
      ui::group({}, ui::column({ui::row({"Auswertungen bezogen auf dieses Datum:", date_}),
                                ui::row({ui::grow(others, 2), ui::grow(ui::column({withMonth, ui::stretch()}), 3)}, 16),
                                ui::stretch()})));
  // Must follow the building of the rows, since choices_ is empty until monthlyCampaign() has run.
  // It gives the boxes their first values.
  followDate();
}

void CampaignPage::startToday() {
  // When the date is already today nothing is entered, so months and years picked by hand stay as
  // they are.
  if (reference() != today()) date_->enter(today());
}

Button* CampaignPage::campaign(const QString& name, const QString& caption, Campaign which,
                               std::function<QDate()> month) {
  // The month function is copied into the tile and called at the click, so it sees the boxes as
  // they are then. Without one, an invalid QDate is passed.
  return tile(name, caption, "funnel", [=, this] {
    DoForm(windows::kampagne, {which, reference(), month ? month() : QDate()});
  });
}

std::vector<ui::Item> CampaignPage::monthlyCampaign(int number, const QString& caption, Campaign which, int monthsBack,
                                                    int yearsOffered) {
  // Control names follow from the row number: row 1 has month box Tscombobox1, year box
  // Tscombobox4 and button Tscommandbutton2. The offset of 3 keeps the names distinct for three
  // rows only, and Tscommandbutton1 belongs to the voucher.
  const MonthChoice choice{
      monthChoice(QString("Tscombobox%1").arg(number)),
      ui::comboInput(QString("Tscombobox%1").arg(number + 3), yearChoices(today().year(), yearsOffered)), monthsBack,
      yearsOffered};
  choices_.push_back(choice);
  const auto month = [choice] {
    return QDate(int(choice.year->value().toInt()), int(choice.month->value().toInt()), 1);
  };
  return {ui::grow(tileGrid({campaign(QString("Tscommandbutton%1").arg(number + 1), caption, which, month)}, 1)),
          choice.month, choice.year};
}

void CampaignPage::followDate() {
  for (const MonthChoice& choice : choices_) {
    // From 15 January 2024, going back 1, 3 and 30 months gives December 2023, October 2023 and
    // July 2021. QDate shortens the day where needed, so 31 March less one month lands in
    // February.
    const QDate then = reference().addMonths(-choice.monthsBack);
    // The years are replaced before one is set, so that the value is picked from the list
    // belonging to the new reference date.
    choice.year->setChoices(yearChoices(reference().year(), choice.yearsOffered));
    choice.year->setValue(then.year());
    choice.month->setValue(then.month());
  }
}

void CampaignPage::listReplacements() {
  // Computed here just for the waiting message; the list itself is written from the same reference
  // date.
  const QDate month = replacementMonth(reference()).from;
  waitwindow(QString("Monat %1 Jahr %2").arg(month.month()).arg(month.year()));
  const QString file = writeReplacementList(session_, reference());
  inform(file.isEmpty() ? "Die Auswertung hat keine Daten ergeben!"
                        : "Daten wurden in das Verzeichnis/Tabelle : \n" + file + " gespeichert!",
         "Info");
}

}  // namespace launcher
