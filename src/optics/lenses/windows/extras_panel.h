#pragma once

#include <set>

#include "frame/controls/grid.h"
#include "frame/ui.h"
#include "optics/lenses/rules/lens_choice.h"

namespace optics {

/// The extras of one lens: coating, colour, hard coat, three surcharges and the fax text. Beside them a grid offers the
/// catalogue's codes for the code box in which the user stands.
class ExtrasPanel : public QWidget {
 public:
  ExtrasPanel(LensChoice& choice, Side side);

 private:
  using Line = std::vector<ui::Item>;

  Line coatLine(ExtraSlot slot, const QString& label, const QString& subject);
  Line colourLine();
  Line colourOptionLine();
  Line wishColourLine();
  Line surchargeLine(ExtraSlot slot, int number);
  Line faxLine();
  TextBox* codeBox(ExtraSlot slot);
  ComboBox* nameList(ExtraSlot slot);
  Button* resetButton(const QString& name, const QString& toolTip, ExtraSlot slot);
  QWidget* pickGrid();

  QString priceText(const OrderedLens& lens, const QString& option) const;
  void chooseColourByPrice();
  /// Offers the slot's codes in the grid.
  void zugotfocustxt(ExtraSlot slot);
  /// Takes the grid's row into the slot that it serves.
  void glasserpop();
  void hideGrid();

  LensChoice& choice_;
  Side side_;
  const OrderedLensFields& fields_;
  std::map<ExtraSlot, TextBox*> codeBoxes_;
  std::map<ExtraSlot, ComboBox*> nameLists_;
  std::set<ExtraSlot> opened_;
  AnyCursor curpopup_;
  Grid* grid_ = nullptr;
  /// The slot that the grid serves while it shows.
  std::optional<ExtraSlot> basisfeld_;
};

}  // namespace optics
