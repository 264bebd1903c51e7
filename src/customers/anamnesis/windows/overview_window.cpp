/*
 * Lists a customer's anamneses on one side and, for the current one, its questions and remarks on
 * the other. Moving through heads_ triggers showAnswers(), which fills the second list afresh from
 * the database. "Übernehmen" ends the dialog with the number of the current anamnesis, and the
 * caller decides what to do with it. Nothing is changed here.
 */
#include <QListWidget>

#include "customers/anamnesis/rules/anamnesis.h"
#include "customers/anamnesis/windows/anamnesis_windows.h"
#include "frame/controls/grid.h"
#include "frame/form.h"

namespace customers {
namespace {

/// A customer's anamneses with their answers, to read or to choose from.
class OverviewWindow : public Dialog<QString> {
 public:
  explicit OverviewWindow(const OverviewArguments& arguments)
      : Dialog({.name = "wZuweisAnpas", .caption = "Anpassung auswählen", .size = {1040, 480}}),
        heads_(session().newCursor<Prtanam>(Prtanam::kd_nr == arguments.kd_nr)),
        answers_(new QListWidget) {
    // No order is set on this cursor, so the dialog starts on the last row in the order in which
    // the rows arrive.
    heads_.last();
    auto* list = new Grid("lstBereichR", heads_,
                          {{.caption = "Bisherige Anamnesen",
                            .value = [](const Record& head) { return anamnesisCaption(Row<Prtanam>(head)); },
                            .stretch = true}});
    list->setEmptyText("no data")->onRowChanged([this] { showAnswers(); });
    answers_->setObjectName("lstBereichL");
    answers_->setWordWrap(true);
    // Fills the answers for the starting row, without waiting for the user to move to another one.
    showAnswers();
    // Both keys take the way of Release(), which hands over no number. Only the button's finish()
    // does.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) hotKey(key, [this] { Release(); });
    // forNew changes only this hint. The takeover itself is up to the window that receives the
    // number.
    const char* hint = arguments.forNew ? "Wählen sie eine vorhandene Anamnese um diese als neue zu übernehmen!"
                                        : "Vorhandene Anamnesen ansehen!";
    setContent(ui::column({hint, ui::row({ui::grow(list), ui::grow(ui::group("Fragen / Antworten", answers_))})}));
    setbuttons({{Cmd::Okay, "Übernehmen", "zurück und gewählte Anamnese zeigen",
                 [this] { heads_.eof() ? Release() : finish(heads_[Prtanam::anam_nr]); }},
                {Cmd::Close, "zurück", "Übersicht beenden und zurück zur Anamnese"}});
  }

 private:
  void showAnswers() {
    // Clearing comes first and unconditionally, so that an empty list of anamneses also leaves an
    // empty list of answers.
    answers_->clear();
    if (!heads_.eof()) answers_->addItems(answerLines(session(), heads_.row()));
    // Puts the selection back on the first line, since the previous anamnesis may have been
    // scrolled down.
    answers_->setCurrentRow(0);
  }

  Cursor<Prtanam> heads_;
  QListWidget* answers_;
};

}  // namespace

REGISTER_WINDOW(OverviewWindow, zuweisanam, [] { return OverviewArguments{100001}; });

}  // namespace customers
