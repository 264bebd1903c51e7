#pragma once

#include <QFrame>

#include "data/session.h"
#include "data/tables/staff/jahresplaner.h"
#include "frame/ui.h"

class MonthCalendar;

namespace staff {

/// One entry of the annual planner, edited in a panel that lies over the planner and can be dragged by its handle.
/// It writes only into the cursor's current record; the planner stores it after `saved`.
class YearEntryPopup : public QFrame {
 public:
  YearEntryPopup(const Session& session, const Cursor<Jahresplaner>& entries, QWidget* host);

  /// Fills the boxes from the current record and shows the panel.
  void showEntry();
  /// Writes the boxes into the current record, which stays pending.
  void takeValues();
  void closePopup();
  /// After "speichern und zurück"; also after a colour was chosen, which is kept at once.
  void onSaved(std::function<void()> saved) { saved_ = std::move(saved); }
  void onColourChosen(std::function<void()> chosen) { colourChosen_ = std::move(chosen); }
  /// After "X".
  void onCancelled(std::function<void()> cancelled) { cancelled_ = std::move(cancelled); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* dateLine();
  QWidget* colourLine();
  void splitDate();
  void chooseColour();
  void save();

  Cursor<Jahresplaner> entries_;
  TextBox* date_;
  TextBox* day_;
  TextBox* month_;
  TextBox* year_;
  MonthCalendar* calendar_;
  TextBox* shortTitle_;
  TextBox* heading_;
  TextBox* seminar_;
  Label* swatch_;
  TextBox* colourText_;
  MemoBox* description_;
  MemoBox* selection_;
  ComboBox* branch_;
  QWidget* handle_;
  QPoint grab_;
  bool dragging_ = false;
  std::function<void()> saved_;
  std::function<void()> colourChosen_;
  std::function<void()> cancelled_;
};

}  // namespace staff
