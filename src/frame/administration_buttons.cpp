/*
 * Fills a form's command bar with one hidden button for each row of a fixed table, which pairs a
 * window's form name with its tooltip and icon. The form name ties it together: it makes the
 * button's object name, and both visibility and click look the open window up by it. Windows are
 * only raised here, not opened.
 */
#include "frame/administration_buttons.h"

#include <QToolButton>

#include "frame/form.h"

namespace {

struct AdministrationWindow {
  const char* form;
  const char* caption;
  const char* icon;
};

constexpr AdministrationWindow gaverwaltungsforms[] = {
    {"firmen", "Lieferfirmen", "truck"},
    {"doctor", "Ärzteverwaltung", "heart-pulse"},
    {"employee", "Mitarbeiterverwaltung - Stundenverwaltung", "people"},
    {"kassen", "Kassenadressen und Tarife", "hospital"},
    {"rechall", "Rechnungsübersicht", "receipt"},
    {"mahnung", "Mahnungsübersicht", "envelope-exclamation"},
    {"tagsicht", "PC-Kassenübersicht", "cash-stack"},
    {"dfufax", "Brillenglasbestellung", "eyeglasses"},
    {"allfax", "Bestellung allgemein", "cart"},
    {"bestsicht", "Bestellung Übersicht", "card-checklist"}};

}  // namespace

void verwaltungsbuttonshow(Form& form) {
  for (const AdministrationWindow& window : gaverwaltungsforms) {
    const QString name = window.form;
    // A button such as "cmdfirmen" that already exists is kept, so a repeated call adds no second
    // one.
    if (form.contsteuerbutton().findChild<QToolButton*>("cmd" + name)) continue;
    auto* button = new QToolButton;
    button->setObjectName("cmd" + name);
    button->setIcon(icon(window.icon, Qt::white));
    button->setToolTip(window.caption);
    button->setFocusPolicy(Qt::NoFocus);
    form.contsteuerbutton().addWidget(button);
    button->hide();
    // The name is captured, not a window pointer, so a window closed since is simply not found.
    ui::visibleWhen(button, [name] { return findWindow(name) != nullptr; });
    QObject::connect(button, &QToolButton::clicked, button, [name] {
      if (Form* open = findWindow(name)) open->bringToFront();
    });
  }
}
