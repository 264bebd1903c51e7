/*
 * Shows the notifications of a branch in five tabs and lets the user mark, edit, sort, print, send
 * or order from them. DeskList holds the working list together with the view that chose it, and
 * runDispatch gets that same object by reference. Nearly every action follows one path: it changes
 * stored entries by their record numbers and then calls apply, which fetches the rows again, sorts
 * them and restores the position. One grid serves all five tabs and is moved to the page being
 * shown. In exchange mode the list gives way to the lens exchange panel, and execute is passed on
 * to it.
 */
#include "core/clock.h"
#include "core/messages.h"
#include "core/settings.h"
#include "data/procedures/branches.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/messaging.h"
#include "frame/controls/branch_choice.h"
#include "frame/controls/grid.h"
#include "frame/controls/menu.h"
#include "frame/dialogs/window_user.h"
#include "frame/edited_in_place.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "frame/theme.h"
#include "messaging/dispatch/rules/dispatch_rows.h"
#include "messaging/notifications/rules/lens_orders.h"
#include "messaging/notifications/rules/notification_entries.h"
#include "messaging/notifications/rules/notification_sending.h"
#include "messaging/notifications/windows/lens_exchange_panel.h"
#include "messaging/notifications/windows/notification_desk.h"
#include "messaging/notifications/windows/notification_looks.h"

namespace messaging {
namespace {

using K = Kontrolle;

// The values equal the choice numbers of markOption_, which count from 1 in this order, so apply
// can set the option from a Mark and inScope can compare with one.
enum Mark { Marked = 1, Unmarked = 2, Everything = 3 };

// Calls and any channel without an icon of its own get the telephone.
QString channelIcon(const QString& via) {
  switch (channelOf(via)) {
    case Channel::Sms: return "chat-dots";
    case Channel::Email: return "envelope-at";
    case Channel::Letter: return "envelope";
    case Channel::Word: return "file-earmark-word";
    case Channel::File: return "save";
    default: return "telephone";
  }
}

/// What a header click sorts by.
QString sortKeyOf(const Record& entry, int column, TermMode mode) {
  // The numbers are positions in columns(), so a column added or moved there must be followed
  // here. Every key is text: dates are written year first, so that comparing text compares days, 5
  // March 2024 becoming "20240305". An entry not yet sent gives an empty text and comes first in
  // ascending order.
  switch (column) {
    case 0: return entry[K::via].toLower();
    // The title is shown in this column but takes no part in the sorting.
    case 2: return (entry[K::name] + ' ' + entry[K::vorname]).toLower();
    case 3: return entry[K::gebdat].toString("yyyyMMdd");
    case 4: return entry[K::schreiben].toLower();
    // The same column holds days or periods depending on the mode, and each needs its own key to
    // come out in order of time.
    case 5: return mode == TermMode::Days ? K::dueDayKey(entry) : K::periodKey(entry);
    case 6: return entry[K::gesendet].toString("yyyyMMdd");
    case 7: return entry[K::status].toLower();
    case 8: return entry[K::erledigt].toString("yyyyMMdd");
    default: return {};
  }
}

/// The shop's work list of notifications: what is due, open, sent or settled, to be marked, settled and sent.
class NotificationDeskWindow : public Form {
 public:
  NotificationDeskWindow()
      : Form({.name = "wBenach",
              .caption = "Benachrichtigungen",
              .headline = "Vorauswahl",
              .size = {1180, 640},
              .modal = true}),
        list_{session(), workingList<K>({}), {.branch = oSettings.ShopNumber, .today = today()}} {
    // The panel and the pages are made before top(), so their visibility conditions exist while
    // mode_ is still null; exchanging() allows for that.
    exchange_ = new LensExchangePanel(session());
    ui::visibleWhen(exchange_, [this] { return exchanging(); });
    QWidget* list = pages();
    ui::visibleWhen(list, [this] { return !exchanging(); });
    setContent(ui::column({top(), ui::grow(list), ui::grow(exchange_), bottom()}));
    setbuttons({{Cmd::Close, "verlassen", "zurück zum Launcher"}});
    // What a run cut off left is finished first: what it claimed and never handed over stands on its tab again, and
    // a message in doubt is asked about by name.
    finishLeftRuns(session(), windowUser());
    // The working list starts empty and is filled here for the first time. This comes after
    // finishLeftRuns so that entries it puts back are already in the list.
    apply();
  }

