/*
 * Builds three small panels that other windows place on themselves: a letter service choice, a
 * call questionnaire and a debit list. The first two store nothing and hand their result to the
 * host's callbacks. The debit list works on cursors the host owns, and a newly chosen term goes
 * through storeTerm(), which writes in a transaction with cursors of its own and then brings the
 * host's up to date.
 */
#include "contactlenses/subscriptions/windows/service_panels.h"

#include "contactlenses/subscriptions/rules/debit_schedule.h"
#include "contactlenses/subscriptions/rules/package_terms.h"
#include "contactlenses/subscriptions/windows/payment_terms_panel.h"
#include "core/clock.h"
#include "data/tables/frame/clpopdat.h"
#include "data/tables/subscriptions/abopos.h"
#include "frame/controls/grid.h"
#include "frame/field_labels.h"
#include "frame/ui.h"

namespace contactlenses {

QWidget* letterServicePanel(const Session& session, std::function<void(const QString& code)> store) {
  Choices choices{{QString("NOD"), "Bitte wählen"}};
  // Rows without a text are left out, as they would show as blank choices. The list is read once,
  // when the panel is built.
  for (const Row<Clpopdat>& row : session.rows<Clpopdat>(Clpopdat::lettertxt.isFilled()).all()) {
    choices.push_back({row[Clpopdat::lettekurz].trimmed(), row[Clpopdat::lettertxt].trimmed()});
  }
  auto* list = ui::comboInput("comboLetterService", choices)->wide();
  // The value is handed over as it stands, so store receives "NOD" when "Bitte wählen" is chosen.
  auto* save = ui::button("cmdLettersave", "Letterservice speichern", [list, store] {
                 store(list->value().toText());
               })->tip("gewähltes Service speichern");
  auto* panel = new QWidget;
  panel->setObjectName("contletterservice1");
  ui::fill(panel, ui::row({"Letterservice", ui::grow(list), save}));
  ContainerInit(*panel);
  return panel;
}

QWidget* callQuestionnaire(const CallQuestions& call, std::function<void(const CallAnswers&)> save,
                           std::function<void()> back) {
  auto* panel = new QWidget;
  panel->setObjectName("contcallclient1");
  const int count = std::min<int>(5, call.questions.size());
  std::vector<std::vector<ui::Item>> rows;
  std::vector<OptionGroup*> answers;
  // At least one row is built: without questions it has an empty label, and the answers still hold
  // one entry. Seven questions give five rows, the rest being dropped.
  for (int question = 0; question < std::max(1, count); ++question) {
    auto* text = ui::label(question < count ? call.questions[question] : QString())
                     ->named(QString("txtfrage%1").arg(question + 1));
    auto* answer =
        ui::optionInput(QString("opgant%1").arg(question + 1), numberedChoices({"1", "2", "3", "4", "5", "Option6"}))
            ->withValue(qint64(0));
    answers.push_back(answer);
    rows.push_back({text, answer});
  }
  auto* result = ui::comboInput("comboResult", textChoices(call.results));
  auto* done = ui::checkInput("chkerledigt", "erledigt");
  auto* text = ui::memoInput("txtText")->lines(2);
  // The controls are read when this is called, not when it is made. Answers are gathered in the
  // order of the rows, so the first entry belongs to the first question.
  const auto collect = [answers, result, done, text] {
    CallAnswers given{
        .result = result->value().toText(), .text = text->value().toText(), .done = done->value().toBool()};
    for (const OptionGroup* answer : answers) given.answers.push_back(int(answer->value().toInt()));
    return given;
  };
  auto* cancel = ui::button("cmdback", "abbrechen/zurück", [panel, back] {
    panel->hide();
    back();
  });
  auto* store = ui::button("Tscommandbutton1", "speichern und zurück", [collect, save, back] {
    // The answers are saved before going back, which alone would drop them.
    save(collect());
    back();
  });
  const QString phones = call.phones.join("   ");
  ui::fill(panel, ui::group("Anruf", ui::column({ui::fields({{"Name", ui::label(call.name)->named("lblName")},
                                                             {"Telefon", ui::label(phones)->named("lbltelefon")}}),
                                                 ui::table(rows), ui::fields({{"Result", result}}), done, text,
                                                 ui::row({ui::stretch(), cancel, store})},
                                                6)));
  ContainerInit(*panel);
  return panel;
}

namespace {

/// A new schedule for the package of the term's place, stored at once with the package's term.
void storeTerm(Session& session, const Cursor<Abo>& package, const Cursor<Abobzhlg>& debits, int position) {
  Transaction transaction{session};
  // A package's debits are rebuilt on one workstation at a time, so that they are never there twice.
  transaction.lock(topicOf<Abo>(), package[Abo::abo_nr]);
  // The package is read anew after the lock is taken, because the host's cursor may show an older
  // state than what another workstation has stored since.
  const auto stored = session.newCursor<Abo>(Abo::abo_nr == package[Abo::abo_nr]);
  if (stored.eof()) throw Refusal("Dieses Paket ist nicht mehr vorhanden.");
  // Place 3 is stored as "3", and 0 as an empty text, meaning no term. This comes before the plan
  // and the rest are worked out, as both are given this row.
  stored.set(Abo::zahlbed, position > 0 ? QString::number(position) : QString());
  const auto rows = session.newCursor<Abobzhlg>(Abobzhlg::abo_nr == package[Abo::abo_nr]);
  // The amount comes from the stored positions, so it does not depend on what the host's window
  // has loaded.
  const Decimal amount = totalsOf(session.rows<Abopos>(Abopos::abo_nr == package[Abo::abo_nr]).records()).amount;
  rebuildDebits(rows, stored, planOfPackage(session, stored.row(), position), restOf(stored.row(), amount), true);
  stored.newtableupdate();
  rows.newtableupdate();
  // The host's cursors are touched only after the commit. An exception before it skips the lines
  // below, so the list does not show a term that was not stored. The debits were rebuilt through
  // another cursor and have to be fetched again.
  transaction.commit();
  package.setValue(Abo::zahlbed, stored[Abo::zahlbed]);
  package.setValue(Abo::zahlanz, stored[Abo::zahlanz]);
  debits.requery();
}

}  // namespace

QWidget* debitListPanel(Session& session, const Cursor<Abo>& curaktabo, const Cursor<Abobzhlg>& curabobzhlg,
                        std::function<void()> close) {
  auto* panel = new QWidget;
  panel->setObjectName("contabozahlbed03");
  auto* terms = ui::comboInput("comboZahlBed", paymentTermChoices(session));
  // The cursors are captured by value but the session by reference, so the session must outlive
  // the panel. Without a current package the choice has no effect.
  terms->onChange([&session, curaktabo, curabobzhlg, terms] {
    if (curaktabo.eof()) return;
    storeTerm(session, curaktabo, curabobzhlg, int(terms->value().toInt()));
  });
  auto* grid = new Grid("grdAboBzhlg", curabobzhlg,
                        {{.caption = "Abbuchen am", .field = Abobzhlg::abam},
                         {.caption = "Betrag", .field = Abobzhlg::abpreis},
                         {.caption = "Abbgebucht", .field = Abobzhlg::abdat}});
  // The date waits in the cursor until "Änderungen speichern" sends it off; a term chosen above
  // needs no such step.
  auto* setDate = ui::button("cmdSetzeDatum", "Setze Datum", [curabobzhlg] {
    if (!curabobzhlg.eof()) curabobzhlg.set(Abobzhlg::abdat, today());
  });
  auto* save = ui::button("cmdSpeichern", "Änderungen speichern", [curabobzhlg] { curabobzhlg.newtableupdate(); });
  // The panel is hidden, not deleted, so the host can show it again; close may be empty.
  auto* closing = ui::iconButton("cmdClose", "x-lg", "schließen", [panel, close] {
    panel->hide();
    if (close) close();
  });
  ui::fill(panel, ui::group("Zahlungsplan", ui::column({ui::row({terms, ui::stretch(), closing}), ui::grow(grid),
                                                        ui::row({setDate, save, ui::stretch()})},
                                                       4)));
  ContainerInit(*panel);
  return panel;
}

}  // namespace contactlenses
