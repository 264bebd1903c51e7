# The Debian packages behind these are listed in scripts/packages.txt.
find_package(Qt6 6.4 REQUIRED COMPONENTS
  Core Gui Widgets Sql PrintSupport Network Xml Svg Pdf Charts SerialPort Test Multimedia MultimediaWidgets)
find_package(CURL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(GTest REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(Sodium REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(PQ REQUIRED IMPORTED_TARGET libpq)
