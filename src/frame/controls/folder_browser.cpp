/*
 * Shows HTML pages whose pictures and style sheets are read through a `Folder`. `showPage` sets
 * the folder, and `loadResource` answers from it whenever the document asks for a resource.
 */
#include "frame/controls/folder_browser.h"

#include <QDir>
#include <QStringDecoder>

#include "core/error.h"
#include "core/paths.h"
#include "core/pictures.h"

FolderBrowser::FolderBrowser(std::optional<Folder> folder) : folder_(std::move(folder)) { setOpenLinks(false); }

void FolderBrowser::showPage(const Folder& folder, const QString& name) {
  const QByteArray page = folder.read(name);
  const QString within = folderPathOf(name);
  // Set before `setHtml`, since laying out the page may already call `loadResource`, which would
  // otherwise look in the previous page's folder.
  folder_ = within == "." ? std::optional(folder) : folder.folder(within);
  QStringDecoder decoder = QStringDecoder::decoderForHtml(page);
  setHtml(decoder.isValid() ? decoder.decode(page) : QString::fromUtf8(page));
}

QVariant FolderBrowser::loadResource(int type, const QUrl& name) {
  const QString path = name.path();
  if (!folder_ || !name.isRelative() || path.isEmpty()) return {};
  // A page shows what it can: a name that leads out of its folder, a link or no file is left out.
  if ((QDir::cleanPath("./" + path) + '/').startsWith("../") || QDir::isAbsolutePath(path)) return {};
  // A resource that cannot be read yields an empty result, and the rest of the page still appears.
  try {
    if (type == QTextDocument::ImageResource) return readPicture(*folder_, path);
    if (type == QTextDocument::StyleSheetResource) return QString::fromUtf8(folder_->read(path, FileBound::layout));
  } catch (const Error&) {
  }
  return {};
}
