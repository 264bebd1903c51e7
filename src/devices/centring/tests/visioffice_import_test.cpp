/*
 * Checks the Visioffice window both ways it is used: on a measured file that can be taken over
 * into the order, and on measurements stored in a table that may not exist. The fixture fills the
 * order with a PD and heights and writes the file; each test registers its answers and looks at
 * dialogs before opening the window. What is taken over stays pending in the session.
 */
#include "core/files.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/tables/orders/auftrag.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"

namespace devices {
namespace {

constexpr OrderRef shownOrder{OrderKind::Spectacles, 100009};

// Decimal comma and point, a plus sign and differing numbers of decimals are mixed, so reading has
// to cope with all of them. DBL and PANTO have one value instead of a pair.
const QByteArray measured =
    "_PMSJOB=100001\r\nMODEL=VISIOFFICE 2\r\nSPH=-1,25;+0,75\r\nCYL=-0.50;-0.25\r\nAX=175;5\r\nADD=2.00;2.25\r\n"
    "IPD=31.5;32.0\r\nBVD=12.00;12.50\r\nHBOX=52.0;52.5\r\nDBL=18\r\nOCHT=22;23.5\r\nPANTO=8\r\n";

/// The desktop's session on a spectacle order with a PD and fitting heights of its own.
class VisiofficeWindow : public WindowTest {
 protected:
  VisiofficeWindow() {
    order.newseek(Auftrag::by_lf_nr, shownOrder.lf_nr);
    // These values differ from the file's, so keeping and replacing can be told apart; the PD and
    // the height also make the window ask before it overwrites.
    order.assign({Auftrag::r_pd.to(30), Auftrag::l_pd.to(30), Auftrag::r_fth.to("20,00"), Auftrag::r_sph.to(3)});
    file = dataPath("MeasureToPms_100001.oma");
    writeFileWhole(file, measured);
  }
  void open(const windows::DeviceImport& request, const std::function<void(Screen)>& look) {
    // Registered first, because the look has to run while the window is open, that is, during the
    // DoForm call in show.
    user.inDialog("visioffice", look);
    show(request);
  }
  void show(const windows::DeviceImport& request) {
    windows::DeviceImport arguments = request;
    arguments.system = "VISIOFFICE";
    arguments.target = shownOrder;
    arguments.session = &session;
    DoForm(windows::visioffice, arguments);
  }
  /// Takes the file over, with the preview's answer.
  void takeOver(const QString& preview) {
    open({.file = file}, [this, preview](Screen window) {
      // The click below opens the preview, so its answer must be registered before it.
      user.inDialog("dptpreview", [preview](Screen box) { box.click(preview); });
      window.click("übernehmen");
      // A cancelled preview leaves the window open for another try.
      if (window.isOpen()) window.close();
    });
  }
  /// The shop's own table of measurements, with a field of its own.
  TablePtr measurements() {
    const TablePtr table = std::make_shared<TableDef>(
        "visiofficedata", std::vector<FieldInfo>{FieldInfo::named("id", FieldType::Integer, 10),
                                                 FieldInfo::named("kd_nr", FieldType::Integer, 10),
                                                 FieldInfo::named("lf_nr", FieldType::Integer, 10),
                                                 FieldInfo::named("messdatum", FieldType::Date),
                                                 FieldInfo::named("fassung", FieldType::Text, 40)});
    session.database().createTable(table);
    return table;
  }
  qint64 store(const TablePtr& table, int id, QDate date, const QString& frame) {
    Record record(table);
    record.setValue("id", id);
    record.setValue("kd_nr", 100001);
    record.setValue("lf_nr", shownOrder.lf_nr);
    record.setValue("messdatum", date);
    record.setValue("fassung", frame);
    // The record number is handed back so that a test can ask for this very measurement.
    return session.insertRecord(record).recno();
  }

