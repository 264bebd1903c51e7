/*
 * Lets the user edit the notification entries of one customer, each with its channel, template,
 * term, status and, for SMS and eMail, its text. The grid and the text panel below it are bound to
 * the same cursor, so both follow the current entry. Entry runs from cell to cell: a new entry
 * opens the channel, the channel opens the template, and the template leads on to the term or to
 * the text box. Terms can also be picked from a menu that calculates them from a date or lists
 * months and weeks.
 */
#include <QLocale>

#include "core/clock.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/paths.h"
#include "data/tables/customers/stamm.h"
#include "frame/contracts/messaging.h"
#include "frame/controls/grid.h"
#include "frame/controls/menu.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/theme.h"
#include "messaging/compose/rules/text_templates.h"
#include "messaging/compose/windows/save_text.h"
#include "messaging/dispatch/rules/dispatch_rows.h"
#include "messaging/notifications/rules/notification_entries.h"
#include "messaging/notifications/windows/notification_looks.h"

namespace messaging {
namespace {

using K = Kontrolle;

// The values are the positions of the columns in grid(), counted from 0. editCell and the right
// click rely on them, so both lists must keep the same order.
enum Column { Via, Template, Term, Sent, Status, Settled, Branch };

// Compares the exact spelling, so callers pass a trimmed text; via() does that for them.
bool takesText(const QString& via) { return via == "SMS" || via == "eMail"; }

/// The templates offered for a channel; a data file has a free name instead.
QStringList templateChoices(const QString& via) {
  // The file type follows from the channel: letters and calls share the html templates, SMS and
  // eMail use plain text and offer ownText after the templates.
  switch (channelOf(via)) {
    case Channel::Letter:
    case Channel::Call: return templatesOf("html");
    case Channel::Word: return templatesOf("docx");
    case Channel::Sms:
    case Channel::Email: return templatesOf("txt") << ownText;
    default: return {};
  }
}

/// The customer's notification entries: what is to be sent to him when, and how each ended.
class NotificationEntriesWindow : public Form {
 public:
  explicit NotificationEntriesWindow(const windows::NotificationArguments& arguments)
      : Form({.name = "wKontrolle",
              .caption = "Benachrichtigungen",
              .headline = "Benachrichtigungen",
              .size = {980, 560},
              .modal = true}),
        arguments_(arguments),
        entries_(session().fileselect<K>()) {
    // Without a matching customer customer_ stays empty, and Init then returns false.
    if (const auto customer = session().find<Stamm>(Stamm::kd_nr == arguments.kd_nr)) {
      customer_ = *customer;
      setWindowTitle("Benachrichtigungen " + (*customer_)[Stamm::name].trimmed() + ' ' +
                     (*customer_)[Stamm::vorname].trimmed());
    }
    // The filter has to be set before first(), so that the cursor starts on an entry of this
    // customer.
    entries_.setFilter(K::kd_nr == arguments.kd_nr);
    entries_.first();
    setMainTable(entries_);
    setContent(ui::column({ui::grow(grid()), textPanel()}));
    setbuttons({{Cmd::SaveBack, "speichern und zurück", "Änderungen speichern und Fenster verlassen"},
                {Cmd::Close, "zurück", "zum Auftrag zurück"}});
  }

 private:
  // addEntry uses customer_ without checking it and relies on this condition.
  bool Init() override { return customer_.has_value(); }
  QString saveQuestion() const override { return "Wollen Sie die durchgeführten Änderungen speichern?"; }

  // Gives an empty text when there is no current entry, so the conditions in textPanel() can ask
  // for the channel at any time.
  QString via() const { return entries_.eof() ? QString() : entries_[K::via].trimmed(); }

