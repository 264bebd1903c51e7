#pragma once

#include <QWidget>

#include "data/session.h"
#include "data/tables/optics/fsgdaten.h"

class ComboBox;
class Label;

namespace optics {

class ShapePicker;

/// The frame values of the current centration record of its host: measures, edging values, box measure, model data,
/// material and kind, and the frame shape number with its picker.
class FrameParameterPanel : public QWidget {
 public:
  FrameParameterPanel(Session& session, const Cursor<Fsgdaten>& record);

  /// A host that shows a stock frame keeps the typed values as the stock has them.
  void lockTexts(bool locked);
  ShapePicker& picker() const { return *picker_; }

 private:
  QWidget* values();
  QWidget* frameData();
  void togglePicker();
  /// The lists and the size text as the record has them.
  void refresh();
  void showChoices(Session& session);

  Cursor<Fsgdaten> record_;
  ComboBox* material_ = nullptr;
  ComboBox* kind_ = nullptr;
  ShapePicker* picker_ = nullptr;
  Label* size_ = nullptr;
  std::vector<QWidget*> texts_;
};

/// The eight standard frame shapes, of which a click marks one and "okay" hands it over.
class ShapePicker : public QWidget {
 public:
  explicit ShapePicker(std::function<void(int)> chosen);

  void mark(int number);

 private:
  void handOver();
  void close();

  class Canvas* canvas_;
  std::function<void(int)> chosen_;
  int savenum_ = 0;
};

}  // namespace optics
