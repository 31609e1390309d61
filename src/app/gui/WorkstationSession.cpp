#include "app/gui/WorkstationSession.h"

#include "base/Messages.h"
#include "base/WorkingFolder.h"
#include "products/ProductScreenState.h"
#include "data/Catalogue.h"
#include "data/DM.h"
#include "base/TextRules.h"

#include <QDateTime>
#include <QLineEdit>
#include <QTimer>

namespace {

const int kMarkIntervalMs = 60000;

// Closes the dataset however the selection ends, errors included.
struct CloseOnExit {
    ClientDataset* dataset;
    ~CloseOnExit() { dataset->close(); }
};

}  // namespace

WorkstationSession::WorkstationSession(TDM& dm, ProductScreenState& state, QWidget& window, QLineEdit& nameField,
                                       QTimer& markTimer, QObject* parent)
    : QObject(parent), m_dm(dm), m_state(state), m_window(window), m_nameField(nameField), m_timer(markTimer)
{
    setObjectName(QStringLiteral("WorkstationSession"));
    QTimer* timer = &m_timer;
    timer->setInterval(kMarkIntervalMs);
    connect(timer, &QTimer::timeout, this, &WorkstationSession::Timer2Timer);
    timer->start();
}

WorkstationSession::~WorkstationSession() = default;

QString WorkstationSession::noWorkstationMessage(const QString& loginUserName)
{
    const QString quoted = QLatin1Char('"') + loginUserName + QLatin1Char('"');
    return QStringLiteral("Não foi possível selecionar uma área de trabalho para o usuário ") + quoted
         + QStringLiteral(". ") + QStringLiteral("\r\rCausas prováveis: \r\r")
         + QStringLiteral("  1) Na tabela \"Estacoes.db\" não foi incluída uma estação para o usuário ") + quoted
         + QStringLiteral(".")
         + QStringLiteral("\r     Obs: Criar também a área de trabalho física (pasta C:\\Borvante\\InterfacXX) "
                          "para este usuário.")
         + QStringLiteral("\r  --> Favor contactar o suporte técnico da QIR SISTEMAS <--");
}

QString WorkstationSession::SelectWorkstation()
{
    ProductScreenState& w = m_state;
    QString databaseName;
    w.LoginStation.clear();
    m_nameField.setText(w.LoginUserName);

    // The suite stores the user name as it was typed in its administration;
    // the database upper-cases it, and the first row found is the station.
    const QString wanted = UpperAZ(w.LoginUserName);
    ClientDataset* stations = m_dm.Estacoes;
    stations->close();
    stations->setCommandText(QStringLiteral("select ") + SelectColumnList(QStringLiteral("Estacoes"))
                                 + QStringLiteral(" from ESTACOES where UPPER(USUARIO) = ?"),
                             {wanted});
    CloseOnExit closing{stations};
    stations->open();
    stations->first();
    // The database also upper-cases accented letters; this system does not,
    // so a row found only through them is not the user's.
    if (stations->isEmpty() || UpperAZ(stations->asString(QStringLiteral("USUARIO"))) != wanted) {
        Messages::current().information(noWorkstationMessage(w.LoginUserName));
        return QString();
    }

    w.LoginCnpj = stations->asString(QStringLiteral("CNPJ")).left(14);
    w.LoginStation = stations->asString(QStringLiteral("ESTACAO")).left(2);
    databaseName = stations->asString(QStringLiteral("DATBASNAM"));

    m_window.setWindowTitle(QStringLiteral("  CAD. DE PRODUTOS PRONTOS  -  Usuário: \"") + w.LoginUserName
                     + QStringLiteral("\"   Estação: ") + w.LoginStation);

    const QString stamp = FormatActivityStamp(QDateTime::currentDateTime());
    const QString storedUser = stations->asString(QStringLiteral("USUARIO"));
    const QString storedStation = stations->asString(QStringLiteral("ESTACAO"));
    stations->edit();
    stations->setValue(QStringLiteral("EMUSO"), QStringLiteral("S"));
    stations->setValue(QStringLiteral("ATCAIXA"), stamp);
    stations->post();

    // The suite's other programs read EMUSO and ATCAIXA from the table, so
    // the mark goes to the stored row, not only to the working copy. A
    // station without a database ends the run at once: nothing to mark.
    if (!databaseName.isEmpty()) {
        try {
            m_dm.SQLConnection1->execute(
                QStringLiteral("update ESTACOES set EMUSO = ?, ATCAIXA = ? where USUARIO = ? and ESTACAO = ?"),
                {QStringLiteral("S"), stamp, storedUser, storedStation});
            m_markedUser = storedUser;
            m_markedStation = storedStation;
            m_marked = true;
        } catch (const std::exception&) {
            // The mark only informs the other programs; the login goes on.
        }
    }
    return databaseName;
}

void WorkstationSession::endSession()
{
    if (!m_marked)
        return;
    m_marked = false;
    const QString user = m_markedUser, station = m_markedStation;
    try {
        m_dm.SQLConnection1->execute(
            QStringLiteral("update ESTACOES set EMUSO = ? where USUARIO = ? and ESTACAO = ?"),
            {QStringLiteral("N"), user, station});
    } catch (const std::exception&) {
        // The program is ending; the next login marks the station again.
    }
}

void WorkstationSession::Timer2Timer()
{
    QTimer* timer = &m_timer;
    // Stopped while the file is written, so a slow disk never stacks marks.
    timer->stop();
    QString error;
    if (!WriteLastActivity(QDateTime::currentDateTime(), &error)) {
        Messages::current().error(error);
        return;  // no further marks in this run
    }
    timer->start();
}

void WorkstationSession::setMarkInterval(int milliseconds)
{
    m_timer.setInterval(milliseconds);
}
