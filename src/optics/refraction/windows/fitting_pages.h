#pragma once

#include <QStackedWidget>

#include "optics/refraction/rules/refraction_records.h"

namespace optics {

/// `contforanpass`: the measurement pages of a contact-lens fitting, without tabs. It starts hidden. The host chooses
/// the entry and saves it through `records`, which outlive the pages.
class FittingPages : public QStackedWidget {
 public:
  enum class Page { None, Prisms, Pressure, Topometry, Findings };

  explicit FittingPages(RefractionRecords& records);

  void showanpassdata(Page page);
};

}  // namespace optics