  Grid* grid() {
    // The choices of the template column depend on the channel of the same row. Handlers under
    // edited run once the new value is in the cursor and read it from there.
    grid_ = new Grid("grdKontrolle", entries_,
                     {{.caption = "via",
                       .field = K::via,
                       .chars = 8,
                       .editable = true,
                       .choices = notificationChannels,
                       .edited = [this] { channelChosen(); }},
                      {.caption = "   Schreiben",
                       .field = K::schreiben,
                       .chars = 28,
                       .stretch = true,
                       .editable = true,
                       .choices = [](const Record& entry) { return templateChoices(entry[K::via].trimmed()); },
                       .freeText = false,
                       .validate = [this](const Value& value) { return checkedTemplate(value); },
                       .edited = [this] { templateChosen(); },
                       .look = templateLook},
                      {.caption = "Termin",
                       .field = K::termin,
                       .chars = 11,
                       .editable = true,
                       .validate = [](const Value& value) { return Value(checkedTerm(value.toText())); }},
                      {.caption = "gesendet", .field = K::gesendet},
                      {.caption = "   Status",
                       .field = K::status,
                       .chars = 12,
                       .editable = true,
                       .choices = notificationStates,
                       .edited = [this] { entries_.set(K::erledigt, settledOn(entries_.record(), today())); }},
                      {.caption = "am", .field = K::erledigt, .editable = true},
                      {.caption = "Filiale", .field = K::filiale, .chars = 5, .editable = true}});
    // Just the term column has a menu of its own; a right click elsewhere offers adding and
    // removing entries.
    grid_->onRightClick([this](int column) { column == Term ? termMenu() : rowMenu(); });
    grid_->setEmptyText("Keine Benachrichtigungen");
    return grid_;
  }

  QWidget* textPanel() {
    auto* caption = ui::label()->named("xlblNachricht")->showing([this] {
      return via() == "SMS"     ? "SMS Text eingeben"
             : via() == "eMail" ? "eMail Text eingeben"
                                : "Keine Texteingabe möglich";
    });
    text_ = ui::memo(entries_, K::nachricht)->named("edtNachricht")->lines(5);
    // The memo stays visible for every channel but takes input for SMS and eMail alone; the
    // caption above it says so.
    text_->editableWhen([this] { return takesText(via()); });
    text_->onChange([this] { typed_ = true; });
    auto* number = ui::edit(entries_, K::mobil)->named("txtTelefon")->tip("privat Telefon");
    // Number and address share one place in the row: the channel decides which is seen, and the
    // caption beside them changes with it.
    number->visibleWhen([this] { return via() == "SMS"; });
    auto* address = ui::edit(entries_, K::email)->named("txtEmail")->tip("eMail Adresse");
    address->visibleWhen([this] { return via() == "eMail"; });
    auto* numberCaption = ui::label()->named("xlblTelefon")->showing([this] {
      return via() == "SMS" ? "Mobil Nummer" : "eMail Adresse";
    });
    numberCaption->visibleWhen([this] { return takesText(via()); });
    auto* save = ui::button("cmdSpeichern", " Text speichern unter", [this] { saveText(); })->withIcon("save");
    // The order of the conditions matters: without an entry takesText is false and the message
    // field is not read.
    save->visibleWhen([this] { return takesText(via()) && !entries_[K::nachricht].trimmed().isEmpty(); });
    save->enabledWhen([this] { return typed_; });
    auto* add = ui::button("cmdNeu", ADDNACHPOS_LOC, [this] { addEntry(); })->withIcon("plus-circle");
    return ui::column({ui::row({caption, ui::stretch(), add}), text_,
                       ui::row({numberCaption, number, address, ui::stretch(), save})});
  }

  Value checkedTemplate(const Value& value) {
    const QString name = value.toText().trimmed();
    // For a data file the template is the name of the file. It must not be empty and must not lead
    // to another folder, so "liste" passes while "a/liste" and "..liste" are refused. Other
    // channels just have the name trimmed.
    if (channelOf(via()) == Channel::File) {
      if (name.isEmpty()) throw Refusal(SCHREIBENNO_LOC);
      if (name.contains('/') || name.contains('\\') || name.contains("..")) throw Refusal(fileNameWithFolder);
    }
    return name;
  }

  void channelChosen() {
    // The old template belongs to the old channel's choices and may not exist for the new one. The
    // message text is left as it is.
    entries_.set(K::schreiben, "");
    typed_ = false;
    grid_->editCell(Template);
  }

  void templateChosen() {
    const QString chosen = entries_[K::schreiben];
    if (takesText(via())) {
      // For a text of his own the user gets an empty box with the focus in it, and the step to the
      // term cell is left out.
      if (chosen.contains("eigen")) {
        entries_.set(K::nachricht, "");
        text_->setFocus();
        return;
      }
      // The message is replaced when the template has a file; otherwise the text already entered
      // stays.
      if (const QString file = templateFile(chosen, "txt"); !file.isEmpty())
        entries_.set(K::nachricht, templateText(chosen));
    }
    grid_->editCell(Term);
  }

