/*
 * Builds the two data modules at start-up. Each module configures the client library from the
 * working folder, creates its connections with the same suite parameters and their locations, and
 * creates its working copies from the catalogue. TDM routes each catalogue entry to the suite,
 * fiscal or manual connection by its database kind and registers it for look-up by name, with its
 * data source when the entry names one. TDM opens nothing. TDM2 holds a single list dataset and
 * attaches at construction, turning any failure into ConnectionFailure with the text the user must
 * see.
 */
#include "data/DM.h"

#include "base/Settings.h"
#include "data/Locations.h"

#include <QDir>

namespace {

// The suite's own database user; the suite's other programs use the same.
fb::ConnectParams suiteParams()
{
    fb::ConnectParams p;
    p.user = QStringLiteral("sysdba");
    p.password = QStringLiteral("rivertone");
    p.role = QStringLiteral("RoleName");
    // Every connection speaks WIN1252: without it a Unicode client receives
    // the raw bytes of columns without a character set and garbles accents.
    p.charset = QStringLiteral("WIN1252");
    // The dialect is stored on the attachment and used for every statement it prepares.
    p.dialect = 3;
    return p;
}

// A working copy set up from its catalogue entry, on its connection.
ClientDataset* makeDataset(const QString& name, Connection* connection, QObject* parent)
{
    const DatasetDef& entry = CatalogueEntry(name);
    auto* ds = new ClientDataset(name, parent);
    ds->setTableName(entry.table);
    ds->setUpdateMode(entry.updateMode);
    ds->setFieldDefs(entry.fields);
    ds->setCommandText(entry.defaultSelect);
    ds->setConnection(connection);
    return ds;
}

}  // namespace

void ConfigureClientLibrary(const QString& workingFolder)
{
    const QString folderLine = ReadClientFolderLine(QDir(workingFolder).filePath(QStringLiteral("CaminhoGDS.txt")));
    // The path is set only while no library is loaded. Once one is loaded it stays, so the second
    // module finds it loaded and leaves the path alone.
    if (!fb::Client::isLoaded())
        fb::Client::setLibraryPath(ClientLibraryPathForPlatform(folderLine));
}

TDM::TDM(const SuiteSettings& settings, const QString& workingFolder, QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("DM"));
    ConfigureClientLibrary(workingFolder);

    SQLConnection1 = new Connection(QStringLiteral("IBConnection"), this);
    SQLConnection1->setParams(suiteParams());
    SQLConnection2 = new Connection(QStringLiteral("TALVEXA"), this);
    SQLConnection2->setParams(suiteParams());
    SQLConTutorial = new Connection(QStringLiteral("IBConnectionTutorial"), this);
    SQLConTutorial->setParams(suiteParams());

    // Only the suite connection resolves its location against the working folder. The fiscal path
    // is taken from the settings as written, and the manual database is a file inside the working
    // folder.
    SQLConnection1->setLocation(ResolveSuiteLocation(SuiteLocation(settings.centralServerAddress), workingFolder));
    SQLConnection2->setLocation(settings.fiscalDatabasePath);
    SQLConTutorial->setLocation(QDir(workingFolder).filePath(QStringLiteral("Tutorial.bd")));

    SQLQuery1.setConnection(SQLConnection1);
    SQLQuery2.setConnection(SQLConnection2);
    SQLQueryTutorial.setConnection(SQLConTutorial);

    // Each make() call also records the dataset under its catalogue name, which is what dataset()
    // looks up later.
    Componentes = make(QStringLiteral("Componentes"));
    CompNome = make(QStringLiteral("CompNome"));
    ESTLOTE = make(QStringLiteral("ESTLOTE"));
    Fabric = make(QStringLiteral("Fabric"));
    NomeCie = make(QStringLiteral("NomeCie"));
    GrupoPreco = make(QStringLiteral("GrupoPreco"));
    Familias = make(QStringLiteral("Familias"));
    Unidades = make(QStringLiteral("Unidades"));
    TipoRec = make(QStringLiteral("TipoRec"));
    Usuarios = make(QStringLiteral("Usuarios"));
    Estacoes = make(QStringLiteral("Estacoes"));
    Ensaios = make(QStringLiteral("Ensaios"));
    Tutorial = make(QStringLiteral("Tutorial"));
    Produto = make(QStringLiteral("Produto"));
}

TDM::~TDM() = default;

ClientDataset* TDM::make(const QString& name)
{
    const DatasetDef& entry = CatalogueEntry(name);
    // Entries of any other database kind go to the suite connection.
    Connection* connection = SQLConnection1;
    if (entry.database == DatabaseKind::Fiscal)
        connection = SQLConnection2;
    else if (entry.database == DatabaseKind::Manual)
        connection = SQLConTutorial;
    ClientDataset* ds = makeDataset(name, connection, this);
    m_datasets.insert(name, ds);
    if (!entry.dataSource.isEmpty())
        m_sources.insert(entry.dataSource, new DataSource(entry.dataSource, ds, this));
    return ds;
}

ClientDataset* TDM::dataset(const QString& name) const { return m_datasets.value(name); }
DataSource* TDM::dataSource(const QString& name) const { return m_sources.value(name); }
QString TDM::defaultSelect(const QString& name) { return CatalogueEntry(name).defaultSelect; }

TDM2::TDM2(const SuiteSettings& settings, const QString& workingFolder, QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("DM2"));
    ConfigureClientLibrary(workingFolder);
    SQLConnection1 = new Connection(QStringLiteral("BorvDados"), this);
    SQLConnection1->setParams(suiteParams());
    SQLConnection1->setLocation(ResolveSuiteLocation(SuiteLocation(settings.centralServerAddress), workingFolder));

    // Listas is built directly through makeDataset and is not registered in any look-up table.
    Listas = makeDataset(QStringLiteral("Listas"), SQLConnection1, this);

    try {
        // Attaching here, rather than on first use, brings an unreachable server to light at
        // construction as ConnectionFailure.
        SQLConnection1->open();
    } catch (const fb::Error& e) {
        throw ConnectionFailure(ConnectionFailureMessage(settings.centralServerAddress, e.className(), e.message()));
    } catch (const std::exception& e) {
        // Errors that are not fb::Error but derive from std::exception are reported under the
        // class name Exception, with their what() text.
        throw ConnectionFailure(ConnectionFailureMessage(settings.centralServerAddress,
                                                         QStringLiteral("Exception"), QString::fromUtf8(e.what())));
    }
}

TDM2::~TDM2() = default;
