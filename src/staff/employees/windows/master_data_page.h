#pragma once

#include "data/tables/frame/employ.h"
#include "frame/ui.h"

namespace staff {

/// The current employee's master data. The captions come from the window's field labels.
class MasterDataPage : public QWidget {
 public:
  explicit MasterDataPage(const Cursor<Employ>& employee);

  TextBox* shortCode() const { return shortCode_; }
  TextBox* branchList() const { return branchList_; }

 private:
  TextBox* edit(const FieldInfo& field) const { return ui::edit(employee_, field); }
  ComboBox* pick(const FieldInfo& field, const FieldOf<QString>& list);
  QWidget* person();
  QWidget* employment();
  QWidget* roles();
  QWidget* colour();
  QWidget* standardHours();

  Cursor<Employ> employee_;
  TextBox* shortCode_ = nullptr;
  TextBox* branchList_ = nullptr;
};

}  // namespace staff
