#pragma once

#include "frame/controls/grid.h"
#include "launcher/dashboards/windows/start_page.h"

namespace launcher {

/// What the lists of the start panel have in common: the heading with its day views, sorting by the headers, the row
/// menu, and opening the row's customer. The rows are read into a working list and have a field `kd_nr`.
class WorkList : public StartPage {
 public:
  void refresh() override;

 protected:
  /// How a click on a header sorts. Where the left button has a direction, the right one has the other.
  enum class Sorting { None, LeftAscending, LeftDescending, Alternating };
  struct Column {
    GridColumn grid;
    Sorting sorting = Sorting::None;
  };

  struct Head {
    QString icon;
    QString headingName;
    /// Below the heading: filters from the left, then the buttons.
    std::vector<ui::Item> tools = {};
    /// With more than one view there are arrows, "cmdPrior" and "cmdNext" followed by this name.
    int views = 1;
    QString arrowName = {};
  };

  explicit WorkList(Context& context);

  void arrange(const QString& name, const Head& head);
  /// What the list is made of from now on.
  void setList(const QString& gridName, const TablePtr& fields, std::vector<SortKey> order,
               const std::vector<Column>& columns, const QString& emptyText);
  /// The first column, whose picture opens the row menu.
  Column menuColumn(const QString& caption, PerRow<QIcon> picture, PerRow<QString> toolTip = {});

  /// Counted from 0.
  int view() const { return view_; }
  /// Reads the rows of a view and shows them from the top, in the list's own order.
  void showView(int view);

  Session& session() const { return context_.session(); }
  const AnyCursor& rows() const { return rows_; }

  virtual QString heading() const = 0;
  virtual std::vector<Record> read() = 0;
  /// The line below the heading.
  virtual QString summarize(const std::vector<Record>& rows) = 0;
  /// Of the current row; 0 for none.
  virtual qint64 customer() const;
  virtual void open();
  /// Adds the list's own entries to "Öffnen", SMS, e-mail and call.
  virtual void extendMenu(Menu&) {}
  virtual void reportUnknownCustomer() {}

 private:
  void step(int views);
  void sort(const HeaderClick& click);
  void gridpop();

  Context& context_;
  Grid* grid_;
  Label* summary_;
  AnyCursor rows_;
  std::vector<SortKey> order_;
  std::vector<Sorting> sortings_;
  std::optional<HeaderClick> sorted_;
  int views_ = 1;
  int view_ = 0;
  /// The direction of the last step that went beyond the views, else 0.
  int bumped_ = 0;
};

/// "1 Auftrag", "7 Aufträge".
QString counted(size_t count, const QString& one, const QString& several);
/// The parts of a summary line.
QString summaryOf(const QStringList& parts);

template <class T>
std::vector<Record> asRecords(const Rows<T>& rows) {
  return {rows.begin(), rows.end()};
}

}  // namespace launcher
