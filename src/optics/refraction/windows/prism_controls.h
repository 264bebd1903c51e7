#pragma once

#include "frame/ui.h"
#include "optics/refraction/rules/prism_records.h"

namespace optics {

/// The six boxes of one eye's prism, bound to the fields of a refraction entry.
struct PrismBoxes {
  PrismBoxes(const AnyCursor& entry, Side side);

  TextBox* amount(Component component) const { return component == Component::Horizontal ? horizontal : vertical; }
  ComboBox* base(Component component) const {
    return component == Component::Horizontal ? horizontalBase : verticalBase;
  }
  void enableComponentsWhen(const std::function<bool()>& condition) const;
  void enableResultWhen(const std::function<bool()>& condition) const;
  /// The boxes with their captions; the unit follows the mode.
  QWidget* arranged(std::function<PrismMode()> mode) const;

  TextBox* horizontal;
  ComboBox* horizontalBase;
  TextBox* vertical;
  ComboBox* verticalBase;
  TextBox* resulting;
  TextBox* angle;
};

/// "cm/m" or "mm".
QString unitOf(PrismMode mode);

/// A polar diagram with the direction of an eye's base; without a vector while there is no prism.
class PrismDiagram : public QWidget {
 public:
  PrismDiagram(const AnyCursor& entry, Side side);

  QSize sizeHint() const override { return {250, 210}; }
  QSize minimumSizeHint() const override { return {200, 160}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AnyCursor entry_;
  Side side_;
};

}  // namespace optics
