/*
 * Opens a named PostgreSQL connection and creates three tables in it; a failed open or statement
 * is only recorded as a test failure, so the caller gets a connection back either way.
 */
#include "support/zizo4_database.h"

#include <gtest/gtest.h>
#include <QSqlQuery>

QSqlDatabase zizo4Database(const ServerLogin& login, const QString& connection) {
  QSqlDatabase database = QSqlDatabase::addDatabase("QPSQL", connection);
  database.setHostName(login.host);
  database.setPort(login.port);
  database.setDatabaseName(login.database);
  database.setUserName(login.user);
  database.setPassword(login.password);
  EXPECT_TRUE(database.open());
  QSqlQuery query(database);
  // The statements carry no IF NOT EXISTS, so a database that already holds one of these tables
  // fails the test here.
  for (const char* sql :
       {"CREATE TABLE client (clientid bigint, clientno text, firstname text, lastname text, birthdate date, "
        "gender int, address1 text, postalcode text, city text, homephone text, workphone text)",
        "CREATE TABLE sessions (sessionid bigint, clientid bigint, createdate date)",
        "CREATE TABLE action (actionid bigint, sessionid bigint, createdate timestamp, description text, "
        "moduleid bigint, datafmtcodestd int, datafmtcodepriv int, publicdata bytea, privatedata bytea)"})
    EXPECT_TRUE(query.exec(sql)) << sql;
  return database;
}
