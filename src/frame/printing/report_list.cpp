#include "frame/printing/report_list.h"

#include "frame/message_box.h"

ReportList::ReportList(const QStringList& names) {
  setObjectName("lstReports");
  setSpacing(2);
  addItems(names);
  setCurrentRow(0);
  // As an action of the user, so that the window brings its other controls up to date.
  connect(this, &QListWidget::currentRowChanged, this, [] { guarded([] {}); });
}
