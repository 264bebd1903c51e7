#pragma once

#include "frame/form.h"
#include "reports/document.h"

/// Shows a print on the screen, from where it can be printed or saved as a PDF file.
class PreviewWindow : public Form {
 public:
  explicit PreviewWindow(Document document);

  const Document& document() const { return document_; }
  /// It was printed or saved as a PDF file from here.
  bool handedOut() const { return handedOut_; }

 private:
  void print();
  void savePdf();

  Document document_;
  bool handedOut_ = false;
};
