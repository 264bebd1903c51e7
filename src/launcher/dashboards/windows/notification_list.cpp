/*
 * Lists the reminders due up to today, tomorrow or the day after, with the channel each one uses,
 * and offers a button that opens the form for sending them. The constructor hands the page frame
 * and the columns to WorkList, while heading(), read() and summarize() supply the contents. What
 * is read depends on two choices: the current view, used as an index into views, and the kind of
 * appointment selected in kind_.
 */
#include "core/text.h"
#include "frame/contracts/messaging.h"
#include "launcher/dashboards/rules/notifications.h"
#include "launcher/dashboards/windows/symbols.h"
#include "launcher/dashboards/windows/work_list.h"

namespace launcher {
namespace {

using N = DueNotification;

// view() is an index into this array, and its size is passed to arrange(). The order here
// therefore decides which day a view number means.
constexpr std::array views{Due::UpToToday, Due::Tomorrow, Due::DayAfterTomorrow};

struct Channel {
  const char* via;
  const char* icon;
  const char* tip;
};

// Trims and upper-cases the stored value before comparing, so " sms " finds SMS. An unknown or
// empty value gets the bell and no tip, so that each row has an icon.
Channel channelOf(const Record& row) {
  static constexpr Channel channels[] = {{"SMS", "chat-dots", "Benachrichtigung durch SMS"},
                                         {"ANRUF", "telephone", "Benachrichtigung durch Anruf"},
                                         {"DATEI", "file-earmark-text", "Daten für Benachrichtigung in Datei"},
                                         {"EMAIL", "envelope-at", "Benachrichtigung durch email"},
                                         {"BRIEF", "envelope", "Benachrichtigung durch Brief"},
                                         {"WORD", "file-earmark-word", "Benachrichtigung durch Word"}};
  const QString via = row[N::via].trimmed().toUpper();
  const auto* found = std::ranges::find_if(channels, [&](const Channel& channel) { return via == channel.via; });
  return found == std::end(channels) ? Channel{"", "bell", ""} : *found;
}

/// The reminders that are due to be sent.
class NotificationList : public WorkList {
 public:
  explicit NotificationList(Context& context) : WorkList(context) {
    // Created before arrange(), which places it in the page head, and needed by read() for the
    // query.
    kind_ = ui::optionInput("optBenachTausch", numberedChoices({"Benachrichtigungen", "Monats- und Wochentermine"}));
    // Another kind starts again at the first view, whichever day was shown before.
    kind_->onChange([this] { showView(0); });
    Button* start = ui::button("cmdStart", "Benachrichtigen", [] { DoForm(windows::benach); })->withIcon("send");
    start->tip("Kunden benachrichtigen");
    arrange("pageBenach", {"bell", "lblBenach", {kind_, ui::stretch(), start}, views.size(), "Ben"});

    Column channel = menuColumn(
        "Art", [](const Record& row) { return icon(channelOf(row).icon); },
        [](const Record& row) { return QString(channelOf(row).tip); });
    channel.grid.sortKeys = {N::via};
    channel.sorting = Sorting::LeftDescending;
    const auto name = [](const Record& row) { return joinFilled({row[N::name], row[N::vorname], row[N::titel]}); };
    // The sort key is a date written as text: "20240315" becomes 15 March 2024. In this form the
    // order of the text is also the order of the dates, so the column can sort by it directly.
    const auto look = [](const Record& row) { return dueLook(QDate::fromString(row[N::sortkey], "yyyyMMdd")); };
    setList("grdKontrolle", tableOf<N>(), {N::sortkey},
            {channel,
             {{.caption = "Name", .value = name, .chars = 30, .stretch = true, .sortKeys = {N::name, N::vorname}},
              Sorting::LeftAscending},
             {{.caption = "Termin", .field = N::termin, .chars = 18, .look = look, .sortKeys = {N::sortkey}},
              Sorting::LeftAscending},
             {{.caption = "mittels", .field = N::via, .chars = 18}}},
            "Keine fälligen Benachrichtigungen");
  }

 private:
  QString heading() const override { return "Benachrichtigungen " + captionOf(views[view()]); }
  std::vector<Record> read() override {
    // The number of the option is cast straight to TermKind, so the captions in the constructor
    // must stay in the order of the enum's values.
    return asRecords(benachricht(session(), TermKind(kind_->value().toInt()), views[view()]));
  }
  QString summarize(const std::vector<Record>& rows) override {
    return counted(rows.size(), "Benachrichtigung", "Benachrichtigungen") + " zu versenden";
  }

  OptionGroup* kind_;
};

}  // namespace

StartPage* notificationList(Context& context) { return new NotificationList(context); }

}  // namespace launcher
