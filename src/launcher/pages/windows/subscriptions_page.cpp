/*
 * Shows a shop's running subscriptions in a grid, with two counts and a search by name above it.
 * Each turn to the page leads through showEvent() to enter(), which tidies the data, opens the
 * cursor on the first visit and then refreshes counts and list through abosicht(). The same
 * refresh runs when the context reports activation. Search and grid share curaboshow_, so a hit
 * becomes the current row, and opening a subscription reads from that row.
 */
#include <QTimer>

#include "core/text.h"
#include "data/database.h"
#include "data/tables/subscriptions/aboapi.h"
#include "frame/contracts/settings.h"
#include "frame/contracts/subscriptions.h"
#include "frame/controls/grid.h"
#include "launcher/pages/rules/subscription_upkeep.h"
#include "launcher/pages/windows/tiles.h"
#include "launcher/shell/windows/places.h"

namespace launcher {
namespace {

/// "Ved-adaz": the subscriptions that have not ended. A shop without them is shown the tutorial.
class SubscriptionsPage : public QWidget {
 public:
  explicit SubscriptionsPage(Context& context) : session_(context.session()) {
    list_->setVisibleRows(4)->setEmptyText("Ved-adaz ist nicht eingerichtet")->onActivated([this] {
      openSubscription();
    });
    search_->chars(20)->hint("Name suchen")->onType([this] { seek(); });
    Button* overview = ui::button("cmdAbousicht", "Aboübersicht", opening("abousicht"))->withIcon("table");
    QWidget* head =
        ui::row({"Anzahl der aktiven Abo's", active_, "nicht aktiv", inactive_, ui::stretch(), search_, overview});
    // The cursor opens only in enter(), and seek() needs its filter; until then the whole head
    // stays disabled.
    ui::enabledWhen(head, [this] { return curaboshow_.isOpen(); });
    ui::fill(this, ui::column({head, ui::grow(list_)}));
    context.activated.listen(this, [this] {
      // A hidden page does no queries; it is refreshed anyway when it is next shown.
      if (isVisible() && curaboshow_.isOpen()) abosicht();
    });
  }

 private:
  void showEvent(QShowEvent* event) override {
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored, and are no turn to this page.
    if (event->spontaneous()) return;
    // No window opens in the middle of turning the page.
    QTimer::singleShot(0, this, [this] { guarded([this] { enter(); }); });
  }

  void enter() {
    if (!session_.database().hasTable("aboapi")) {
      showDesk(windows::showtutorial, {"Ved Adaz"});
      return;
    }
    // Comes before the list is opened or queried again, so that counts and rows already show its
    // result.
    tidySubscriptions(session_);
    if (!curaboshow_.isOpen()) apigridshow();
    abosicht();
  }

  // Needed once only: later visits keep the cursor with its filter, order and columns, and
  // abosicht() queries it again.
  void apigridshow() {
    curaboshow_ = session_.newCursor<Aboapi>(Aboapi::beendet == false);
    curaboshow_.neworderset(Aboapi::by_name);
    curaboshow_.first();
    list_->setEmptyText("Keine laufenden Abos");
    list_->setSource(curaboshow_,
                     {{.caption = "Fil.", .field = Aboapi::filiale},
                      {.caption = "Anrede", .field = Aboapi::anrede, .chars = 10},
                      {.caption = "Name", .field = Aboapi::name, .chars = 28, .stretch = true},
                      {.caption = "Linsentyp", .field = Aboapi::linsentyp, .chars = 28, .stretch = true},
                      {.caption = "Aktiv",
                       .value = [](const Record& row) { return row[Aboapi::logistik] == 1 ? "Aktiv" : "deaktiviert"; },
                       .chars = 12}});
  }

  void abosicht() {
    active_->setValue(QString::number(session_.rows<Aboapi>(Aboapi::logistik == 1).count()));
    inactive_->setValue(QString::number(session_.rows<Aboapi>(Aboapi::logistik == 0).count()));
    curaboshow_.requery();
  }

  /// From four letters on, in the case in which they are typed.
  void seek() {
    const QString text = search_->text().trimmed();
    // Three letters, such as "Mey", do nothing yet; "Meye" starts the search.
    if (text.size() <= 3) return;
    // Taking over the cursor's filter leaves out ended subscriptions, which the list could not go
    // to.
    const auto similar = session_.rows<Aboapi>(curaboshow_.filter() && Aboapi::name.beginsWith(text));
    for (const Row<Aboapi>& row : similar.orderBy({Aboapi::name}).all()) {
      // The query may find names in another case; startsWith() compares exactly, so "Meye" accepts
      // "Meyer" but not "MEYER". If the list cannot go to a row, the next one is tried; without a
      // hit the current row stays.
      if (row[Aboapi::name].startsWith(text) && curaboshow_.go(row.recno())) return;
    }
  }

  void openSubscription() {
    // The kind is told by the start of the lens type alone; whatever does not begin with "BRILLEN"
    // is opened as contact lenses.
    const OrderKind kind =
        beginsWith(curaboshow_[Aboapi::linsentyp], u"BRILLEN") ? OrderKind::Spectacles : OrderKind::ContactLenses;
    DoForm(windows::aboapi, {curaboshow_[Aboapi::kd_nr], {kind, curaboshow_[Aboapi::lf_nr]}});
  }

  Session& session_;
  Cursor<Aboapi> curaboshow_;
  Grid* list_ = new Grid("grdAbosicht");
  TextBox* active_ = ui::textInput("txtanzahl")->chars(6)->readOnly();
  TextBox* inactive_ = ui::textInput("txtanzahl0")->chars(6)->readOnly();
  TextBox* search_ = ui::textInput("txtsearchstring");
};

}  // namespace

REGISTER_PANEL(SubscriptionsPage, Place::SubscriptionsPage);

}  // namespace launcher
