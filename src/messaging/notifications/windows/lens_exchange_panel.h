#pragma once

#include <QWidget>

#include "data/session.h"

class CheckBox;
class OptionGroup;
class TextBox;

namespace messaging {

/// The desk's third mode: the subscription orders due for a lens exchange in a month, on the screen, in a data file
/// for mail merge, or printed as lists or labels.
class LensExchangePanel : public QWidget {
 public:
  explicit LensExchangePanel(Session& session);

  /// False when nothing was put out.
  bool abotausch();

 private:
  Session& session_;
  OptionGroup* month_ = nullptr;
  OptionGroup* output_ = nullptr;
  OptionGroup* branches_ = nullptr;
  CheckBox* lastOrder_ = nullptr;
  TextBox* firstRow_ = nullptr;
};

}  // namespace messaging
