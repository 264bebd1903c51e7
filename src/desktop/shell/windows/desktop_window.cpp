#include <QBoxLayout>
#include <QPainter>

#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/current_branch.h"
#include "data/evaluator.h"
#include "desktop/shell/rules/new_order.h"
#include "desktop/shell/windows/desktop.h"
#include "desktop/shell/windows/order_tab_bar.h"
#include "desktop/shell/windows/shown_when.h"
#include "frame/administration_buttons.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"
#include "frame/help/help_context.h"
#include "frame/window_place.h"

namespace desktop {
namespace {

QWidget* branchAddress() {
  const Settings& shop = oSettings;
  const QString address = shop.Street.trimmed() + ", " + shop.PostCode.trimmed() + " " + shop.Location.trimmed() +
                          ", Tel: " + shop.Tel.trimmed() + ", Fax: " + shop.fax.trimmed() + ", " + shop.email.trimmed();
  auto* details = ui::label(address, Label::Look::Note)->named("txtFirmenDate2");
  details->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return ui::row(
      {ui::label(shop.Title.trimmed() + "-" + shop.name1.trimmed(), Label::Look::Note)->named("txtFirmenDate"),
       ui::grow(details)},
      14);
}

QString helpTopicOf(OrderKind kind) {
  switch (kind) {
    case OrderKind::Spectacles: return "brillenauftrag";
    case OrderKind::ContactLenses: return "linsenauftrag";
    case OrderKind::HearingAids: return "hgauftrag";
    default: return "main";
  }
}

/// A line above the order that is coloured while the order is being edited. It paints itself: a style sheet of its
/// own would restyle it each time a container around it is put into another.
class EditMarker : public QWidget {
 public:
  explicit EditMarker(Desktop& desk) : desk_(desk) {
    setObjectName("sph1");
    setFixedHeight(3);
    desk.editModeChanged.listen(this, [this] { update(); });
  }

 private:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), desk_.editsOrder() ? theme().gnBlue01 : theme().gnColorGrey);
  }

  Desktop& desk_;
};

/// A place whose panels are made when it is first shown, as the overview is on most desktops never.
QWidget* madeWhenShown(std::function<bool()> shows, std::function<QWidget*()> make) {
  auto* place = new QWidget;
  auto* layout = new QVBoxLayout(place);
  layout->setContentsMargins({});
  shownWhen(place, shows);
  ui::track(place, [layout, shows, make = std::move(make), made = false]() mutable {
    if (made || !shows()) return;
    made = true;
    QWidget* panels = make();
    layout->addWidget(panels);
    panels->show();
  });
  return place;
}

