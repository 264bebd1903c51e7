#include "core/held_file.h"

#include <QFile>
#include <QFileInfo>

#include "core/error.h"
#include "core/file_failures.h"
#include "core/folder.h"
#include "core/opened_folders.h"

using namespace file_failures;

HeldFile::HeldFile(const QString& path, const QStringList& endings, bool make) : path_(path) {
  int code = 0;
  const std::optional<Folder::Entry> entry = Folder::entryAt(path, make, &code);
  if (!entry && make)
    throw Error(QString("Das Verzeichnis %1 kann nicht angelegt werden.").arg(native(QFileInfo(path).path())));
  if (!entry) throw Error(QString("Die Datei %1 kann nicht geöffnet werden. %2").arg(native(path), causeOf(code)));
  folder_ = entry->folder.opened_;
  name_ = entry->name;
  if (!folder_->isPlain()) {
    for (const QString& ending : QStringList{QString()} + endings) {
      if (const QString target = folder_->linkTarget(name_ + ending); !target.isEmpty())
        refuseLink(path + ending, path + ending, target);
      if (const int refusal = folder_->refusalOf(name_ + ending); refusal != 0)
        fail("geöffnet", path + ending, refusal);
    }
  }
  if (QFile file; make && !folder_->open(file, name_, OpenedFolder::Open::New, code) && code != EEXIST)
    failWriting(path, code, 0);
  held_ = folder_->heldPathOf(name_);
}

HeldFile::~HeldFile() = default;

bool HeldFile::isFile() const { return folder_->isFile(name_); }

bool HeldFile::byHandle() const { return folder_->holdsByHandle(); }