 private:
  const Cursor<K>& entries() const { return list_.entries; }

  QWidget* top() {
    QStringList modes{"Benachrichtigungen", "Monats- und Wochentermine"};
    // The third choice exists when the setting is 1; without it mode_ cannot reach the 3 that
    // exchanging() looks for.
    if (oSettings.abotausch == 1) modes << "Abotausch";
    mode_ = ui::optionInput("optBenachTausch", numberedChoices(modes))->withValue(1)->onChange([this] {
      // In exchange mode the view keeps its last term mode, so 3 is not cast to a TermMode. Going
      // back to choice 1 or 2 sets the mode and loads the list again.
      if (exchanging()) return;
      list_.view.mode = TermMode(mode_->value().toInt());
      apply();
    });
    // The two term modes can be switched up to the Open tab; on the later tabs the choice is
    // locked.
    mode_->enabledWhen([this] { return list_.view.tab <= DeskTab::Open; });
    branch_ = ui::comboInput("comboFiliale", branchChoices(session(), AllBranches::Offered))
                  ->withValue(oSettings.ShopNumber)
                  ->onChange([this] {
                    list_.view.branch = branch_->value().toInt();
                    apply();
                  });
    return ui::row({mode_, ui::stretch(), "Filiale", branch_});
  }

  QWidget* pages() {
    grid_ = new Grid("grdKontrolle", entries(), columns());
    grid_->onHeaderClicked([this](const HeaderClick& click) { headerClicked(click); });
    grid_->onRightClick([this](int) { rowMenu(); });
    grid_->setEmptyText("Keine Benachrichtigungen");
    // The order of the tabs must match DeskTab, because the index of the current tab is cast to
    // it. The grid starts on the first page and the others begin empty.
    std::vector<ui::Captioned> tabs{{"zu benachrichtigen", ui::grow(grid_)},
                                    {"offen", new QWidget},
                                    {"gesendet", new QWidget},
                                    {"abgeschlossen", new QWidget},
                                    {"alle", new QWidget}};
    return ui::pages(tabs)->named("pgfErledigen")->keep(tabs_)->onChange([this] {
      // Adding the grid to the new page's layout also takes it off the old page, since a widget
      // has one parent. The cast needs each page to have a box layout.
      static_cast<QBoxLayout*>(tabs_->currentWidget()->layout())->addWidget(grid_, 1);
      list_.view.tab = DeskTab(tabs_->currentIndex());
      apply();
    });
  }

  std::vector<GridColumn> columns() {
    // The list is read again each time the cell asks for its choices. Without any branch it offers
    // the word "Filiale", so that the choice is not empty.
    const auto branchNames = [this](const Record&) {
      QStringList names;
      for (const Choice& choice : branchChoices(session())) names << choice.text;
      return names.isEmpty() ? QStringList{"Filiale"} : names;
    };
    // The positions matter to sortKeyOf and headerClicked: 1 is the mark and 9 the branch. The
    // mark is written after the cell was edited, while status, day and branch go through onShown,
    // which handles a change made by another desk in the meantime.
    return {
        {.caption = "via", .chars = 3, .icon = [](const Record& e) { return icon(channelIcon(e[K::via])); }},
        {.field = K::markiert, .editable = true, .edited = [this] { markClicked(); }},
        {.caption = "   Name", .value = [](const Record& e) { return joinedName(e); }, .chars = 28, .stretch = true},
        {.caption = "Geb.Dat.", .field = K::gebdat},
        {.caption = "   Schreiben", .field = K::schreiben, .chars = 24, .look = templateLook},
        {.caption = "Termin", .field = K::termin, .chars = 11},
        {.caption = "gesendet", .field = K::gesendet},
        {.caption = "   Status",
         .field = K::status,
         .chars = 12,
         .editable = true,
         .choices = notificationStates,
         .store =
             [this](const Value& status) {
               onShown([&](const Row<K>& shown) { pickStatus(session(), shown, status.toText(), today()); });
             }},
        {.caption = "am",
         .field = K::erledigt,
         .editable = true,
         .store = [this](const Value& day) { typed({K::erledigt.to(day.toDate())}); }},
        {.caption = "Filiale",
         .value = [this](const Record& e) { return branchShortName(session(), e[K::filiale]); },
         .chars = 10,
         .editable = true,
         .choices = branchNames,
         .store = [this](const Value& name) { typed({K::filiale.to(branchNumber(name.toText()))}); }}};
  }

