/*
 * Stacks the four measurement pages of a contact-lens fitting and shows one of them on request.
 * The prism page is built here, the others come from shared builders. Its controls write into the
 * entry cursor; a changed component is read back from there, resolved, and the result assigned to
 * the same entry. Values assigned in code reach the controls through refreshTracked.
 */
#include "optics/refraction/windows/fitting_pages.h"

#include <QRegularExpressionValidator>

#include "optics/refraction/rules/entry_fields.h"
#include "optics/refraction/windows/pages.h"
#include "optics/refraction/windows/prism_controls.h"
#include "optics/refraction/windows/topometry_panel.h"

namespace optics {
namespace {

/// The prisms in compact form. The eyes do not mirror each other's bases, and a result can be typed only while no
/// component is given.
class PrismPage : public QWidget {
 public:
  explicit PrismPage(RefractionRecords& records) : entry_(records.entry) {
    TextBox* stereo = ui::edit(entry_, Prtrefday::stereo)->chars(5);
    // Accepts up to five characters of any kind, the empty text included.
    stereo->setValidator(new QRegularExpressionValidator(QRegularExpression(".{0,5}"), stereo));
    Button* prismWindow = ui::button("cmdPrismen", "Prismen", [&records, stereo] {
      editPrisms(records);
      stereo->setFocus();
    });
    prismWindow->tip("Prisma/Dezentration eintragen")->enabledWhen([this] { return !entry_.eof(); });
    OptionGroup* modes =
        ui::options(entry_, Prtrefday::prisdez, numberedChoices({"Prisma", "Dezentration", "alle Werte löschen"}));
    modes->named("optPrismaDez")->onChange([this] { takeMode(); });
    ui::fill(this, ui::column({ui::row({ui::checkInput("chkWinkelsehen", "Winkelsehen"), ui::stretch(), modes}),
                               ui::row({ui::grow(eye(Side::Right)), ui::grow(eye(Side::Left))}),
                               ui::row({"Stereo", stereo, ui::stretch(), prismWindow})}));
  }

 private:
  // Read from the entry at each call, so the page keeps no second copy that could differ after a
  // change of entry.
  PrismMode mode() const { return PrismMode(entry_[Prtrefday::prisdez]); }

  bool hasComponents() const {
    const Prisms prisms = PrismLayout::ofEntry().prisms(entry_.record());
    return prisms.right.hasComponents() || prisms.left.hasComponents();
  }

  void takeMode() {
    // Clearing assigns the values of an empty set of prisms. The other two modes leave the amounts
    // as they are.
    if (mode() == PrismMode::Cleared) entry_.assign(PrismLayout::ofEntry().values({}));
    refreshTracked(*window());
    // Relies on a child of that name among the prism boxes; a rename there must be followed here.
    findChild<QWidget*>("txtr_pris")->setFocus();
  }

  QWidget* eye(Side side) {
    const PrismBoxes boxes(entry_, side);
    // Works on the entry's record, not on the boxes, so the typed value must have arrived there
    // first. Missing bases are filled in before the prism is resolved.
    const auto recompute = [this, side] {
      const PrismColumns columns = entryPrismColumns(side);
      entry_.assign(prismValues(resolved(withUsualBases(readPrism(entry_.record(), columns)), side), columns));
      refreshTracked(*window());
    };
    for (const Component component : {Component::Horizontal, Component::Vertical}) {
      boxes.amount(component)->onChange(recompute);
      // A base may be chosen ahead of its value.
      boxes.base(component)->onChange([=, this] {
        if (readPrism(entry_.record(), entryPrismColumns(side)).hasComponents()) recompute();
      });
    }
    boxes.enableComponentsWhen([this] { return mode() != PrismMode::Cleared; });
    // hasComponents looks at both eyes: a horizontal amount on the right also locks the result box
    // on the left.
    boxes.enableResultWhen([this] { return mode() != PrismMode::Cleared && !hasComponents(); });
    return ui::group(titleOf(side), boxes.arranged([this] { return mode(); }));
  }

  Cursor<Prtrefday> entry_;
};

}  // namespace

// The pages must be added in the order of Page, because showanpassdata turns the value into an
// index: Prisms is 1 and sits at 0, Findings is 4 and sits at 3.
FittingPages::FittingPages(RefractionRecords& records) {
  setObjectName("Contforanpass1");
  addWidget(new PrismPage(records));
  addWidget(pressurePage(records, PageVariant::Fitting));
  addWidget(new TopometryPanel(records.topometry, TopometryPanel::Variant::Fitting));
  addWidget(findingsPage(records, PageVariant::Fitting));
  hide();
}

void FittingPages::showanpassdata(Page page) {
  // None would give the index -1, so it leaves the current page in place and merely hides the
  // stack.
  if (page != Page::None) setCurrentIndex(int(page) - 1);
  setVisible(page != Page::None);
}

}  // namespace optics
