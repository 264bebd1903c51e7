/*
 * Shows a customer's earlier anamneses beside a grid of questions and lets the user fill in, edit,
 * take over, print and delete them. heads_ stands on the chosen stored anamnesis, and answers_
 * holds the rows in the grid, which reach the database only when they are saved. isNew_ decides
 * where they go: Save() stores them as a new anamnesis when it is set, and otherwise
 * keepChangedAnswers() writes the edits back. Whatever replaces the rows in the grid must call
 * keepChangedAnswers() first, or edits of a stored anamnesis are lost.
 */
#include "core/text.h"
#include "customers/anamnesis/rules/anamnesis.h"
#include "customers/anamnesis/windows/anamnesis_windows.h"
#include "customers/anamnesis/windows/vision_profiles.h"
#include "data/tables/customers/stamm.h"
#include "frame/contracts/customers.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "frame/printing/print.h"

namespace customers {
namespace {

// Text lines per grid row in the two heights that switchRowHeight() alternates between.
constexpr int standardLines = 2;
constexpr int detailLines = 7;
// Answers with this site are skipped by print(); the grid still shows them.
constexpr int siteLeftOutOfPrint = 5;

/// Takes a customer's anamnesis as a questionnaire, and shows the earlier ones.
class AnamnesisWindow : public Form {
 public:
  explicit AnamnesisWindow(const windows::AnamnesisArguments& arguments)
      : Form({.name = "wPrtAnam", .caption = "Anamnese", .size = {1240, 640}}),
        interview_{arguments.kd_nr, arguments.order.lf_nr, arguments.orderDate, arguments.cbearbeiter},
        customer_(session().find<Stamm>(Stamm::kd_nr == arguments.kd_nr)),
        catalogue_(questionnaires(session())),
        heads_(session().newCursor<Prtanam>(Prtanam::kd_nr == arguments.kd_nr)) {
    // Newest first, and by time within a day. showNewest() relies on this when it goes to the
    // first row.
    heads_.sortBy({Prtanam::wann.descending(), Prtanam::zeit.descending()});
    const QString name = customer_ ? joinFilled({(*customer_)[Stamm::name], (*customer_)[Stamm::vorname]}) : QString();
    contsteuerbutton().setHeadline("Anamnese für " + name);
    auto* side = ui::column({ui::group("Neue Anamnese", categoryChoice()), ui::grow(earlierAnamneses()),
                             new VisionProfiles(session(), arguments.kd_nr, arguments.order.lf_nr)});
    setContent(ui::row({ui::grow(side, 1), ui::grow(questionnaire(), 2)}));
    setbuttons({{Cmd::SaveBack, "Schließen", "Schließen und zurück", [this] { tsclose(); }}});
    showNewest();
  }
  // Opens the same window with only a customer and a title of its own; the order, order date and
  // employee keep their defaults.
  explicit AnamnesisWindow(const windows::QuestionnaireArguments& arguments)
      : AnamnesisWindow(windows::AnamnesisArguments{arguments.kd_nr}) {
    setWindowTitle(arguments.purpose);
  }

 private:
  // The constructor copes with a missing customer by leaving the name blank; the refusal comes
  // here, after the warning.
  bool Init() override {
    if (!customer_) warn(NODATAFOUND_LOC);
    return customer_.has_value();
  }

  QWidget* categoryChoice() {
    Choices choices;
    // Choices are numbered from 1 so that 0 can mean that nothing is chosen. The first
    // questionnaire has the value 1 and is found again at catalogue_.at(0), so catalogue_ must
    // keep its order while the box exists.
    for (int index = 0; const Questionnaire& questions : catalogue_) {
      choices.push_back(
          {++index,
           questions.kategorie,
           {QStringList{"Brille", "Kontaktlinsen", "Hörgeräte"}.value(questions.orderart - 1, "Allgemein")}});
    }
    category_ = ui::comboInput("combokatag", choices)->wide()->withValue(0);
    category_->setPlaceholderText("Fragebogen wählen");
    return category_->onChange([this] { start(catalogue_.at(category_->value().toInt() - 1)); });
  }

