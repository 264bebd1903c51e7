#pragma once

#include "data/cursor.h"
#include "frame/contracts/orders.h"
#include "frame/window_name.h"

namespace windows {

struct MessageArguments {
  enum class Kind { Sms = 1, Email = 2, Call = 3, Letter = 4 };

  Kind kind = Kind::Sms;
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
  /// The number or address to use when no customer is given.
  QString address = {};
  // What an e-mail starts with.
  QString crecipients = {};
  QString cbetreff = {};
  QString ctext = {};
  QString cattachment = {};
  /// The e-mail goes out as the window opens; the back button then bears `backCaption`.
  bool autoSend = false;
  QString backCaption = {};
  /// The caller waits until the window has closed and reads its outcome through `DoFormRetVal`; otherwise the window
  /// stays open beside the caller.
  bool waits = false;
};
/// What the e-mail send reported: whether the mail went out, and to whom. None when no send was tried.
struct MessageOutcome {
  bool sendok = false;
  QString retadress = {};
};
/// Sends an SMS or an e-mail to a customer, or calls him; kind 4 only names the letter's recipient.
inline constexpr WindowName<MessageArguments, MessageOutcome> comunic{"comunic"};
/// The same in the maker's own installation.
inline constexpr WindowName<MessageArguments, MessageOutcome> comunicprg{"comunicprg"};

/// A data source of the mail merge: a dBase file in Serienbrief\Datenquellen.
struct DataSourceChoice {
  QString path = {};
  qint64 count = 0;
};
struct MailingArguments {
  /// It only chooses the headline.
  enum class Kind { Prints = 1, Sms = 2, Email = 3 };

  Kind kind = Kind::Prints;
  /// The data source the desk starts with; none when the user opens or makes one there.
  DataSourceChoice source = {};
};
/// The mail-merge desk.
inline constexpr WindowName<MailingArguments> deskmail{"deskmail"};

struct ConceptRecipientsArguments {
  /// The concept package, as the subscription window keeps it; 0 when none is saved yet.
  qint64 abo_nr = 0;
  /// The customer and order that the concept was made for, to select for him alone.
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
};
/// Selects the recipients of each letter of a mailing concept and hands them on to the mail merge.
inline constexpr WindowName<ConceptRecipientsArguments> SelectForCrm{"SelectForCrm"};

struct NotificationArguments {
  qint64 kd_nr = 0;
  /// 0 and an empty date when no order is meant.
  qint64 lf_nr = 0;
  QDate datum = {};
};
/// When and how the customer is to be reminded.
inline constexpr WindowName<NotificationArguments> kontrolle{"kontrolle"};
/// Builds a data source from a recipient filter, and hands back the one saved last.
inline constexpr WindowName<NoArguments, DataSourceChoice> filtermail{"filtermail"};
/// Edits the rows and marks of a data source.
inline constexpr WindowName<DataSourceChoice> editmail{"editmail"};

struct RangeArguments {
  enum class Page { Marking = 1, PrintRange = 3 };
  Page page = Page::PrintRange;
  /// The caller's rows, which the marking page marks.
  AnyCursor rows = {};
};
/// Marks a range of rows, or asks which rows a print takes: 1 all, 2 the unmarked, 3 the marked ones.
inline constexpr WindowName<RangeArguments, int> bereich{"bereich"};
struct SortArguments {
  AnyCursor rows = {};
};
/// The user's sort: the key expression ("Name_a+Str(Plz)"), the entries it was made of, and its direction.
struct SortResult {
  QString expression;
  QStringList entries;
  bool descending = false;
};
/// Sorts the rows of a data source.
inline constexpr WindowName<SortArguments, SortResult> sortmail{"sortmail"};
/// The register of mailings; with a data source, it can register that one.
inline constexpr WindowName<DataSourceChoice> mailinfo{"mailinfo"};
/// The shop's work list of notifications, with their dispatch.
inline constexpr WindowName<> benach{"benach"};
/// Sends one text as SMS to a number, to customers or to a phone-book group.
inline constexpr WindowName<> desksms{"desksms"};
/// The desktop customer's numbers and e-mail address, to change and to call or write to; one for each desktop.
inline constexpr WindowName<> wTelefon{"wTelefon"};

}  // namespace windows
