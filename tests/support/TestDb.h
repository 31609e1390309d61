#pragma once
// Throw-away databases for tests. db/create-databases (run by the CTest
// fixture create_test_databases) leaves templates in templatesDir(); each
// test works on its own copy, so tests never see each other's changes.
#include <QString>

namespace testdb {

// The source tree (db/ scripts, tests/data/catalogue.json).
QString sourceDir();
// Where the database templates are: suite, fiscal, tutorial, demo-suite,
// demo-fiscal (each <name>.fdb).
QString templatesDir();
// The private Firebird root made by db/create-databases.
QString fbRoot();

// Points the embedded engine at fbRoot() (FIREBIRD, unless already set) and
// picks the engine's lock folder by the same rule as db/create-databases.
// Call before the client library is first loaded; freshCopy() calls it.
void ensureEnvironment();

// Copies <templatesDir>/<templateName>.fdb to a new file in tempDir() and
// returns its absolute path. Throws std::runtime_error, with a text that
// says how to make the templates, when the template is missing.
QString freshCopy(const QString& templateName);

// A temporary folder for the whole test process, removed at exit.
QString tempDir();

}  // namespace testdb
