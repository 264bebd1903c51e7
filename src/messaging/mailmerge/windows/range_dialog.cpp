/*
 * Serves two tasks with one dialog, chosen by the page in the arguments. The marking page changes
 * the caller's rows itself through the mark functions and then finishes with 0. The print range
 * page touches no rows and answers a number: 1 for the whole table, 2 for unmarked rows, 3 for
 * marked rows and 0 when cancelled. The constructor builds the controls of one page, and their
 * handlers later read option_ and its number boxes, or chosen_.
 */
#include <QRandomGenerator>

#include "core/paths.h"
#include "core/pictures.h"
#include "core/shop_folders.h"
#include "frame/contracts/messaging.h"
#include "frame/controls/list_box.h"
#include "frame/form.h"
#include "messaging/mailmerge/rules/data_source_edits.h"

namespace messaging {
namespace {

using Page = windows::RangeArguments::Page;

// The values double as ids in the option group and are cast back in boxOfOption and mark:
// FromCurrent is 2, Rest is 5.
enum class Option { All = 1, FromCurrent, Record, Random, Rest };

/// Marks or unmarks a range of the editor's rows, or asks which rows a print or merge takes.
class RangeDialog : public Dialog<int> {
 public:
  // rows_ must stay declared before count_, which is computed from it; a cursor that is not open
  // counts as 0 rows. The count is taken once and serves as the upper limit of the number boxes.
  explicit RangeDialog(const windows::RangeArguments& arguments)
      : Dialog({.name = "wBereich", .caption = "Bereich auswählen"}),
        rows_(arguments.rows),
        count_(rows_.isOpen() ? qint64(rows_.records().size()) : 0) {
    setContent(arguments.page == Page::Marking ? markingPage() : printRangePage());
    setbuttons({{Cmd::Back, "zurück", "zurück"}});
    printRange_ = arguments.page == Page::PrintRange;
  }

 private:
  void tsback() override {
    // Going back on the print range page answers the entry at hand, as "weiter" does; only
    // "Abbrechen" answers 0.
    if (printRange_) return finish(chosen_);
    Release();
  }

  TextBox* numberBox(const QString& name, Option option) {
    TextBox* box = ui::numberInput(name, 10, 0)->withValue(0);
    box->enabledWhen([this, option] { return option_->value().toInt() == int(option); });
    // Leaving the box forces the number into 1 to count_: with 40 rows, 0 becomes 1 and 55 becomes
    // 40. The upper limit is raised to at least 1 because std::clamp needs a lower bound no
    // greater than the upper one.
    box->onLeave(
        [this, box] { box->setValue(std::clamp<qint64>(box->value().toInt(), 1, std::max<qint64>(count_, 1))); });
    return box;
  }

  QWidget* markingPage() {
    // option_ has to exist before the boxes are used, as their enabling conditions read it.
    option_ = ui::optionInput("optBereich", {{int(Option::All), "Alle"},
                                             {int(Option::FromCurrent), "Anzahl ab aktuellem Satz"},
                                             {int(Option::Record), "Satz Nr."},
                                             {int(Option::Random), "Zufall"},
                                             {int(Option::Rest), "Rest"}})
                  ->stacked();
    next_ = numberBox("txtNaechst", Option::FromCurrent);
    record_ = numberBox("txtSatz", Option::Record);
    random_ = numberBox("txtZufall", Option::Random);
    option_->onChange([this] {
      if (TextBox* box = boxOfOption()) box->setFocus();
    });
    // Options without a box can run at once; the others wait until their box no longer holds its
    // starting 0.
    const auto ready = [this] {
      const TextBox* box = boxOfOption();
      return !box || box->value().toInt() != 0;
    };
    return ui::column({ui::row({option_, ui::column({ui::space(28), next_, record_, random_, ui::stretch()})}),
                       ui::row({ui::button("cmdMark", "Markieren", [this] { mark(true); })->enabledWhen(ready),
                                ui::button("cmdDemark", "Demarkieren", [this] { mark(false); })->enabledWhen(ready),
                                ui::button("cmdCancel", "Abbrechen", [this] { Release(); })})});
  }

  TextBox* boxOfOption() const {
    switch (Option(option_->value().toInt())) {
      case Option::FromCurrent: return next_;
      case Option::Record: return record_;
      case Option::Random: return random_;
      default: return nullptr;
    }
  }

  void mark(bool marked) {
    const qint64 number = boxOfOption() ? boxOfOption()->value().toInt() : 0;
    switch (Option(option_->value().toInt())) {
      case Option::All: markAll(rows_, marked); break;
      case Option::FromCurrent: markFromCurrent(rows_, number, marked); break;
      case Option::Record: markRecord(rows_, number, marked); break;
      case Option::Random: {
        // Each press seeds a new generator, so repeating the same number can mark other rows.
        std::mt19937 random(QRandomGenerator::global()->generate());
        markRandomly(rows_, number, marked, random);
        break;
      }
      case Option::Rest: markFromCurrent(rows_, -1, marked); break;
    }
    finish(0);
  }

  QWidget* printRangePage() {
    auto* list = new ListBox("lstBereich", 30);
    list->setEntries({"  Gesamte Tabelle", "  Nur demarkierte Datensätze", "  Nur markierte Datensätze"});
    const QStringList pictures = {"table", "demark", "mark"};
    for (int entry = 0; entry < list->count(); ++entry)
      list->item(entry)->setIcon(
          QIcon(QPixmap::fromImage(readPicture(programFolder(), "bitmaps/" + pictures[entry] + ".svg"))));
    // Row 0 becomes 1, which leaves 0 free for the cancelled answer.
    list->onChange([this, list] { chosen_ = list->currentRow() + 1; });
    list->onDoubleClick([this] { finish(chosen_); });
    list->onKey(Qt::Key_Return, [this] { finish(chosen_); });
    return ui::column(
        {list, ui::row({ui::stretch(), ui::button("cmdWeiter", "weiter", [this] { finish(chosen_); })->primary(),
                        ui::button("cmdCancel", "Abbrechen", [this] { finish(0); })})});
  }

  AnyCursor rows_;
  qint64 count_;
  bool printRange_ = false;
  int chosen_ = 1;
  OptionGroup* option_ = nullptr;
  TextBox* next_ = nullptr;
  TextBox* record_ = nullptr;
  TextBox* random_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(RangeDialog, windows::bereich);

}  // namespace messaging
