#pragma once

#include <QTimer>

#include "core/folder.h"
#include "frame/form.h"
#include "reports/report.h"

class PageView;
class QPlainTextEdit;

/// A layout's text beside a preview that follows the typing, filled with the data of the print at hand.
class LayoutEditor : public Form {
 public:
  explicit LayoutEditor(Report report);

  bool DataChanged() override;
  /// A layout with a fault is not saved: every workstation prints with it.
  bool Save() override;
  void Restore() override;

 private:
  /// Answers the layout's fault, if it has one; the preview then stays as it was.
  QString updatePreview();

  Report report_;
  Folder::Entry file_;
  QString saved_;
  QPlainTextEdit* text_;
  PageView* view_;
  Label* status_;
  QTimer pause_;
};
