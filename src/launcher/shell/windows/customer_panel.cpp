/*
 * Builds the left panel of the main window, which shows either the view buttons or a customer
 * list, depending on whether the context has a customer. Typing in the search box moves the cursor
 * customers_, and the customer it lands on is handed to the context, whose customerChanged event
 * comes back to followContext. The list and the arrow keys use the same cursor. named_ remembers
 * whether the user really meant the customer under it, and Enter relies on that.
 */
#include "launcher/shell/windows/customer_panel.h"

#include "core/settings.h"
#include "core/text.h"
#include "frame/contracts/customers.h"
#include "frame/contracts/desktop.h"
#include "frame/controls/grid.h"
#include "launcher/shell/windows/navigation_button.h"

namespace launcher {
namespace {

struct ViewButton {
  View view;
  const char* name;
  const char* caption;
  const char* icon;
};

// The buttons appear in the order of these rows.
constexpr ViewButton viewButtonRows[] = {{View::Orders, "cmdAuftrag", "Aufträge", "clipboard-check"},
                                         {View::Notifications, "cmdBenach", "Benachrichtigungen", "bell"},
                                         {View::Birthdays, "cmdGeburt", "Geburtstage", "gift"},
                                         {View::OpenInvoices, "cmdOffenPosten", "Offene Posten", "hourglass-split"},
                                         {View::SupplierOrders, "cmdBestell", "Bestellübersicht", "truck"},
                                         {View::Subscriptions, "cmdAbo", "Abos", "arrow-repeat"},
                                         {View::Search, "cmdSuche", "Erweiterte Suche", "search"}};

}  // namespace

CustomerPanel::CustomerPanel(Context& context, MainMenu& menu)
    : context_(context), menu_(menu), customers_(context.session().newCursor<Stamm>()) {
  setObjectName("contlaunchauftrverw1");
  // The list and the steps of the arrow keys follow this order, by name.
  customers_.neworderset(Stamm::by_name);

  Button* choose = ui::button("cmdCustadd", "Kunde wählen/neu", [this] { chooseCustomer(); });
  choose->withIcon("person-plus")->primary()->setMinimumHeight(36);
  QWidget* search = searchBox();
  auto* menuButton = new NavigationButton(NavigationButton::Kind::Panel, "cmdHauptmenu", "Hauptmenü", "house",
                                          [this] { context_.setsize(View::Menu); });
  // Showing a customer also sets the view to Menu, so the view alone would leave this button
  // marked while the list is open.
  menuButton->markedWhen([this] { return context_.view() == View::Menu && context_.customer() == 0; });
  QWidget* remote = serviceButton("cmdFernwartung", "Fernwartung", "headset", "fernwartung");
  remote->setToolTip("Teamviewer - Fernwartung");

  notFound_ = ui::label({}, Label::Look::Alert)->named("lblNotFound")->wrapped();
  notFound_->hide();

  // Buttons and list both have a place in the column, but their conditions are opposites, so one
  // of them shows at a time.
  ui::fill(this, ui::group({}, ui::column({ui::space(3), choose, ui::space(6), search, notFound_, ui::space(8),
                                           menuButton, ui::grow(viewButtons()), ui::grow(customerList()), remote},
                                          1)));
  // The list must not push the pages aside when it takes the buttons' place.
  setFixedWidth(fontMetrics().horizontalAdvance('0') * 31);
  context.customerChanged.listen(this, [this] { followContext(); });
  // Another window may have changed customers in the meantime. While the buttons show, there is no
  // list to refresh.
  context.activated.listen(this, [this] {
    if (context_.customer() != 0) customers_.requery();
  });
}

QWidget* CustomerPanel::searchBox() {
  search_ = ui::textInput("txtSuchName", 41);
  search_->setPlaceholderText("Name, Vorname");
  search_->addAction(icon("search", theme().gnFore02), QLineEdit::LeadingPosition);
  search_->setMinimumSize(0, 28);
  search_->setMaximumWidth(QWIDGETSIZE_MAX);
  // Ignored makes the box take the panel's width instead of asking for that of its 41 characters.
  search_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  // Qt sends textEdited for the user's typing only, so setting the text from code, as seekName
  // does, starts no further search.
  connect(search_, &QLineEdit::textEdited, this, [this](const QString& typed) { guarded([&] { seekName(typed); }); });
  search_->onKey(Qt::Key_Return, [this] { openTyped(); });
  search_->onKey(Qt::Key_Down, [this] { step(&AnyCursor::next); });
  search_->onKey(Qt::Key_Up, [this] { step(&AnyCursor::prior); });
  return search_;
}

QWidget* CustomerPanel::viewButtons() {
  std::vector<ui::Item> items;
  for (const ViewButton& row : viewButtonRows) {
    const View view = row.view;
    auto* button = new NavigationButton(NavigationButton::Kind::Panel, row.name, row.caption, row.icon,
                                        [this, view] { context_.setsize(view); });
    // The view is enough here: setsize drops the customer, and showCustomer goes back to Menu, so
    // no other view is shown together with a customer.
    items.push_back(button->markedWhen([this, view] { return context_.view() == view; }));
  }
  QWidget* messages = serviceButton("cmdNachrichten", "Nachrichten", "chat-left-text", "nachrichten");
  ui::visibleWhen(messages, [] { return oSettings.UseMeToYou > 0; });
  Label* licence = ui::label(QString("Kundennummer %1").arg(oSettings.crm), Label::Look::Note);
  licence->named("lbloptikernr")->aligned(Qt::AlignCenter)->visibleWhen([] { return oSettings.crm > 0; });
  items.insert(items.end(), {ui::stretch(), licence, ui::line(), messages,
                             serviceButton("cmdsmsstatistik", "SMS-Statistik", "phone", "smsstatistik")});
  QWidget* buttons = ui::column(items, 1);
  ui::visibleWhen(buttons, [this] { return context_.customer() == 0; });
  return buttons;
}

QWidget* CustomerPanel::customerList() {
  const auto fullName = [](const Record& row) { return joinFilled({row[Stamm::name], row[Stamm::vorname]}); };
  const auto details = [](const Record& row) {
    return joinFilled({formatDate(row[Stamm::gebdat]), row[Stamm::strasse], row[Stamm::ort]}, ", ");
  };
  auto* grid = new Grid("grdClient", customers_,
                        {{.caption = "Kunde", .value = fullName, .chars = 14, .stretch = true, .toolTip = details}});
  grid->setVisibleRows(5)->onActivated([this] { openDesktop(); });
  grid->onRowChanged([this] {
    // While the buttons show, a moving cursor must not open the list; seekName and chooseCustomer
    // do that themselves. At the end of the table there is no row to read a number from.
    if (context_.customer() != 0 && !customers_.eof()) context_.showCustomer(customers_[Stamm::kd_nr]);
  });
  return grid->visibleWhen([this] { return context_.customer() != 0; });
}

QWidget* CustomerPanel::serviceButton(const QString& name, const QString& caption, const QString& icon,
                                      const QString& entry) {
  return new NavigationButton(NavigationButton::Kind::Panel, name, caption, icon, [this, entry] {
    if (!menu_.openprog(entry)) warn(NOMODULE_LOC);
  });
}

void CustomerPanel::chooseCustomer() {
  // This closes the list first, so a cancelled dialog leaves the menu showing.
  context_.setsize(View::Menu);
  const auto found = DoFormRetVal(windows::findcustomer);
  if (!found) return;
  // A cancelled entry of a new customer gives 0, which ends the method just as a cancelled search
  // does.
  const qint64 kd_nr = found->newclientplease ? DoFormRetVal(windows::custadd).value_or(0) : found->kd_nr;
  if (kd_nr == 0) return;
  // The seek checks that the customer exists and also places the cursor, so followContext finds it
  // already in position.
  if (customers_.newseek(Stamm::by_kd_nr, kd_nr)) return context_.showCustomer(kd_nr);
  search_->setFocus();
}

void CustomerPanel::seekName(const QString& typed) {
  notFound_->hide();
  // Emptying the box brings the buttons back.
  if (isBlank(typed)) return context_.setsize(View::Menu);
  if (typed.size() == 1) search_->setText(typed.toUpper());
  named_ = seekTyped(typed);
  // Without an exact hit the nearest customer is shown, but named_ stays false. If the cursor ran
  // past the last row, there is nobody to show and the context is left alone.
  if (named_ || !customers_.eof()) context_.showCustomer(customers_[Stamm::kd_nr]);
}

/// Puts the list on the customer whose name, and first name, begin with the text, else on the nearest one.
bool CustomerPanel::seekTyped(const QString& typed) const {
  // Surplus blanks are removed, so the splitting below meets single ones. "Huber, An" is split at
  // its first comma into surname Huber and first name An; with nothing after the comma, the
  // surname is sought alone.
  const QString text = typed.simplified();
  if (text.contains(',')) return seekNearest(text.section(',', 0, 0).trimmed(), text.section(',', 1).trimmed());
  if (customers_.seekPrefix(Stamm::by_name, text)) return true;
  // A blank parts surname and first name as the comma does; a surname may hold blanks of its own.
  for (qsizetype blank = text.lastIndexOf(' '); blank > 0; blank = text.lastIndexOf(' ', blank - 1)) {
    if (customers_.seekPrefix(Stamm::by_name, text.left(blank), text.mid(blank + 1))) return true;
  }
  // No split fits, so the first word counts as the surname for the nearest match.
  return seekNearest(text.section(' ', 0, 0), text.section(' ', 1));
}

bool CustomerPanel::seekNearest(const QString& name, const QString& firstName) const {
  return firstName.isEmpty() ? customers_.seekNearest(Stamm::by_name, name)
                             : customers_.seekNearest(Stamm::by_name, name, firstName);
}

void CustomerPanel::step(bool (AnyCursor::*move)() const) {
  // A move beyond either end of the list fails and can leave the cursor off its row, so the start
  // is noted and restored.
  const qint64 start = customers_.recno();
  if (context_.customer() == 0) return;
  if ((customers_.*move)()) {
    // A customer reached with the arrow keys was picked on purpose, so Enter may open it whatever
    // the box says.
    named_ = true;
    notFound_->hide();
  } else {
    customers_.go(start);
  }
}

void CustomerPanel::followContext() {
  if (context_.customer() == 0) {
    search_->Input::setValue(QString());
    search_->reload();
  } else if (customers_[Stamm::kd_nr] != context_.customer()) {
    customers_.newseek(Stamm::by_kd_nr, context_.customer());
  }
}

/// The nearest customer is only shown while typing: Enter opens none that the text does not name.
void CustomerPanel::openTyped() {
  // An empty box passes this check, and openDesktop then opens the customer of the list, if there
  // is one. The message stays until the next typing or a successful step.
  if (!isBlank(search_->text()) && !named_) {
    notFound_->setText(QString("Kein Kunde „%1“ gefunden.").arg(search_->text().simplified()));
    return notFound_->show();
  }
  openDesktop();
}

void CustomerPanel::openDesktop() {
  if (context_.customer() != 0) showOnDesktop(context_.customer());
}

}  // namespace launcher
