#include "quality/Specifications.h"

#include "base/Messages.h"
#include "data/DM.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace quality {

namespace {
const QString kProductCode = QStringLiteral("CODIGOCOMP");
const QString kSpecificationCode = QStringLiteral("CODIGOESPEC");
}  // namespace

QString SpecificationsSelect()
{
    return QStringLiteral("select A.CODIGOCOMP, A.CODIGOESPEC, B.ENSAIO, B.ESPECIFICACAO from ENSAIOS A, "
                          "ESPECIFICACOES B WHERE (A.CODIGOCOMP = ?) AND (A.CODIGOESPEC=B.CODIGOESPEC) "
                          "ORDER BY B.ENSAIO");
}

bool OpenSpecifications(TDM& dm, const QString& productCode)
{
    ClientDataset& list = *dm.Ensaios;
    list.close();
    list.setCommandText(SpecificationsSelect(), {productCode});
    try {
        list.open();
    } catch (const NorvideError&) {
        list.close();
        Messages::current().information(kEnsaiosOpenFailure);
        return false;
    }
    return true;
}

bool RefreshSpecificationsQuietly(TDM& dm)
{
    ClientDataset& list = *dm.Ensaios;
    if (!list.isActive())
        return false;
    // The rows carry no key, so the cursor would stay on the same row number:
    // a test the editor adds above the chosen row would then take its place,
    // and Excluir would remove the wrong link. The chosen one is found again.
    const QVariant chosen = list.isEmpty() ? QVariant() : list.value(kSpecificationCode);
    try {
        list.refresh();
    } catch (const NorvideError&) {
        // The database away for a moment: the next tick tries again.
        return false;
    }
    if (chosen.isValid())
        list.locate({kSpecificationCode}, {chosen});
    return true;
}

DeleteOutcome DeleteCurrentSpecification(TDM& dm)
{
    ClientDataset& list = *dm.Ensaios;
    // An empty list has no row to name: nothing is sent to the database.
    if (!list.isActive() || list.isEmpty())
        return DeleteOutcome::NothingToDelete;
    const QVariant product = list.value(kProductCode);
    const QVariant specification = list.value(kSpecificationCode);
    try {
        dm.SQLConnection1->execute(QStringLiteral("Delete from ENSAIOS where CODIGOCOMP=? and CODIGOESPEC=?"),
                                   {product, specification});
    } catch (const NorvideError& e) {
        Messages::current().error(e.message());
        return DeleteOutcome::Failed;
    }
    RefreshSpecificationsQuietly(dm);
    return DeleteOutcome::Deleted;
}

QString EditorPath(const QString& programFolder)
{
    QString folder = QDir::fromNativeSeparators(programFolder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + kEditorFileName;
}

EditorStart StartSpecificationEditor(const QString& programFolder)
{
    const QString path = EditorPath(programFolder);
    if (!QFileInfo(path).isFile()) {
        Messages::current().information(kEditorMissing);
        return EditorStart::Missing;
    }
    // The whole path, however long, with no arguments; the editor goes on by
    // itself and this program does not wait for it.
    if (!QProcess::startDetached(path, {})) {
        Messages::current().information(kEditorNotStarted);
        return EditorStart::NotStarted;
    }
    return EditorStart::Started;
}

}  // namespace quality
