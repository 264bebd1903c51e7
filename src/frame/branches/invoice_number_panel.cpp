#include "frame/branches/invoice_number_panel.h"

#include "frame/ui.h"

namespace {

constexpr std::pair<NumberPart, const char*> parts[] = {{NumberPart::Year, "Jahr"},
                                                        {NumberPart::Month, "Monat"},
                                                        {NumberPart::Branch, "Filiale"},
                                                        {NumberPart::Marker, "Kennung"},
                                                        {NumberPart::RunningNumber, "laufende Nr."}};

QString digitOf(NumberPart part) { return QString::number(int(part)); }

Choices months() {
  Choices choices;
  for (int month = 1; month <= 12; ++month) choices.push_back({month, monthName(month)});
  return choices;
}

InvoiceNumberFormat formatOf(const Row<Filialen>& branch) {
  return InvoiceNumberFormat::of(branch, branch[Filialen::abmit_nr]);
}

}  // namespace

InvoiceNumberPanel::InvoiceNumberPanel(Session& session, Cursor<Filialen> branch)
    : session_(session), branch_(std::move(branch)) {
  auto* reset =
      ui::options(branch_, Filialen::restorenum, numberedChoices({"nie", "jährlich", "monatlich", "im Monat"}))
          ->onChange([this] { renumber(); });
  auto* month = ui::combo(branch_, Filialen::resmonth, months())->onChange([this] { renumber(); })->enabledWhen([this] {
    return CounterReset(branch_[Filialen::restorenum]) == CounterReset::InOneMonth;
  });
  auto* counter = ui::edit(branch_, Filialen::rechvalue)->digitsOnly()->validate([this](const Value& typed) {
    if (typed.toInt() > 9999) throw Refusal("Die laufende Nummer hat höchstens vier Stellen.");
    return atLeastHighestUsed(typed.toInt());
  });
  // The number that the billing continues from, by the rule that it draws the next one with.
  auto* preview = ui::textInput("txtVorschau")->chars(11)->showing([this] {
    if (branch_.eof()) return QString();
    return format().number(continuedCounter(session_, branch_.row(), format(), branch_[Filialen::abmit_nr]));
  });
  ui::fill(
      this,
      ui::group("Rechnungsnummer für KK-Abrechnung",
                ui::row({partSwitches(), ui::space(24),
                         ui::fields({{"Rech.Nr. rücksetzen", ui::row({reset, month})},
                                     {"Letzte laufende Nr.", counter},
                                     {"Vorschau", preview},
                                     {"", ui::button("cmdLayout", "Layout löschen", [this] { clearLayout(); })}})})));
}

QWidget* InvoiceNumberPanel::partSwitches() {
  std::vector<std::vector<ui::Item>> lines;
  for (const auto& entry : parts) {
    const NumberPart part = entry.first;
    auto* position =
        ui::numberInput("txtSort" + digitOf(part), 2, 0)->blankZero()->tip("Reihenfolge")->showing([this, part] {
          return branch_[Filialen::rechfosort].indexOf(digitOf(part)) + 1;
        });
    lines.push_back(
        {position, ui::check(branch_, switchOf(part), entry.second)->onChange([this, part] { reorder(part); })});
  }
  return ui::table(lines, 3);
}

InvoiceNumberFormat InvoiceNumberPanel::format() const { return formatOf(branch_.row()); }

void InvoiceNumberPanel::reorder(NumberPart switched) {
  const QString others = branch_[Filialen::rechfosort].remove(digitOf(switched));
  branch_.set(Filialen::rechfosort, branch_[switchOf(switched)] ? others + digitOf(switched) : others);
  renumber();
}

void InvoiceNumberPanel::clearLayout() {
  for (const auto& entry : parts) branch_.set(switchOf(entry.first), false);
  branch_.set(Filialen::rechfosort, "");
}

QString InvoiceNumberPanel::atLeastHighestUsed(qint64 counter) const {
  const auto reset = CounterReset(branch_[Filialen::restorenum]);
  return QString::number(std::max(counter, highestCounterUsed(session_, format(), reset)));
}

void InvoiceNumberPanel::renumber() {
  const InvoiceNumberFormat present = format();
  if (branch_.eof() || !present.hasRunningNumber) return;
  // The stored prefix and counter belong to the billing: with them it rebuilds the number issued last, which an undo
  // steps the counter back from, so the window never changes them for a new period. The billing starts the counter
  // again when it numbers the period's first invoice, and the preview shows the number it continues from.
  // A layout typed here keeps the counter above what was billed under it, pending with the other edits.
  const bool layoutEdited =
      branch_.isNew() || formatOf(Row<Filialen>(branch_.record().stored())).cteil1 != present.cteil1;
  if (layoutEdited) branch_.set(Filialen::rechvalue, atLeastHighestUsed(branch_[Filialen::rechvalue].toLongLong()));
}
