/*
 * Leads from a customer search to a page with the details of the customer found. `CustomerPages`
 * creates one cursor and gives it to both pages, so the customer chosen in the search is the one
 * the detail page shows, without passing a number along. `turnTo()` switches between the two. On
 * the detail page, labels, buttons and tabs read from that cursor when they are shown, pressed or
 * filled.
 */
#include "core/clock.h"
#include "core/dates.h"
#include "core/text.h"
#include "frame/contracts/customers.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/messaging.h"
#include "frame/windows.h"
#include "launcher/dashboards/windows/detail_tabs.h"
#include "launcher/dashboards/windows/search_page.h"
#include "launcher/dashboards/windows/symbols.h"

namespace launcher {
namespace {

/// The customer on whom the cursor stands, at a glance.
class DetailPage : public StartPage {
 public:
  DetailPage(const Session& session, Cursor<Stamm> customer, std::function<void()> home, std::function<void()> back)
      : customer_(std::move(customer)),
        tabs_{ordersTab(session), accountTab(session), invoicesTab(session), historyTab(session)} {
    setObjectName("pageDetail");
    // The pages must stand in the order of `tabs_`, because `fillTab()` uses the current page's
    // index to pick the tab.
    pages_ =
        ui::pages({{"Auftragsdaten", tabs_[0]}, {"Konto", tabs_[1]}, {"Rechnungen", tabs_[2]}, {"Historie", tabs_[3]}});
    pages_->named("pgfAuswahl")->onChange([this] { fillTab(); });
    QWidget* foot = ui::row({ui::button("cmdStart", "Home", std::move(home))->withIcon("house")->tip("Startseite"),
                             ui::stretch(), ui::button("cmdPrior", "< Zurück", std::move(back)),
                             action("cmdWeiter", "Weiter >", [](qint64 kd_nr) { showOnDesktop(kd_nr); })->primary()});
    // Focus given to the page goes to "Weiter". The button is found by its object name, so
    // renaming it there without changing it here would leave the page with no focus proxy.
    setFocusProxy(foot->findChild<QWidget*>("cmdWeiter"));
    fillPage(
        this,
        ui::column({ui::row({portrait(), ui::grow(masterData()), communication()}, 14), ui::grow(pages_), foot}, 6));
  }

  void refresh() override {
    // At the end of the table there is no record to go back to, so this step is skipped; the
    // visible tab is filled in either case.
    if (!customer_.eof()) customer_.go(customer_.recno());
    fillTab();
  }

 private:
  // Fills just the visible tab. The others wait until the user turns to them, when the page change
  // calls this again.
  void fillTab() { tabs_[pages_->currentIndex()]->fill(customer_[Stamm::kd_nr]); }

  Button* action(const QString& name, const QString& caption, const std::function<void(qint64 kd_nr)>& run) {
    // Reads the customer number when the button is pressed, not when it is built, so the action
    // follows the cursor. The button is disabled when the cursor stands on no customer.
    return ui::button(name, caption, [this, run] { run(customer_[Stamm::kd_nr]); })->enabledWhen([this] {
      return !customer_.eof();
    });
  }

  QWidget* portrait() {
    Label* picture = ui::label()->named("imgPerson");
    ui::track(picture, [this, picture] { picture->setPixmap(icon(personSymbol(customer_.record())).pixmap(60)); });
    return picture;
  }

