/*
 * Edits the catalogue of questions: categories on the left, the questions of the chosen one on the
 * right, with boxes for the wording, the category's name and its kind. Each change goes to the
 * catalogue first and is then read back through showCategories or selectfromkategorie, which
 * refill the lists and select the same question by its record number. showQuestion finally copies
 * the selection into the boxes. questions_ and the entries of lstbez_ are filled together and must
 * stay in step, for the selected row is the index into both.
 */
#include "core/text.h"
#include "frame/edited_in_place.h"
#include "frame/presets/preset_pages.h"
#include "frame/presets/question_catalogue.h"
#include "frame/presets/sortable_view.h"

namespace {

// A text of nothing but blanks is refused with an exception; otherwise the trimmed text is what
// goes on to be stored.
Value notBlank(const Value& typed) {
  if (isBlank(typed.toText())) throw Refusal("Bitte zuerst einen Text eingeben!");
  return typed.toText().trimmed();
}

class AnamnesisPage : public QWidget {
 public:
  explicit AnamnesisPage(Session& session) : catalogue_(session) {
    setObjectName("contfeldanamnese1");
    lstkategorie_ = (new ListBox("lstkategorie"))->onChange([this] { selectfromkategorie(); });
    lstkategorie_->onRightClick([this] { categoryMenu(); });
    lstbez_ = (new ListBox("lstbez"))->onChange([this] { showQuestion(); })->onRightClick([this] { questionMenu(); });
    auto* addCategory =
        ui::button("cmdKategorie", "neue Kategorie", [this] { showAdded(catalogue_.addCategory(), *txtkategorie_); });
    // Needs a category that already has questions, since the new question is added to the chosen
    // one.
    auto* addQuestion = ui::button("cmdEintrag", "neuer Eintrag", [this] {
                          showAdded(catalogue_.addQuestion(category()), *txtbez_);
                        })->enabledWhen([this] { return !questions_.empty(); });
    // Reads the texts from the catalogue each time, because questions_ is not touched while
    // sorting. It is out of date by then, so the end of sorting loads it again.
    auto* view = new SortableView(lstbez_,
                                  {.entries = [this] { return textsOf(catalogue_.questions(category())); },
                                   .move = [this](int from, int to) { catalogue_.move(category(), from, to); },
                                   .ended = [this] { selectfromkategorie(); }},
                                  ui::row({addCategory->withIcon("plus-lg"), addQuestion->withIcon("plus-lg")}));
    QWidget* boxes = editBoxes();
    ui::visibleWhen(boxes, [view] { return !view->isSorting(); });
    // The moves apply to the chosen category, which therefore must not change while they are made.
    lstkategorie_->enabledWhen([view] { return !view->isSorting(); });
    ui::fill(this, ui::row({ui::grow(ui::group("Kategorien", lstkategorie_)),
                            ui::grow(ui::group("Fragen", ui::column({ui::grow(view), boxes})), 3)}));
    showCategories({});
  }

 private:
  QWidget* editBoxes() {
    txtkategorie_ = ui::textInput("txtkategorie", Prtkatag::kategorie.width)->wide()->validate(notBlank);
    txtkategorie_->onChange([this] { renameCategory(); });
    txtbez_ = ui::textInput("txtbez", Prtkatag::bez.width)->wide()->validate(notBlank)->onChange([this] {
      // Noted before storing, so that the same question can be found again once the rows are
      // reloaded.
      const qint64 recno = question().recno();
      // Another desk's wording stands, and is shown.
      storeOrShowStored([&] { catalogue_.reword(question(), txtbez_->value().toText()); },
                        [&] { selectfromkategorie(recno); });
      selectfromkategorie(recno);
    });
    comboorderart_ = ui::comboInput("comboorderart", {{int(QuestionKind::General), "Allgemein"},
                                                      {int(QuestionKind::Spectacles), "Brillen"},
                                                      {int(QuestionKind::ContactLenses), "Kontaktlinsen"},
                                                      {int(QuestionKind::HearingAids), "Hörgeräte"}});
    comboorderart_->onChange([this] {
      const auto kind = QuestionKind(comboorderart_->value().toInt());
      // The kind belongs to the category as a whole, not to the question that happens to be
      // selected.
      catalogue_.setKind(category(), kind);
      selectfromkategorie(question().recno());
      // Must come after selectfromkategorie, which clears it; set earlier, the choice would be
      // forgotten before a later renaming could use it.
      chosenKind_ = kind;
    });
    QWidget* boxes =
        ui::fields({{"Kategorie", ui::row({txtkategorie_, "Sparte", comboorderart_})}, {"Frage", txtbez_}});
    ui::editableWhen(boxes, [this] { return !questions_.empty(); });
    return boxes;
  }

