#pragma once

#include "reports/document.h"
#include "reports/layout/page_setup.h"

/// Puts one filled layout (a list, a letter, a receipt or a label) on paper.
class Composer {
 public:
  Composer(QString html, const Pictures& pictures);

  const PageSetup& setup() const { return setup_; }
  /// The pages, counted from 1, with their headers, footers and boxes.
  std::vector<Page> pages() const;
  void addLabel(Page& sheet, const QRectF& label) const;

 private:
  std::shared_ptr<TextFlow> flow(QString html, double width, int page = 1, int pages = 1) const;
  /// The header or footer for a page, and the height that it takes.
  std::pair<std::shared_ptr<TextFlow>, double> band(const std::vector<Element>& choices, int page, int pages) const;
  void addBody(std::vector<Page>& pages, const std::shared_ptr<TextFlow>& body) const;
  void addSurroundings(Page& page, int number, int count) const;
  void addBox(Page& page, const Element& box, const QRectF& within, int number, int count) const;

  /// The layout without the elements below.
  QString body_;
  const Pictures& pictures_;
  PageSetup setup_;
  QString css_;
  std::vector<Element> headers_;
  std::vector<Element> footers_;
  std::vector<Element> boxes_;
  /// The bands made so far, by their text with its page numbers: most pages have the same header, and each page's
  /// header and footer are made once to measure the room for the body and again when the page is finished.
  mutable std::map<QString, std::shared_ptr<TextFlow>> bands_;
};
