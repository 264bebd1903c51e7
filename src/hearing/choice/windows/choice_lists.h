#pragma once

#include <QWidget>

#include "data/session.h"
#include "data/tables/stock/hgartik.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/otoartik.h"
#include "hearing/choice/rules/choice_lists.h"

class ComboBox;
class Grid;
class TextBox;

namespace hearing {

/// The three lists of the choice window, with their filters and search. Only one of them is shown.
class ChoiceLists : public QWidget {
 public:
  enum class Page { Stock, HearingAids, EarMoulds };

  ChoiceLists(Session& session, bool filtersShown);

  Page page() const { return page_; }
  bool fullCatalogue() const { return fullCatalogue_; }
  void show(Page page, bool fullCatalogue);
  /// Runs when another row becomes current, or another list is shown.
  void onRowChanged(std::function<void()> handler) { rowChanged_ = std::move(handler); }

  const Cursor<Hggeraet> devices;
  const Cursor<Hgartik> hearingAids;
  const Cursor<Otoartik> earMoulds;
  /// The current row of the shown list; on no record when it is empty.
  const AnyCursor& current() const;
  /// The technical data of the current device or hearing aid.
  QString technicalDataText() const;

 private:
  QWidget* filterRow();
  QWidget* searchRow();
  Grid* stockList();
  Grid* catalogueList();
  Grid* earMouldList();
  void applyFilter();
  /// Between the list and the pictures of the catalogue articles.
  void switchLayout();
  void chooseSupplier();
  void search();
  bool seekDevice(const QString& text);
  void showDataSheet(const QString& file);
  void rowChanged();

  Session& session_;
  Page page_ = Page::Stock;
  bool fullCatalogue_ = false;
  bool pictures_ = false;
  ChoiceFilter filter_;
  ComboBox* supplier_ = nullptr;
  ComboBox* kind_ = nullptr;
  ComboBox* model_ = nullptr;
  ComboBox* seekBy_ = nullptr;
  TextBox* seekValue_ = nullptr;
  Grid* lists_[3] = {};
  std::function<void()> rowChanged_;
};

}  // namespace hearing
