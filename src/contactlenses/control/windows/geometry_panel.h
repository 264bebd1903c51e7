#pragma once

#include <QWidget>

#include "contactlenses/control/windows/eye_graphic.h"
#include "data/cursor.h"
#include "data/tables/contactlenses/prtkontrl.h"

class OptionGroup;

namespace contactlenses {

/// The drawn eyes of a control with the sizes that scale them: cornea, pupil, lens, lid aperture, lens kind and axis.
/// Typed values redraw the eyes, dragged ones go into the fields with the positions of both eyes; the right eye's
/// diameters and lens kind are taken for the left eye too.
class GeometryPanel : public QWidget {
 public:
  struct Options {
    /// The lens's circle stands on the lens, not on the eye's centre.
    bool lensCircleOnLens = true;
    /// The right lid aperture is taken for the left eye too.
    bool copyLidAperture = false;
  };

  GeometryPanel(const Cursor<Prtkontrl>& control, double scale, Options options);

  EyeGraphic* graphic() const { return graphic_; }
  /// Draws the control as it is stored, with its positions or the default ones.
  void showControl();
  /// The positions of both eyes and lenses into the control.
  void storePositions();
  /// The graphic's own button: the coupling of the eyes.
  QWidget* toolButtons();
  /// Shows and hides the axis crosses of both kinds of page.
  QWidget* crossButton();
  /// The sizes under "Geometrie der Augen".
  QWidget* sizes();

 private:
  void redraw(Side side);
  void takeFromGraphic(Side side);
  void focusOn(Side side, EyeElement element);
  OptionGroup* focusChoice(Side side);

  const Cursor<Prtkontrl> control_;
  Options options_;
  EyeGraphic* graphic_;
  OptionGroup* focus_[2] = {};
};

/// The scale of the drawn eyes: a missing or empty calibration becomes 13.00 and is noted in the settings file.
double storedCalibration();
/// Pixels per millimetre of the drawn eyes, kept in the settings file for every workstation.
QWidget* calibrationBox(EyeGraphic& graphic);

}  // namespace contactlenses