  // Blank parts are left out and the rest trimmed, so "Meier ", "" and "Dr." give "Meier Dr." with
  // a single space.
  static QString joinedName(const Record& entry) {
    QStringList parts;
    for (const QString& part : {entry[K::name], entry[K::vorname], entry[K::titel]})
      if (!part.trimmed().isEmpty()) parts << part.trimmed();
    return parts.join(' ');
  }

  // The cell holds the short name, so the number is looked up again by text. The first match
  // counts, and a text that matches no branch gives 0.
  qint64 branchNumber(const QString& shortName) const {
    for (const Choice& choice : branchChoices(session()))
      if (choice.text == shortName) return choice.value.toInt();
    return 0;
  }

  QWidget* bottom() {
    // The number is asked for through a function, so no handler has to update the label when a
    // mark changes.
    auto* count = ui::label()->named("lblAnzMark")->showing([this] { return QString::number(markedCount()); });
    markOption_ = ui::optionInput("OptMark", numberedChoices({"markiert", "nicht markiert", "Alle"}))->withValue(1);
    markOption_->enabledWhen([this] { return !entries().isEmpty(); });
    markOption_->visibleWhen([this] { return !exchanging(); });
    const auto legend = [](const QString& text, const QColor& colour) {
      return ui::row({ui::picture("square-fill", 14, colour), text}, 4);
    };
    auto* dispatch = ui::button("cmdAusführen", "ausführen...", [this] { execute(); })->primary();
    // Sending works from the Due tab, and on Sent the same button moves entries back. Both need at
    // least one marked entry, while exchange mode has its own choices and needs none.
    dispatch->enabledWhen([this] {
      return exchanging() || ((list_.view.tab == DeskTab::Due || list_.view.tab == DeskTab::Sent) && markedCount() > 0);
    });
    auto* again = ui::button("Tscommandbutton1", "ausführen...", [this] { execute(); });
    auto* order = ui::button("cmdBestellen", "Bestellen", [this] { orderLenses(); })->withIcon("cart");
    // Lenses can be ordered from the Open tab. A mark is required here even though orderLenses
    // then goes by the choice in markOption_.
    order->enabledWhen([this] { return !entries().isEmpty() && list_.view.tab == DeskTab::Open && markedCount() > 0; });
    auto* print = ui::button("cmdPrint", "drucken", [this] { printList(); })->withIcon("printer");
    print->enabledWhen([this] { return !entries().isEmpty(); });
    for (QWidget* listOnly : std::initializer_list<QWidget*>{order, print})
      ui::visibleWhen(listOnly, [this] { return !exchanging(); });
    QWidget* marks =
        ui::row({ui::label("markierte Elemente:")->named("lblAnzMark1"), count, ui::space(24),
                 ui::named("lbl1", legend("offen", QColor(218, 175, 7))),
                 ui::named("lbl2", legend("gesendet", QColor(255, 0, 0))),
                 ui::named("lbl3", legend("abgeschlossen", QColor(0, 128, 0))), ui::stretch(), markOption_});
    ui::visibleWhen(marks, [this] { return !exchanging(); });
    return ui::column(
        {marks, ui::row({ui::button("cmdAbgleich", "Abgleich mit Stammdaten", [this] { reconcile(); }),
                         ui::button("cmdOeffnen", "öffnen", [this] { openClient(); })->enabledWhen([this] {
                           return !entries().eof();
                         }),
                         ui::stretch(), order, print, again, dispatch})});
  }

  int markedCount() const { return int(list_.marked().size()); }

