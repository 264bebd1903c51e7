#pragma once

#include "customers/search/rules/customer_seek.h"
#include "frame/contracts/customers.h"
#include "frame/controls/grid.h"
#include "frame/ui.h"

namespace customers {

class OrderCards;

/// The list of all customers, which follows what is typed, and beside it the orders of the current one.
class StandardPage : public QWidget {
 public:
  /// `confirm` is called when the user or a scanned number has decided; `choice` then tells for whom.
  StandardPage(Session& session, bool showsCardHint, std::function<void()> confirm);

  /// Puts a text into the search box as if it had been typed.
  void enter(const QString& text);
  /// Before a command takes the current customer: completes a search that is still being typed. False when it fails.
  bool completeSearch();
  void showCustomer(qint64 kd_nr) { goTo(kd_nr); }
  void focusSearch();
  void focusList();

  const Cursor<Stamm>& customer() const { return stamm_; }
  /// The current customer, with the order that was found or picked if it is his.
  windows::SearchResult choice() const;
  OrderRef newestOrder() const;

 private:
  QWidget* searchBar();
  QWidget* lists();
  SeekKind kind() const { return SeekKind(kind_->value().toInt()); }
  bool isExact() const { return exact_->value().toBool(); }

  void applyKind();
  /// The search box and the hints for the kind of search.
  void showKind();
  void useOrderOf(SeekKind kind);
  void switchExact();
  void seekTyped();
  void seekexakt();
  void leaveSearch();
  /// The search of the kinds that wait for the whole text; true when the hit needs no confirmation.
  bool seekCompleteText(const QString& text);
  bool smsnewseek(const QString& text);
  void searchwithcard();
  bool seekWhole(Order<Stamm> order, const Value& key);
  bool goTo(qint64 kd_nr) { return kd_nr != 0 && seekWhole(Stamm::by_kd_nr, kd_nr); }
  void showOrders();

  Session& session_;
  Cursor<Stamm> stamm_;
  ExactSearch exactSearch_;
  std::function<void()> confirm_;
  FoundOrder order_;
  /// The customer whose orders the cards show.
  qint64 cardsOf_ = 0;
  /// Those of the shop, read once for all the customers that the typing passes.
  std::vector<OrderKind> orderKinds_;
  bool found_ = true;
  bool isLeaving_ = false;

  ComboBox* kind_ = nullptr;
  TextBox* text_ = nullptr;
  TextBox* firstName_ = nullptr;
  CheckBox* exact_ = nullptr;
  Button* cardReader_ = nullptr;
  Label* notFound_ = nullptr;
  QWidget* smsHelp_ = nullptr;
  Grid* list_ = nullptr;
  Grid* exactList_ = nullptr;
  OrderCards* cards_ = nullptr;
};

}  // namespace customers
