#include <QtWidgets>

#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/outbox/outbox.h"
#include "data/procedures/branches.h"
#include "data/procedures/workstations.h"
#include "frame/administration_buttons.h"
#include "frame/application.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/messaging.h"
#include "frame/dialogs/prompts.h"
#include "frame/message_box.h"
#include "launcher/shell/rules/message_queue.h"
#include "launcher/shell/rules/monthly_routine.h"
#include "launcher/shell/rules/subscription_export.h"
#include "launcher/shell/windows/customer_panel.h"
#include "launcher/shell/windows/info_panels.h"
#include "launcher/shell/windows/link_pictures.h"
#include "launcher/shell/windows/places.h"
#include "launcher/shell/windows/preview_page.h"
#include "launcher/shell/windows/program_actions.h"
#include "launcher/shell/windows/start_buttons.h"
#include "launcher/shell/windows/window_place.h"
#include "money/insurers/rules/elda_file.h"
#include "suppliers/desk/rules/order_files.h"

namespace launcher {
namespace {

/// The side pictures give way to the pages in a window that is narrower.
constexpr int widthForPictures = 1200;
constexpr int stripHeight = 190;

bool isDevelopersShop() { return startIni().value("Defaults", "DatabasePath") == R"(..\maindata\)"; }

/// The main window. It lives as long as the program, and closing it ends that.
class LauncherWindow : public Form, public MainWindow {
 public:
  LauncherWindow()
      : Form({.name = "wLauncher", .caption = "Yol Launcher", .headline = YOL_LOC, .size = {1340, 700}}),
        context_(*this),
        menu_(context_, *this) {
    oApp.goFormIntro.NextProgressValue(50);
    setFontsizing(false);
    auto* startButtons = new StartButtons(menu_);
    QWidget* top = ui::row({new CustomerPanel(context_, menu_), ui::grow(middle()), sidePictures()}, 12);
    QWidget* work = ui::column({ui::grow(top, 5), ui::grow(bottom(), 2)}, 10);
    work->layout()->setContentsMargins(12, 10, 12, 10);
    setContent(ui::row({startButtons, ui::grow(work)}, 0), 0);
    setCommands();
    ui::track(this, [this] {
      setWindowTitle(QString("%1  - Filiale %2 %3 - Terminalserver")
                         .arg(YOL_LOC)
                         .arg(oSettings.ShopNumber)
                         .arg(oSettings.kurzname));
    });
    context_.branchChanged.listen(this, [this] { update(); });
    takeStoredPlace(*this);
    oApp.goFormIntro.NextProgressValue(80);
  }

  int gnStammFiliale() const override { return context_.homeBranch(); }
  bool openprog(const QString& key) override { return menu_.openprog(key); }

  void tsclose() override { shutDown(context_); }
  void tsback() override { tsclose(); }
  void tssaveback() override {}

 private:
  QWidget* middle() {
    Pages* pages = ui::pages({{"Vorschau", previewPage(context_)},
                              {"Bestellungen", roomFor(Place::OrdersPage, context_)},
                              {"Verwaltung", roomFor(Place::AdministrationPage, context_)},
                              {"Buchhaltung", roomFor(Place::AccountingPage, context_)},
                              {"Einstellungen", roomFor(Place::SettingsPage, context_)},
                              {"Info", roomFor(Place::InfoPage, context_)},
                              {"Ved-adaz", roomFor(Place::SubscriptionsPage, context_)}});
    pages->named("pgfExtras")->visibleWhen([this] { return context_.view() == View::Menu; });
    context_.customerChanged.listen(pages, [pages] { pages->setCurrentIndex(0); });
    QWidget* startPanel = roomFor(Place::StartPanel, context_);
    ui::visibleWhen(startPanel, [this] { return context_.view() != View::Menu; });
    return ui::column({ui::grow(pages), ui::grow(startPanel)});
  }

