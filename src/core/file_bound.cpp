#include "core/file_bound.h"

#include <QFile>

#include "core/error.h"
#include "core/file_failures.h"

using namespace file_failures;

QByteArray readOpenedFile(QFile& file, const QString& path, qint64 bound) {
  const auto refuse = [&](qint64 size) {
    throw Error(QString("Die Datei %1 ist %2 groß; eine Datei ihrer Art hat höchstens %3. Sie wird nicht gelesen. "
                        "Bitte ersetzen Sie sie durch ihre Sicherung oder entfernen Sie sie.")
                    .arg(native(path), sizeInWords(size), sizeInWords(bound)));
  };
  // The size that the disk tells only refuses and sizes the first piece: the memory is taken piece by piece, as far
  // as the file really goes, and what is answered holds no spare room, since callers keep what they read.
  const qint64 told = file.isSequential() ? -1 : file.size() - file.pos();
  if (told > bound) refuse(file.size());
  // A file whose size is told is read in one piece of that size and a byte more, which shows that it ends there.
  constexpr qint64 piece = qint64(1) << 20;
  qint64 next = told >= 0 ? told + 1 : piece;
  QByteArray content;
  for (;;) {
    const qsizetype at = content.size();
    content.resize(at + qsizetype(std::min(next, bound + 1 - at)));
    next = piece;
    const qint64 read = file.read(content.data() + at, content.size() - at);
    if (read < 0) throw Error(QString("Die Datei %1 kann nicht gelesen werden. %2").arg(native(path), causeOf(file)));
    content.resize(at + qsizetype(read));
    if (content.size() > bound) refuse(std::max<qint64>(file.size(), content.size()));
    if (read == 0) {
      content.squeeze();
      return content;
    }
  }
}
