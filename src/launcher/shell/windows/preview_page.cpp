/*
 * Builds the preview page from two alternatives that share one column: the welcome part, with the
 * banner, link pictures and four cards, and the room for a chosen customer's orders. The cards
 * hold no state of their own; they hand functions to their labels and buttons, which read
 * oSettings and the Context when called. Buttons lead to the branch switch, working-time entry,
 * superuser toggle, change log and program update. Since those functions keep the Context by
 * reference, it must outlive the page.
 */
#include "launcher/shell/windows/preview_page.h"

#include <QtWidgets>

#include "core/clock.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/procedures/branches.h"
#include "data/tables/frame/employ.h"
#include "frame/access/access.h"
#include "frame/contracts/staff.h"
#include "frame/controls/analog_clock.h"
#include "launcher/shell/windows/info_panels.h"
#include "launcher/shell/windows/link_pictures.h"
#include "launcher/shell/windows/places.h"
#include "launcher/shell/windows/program_actions.h"

namespace launcher {
namespace {

/// The band with the greeting, in the colours of the branch.
class Banner : public QFrame {
 public:
  explicit Banner(ui::Item content) {
    setRole(this, "dark");
    ui::fill(this, content);
    // Has to follow ui::fill, because a fresh QFrame has no layout and layout() would be null.
    layout()->setContentsMargins(28, 16, 28, 16);
  }