  QWidget* masterData() {
    const auto text = [this](const QString& name, const QString& tip, const std::vector<FieldInfo>& fields) {
      // Captures the fields by value, because the list passed in is a temporary and the label
      // reads the values later. For the address, postcode and town are joined into one text.
      return ui::label()->named(name)->tip(tip)->showing([this, fields] {
        QStringList parts;
        for (const FieldInfo& field : fields) parts << customer_.value(field).toText();
        return joinFilled(parts);
      });
    };
    Label* name = pageHeading("txtNameVorTit")->tip("Name")->showing([this] {
      return joinFilled({customer_[Stamm::name], customer_[Stamm::vorname], customer_[Stamm::titel]});
    });
    // Ignoring the text's own width keeps a long name from widening the page; the label takes the
    // space that is left in its row.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Label* age = ui::label()->named("txtAlter")->tip("Alter des Kunden");
    age->showing([this] { return QString::number(completedYears(customer_[Stamm::gebdat], today())); });
    QWidget* birth =
        ui::row({"geboren", text("txtGebdat", "Geburtsdatum", {Stamm::gebdat}), ui::space(6), "Alter", age}, 4);
    return ui::column({ui::label("Stammdaten", Label::Look::Note)->named("lblStamm"),
                       ui::row({text("txtAnrede", "Anrede", {Stamm::anrede}), ui::grow(name)}, 6),
                       ui::row({text("txtStrasse", "Strasse", {Stamm::strasse}),
                                text("txtPlzOrt", "Ort", {Stamm::plz, Stamm::ort}), ui::space(6), birth})},
                      0);
  }

  QWidget* communication() {
    using Kind = windows::MessageArguments::Kind;
    const auto message = [this](const QString& name, const QString& caption, Kind kind) {
      return action(name, caption, [kind](qint64 kd_nr) { DoForm(windows::comunic, {kind, kd_nr}); });
    };
    Button* photo = action("cmdBild", "Bild...", [](qint64 kd_nr) { DoForm(windows::custfiles, {kd_nr}); });
    return ui::column(
        {ui::label("Kommunikation", Label::Look::Note)->named("lblKommunikation"),
         ui::row({message("cmdSms", "SMS", Kind::Sms)->withIcon("chat-dots")->tip("SMS senden"),
                  message("cmdEmail", "eMail", Kind::Email)->withIcon("envelope")->tip("eMail senden"),
                  message("cmdAnruf", "Anrufen", Kind::Call)->withIcon("telephone")->tip("Kunden anrufen"),
                  photo->tip("Foto und Dokumente des Kunden")},
                 4)},
        4);
  }

  Cursor<Stamm> customer_;
  std::array<DetailTab*, 4> tabs_;
  Pages* pages_;
};

/// The search and the detail page, which share a cursor on the customers.
class CustomerPages : public StartPage {
 public:
  CustomerPages(Context& context, const std::function<void()>& home) : stack_(new QStackedLayout(this)) {
    const Cursor<Stamm> customers = context.session().newCursor<Stamm>();
    // Order and starting position are set before the pages are built, so both start on the first
    // customer by name.
    customers.neworderset(Stamm::by_name);
    customers.first();
    // `detail_` is not set yet at this point. The callback captures `this` and reads the member
    // when it runs, so it must not be called while `SearchPage` is being constructed.
    search_ = new SearchPage(context.session(), customers, {home, [this] { turnTo(detail_); }});
    detail_ = new DetailPage(context.session(), customers, home, [this] { turnTo(search_); });
    stack_->addWidget(search_);
    stack_->addWidget(detail_);
  }

  // Coming back to these pages starts at the search, even if the details were shown last.
  void enter() override { turnTo(search_); }
  // Refreshes the visible page alone. The cast holds because the constructor puts nothing but the
  // two `StartPage` objects on the stack.
  void refresh() override { static_cast<StartPage*>(stack_->currentWidget())->refresh(); }

 private:
  // The page is made current first, so that `enter()` and `setFocus()` act on the one the user
  // sees. The focus proxy passes later focus on this container to the same page.
  void turnTo(StartPage* page) {
    stack_->setCurrentWidget(page);
    setFocusProxy(page);
    page->enter();
    page->setFocus();
  }

  QStackedLayout* stack_;
  StartPage* search_;
  StartPage* detail_;
};

}  // namespace

StartPage* customerPages(Context& context, std::function<void()> home) { return new CustomerPages(context, home); }

}  // namespace launcher
