/*
 * Shows a customer's contact-lens order as a list of things to label, with a summary line above
 * it. `Init` loads the order named in the arguments; later the option groups of `ReorderNotice`
 * report to `choose`, which either loads another order or keeps the chosen option. Both ways end
 * in `showSummary`, so the line follows the order and the options. The list cursor is shared with
 * the notice, which flips the marks in it.
 */
#include "core/text.h"
#include "data/tables/contactlenses/clpflege.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/cauftrag.h"
#include "frame/contracts/contactlenses.h"
#include "frame/form.h"
#include "optics/refraction/windows/reorder_notice.h"

namespace optics {
namespace {

using L = Curclnachorder;

/// The reorder of a customer's contact lenses from the register: which of the order's lenses and care products get a
/// label, how the customer hears of it and how the lenses reach him.
class ReorderWindow : public Form {
 public:
  explicit ReorderWindow(const windows::ContactLensOrderArguments& arguments)
      : Form({.name = "wClNachorder", .caption = "CL-Nachorder", .modal = true}),
        arguments_(arguments),
        rows_(workingList<L>()),
        summary_(ui::label()) {
    setContent(ui::column({summary_, ui::grow(new ReorderNotice(rows_, [this](ReorderNotice::Group group, int option) {
                             choose(group, option);
                           }))}));
    setbuttons({{Cmd::Close, "schließen"}});
  }

 private:
  bool Init() override {
    const auto customer = session().find<Stamm>(Stamm::kd_nr == arguments_.kd_nr);
    if (!customer) return false;
    const Row<Stamm>& c = *customer;
    contsteuerbutton().setHeadline("CL-Nachorder: " + joinFilled({c[Stamm::name], c[Stamm::vorname], c[Stamm::titel]}));
    fillFrom(arguments_.lf_nr);
    return true;
  }

  /// What of the order can get a label: each lens, and the care products.
  void fillFrom(qint64 lf_nr) {
    // The customer's number is part of the search, so the order number of another customer finds
    // nothing. `order_` and the list are then empty, and the summary names order 0.
    order_ = session().find<Cauftrag>(Cauftrag::lf_nr == lf_nr && Cauftrag::kd_nr == arguments_.kd_nr);
    Rows<L> rows;
    if (order_) {
      if (!isBlank((*order_)[Cauftrag::re_bez])) rows.push_back({L::pos_typ.to("RE")});
      if (!isBlank((*order_)[Cauftrag::li_bez])) rows.push_back({L::pos_typ.to("LI")});
      const auto care = session().find<Clpflege>(Clpflege::lf_nr == lf_nr);
      if (care && !isBlank((*care)[Clpflege::pflege1])) rows.push_back({L::pos_typ.to("PF")});
    }
    // Replaces the whole list, so marks made before a change of source do not carry over.
    rows_.setRecords({rows.begin(), rows.end()});
    showSummary();
  }

  void choose(ReorderNotice::Group group, int option) {
    switch (group) {
      case ReorderNotice::Group::Source: {
        // From the customer's record: his newest contact-lens order; otherwise the order of the receipt.
        const auto newest = session()
                                .rows<Cauftrag>(Cauftrag::kd_nr == arguments_.kd_nr)
                                .orderBy({Cauftrag::datum.descending()})
                                .first();
        // Options 2 and 3 both load the order from the arguments, and so does option 1 when the
        // customer has no order. `fillFrom` refreshes the summary itself, hence the return.
        fillFrom(option == 1 && newest ? (*newest)[Cauftrag::lf_nr] : arguments_.lf_nr);
        return;
      }
      case ReorderNotice::Group::Notification: notification_ = option; break;
      case ReorderNotice::Group::Delivery: delivery_ = option; break;
    }
    showSummary();
  }

  void showSummary() {
    // Both lists must keep the order of the captions in `ReorderNotice`.
    const QStringList notifications{"k.A.", "per email", "mittels Brief"};
    const QStringList deliveries{"k.A.", "mit Postversand", "Abholung im Geschäft"};
    const QString lenses = order_ ? joinFilled({(*order_)[Cauftrag::re_bez], (*order_)[Cauftrag::li_bez]}, " / ")
                                  : QString("kein Kontaktlinsenauftrag");
    // The last three texts go in with one `arg` call, so a percent sign with a digit in a lens
    // name is not taken for a placeholder. Options count from 1: option 2 reads index 1, "per
    // email".
    summary_->setText(QString("Auftrag %1: %2 · Benachrichtigung: %3 · Zusendung: %4")
                          .arg(order_ ? (*order_)[Cauftrag::lf_nr] : 0)
                          .arg(lenses, notifications.value(notification_ - 1), deliveries.value(delivery_ - 1)));
  }

  windows::ContactLensOrderArguments arguments_;
  Cursor<L> rows_;
  Label* summary_;
  std::optional<Row<Cauftrag>> order_;
  int notification_ = 1;
  int delivery_ = 1;
};

}  // namespace
}  // namespace optics

REGISTER_WINDOW(optics::ReorderWindow, windows::clnachorder,
                [] { return windows::ContactLensOrderArguments{.kd_nr = 100001, .lf_nr = 1000001}; });
