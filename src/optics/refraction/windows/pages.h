#pragma once

#include "frame/ui.h"
#include "optics/refraction/rules/refraction_records.h"

// The pages of a refraction entry. Their captions are rows of `formlabel`.

namespace optics {

/// Where the pages are shown; each place leaves a few things out.
enum class PageVariant {
  Editor,  // the refraction window
  Protocol,  // the desktop's overview
  Fitting  // the contact-lens fitting
};

/// `pickDoctor` is asked for by a right click on the refractionist.
QWidget* refractionPage(RefractionRecords& records, PageVariant variant, std::function<void(ComboBox&)> pickDoctor);
QWidget* pressurePage(RefractionRecords& records, PageVariant variant);
QWidget* findingsPage(RefractionRecords& records, PageVariant variant);
QWidget* preventionPage(const Cursor<Screening>& screening);

/// Offers a selection list and what the customer's other entries hold in that field, and takes typed texts too.
ComboBox* suggestingCombo(RefractionRecords& records, const FieldOf<QString>& field, const FieldOf<QString>& list);
/// Names the page and gives its controls their captions.
QWidget* labelled(const QString& name, QWidget* page);
/// Stores the entry and opens the prism window on it.
void editPrisms(RefractionRecords& records);

}  // namespace optics
