#include "frame/controls/folder_browser.h"

#include <QStringDecoder>

#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/pictures.h"

FolderBrowser::FolderBrowser(const QString& folder) : folder_(folder) { setOpenLinks(false); }

void FolderBrowser::showPage(const QString& file) {
  const QByteArray page = readFile(file);
  folder_ = folderPathOf(file);
  QStringDecoder decoder = QStringDecoder::decoderForHtml(page);
  setHtml(decoder.isValid() ? decoder.decode(page) : QString::fromUtf8(page));
}

QVariant FolderBrowser::loadResource(int type, const QUrl& name) {
  if (folder_.isEmpty() || !name.isRelative() || name.path().isEmpty()) return {};
  try {
    const QString path = pathWithin(folder_, name.path());
    if (type == QTextDocument::ImageResource) return readPicture(path);
    if (type == QTextDocument::StyleSheetResource) return QString::fromUtf8(readFile(path, FileBound::layout));
  } catch (const Error&) {
    // A page shows what it can: a name that leads out of its folder, a link or no file is left out.
  }
  return {};
}
