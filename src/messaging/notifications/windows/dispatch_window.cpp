#include <QFileInfo>
#include <set>

#include "core/clock.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/phone_numbers.h"
#include "core/settings.h"
#include "data/excel_export.h"
#include "frame/access/access.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "messaging/compose/rules/text_templates.h"
#include "messaging/connection/rules/dial_up.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/dispatch/rules/dispatch_rows.h"
#include "messaging/mailmerge/windows/word_hand_over.h"
#include "messaging/notifications/rules/notification_desk.h"
#include "messaging/notifications/rules/notification_sending.h"
#include "messaging/notifications/windows/notification_desk.h"
#include "messaging/sms/rules/sms_routes.h"
#include "messaging/sms/windows/sms_in_doubt.h"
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
      const ChannelOutcome outcome = runChannel(channel, entriesOf(via));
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

  /// Takes the entries for this run, after the channel's questions: another desk may have sent them while this window
  /// stood open, and what goes out goes out once. What the channel does not deliver goes back when it ends.
  Rows<K> claim(const Rows<K>& listed) {
    claimed_ = claimEntries(session(), listed, view_, today());
    return claimed_;
  }

  void delivered(const Rows<K>& entries) {
    for (const Row<K>& entry : entries) delivered_.insert(entry.recno());
  }

  ChannelOutcome runChannel(Channel channel, const Rows<K>& listed) {
    claimed_.clear();
    delivered_.clear();
    try {
      const ChannelOutcome outcome = channelRun(channel, listed);
      releaseUndelivered();
      return outcome;
    } catch (...) {
      releaseUndelivered();
      throw;
    }
  }

  void releaseUndelivered() {
    Rows<K> undelivered;
    for (const Row<K>& entry : claimed_)
      if (!delivered_.contains(entry.recno())) undelivered.push_back(entry);
    releaseEntries(session(), undelivered, today());
  }

  ChannelOutcome channelRun(Channel channel, Rows<K> entries) {
    switch (channel) {
      case Channel::Letter: return letters(std::move(entries));
      case Channel::Call: return callLists(entries);
      case Channel::Sms:
        askAboutSmsInDoubt(session());
        return ran(sendNotificationSms(session(), entries, view_, display()));
      case Channel::Email: return ran(sendNotificationMails(session(), entries, view_, display()));
      case Channel::Word: return wordLetters(entries);
      case Channel::File: return dataFiles(entries);
      default: return {.failed = int(entries.size())};
    }
  }

  ChannelOutcome letters(Rows<K> entries) {
    std::optional<PrintTarget> printer = Printers::current().choose(this);
    if (!printer) return {.stopped = true};
    entries = claim(entries);
    const bool byMark = oSettings.ClientToCode.toUpper() == "FENTORIA";
    std::stable_sort(entries.begin(), entries.end(), [byMark](const Row<K>& a, const Row<K>& b) {
      return byMark ? std::pair(a[K::kennung], a[K::termin]) < std::pair(b[K::kennung], b[K::termin])
                    : K::dueDayKey(a) < K::dueDayKey(b);
    });
    ChannelOutcome outcome;
    for (int done = 0; const Row<K>& entry : entries) {
      const QString layout = templateFile(entry[K::schreiben].trimmed(), "html");
      const Report letter{layout, ReportData{}.set("rows", std::vector<Record>{entry})};
      if (layout.isEmpty()) {
        ++outcome.failed;
      } else if (oSettings.repedit != 0) {
        editLayout(letter);
        return outcome;
      } else if (print({letter}, *printer).printed()) {
        ++outcome.done;
        delivered({entry});
      } else {
        ++outcome.failed;
      }
      progress(++done, int(entries.size()));
    }
    return outcome;
  }

  ChannelOutcome callLists(const Rows<K>& entries) {
    std::optional<PrintTarget> printer = Printers::current().choose(this);
    if (!printer) return {.stopped = true};
    return perTemplate(entries, [&](const QString& name, const Rows<K>& group) {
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
            .failed = [](const QString& message) { warn(message); }};
  }

  /// The data sheet of a template or file name in the template folder; empty for a name that would leave it.
  static QString sheetPath(const QString& name) {
    if (name.isEmpty() || name.contains('/') || name.contains('\\') || name.contains("..")) return {};
    return pathWithin(templateFolder(), name + ".xls");
  }

  /// Delivers the entries of each template or file name at once; a group that fails stays unsent.
  ChannelOutcome perTemplate(const Rows<K>& entries,
                             const std::function<bool(const QString&, const Rows<K>&)>& deliver) {
    ChannelOutcome outcome;
    const auto groups = byTemplate(claim(entries));
    for (int done = 0; const auto& [name, group] : groups) {
      if (deliver(name, group)) {
        outcome.done += int(group.size());
        delivered(group);
      } else {
        outcome.failed += int(group.size());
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
  ChannelOutcome perSheet(const Rows<K>& entries, const HandOver& handOver, const Check& check = {}) {
    if (!granted("excelexport")) return {.stopped = true};
    return perTemplate(entries, [&](const QString& name, const Rows<K>& group) {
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
    return perSheet(entries, handOver, checkWordRecipients);
  }

  ChannelOutcome dataFiles(const Rows<K>& entries) {
    return perSheet(entries, [](const QString&, const QString&) { return true; });
  }

  DeskView view_;
  Rows<K> entries_;
  Cursor<DispatchStatus> status_;
  Grid* grid_ = nullptr;
  bool runnable_ = false;
  Rows<K> claimed_;
  std::set<qint64> delivered_;
};

}  // namespace

void runDispatch(DeskList& list) {
  DispatchWindow window(list);
  window.open();
}

}  // namespace messaging
