#pragma once

#include <QFrame>
#include <functional>

#include "data/cursor.h"

// Small panels that contact-lens order and subscription windows place on themselves. None binds data of its own:
// the host fills their fields and carries out what they pass on.

class CheckBox;
class Label;
class TextBox;

namespace suppliers {

/// The re-order of contact lenses for an order (`contclbestellung`): pieces per side, and the earlier orders.
class ReorderPanel : public QFrame {
 public:
  struct Host {
    /// Reads the pieces (and whether the repurchase's pieces change) and places the re-order.
    std::function<void(int right, int left, bool changePieces)> bestellung;
    /// The order number, `lnlf_nr`.
    std::function<qint64()> lnlf_nr;
  };
  explicit ReorderPanel(Host host, QWidget* parent = nullptr);

 private:
  Host host_;
  TextBox* right_;
  TextBox* left_;
  CheckBox* changePieces_;
};

/// One article line of a contact-lens catalogue list (`contclshow`). A click on the designation opens the article
/// view of the catalogue's current row; a click or double click on the hint chooses the article.
class ArticleLinePanel : public QFrame {
 public:
  struct Host {
    /// The catalogue list, whose current row has the article's record number in `nrecno`.
    AnyCursor curclartik;
    std::function<void()> select;
  };
  explicit ArticleLinePanel(Host host, QWidget* parent = nullptr);
  void setArticle(const QString& bez, const QString& price, const QString& unit);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void view() const;

  Host host_;
  Label* bez_;
  Label* price_;
  Label* unit_;
  Label* select_;
};

/// The short, read-only view of a subscription's lenses (`contabolinsenkurz`); a double click shows the full view
/// over it, its bottom edge on the short view's.
class SubscriptionLensesPanel : public QFrame {
 public:
  struct Host {
    /// Makes the full lens view; the panel adds it to its host as `contabolinsendaten1`, once.
    std::function<QWidget*()> fullView;
    std::function<void(const QString& mode)> showlinsendaten;
  };
  explicit SubscriptionLensesPanel(Host host, QWidget* parent = nullptr);
  /// The boxes by their names ("txtre_bez", "txtli_sta").
  void setValue(const QString& box, const QString& value);

 private:
  Host host_;
};

/// The legend of the service symbols of contact-lens subscriptions (`contlegende`).
class ServiceLegend : public QFrame {
 public:
  explicit ServiceLegend(QWidget* parent = nullptr);
};

/// A service symbol as the subscription overview and the legend draw it: a round shape in the service's colour,
/// grey while the service is off.
enum class Service { Sepa, Home, Order, Letter, None };
QWidget* serviceSymbol(Service service, bool active = true);

/// A slider whose knob its host moves with the mouse (`contschieberegler`).
class SliderPanel : public QFrame {
 public:
  /// What the host's mouse handling reads.
  struct Motion {
    QString moveshape;
    int moveit = 0;
    int imageleft = 0;
    int imagetop = 0;
  };
  explicit SliderPanel(Motion& host, QWidget* parent = nullptr);
  QWidget* knob() const { return knob_; }
  void setValue(int value);
  int lnValue = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  Motion& host_;
  QWidget* knob_;
  Label* value_;
};

}  // namespace suppliers
