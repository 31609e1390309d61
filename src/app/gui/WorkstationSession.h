#pragma once
// The user's workstation for this run (ESTACOES), the window caption that
// shows user and station, and the last-activity mark ULTATIV.BVL that the
// suite's other programs watch.
#include <QObject>
#include <QString>

class QLineEdit;
class QTimer;
class QWidget;
class TDM;
struct ProductScreenState;

class WorkstationSession : public QObject {
    Q_OBJECT
public:
    // Starts markTimer (Timer2) at once: the last-activity mark runs from
    // start-up, also while the login panel waits. The window gets the caption
    // with user and station; the login name field shows the user's name.
    WorkstationSession(TDM& dm, ProductScreenState& state, QWidget& window, QLineEdit& nameField, QTimer& markTimer,
                       QObject* parent = nullptr);
    ~WorkstationSession() override;

    // Finds the first ESTACOES row of LoginUserName, takes LoginStation and
    // LoginCnpj from it, sets the caption and returns the station's database
    // name (DATBASNAM). Empty, after telling the user, when the user has no
    // workstation. Marks the workstation in use (EMUSO "S", ATCAIXA with the
    // time) in the database when it has a database name.
    QString SelectWorkstation();

    // Takes back the in-use mark that SelectWorkstation wrote (EMUSO "N").
    // Safe to call more than once and when nothing was marked; a database
    // error is ignored, as the program is ending anyway.
    void endSession();

    // True between a successful mark and endSession().
    bool workstationMarkedInUse() const { return m_marked; }

    // One tick of Timer2: rewrites ULTATIV.BVL. A file that cannot be written
    // is reported once and the timer stays stopped for the rest of the run.
    void Timer2Timer();

    // Interval of Timer2 (60000 ms at start); a running timer keeps running.
    void setMarkInterval(int milliseconds);

    // The message shown when the user has no workstation.
    static QString noWorkstationMessage(const QString& loginUserName);

private:
    TDM& m_dm;
    ProductScreenState& m_state;
    QWidget& m_window;
    QLineEdit& m_nameField;
    QTimer& m_timer;
    // The stored USUARIO and ESTACAO of the row marked in use, to take the
    // mark back on exactly that row.
    QString m_markedUser, m_markedStation;
    bool m_marked = false;
};
