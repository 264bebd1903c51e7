#pragma once

#include <QFrame>

class ComboBox;
class OptionGroup;
class TextBox;
class QCheckBox;
class QLabel;
class QPushButton;
class Session;

namespace calendar {

/// What the staff group panel changes in its desk.
class FilterOwner {
 public:
  virtual ~FilterOwner() = default;
  virtual void setCurrentFilter(const QString& text) = 0;
  /// Rebuilds the page that is shown.
  virtual void rebuildPage() = 0;
};

/// Builds staff groups from ticked branches and employees, keeps them in the selection lists and makes one of them,
/// or the stored local or shared filter, the desk's filter.
class StaffGroupPanel : public QFrame {
 public:
  StaffGroupPanel(Session& session, FilterOwner& owner, QWidget* parent);

  /// Shows the panel with the stored filter texts.
  void open();

 private:
  QWidget* boxes();
  void fillGroups();
  void newGroup();
  void saveGroup();
  void apply();
  void useOnce();
  void closePanel();
  void setBoxesVisible(bool visible);

  Session& session_;
  FilterOwner& owner_;
  ComboBox* groups_;
  QLabel* group_;
  QPushButton* save_;
  OptionGroup* kind_;
  OptionGroup* storage_;
  TextBox* local_;
  TextBox* shared_;
  QPushButton* saveBoth_;
  QWidget* boxes_;
  std::vector<QCheckBox*> ticks_;
};

}  // namespace calendar
