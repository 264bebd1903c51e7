/*
 * Lets the user pick a stored mailing concept, adjust it and pass it on as a ConceptChoice. The
 * constructor loads the presets of one kind and builds the window; picking an entry runs choose(),
 * which reads the record again and spreads it over the boxes. From then on the boxes hold the
 * state: handOver() collects what stands in them, edits included, and does not go back to the
 * record. Nothing is written to the table here.
 */
#include "contactlenses/subscriptions/rules/concepts.h"
#include "core/clock.h"
#include "frame/contracts/subscriptions.h"
#include "frame/form.h"

namespace contactlenses {
namespace {

/// Chooses a preset mailing concept of a kind, shows its ten steps with their dates and hands them over as changed.
class ConceptDialog : public Dialog<windows::ConceptChoice> {
 public:
  explicit ConceptDialog(int kind) : Dialog({.name = "wmailkonzept", .caption = "Abowahl-Mailkonzept"}) {
    // The list is filled in the order of presets_, and choose() uses the list position as index
    // into it, so neither may be sorted or filtered on its own.
    presets_ = session().rows<Mkonzept>(Mkonzept::art == kind).all();
    Choices choices;
    for (const Row<Mkonzept>& preset : presets_) {
      choices.push_back({preset.recno(), preset[Mkonzept::kurztext].trimmed(), {preset[Mkonzept::mailnr].trimmed()}});
    }
    list_ = ui::comboInput("comboWelches", choices)->wide()->onChange([this] { choose(); });
    list_->setCurrentIndex(-1);
    description_ = ui::memoInput("txtDieses")->lines(3);
    telma_ = ui::checkInput("chkTelMa", "Telefonbefragung");
    telmaText_ = ui::textInput("txtTelma", 254)->wide();
    loop_ = ui::checkInput("chkloop", "wiederholt sich jährlich");
    std::vector<std::vector<ui::Item>> rows{{"", "Monate", "Schreiben", "Bezug", "Report"}};
    // The box names follow the step number: step 1 gets Text1 (date), Text2 (letter), Text21 and
    // Text31, step 10 gets Text19, Text20, Text30 and Text40.
    for (int step = 1; step <= 10; ++step) {
      StepRow& row = rows_[step - 1];
      row.date = ui::dateInput(QString("Text%1").arg(2 * step - 1));
      row.letter = ui::textInput(QString("Text%1").arg(2 * step), 80)->chars(28);
      row.code = ui::numberInput(QString("Text%1").arg(20 + step), 5, 1)->chars(5)->blankZero();
      row.report = ui::textInput(QString("Text%1").arg(30 + step), 60)->chars(16);
      rows.push_back({QString::number(step), row.code, row.letter, row.date, row.report});
    }
    auto* save =
        ui::button("cmdNeuesKonzept", "als neues Konzept speichern und zurück", [this] { handOver(); })->primary();
    setContent(
        ui::column({ui::fields({{"Konzept", list_}, {"Beschreibung", description_}}),
                    ui::row({telma_, ui::grow(telmaText_), loop_}), ui::table(rows), ui::row({ui::stretch(), save})},
                   6));
    setbuttons({{Cmd::Back, "zurück", "Fenster verlassen"}});
  }

 private:
  struct StepRow {
    TextBox *date = nullptr, *letter = nullptr, *code = nullptr, *report = nullptr;
  };

  /// The chosen record itself, found by its record number, never by a number that only begins like its own.
  void choose() {
    // The repeat box is locked first, so it stays locked when no entry is chosen or the record is
    // gone; only a yearly concept unlocks it below.
    loop_->setEnabled(false);
    const int position = list_->currentIndex();
    if (position < 0 || position >= int(presets_.size())) return;
    const auto found = session().findRecno<Mkonzept>(presets_[position].recno());
    if (!found) {
      return waitwindow("Dieses Schreiben " + presets_[position][Mkonzept::mailnr].trimmed() +
                        " wurde nicht gefunden!");
    }
    description_->setValue((*found)[Mkonzept::langtext]);
    telmaText_->setValue((*found)[Mkonzept::telma]);
    telma_->setEnabled(true);
    if (!(*found)[Mkonzept::telma].trimmed().isEmpty()) telma_->setValue(true);
    const bool yearly = repeatsYearly(*found);
    loop_->setValue(yearly);
    loop_->setEnabled(yearly);
    // The dates are worked out from today, so the same preset shows other dates on another day.
    // rows_ has ten places, which the number of steps must not exceed.
    const std::vector<ConceptStep> steps = stepsOf(*found, today());
    for (size_t step = 0; step < steps.size(); ++step) {
      rows_[step].date->setValue(steps[step].date);
      rows_[step].letter->setValue(steps[step].letter);
      rows_[step].code->setValue(steps[step].code);
      rows_[step].report->setValue(steps[step].report);
    }
  }

  void handOver() {
    // Without a description finish() is not reached, so no choice is handed over.
    if (description_->value().toText().trimmed().isEmpty()) return Release();
    // The position counts from 1: the first preset gives 1, and an untouched list with index -1
    // gives 0.
    windows::ConceptChoice choice{.telma = telma_->value().toBool(),
                                  .loop = loop_->value().toBool(),
                                  .telmaText = telmaText_->value().toText(),
                                  .description = description_->value().toText(),
                                  .position = list_->currentIndex() + 1};
    // Ten steps are passed on in row order, blank rows included, so the receiver can rely on the
    // index but must expect empty letters.
    for (const StepRow& row : rows_) {
      choice.steps.push_back({row.letter->value().toText(), row.date->value().toDate(), row.code->value().toDecimal(),
                              row.report->value().toText()});
    }
    finish(choice);
  }

  std::vector<Row<Mkonzept>> presets_;
  ComboBox* list_ = nullptr;
  MemoBox* description_ = nullptr;
  CheckBox *telma_ = nullptr, *loop_ = nullptr;
  TextBox* telmaText_ = nullptr;
  StepRow rows_[10];
};

}  // namespace
}  // namespace contactlenses

REGISTER_WINDOW(contactlenses::ConceptDialog, windows::mailkonzept, [] { return 1; });
