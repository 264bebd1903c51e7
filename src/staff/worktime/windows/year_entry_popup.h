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
  /// Writes the boxes into the current record, which stays pending, when the entry has a short title; otherwise says
  /// so, keeps the popup open and writes nothing.
  bool takeValues();
  /// Whether the boxes hold something other than the current record.
  bool changed();
  /// The short title in its box.
  QString title() const;
  void closePopup();
  /// After "speichern und zurück", with the values in the record; the popup closes when this stores them. Also after
  /// a colour was chosen, which is kept at once.
  void onSaved(std::function<bool()> saved) { saved_ = std::move(saved); }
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
  std::function<bool()> saved_;
  std::function<void()> colourChosen_;
  std::function<void()> cancelled_;
};

}  // namespace staff
