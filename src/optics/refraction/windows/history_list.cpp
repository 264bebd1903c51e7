/*
 * Fills a grid with a customer's refraction history. The rows live in a working list that the grid
 * shows and that showrefrakliste replaces as a whole; the chosen line is that list's current row.
 */
#include "optics/refraction/windows/history_list.h"

namespace optics {
namespace {

/// Blanks as wide as digits keep the values of the lines below each other.
GridColumn eyeColumn(const QString& caption, Field<Currefliste, QString> field) {
  // The first character of the stored text is dropped, then blanks and hyphens are exchanged. "
  // -1,25 -0,50" becomes "−1,25", a figure space and "−0,50".
  constexpr QChar figureSpace(0x2007), minus(0x2212);
  return {.caption = caption,
          .value = [=](const Record& line) { return line[field].mid(1).replace(' ', figureSpace).replace('-', minus); },
          .chars = 30,
          .alignment = Qt::AlignRight | Qt::AlignVCenter,
          .toolTip = QString("Sphäre, Zylinder, Achse, Addition, Visus")};
}

}  // namespace

HistoryList::HistoryList(Session& host) : Grid("grdRefrakListe"), host_(host) {
  using L = Currefliste;
  setSource(lines_, {{.caption = "Datum", .field = L::feld01, .chars = 10},
                     {.caption = "Art", .field = L::feld02, .chars = 9, .stretch = true},
                     {.caption = "Methode", .field = L::feld03, .chars = 9, .stretch = true},
                     eyeColumn("rechts", L::feld04),
                     eyeColumn("links", L::feld05),
                     {.caption = "Refraktion", .field = L::feld06, .chars = 10, .stretch = true}});
  setEmptyText("Keine Refraktionen");
}

void HistoryList::showrefrakliste(qint64 kd_nr, std::optional<CylinderNotation> notation) {
  try {
    // Pending entries are stored before the history is read, so that new values can appear in it.
    if (const AnyCursor entries = host_.fileselect<Prtrefday>(); entries.hasChanges()) entries.newtableupdate();
  } catch (const Error&) {
    // The changes stay pending, and the host's own save tells the user.
  }
  // Runs even if storing failed, so the list is filled either way.
  lines_.setRows(refractionHistory(host_, kd_nr, notation));
}

void HistoryList::choose(const QString& refday_nr) { lines_.locate(Currefliste::refday_nr == refday_nr); }

}  // namespace optics
