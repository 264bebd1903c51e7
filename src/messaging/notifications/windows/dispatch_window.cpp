#include <QFileInfo>

#include "core/clock.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/phone_numbers.h"
#include "core/settings.h"
#include "data/excel_export.h"
#include "frame/access/access.h"
#include "frame/controls/grid.h"
#include "frame/dialogs/receiver_wait.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "messaging/compose/rules/text_templates.h"
#include "messaging/connection/rules/dial_up.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/dispatch/rules/dispatch_rows.h"
#include "messaging/dispatch/windows/in_doubt.h"
#include "messaging/mailmerge/windows/word_hand_over.h"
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

/// The entries of one template or file name at a time, in ascending order of the names.
std::map<QString, Rows<K>> byTemplate(const Rows<K>& entries) {
  std::map<QString, Rows<K>> groups;
  for (const Row<K>& entry : entries) groups[entry[K::schreiben].trimmed()].push_back(entry);
  return groups;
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
    // A message of an earlier run that may have gone out is settled first, so that none goes out twice unasked.
    askAboutBegunMessages(session());
    DialUp connection;
    bool dialled = false;
    for (bool more = status_.first(); more; more = status_.next()) {
      if (!status_[DispatchStatus::wahl] || !isOpenRow(status_.record())) continue;
      const QString via = status_[DispatchStatus::via];
      const Channel channel = channelOf(via);
      if ((channel == Channel::Sms || channel == Channel::Email) && !dialled) {
        if (connection.Dial() != 0) {
          show(NOCONNECT_LOC);
          continue;
        }
        dialled = true;
      }
      const QString before = status_[DispatchStatus::infostat];
      show("0 %");
      const ChannelOutcome outcome = channelRun(channel, entriesOf(via));
      if (outcome.stopped) {
        show(before);
        return;
      }
      show(outcome.blocked.isEmpty() ? dispatchResult(channel, outcome.done, outcome.failed) : outcome.blocked);
    }
    status_.first();
    if (dialled && connection.nConnenctionState == 0) connection.HangUp();
    runnable_ = false;
  }

  Rows<K> entriesOf(const QString& via) const {
    Rows<K> rows;
    for (const Row<K>& entry : entries_)
      if (entry[K::via].trimmed().compare(via, Qt::CaseInsensitive) == 0) rows.push_back(entry);
    return rows;
  }

  void progress(int done, int of) { show(QString::number(std::min(100, of ? done * 100 / of : 100)) + " %"); }

  /// Tells of the entries that a claim left because their message is in doubt; answers how many.
  static int toldInDoubt(const EntryClaims& claims, MessageKind kind) {
    for (const Row<K>& entry : claims.inDoubt) warn(inDoubtText(entry, kind));
    return int(claims.inDoubt.size());
  }

  static Rows<K> rowsOf(const std::vector<ClaimedEntry>& claimed) {
    Rows<K> entries;
    for (const ClaimedEntry& one : claimed) entries.push_back(one.entry);
    return entries;
  }

  ChannelOutcome channelRun(Channel channel, Rows<K> entries) {
    switch (channel) {
      case Channel::Letter: return letters(std::move(entries));
      case Channel::Call: return callLists(entries);
      case Channel::Sms: return ran(sendNotificationSms(session(), entries, view_, display()));
      case Channel::Email: return ran(sendNotificationMails(session(), entries, view_, display()));
      case Channel::Word: return wordLetters(entries);
      case Channel::File: return dataFiles(entries);
      default: return {.failed = int(entries.size())};
    }
  }

  ChannelOutcome letters(Rows<K> entries) {
    std::optional<PrintTarget> printer = Printers::current().choose(this);
    if (!printer) return {.stopped = true};
    const bool byMark = oSettings.ClientToCode.toUpper() == "FENTORIA";
    std::stable_sort(entries.begin(), entries.end(), [byMark](const Row<K>& a, const Row<K>& b) {
      return byMark ? std::pair(a[K::kennung], a[K::termin]) < std::pair(b[K::kennung], b[K::termin])
                    : K::dueDayKey(a) < K::dueDayKey(b);
    });
    ChannelOutcome outcome;
    // With the layout editor on, the first letter that has a layout is opened in it, and nothing is printed.
    if (oSettings.repedit != 0) {
      for (const Row<K>& listed : entries) {
        const QString layout = templateFile(listed[K::schreiben].trimmed(), "html");
        if (layout.isEmpty()) {
          ++outcome.failed;
          continue;
        }
        editLayout({layout, ReportData{}.set("rows", std::vector<Record>{listed})});
        return outcome;
      }
      return outcome;
    }
    std::vector<QString> layouts(entries.size());
    std::vector<Record> claimed(entries.size());
    // Each letter is claimed and recorded as going out in a commit of its own before the printer has it.
    (void)outbox::dispatch(
        session(),
        {.count = entries.size(),
         .next = [&](size_t i) -> std::optional<outbox::Turn> {
           progress(int(i), int(entries.size()));
           layouts[i] = templateFile(entries[i][K::schreiben].trimmed(), "html");
           if (layouts[i].isEmpty()) {
             ++outcome.failed;
             return std::nullopt;
           }
           const EntryClaims claims = claimForSending(session(), {entries[i]}, view_, today(), MessageKind::Letter);
           outcome.failed += toldInDoubt(claims, MessageKind::Letter);
           if (claims.claimed.empty()) return std::nullopt;
           claimed[i] = claims.claimed.front().entry;
           return turnOf(claims.claimed.front().begun);
         },
         .step = [&](size_t i, const outbox::Job&) -> StepResult {
           const Report letter{layouts[i], ReportData{}.set("rows", std::vector<Record>{claimed[i]})};
           return {print({letter}, *printer).printed() ? StepState::Done : StepState::Refused};
         },
         .answered =
             [&](size_t, const outbox::Job&, const StepResult& result) {
               ++(result.state == StepState::Done ? outcome.done : outcome.failed);
             }},
        windowUser());
    progress(int(entries.size()), int(entries.size()));
    return outcome;
  }

  ChannelOutcome callLists(const Rows<K>& entries) {
    std::optional<PrintTarget> printer = Printers::current().choose(this);
    if (!printer) return {.stopped = true};
    return perTemplate(entries, MessageKind::CallList, [&](const QString& name, const Rows<K>& group) {
      const QString layout = templateFile(name, "html");
      const std::vector<Record> rows(group.begin(), group.end());
      return !layout.isEmpty() &&
             print({Report{layout, ReportData{{"title", name}}.set("rows", rows)}}, *printer).printed();
    });
  }

  static ChannelOutcome ran(const ChannelRun& run) {
    return {.done = run.done, .failed = run.failed, .blocked = run.blocked};
  }

  RunDisplay display() {
    return {.progress = [this](int done, int of) { progress(done, of); },
            .failed = [](const QString& message) { warn(message); },
            .wait = &receiverWaitWindow()};
  }

  /// The data sheet of a template or file name in the template folder; empty for a name that would leave it.
  static QString sheetPath(const QString& name) {
    if (name.isEmpty() || name.contains('/') || name.contains('\\') || name.contains("..")) return {};
    return pathWithin(templateFolder(), name + ".xls");
  }

  /// Delivers the entries of each template or file name at once, each group claimed and recorded as going out in a
  /// commit of its own before it is handed on; a group that fails goes back on the tab.
  ChannelOutcome perTemplate(const Rows<K>& entries, MessageKind kind,
                             const std::function<bool(const QString&, const Rows<K>&)>& deliver) {
    ChannelOutcome outcome;
    const auto groups = byTemplate(entries);
    for (int done = 0; const auto& [name, listed] : groups) {
      const EntryClaims claims = claimForSending(session(), listed, view_, today(), kind);
      outcome.failed += toldInDoubt(claims, kind);
      if (!claims.claimed.empty()) {
        const bool delivered = deliver(name, rowsOf(claims.claimed));
        settleEntries(session(), claims.claimed, {delivered ? StepState::Done : StepState::Refused}, windowUser());
        (delivered ? outcome.done : outcome.failed) += int(claims.claimed.size());
      }
      progress(++done, int(groups.size()));
    }
    return outcome;
  }

  /// Hands on the template's name and its data sheet.
  using HandOver = std::function<bool(const QString&, const QString&)>;
  /// Refuses a group before its sheet is written.
  using Check = std::function<void(size_t)>;

  /// Writes each group's data sheet and hands it on. A sheet names every recipient of its group and stays in the
  /// shop's folder, so it is an export like any other.
  ChannelOutcome perSheet(const Rows<K>& entries, MessageKind kind, const HandOver& handOver, const Check& check = {}) {
    if (!granted("excelexport")) return {.stopped = true};
    return perTemplate(entries, kind, [&](const QString& name, const Rows<K>& group) {
      const QString sheet = sheetPath(name);
      return !sheet.isEmpty() && guarded([&] {
        if (check) check(group.size());
        writeExcel(sheet, group);
      }) && handOver(name, sheet);
    });
  }

  ChannelOutcome wordLetters(const Rows<K>& entries) {
    const auto handOver = [](const QString& name, const QString& sheet) {
      const QString document = templateFile(name, "docx");
      bool merged = false;
      return !document.isEmpty() && guarded([&] {
        merged = mergeInWord({.document = document,
                              .newDocument = false,
                              .dataSheet = sheet,
                              .addFields = false,
                              .checkDataSource = false});
      }) && merged;
    };
    // Word takes so many recipients at most: a sheet of more would be written and linked for nothing.
    return perSheet(entries, MessageKind::WordLetter, handOver, checkWordRecipients);
  }

  ChannelOutcome dataFiles(const Rows<K>& entries) {
    return perSheet(entries, MessageKind::DataFile, [](const QString&, const QString&) { return true; });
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
