/*
 * Reports the SQLite library in use at run time.
 */
#include "engine/SqliteVersion.h"

#include <sqlite3.h>

namespace engine {

std::string sqliteVersion() { return sqlite3_libversion(); }

} // namespace engine