/// "Kundenverwaltung": arranges the places for the panels and leads the window's commands and life cycle to the
/// desktop's services.
class DesktopWindow : public Form, public CustomerDesktop {
 public:
  explicit DesktopWindow(const windows::DesktopArguments& arguments)
      : Form({.name = "wHauptForm", .caption = "Kundenverwaltung", .size = {1340, 700}}),
        arguments_(arguments),
        caller_(Form::active()) {
    oSettingSeek(&Settings::zeigauftr);
    oSettingSeek(&Settings::newabo);
    oSettingSeek(&Settings::dptformat);
    setCommands();
    setContent(content(), 4);
    desk.orderShown.listen(this, [this] { gcLastObjekt = helpTopicOf(desk.kind()); });
  }
  /// The panels refer to `desk`, so they must not outlive it.
  ~DesktopWindow() override {
    while (auto* child = findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete child;
  }

  qint64 shownCustomer() const override { return desk.kd_nr(); }
  OrderRef shownOrder() const override { return desk.order(); }
  Session& records() const override { return session(); }
  bool Seek(qint64 kd_nr, OrderRef order) override {
    lastCustomer_ = 0;
    return (kd_nr == desk.kd_nr() || desk.opener.clearforms()) && desk.navigation.seek(kd_nr, order);
  }
  void reload() override { desk.navigation.refreshform(); }
  bool checkexit() override { return desk.editing.checkexit(); }
  bool auftragenable() override { return desk.editing.auftragenable(); }
  void newCustomer() override { desk.records.newCustomer(); }
  OrderRef newOrder(OrderKind kind) override { return desk.records.addnew({.kind = kind}); }
  Value getuvalue(const QString& expression) const override {
    const int nActiveModul = desk.order() ? int(desk.kind()) : 0;
    return Evaluator(session(), desk.stamm).define("Thisform.nActiveModul", nActiveModul).evaluate(expression);
  }
  void doitforme(const QString& field, const Value& value) override { setuvalue(session(), value, field); }

  bool Save() override { return desk.editing.save(); }
  void Restore() override { desk.editing.restore(); }
  Answer AskToSave() override { return desk.editing.checkexit() ? Answer::Yes : Answer::Cancel; }
  void tssave() override { desk.editing.checkexit(); }

  /// The desktop stays open behind its caller.
  void tsback() override {
    if (!desk.editing.checkexit()) return;
    SaveCustomerId();
    Form* caller = caller_ && caller_->isOpen() ? caller_.data() : findWindow(windows::launcher.name);
    if (!caller) return;
    if (!isFirm("BERVANE")) caller->setWindowState(Qt::WindowNoState);
    caller->bringToFront();
  }

  /// At the program's end.
  void tssaveback() override {
    session().revertAll();
    Release();
  }

  Desktop desk{*this};

 private:
  void setCommands() {
    const auto bar = [this](Cmd command) { return contsteuerbutton().button(command); };
    const auto hasCustomer = [this] { return desk.kd_nr() != 0; };
    setbuttons({
        {Cmd::Menu, "Menü", "Menü", [this, bar] { desk.menuRequested.announce(bar(Cmd::Menu)); }},
        {Cmd::NewCustomer, "neuer Kunde", "neuer Kunde", [this] { newCustomer(); }},
        {Cmd::New,
         "neuer Auftrag",
         "neuer Auftrag",
         [this, bar] { desk.records.offerNewOrder(bar(Cmd::New)); },
         {},
         hasCustomer},
        {Cmd::Revert, " ", "undo"},
        {Cmd::Prior, " ", "zurück", [this] { desk.navigation.prior(); }},
        {Cmd::Next, " ", "vor", [this] { desk.navigation.next(); }},
        {Cmd::Seek, " ", "suchen", [this] { desk.navigation.search(); }},
        {Cmd::Save, " ", "Speichern"},
        {Cmd::Back, "zurück", "zurück"},
        {Cmd::Close, "schließen", "schließen und zurück"},
    });
    // Its width ignores the name, so that the buttons stay under the pointer from one customer to the next, and yields
    // to the buttons of open windows.
    auto* name = findChild<QLabel*>("tsheadlinelabel1");
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setMinimumWidth(160);
    name->setMaximumWidth(340);
    static_cast<QBoxLayout*>(contsteuerbutton().layout())->setStretchFactor(name, 1);
    ui::track(this, [this, name] {
      // Once another customer has been shown, the one of the start is no longer a mere leftover.
      if (desk.kd_nr() != lastCustomer_) lastCustomer_ = 0;
      contsteuerbutton().setHeadline(headline());
      name->setMaximumWidth(startedOnLast() ? 500 : 340);
    });
    verwaltungsbuttonshow(*this);
    contsteuerbutton().addWidget(makePanels(Place::CommandBar, desk));
  }

  QString headline() const {
    if (desk.stamm.eof()) return windowTitle();
    const QString name =
        joinFilled({desk.stamm[Stamm::name], desk.stamm[Stamm::vorname], desk.stamm[Stamm::titel]}, " ");
    if (!startedOnLast()) return name;
    // Nobody asked for him: he is only the one whom this workstation showed last, perhaps of another branch.
    QString note = "Zuletzt bearbeitet: " + name;
    if (const int branch = desk.stamm[Stamm::stfil]; branch != currentBranch())
      note += QString(", Filiale %1").arg(branch);
    return note;
  }
  bool startedOnLast() const { return lastCustomer_ != 0 && desk.kd_nr() == lastCustomer_; }

  QWidget* content() {
    QWidget* customer = desk.privacy.coveredWithNote(ui::named("customerPlace", makePanels(Place::Customer, desk)));
    QWidget* buttons = makePanels(Place::ButtonBar, desk);
    QWidget* tabs = ui::row({ui::grow(orderTabRow(desk)), makePanels(Place::OrderButtons, desk)});
    QWidget* standardView = ui::column({tabs, new EditMarker(desk), ui::grow(makePanels(Place::OrderPanel, desk))}, 0);
    QWidget* overview =
        madeWhenShown([this] { return desk.schemata; }, [this] { return makePanels(Place::Overview, desk); });
    shownWhen(standardView, [this] { return !desk.schemata; });
    auto* attention = ui::label({}, Label::Look::Alert)->named("lblAttention");
    attention->showing([this] { return desk.attention; })->visibleWhen([this] { return !desk.attention.isEmpty(); });
    QWidget* statusLine = ui::row({attention, ui::grow(branchAddress()), makePanels(Place::StatusLine, desk)});
    return ui::column({customer, buttons, ui::grow(standardView), ui::grow(overview), statusLine}, 4);
  }

  bool Init() override {
    place_.take();
    desk.navigation.start(arguments_.kd_nr, arguments_.order);
    // Only one whom this workstation has shown is its last; one that shows none opens on the first by name.
    if (arguments_.kd_nr == 0 && desk.kd_nr() == oSettingSeek(&Settings::CustomerId)) lastCustomer_ = desk.kd_nr();
    return true;
  }

  void FirstActivate() override {
    if (desk.stamm.eof() && confirm(ENTERADDMODE_LOC)) newCustomer();
    desk.navigation.welcome();
  }

  void Activate() override {
    if (desk.opener.raiseChild()) return;
    desk.privacy.lift();
    if (desk.editMode() == EditMode::None) desk.editing.checkexit();
    desk.opener.releaseCompletionLock();
    reload();
  }

  void Deactivate() override {
    WriteBuffer();
    desk.privacy.drop();
    if (desk.editsCustomer()) desk.editing.checkexit();
    desk.editing.storeShownRecords();
    place_.store();
  }

  bool QueryUnload() override { return desk.opener.clearforms() && desk.editing.checkexit(); }

  void Destroy() override {
    desk.leavingOrder.announce();
    desk.editing.releaseLocks();
    place_.store();
    SaveCustomerId();
  }

  void SaveCustomerId() { oSettings.store(&Settings::CustomerId, int(desk.kd_nr())); }

  windows::DesktopArguments arguments_;
  /// The customer whom the desktop started on because it was not told whom to show.
  qint64 lastCustomer_ = 0;
  QPointer<Form> caller_;
  StoredPlace place_{*this};
};

}  // namespace

Desktop* openDesktop() {
  auto* window = dynamic_cast<DesktopWindow*>(oDesktop());
  return window ? &window->desk : nullptr;
}

REGISTER_WINDOW(DesktopWindow, windows::desktop, [] { return windows::DesktopArguments{100001}; });

}  // namespace desktop
