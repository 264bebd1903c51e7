#pragma once

#include <QTextBrowser>
#include <optional>

#include "core/folder.h"

/// A text browser that reads a page's pictures and style sheets from the page's folder, walked as every file of the
/// installation is, none above it: Qt's own would open a name of the page by its path, through whatever link or FIFO
/// stands there. A page set as text takes them from the folder that the browser was given, none where it was given
/// none.
class FolderBrowser : public QTextBrowser {
 public:
  explicit FolderBrowser(std::optional<Folder> folder = std::nullopt);

  /// Shows the web page of that name in the folder, whose pictures and style sheets come from the page's folder.
  void showPage(const Folder& folder, const QString& name);

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  std::optional<Folder> folder_;
};