  QWidget* earlierAnamneses() {
    const auto kindOf = [](const Record& head) {
      // 1 to 4 give BR, CL, HG and ALLG; any other kind, 0 included, shows as "--".
      return QStringList{"BR", "CL", "HG", "ALLG"}.value(head[Prtanam::orderart] - 1, "--");
    };
    const auto showIt = [this] { showStored(); };
    auto* list = new Grid("lstAnamnesen", heads_,
                          {{.caption = "Datum", .field = Prtanam::wann, .clicked = showIt},
                           {.caption = "Kategorie", .field = Prtanam::kategorie, .stretch = true, .clicked = showIt},
                           {.caption = "Art", .value = kindOf, .chars = 5, .clicked = showIt}});
    list->setEmptyText("no data")->onActivated(showIt)->onRightClick([this](int) {
      // The menu is built at each right click, so the entry is enabled by what the list holds at
      // that moment.
      popup({{"Eintrag löschen", [this] { remove(); }, !heads_.eof()}});
    });
    return ui::group("Bisherige Anamnesen",
                     ui::column({list, ui::row({ui::button("cmdVorhanden", "Übersicht", [this] { overview(); }),
                                                ui::button("cmdPrint", "Drucken", [this] { print(); })})}));
  }

  // Builds one of the three rating columns, which differ only in their caption and the field they
  // read and write. A click opens a menu of all ratings, and the choice is set in the current row
  // of answers_.
  GridColumn ratingColumn(const QString& caption, Field<Prtanamday, qint64> state) {
    const auto rate = [this, state] {
      Menu menu;
      for (int number = 0; const Rating& rating : ratings) {
        // Each entry captures its own number as it is made: "leer" gets 1, "Sehr gut" 2 and so on
        // up to 7. These are the positions that ratingOf() expects, so the order of ratings must
        // not change once answers are stored.
        menu.push_back({.caption = rating.text,
                        .action = [=, this, value = ++number] { answers_.set(state, value); },
                        .icon = rating.icon});
      }
      popup(menu);
    };
    return {.caption = caption,
            .chars = 9,
            .clicked = rate,
            .icon = [state](const Record& row) { return icon(ratingOf(row[state]).icon, ratingOf(row[state]).colour); },
            .toolTip = [state](const Record& row) { return QString(ratingOf(row[state]).text); }};
  }

  QWidget* questionnaire() {
    grid_ = new Grid("grdAnamnese", answers_,
                     {{.caption = "Frage", .field = Prtanamday::bez, .stretch = true},
                      {.caption = "Antwort", .field = Prtanamday::bem_b, .stretch = true, .editable = true},
                      ratingColumn("Allgemein", Prtanamday::zustand_b),
                      ratingColumn("rechts", Prtanamday::zustand_r),
                      ratingColumn("links", Prtanamday::zustand_l)});
    grid_->setLinesPerRow(standardLines)->setEmptyText("Bitte einen Fragebogen wählen");
    const auto filterButton = [this](const QString& name, const QString& caption, bool answeredOnly) {
      // Both buttons share this code; the one whose mode equals answeredOnly_ is highlighted, and
      // neither is while no questionnaire is shown.
      return ui::button(name, caption, [=, this] { filter(answeredOnly); })->highlightedWhen([=, this] {
        return shown_ && answeredOnly_ == answeredOnly;
      });
    };
    auto* buttons = ui::row({ui::label({}, Label::Look::Heading)->showing([this] {
                               return shown_ ? shown_->kategorie + (isNew_ ? " (neu)" : "") : "";
                             }),
                             ui::stretch(), filterButton("cmdAll", "Alle Fragen", false),
                             filterButton("cmdEmpty", "mit Antworten", true),
                             ui::button("cmdSmall", "Standard", [this] { switchRowHeight(); })->keep(height_),
                             ui::button("cmdSave", "speichern", [this] { Save(); })->primary()});
    // Without a questionnaire there is nothing to filter or save, so the whole row of buttons is
    // disabled together.
    ui::enabledWhen(buttons, [this] { return shown_.has_value(); });
    return ui::column({buttons, grid_});
  }