  const Cursor<Auftrag> order = session.fileselect<Auftrag>();
  QString file;
};

TEST_F(VisiofficeWindow, ShowsTheFileAndTakesRefractionPdAndHeightsAfterTheQuestion) {
  user.willAnswer("Ja");
  open({.file = file}, [this](Screen window) {
    user.inDialog("dptpreview", [](Screen preview) {
      EXPECT_EQ(preview.text("lnR_sph"), "-1,25");
      preview.click("übernehmen");
    });
    window.picture("visioffice");
    EXPECT_EQ(window.text("R_Sphäre"), "-1,25");
    EXPECT_EQ(window.text("L_PD"), "32,00");
    // The file's 23.5 is shown with a comma and two decimals, and the height reaches the order in
    // that form as text, whereas the PD is stored as a number.
    EXPECT_EQ(window.text("L_Einschleifhöhe"), "23,50");
    EXPECT_THAT(window.texts(), HasText("VISIOFFICE 2"));
    window.click("übernehmen");
  });
  EXPECT_THAT(user.told(), HasText("sind bereits PD oder Einschleifhöhen eingetragen"));
  EXPECT_EQ(order[Auftrag::r_sph], -1.25_dec);
  EXPECT_EQ(order[Auftrag::l_add], 2.25_dec);
  EXPECT_EQ(order[Auftrag::r_pd], 31.5_dec);
  EXPECT_EQ(order[Auftrag::l_fth], "23,50");
  EXPECT_TRUE(session.hasChanges()) << "pending until the desktop saves";
}

TEST_F(VisiofficeWindow, NoKeepsTheOrdersPdAndAnEmptyOrderIsNotAsked) {
  user.willAnswer("Nein");
  takeOver("übernehmen");
  EXPECT_THAT(user.told(), HasText("überschrieben werden?"));
  EXPECT_EQ(order[Auftrag::r_sph], -1.25_dec);
  // "Nein" protects only PD and heights; the refraction is taken all the same.
  EXPECT_EQ(order[Auftrag::r_pd], 30);
  EXPECT_EQ(order[Auftrag::r_fth], "20,00");

  // All four fields have to be emptied, since a PD or a height left in the order would bring the
  // question back.
  order.assign({Auftrag::r_pd.to(0), Auftrag::l_pd.to(0), Auftrag::r_fth.to(""), Auftrag::l_fth.to("")});
  takeOver("Abbrechen");
  EXPECT_EQ(order[Auftrag::r_pd], 0) << "a cancelled preview takes nothing";
  takeOver("übernehmen");
  // Covers both attempts since the order was emptied, the cancelled one and the completed one:
  // neither may ask.
  EXPECT_EQ(user.told(), "");
  EXPECT_EQ(order[Auftrag::r_fth], "22,00");
}

TEST_F(VisiofficeWindow, ShowsAStoredMeasurementOrSaysThatThereIsNone) {
  // With neither file nor record the window looks for a stored measurement. The two messages
  // separate a shop without the table from an order without an entry in it.
  show({});
  EXPECT_EQ(user.told(), "In diesem Geschäft werden keine VisiOffice-Messungen gespeichert.");

  const TablePtr table = measurements();
  show({});
  EXPECT_EQ(user.told(), "Zu diesem Auftrag ist keine VisiOffice-Messung gespeichert.");

  const qint64 first = store(table, 1, QDate(2026, 3, 1), "Titan");
  store(table, 2, QDate(2026, 3, 16), "Acetat");
  // Without a record number the later of the two measurements is shown, 16 March rather than 1
  // March.
  open({}, [](Screen window) {
    EXPECT_EQ(window.text("fassung"), "Acetat");
    EXPECT_EQ(window.text("messdatum"), "16.03.2026");
    window.close();
  });
  // The record number overrides that choice and brings up the older one. A stored measurement is
  // for viewing only, so the button to take it over is hidden.
  open({.record = first}, [](Screen window) {
    window.picture("visioffice_record");
    EXPECT_EQ(window.text("fassung"), "Titan");
    EXPECT_FALSE(window.isVisible("übernehmen"));
    window.close();
  });
}

}  // namespace
}  // namespace devices