  void rowMenu() {
    Menu menu{{ADDNACHPOS_LOC, [this] { addEntry(); }}};
    // Removing acts on the current entry, so it is offered when there is one.
    if (!entries_.eof()) menu.push_back({REMOVENACHPOS_LOC, [this] { removeEntry(); }});
    popup(menu);
  }

  void addEntry() {
    // A cell whose edit cannot be finished keeps the user there; appending would move the cursor
    // away from the unfinished entry.
    if (!grid_->finishEditing()) return;
    entries_.newappendblank();
    // The blank record is current after appending, so the preset values for customer and order go
    // into it. The channel is then the first thing asked for.
    entries_.copyFrom(newNotification(*customer_, arguments_.lf_nr, today()));
    typed_ = false;
    grid_->editCell(Via);
  }

  void removeEntry() {
    if (!confirm(DELETEREC_LOC, DELETEWARN_LOC, Answer::No)) return;
    entries_.newtabledelete();
  }

  // The base and the number of days are captured by value, because the menu entry runs after this
  // function has returned. With the base 28.02.2025 and an offset of 3 days the term becomes
  // "03.03.2025". An invalid base leaves the term unchanged.
  Menu offsetsFrom(QDate base) {
    Menu offsets;
    for (const TermOffset& offset : termOffsets) {
      offsets.push_back({offset.caption, [this, base, days = offset.days] {
                           if (base.isValid()) setTerm(base.addDays(days).toString("dd.MM.yyyy"));
                         }});
    }
    return offsets;
  }

  Menu termsMenu(const QStringList& terms) {
    Menu menu;
    for (const QString& term : terms) menu.push_back({term, [this, term] { setTerm(term); }});
    return menu;
  }

  void termMenu() {
    if (entries_.eof()) return rowMenu();
    const QString term = entries_[K::termin].trimmed();
    Menu menu;
    // The present term becomes a base when it is filled and does not begin with 'T'. Other text
    // that is not a date gives an invalid QDate, and offsetsFrom then does nothing when an offset
    // is picked.
    if (!term.isEmpty() && !term.startsWith('T'))
      menu.push_back(submenu(term + " - Termin", offsetsFrom(QDate::fromString(term, "dd.MM.yyyy"))));
    menu.push_back(submenu(today().toString("dd.MM.yyyy") + " - Heute", offsetsFrom(today())));
    menu.push_back(submenu(arguments_.datum.toString("dd.MM.yyyy") + " - Auftrag", offsetsFrom(arguments_.datum)));
    menu.push_back(submenu("Monat", termsMenu(monthTerms(today()))));
    Menu weeks;
    // The month names are German whatever the language of the system.
    const QLocale german(QLocale::German);
    // Gives 13 submenus, from this month to the same month next year. The year is taken from the
    // calculated date, as the count can pass the turn of the year: in November, step 2 is January
    // of the next year.
    for (int step = 0; step <= 12; ++step) {
      const QDate month = QDate(today().year(), today().month(), 1).addMonths(step);
      weeks.push_back(submenu(german.monthName(month.month()) + ' ' + QString::number(month.year()),
                              termsMenu(weekTerms(month.year(), month.month()))));
    }
    menu.push_back(submenu("Kalenderwoche", weeks));
    popup(menu);
  }

  // Writes the field directly and not through the checkedTerm of the column, so callers have to
  // pass a finished term.
  void setTerm(const QString& term) { entries_.set(K::termin, term); }

  void saveText() {
    // When saving does not succeed typed_ stays true, and the button remains enabled for another
    // try.
    if (saveTextAs(entries_[K::nachricht])) typed_ = false;
  }

  windows::NotificationArguments arguments_;
  Cursor<K> entries_;
  // Empty when the customer was not found.
  std::optional<Row<Stamm>> customer_;
  Grid* grid_ = nullptr;
  MemoBox* text_ = nullptr;
  // True once the text box reported a change since the last save, channel change or new entry; it
  // enables the save button.
  bool typed_ = false;
};

}  // namespace

REGISTER_WINDOW(NotificationEntriesWindow, windows::kontrolle,
                [] { return windows::NotificationArguments{.kd_nr = 100001, .lf_nr = 1000001, .datum = today()}; });

}  // namespace messaging
