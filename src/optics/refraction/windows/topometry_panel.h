#pragma once

#include "frame/ui.h"
#include "optics/refraction/rules/topometry.h"

namespace optics {

/// The radii and eccentricities of both corneas.
class TopometryPanel : public QWidget {
 public:
  enum class Variant {
    Switchable,  // `conttopometrie`: "Exc. manuell" chooses between computed and typed eccentricities
    Computed,  // `conttopokeratron`
    Fitting  // computed too, and without the axes of the vertical meridian
  };

  TopometryPanel(const Cursor<CorneaFields>& cornea, Variant variant);

 private:
  QWidget* eye(Side side, bool withVerticalAxis);
  TextBox* measured(Side side, const FieldInfo& field);
  TextBox* eccentricityBox(const FieldInfo& field);
  bool isManual() const { return manual_ && manual_->isChecked(); }
  void compute(Side side);

  Cursor<CorneaFields> cornea_;
  CheckBox* manual_ = nullptr;
  /// For each eye: the switch was used since the last computation. Otherwise a mere visit to a box keeps the
  /// eccentricities that are there, such as a device's.
  std::array<bool, 2> switched_{};
};

}  // namespace optics