  // Only the text in bem_b counts as an answer here. A question that has ratings but no text is
  // hidden when answeredOnly is set.
  void filter(bool answeredOnly) {
    answeredOnly_ = answeredOnly;
    answers_.setFilter(answeredOnly ? Prtanamday::bem_b.isFilled() : Condition());
  }

  void switchRowHeight() {
    // The button's own text is the state: "Standard" means two lines now, and a click switches to
    // seven lines and "Detail". Renaming the button means changing this comparison too.
    const bool detailed = height_->text() == "Standard";
    grid_->setLinesPerRow(detailed ? detailLines : standardLines);
    height_->setText(detailed ? "Detail" : "Standard");
  }

  void start(const Questionnaire& questions) {
    // This must come before isNew_ is set, because keepChangedAnswers() does nothing for a new
    // anamnesis and would pass over edits of the stored one. If a new one is already under way,
    // its rows are replaced by the fresh questions.
    keepChangedAnswers();
    shown_ = questions;
    isNew_ = true;
    answers_.setRows(emptyAnswers(session(), questions));
    // All questions are shown, since the filter for answered ones would leave an empty grid.
    filter(false);
  }

  /// While a new anamnesis is under way, this takes the stored one's answers over into it.
  void showStored() {
    keepChangedAnswers();
    // Without any stored anamnesis shown_ becomes empty, which clears the heading and disables the
    // buttons. isNew_ stays untouched, and that is what turns showing into taking over.
    shown_ = heads_.eof() ? std::nullopt
                          : std::optional(Questionnaire{heads_[Prtanam::kategorie], heads_[Prtanam::orderart]});
    answers_.setRows(heads_.eof() ? Rows<Prtanamday>() : storedAnswers(session(), heads_[Prtanam::anam_nr]));
    filter(true);
  }

  void showNewest() {
    // The list is read again first, so that rows added or deleted since the last reading are taken
    // into account.
    heads_.requery();
    heads_.first();
    showStored();
  }

  /// Stores the edits of a stored anamnesis, also those that the filter hides.
  void keepChangedAnswers() {
    if (isNew_ || !answers_.hasChanges()) return;
    const qint64 current = answers_.recno();
    // rows() leaves out what the filter hides, such as an answer whose text has just been cleared.
    // The filter is lifted directly and not through filter(), so that answeredOnly_ still holds
    // the user's choice for the next step.
    answers_.setFilter({});
    const Rows<Prtanamday> all = answers_.rows();
    filter(answeredOnly_);
    // Lifting and restoring the filter may move the cursor, so it is put back on the row the user
    // was in.
    answers_.go(current);
    storeChangedAnswers(session(), all);
    answers_.newtableupdate();
  }

  bool Save() override {
    // Covers the edits of a stored anamnesis; the rest of the method concerns a new one only.
    keepChangedAnswers();
    if (!isNew_ || !shown_) return true;
    // Only the rows that pass the current filter are stored. After a takeover these are the
    // answered questions, after a fresh start all of them.
    const QString number = storeAnamnesis(session(), interview_, *shown_, answers_.rows());
    // The rows must be gone and isNew_ reset before showNumber(). It leads to
    // keepChangedAnswers(), which would otherwise treat the rows just copied as edits of a stored
    // anamnesis. If isNew_ stayed set, the next save would store the anamnesis a second time.
    answers_.setRows({});
    isNew_ = false;
    category_->setValue(0);
    showNumber(number);
    return true;
  }

