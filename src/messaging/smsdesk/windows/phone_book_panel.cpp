/*
 * Shows either all customers or the members of one group in the same list, and hands a chosen
 * customer to the callback given at construction. Three cursors, for groups, customers and
 * members, hold the position, and group_ tells which view is on, with 0 for all customers.
 * showGroup and showAll switch the view and give the list its source. customer() answers for both
 * views, so the address labels and the activation need not know which one is on.
 */
#include "messaging/smsdesk/windows/phone_book_panel.h"

#include "core/clock.h"
#include "core/dates.h"
#include "core/phone_numbers.h"
#include "frame/controls/button.h"
#include "frame/controls/choices.h"
#include "frame/controls/grid.h"
#include "frame/controls/layout.h"
#include "frame/controls/menu.h"
#include "frame/controls/text_box.h"
#include "frame/message_box.h"
#include "frame/ui.h"

namespace messaging {
namespace {

using S = Stamm;

// The place in this list, counted from 1, is the value of the combo box, so reading a kind back
// takes value - 1. The first must stay the order set in the constructor, as the box starts at 1.
const std::vector<std::pair<QString, Order<S>>> seekKinds{
    {"Name + Vorname", S::by_name}, {"Vorname", S::by_vorname}, {"Strasse", S::by_strasse},
    {"Postleitzahl", S::by_plz},    {"Ort", S::by_ort},         {"Geburtsdatum", S::by_gebdat},
    {"Kundennummer", S::by_kd_nr}};

// A negative age is shown as 0.
int ageOn(QDate birth, QDate day) { return std::clamp(completedYears(birth, day), 0, 999); }

// Green with a mobile number, red without one; a member whose customer is gone is red too.
CellLook mobileLook(const std::optional<Row<S>>& customer) {
  const bool hasMobile = customer && !(*customer)[S::telefon1].trimmed().isEmpty();
  return {.text = hasMobile ? QColor(0, 128, 0) : QColor(255, 0, 0)};
}

// The outer trim takes away the space that is left when one of the names is empty.
QString joinedName(const Record& row) { return (row[S::name].trimmed() + ' ' + row[S::vorname].trimmed()).trimmed(); }

}  // namespace

PhoneBookPanel::PhoneBookPanel(Session& session, std::function<void(std::vector<Recipient>)> addRecipients)
    : session_(session),
      addRecipients_(std::move(addRecipients)),
      groups_(session.fileselect<Telgrupp>()),
      customers_(session.fileselect<S>()),
      members_(session.fileselect<Tellink>()) {
  // Matches the kind preselected in the combo box.
  customers_.neworderset(S::by_name);
  customers_.first();
  // The parts create the widgets that showAll then fills, so this has to come first.
  ui::fill(this, ui::row({groupsPart(), ui::grow(ui::column({ui::grow(customersPart()), addressPart()}))}));
  showAll();
}

// In a group the row is only a link, so the customer is looked up by number; none comes back when
// it no longer exists or the list is empty.
std::optional<Row<Stamm>> PhoneBookPanel::customer() const {
  if (!inGroup()) return customers_.eof() ? std::nullopt : std::optional(customers_.row());
  if (members_.eof()) return std::nullopt;
  return session_.find<S>(S::kd_nr == members_[Tellink::kd_nr]);
}

QString PhoneBookPanel::groupName() const {
  return inGroup() && !groups_.eof() ? groups_[Telgrupp::text].trimmed() : QString();
}

QWidget* PhoneBookPanel::groupsPart() {
  groupList_ =
      new Grid("oleTree", groups_,
               {{.caption = "Gruppen",
                 .value =
                     [](const Record& row) {
                       // Groups directly under the root "0_" stand at the margin, the others are
                       // indented.
                       return (row[Telgrupp::parent].trimmed() == "0_" ? "" : "    ") + row[Telgrupp::text].trimmed();
                     },
                 .chars = 22,
                 .icon = [](const Record&) { return icon("people"); }}});
  groupList_->setEmptyText("Keine Gruppen");
  groupList_->onActivated([this] { showGroup(); });
  // Moving through the groups changes the list only while a group is shown; from all customers it
  // takes an activation to enter one.
  groupList_->onRowChanged([this] {
    if (inGroup()) showGroup();
  });
  groupName_ = ui::textInput("txtGruppe", 60)->editableWhen([this] { return inGroup(); });
  groupName_->onChange([this] {
    if (!inGroup() || groups_.eof()) return;
    // Renames the group that is shown, by its id. The list is read again in either case, whether
    // the name was taken or not.
    if (!renameGroup(session_, group_, groupName_->text())) waitwindow("Gruppe bereits vorhanden !!!");
    fillGroups();
  });
  auto* all = ui::button("cmdAlle", "Alle", [this] { showAll(); });
  auto* add = ui::button("cmdGruppeNeu", "Gruppe Neu", [this] {
    addGroup(session_);
    fillGroups();
  });
  auto* remove = ui::button("cmdGruppeLoeschen", "Gruppe löschen", [this] {
    if (groups_.eof()) return;
    removeGroup(session_, groups_[Telgrupp::telgr_id]);
    // The group view is left before the groups are read again: a row change during the refill
    // would otherwise open another group.
    showAll();
    fillGroups();
  });
  remove->enabledWhen([this] { return !groups_.eof(); });
  auto* path = ui::label()->named("lblTelBuch")->showing([this] { return inGroup() ? "/" + groupName() : "/Alle"; });
  return ui::column({ui::label("Telefonbuch", Label::Look::Heading), path, ui::row({all, add, remove}),
                     ui::grow(groupList_), groupName_});
}

QWidget* PhoneBookPanel::customersPart() {
  Choices kinds;
  // Numbers the kinds from 1, in the order of seekKinds.
  for (int i = 0; const auto& kind : seekKinds) kinds.push_back({++i, kind.first});
  seekKind_ = ui::comboInput("comboSeek", kinds)->withValue(1)->onChange([this] {
    // Text typed for one order means nothing in another, so the search starts afresh at the first
    // customer.
    customers_.neworderset(seekKinds[seekKind_->value().toInt() - 1].second);
    customers_.first();
    seek_->setText({});
    seek_->setFocus();
  });
  seek_ = ui::textInput("txtSeek", 68)->onType([this] { seekCustomer(); });
  list_ = new Grid("grdDynamic", customers_);
  list_->onRightClick([this](int) { listMenu(); });
  list_->onActivated([this] {
    // Without a mobile number nothing is added. The number is normalised here already, unlike
    // those of a group, which are passed on as stored.
    if (const auto shown = customer(); shown && !(*shown)[S::telefon1].trimmed().isEmpty())
      addRecipients_({{joinedName(*shown), checkmobilnumber((*shown)[S::telefon1]), (*shown)[S::kd_nr]}});
  });
  return ui::column({ui::row({seekKind_, ui::grow(seek_)}), ui::grow(list_)});
}

QWidget* PhoneBookPanel::addressPart() {
  // Builds a label that asks for the current customer whenever its text is worked out, so it
  // follows the list in both views. The function is captured by copy because the parameter is gone
  // when the label uses it.
  const auto shown = [this](std::function<QString(const Row<S>&)> text) {
    return ui::label()->showing([this, text] {
      const auto current = customer();
      return current ? text(*current) : QString();
    });
  };
  return ui::group(
      "Adressdaten",
      ui::fields({{"Name:", shown([](const Row<S>& c) {
                     QStringList parts;
                     // Skipping empty parts avoids double spaces, for instance where there is no
                     // title.
                     for (const QString& part : {c[S::anrede], c[S::titel], c[S::vorname], c[S::name]})
                       if (!part.trimmed().isEmpty()) parts << part.trimmed();
                     return parts.join(' ');
                   })},
                  {"Adresse:", shown([](const Row<S>& c) {
                     return c[S::plz].trimmed() + ' ' + c[S::ort].trimmed() + " , " + c[S::strasse].trimmed();
                   })},
                  {"Geb.Dat.:", shown([](const Row<S>& c) { return c[S::gebdat].toString("dd.MM.yyyy"); })},
                  {"Alter:", shown([](const Row<S>& c) { return QString::number(ageOn(c[S::gebdat], today())); })},
                  {"Telefon:", shown([](const Row<S>& c) { return c[S::telefon].trimmed(); })},
                  {"Mobil", shown([](const Row<S>& c) { return c[S::telefon1].trimmed(); })},
                  {"email", shown([](const Row<S>& c) { return c[S::telefon4].trimmed(); })}}));
}

void PhoneBookPanel::seekCustomer() {
  const QString typed = seek_->text().trimmed();
  const Order<S> order = seekKinds[seekKind_->value().toInt() - 1].second;
  if (typed.isEmpty()) return void(customers_.first());
  if (qstrcmp(order.name, S::by_name.name) == 0) {
    // The first word is the surname and all the rest the first name: "Huber Anna Maria" seeks
    // "Huber" with "Anna Maria". With one word only the surname is sought.
    const QString surname = typed.section(' ', 0, 0), firstName = typed.section(' ', 1).trimmed();
    firstName.isEmpty() ? customers_.seekNearest(S::by_name, surname)
                        : customers_.seekNearest(S::by_name, surname, firstName);
  } else if (qstrcmp(order.name, S::by_gebdat.name) == 0) {
    // A half-typed date such as "24.12." is not valid yet and leaves the list where it is.
    if (const QDate day = QDate::fromString(typed, "dd.MM.yyyy"); day.isValid()) customers_.seekNearest(order, day);
  } else if (qstrcmp(order.name, S::by_kd_nr.name) == 0) {
    // Input that is not a number becomes 0 and seeks from there.
    customers_.seekNearest(order, typed.toLongLong());
  } else {
    customers_.seekNearest(order, typed);
  }
}

void PhoneBookPanel::fillGroups() {
  // Remembers the row over the requery; 0 stands for none.
  const qint64 current = groups_.eof() ? 0 : groups_.recno();
  groups_.requery();
  // A group that was deleted meanwhile cannot be found again, and the first one takes its place.
  if (!current || !groups_.go(current)) groups_.first();
}

void PhoneBookPanel::showGroup() {
  if (groups_.eof()) return;
  // Set before groupName() is called, which gives an empty name outside a group.
  group_ = groups_[Telgrupp::telgr_id];
  groupName_->setText(groupName());
  members_.setFilter(Tellink::telgr_id == group_);
  members_.first();
  // Names come from the link itself, but the colour needs the customer, who is looked up for each
  // member.
  list_->setSource(
      members_,
      {{.caption = "Name",
        .field = Tellink::name,
        .chars = 24,
        .look =
            [this](const Record& member) { return mobileLook(session_.find<S>(S::kd_nr == member[Tellink::kd_nr])); }},
       {.caption = "Vorname", .field = Tellink::vorname, .chars = 20}});
}

void PhoneBookPanel::showAll() {
  group_ = 0;
  if (groupName_) groupName_->setText({});
  // Here the record is the customer, so the colour needs no lookup.
  list_->setSource(customers_, {{.caption = "Name",
                                 .field = S::name,
                                 .chars = 24,
                                 .look = [](const Record& row) { return mobileLook(Row<S>(row)); }},
                                {.caption = "Vorname", .field = S::vorname, .chars = 20}});
}

void PhoneBookPanel::listMenu() {
  if (inGroup()) {
    if (members_.eof()) return;
    popup({{" aus Gruppe (" + groupName() + ") löschen",
            [this] {
              // Removes only the link; the customer stays.
              session_.remove(members_.record());
              members_.requery();
              members_.first();
            },
            true, false, "trash"}});
    return;
  }
  if (customers_.eof()) return;
  Menu groups;
  for (const Row<Telgrupp>& group : session_.rows<Telgrupp>().all()) {
    // The id is copied because the loop's row is gone when the entry is chosen, whereas the
    // customer is read only at that moment.
    groups.push_back({group[Telgrupp::text].trimmed(),
                      [this, id = group[Telgrupp::telgr_id]] { addMember(session_, id, customers_.row()); }});
  }
  popup({submenu("an Gruppe anhängen", groups)});
}

}  // namespace messaging
