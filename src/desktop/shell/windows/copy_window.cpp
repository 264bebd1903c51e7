/*
 * Builds a dialog of check boxes over a single CopyChoices value. A click writes its choice into
 * that value and the boxes take their state back from it, so the rules that tie a pair to its
 * parts belong to CopyChoices, not to the boxes. The button for a new order closes the dialog with
 * the value as its result. Captions, box names and the layout of a pair depend on the numeric
 * order of CopyChoice.
 */
#include "desktop/shell/windows/copy_window.h"

#include "core/numbers.h"
#include "frame/form.h"

namespace desktop {
namespace {

using enum CopyChoice;

// Stands in the order of CopyChoice, whose first value is 1: choice n has the caption at n - 1. A
// choice inserted in the enum needs its caption at the same place.
constexpr const char* captions[CopyChoices::count] = {"Refraktion, Verkäufer, Infotext",
                                                      "Brille 1 komplett",
                                                      "Preisdaten Brille 1",
                                                      "Brille 2 komplett",
                                                      "Preisdaten Brille 2",
                                                      "Preisdaten komplett",
                                                      "Auftragsmemo",
                                                      "Fassung Brille 1",
                                                      "Glasdaten Brille 1 rechts",
                                                      "Glasdaten Brille 1 links",
                                                      "Dioptrien Brille 1",
                                                      "Dioptrien Brille 1 rechts",
                                                      "Dioptrien Brille 1 links",
                                                      "Fassung Brille 2",
                                                      "Glasdaten Brille 2 rechts",
                                                      "Glasdaten Brille 2 links",
                                                      "Dioptrien Brille 2",
                                                      "Dioptrien Brille 2 rechts",
                                                      "Dioptrien Brille 2 links"};

class CopyWindow : public Dialog<CopyChoices> {
 public:
  CopyWindow() : Dialog({.name = "wNewBrille", .caption = "Daten übernehmen"}) {
    setbuttons(
        {{Cmd::New, "neuer Auftrag", "neuer Auftrag", [this] { finish(choices_); }}, {Cmd::Back, "zurück", "zurück"}});
    setContent(ui::named("contnewbrille",
                         ui::column({ui::group("Auftrag", ui::row({box(Head), box(AllPrices), box(Memo)}, 20)),
                                     ui::row({ui::grow(pair("Brille 1", Pair1, Prices1, Frame1)),
                                              ui::grow(pair("Brille 2", Pair2, Prices2, Frame2))})})));
  }

 private:
  /// The choices of a pair follow its frame: two lenses, the dioptres and those of each eye.
  QWidget* pair(const QString& title, CopyChoice whole, CopyChoice prices, CopyChoice frame) {
    std::vector<ui::Item> lines{box(whole), indented(prices, 1)};
    // "Fassung Brille 1" is caption 8, so the first pair runs through choices 8 to 13. Choices 8
    // to 11 are indented once, and 12 and 13, the dioptres of each eye, twice.
    for (int step = 0; step < 6; ++step) lines.push_back(indented(CopyChoice(int(frame) + step), step < 4 ? 1 : 2));
    return ui::group(title, ui::column(lines, 6));
  }

  QWidget* indented(CopyChoice choice, int depth) { return ui::row({ui::space(22 * depth), box(choice)}, 0); }

  CheckBox* box(CopyChoice choice) {
    // Choice 7 becomes the box "chk07" with captions[6], "Auftragsmemo".
    CheckBox* box = ui::checkInput("chk" + zeroPadded(int(choice), 2), captions[int(choice) - 1]);
    // Runs again when choices_ changes, so boxes that the user did not click follow too.
    ui::track(box, [this, box, choice] { box->setValue(choices_.has(choice)); });
    return box->onChange([this, box, choice] { choices_.set(choice, box->value().toBool()); });
  }

  // Initialised before the constructor's body runs, so the boxes built there can already read it.
  CopyChoices choices_;
};

}  // namespace

REGISTER_WINDOW(CopyWindow, newbrille);

}  // namespace desktop