  static QStringList textsOf(const Rows<Prtkatag>& questions) {
    QStringList texts;
    for (const auto& question : questions) texts << question[Prtkatag::bez];
    return texts;
  }
  QString category() const { return lstkategorie_->chosenText(); }
  // Without questions this is an empty row, so that showQuestion and the record number lookups
  // need no case of their own.
  Row<Prtkatag> question() const { return questions_.empty() ? Row<Prtkatag>() : questions_.at(lstbez_->currentRow()); }

  void showCategories(const QString& chosen, qint64 questionRecno = 0) {
    const QStringList names = catalogue_.categories();
    // The position is looked up in the list just read, for a new or renamed category may stand
    // anywhere in it.
    lstkategorie_->setEntries(names, names.indexOf(chosen));
    selectfromkategorie(questionRecno);
  }

  // Selects the question with this record number, or the first one if it is 0 or no longer there.
  // With the record numbers 12, 7 and 31, asking for 31 selects row 2 and asking for 40 selects
  // row 0.
  void selectfromkategorie(qint64 chosenRecno = 0) {
    // The choice was made for the category shown before and must not be carried over to another.
    chosenKind_.reset();
    questions_ = catalogue_.questions(category());
    const auto chosen = std::ranges::find(questions_, chosenRecno, &Record::recno);
    lstbez_->setEntries(textsOf(questions_), chosen == questions_.end() ? 0 : chosen - questions_.begin());
    showQuestion();
  }

  void showQuestion() {
    const qint64 kind = question()[Prtkatag::orderart];
    txtkategorie_->setValue(category());
    txtbez_->setValue(question()[Prtkatag::bez]);
    // A stored 0 is shown as General. That only fills the box; chosenKind_ stays empty, so
    // renaming does not take it for the user's choice.
    comboorderart_->setValue(kind == 0 ? qint64(QuestionKind::General) : kind);
  }

  // Selects the new row in both lists and marks the whole text of the given box, so that typing
  // replaces it.
  void showAdded(const Row<Prtkatag>& added, TextBox& toFillIn) {
    showCategories(added[Prtkatag::kategorie], added.recno());
    toFillIn.setFocus();
    toFillIn.selectAll();
  }

  void renameCategory() {
    const QString name = txtkategorie_->value().toText();
    // Passes the kind only if the user picked one for this category. The old name still comes from
    // the list, which is refilled afterwards.
    catalogue_.rename(category(), name, chosenKind_);
    showCategories(name, question().recno());
  }

  void categoryMenu() {
    const auto remove = [this] {
      const QString text = QString("Die Kategorie \"%1\" mit allen Fragen löschen?").arg(category());
      // "Nein" is preset because all questions of the category go with it.
      if (!confirm(text, YOL_LOC, Answer::No)) return;
      catalogue_.removeCategory(category());
      showCategories({});
    };
    popup({{"Diese Kategorie löschen!", remove, !questions_.empty()}});
  }

  void questionMenu() {
    if (questions_.empty()) return;
    Menu targets;
    for (const QString& target : lstkategorie_->entries()) {
      // Copies the target, as the loop variable is gone by the time the entry is chosen.
      const auto move = [this, target] { catalogue_.moveToCategory(question(), target); };
      targets.push_back({target, move, target != category()});
    }
    popup({{"Diese Textziele löschen!", [this] { catalogue_.remove(question()); }},
           submenu("Textziele verschieben nach:", targets)});
    // Runs after any choice, and after none. The record number still comes from the rows read
    // earlier; a question that was deleted or moved away is not found in the category, and the
    // first one is selected.
    showCategories(category(), question().recno());
  }

  QuestionCatalogue catalogue_;
  Rows<Prtkatag> questions_;
  /// What the user has picked in the kind box for this category, as opposed to what the box merely shows.
  std::optional<QuestionKind> chosenKind_;
  ListBox* lstkategorie_;
  ListBox* lstbez_;
  TextBox* txtkategorie_;
  TextBox* txtbez_;
  ComboBox* comboorderart_;
};

}  // namespace

QWidget* anamnesisPage(Session& session) { return new AnamnesisPage(session); }
