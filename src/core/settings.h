#pragma once

#include <QString>
#include <array>
#include <type_traits>

#include "core/decimal.h"

/// This workstation's configuration: a typed member for each INI key, named like it. Each is declared once, in one of
/// the three lists included below:
///
///   SECTION(file, name)            where the following keys lie
///   SETTING(type, name[, value])   QString, int, Decimal or bool ("1"); a missing key gives the value, else empty
///   BOUNDED(type, name, low, high) an int or Decimal that is empty or lies from low to high
///   RATE(name)                     a percentage from 0 to 100 that must be there
///   SWITCH(name)                   a bool that is on unless its text is empty or begins with "0"
///   LOGICAL(name)                  a bool that is "1" or "0"; empty or missing is off, any other text is refused
///   SECRET(name)                   a text that is plain in the member and sealed in the file
///   HASHED(name)                   a password of which member and file hold the hash
///
/// Assigning a member changes it until it is read again; `store` also writes its file. core/setting_keys.h gives access
/// by name.
struct Settings {
#define SECTION(file, name)
#define SETTING(Type, name, ...) Type name{__VA_ARGS__};
#define BOUNDED(Type, name, low, high) Type name{};
#define RATE(name) Decimal name;
#define SWITCH(name) bool name = false;
#define LOGICAL(name) bool name = false;
#define SECRET(name) QString name;
#define HASHED(name) QString name;
#include "core/local_settings.inc"
#include "core/main_settings.inc"
#include "core/session_settings.inc"
#undef SECTION
#undef SETTING
#undef BOUNDED
#undef RATE
#undef SWITCH
#undef LOGICAL
#undef SECRET
#undef HASHED

  /// A free position type of an order's account and the fields of the order that hold its sum.
  struct PositionType {
    const char* code;
    const char* shortNameField;
    const char* descriptionField;
    const char* amountField;
  };
  static constexpr std::array<PositionType, 8> aPos_Typ{{{"14", "refkurz", "refbez", "refrak"},
                                                         {"15", "arbkurz", "arbbez", "arbeit"},
                                                         {"16", "hankurz", "hanbez", "handel"},
                                                         {"17", "sonkurz", "sonbez", "sonsti"},
                                                         {"18", "kkkurz", "kkbez", "kk_za"},
                                                         {"19", "sbkurz", "sbbez", "kk_sb"},
                                                         {"20", "nlkurz", "nlbez", "nachl"},
                                                         {"21", "anzkurz", "anzbez", "anzhlg"}}};

  /// The default goods group of a free position type (14 to 21) in an order kind (1 to 3); 0 for any other.
  static int aGrpNummer(int positionType, int orderKind);

  struct StockDesk {
    /// The right key of a page of the stock desk. Pages are numbered like the stock kinds.
    static QString aPwKurz(int page);
  };
  static constexpr StockDesk oLager{};

  /// Reads every key; once, at the start. A rate or a bounded number out of its range is a Refusal that names file, key
  /// and value, here as at every later reading.
  void load();
  /// Reads every key again, but keeps `ShopNumber`.
  void ReadFromIni();

  // Each reads its section again.
  void DefaultsPCKassa() { readSection("DefaultsPCKassa"); }
  void DefaultsKassaBuch() { readSection("DefaultsKassaBuch"); }
  void DefaultsProtokol() { readSection("Protokol"); }

  /// Writes the key and sets the member: `oSettings.store(&Settings::Cylinder, 2)`. Throws Error when the file cannot
  /// be written; the member then stays.
  template <class V>
  void store(V Settings::*member, const std::type_identity_t<V>& value);

 private:
  void readSection(const QString& section);
};

extern Settings oSettings;

/// Throws Error, naming the file and the first key missing, when the main file or the workstation's file is missing,
/// unreadable, cut or otherwise damaged (see core/start_files.h): booking on with the built-in values would go wrong
/// without a word. The same for the installation's key, without which no sealed setting can be read.
void checkSettingsFiles();

/// Reads one key again, which another workstation may have changed, and answers its member.
template <class V>
V oSettingSeek(V Settings::*member);
/// The same, but a key that its file lacks, or holds empty where `value` is not, is first written with `value`, so
/// that the shop finds it there to change.
template <class V>
V oSettingSeekWritten(V Settings::*member, const std::type_identity_t<V>& value);
