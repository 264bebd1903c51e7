#pragma once

#include <QTemporaryDir>

#include "core/paths.h"
#include "core/settings.h"
#include "data/session.h"
#include "support/test.h"

/// A complete installation in a temporary folder, opened as the program opens it: on workstation "PC1" of branch 1,
/// on Tuesday, 17.03.2026, at 10:00. Afterwards folders, settings and database are as if there had been no shop.
/// A setting that the program reads again must be changed with `oSettings.store`, not by assigning the member.
class TestShop {
 public:
  /// As delivered, or with the sample shop on top.
  enum Content { Empty, Sample };
  enum Storage { Container, Server };

  explicit TestShop(Content content = Sample, Storage storage = usualStorage());
  ~TestShop();

  /// The container; with ZELTO_TEST_SHOP=server in the environment a real PostgreSQL server, which is much slower.
  static Storage usualStorage();

  /// A file or folder below the installation's root; also a good place for a test's own files.
  QString path(const QString& name = {}) const;
  /// Goes on as "PC2" or "PC1", with that workstation's folder and settings. Only PC1 is a cash register.
  /// Open sessions stay valid.
  void switchTo(const QString& workstation);

  FixedClock clock;

 private:
  QTemporaryDir root_;
  Content content_;
  /// The shop's database on the test's server, if it has one.
  QString serverDatabase_;
};

/// A test on the sample shop.
class ShopTest : public testing::Test {
 protected:
  explicit ShopTest(TestShop::Content content = TestShop::Sample) : shop(content) {}

  TestShop shop;
  Session session;
};

/// A test on a shop that has just been installed.
class EmptyShopTest : public ShopTest {
 protected:
  EmptyShopTest() : ShopTest(TestShop::Empty) {}
};
