#pragma once
// The two data modules: every connection, working copy and data source the
// screens use, created once at start-up and kept until the program ends.
#include "base/Error.h"
#include "data/Catalogue.h"
#include "data/ClientDataset.h"
#include "data/Connection.h"

#include <QHash>
#include <QObject>
#include <functional>

struct SuiteSettings;

// Main data module: suite, fiscal and manual connections and their datasets.
// Creating it sets the locations and opens nothing.
class TDM : public QObject {
    Q_OBJECT
public:
    TDM(const SuiteSettings& settings, const QString& workingFolder, QObject* parent = nullptr);
    ~TDM() override;

    Connection* SQLConnection1;   // suite database ("IBConnection")
    Connection* SQLConnection2;   // fiscal database ("TALVEXA")
    Connection* SQLConTutorial;   // manual database ("IBConnectionTutorial")
    Query SQLQuery1;              // suite
    Query SQLQuery2;              // fiscal
    Query SQLQueryTutorial;       // manual

    ClientDataset* Componentes;
    ClientDataset* CompNome;
    ClientDataset* ESTLOTE;
    ClientDataset* Fabric;
    ClientDataset* NomeCie;
    ClientDataset* GrupoPreco;
    ClientDataset* Familias;
    ClientDataset* Unidades;
    ClientDataset* TipoRec;
    ClientDataset* Usuarios;
    ClientDataset* Estacoes;
    ClientDataset* Ensaios;
    ClientDataset* Tutorial;
    ClientDataset* Produto;

    ClientDataset* dataset(const QString& clientDataset) const;  // nullptr when unknown
    DataSource* dataSource(const QString& name) const;           // "DS_Componentes", ...

    // The suite's default select of a dataset (its catalogue text).
    static QString defaultSelect(const QString& clientDataset);

private:
    ClientDataset* make(const QString& clientDataset);
    QHash<QString, ClientDataset*> m_datasets;
    QHash<QString, DataSource*> m_sources;
};

// Thrown by TDM2 when the suite database cannot be reached; message() is the
// complete text the user must see before the program stops.
class ConnectionFailure : public NorvideError {
public:
    explicit ConnectionFailure(const QString& message) : NorvideError(message) {}
};

// Second data module: connects to the suite database at creation, or throws
// ConnectionFailure.
class TDM2 : public QObject {
    Q_OBJECT
public:
    TDM2(const SuiteSettings& settings, const QString& workingFolder, QObject* parent = nullptr);
    ~TDM2() override;

    Connection* SQLConnection1;  // suite database ("BorvDados")
    ClientDataset* Listas;
};

// Both modules take the client library from the working folder's
// CaminhoGDS.txt when it names a folder.
void ConfigureClientLibrary(const QString& workingFolder);
