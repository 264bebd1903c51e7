#include "core/messages.h"
#include "core/settings.h"
#include "frame/access/access.h"
#include "frame/controls/grid.h"
#include "frame/dialogs/window_user.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "messaging/compose/rules/text_templates.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/dispatch/rules/dispatch_rows.h"
#include "messaging/notifications/rules/notification_desk.h"
#include "messaging/notifications/rules/notification_sending.h"
#include "messaging/notifications/windows/notification_desk.h"
#include "messaging/sms/rules/sms_routes.h"
#include "platform/sms.h"
#include "reports/printers.h"

namespace messaging {
namespace {

using K = Kontrolle;

/// One status row of the dispatch.
struct DispatchStatus {
  FIELDS(DispatchStatus);
  BOOL_FIELD(wahl);
  INT_FIELD(anzahl, 5);
  TEXT_FIELD(via, 50);
  TEXT_FIELD(infostat, 100);
};

/// What a channel did: so many sent or printed, so many failed. `stopped`: the user cancelled and the run ends.
struct ChannelOutcome {
  int done = 0;
  int failed = 0;
  bool stopped = false;
  QString blocked;  // a status that replaces the result
};

bool isOpenRow(const Record& row) { return row[DispatchStatus::infostat].contains("Todo"); }

/// The credit that the status rows are checked against: the service's pool, or the stored one.
int shownCredit(const Session& session) {
  if (!oSettings.lXMLSms) return smsCredit(session);
  int pool = -1;
  guarded([&] { pool = CheckUserId(); });
  return pool;
}

/// Sends the marked entries of the desk's tab through their channels, each channel's entries claimed before they go
/// out.
class DispatchWindow : public Form {
 public:
  explicit DispatchWindow(DeskList& list)
      : Form({.name = "wAusfuhren", .caption = "Ausführen", .modal = true, .joins = &list.session}),
        view_(list.view),
        entries_(stillShown(session(), dispatchEntries(list.marked(), oSettings.ShopNumber), view_)),
        status_(workingList<DispatchStatus>({})) {
    fillgrid();
    auto* grid =
        new Grid("grdStatus", status_,
                 {{.field = DispatchStatus::wahl, .editable = [](const Record& row) { return isOpenRow(row); }},
                  {.caption = "Anzahl", .field = DispatchStatus::anzahl},
                  {.caption = "Nachricht via", .field = DispatchStatus::via, .chars = 16},
                  {.caption = "Status   ",
                   .field = DispatchStatus::infostat,
                   .chars = 40,
                   .stretch = true,
                   .alignment = Qt::AlignRight,
                   .look = [](const Record& row) {
                     return CellLook{.text = isOpenRow(row) ? QColor(255, 0, 0) : QColor(0, 128, 0)};
                   }}});
    grid_ = grid;
    auto* run = ui::button("cmdAusführen", "Ausführen...", [this] { dispatch(); })->primary();
    run->enabledWhen([this] { return runnable_; });
    setContent(ui::column({ui::grow(grid), ui::row({ui::stretch(), run})}));
    setbuttons({{Cmd::Back, "zurück", "zum Auftrag zurück"}});
  }

 private:
  void fillgrid() {
    std::vector<Record> rows;
    for (const DispatchRow& row : dispatchRows(entries_, shownCredit(session()))) {
      rows.push_back(Row<DispatchStatus>({DispatchStatus::wahl.to(true), DispatchStatus::anzahl.to(row.anzahl),
                                          DispatchStatus::via.to(row.via), DispatchStatus::infostat.to(row.infostat)}));
    }
    status_.setRecords(rows);
    status_.first();
    runnable_ = !rows.empty();
  }

  void show(const QString& text) {
    status_.set(DispatchStatus::infostat, text);
    grid_->catchUp();
  }

  void dispatch() {
    // The channels are one run: it settles first what an earlier run left, so that none goes out twice unasked, and
    // takes the line once for all.
    SendRun run(session(), windowUser());
    for (bool more = status_.first(); more; more = status_.next()) {
      if (!status_[DispatchStatus::wahl] || !isOpenRow(status_.record())) continue;
      const QString via = status_[DispatchStatus::via];
      const Channel channel = channelOf(via);
      const QString before = status_[DispatchStatus::infostat];
      show("0 %");
      const ChannelOutcome outcome = channelRun(run, channel, entriesOf(via));
      if (outcome.stopped) {
        show(before);
        return;
      }
      show(outcome.blocked.isEmpty() ? dispatchResult(channel, outcome.done, outcome.failed) : outcome.blocked);
    }
    status_.first();
    runnable_ = false;
  }