  bool QueryUnload() override {
    if (!WriteBuffer()) return false;
    // A new anamnesis is stored only if the user agrees; a refusal closes the window without
    // saving. If none is under way there is no question, and Save() writes back any edits.
    return (isNew_ && !confirm("Wollen Sie die begonnene Anamnese abspeichern?")) || Save();
  }

  void showNumber(const QString& anam_nr) {
    // A newly stored head is not in the cursor yet, so it is read again before the search. If the
    // number is not found, the grid keeps what it shows.
    heads_.requery();
    if (heads_.locate(Prtanam::anam_nr == anam_nr)) showStored();
  }

  void overview() {
    // The overview reads the answers from the database, so pending edits must be there before it
    // opens.
    keepChangedAnswers();
    // Closing the overview without a choice gives no number and leaves this window as it is. With
    // a new anamnesis under way, the chosen one is taken over into it by showStored().
    if (const auto chosen = DoFormRetVal(zuweisanam, {interview_.kd_nr, isNew_})) showNumber(*chosen);
  }

  void remove() {
    // A count of 0 means the head was no longer there, for instance because it was deleted
    // elsewhere. The list is read again in either case.
    if (session().rows<Prtanam>(Prtanam::anam_nr == heads_[Prtanam::anam_nr]).remove() == 0)
      inform("Eintrag konnte nicht gefunden werden!", "Info");
    showNewest();
  }

  void print() {
    if (heads_.eof()) return inform(NODATAFOUND_LOC);
    // The rows are read from the database and not from the grid, so edits are stored first. A new
    // anamnesis that is not stored yet is not printed; the one on which heads_ stands is.
    keepChangedAnswers();
    std::vector<ReportData> rows;
    for (const auto& answer : session()
                                  .rows<Prtanamday>(Prtanamday::anam_nr == heads_[Prtanam::anam_nr] &&
                                                    Prtanamday::site != siteLeftOutOfPrint)
                                  .all()) {
      const auto rated = [&](Field<Prtanamday, qint64> state) {
        // "leer" is position 1 and prints as nothing, as does 0. State 3 prints "gut".
        return answer[state] > 1 ? ratingOf(answer[state]).text : "";
      };
      rows.push_back(ReportData{{"beide", rated(Prtanamday::zustand_b)},
                                {"rechts", rated(Prtanamday::zustand_r)},
                                {"links", rated(Prtanamday::zustand_l)}}
                         .add(answer));
    }
    ::print(
        [&] {
          return reportOf(ReportKey{"KONT", "2", "ANAM"},
                          ReportData().set("stamm", customer_).set("prtanam", heads_.record()).set("rows", rows));
        },
        Destination::asked("das Refraktionsprotokoll"));
  }

  // Set once when the window opens and used for each new anamnesis stored from it.
  Interview interview_;
  std::optional<Row<Stamm>> customer_;
  // Read once; the values in category_ point into it by position.
  std::vector<Questionnaire> catalogue_;
  // Its current row is the anamnesis that is shown, printed or deleted.
  Cursor<Prtanam> heads_;
  // A list in memory. Edits reach the database only through storeAnamnesis() or
  // storeChangedAnswers().
  Cursor<Prtanamday> answers_ = workingList<Prtanamday>();
  // The questionnaire in the grid; empty when the customer has no anamnesis and none has been
  // started.
  std::optional<Questionnaire> shown_;
  /// A new anamnesis has been started and is not stored yet.
  bool isNew_ = false;
  bool answeredOnly_ = false;
  ComboBox* category_ = nullptr;
  Grid* grid_ = nullptr;
  // Set by keep() while the buttons are built; switchRowHeight() reads and changes its text.
  Button* height_ = nullptr;
};

}  // namespace

// Both names open the same class; the type of the arguments selects the constructor.
REGISTER_WINDOW(AnamnesisWindow, windows::prtanam, [] { return windows::AnamnesisArguments{100001}; });
REGISTER_WINDOW(AnamnesisWindow, windows::prtanamnew, [] { return windows::QuestionnaireArguments{100002}; });

}  // namespace customers
