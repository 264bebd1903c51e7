/*
 * Runs the scanning program and turns its picture into a BMP or JPEG file, optionally copying the
 * file's bytes into a table field. A scan goes through a BMP in either case; for a JPEG name,
 * bmp2jpg converts it and removes the BMP. The steps share `PictureFile` and `convert2jpg`, and a
 * step that returns false stops the later ones.
 */
#include "devices/scanner/rules/scanner.h"

#include <QFile>
#include <QImage>

#include "core/error.h"
#include "core/paths.h"
#include "core/pictures.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "platform/programs.h"

namespace devices {
namespace {

// Replaces the last occurrence, so "A.JPG/B.JPG" becomes "A.JPG/B.BMP". `from` must occur in the
// path.
QString replacedExtension(QString path, const QString& from, const QString& to) {
  return path.replace(path.lastIndexOf(from), from.size(), to);
}

}  // namespace

void Scanner::scan(Session& session) {
  PictureFile = PictureFile.trimmed().toUpper();
  convert2jpg = PictureFile.contains(".JPG");
  // From here on `PictureFile` names the BMP, also after a JPEG scan, so a caller sets it again
  // before reusing the object.
  if (convert2jpg) PictureFile = replacedExtension(PictureFile, ".JPG", ".BMP");
  lasterror = getpicturefromscanner(resolvePath(PictureFile)) ? 0 : -1;
  if (lasterror == 0 && convert2jpg && !bmp2jpg()) lasterror = -1;
  if (lasterror == 0 && !savetable.isEmpty() && !savefield.isEmpty()) writetotable(session);
}

/// The program writes a portable pixmap, which we keep as the BMP of that name.
bool Scanner::getpicturefromscanner(const QString& target) {
  const Folder temp = tempFolder();
  const QString scanned = temp.pathOf("scan.pnm");
  // A picture left by an earlier run must not pass for the new one if the program ends well
  // without writing.
  temp.remove("scan.pnm");
  try {
    const ProgramResult result = runProgram(
        {.file = oSettings.ScannerCommand.trimmed(), .arguments = {"--format=pnm", "--output-file", scanned}});
    if (result.exitCode != 0) return false;
  } catch (const Error&) {
    return false;
  }
  const QImage picture = readPicture(temp, "scan.pnm");
  temp.remove("scan.pnm");
  if (picture.isNull()) return false;
  const std::optional<Folder::Entry> file = chosenFile(target, true);
  return writePicture(file->folder, file->name, picture, "BMP");
}

bool Scanner::bmp2jpg() {
  const QString bmp = resolvePath(PictureFile);
  const QImage picture = readPicture(chosenFile(bmp), "BMP");
  if (picture.isNull()) return false;
  // 80 stays 80, while 0, -5 and 101 become 100.
  const int quality = JpgQuality <= 0 || JpgQuality > 100 ? 100 : JpgQuality;
  const std::optional<Folder::Entry> jpg = chosenFile(replacedExtension(bmp, ".BMP", ".JPG"), true);
  // The BMP is removed only once the JPEG is written, so a failed write keeps the picture.
  if (!writePicture(jpg->folder, jpg->name, picture, "JPEG", quality)) return false;
  if (const std::optional<Folder::Entry> file = chosenFile(bmp)) file->folder.remove(file->name);
  return true;
}

void Scanner::writetotable(Session& session) {
  const AnyCursor target = session.cursor(savetable);
  const FieldInfo* field = target.table().find(savefield);
  // Checked before the append, so an unknown field leaves no blank record behind. This throws and
  // does not set `lasterror`; the picture file already exists.
  if (!field) throw Refusal("Die Tabelle " + savetable + " hat kein Feld " + savefield + ".");
  if (appendintable) target.newappendblank();
  const QString file = convert2jpg ? replacedExtension(PictureFile, ".BMP", ".JPG") : PictureFile;
  target.setValue(*field, readChosenFile(resolvePath(file)));
}

}  // namespace devices
