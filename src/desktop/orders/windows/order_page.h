#pragma once

#include "desktop/orders/rules/block_colours.h"
#include "desktop/orders/windows/block.h"
#include "desktop/orders/windows/lower_pages.h"

namespace desktop {

/// A page of the order panel.
class PanelPage : public QWidget {
 public:
  /// Made in the order panel: a page that is built outside its window is styled anew when it is moved there.
  explicit PanelPage(QWidget* panel) : QWidget(panel) {}

  /// The shown order, or the customer without one, has been read. `isAnother` is false when it only was read again.
  virtual void showOrder(bool isAnother) = 0;
  /// Where typing begins; null on a page without inputs.
  virtual QWidget* firstField() const { return nullptr; }
};

class HeadBlock;

/// What the pages of the three kinds of order share: at the left the head, the kind's own blocks, the lower pages and
/// the payment; at the right the claims and the prices.
class OrderPage : public PanelPage {
 public:
  void showOrder(bool isAnother) final;
  QWidget* firstField() const final;

 protected:
  struct Names {
    QString page, head, lowerPages, memoTab, buttons, payment, prices;
  };
  static constexpr int memoPage = 1;

  OrderPage(Desktop& desk, OrderKind kind, const Names& names, QWidget* panel);

  /// Lays the page out with its own blocks and the first of the lower pages, which the memo follows. Further pages
  /// are added to `pages` afterwards.
  void arrange(const std::vector<Block*>& blocks, const QString& firstTab, QWidget* firstPage);
  /// The kind's own share of showing an order; the blocks fetch theirs afterwards. It turns the lower pages with
  /// `pages->turnTo`.
  virtual void prepare(bool isAnother, const BlockColours& colours) = 0;
  bool hasRefractions() const;

  Desktop& desk;
  LowerPages* const pages;

 private:
  QWidget* buttons();

  OrderKind kind_;
  Names names_;
  HeadBlock* head_ = nullptr;
  std::vector<Block*> blocks_;
  bool enlarged_ = false;
};

// Each in a file of its own.
PanelPage* makeSpectaclePage(Desktop& desk, QWidget* panel);
PanelPage* makeContactLensPage(Desktop& desk, QWidget* panel);
PanelPage* makeHearingAidPage(Desktop& desk, QWidget* panel);
PanelPage* makeNoOrderPage(Desktop& desk, QWidget* panel);

}  // namespace desktop
