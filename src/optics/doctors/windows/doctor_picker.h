#pragma once

#include <QFrame>

#include "frame/controls/list_box.h"
#include "frame/ui.h"
#include "optics/doctors/rules/doctors.h"

namespace optics {

/// A panel that lies over its parent and offers all doctors in three alphabetical lists. It hides after a choice, on
/// Esc, and when the pointer leaves it at its right edge.
class DoctorPicker : public QFrame {
 public:
  DoctorPicker(QWidget& parent, std::function<void(const Row<Doctor>&)> setdoctor);

  /// Fills the lists anew and shows the panel as far as possible at the field's horizontal position.
  void openAt(const QWidget& field);

 protected:
  void leaveEvent(QEvent* event) override;

 private:
  QWidget* list(int number, const QString& initials);
  const Row<Doctor>* highlighted() const;
  void choose();

  std::function<void(const Row<Doctor>&)> setdoctor_;
  std::array<ListBox*, 3> lists_{};
  std::array<Rows<Doctor>, 3> doctors_;
};

}  // namespace optics
