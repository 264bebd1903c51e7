/*
 * Shows one row per processing option with a tick box for each lens and answers the ticked codes
 * as one string per lens. The constructor turns the incoming codes into ticks and boxes, a click
 * passes through checkausf, which may copy it to the other lens, and taking over reads the boxes
 * back through codes. The boxes themselves hold the state, indexed by lens and option, so no
 * second copy of the ticks has to be kept in step.
 */
#include "frame/contracts/suppliers.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/ui.h"
#include "suppliers/orderfiles/rules/processing_options.h"

namespace suppliers {
namespace {

enum class Lens { Right, Left };

/// "Plausibilitätsinformation": the processing options of both lenses, ticks mirrored to the other lens while coupled.
class ProcessingOptionsWindow : public Dialog<windows::ProcessingCodes> {
 public:
  explicit ProcessingOptionsWindow(const windows::ProcessingCodes& codes)
      : Dialog({.name = "wRuppDaten", .caption = "Plausibilitätsinformation"}) {
    mirrorTo_[0] = ui::checkInput("Check32", "linkes Glas", true);
    mirrorTo_[1] = ui::checkInput("Check1", "rechtes Glas", true);
    together_ = ui::button("cmdTogether", "(())", [this] { setCoupled(!coupled_); });
    // Writes the text and tooltip of together_, so the button has to exist by now.
    setCoupled(true);
    std::vector<std::vector<ui::Item>> rows{{{}, mirrorTo_[1], mirrorTo_[0]}};
    const ProcessingTicks right = ticksOf(codes.right);
    const ProcessingTicks left = ticksOf(codes.left);
    for (int option = 0; option < processingOptionCount; ++option) {
      rows.push_back({ui::label(processingOptions()[std::size_t(option)].caption), box(Lens::Right, option, right),
                      box(Lens::Left, option, left)});
    }
    auto* cancel = ui::button("cmdAbbrechen", "abbrechen", [this] { Release(); })->discarding();
    auto* take = ui::button("cmdUebernehmen", "Werte übernehmen", [this] { finish(taken()); })->primary();
    setContent(
        ui::column({ui::group("Ausführungen", ui::table(rows)), ui::row({together_, ui::stretch(), cancel, take})}));
  }

 private:
  CheckBox* box(Lens lens, int option, const ProcessingTicks& ticks) {
    // Option 4 is Check6 on the right and Check21 on the left. Up to fifteen options fit this
    // numbering; a sixteenth would give Check17 twice and reach Check32, the switch above.
    const int number = (lens == Lens::Right ? 2 : 17) + option;
    auto* box = ui::checkInput(QString("Check%1").arg(number), {}, ticks[std::size_t(option)]);
    boxes_[int(lens)][std::size_t(option)] = box;
    // Attached after the starting tick is set, and the handler needs the boxes of both lenses,
    // which exist once the constructor has run through all rows.
    box->onChange([this, lens, option] { checkausf(lens, option); });
    return box;
  }

  /// A click on one lens ticks or unticks the other lens's box too, while coupled and that lens is ticked above.
  void checkausf(Lens lens, int option) {
    const int other = lens == Lens::Right ? 1 : 0;
    if (!coupled_ || !mirrorTo_[int(lens)]->value().toBool()) return;
    // Copies the new state instead of toggling, so two boxes that differed before agree after the
    // click.
    boxes_[other][std::size_t(option)]->setValue(boxes_[int(lens)][std::size_t(option)]->value().toBool());
  }

  // Coupling again leaves the present ticks as they are; lenses that differ stay different until a
  // box is clicked.
  void setCoupled(bool coupled) {
    coupled_ = coupled;
    together_->setText(coupled ? "(())" : "((        ))");
    together_->setToolTip(coupled ? "Häckchen werden R+L gleich gesetzt"
                                  : "Häckchen können R+L getrennt gesetzt werden");
  }

  QString codes(Lens lens) const {
    ProcessingTicks ticks{};
    for (std::size_t option = 0; option < ticks.size(); ++option) {
      ticks[option] = boxes_[int(lens)][option]->value().toBool();
    }
    QString codes = codesOf(ticks);
    // The codes stand in the options' order, so the cut drops the options furthest down the list,
    // not those ticked last. The texts below spell out the limit as 5 and have to change together
    // with transmittedCodes.
    if (codes.size() > transmittedCodes) {
      warn(lens == Lens::Right ? "Es sind rechts mehr als 5 Ausführungen gewählt, es werden nur 5 mit DFÜ übermittelt!"
                               : "Es sind links mehr als 5 Ausführungen gewählt, es werden nur 5 mit DFÜ übermittelt!");
      codes.truncate(transmittedCodes);
    }
    return codes;
  }

  // Braces evaluate from left to right, so a warning about the right lens comes before one about
  // the left.
  windows::ProcessingCodes taken() const { return {codes(Lens::Right), codes(Lens::Left)}; }

  std::array<std::array<CheckBox*, processingOptionCount>, 2> boxes_{};
  /// "linkes Glas" takes the right lens's clicks, "rechtes Glas" the left lens's.
  std::array<CheckBox*, 2> mirrorTo_{};
  Button* together_ = nullptr;
  bool coupled_ = true;
};

}  // namespace

REGISTER_WINDOW(ProcessingOptionsWindow, windows::wRuppDaten);

}  // namespace suppliers
