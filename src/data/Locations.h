#pragma once
// Where the databases and the database client library are.
#include <QString>

inline const QString kClientFolderFile = QStringLiteral("CaminhoGDS.txt");
// The suite database's fixed path on the central server.
inline const QString kSuiteDatabasePath = QStringLiteral("C:\\borvante\\dados\\borvante.bd");

// First line of CaminhoGDS.txt, at most 100 characters; "" when the file is
// absent or unreadable.
QString ReadClientFolderLine(const QString& caminhoGdsPath);

// The suite's rule: the folder named in CaminhoGDS.txt + "\" (when missing)
// + "GDS32.DLL"; "" (the platform's default library) when the file is absent
// or its first line empty.
QString ClientLibraryFromFolderFile(const QString& caminhoGdsPath);

// The client library to load on this platform for a folder line of
// CaminhoGDS.txt: "" means the system's default client. On Linux the folder
// holds libfbclient.so.2; on Windows fbclient.dll when present, else
// GDS32.DLL. A trailing "/" or "\" of the folder is accepted.
QString ClientLibraryPathForPlatform(const QString& folderLine);

// CentralServerAddress + ":C:\borvante\dados\borvante.bd", cut at 90.
QString SuiteLocation(const QString& centralServerAddress);

// A location without a server part (":path") opens the workstation's own
// copy embedded: workingFolder/dados/borvante.bd. Any other location is used
// as it is (a Linux server maps the fixed Windows path through an alias).
QString ResolveSuiteLocation(const QString& location, const QString& workingFolder);

// The message shown when the suite database cannot be reached at start-up.
QString ConnectionFailureMessage(const QString& centralServerAddress, const QString& errorClass,
                                 const QString& errorText);
