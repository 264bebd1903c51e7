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
  auto* preview = ui::textInput("txtVorschau")->chars(11)->showing([this] {
    return format().number(branch_[Filialen::rechvalue].toLongLong());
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
  // A new period is stored at once. What merely follows from unsaved edits stays pending with them.
  const auto isEdited = [this](const FieldInfo& field) { return branch_.record().isChanged(field); };
  const bool storesAtOnce =
      !branch_.isNew() && formatOf(Row<Filialen>(branch_.record().stored())).cteil1 == present.cteil1 &&
      !isEdited(Filialen::restorenum) && !isEdited(Filialen::resmonth) && !isEdited(Filialen::rechvalue);
  if (!storesAtOnce) return setCounter(branch_.row(), present);
  // Raised from the counter as it is stored now, under the lock with which a billing run draws from it.
  Transaction transaction{session_};
  transaction.lock(topicOf(Filialen::rechvalue), branch_[Filialen::abmit_nr]);
  const auto held = session_.hold<Filialen>(branch_.recno());
  if (!held) return;
  setCounter(*held, present);
  // Forced: computed from the row held.
  branch_.storeFields({Filialen::rechteil1, Filialen::rechvalue});
  transaction.commit();
}

void InvoiceNumberPanel::setCounter(const Row<Filialen>& branch, const InvoiceNumberFormat& present) {
  const bool resets = isResetDue(session_, branch, present);
  branch_.set(Filialen::rechvalue, atLeastHighestUsed(resets ? 0 : branch[Filialen::rechvalue].toLongLong()));
  branch_.set(Filialen::rechteil1, present.cteil1);
}
