/*
 * Turns a report into a document ready to print. The layout text has its partials put in and its
 * lists made into tables, and is then filled once for each run with the standard data, the
 * report's data and the run's own row. Each filled text is composed into whole pages or into one
 * label on a shared sheet. A layout that repeats nothing has a single run with an empty row.
 */
#include "reports/report.h"

#include "core/error.h"
#include "core/messages.h"
#include "core/paths.h"
#include "data/database.h"
#include "reports/layout/composer.h"
#include "reports/layout/list_element.h"
#include "reports/standard_data.h"

namespace {

/// The list for each row of which the layout is printed once; empty when it is printed once in all.
QString repeatedList(QString layout) {
  // When several pages name a list, the last one wins. Labels fall back to "rows" only while no
  // list has been named.
  QString list;
  for (const Element& page : takeElements(layout, "page")) {
    if (page.has("each")) list = page["each"];
    if (page.has("labels") && list.isEmpty()) list = "rows";
  }
  return list;
}

std::vector<ReportData> runsOf(const QString& layout, const ReportData& data) {
  const QString name = repeatedList(layout);
  const auto item = data.find(name);
  // A list that the data does not know gives one run, while one that is known but empty, or is no
  // list, is refused.
  if (name.isEmpty() || !item) return {ReportData()};
  if (!item->as<ReportItem::List>() || !item->isFilled()) throw Refusal(NODATAFOUND_LOC);
  return *item->as<ReportItem::List>();
}

void placeLabel(Document& document, const Composer& label, size_t position) {
  const PageSetup& setup = label.setup();
  // With 8 places on a sheet, position 9 gives place 1, the second on its sheet. A new sheet
  // starts at place 0, and also when the first label lies further on and there is no page yet.
  const size_t place = position % setup.labels.size();
  if (place == 0 || document.pages.empty()) document.pages.push_back({setup.paper});
  label.addLabel(document.pages.back(), setup.labels[place]);
}

}  // namespace

QString titleOf(const Report& report) {
  const QString title = report.data.find("title").value_or(ReportItem()).text();
  return title.isEmpty() ? QString("Ausdruck") : title;
}

Document layOut(const Report& report, const QString& layoutText) {
  const QString text = withListsAsTables(withPartials("{{>style}}" + layoutText, report.partials));
  const ReportData standard = standardData();
  Template layout(text);

  Document document;
  document.title = titleOf(report);
  // The first label counts from 1 and the position from 0; a number below 1 is taken as 1.
  size_t labelPosition = std::max(report.firstLabel, 1) - 1;
  const std::vector<ReportData> runs = runsOf(text, report.data);
  // A sheet of a thousand labels takes seconds: the frame shows its progress window meanwhile.
  constexpr size_t runsBetweenNotes = 50;
  const auto hideWork = qScopeGuard([&] {
    if (runs.size() > runsBetweenNotes) showWork({}, 1, 1);
  });
  size_t done = 0;
  for (const ReportData& row : runs) {
    if (++done % runsBetweenNotes == 0) showWork("Der Ausdruck wird aufbereitet", qint64(done), qint64(runs.size()));
    const Composer composer(layout.fill({standard, report.data, row}), layout.pictures());
    // Each run sets this anew, so without a number in the report the last run's layout decides.
    document.copies = report.copies > 0 ? report.copies : composer.setup().copies;
    if (composer.setup().labels.empty()) {
      for (Page& page : composer.pages()) document.pages.push_back(std::move(page));
    } else {
      placeLabel(document, composer, labelPosition++);
    }
  }
  document.unknownNames = layout.unknownNames();
  return document;
}

Document layOut(const Report& report) {
  const Folder::Entry file = requireLayout(report.layout);
  try {
    return layOut(report, readLayout(file));
  } catch (const Refusal&) {
    // A refusal keeps its own text; other errors are given the name of the layout file.
    throw;
  } catch (const Error& error) {
    throw Error(QString("Fehler in der Druckvorlage %1:\n%2").arg(lastNameOf(file.name), error.message()));
  }
}
