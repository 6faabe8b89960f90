/*
 * Picks a fixed sentence for two result codes, otherwise the connection's latest message, or the
 * code's generic text without a connection.
 */
#include "engine/prefs/SqliteSupport.h"

namespace mb::sqlite {

std::string ErrorText(sqlite3* db, int code) {
  switch (code) {
    case SQLITE_READONLY_DBMOVED:
      return "the file was moved or deleted while the game was running";
    case SQLITE_FULL:
      return "the disk is full";
    default:
      break;
  }
  if (db) return sqlite3_errmsg(db);
  return sqlite3_errstr(code);
}

}  // namespace mb::sqlite
