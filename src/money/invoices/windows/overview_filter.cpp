/*
 * Builds the bar of inputs above the overview's lists and turns their values into an
 * InvoiceFilter. The line of business decides the mode, and the mode and a fixed customer decide
 * which inputs are shown or enabled. Inputs that depend on each other first pass through
 * setsourcenback(), takeMonth() or takeDates(), which bring the rest into line and then announce
 * the change. Whoever listens to it reads the new state back through mode(), filter() and month().
 */
#include "money/invoices/windows/overview_filter.h"

#include "core/settings.h"
#include "data/database.h"
#include "data/procedures/branches.h"
#include "frame/controls/branch_choice.h"

namespace money {
namespace {

// These two share one list with the values 0 to 4 and must differ from them, because mode() tells
// the modes apart by this number alone.
constexpr int collectiveLine = 8, insurerLine = 9;
/// The entries of the month list; the earlier months follow.
enum MonthEntry { untilToday, wholeMonth, currentMonth, lastMonth };

// The insurer line appears only where its table exists, and the collective line only where the
// setting is on. Without its entry a mode cannot be chosen here.
Choices linesOfBusiness(const Session& session) {
  Choices lines{{0, "Alle"}, {4, "Allgemein"}, {1, "Brillen"}, {2, "Linsen"}, {3, "Hörgeräte"}};
  if (session.database().hasTable("kassenabrech")) lines.push_back({insurerLine, "KrKasse"});
  if (oSettings.sammel == "1") lines.push_back({collectiveLine, "Sammel"});
  return lines;
}

Choices allOr(const QStringList& texts) {
  Choices choices = textChoices(texts);
  choices.insert(choices.begin(), {"", "Alle"});
  return choices;
}

// The position in this list is the value of the entry, so the order has to match MonthEntry: 0 and
// 1 are the two texts, 2 is the current month, 3 the one before, and so on up to 25.
Choices months() {
  QStringList entries{"bis heute", "Monat"};
  for (int back = 0; back < 24; ++back) entries << firstOfMonth(today()).addMonths(-back).toString("MM/yyyy");
  return numberedChoices(entries, 0);
}

QDate startOfLastYear() { return {today().year() - 1, 1, 1}; }

QWidget* titled(const QString& caption, QWidget* control) { return ui::row({caption, control}, 5); }

}  // namespace

OverviewFilter::OverviewFilter(const Session& session, qint64 kd_nr, std::function<qint64()> currentCustomer)
    : currentCustomer_(std::move(currentCustomer)) {
  // With a number of 0 or less kd_nr_ stays unset, which stands for all customers throughout this
  // class.
  if (kd_nr > 0) kd_nr_ = kd_nr;
  ui::fill(this, ui::lightPanel(ui::column({selectionRow(session), periodRow()}, 6)));
}

ComboBox* OverviewFilter::choice(const QString& name, Choices choices, const Value& preset, ComboBox*& member) {
  return ui::comboInput(name, std::move(choices))->withValue(preset)->keep(member);
}

QWidget* OverviewFilter::selectionRow(const Session& session) {
  // The shop's own branch is preset only if it has a short name, otherwise 0.
  const int ownBranch = branchShortName(session, oSettings.ShopNumber).isEmpty() ? 0 : oSettings.ShopNumber;
  const QStringList kinds{"Rechnung", "Reparaturrechnung", "Kostenvoranschlag", "Lieferschein", "Gutschrift"};
  const QStringList ranges = session.rows<Repofile>(Repofile::zeigen == true).distinct(Repofile::numkreis);
  QWidget* ofCustomers = ui::row(
      {titled("Filiale", choice("comboFiliale", branchChoices(session, AllBranches::Offered), ownBranch, branch_)),
       titled("Art", choice("comboRechart", allOr(kinds), "Rechnung", kind_)),
       titled("Nummernkreis", choice("comboZahlwie", allOr(ranges), "", range_)),
       titled("für", choice("comboFuer", numberedChoices({"Alle", "Kunde", "Kasse"}, 0), 0, addressee_))},
      14);
  for (ComboBox* box : {branch_, kind_, range_, addressee_}) box->onChange([this] { announce(); });
  ui::visibleWhen(ofCustomers, [this] { return mode() == Mode::Customers; });
  ui::enabledWhen(ofCustomers, [this] { return !kd_nr_; });

  // A new line of business changes the mode, so month and dates are reset before anything is
  // announced.
  choice("comboBranchenart", linesOfBusiness(session), 0, line_)->onChange([this] { setsourcenback(); });
  // The payment state announces its own kind of change, so that a page can tell it from the
  // others.
  choice("comboOffen", numberedChoices({"Alle", "offen", "bezahlt"}, 0), int(PaymentFilter::Open), state_)
      ->onChange([this] { changed.announce(Change::PaymentState); })
      ->enabledWhen([this] { return mode() == Mode::Insurers || (mode() == Mode::Customers && !kd_nr_); });
  return ui::row({titled("Sparte", line_), titled("Stand", state_), ofCustomers, ui::stretch()}, 14);
}

QWidget* OverviewFilter::periodRow() {
  choice("combomonat", months(), int(untilToday), month_)->onChange([this] { takeMonth(); })->enabledWhen([this] {
    return mode() == Mode::Insurers || (mode() == Mode::Customers && !kd_nr_);
  });
  ui::dateInput("txtDateFrom", today().addDays(-365))->keep(from_)->onChange([this] { takeDates(); });
  ui::dateInput("txtDateTo", today())->keep(to_)->onChange([this] { takeDates(); });
  QWidget* dates = ui::row({titled("von", from_), titled("bis", to_)});
  ui::enabledWhen(dates, [this] { return mode() == Mode::Customers && !kd_nr_; });

  ui::textInput("txtSuchname", 40)->chars(20)->hint("Name oder Nummer")->keep(search_);
  search_->onChange([this] { announce(); })->onType([this] {
    // Only a single typed character is raised, so "m" becomes "M" while longer input keeps its
    // spelling.
    if (const QString typed = search_->text().trimmed(); typed.size() == 1) search_->setText(typed.toUpper());
  });
  ui::checkInput("chkStornoShow", "Stornos anzeigen", true)->keep(withCancelled_)->onChange([this] { announce(); });
  QWidget* narrowing = ui::row({titled("Suche", search_), withCancelled_}, 14);
  ui::enabledWhen(narrowing, [this] { return !kd_nr_; });
  // The button stays outside the row that a fixed customer disables, or there would be no way back
  // to all customers.
  Button* toggle = ui::button("cmdAllekunden", {}, [this] { toggleCustomer(); })->withIcon("person");
  ui::track(toggle, [this, toggle] { toggle->setText(kd_nr_ ? "alle Kunden" : "alle vom Kunden"); });
  QWidget* ofCustomers = ui::row({narrowing, toggle}, 14);
  ui::visibleWhen(ofCustomers, [this] { return mode() == Mode::Customers; });
  return ui::row({titled("Monat", month_), dates, ofCustomers, ui::stretch()}, 14);
}

OverviewFilter::Mode OverviewFilter::mode() const {
  const qint64 line = line_->value().toInt();
  return line == insurerLine ? Mode::Insurers : line == collectiveLine ? Mode::Collective : Mode::Customers;
}

InvoiceFilter OverviewFilter::filter() const {
  // The choices 0, 1 and 2 become no restriction, kvkasse false and kvkasse true.
  const qint64 addressee = addressee_->value().toInt();
  return {.kd_nr = kd_nr_,
          .search = search_->value().toText().trimmed(),
          .period = {from_->value().toDate(), to_->value().toDate()},
          .filiale = branch_->value().toInt(),
          .rechorkv = kind_->value().toText(),
          .numkreis = range_->value().toText(),
          .state = PaymentFilter(state_->value().toInt()),
          .withCancelled = withCancelled_->value().toBool(),
          .basisprint = line_->value().toInt(),
          .kvkasse = addressee == 0 ? std::nullopt : std::optional(addressee == 2)};
}

QDate OverviewFilter::month() const {
  // Entry 5 goes back three months. The floor of 0 keeps the first two entries on the current
  // month; without it, entry 0 would lead two months into the future.
  return firstOfMonth(today()).addMonths(-std::max(0, int(month_->value().toInt()) - currentMonth));
}

void OverviewFilter::markMonthAsEmpty(bool empty) { setColours(month_, empty ? QColor(Qt::yellow) : QColor()); }

void OverviewFilter::setPeriod(Period period) {
  from_->setValue(period.from);
  to_->setValue(period.to);
}

// Insurers start with last month and branch 0, the other modes with the time from 1 January of
// last year until today. The month has to be set before the period, because month() reads it from
// the control.
void OverviewFilter::setsourcenback() {
  const bool ofInsurers = mode() == Mode::Insurers;
  markMonthAsEmpty(false);
  acceptedMonth_ = ofInsurers ? lastMonth : untilToday;
  month_->setValue(acceptedMonth_);
  if (ofInsurers) branch_->setValue(0);
  setPeriod(ofInsurers ? Period::monthOf(month()) : Period{startOfLastYear(), today()});
  announce();
}

void OverviewFilter::takeMonth() {
  const qint64 entry = month_->value().toInt();
  // Insurers are handled by calendar month, so the first two entries are refused and the last
  // accepted one is put back. acceptedMonth_ may therefore change only after this check.
  if (mode() == Mode::Insurers && entry < currentMonth) {
    month_->setValue(acceptedMonth_);
    return inform("Im Krankenkassenmodus ist nur eine Auswahl mit Monat und Jahr möglich!", "Info");
  }
  acceptedMonth_ = entry;
  // The first entry clears the start date and ends today. "Monat" gives the current month, as
  // month() does not go below it.
  setPeriod(entry == untilToday ? Period{{}, today()} : Period::monthOf(month()));
  announce();
  if (mode() == Mode::Customers) to_->setFocus();
}

void OverviewFilter::takeDates() {
  // A start later than the end pulls the end along. An empty QDate sorts before any valid one, so
  // an end date cleared while a start is set is filled with the start.
  if (from_->value().toDate() > to_->value().toDate()) to_->setValue(from_->value());
  announce();
}

void OverviewFilter::toggleCustomer() {
  if (kd_nr_) {
    kd_nr_.reset();
  } else {
    // The callback may throw when no customer is at hand. kd_nr_ and the start date are then still
    // unchanged, and nothing is announced.
    kd_nr_ = currentCustomer_();
    from_->setValue(startOfLastYear());
  }
  announce();
}

}  // namespace money
