/*
 * Offers the deletions that fit one customer, asks for confirmation and hands the chosen scope to
 * deleteRecords. The constructor looks the customer up and builds the options from his orders;
 * Init then rejects the window if nobody was found. On success the dialog finishes with a result
 * that tells the caller whether the customer himself went or only orders.
 */
#include "core/text.h"
#include "data/tables/customers/stamm.h"
#include "desktop/shell/rules/deletion.h"
#include "desktop/shell/rules/order_list.h"
#include "frame/contracts/desktop.h"
#include "frame/form.h"

namespace desktop {
namespace {

// Invoices and receipts name the customer and must be kept for the years that tax law asks, so nothing is erased.
constexpr char keptText[] =
    "Kunde und Aufträge werden als gelöscht markiert und erscheinen in keiner Liste und Suche mehr. Ihre Daten bleiben "
    "gespeichert: die Stammdaten, die Aufträge mit Kontopositionen, Rechnungen, Kassenbons und Zahlungen, die "
    "Bestellungen, Kassenscheine, Protokolle, Refraktionen und Audiogramme, denn Rechnungen und Belege müssen über die "
    "gesetzliche Aufbewahrungsfrist erhalten bleiben.";

/// Asks what is to be deleted of a customer, and deletes it.
class DeleteWindow : public Dialog<windows::Deleted> {
 public:
  // An unknown kd_nr leaves an empty row instead of failing here, so the content can still be
  // built before Init tests it.
  explicit DeleteWindow(const windows::DeleteArguments& arguments)
      : Dialog({.name = "wLoschen", .caption = "Löschen", .right = "delkun"}),
        arguments_(arguments),
        customer_(session().find<Stamm>(Stamm::kd_nr == arguments.kd_nr).value_or(Row<Stamm>())) {
    setbuttons(
        {{Cmd::Delete, "löschen", "löschen", [this] { deleteChosen(); }}, {Cmd::Back, "abbrechen", "abbrechen"}});
    const QString name = joinFilled({customer_[Stamm::name], customer_[Stamm::vorname]});
    setContent(ui::column({ui::label(name, Label::Look::Heading),
                           ui::group("Was soll gelöscht werden?", scopes()->keep(scope_)),
                           ui::label(keptText, Label::Look::Note)->wrapped()}));
  }

 private:
  // Each option carries its DeleteScope as a number, which deleteChosen casts back. The customer
  // is offered in any case, so the list is never empty.
  OptionGroup* scopes() {
    const OrderList orders = orderdata(session(), arguments_.kd_nr);
    Choices choices;
    // A kind without orders gets no option; three spectacle orders give "alle Brillenaufträge
    // (3)".
    const auto offer = [&](DeleteScope scope, const QString& text, qint64 count) {
      if (count > 0) choices.push_back({int(scope), QString("%1 (%2)").arg(text).arg(count)});
    };
    // Offered only if the order passed in is among this customer's orders.
    if (const auto shown = orders.find(arguments_.order)) {
      choices.push_back({int(DeleteScope::ShownOrder), QString("den angezeigten Auftrag %1 vom %2")
                                                           .arg(arguments_.order.lf_nr)
                                                           .arg(formatDate(orders[*shown].datum))});
    }
    offer(DeleteScope::Spectacles, "alle Brillenaufträge", orders.count(OrderKind::Spectacles));
    offer(DeleteScope::ContactLenses, "alle Kontaktlinsenaufträge", orders.count(OrderKind::ContactLenses));
    offer(DeleteScope::HearingAids, "alle Hörgeräteaufträge", orders.count(OrderKind::HearingAids));
    offer(DeleteScope::AllOrders, "alle Aufträge", qint64(orders.size()));
    choices.push_back({int(DeleteScope::Customer), orders.empty() ? "den Kunden" : "den Kunden mit allen Aufträgen"});
    return ui::optionInput("optDelete", choices)->stacked();
  }

  // A recno of 0 marks the empty row that stands in for a customer who was not found.
  bool Init() override {
    if (customer_.recno() == 0) inform("Es ist kein Kunde gewählt.");
    return customer_.recno() != 0;
  }

  void deleteChosen() {
    // Without a confirmation nothing is deleted and the dialog stays open for another choice.
    if (!confirm(DELETEREC_LOC, DELETEWARN_LOC, Answer::No)) return;
    const auto scope = DeleteScope(scope_->value().toInt());
    // Throws a Refusal while another workstation edits one of the orders concerned; finish is then
    // not reached, so no deletion is reported.
    deleteRecords(session(), scope, arguments_.kd_nr, arguments_.order);
    finish(scope == DeleteScope::Customer ? windows::Deleted::Customer : windows::Deleted::Orders);
  }

  windows::DeleteArguments arguments_;
  Row<Stamm> customer_;
  // Set by keep while the constructor builds the content, hence before the delete button can be
  // used.
  OptionGroup* scope_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(DeleteWindow, windows::loschen, [] {
  return windows::DeleteArguments{100001, {OrderKind::Spectacles, 100001}};
});

}  // namespace desktop
