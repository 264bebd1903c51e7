/*
 * Creates and lists the picture records of a control's eyes and brings in the files that the
 * camera program left behind. A picture's file name contains the number its record receives on
 * insertion, so newPicture stores the record first and names the file afterwards.
 * importCameraPictures builds on that: it asks newPicture for the record, copies the file to the
 * path the record names, and only then clears the source.
 */
#include "contactlenses/control/rules/control_pictures.h"

#include "core/clock.h"
#include "core/files.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/variants.h"
#include "data/assignments.h"

namespace contactlenses {
namespace {}  // namespace

// Spaces are removed, then the number is filled with zeros to six places or cut to its last six:
// "42" gives "000042", "1234567" gives "234567".
QString pictureFileName(qint64 kd_nr, qint64 lf_nr, const QString& cam_num, const QString& extension) {
  const QString number = QString(cam_num).remove(' ');
  return QString("%1_%2_%3%4").arg(kd_nr).arg(lf_nr).arg(number.rightJustified(6, '0').right(6), extension);
}

// Values of picBezug other than 1 and 2 fall back to the control's own pictures. The side is
// required in all cases.
Rows<Prtpic> eyePictures(const Session& session, const Record& control, Side side, int picBezug) {
  Condition scope = Prtpic::cont_nr == control[Prtkontrl::cont_nr].trimmed();
  if (picBezug == 1) scope = Prtpic::kd_nr == control[Prtkontrl::kd_nr];
  if (picBezug == 2) scope = Prtpic::lf_nr == control[Prtkontrl::lf_nr];
  return session.rows<Prtpic>(scope && Prtpic::c_reli == sideLetter(side)).orderBy({Prtpic::recid}).all();
}

Row<Prtpic> newPicture(Session& session, const Record& control, Side side, const QString& extension,
                       const QString& text, const QString& folder) {
  // Insert and update belong together: without the transaction, a failure between them could leave
  // a record with no file name.
  Transaction transaction{session};
  Row<Prtpic> picture{Prtpic::kd_nr.to(control[Prtkontrl::kd_nr]),
                      Prtpic::lf_nr.to(control[Prtkontrl::lf_nr]),
                      Prtpic::filiale.to(oSettings.ShopNumber),
                      Prtpic::cont_nr.to(control[Prtkontrl::cont_nr].trimmed()),
                      Prtpic::name.to(control[Prtkontrl::name]),
                      Prtpic::gebdat.to(control[Prtkontrl::gebdat]),
                      Prtpic::auftrdate.to(control[Prtkontrl::auftrdate]),
                      Prtpic::c_reli.to(sideLetter(side)),
                      Prtpic::bilddate.to(today()),
                      Prtpic::bildtime.to(timeText()),
                      Prtpic::bildtext.to(text)};
  picture.assign(changeStamp("N"));
  // The row is replaced by the stored one because the picture number read below comes from it.
  picture = session.insert(picture);
  const QString file =
      pictureFileName(control[Prtkontrl::kd_nr], control[Prtkontrl::lf_nr], picture[Prtpic::cam_num], extension);
  session.update(picture.set(Prtpic::bildname, folder + file));
  transaction.commit();
  return picture;
}

bool camerasStartedWithTarget() { return isFirm("HELMQUIR", "GUSTRELL", "YOL", "CASTELO"); }

int importCameraPictures(Session& session, const Record& control, Side side, const QString& cameraFolder) {
  int imported = 0;
  // Gaps are allowed: a missing number is skipped and the later ones are still tried.
  for (int number = 0; number <= 6; ++number) {
    const std::optional<Folder::Entry> source =
        chosenFile(resolvePath(cameraFolder + QString("bilder\\final%1.bmp").arg(number)));
    if (!source || !source->folder.hasFile(source->name)) continue;
    const std::optional<Folder::Entry> textFile =
        chosenFile(resolvePath(cameraFolder + QString("bilder\\final%1.TXT").arg(number)));
    const std::optional<QByteArray> told = textFile ? textFile->folder.readIfThere(textFile->name) : std::nullopt;
    // The text file is read as Windows-1252, which keeps umlauts intact; a picture without one
    // gets the fixed text.
    const QString text = told ? fromWindows1252(*told) : QString("Startvision");
    // Spans record and file copy, so the commit comes only after the file has been written.
    Transaction transaction{session};
    const Row<Prtpic> picture = newPicture(session, control, side, ".bmp", text);
    const std::optional<Folder::Entry> target = chosenFile(resolvePath(picture[Prtpic::bildname]), true);
    target->folder.write(target->name, source->folder.read(source->name));
    transaction.commit();
    // Removed only after the commit, so a picture whose import broke off earlier is still there
    // for the next attempt. Removing it also keeps that attempt from importing it twice.
    source->folder.remove(source->name);
    if (textFile) textFile->folder.remove(textFile->name);
    ++imported;
  }
  return imported;
}

}  // namespace contactlenses
