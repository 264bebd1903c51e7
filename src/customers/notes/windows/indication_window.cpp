/*
 * Shows one string, Stamm::indikation, both as a text field and as ticks in a grid of diagnoses.
 * The ticks have no store of their own: the grid works them out from the string through codes(),
 * and tick() rewrites the string.
 */
#include "customers/record/windows/stored_customer_window.h"
#include "data/tables/optics/diagnosen.h"
#include "frame/contracts/customers.h"
#include "frame/controls/grid.h"

namespace customers {
namespace {

/// Ticks the diagnoses whose codes make up a customer's indications.
class IndicationWindow : public StoredCustomerWindow {
 public:
  explicit IndicationWindow(const windows::IndicationArguments& arguments)
      : StoredCustomerWindow({.name = "wIndikation", .caption = "Indikation", .size = {620, 560}}, arguments.kd_nr),
        diagnoses_(session().fileselect<Diagnosen>()) {
    grid_ = new Grid("grdDiagnosen", diagnoses_,
                     {{.value = [this](const Record& row) { return codes().contains(row[Diagnosen::kurzbez]); },
                       .chars = 3,
                       .editable = true,
                       .store = [this](const Value& ticked) { tick(ticked.toBool()); }},
                      {.caption = "Kürzel", .field = Diagnosen::kurzbez},
                      {.caption = "Diagnose", .field = Diagnosen::text}});
    // Typing changes which codes are present, so the grid must be redrawn for the ticks to follow.
    auto* typed = ui::edit(stamm_, Stamm::indikation)->wide()->onChange([this] { grid_->refresh(); });
    setContent(ui::column({customerHeading(), ui::grow(grid_),
                           ui::fields({{"Indikation", typed}, {"Memo", ui::memo(stamm_, Stamm::ibem)->lines(4)}})}));
    setbuttons({{Cmd::SaveBack, "Speichern", "Speichern und zurück"},
                {Cmd::Back, "Abbrechen", "Änderungen verwerfen und zurück"}});
  }

 private:
  // Blanks, commas and semicolons all separate codes, and empty parts are skipped: "HYP, MYO;"
  // gives HYP and MYO.
  QStringList codes() const { return stamm_[Stamm::indikation].split(QRegularExpression("[ ,;]"), Qt::SkipEmptyParts); }

  // Works on the current row of diagnoses_. The code is removed first, so ticking cannot enter it
  // twice, and the list is rejoined with blanks: unticking HYP in "HYP,MYO,AST" leaves "MYO AST".
  void tick(bool on) {
    QStringList chosen = codes();
    chosen.removeAll(diagnoses_[Diagnosen::kurzbez]);
    if (on) chosen << diagnoses_[Diagnosen::kurzbez];
    stamm_.set(Stamm::indikation, chosen.join(' '));
  }

  Cursor<Diagnosen> diagnoses_;
  Grid* grid_;
};

}  // namespace

REGISTER_WINDOW(IndicationWindow, windows::indikation, [] { return windows::IndicationArguments{100001}; });

}  // namespace customers
