/*
 * Shows a customer's history in a grid with a filter and lets the user add an event by hand. The
 * history window reads all events into events_ and copies those that pass the filter into shown_,
 * which the grid displays. Changing the filter only repeats the copying, while adding an event
 * opens the entry window and then reads everything again. Both windows build on the same base
 * class, which supplies the customer and the heading.
 */
#include "core/text.h"
#include "customers/history/rules/history_events.h"
#include "customers/record/windows/stored_customer_window.h"
#include "data/procedures/employees.h"
#include "data/tables/customers/khistext.h"
#include "data/tables/customers/khistorie.h"
#include "frame/contracts/customers.h"
#include "frame/controls/grid.h"
#include "frame/printing/document_window.h"

namespace customers {
namespace {

// Declared here and not in the shared contracts, so the entry window can be opened by this name
// from this file alone.
constexpr WindowName<windows::CustomerFormArguments> custhistadd{"custhistadd"};

QIcon areaIcon(const Record& event) {
  static const QStringList icons{"eyeglasses",       "eye",       "ear",      "person",
                                 "file-earmark-pdf", "chat-dots", "envelope", "telephone"};
  // Areas count from 1 and the list from 0: area 5 gives "file-earmark-pdf". Values outside 1 to
  // 8, such as the 10 for an unknown code, give "person".
  return icon(icons.value(event[HistoryEvent::modul] - 1, "person"));
}

/// Adds an event to a customer's history by hand.
class HistoryEntryWindow : public StoredCustomerWindow {
 public:
  explicit HistoryEntryWindow(const windows::CustomerFormArguments& customer)
      : StoredCustomerWindow({.name = "wCustHistAdd", .caption = "Kunden Historie einfügen"}, customer.kd_nr) {
    Choices codes;
    // Codes marked as intern are not offered for entry by hand.
    for (const auto& code : session().rows<Khistext>(Khistext::intern == false).orderBy({Khistext::hist_id}).all()) {
      codes.push_back({code[Khistext::hist_id], code[Khistext::text], {code[Khistext::hist_id]}});
    }
    const auto event = session().fileselect<Khistorie>();
    // The new event starts with the current date and time and the first code, so that it has a
    // valid action even if the user only types a remark. Without any codes the action stays blank.
    event.append(Row<Khistorie>{Khistorie::kd_nr.to(customer.kd_nr), Khistorie::datum.to(today()),
                                Khistorie::zeit.to(timeText()),
                                Khistorie::hist_id.to(codes.empty() ? QString() : codes.front().value.toText())});
    // Made before the layout, because the action box captures it to move the focus on to the
    // remark once an action is chosen.
    auto* remark = ui::edit(event, Khistorie::zutext)->chars(56)->wide();
    setContent(ui::column(
        {customerHeading(),
         ui::group(
             "",
             ui::fields(
                 {{"Aktion", ui::combo(event, Khistorie::hist_id, codes)->onChange([remark] { remark->setFocus(); })},
                  {"Bemerkung", remark},
                  {"Mitarbeiter", ui::combo(event, Khistorie::user, {})->typable()->tip("Verkäufer")->fetching([this] {
                     return employeeNames();
                   })}}))}));
    setbuttons({{Cmd::SaveBack, "speichern", "speichern und zurück"}, {Cmd::Close, "Schließen", "Schließen"}});
  }

 private:
  Choices employeeNames() const {
    QStringList names;
    for (const auto& employee : employees(session())) names << listedName(employee);
    // Employees whose listed name is empty would show up as blank choices.
    names.removeAll("");
    return textChoices(names);
  }