  QWidget* sidePictures() {
    QWidget* pictures = linkPictures(context_, 3, 10);
    if (pictures)
      context_.placeChanged.listen(pictures, [this, pictures] { pictures->setVisible(width() >= widthForPictures); });
    return pictures;
  }

  QWidget* bottom() {
    QWidget* strip = ui::row({ui::grow(roomFor(Place::Appointments, context_)), datePanel(), branchPanel()}, 10);
    strip->setMinimumHeight(stripHeight);
    return strip;
  }

  void setCommands() {
    std::vector<BarButton> buttons;
    if (isDevelopersShop()) {
      buttons.push_back({Cmd::Lts01, "setclient", "Ändern des ClientToCode", changeFirmCode, "code-slash"});
    }
    if (isFirm("HOSTRAL"))
      buttons.push_back({Cmd::Comunic, "E-Mail", "E-Mail schreiben",
                         [] { showDesk(windows::comunic, {.kind = windows::MessageArguments::Kind::Email}); }});
    buttons.push_back({Cmd::Menu, "Menü", "Menü", [this] { tsmenu(context_); }});
    buttons.push_back({Cmd::Close, "Zelto schließen", "Schließen", {}, "power"});
    setbuttons(buttons);
    verwaltungsbuttonshow(*this);
    contsteuerbutton().addWidget(branchCaption());
    if (folders().glIpad) contsteuerbutton().setHeadline(QString(YOL_LOC) + " · Version für i-Pad");
  }

  static void changeFirmCode() {
    const QString code = getkabu("ClientToCode ändern auf?", oSettings.ClientToCode);
    if (!code.isEmpty()) oSettings.ClientToCode = code;
  }

  bool Init() override {
    guarded([this] { resetWorkstation(session()); });
    return true;
  }

  void FirstActivate() override {
    oApp.goFormIntro.Hide();
    // None of these may keep the shop from working, or the others from running.
    guarded([this] {
      if (setmessages(session())) DoForm(windows::messages);
    });
    guarded([this] { crmaufbereit(session()); });
    // What the opening of the shop learnt was stored after all owes again what its commit in doubt never began.
    guarded([this] { outbox::reopenNeverStarted(session()); });
    guarded([this] { tellFinishedFiles(session()); });
    guarded([this] { checkevaluation(session()); });
    guarded(offerMissingRuntime);
  }

  void Activate() override {
    if (oApp.lQuitting || clearforms()) return;
    // Another desk, or a window that has just closed, may have renamed the branch or changed its address.
    loadBranchSettings(session());
    context_.activated.announce();
    if (std::exchange(lrechall, false)) showDesk("rechall");
  }

  /// Files for a maker or an insurer whose run was stored but cut off before they had their names get them now, and
  /// the maker's program is started on each, so that each reaches its receiver once.
  static void tellFinishedFiles(Session& session) {
    QStringList told = money::finishEldaFiles(session);
    bool unnamed = false;
    for (const suppliers::FinishedOrderFile& file :
         suppliers::finishOrderFiles(session, suppliers::orderFileFolders())) {
      told << file.told;
      unnamed = unnamed || !file.named;
    }
    if (told.isEmpty()) return;
    if (unnamed) return warn(told.join("\r\n\r\n"));
    inform(told.join("\r\n\r\n"), "Info");
  }

  /// A mailing that is under way stays in front.
  static bool clearforms() {
    Form* mailing = findWindow("deskmail");
    if (!mailing) return false;
    Form* filter = findWindow("filtermail");
    (filter ? filter : mailing)->bringToFront();
    return true;
  }

  /// Esc must not end the program.
  void pressEscape() override { context_.setsize(View::Menu); }

  bool event(QEvent* event) override {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) context_.placeChanged.announce();
    return Form::event(event);
  }

  Context context_;
  MainMenu menu_;
};

}  // namespace

REGISTER_WINDOW(LauncherWindow, windows::launcher);

}  // namespace launcher
