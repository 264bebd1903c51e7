/*
 * Builds a panel with one row of read-only boxes for each eye. Both sets of boxes are members
 * initialised before the constructor body, so they already exist when the table lays them out;
 * later calls only put new values into them.
 */
#include "frame/controls/prescription_block.h"

namespace {
TextBox* power(const QString& name) { return ui::numberInput(name, 6, 2)->withSign()->readOnly(); }
}  // namespace

// Only `sph` goes without `blankZero`, so its zero is not blanked as in the other three.
PrescriptionBlock::Boxes::Boxes(const QString& side)
    : sph(power("txtsph" + side)),
      cyl(power("txtcyl" + side)->blankZero()),
      ax(ui::numberInput("txtax" + side, 3, 0)->blankZero()->readOnly()),
      add(power("txtadd" + side)->blankZero()) {}

void PrescriptionBlock::Boxes::show(const Eye& eye) const {
  sph->setValue(eye.sph);
  cyl->setValue(eye.cyl);
  ax->setValue(eye.ax);
  add->setValue(eye.add);
}

PrescriptionBlock::PrescriptionBlock() {
  setObjectName("contbestbrille");
  ui::fill(this, ui::table({{{}, "sph", "cyl", "ax", "add"},
                            {"R:", right_.sph, right_.cyl, right_.ax, right_.add},
                            {"L:", left_.sph, left_.cyl, left_.ax, left_.add}}));
}

void PrescriptionBlock::setEyes(const Eye& right, const Eye& left) {
  right_.show(right);
  left_.show(left);
}
