/*
 * Shows one catalogue article read-only, found by its record number. The constructor looks the
 * article up and builds all controls on a working list of that single row; Init then decides
 * whether the window may open. The data sheet is looked up only when its button is pressed.
 */
#include <QLabel>
#include <QPixmap>

#include "contactlenses/lenschoice/rules/data_sheets.h"
#include "core/error.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/pictures.h"
#include "core/shop_folders.h"
#include "data/tables/stock/clartik.h"
#include "frame/contracts/contactlenses.h"
#include "frame/contracts/printing.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/ui.h"
#include "frame/windows.h"

namespace contactlenses {
namespace {

/// One article of the contact-lens catalogue, to look at: names, lens values, price, picture and data sheet.
class ArticleViewWindow : public Form {
 public:
  // An unknown record number still gets an empty row, so that the controls have something to bind
  // to; Init refuses the window afterwards.
  explicit ArticleViewWindow(const windows::ArticleViewArguments& arguments)
      : Form({.name = "wClartikView", .caption = "Kontaktlinsen-Artikel"}),
        found_(session().findRecno<Clartik>(arguments.nrecno)),
        article_(workingList<Clartik>({found_.value_or(Row<Clartik>())})) {
    using C = Clartik;
    // Zero characters leave the box at its own width.
    const auto shown = [this](const FieldInfo& field, int chars = 0) {
      TextBox* box = ui::display(article_, field);
      return chars ? box->chars(chars) : box;
    };
    auto* names = ui::fields({{"Hersteller", shown(C::handler)},
                              {"Artikel", shown(C::artikel)->wide()},
                              {"Bezeichnung", shown(C::bez)->wide()},
                              {"Linsenart", shown(C::clart)}});
    auto* values = ui::table({{"BC", shown(C::bas1, 6), "BC 2", shown(C::bas2, 6), "Ø", shown(C::dur, 6)},
                              {"Sph", shown(C::sta, 6), "Cyl", shown(C::cyl, 6), "Achse", shown(C::ax, 6)},
                              {"Add", shown(C::add, 6), "Exz.", shown(C::exc, 6), "Prisma", shown(C::prisma, 6)},
                              {"Material", ui::spanning(3, shown(C::mat))},
                              {"Farbe", ui::spanning(3, shown(C::farbe))}});
    auto* price = ui::fields({{"Preis", ui::display(article_, C::vk_preis)}, {"Einheit", shown(C::einheit)}});
    auto* sheet = ui::button("cmdDatenblatt", "Datenblatt", [this] { showDataSheet(); })->withIcon("file-earmark-pdf");
    // Only a blank name disables the button; whether the file is there shows on the click.
    ui::enabledWhen(sheet, [this] { return !article_[Clartik::pdffile].trimmed().isEmpty(); });
    setContent(ui::row({ui::column({ui::group("Artikel", names), ui::group("Linsenwerte", values),
                                    ui::group("Preis", price), ui::row({sheet, ui::stretch()})}),
                        ui::group("Bild", picture())}));
    setbuttons({{Cmd::Close, "zurück", "Fenster verlassen"}});
  }

 private:
  bool Init() override {
    // The comma operator gives the warning first and then returns false.
    if (!found_) return warn("Der Artikel wurde im Kontaktlinsen-Katalog nicht gefunden."), false;
    return true;
  }

  // Called while the constructor builds the content, so article_ must already hold its row.
  // Without a usable picture the label keeps its text "kein Bild".
  QWidget* picture() const {
    auto* view = new QLabel("kein Bild");
    view->setObjectName("imgArtikel");
    view->setAlignment(Qt::AlignCenter);
    view->setMinimumSize(240, 200);
    const QString file = article_[Clartik::bmpfile].trimmed();
    if (file.isEmpty()) return view;
    try {
      const QPixmap image = QPixmap::fromImage(readPicture(programFolder(), file));
      // Fits the picture into the frame without distorting it: 480 by 200 becomes 240 by 100.
      if (!image.isNull()) view->setPixmap(image.scaled(240, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } catch (const Error&) {
      // A name that leads out of the program folder shows no picture.
    }
    return view;
  }

  /// Shown, never run; one that is not in its folder is missing.
  void showDataSheet() {
    const QString name = article_[Clartik::pdffile];
    const std::optional<Folder::Entry> sheet = dataSheet(name);
    // An empty result covers a blank name, a name outside the folder and a file that is not there.
    if (!sheet) return warn(QString(FILENOTEXIST_LOC) + " " + dataSheetShownPath(name));
    DoForm(windows::tsviewform, {*sheet});
  }

  // Must stay declared before article_, whose initialiser reads it. Empty when no article has the
  // record number.
  std::optional<Row<Clartik>> found_;
  Cursor<Clartik> article_;
};

// The record number of the first article, or 0 when the catalogue is empty.
windows::ArticleViewArguments firstArticle() {
  const auto first = Session().rows<Clartik>().first();
  return {first ? first->recno() : 0};
}

}  // namespace

REGISTER_WINDOW(ArticleViewWindow, windows::clartikview, firstArticle);

}  // namespace contactlenses