  // Closing takes the same way as going back.
  void tsclose() override { tsback(); }
};

/// What has happened with a customer.
class HistoryWindow : public StoredCustomerWindow {
 public:
  explicit HistoryWindow(const windows::CustomerFormArguments& customer)
      : StoredCustomerWindow({.name = "wCustHist", .caption = "Kunden Historie", .size = {980, 560}}, customer.kd_nr) {
    setWindowTitle("Kunden Historie - " + joinFilled({stamm_[Stamm::name], stamm_[Stamm::vorname]}));
    // Must exist before read(), which fills its choices, and before gridfill(), which asks for its
    // value. It is hidden while the customer has no events, since there is nothing to filter.
    filter_ = ui::comboInput("combofilter", {})->chars(28)->onChange([this] { gridfill(); })->visibleWhen([this] {
      return !events_.empty();
    });
    read();
    auto* grid = new Grid("grdKhistorie", shown_,
                          {{.chars = 3, .icon = areaIcon},
                           {.caption = "Datum", .field = HistoryEvent::datum},
                           {.caption = "Zeit", .field = HistoryEvent::zeit},
                           {.caption = "  Aktion", .field = HistoryEvent::aktion, .chars = 34},
                           {.caption = "  Bemerkung", .field = HistoryEvent::zutext, .stretch = true},
                           {.chars = 3,
                            .clicked = [this] { showDocument(historyDocument(shown_[HistoryEvent::zutext])); },
                            .icon = icon("file-earmark-pdf"),
                            .toolTip = "PDF anzeigen"},
                           {.caption = "  User", .field = HistoryEvent::user, .chars = 16},
                           {.caption = "Auftr.Num.", .field = HistoryEvent::lf_nr, .blankZero = true}});
    setContent(ui::column({ui::row({customerHeading(), ui::stretch(), filter_}), lastVisits(), ui::grow(grid)}));
    setbuttons({{Cmd::Lts01, "Historie hinzufügen", "Historie hinzufügen", [this] { add(); }, "plus-lg"},
                {Cmd::SaveBack, "speichern", "speichern und zurück"},
                {Cmd::Close, "Schließen", "Schließen"}});
  }

 private:
  QWidget* lastVisits() const {
    const auto kind = [](const QString& picture, const QString& tip) { return ui::picture(picture, 18)->tip(tip); };
    return ui::group("", ui::row({"letzter Kauf", kind("eyeglasses", "Anzahl der Brillenaufträge"),
                                  ui::display(stamm_, Stamm::letztdat), kind("eye", "Anzahl der Linsenaufträge"),
                                  ui::display(stamm_, Stamm::cletztdat), kind("ear", "Anzahl der Hörgeräteaufträge"),
                                  ui::display(stamm_, Stamm::hletztdat), ui::space(24), "letzter Besuch",
                                  ui::display(stamm_, Stamm::besuchdat)}));
  }

  // Reads the events again and rebuilds the filters from them, since a new event can bring an
  // action that was not offered before.
  void read() {
    events_ = historyOf(session(), kd_nr());
    const QStringList filters = historyFilters(events_);
    filter_->setChoices(textChoices(filters));
    // Goes back to "Alle anzeigen", so an event just added is visible whatever filter was set
    // before.
    filter_->setValue(filters.first());
    gridfill();
  }

  // Always starts from the full events_, so going from a narrow filter to a wider one brings the
  // hidden events back.
  void gridfill() { shown_.setRows(filtered(events_, filter_->value().toText())); }

  void add() {
    DoForm(custhistadd, {kd_nr()});
    // Done whether or not an event was stored, because the entry window does not report back.
    read();
  }

  // All events of the customer, latest first; only read() replaces them.
  Rows<HistoryEvent> events_;
  // The events that pass the filter. The document column reads the remark from its current row.
  Cursor<HistoryEvent> shown_ = workingList<HistoryEvent>();
  ComboBox* filter_;
};

// Serves both registrations below, as the two windows take the same kind of arguments.
windows::CustomerFormArguments sampleCustomer() { return {100001}; }

}  // namespace

REGISTER_WINDOW(HistoryEntryWindow, custhistadd, sampleCustomer);
REGISTER_WINDOW(HistoryWindow, windows::custhist, sampleCustomer);

}  // namespace customers