  Rows<K> entriesOf(const QString& via) const {
    Rows<K> rows;
    for (const Row<K>& entry : entries_)
      if (entry[K::via].trimmed().compare(via, Qt::CaseInsensitive) == 0) rows.push_back(entry);
    return rows;
  }

  void progress(int done, int of) { show(QString::number(std::min(100, of ? done * 100 / of : 100)) + " %"); }

  ChannelOutcome channelRun(SendRun& run, Channel channel, Rows<K> entries) {
    switch (channel) {
      case Channel::Letter: return letters(run, std::move(entries));
      case Channel::Call: return callLists(run, entries);
      case Channel::Sms: return ran(sendNotificationSms(session(), entries, view_, display(run)));
      case Channel::Email: return ran(sendNotificationMails(session(), entries, view_, display(run)));
      case Channel::Word: return sheets(run, entries, kinds::wordLetter);
      case Channel::File: return sheets(run, entries, kinds::dataFile);
      default: return {.failed = int(entries.size())};
    }
  }

  /// Where the printer dialog sends the run's printouts.
  static PrintMessage printedOn(const PrintTarget& target) {
    return {.printer = target.printer, .printFile = target.file};
  }

  /// A letter to each entry, in the order of its mark or its due day, printed by its receiver.
  ChannelOutcome letters(SendRun& run, Rows<K> entries) {
    std::optional<PrintTarget> printer = Printers::current().choose(this);
    if (!printer) return {.stopped = true};
    const bool byMark = oSettings.ClientToCode.toUpper() == "FENTORIA";
    std::stable_sort(entries.begin(), entries.end(), [byMark](const Row<K>& a, const Row<K>& b) {
      return byMark ? std::pair(a[K::kennung], a[K::termin]) < std::pair(b[K::kennung], b[K::termin])
                    : K::dueDayKey(a) < K::dueDayKey(b);
    });
    ChannelOutcome outcome;
    // A letter without a layout is not sent.
    Rows<K> withLayout;
    for (const Row<K>& listed : entries) {
      if (templateFile(listed[K::schreiben].trimmed(), "html").isEmpty()) {
        ++outcome.failed;
      } else {
        withLayout.push_back(listed);
      }
    }
    // With the layout editor on, the first letter that has a layout is opened in it, and nothing is printed.
    if (oSettings.repedit != 0) {
      if (!withLayout.empty())
        editLayout({templateFile(withLayout.front()[K::schreiben].trimmed(), "html"),
                    ReportData{}.set("rows", std::vector<Record>{withLayout.front()})});
      return {.failed = int(entries.size() - withLayout.size())};
    }
    const ChannelOutcome sent = ran(sendEntries(
        session(), withLayout, view_, {.kind = kinds::letter, .printout = printedOn(*printer)}, display(run)));
    return {.done = sent.done, .failed = sent.failed + outcome.failed};
  }

  /// A call list of the entries of each template name, printed by its receiver.
  ChannelOutcome callLists(SendRun& run, const Rows<K>& entries) {
    std::optional<PrintTarget> printer = Printers::current().choose(this);
    if (!printer) return {.stopped = true};
    return ran(sendEntries(session(), entries, view_,
                           {.kind = kinds::callList, .covers = Covers::EachTemplate, .printout = printedOn(*printer)},
                           display(run)));
  }

  /// A data sheet of the entries of each template or file name, handed on by its receiver. A sheet names every
  /// recipient of its group and stays in the shop's folder, so it is an export like any other.
  ChannelOutcome sheets(SendRun& run, const Rows<K>& entries, const MessageKind<SheetCodec>& kind) {
    if (!granted("excelexport")) return {.stopped = true};
    return ran(sendEntries(session(), entries, view_, {.kind = kind, .covers = Covers::EachTemplate}, display(run)));
  }

  static ChannelOutcome ran(const ChannelRun& run) {
    return {.done = run.done, .failed = run.failed, .blocked = run.blocked};
  }

  RunDisplay display(SendRun& run) {
    return {.progress = [this](int done, int of) { progress(done, of); },
            .failed = [](const QString& message) { warn(message); },
            .run = &run};
  }

  DeskView view_;
  Rows<K> entries_;
  Cursor<DispatchStatus> status_;
  Grid* grid_ = nullptr;
  bool runnable_ = false;
};

}  // namespace

void runDispatch(DeskList& list) {
  DispatchWindow window(list);
  window.open();
}

}  // namespace messaging
