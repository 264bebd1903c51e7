/*
 * Turns numbered picture files into clickable labels laid out in columns. Each slot number leads
 * to a file and then to a scaled label; slots without a usable picture are left out. The link is
 * looked up at the click, not when the label is built. The click handlers hold a reference to the
 * context, which must therefore outlive the labels.
 */
#include "launcher/shell/windows/link_pictures.h"

#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "launcher/shell/windows/places.h"
#include "platform/opener.h"

namespace launcher {
namespace {

constexpr int perColumn = 4;
/// The one record that may name an operation in place of an address.
constexpr int actionRecord = 4;

// The patterns are tried in order and the first file present decides, even when its bytes yield no
// picture.
QPixmap pictureOf(int slot) {
  const Folder root = rootFolder();
  for (const char* pattern : {R"(logo\development\launcher%1bild.bmp)", R"(logo\launcher\launcher%1bild.jpg)",
                              R"(logo\launcher\launcher%1bild.bmp)"}) {
    if (const std::optional<QByteArray> bytes = root.readIfThere(QString(pattern).arg(slot))) {
      QPixmap picture;
      picture.loadFromData(*bytes);
      return picture;
    }
  }
  return {};
}

// Record 4 is ignored unless its text begins with one of the two words; other records open
// whatever is not empty.
void bildclick(Context& context, int record) {
  const QString link = entryByNumber(context.session(), Popdat::internet, record).trimmed();
  if (record == actionRecord && beginsWith(link, u"THIS")) {
    runOperation(link, context);
  } else if (record == actionRecord ? beginsWith(link, u"WWW") : !link.isEmpty()) {
    openAddress(link);
  }
}

QWidget* linkPicture(Context& context, int slot) {
  const QPixmap picture = pictureOf(slot);
  if (picture.isNull()) return nullptr;
  // Bounding the room by the picture keeps small ones from being enlarged: 50 by 200 gets 50 by 96
  // and ends as 24 by 96.
  const QSize room = slot <= 2 ? QSize(260, 110) : QSize(96, 96);
  Label* label = ui::label()->named(QString("Image%1").arg(slot))->aligned(Qt::AlignCenter);
  label->setPixmap(picture.scaled(room.boundedTo(picture.size()), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  label->setCursor(Qt::PointingHandCursor);
  // Pictures 7 to 10 stand beside 3 to 6 and share their links.
  ui::onClick(label, [&context, record = slot > 6 ? slot - perColumn : slot] { bildclick(context, record); });
  return label;
}

}  // namespace

QWidget* linkPictures(Context& context, int first, int last) {
  std::vector<ui::Item> columns;
  for (int top = first; top <= last; top += perColumn) {
    std::vector<ui::Item> pictures;
    for (int slot = top; slot < top + perColumn && slot <= last; ++slot) {
      if (QWidget* picture = linkPicture(context, slot)) pictures.push_back(picture);
    }
    // Later slots go in front: for 3 to 10, the column 7 to 10 stands left of 3 to 6.
    if (!pictures.empty()) columns.insert(columns.begin(), ui::column(pictures));
  }
  return columns.empty() ? nullptr : ui::group({}, ui::row(columns));
}

REGISTER_OPERATION("szkrechner", [](Context&) { DoForm("szkrechner"); });

}  // namespace launcher
