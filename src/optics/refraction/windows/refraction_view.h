#pragma once

#include "optics/refraction/windows/pages.h"

namespace optics {

class DoctorPicker;

/// The six pages of a refraction entry: `contrefraktion` in the refraction window, `contrefraktionprot` in the
/// desktop's overview. The host chooses the entry and saves it through `records`, which outlive the view. Without an
/// entry the pages are empty and disabled.
class RefractionView : public QWidget {
 public:
  enum class Page { Refraction, Pressure, Findings, Topometry, Prisms, Prevention };

  RefractionView(RefractionRecords& records, PageVariant variant);

  void showPage(Page page) { pages_->setCurrentIndex(int(page)); }

 private:
  void pickDoctor(ComboBox& refractionist);

  Pages* pages_;
  DoctorPicker* picker_ = nullptr;
};

}  // namespace optics
