/*
 * Builds the questions about an order that is handed over and turns the answers back into a
 * HandOver. The constructor creates only the controls that the order calls for and leaves the
 * pointers to the others null; handOver() goes by these nulls to tell what was asked. What was not
 * asked about a pair keeps its value from the start, whereas the claim is answered only if its box
 * is ticked.
 */
#include "money/register/windows/hand_over_panel.h"

#include "core/settings.h"
#include "core/text.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/accounts/aktiv.h"
#include "data/tables/frame/popdat.h"
#include "frame/controls/date_range.h"
#include "frame/controls/employee_choice.h"

namespace money {
namespace {

Choices claimStatuses(const Session& session) {
  Choices choices;
  for (const Record& row : selectionRows(session, Popdat::kkstatus)) {
    const QString code = row[Popdat::kkstatus].trimmed();
    // Compared after trimming, so that a padded code is recognized too.
    if (code != "KVR") choices.push_back({code, row[Popdat::statustext].trimmed(), {code}});
  }
  return choices;
}

// A month that is not among the billing periods makes claim() fall back to its defaults for month
// and year.
bool isPeriod(const QString& monat) {
  return std::ranges::any_of(billingPeriods(),
                             [&](const Choice& period) { return period.value.toText() == monat.trimmed(); });
}

Choices workshopStaff(const Session& session) {
  Choices choices = employeeChoices(employeesAt(session, oSettings.ShopNumber));
  // The blank entry lets a pair go without a workshop.
  choices.insert(choices.begin(), {"", ""});
  return choices;
}

}  // namespace

HandOverPanel::HandOverPanel(const Session& session, OrderRef order, const HandOver& start,
                             std::function<void()> resume)
    : session_(session), order_(order), start_(start), resume_(std::move(resume)) {
  std::vector<ui::Item> items;
  if (start.claim) items.emplace_back(claim(*start.claim));
  for (const Pair pair : bothPairs) {
    if (QWidget* row = slot(pair)) items.emplace_back(row);
  }
  // Both workshop rows appear for spectacles, even if a pair has no entry in the list of active
  // orders.
  if (order.kind == OrderKind::Spectacles)
    items.emplace_back(
        ui::fields({{"Werkstatt Brille 1", workshop(Pair::First)}, {"Werkstatt Brille 2", workshop(Pair::Second)}}));
  // Has to be noted from the items, since the group box around them is built even when there are
  // none.
  empty_ = items.empty();
  ui::fill(this, ui::group(QString("Abgabe Auftrag %1").arg(order.lf_nr), ui::column(items)));
}

QWidget* HandOverPanel::claim(const HandOver::Claim& start) {
  enter_ = ui::checkInput("chkzab", "KK Daten eintragen", true);
  toBilling_ = ui::checkInput("chkzabein", "ZAB eintragen", true)->tip("Auf ZAB stellen ?");
  status_ = ui::comboInput("comboStatus", claimStatuses(session_))->tip("Yol Status")->withValue(start.cYolStatus);
  // The claim keeps the period it has unless the cashier chooses another: the month of the payment would move a
  // claim of last quarter into this one, out of the billing it was made for.
  month_ = ui::tscombomonth("comboMonat")->tip("Abrechnungsmonat");
  if (isPeriod(start.cMonat)) month_->setValue(start.cMonat.trimmed());
  // The claim's year counts only together with a valid month; with year 0 or an unknown month the
  // current year is proposed.
  const int year = start.jahr != 0 && isPeriod(start.cMonat) ? start.jahr : today().year();
  Choices years;
  for (const int shown : {today().year() - 1, today().year(), today().year() + 1})
    years.push_back({shown, QString::number(shown)});
  // An older year is added so that the claim can keep it: in 2025 a claim of 2022 is offered 2022,
  // 2024, 2025 and 2026.
  if (year < today().year() - 1) years.insert(years.begin(), {year, QString::number(year)});
  year_ = ui::comboInput("comboJahr", years)->withValue(year)->tip("Abrechnungsjahr");
  date_ = ui::dateInput("txtAbgabDat", start.dAbgabDat.isValid() ? start.dAbgabDat : today())->tip("Abgabedatum");
  auto* panel = ui::column({enter_, ui::fields({{"Status", ui::row({status_, toBilling_})},
                                                {"Monat", ui::row({month_, year_, "Abgabe", date_})}})});
  // A claim that has neither status nor month is shown, but cannot be edited.
  panel->setEnabled(!isBlank(start.cYolStatus) || !isBlank(start.cMonat));
  return panel;
}

// Answers null if there is no order or the pair has no active entry; the constructor then leaves
// the row out.
QWidget* HandOverPanel::slot(Pair pair) {
  const auto row =
      order_ ? session_.find<Aktiv>(Aktiv::lf_nr == order_.lf_nr && Aktiv::brille == int(pair)) : std::nullopt;
  if (!row) return nullptr;
  const QString suffix = pair == Pair::First ? "" : "2";
  const QString text =
      QString("Aktiv Nr.: %1 vom %2").arg((*row)[Aktiv::aknummer]).arg(formatDate((*row)[Aktiv::datum]));
  return ui::row({ui::textInput("txtAkBestNum" + suffix)->chars(24)->withValue(text)->readOnly(),
                  ui::checkInput("chkAktiv" + suffix, "Aus Verwaltung entfernen ?", start_.of(pair).lAktivDel)
                      ->onChange(resume_)
                      ->keep(pairs_[pair].remove)});
}

QWidget* HandOverPanel::workshop(Pair pair) {
  const bool first = pair == Pair::First;
  // The handler below keeps this reference beyond the call. That works because a std::map does not
  // move its entries when others are added; a vector would leave it dangling.
  PairControls& controls = pairs_[pair];
  controls.workshop = ui::comboInput(first ? "comboWerkstatt" : "comboWerkst2", workshopStaff(session_))
                          ->chars(8)
                          ->withValue(start_.of(pair).workshop)
                          ->onChange([&controls] { controls.code->setFocus(); });
  controls.code = ui::textInput(first ? "txtWerkcode" : "txtWerk2code", 10)->withValue(start_.of(pair).workshopCode);
  return ui::row({controls.workshop, "Code", controls.code});
}

HandOver HandOverPanel::handOver() const {
  HandOver entered{.pairs = start_.pairs};
  // enter_ exists only if the start had a claim, which is why start_.claim can be read below
  // without a further check.
  if (enter_ && enter_->isChecked()) {
    // The tick for ZAB overrides whatever status is selected in the list.
    entered.claim = {toBilling_->isChecked() ? "ZAB" : status_->value().toText(), month_->value().toText(),
                     date_->value().toDate(), int(year_->value().toInt()), start_.claim->shownClaim};
  }
  // An entry can come from slot(), from workshop() or from both, so each pointer is checked on its
  // own.
  for (const auto& [pair, controls] : pairs_) {
    if (controls.remove) entered.of(pair).lAktivDel = controls.remove->isChecked();
    if (!controls.workshop) continue;
    entered.of(pair).workshop = controls.workshop->value().toText();
    entered.of(pair).workshopCode = controls.code->value().toText();
  }
  return entered;
}

}  // namespace money
