#pragma once

#include "frame/ui.h"
#include "optics/lenses/rules/lens_choice.h"

namespace optics {

/// The page of one lens in the lens order: its prescription, what is chosen for it, and its extras.
class LensPage : public QWidget {
 public:
  LensPage(const Session& session, LensChoice& choice, Side side);

 private:
  QWidget* prescription();
  QWidget* product();
  Choices lenses() const;
  QString prismText() const;
  QString makersNote() const;

  const Session& session_;
  LensChoice& choice_;
  Side side_;
  const OrderedLensFields& fields_;
};

}  // namespace optics
