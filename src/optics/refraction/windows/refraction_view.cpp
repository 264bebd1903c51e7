/*
 * Puts the pages of one refraction entry into a tab control and adds the doctor picker that the
 * refraction page can open. Two pages are composed here, topometry and prisms; the others come
 * from their own factory functions. All of them work on the cursors in the shared records, so
 * showing another entry there changes the pages without rebuilding them. Turning a page or showing
 * another entry hides the picker.
 */
#include "optics/refraction/windows/refraction_view.h"

#include "core/numbers.h"
#include "optics/doctors/windows/doctor_picker.h"
#include "optics/refraction/rules/entry_fields.h"
#include "optics/refraction/windows/picture_box.h"
#include "optics/refraction/windows/prism_controls.h"
#include "optics/refraction/windows/topometry_panel.h"

namespace optics {
namespace {

QWidget* topometryPage(const Cursor<Prttopo>& topometry, PageVariant variant) {
  const auto picture = [&](const QString& name, Field<Prttopo, QString> path) -> QWidget* {
    // The picture reads its path through the cursor when asked, so it follows the shown entry.
    // Other variants get a null item in place of the picture.
    return variant == PageVariant::Editor ? new PictureBox(name, [=] { return topometry[path]; }) : nullptr;
  };
  return ui::row({picture("imgTopoR", Prttopo::re_img),
                  ui::grow(new TopometryPanel(topometry, TopometryPanel::Variant::Switchable), 5),
                  picture("imgTopoL", Prttopo::li_img)});
}

/// Only shows the prisms; they are entered in the prism window.
QWidget* prismSummary(const Cursor<Prtrefday>& entry, Side side) {
  // A function and not a value: every use reads the entry again, so the label and the components
  // below it stay current.
  const auto prism = [=] { return readPrism(entry.record(), entryPrismColumns(side)); };
  const auto result = [=]() -> QString {
    if (prism().resulting.isZero()) return "kein Prisma";
    // The unit comes from the mode stored with the entry: a decentration is given in mm, anything
    // else in cm/m.
    return QString("%1 %2 bei %3°")
        .arg(formatNumber(prism().resulting), unitOf(PrismMode(entry[Prtrefday::prisdez])))
        .arg(prism().angle);
  };
  return ui::group(titleOf(side),
                   ui::column({ui::label({}, Label::Look::Large)
                                   ->named("lblPrisma" + sideLetter(side))
                                   ->showing(result)
                                   ->aligned(Qt::AlignCenter),
                               ui::label()->showing([=] { return componentsText(prism()); })->aligned(Qt::AlignCenter),
                               new PrismDiagram(entry, side)}));
}

}  // namespace

RefractionView::RefractionView(RefractionRecords& records, PageVariant variant) {
  setObjectName(variant == PageVariant::Editor ? "contrefraktion1" : "Contrefraktionprot1");
  // The order has to match RefractionView::Page, because showPage() uses the enum value as the
  // index.
  pages_ = ui::pages({{"Refraktion", refractionPage(records, variant, [this](ComboBox& field) { pickDoctor(field); })},
                      {"Augendruck", pressurePage(records, variant)},
                      {"Befund", findingsPage(records, variant)},
                      {"Hornhaut Topometrie", topometryPage(records.topometry, variant)},
                      {"Winkelsehen", ui::row({ui::grow(prismSummary(records.entry, Side::Right)),
                                               ui::grow(prismSummary(records.entry, Side::Left))})},
                      {"Prävention", preventionPage(records.screening)}});
  // The cursor is captured by value, so the condition does not depend on the reference passed to
  // the constructor.
  pages_->named("pgfRefraktion")->enabledWhen([entry = records.entry] { return !entry.eof(); });
  ui::fill(this, pages_);
  const auto hidePicker = [this] {
    if (picker_) picker_->hide();
  };
  pages_->onChange(hidePicker);
  records.shown.listen(this, hidePicker);
}

void RefractionView::pickDoctor(ComboBox& refractionist) {
  // The picker is created on first use and kept. Its callback holds on to the box of that first
  // call, which works because the refraction page passes the same box each time; openAt() only
  // places it.
  if (!picker_) {
    picker_ = new DoctorPicker(*this, [&refractionist](const Row<Doctor>& doctor) {
      refractionist.setValue(displayName(doctor));
      refractionist.setFocus();
    });
  }
  picker_->openAt(refractionist);
}

}  // namespace optics
