/*
 * Lets the user choose a catalogue article for each eye and set its values, and returns the result
 * to the caller. Choosing an article fills that side of a shared one-row working list and hands
 * the article's range key to the side's LensParameters, which work on the same list. The arrays
 * for both eyes use int(side) as index, with 0 for right and 1 for left. take() collects the taken
 * sides and finishes the dialog.
 */
#include "contactlenses/fitting/rules/session_lens_entry.h"
#include "contactlenses/fitting/rules/session_lens_fields.h"
#include "contactlenses/lenschoice/windows/lens_parameters.h"
#include "core/text.h"
#include "data/tables/contactlenses/prtanpday.h"
#include "data/tables/stock/clartik.h"
#include "frame/contracts/contactlenses.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace contactlenses {
namespace {

/// A catalogue lens for each eye, with its values within the article's delivery ranges. The window works on a copy of
/// the lenses and hands them back with the sides taken; the caller writes them into its session or order.
class CatalogueLensWindow : public Dialog<windows::CatalogueLenses> {
 public:
  explicit CatalogueLensWindow(const windows::CatalogueLensArguments& arguments)
      : Dialog({.name = "wLinsenew2", .caption = "Kontaktlinsen aus dem Katalog", .size = {1000, 620}}),
        record_(workingList<Prtanpday>({startingLenses(arguments)})) {
    const Choices articles = articleChoices();
    std::vector<ui::Item> sides;
    for (const Side side : bothSides) {
      const int eye = int(side);
      const QString suffix = sideLetter(side);
      parameters_[eye] = new LensParameters(session(), record_, side);
      articles_[eye] = ui::comboInput("cboArtikel" + suffix, articles)->chars(40);
      // Captures the side by value, since the handler runs long after the loop has ended.
      articles_[eye]->onChange([this, side] { chooseArticle(side, articles_[int(side)]->value().toInt()); });
      taken_[eye] = ui::checkInput("chkNimm" + suffix, "übernehmen");
      // The box can be ticked only while an article is chosen; the entry "kein Artikel" has the
      // value 0.
      taken_[eye]->enabledWhen([this, eye] { return articles_[eye]->value().toInt() > 0; });
      sides.push_back(ui::grow(ui::group(side == Side::Right ? "Rechte Linse" : "Linke Linse",
                                         ui::column({ui::row({articles_[eye], taken_[eye]}), parameters_[eye]}))));
    }
    hint_ = ui::label({}, Label::Look::Note);
    setContent(ui::column({ui::row(sides), hint_}));
    setbuttons({{Cmd::Okay, "übernehmen", "die gewählten Linsen übernehmen", [this] { take(); }},
                {Cmd::Back, "abbrechen", "nichts übernehmen"}});
    // Runs last, as it needs the controls of both sides and the hint label.
    openOn(Side::Right, arguments.companyid_r, arguments.articleid_r, arguments.preselected);
    openOn(Side::Left, arguments.companyid_l, arguments.articleid_l, arguments.preselected);
  }

 private:
  static Row<Prtanpday> startingLenses(const windows::CatalogueLensArguments& arguments) {
    Row<Prtanpday> lenses;
    // Without lenses from the caller the row starts empty; the customer number is set in either
    // case.
    if (arguments.lenses.tablePtr()) lenses.copyFrom(arguments.lenses);
    lenses.set(Prtanpday::kd_nr, arguments.kd_nr);
    return lenses;
  }

  Choices articleChoices() {
    // The value 0 stands for no article and is what chooseArticle and take() test against.
    Choices choices{{qint64(0), "kein Artikel"}};
    const auto rows = session().rows<Clartik>().orderBy({Clartik::handler, Clartik::artikel, Clartik::bez}).all();
    for (const auto& article : rows) {
      choices.push_back({article[Clartik::art_nr], joinFilled({article[Clartik::handler], article[Clartik::bez]})});
    }
    return choices;
  }

  /// A side given by its portal identity opens on that article, else on the preselected one.
  void openOn(Side side, const QString& company, const QString& article, qint64 preselected) {
    // Both parts of the identity are needed; with one of them blank the preselected article is
    // used.
    if (!isBlank(company) && !isBlank(article)) {
      const auto found =
          session().find<Clartik>(Clartik::companyid.is(company.trimmed()) && Clartik::articleid.is(article.trimmed()));
      if (!found) {
        hint_->setText(
            QString("Der Artikel %1 / %2 steht nicht im Katalog.").arg(company.trimmed(), article.trimmed()));
        // An identity that is not in the catalogue leaves the side without an article; the
        // preselected one does not step in.
        return;
      }
      return select(side, (*found)[Clartik::art_nr]);
    }
    if (preselected > 0) select(side, preselected);
  }

  // Fills the side directly, so the result does not depend on setValue calling the change handler.
  void select(Side side, qint64 art_nr) {
    articles_[int(side)]->setValue(art_nr);
    chooseArticle(side, art_nr);
  }

  void chooseArticle(Side side, qint64 art_nr) {
    const int eye = int(side);
    const auto article = art_nr > 0 ? session().find<Clartik>(Clartik::art_nr == art_nr) : std::nullopt;
    // Remembers the article only if it was found, so a number missing from the catalogue counts as
    // none.
    chosen_[eye] = article ? art_nr : 0;
    // A chosen article is marked as taken at once; the user can still remove the tick.
    taken_[eye]->setChecked(bool(article));
    if (!article) return parameters_[eye]->setRangeKey(0);
    // The article's values go into the record of both lenses, which then becomes the single row of
    // the list again, so the other side's values are kept with it.
    Record lenses = record_.record();
    setfromclartik(lenses, *article, side);
    record_.setRecords({lenses});
    parameters_[eye]->setRangeKey((*article)[Clartik::kat_nr]);
    // Comes after setRangeKey, because the ranges belong to the key.
    parameters_[eye]->chooseFirstRange();
  }

  void take() {
    // Needs the tick as well as a found article, so a side whose tick was removed is left out.
    const bool right = chosen_[0] > 0 && taken_[0]->isChecked();
    const bool left = chosen_[1] > 0 && taken_[1]->isChecked();
    // Thrown before finish(), so no result is handed over.
    if (!right && !left) throw Refusal("Bitte für mindestens ein Auge einen Artikel wählen.");
    // The record holds both sides even when one is not taken, so the caller has to go by the
    // flags. With only the right lens taken they are 1 and 0, and articleLeft is 0.
    finish({.retvalrechts = right ? 1 : 0,
            .retvallinks = left ? 1 : 0,
            .lenses = record_.record(),
            .articleRight = right ? chosen_[0] : 0,
            .articleLeft = left ? chosen_[1] : 0});
  }

  Cursor<Prtanpday> record_;
  LensParameters* parameters_[2] = {};
  ComboBox* articles_[2] = {};
  CheckBox* taken_[2] = {};
  // Number of the article found for each eye, 0 for none; set by chooseArticle and read by take().
  qint64 chosen_[2] = {};
  Label* hint_ = nullptr;
};

windows::CatalogueLensArguments sample() { return {.kd_nr = 100001, .preselected = 1}; }

}  // namespace
}  // namespace contactlenses

// Two window identities share this class and its sample arguments.
REGISTER_WINDOW(contactlenses::CatalogueLensWindow, windows::linsenew2, contactlenses::sample);
REGISTER_WINDOW(contactlenses::CatalogueLensWindow, windows::linsenew2_dorvant, contactlenses::sample);