 private:
  // Replaces the frame's own painting; Qt paints the child widgets afterwards, so the labels and
  // the clock lie on top of the colours.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintBranchColours(painter, rect(), 6);
  }
};

// The conditions are tried in order: 10:59 still gives "Guten Morgen", 11:00 to 17:59 "Guten Tag",
// and 18:00 until midnight "Guten Abend". From midnight on it is morning again.
QString greeting() {
  const int hour = now().time().hour();
  return hour < 11 ? "Guten Morgen" : hour < 18 ? "Guten Tag" : "Guten Abend";
}

QWidget* banner(Context& context) {
  // Passes the function itself, not its result, so the label can ask for the greeting again as the
  // day goes on.
  Label* title = ui::label()->showing(greeting);
  title->setStyleSheet("font-size: 24pt; font-weight: 300");
  Label* shop = ui::label()->showing([] { return joinFilled({oSettings.name1, oSettings.kurzname}, " · "); });
  shop->setStyleSheet("font-size: 12pt; font-weight: 600");
  AnalogClock* clock = (new AnalogClock)->named("contuhranalog1");
  clock->setFixedSize(150, 150);
  return new Banner(
      ui::row({ui::grow(ui::column(
                   {ui::stretch(), title, shop, ui::space(4), roomFor(Place::Saying, context), ui::stretch()}, 2)),
               clock}));
}

// Refuses on the PC whose setting forbids it and while other windows are open. From a foreign
// branch it goes straight back home, without a menu or a question about rights; the list of
// branches appears only at the home branch. With home branch 3 and present branch 5, a press calls
// menuextras(3).
void switchBranch(Context& context, const QWidget* button) {
  if (sameText(oSettingSeek(&Settings::PcKassaStatus), u"ON")) {
    return inform("Aus Sicherheitsgründen kann die Filiale am PC der PC-Kassa nicht geändert werden!");
  }
  // One open form is allowed for, because the main window is itself among openForms().
  if (Form::openForms().size() > 1) {
    return inform("Filialumschaltung nicht möglich!\nZuvor offene Zeltofenster schließen, oder neu starten!", "Info");
  }
  if (oSettings.ShopNumber != context.homeBranch()) return context.menuextras(context.homeBranch());
  Menu menu;
  for (const Row<Filialen>& branch : branches(context.session())) {
    const int number = int(branch[Filialen::fil_nr]);
    // The number is copied because the action runs after this turn of the loop has ended. The
    // right "filchange" is asked for when a branch is chosen, not when the menu opens.
    const auto change = [&context, number] {
      if (granted("filchange")) context.menuextras(number);
    };
    menu.push_back(
        {.caption = branch[Filialen::kurzname], .action = change, .checked = number == oSettings.ShopNumber});
  }
  popup(menu, button);
}

// Opens the time sheet for the user that askAccess returns, not for whoever is active in the
// program. Without such a user, or when the short name has no row in Employ, it ends without a
// message.
void recordWorkingTime(Context& context) {
  const auto user = askAccess({.right = "zeiterfass", .protocol = true});
  if (!user || !context.session().find<Employ>(Employ::em_kurz.is(user->cEmpKurz))) return;
  DoForm(windows::zeiterfass, {user->cEmpKurz});
}

Button* action(const QString& name, const QString& caption, const QString& icon, std::function<void()> run) {
  Button* button = ui::button(name, caption, std::move(run))->withIcon(icon);
  button->setMinimumHeight(32);
  return button;
}

QString branchNumber(int number) { return QString("Filiale %1").arg(number); }

QWidget* homeBranchCard(const Context& context) {
  return ui::group(
      "Stammfiliale des Computers",
      ui::column({ui::label({}, Label::Look::Large)->named("txtFilialetext1")->showing([&context] {
                    return context.homeBranchName();
                  }),
                  ui::label(branchNumber(context.homeBranch()), Label::Look::Note)->named("txtFilialetext2")},
                 0));
}

QWidget* presentBranchCard(Context& context) {
  Label* name = ui::label({}, Label::Look::Large)->named("txtFilialetext3")->showing([] { return oSettings.kurzname; });
  Label* number = ui::label({}, Label::Look::Note)->named("txtFilialetext4");
  number->showing([] { return branchNumber(oSettings.ShopNumber); });
  // The action looks its own button up by name when pressed, since the variable has no value yet
  // while the function is being made. The name here and the one in findChild must stay the same.
  Button* change = action("cmdAnmelden", "Filiale wechseln", "arrow-left-right", [&context] {
                     switchBranch(context, context.window().findChild<QWidget*>("cmdAnmelden"));
                   })->tip("Filiale wechseln, bzw. wieder auf Stammfiliale zurückstellen");
  // Captured by value below, because the button goes on asking after this function has returned.
  // One condition drives both highlight and caption, so they cannot disagree.
  const auto isAway = [&context] { return oSettings.ShopNumber != context.homeBranch(); };
  change->highlightedWhen(isAway);
  ui::track(change, [change, isAway] { change->setText(isAway() ? " zurück zur Stammfiliale" : " Filiale wechseln"); });
  return ui::group("Sie sind angemeldet als:", ui::column({name, number, ui::space(6), ui::stretch(), change}, 0));
}

QWidget* staffCard(Context& context) {
  Button* superuser = action("cmdSuperUser", "User aktivieren", "person-check", toggleSuperuser);
  superuser->highlightedWhen([] { return oSettings.isSuperuser; });
  ui::track(superuser, [superuser] {
    superuser->setText(oSettings.isSuperuser ? " User " + oSettings.SuperUserName : " User aktivieren");
  });
  // An active superuser keeps the button even where it is no longer offered, so the toggle stays
  // within reach.
  const auto offer = [superuser] { superuser->setVisible(oSettings.isSuperuser || isSuperuserOffered()); };
  QWidget* card = ui::group(
      "Mitarbeiter",
      ui::column({action("cmdZeiterfass", "Zeiterfassung", "stopwatch", [&context] { recordWorkingTime(context); }),
                  superuser},
                 6));
  context.activated.listen(superuser, offer);
  // Called once the button sits in the card: setVisible(true) on a widget without a parent would
  // open it as a window of its own. The listener above repeats the check at each activation.
  offer();
  return card;
}

QWidget* programCard(Context& context) {
  return ui::group(
      "Programm",
      ui::column({action("cmdVersionsinfo", "Versions-Info", "info-circle", showChangeLog)
                      ->tip("Informationen über neue Funktionen und Änderungen in der aktuellen Programmversion"),
                  action("cmdupdate", "Update starten", "cloud-arrow-down", [&context] { programupdate(context); })
                      ->tip("Hier können Sie das Programm-Update ausführen.")},
                 6));
}

}  // namespace

// Both parts are created at once, and the customer number decides which one is visible, with 0
// meaning that none is chosen. The two conditions are exact opposites and must stay so, or the
// page would show both parts or neither. The orders panel itself is built by its room when first
// shown, so a session without a chosen customer does not pay for it.
QWidget* previewPage(Context& context) {
  QWidget* welcome = ui::column({ui::grow(ui::row({ui::grow(banner(context)), linkPictures(context, 1, 2)}, 10)),
                                 ui::row({ui::grow(homeBranchCard(context)), ui::grow(presentBranchCard(context)),
                                          ui::grow(staffCard(context)), ui::grow(programCard(context))},
                                         10)},
                                10);
  QWidget* orders = roomFor(Place::CustomerOrders, context);
  ui::visibleWhen(welcome, [&context] { return context.customer() == 0; });
  ui::visibleWhen(orders, [&context] { return context.customer() != 0; });
  return ui::column({ui::grow(welcome), ui::grow(orders)});
}

}  // namespace launcher
