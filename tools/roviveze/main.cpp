// Roviveze: the suite's quality-control specification editor, as far as the
// product register needs it. Started without arguments it opens its window;
// with --codigo, --ensaio and --especificacao it stores that one
// specification and ends (exit status 0 when stored), for scripts and tests.
//
// It finds the suite database as NORVIDE does: BORVANTE.INI beside the
// program and the workstation's working folder.
#include "base/Messages.h"
#include "base/Settings.h"
#include "base/WorkingFolder.h"
#include "data/DM.h"
#include "roviveze/EditorWindow.h"
#include "roviveze/SpecificationStore.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>
#include <QTextStream>
#include <memory>

namespace {

// The suite connection, or the message that says why there is none.
std::unique_ptr<TDM2> connectSuite(QString* problem)
{
    SuiteSettings settings;
    QString folder = QCoreApplication::applicationDirPath();
    const IniRead read = ReadSuiteSettings(QDir(folder).filePath(QStringLiteral("BORVANTE.INI")), settings);
    if (!read) {
        *problem = read.message;
        return nullptr;
    }
    settings.programFolder = folder + QLatin1Char('/');
    try {
        return std::make_unique<TDM2>(settings, WorkingFolder());
    } catch (const ConnectionFailure& e) {
        *problem = e.message();
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Roviveze"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Especificações para Controle de Qualidade"));
    parser.addHelpOption();
    const QCommandLineOption code(QStringLiteral("codigo"), QStringLiteral("Código do produto."), QStringLiteral("codigo"));
    const QCommandLineOption test(QStringLiteral("ensaio"), QStringLiteral("Nome do ensaio."), QStringLiteral("ensaio"));
    const QCommandLineOption specification(QStringLiteral("especificacao"), QStringLiteral("Especificação."),
                                  QStringLiteral("especificacao"));
    parser.addOptions({code, test, specification});
    parser.process(app);
    const bool scripted = parser.isSet(code) || parser.isSet(test) || parser.isSet(specification);

    QString problem;
    std::unique_ptr<TDM2> suite = connectSuite(&problem);
    QTextStream err(stderr);
    if (!suite) {
        if (scripted)
            err << problem.replace(QLatin1Char('\r'), QLatin1Char('\n')) << Qt::endl;
        else
            QMessageBox::critical(nullptr, QStringLiteral("Roviveze"), problem);
        return 2;
    }

    if (scripted) {
        const roviveze::AddOutcome out = roviveze::AddSpecification(*suite->SQLConnection1, parser.value(code),
                                                                    parser.value(test), parser.value(specification));
        if (out.ok)
            QTextStream(stdout) << out.message << Qt::endl;
        else
            err << out.message << Qt::endl;
        return out.ok ? 0 : 1;
    }

    roviveze::EditorWindow window(*suite->SQLConnection1);
    window.show();
    return app.exec();
}
