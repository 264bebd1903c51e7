#pragma once

#include "data/session.h"
#include "data/tables/contactlenses/prtkontrl.h"
#include "data/tables/contactlenses/prtpic.h"
#include "data/tables/orders/side.h"

// The pictures of a control's eyes: records in `prtpic`, files in "..\cambild\" beside the program folder.

namespace contactlenses {

/// The folder of the pictures, as records store it.
inline constexpr char pictureFolder[] = "..\\cambild\\";

/// "100001_1000001_000042.bmp": customer, order and picture number.
QString pictureFileName(qint64 kd_nr, qint64 lf_nr, const QString& cam_num, const QString& extension);
/// The pictures of an eye that a page lists: the customer's (1), the order's (2) or the control's (3), as appended.
Rows<Prtpic> eyePictures(const Session& session, const Record& control, Side side, int picBezug);

/// A new picture record of the control's eye, dated now, with its picture number, its file name in `folder` and that
/// text; stored.
Row<Prtpic> newPicture(Session& session, const Record& control, Side side, const QString& extension,
                       const QString& text, const QString& folder = pictureFolder);

/// The client codes whose camera program is started with the target file, or called through a status file.
bool camerasStartedWithTarget();

/// Takes the pictures that the camera program has left in its folder ("final0.bmp" to "final6.bmp", each perhaps with a
/// ".TXT"). A picture is removed there and counted only once its copy and its record are stored. Answers the count.
int importCameraPictures(Session& session, const Record& control, Side side, const QString& cameraFolder);

}  // namespace contactlenses