  /// Shows the tab anew, on the entry that was current when it is still there.
  void apply() {
    // 0 stands for no current entry. The number is taken before setRows, as the position would
    // otherwise be lost with the old rows.
    const qint64 current = entries().eof() ? 0 : entries().recno();
    Rows<K> rows = deskEntries(session(), list_.view);
    if (sortColumn_ >= 0) {
      // The sort is stable, so entries with equal keys stay in the order deskEntries returned
      // them.
      std::stable_sort(rows.begin(), rows.end(), [this](const Row<K>& a, const Row<K>& b) {
        const QString x = sortKeyOf(a, sortColumn_, list_.view.mode), y = sortKeyOf(b, sortColumn_, list_.view.mode);
        // Descending swaps the operands instead of negating the result; a negated comparison would
        // call equal keys smaller than each other, which a sort must not be told.
        return descending_ ? y < x : x < y;
      });
    }
    entries().setRows(rows);
    // The entry may have left the tab through the very change that led here, for example once its
    // sent day was cleared; the list then starts at the top.
    if (!current || !entries().go(current)) entries().first();
    // With marks in the list the scope for printing and ordering is set to the marked entries,
    // otherwise to all. Each reload sets this again, so a choice made by hand lasts until the next
    // change.
    if (markOption_) markOption_->setValue(int(markedCount() > 0 ? Marked : Everything));
  }

  void write(const std::vector<Assignment>& assignments) {
    if (entries().eof()) return;
    changeEntries(session(), {entries().recno()}, assignments);
    apply();
  }

  /// Stores a change of the current entry as the list shows it. One that another desk has made impossible meanwhile
  /// stores nothing: the list shows the entry as it is stored now, and the user is told why.
  void onShown(const std::function<void(const Row<K>&)>& change) {
    if (entries().eof()) return;
    // The inner apply serves the case where the stored entry has to be shown instead; the outer
    // one reloads after a change that went through.
    if (guarded([&] { storeOrShowStored([&] { change(entries().row()); }, [this] { apply(); }); })) apply();
  }

  void typed(const std::vector<Assignment>& values) {
    onShown([&](const Row<K>& shown) { storeTyped(session(), shown, values); });
  }

  // The cursor already holds the new mark when the cell reports the edit, so the value is read
  // back from it and stored.
  void markClicked() { write({K::markiert.to(entries()[K::markiert])}); }

  void headerClicked(const HeaderClick& click) {
    // A click on the mark column's header marks all shown entries with the left button and unmarks
    // them with another. The numbers are collected first, because apply replaces the rows being
    // walked.
    if (click.column == 1) {
      std::vector<qint64> shown;
      for (const Record& entry : entries().records()) shown.push_back(entry.recno());
      changeEntries(session(), shown, {K::markiert.to(click.button == Qt::LeftButton)});
      apply();
      // apply stays on the entry that was current, so going to the top has to be asked for.
      entries().first();
      return;
    }
    // The branch column has no sort key.
    if (click.column == 9) return;
    sortColumn_ = click.column;
    // The button decides the direction: left sorts ascending, another button descending. Clicking
    // the same header twice does not turn the order round.
    descending_ = click.button != Qt::LeftButton;
    grid_->showSorted(click.column, descending_ ? Direction::Descending : Direction::Ascending);
    apply();
    entries().first();
  }

  void rowMenu() {
    if (entries().eof()) return;
    popup({{REMOVENACHPOS_LOC, [this] {
              if (!confirm(DELETEREC_LOC, DELETEWARN_LOC, Answer::No)) return;
              session().remove(entries().record());
              apply();
            }}});
  }

  void reconcile() {
    // All rows of the shown list are compared, whether marked or not.
    const int changed = reconcileEntries(session(), entries().rows());
    apply();
    inform(changed > 0 ? "Es wurde(n) " + QString::number(changed) + " Datensätze aktualisiert!"
                       : QString("Es sind alle Datensätze aktuell!"),
           "Info");
  }

  // mode_ is null until top() has run, and counts as not exchanging until then.
  bool exchanging() const { return mode_ && mode_->value().toInt() == 3; }

