#pragma once

#include <QStringList>

#include "core/decimal.h"
#include "data/tables/orders/side.h"
#include "frame/contracts/orders.h"
#include "frame/window_name.h"

namespace windows {

struct PracticeImportArguments {
  /// What is taken over: "STAMM" or "CAUFTRAG".
  QString table;
  qint64 filiale = 0;
  QString ImportFile;
};
/// Takes a customer or a contact-lens order over from the practice program PDS. Answers the customer's number.
inline constexpr WindowName<PracticeImportArguments, qint64> pds{"pds"};

struct EarlierDataArguments {
  int kind = 0;
  /// What the earlier data are found by: the customer's id, or a key of the order.
  QString value;
  QString caption;
};
/// Shows data that were kept in the shop's former program.
inline constexpr WindowName<EarlierDataArguments> allshow{"allshow"};

/// The customer's examinations in the Lintavo portal.
inline constexpr WindowName<CustomerOrder> lintavo_vc{"lintavo_vc"};

/// Each of these hands the customer to a device or to its program.
using HandOver = WindowName<CustomerOrder>;
inline constexpr HandOver autosystemstart{"autosystemstart"};
inline constexpr HandOver camerastart{"camerastart"};
inline constexpr HandOver cnxtstart{"cnxtstart"};
inline constexpr HandOver dikustart{"dikustart"};
inline constexpr HandOver harmonystart{"harmonystart"};
inline constexpr HandOver icomstart{"icomstart"};
inline constexpr HandOver kergraphstart{"kergraphstart"};
inline constexpr HandOver phoropterstart{"phoropterstart"};
inline constexpr HandOver visionixstart{"visionixstart"};
/// The keratograph's data sheet of the customer and his contact-lens order; without a customer, those of the desktop.
inline constexpr WindowName<CustomerOrder> keratron{"keratron"};

/// A refraction entry for a phoropter, as an objective or a subjective measurement.
struct EntryHandOver {
  QString refday_nr;
  bool subjective = false;
};
inline constexpr WindowName<EntryHandOver> createaph550{"createaph550"};
inline constexpr WindowName<EntryHandOver> createnidekrt6100{"createnidekrt6100"};
inline constexpr WindowName<EntryHandOver> createphoromat2000{"createphoromat2000"};
inline constexpr WindowName<EntryHandOver> createeyesuite{"createeyesuite"};

/// What the ESSIBox is given: a customer alone, or with the prescription of an order or a refraction entry.
struct EssiboxExport {
  /// "STAMM", "AUFTRAG", "CAUFTRAG" or "PRTREFDAY".
  QString source;
  /// The key of that record: a customer's or an order's number, or a refraction entry's key.
  QString number;
  /// With the prescription; a customer alone has none.
  bool withData = false;
};
inline constexpr WindowName<EssiboxExport> exportessibox{"exportessibox"};

struct CentringJob {
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
  /// The order's job in that system, if it has one.
  QString umsjob = {};
  /// The caller's session, whose cursors stand on the customer and the order with what is typed and not yet saved;
  /// without one the stored records are handed over.
  Session* session = nullptr;
};
/// These start a centring system for a spectacle order.
inline constexpr WindowName<CentringJob> voxstart{"voxstart"};
inline constexpr WindowName<CentringJob> visiofficestart{"visiofficestart"};
/// Writes the hand-over file of the visuReal family and starts the measuring program.
inline constexpr WindowName<CentringJob> visurealstart{"visurealstart"};

struct DeviceImport {
  /// What is read: a system, such as "ICOM", a kind of device, such as "MESSYSTEM", or "PRESENTORDER".
  QString system = {};
  OrderRef target = {};
  /// The caller's session, whose cursors stand on the target.
  Session* session = nullptr;
  /// With "PRESENTORDER": the order whose values are taken over.
  OrderRef source = {};
  /// The measurement, for a system that delivers files.
  QString file = {};
  /// In place of a file: the record of a measurement that is stored already.
  qint64 record = 0;
  /// With "REFPROTOKOL": the refraction entry whose values are taken over.
  QString refday_nr = {};
  /// With "ICOM": 1 for the stationary module, 2 for the mobile one, 0 when there is no choice.
  int module = 0;
};
/// These show what a device has measured and put the accepted values into the order, pending.
inline constexpr WindowName<DeviceImport> interfacestart{"interfacestart"};
inline constexpr WindowName<DeviceImport> icomdaten{"icomdaten"};
inline constexpr WindowName<DeviceImport> visioffice{"visioffice"};
/// These read a centring system's file, or the keratograph's data, into the order, and answer whether there were any.
inline constexpr WindowName<DeviceImport, bool> messysimport{"messysimport"};
inline constexpr WindowName<DeviceImport, bool> kergraphimport{"kergraphimport"};
/// The workstation's connections to its measuring devices.
inline constexpr WindowName<> setInterfaces{"setInterfaces"};

struct TakenValues {
  /// Whose values they are, such as "ICOM".
  QString system;
  QStringList lines;
};
/// Lists the values that an import has taken over.
inline constexpr WindowName<TakenValues> infoboard{"infoboard"};

/// One pair of a spectacle order, with its PDs and fitting heights as the order shows them, typed or stored.
struct TracerOrder {
  qint64 lf_nr = 0;
  Pair pair = Pair::First;
  Decimal r_pd = {}, l_pd = {};
  QString r_fth = {}, l_fth = {};
};
/// Draws the frame tracer's outlines of both lenses with the pair's centring marks over them, to check them. It
/// stores nothing.
inline constexpr WindowName<TracerOrder> xtracer{"xtracer"};

struct DeviceValueFile {
  /// 1 to 3: the desktop opens a window for each of the first three files, cascaded by this number.
  int slot = 1;
  /// The file's name in the folder `ComPortDataPath`.
  QString file = {};
};
/// Shows the values of a file that the COM-port server has left, and takes the prescription into the spectacle order
/// that the desktop shows, pending. It stays open until it is closed or has been left alone for 15 seconds.
inline constexpr WindowName<DeviceValueFile> ximport{"ximport"};

}  // namespace windows
