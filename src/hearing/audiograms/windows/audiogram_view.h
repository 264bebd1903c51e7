#pragma once

#include <QWidget>

#include "hearing/audiograms/rules/measured_actions.h"
#include "hearing/audiograms/rules/public_data.h"

class QBoxLayout;
class Button;
class ComboBox;
class Label;
class TextBox;

namespace hearing {

class AudiogramChart;

/// The audiograms of one measurement: both ears' tone charts and the speech chart. It shows them as the desktop lays
/// them out, and in its edit mode lets the acoustician set and remove the points of one chosen curve and store them
/// into the measurement.
class AudiogramView : public QWidget {
 public:
  explicit AudiogramView(Session& session);

  /// Whom a print is for.
  void setOrder(qint64 kd_nr, qint64 lf_nr);
  /// Nothing shows an empty chart.
  void showAction(const std::optional<MeasuredAction>& action);
  bool isEditing() const { return editing_; }
  /// Whether a point was changed since the edit mode began.
  bool EditAudiogram = false;

 private:
  /// What the edit mode shows: the chosen curves and the values under the cross-hair. Made when it first begins.
  void makeEditBar();
  void redraw();
  void showTable();
  void showEditors();
  void beginEditing();
  void endEditing(bool store);
  void placeTone(int site, int frequency, int level);
  void toneMenu(int site, QPoint global);
  void placeSpeech(int level, int score);
  void speechMenu(QPoint global);
  void chooseHearingReport();
  QString toneKey(int site) const;
  QString speechKey() const;
  void changed();

  Session& session_;
  qint64 kd_nr_ = 0;
  qint64 lf_nr_ = 0;
  std::optional<MeasuredAction> action_;
  std::vector<AudioCurve> edited_;
  bool editing_ = false;
  // What the mouse sets: status and masking of tone points, masking of speech points.
  int selfstatus_ = 1;
  int toneMasking_ = emptyValue;
  int speechMasking_ = emptyValue;

  AudiogramChart* right_;
  AudiogramChart* left_;
  AudiogramChart* speech_;
  Label* notFound_;
  QBoxLayout* charts_;
  QWidget* editBar_ = nullptr;
  ComboBox* toneCurve_ = nullptr;
  ComboBox* speechCurve_ = nullptr;
  TextBox* frequency_ = nullptr;
  TextBox* intensity_ = nullptr;
  TextBox* speechLevel_ = nullptr;
  TextBox* score_ = nullptr;
};

}  // namespace hearing
