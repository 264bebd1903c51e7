#pragma once

#include <QWidget>

#include "data/session.h"
#include "data/tables/optics/fsgdaten.h"
#include "data/tables/orders/side.h"
#include "optics/centration/rules/centration_opening.h"
#include "optics/centration/windows/centration_drawing.h"

class ComboBox;
class OptionGroup;
class TextBox;

namespace optics {

/// The controls of the edging page: lens type, progression zone and lengths, offsets and insets, near segment,
/// diameters and decentrations. They keep the values that the record does not hold and hand all to the drawing.
class EdgingControls : public QWidget {
 public:
  EdgingControls(const Cursor<Fsgdaten>& record, std::function<int()> page, std::function<void()> redraw);

  /// Choices from the stored record, then what the lens order says.
  void load(bool isNew, const std::optional<LensOrderValues>& order);
  void fill(CentrationValues& values) const;
  /// The lens texts of the order line, for the window's text fields.
  QString lensText(Side side) const { return lensTexts_[int(side)]; }
  void takeDiameterChoice(Side side);
  void takeDecentrationChoice(Side side);

 private:
  struct Lens {
    OptionGroup* diameter;
    OptionGroup* decentration;
    TextBox* diameterValue;
    TextBox* decentrationValue;
    TextBox* elliptic;
    TextBox* offset;
    TextBox* length;
    TextBox* inset;
  };
  QWidget* lensColumn(Side side);
  void takeLensType();
  void takeZone();

  Cursor<Fsgdaten> record_;
  std::function<int()> page_;
  std::function<void()> redraw_;
  OptionGroup* lensType_;
  OptionGroup* zone_;
  OptionGroup* segment_;
  ComboBox* segmentWidth_;
  std::array<Lens, 2> lenses_{};
  std::array<QString, 2> lensTexts_;
  bool zoneChosen_ = false;
  bool lengthsFree_ = false;
};

}  // namespace optics