  void execute() {
    if (exchanging()) {
      exchange_->abotausch();
      return;
    }
    if (list_.view.tab == DeskTab::Due) {
      // The dispatch works on list_ itself, so the rows are fetched again afterwards to show what
      // became of each entry.
      runDispatch(list_);
      return apply();
    }
    if (!confirm("Sie befinden sich im Reiter 'gesendet'!!\rWollen Sie die markierten Daten in 'zu benachrichtigen' "
                 "verschieben?\rDas Sendedatum wird dabei gelöscht",
                 YOL_LOC, Answer::No))
      return;
    std::vector<qint64> marked;
    for (const Row<K>& entry : list_.marked()) marked.push_back(entry.recno());
    // An invalid QDate clears the sent day, and with it the entry counts as not yet sent.
    changeEntries(session(), marked, {K::gesendet.to(QDate())});
    apply();
  }

  Rows<K> inScope() const {
    const int scope = markOption_->value().toInt();
    Rows<K> rows;
    for (const Row<K>& entry : entries().rows()) {
      // For "nicht markiert" the scope is 2, so scope == Marked is false and the entries whose
      // mark is false are taken. For "markiert" it is 1 and the marked ones are taken.
      if (scope == Everything || entry[K::markiert] == (scope == Marked)) rows.push_back(entry);
    }
    return rows;
  }

  void printList() {
    const auto report = findReport(ReportKey{"LIST", "", "BENA"});
    if (!report) return warn(REPORTNOTFOUND_LOC);
    const int answer = paraclass("Wollen Sie die Liste auf dem Bild-\r\nschirm anzeigen oder ausdrucken?",
                                 {"Drucken", "Anzeigen", "Abbrechen"});
    // Answer 1 prints and 2 shows; any other answer ends here, before the rows are collected.
    if (answer != 1 && answer != 2) return;
    Rows<K> rows = inScope();
    const bool byMark = oSettings.ClientToCode.toUpper() == "FENTORIA";
    // The sort works on the rows collected by inScope, so the list on the screen keeps its order.
    // One client's installation sorts by kennung and, where that is equal, by termin; the others
    // sort by due day.
    std::stable_sort(rows.begin(), rows.end(), [byMark](const Row<K>& a, const Row<K>& b) {
      return byMark ? std::pair(a[K::kennung], a[K::termin]) < std::pair(b[K::kennung], b[K::termin])
                    : K::dueDayKey(a) < K::dueDayKey(b);
    });
    print(reportOf(*report, ReportData{{"subtitle", tabs_->tabText(tabs_->currentIndex())}}.set(
                                "rows", std::vector<Record>(rows.begin(), rows.end()))),
          Destination::answered(answer));
  }

  /// On a day term the lenses of the entries in scope are ordered at once; month and week terms by a range.
  void orderLenses() {
    if (list_.view.mode == TermMode::Periods) {
      showOrderWindow(session());
    } else {
      // The namespace is needed because the member function of the same name would hide the rule
      // that does the ordering.
      messaging::orderLenses(session(), inScope(), today());
    }
    apply();
  }

  void openClient() {
    // Reads the current row without a check; the button that calls this is disabled when the list
    // has no current entry.
    const Row<K> entry = entries().row();
    if (!showOnDesktop(entry[K::kd_nr], {.lf_nr = entry[K::lf_nr]})) warn(ORDERNOFOUND_LOC);
  }

  DeskList list_;
  LensExchangePanel* exchange_ = nullptr;
  OptionGroup* mode_ = nullptr;
  ComboBox* branch_ = nullptr;
  Pages* tabs_ = nullptr;
  Grid* grid_ = nullptr;
  OptionGroup* markOption_ = nullptr;
  // -1 means no header has been clicked yet, and apply leaves the rows in the order they were
  // fetched.
  int sortColumn_ = -1;
  bool descending_ = false;
};

}  // namespace

// Collects the rows in list order into a separate list, so the caller can change entries and
// reload while still holding the result.
Rows<Kontrolle> DeskList::marked() const {
  Rows<Kontrolle> rows;
  for (const Row<Kontrolle>& entry : entries.rows())
    if (entry[K::markiert]) rows.push_back(entry);
  return rows;
}

REGISTER_WINDOW(NotificationDeskWindow, windows::benach);

}  // namespace messaging
