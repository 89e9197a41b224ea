#pragma once
// The host's shared database connection: one per process, opened on first use from the
// database URL of the settings (DatabaseURL()). Lookup queries run through it.

#include <memory>

#include "sql/connection.h"

// The shared connection, opened when needed. Raises EDatabaseError when it cannot be opened.
ger::sql::Connection& SharedConnection();
// Replaces the shared connection (hosts and tests); nullptr closes it, and the next use opens
// the settings' database again. The lookup cache is emptied either way.
void SetSharedConnection(std::unique_ptr<ger::sql::Connection> connection);
