#pragma once

#include "core/folder.h"
#include "frame/contracts/orders.h"
#include "frame/window_name.h"
#include "reports/report_data.h"

/// The windows for choosing reports and for looking at documents.
namespace windows {

struct ReportChoiceArguments {
  /// The groups of `repolist` to offer, and their basis.
  QStringList ctype = {"LIST", "ETIK"};
  QString cbasisprint = "LIEF";
  /// The layout that is chosen at first.
  QString cselectreport = {};
};
struct ReportChoice {
  enum class Suppliers { Shown = 1, All = 2, Marked = 3 };
  /// Labels for the group "ETIK", a letter for a catalogue row with `optvalue` 2, else a list.
  enum class Kind { Labels = 1, Letter = 2, List = 3 };

  /// The layout, for `Report::layout`.
  QString cselereport;
  /// 0 when the user chose a layout file directly.
  qint64 crepid = 0;
  QString cfullname;
  Suppliers nliefber = Suppliers::Shown;
  Kind noptvalue = Kind::List;
  /// For `Report::firstLabel`.
  int nabzeile = 1;
  QString betreff;
  /// To be added to a letter's data: `betreff`, `logozeig`, the salutation `bv01`, the opening `bv02`, the paragraphs
  /// `bt01` to `bt10`, the greeting `bz01`, the signer `bz02`, the lines of the postscript `bn01` to `bn10` and the
  /// enclosures `ab01` to `ab09`.
  ReportData letter;
};
inline constexpr WindowName<ReportChoiceArguments, ReportChoice> choicereport{"choicereport"};

struct LilaReportsArguments {
  /// The supplier that the reports get as `firmen`, with its contacts as `vertreter`; `rows` are all suppliers.
  QString kurzname = {};
  /// The rows of `lilarepolist` to offer; 8 are those about suppliers.
  int orderart = 8;
};
inline constexpr WindowName<LilaReportsArguments> lilareports{"lilareports"};

struct ViewArguments {
  /// The document in the folder that holds it.
  std::optional<Folder::Entry> file;
};
/// Opened through `showDocument` of frame/printing/document_window.h.
inline constexpr WindowName<ViewArguments> tsviewform{"tsviewform"};

/// The choice among the work sheets and prescriptions of an order.
inline constexpr WindowName<CustomerOrder> reports{"reports"};

}  // namespace windows
