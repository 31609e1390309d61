// The workstation session on the real main window, against a fresh demo
// suite database: choosing the user's ESTACOES row, the caption, the in-use
// mark in the table, and the last-activity file written by Timer2.
#include "base/Messages.h"
#include "app/gui/FormNorvide.h"
#include "app/gui/WorkstationSession.h"
#include "data/Connection.h"
#include "data/DM.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>

using testapp::AppFixture;

// Each test gets a new AppFixture from init and loses it in cleanup, so ESTACOES rows inserted,
// in-use marks and files written in one test do not reach the next; the raw pointers below all
// point into that fixture and are valid only between init and cleanup.
class tst_Session : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Resetting destroys the fixture and with it the window, data module and session that w, dm,
    // st and session point to; those pointers dangle until the next init assigns them again.
    void cleanup() { app.reset(); }

    void selectsTheUsersFirstRow_data();
    void selectsTheUsersFirstRow();
    void noWorkstation_data();
    void noWorkstation();
    void marksTheStationInUseUntilTheEnd();

    void leavingAfterLoginEndsTheSession_data();
    void leavingAfterLoginEndsTheSession();
    void keyboardAfterLoginNeverLogsInAgain();
    void destroyingAShownWindowRunsNoHandler();

    void timerRewritesTheFileBeforeLogin();
    void writeErrorStopsTheTimerAfterOneMessage();

private:
    // Adds an ESTACOES row that starts out not in use (EMUSO 'N'); every value is bound as a
    // parameter, so names and codes are never spliced into the SQL text.
    void addStation(const QString& station, const QString& databaseName, const QString& user,
                    const QString& cnpj = QStringLiteral("98765432000110"));
    // Returns EMUSO then ATCAIXA of one station, in that order, so value(0) is the in-use mark and
    // value(1) the activity text; with no such row the list is empty and value(0).toString() gives
    // an empty string.
    QVariantList stationRow(const QString& station);
    // The last-activity file that Timer2 writes, in the fixture's working folder.
    QString activityFile() const { return QDir(app->workingFolder()).filePath(QStringLiteral("ULTATIV.BVL")); }

    std::unique_ptr<AppFixture> app;
    FormNorvide* w = nullptr;
    testapp::WindowUi ui;
    TDM* dm = nullptr;
    ProductScreenState* st = nullptr;
    WorkstationSession* session = nullptr;
};

// Starts the real program on a fresh suite database and shows it; checking for no message boxes
// here means each test's later checks on messages only see what that test caused.
void tst_Session::init()
{
    app = std::make_unique<AppFixture>();
    app->installSuiteDatabase();
    QVERIFY(app->startAndShow());
    w = app->window();
    ui = app->ui();
    dm = app->dm();
    st = app->state();
    // The session belongs to the start-up object, not to the window, so it is taken from
    // startup().
    session = app->startup()->session();
    QVERIFY(session);
    QCOMPARE(app->messages.texts(), QStringList());
}

void tst_Session::addStation(const QString& station, const QString& databaseName, const QString& user,
                             const QString& cnpj)
{
    dm->SQLConnection1->execute(
        QStringLiteral("insert into ESTACOES (ESTACAO, DATBASNAM, USUARIO, CNPJ, EMUSO) values (?, ?, ?, ?, 'N')"),
        {station, databaseName, user, cnpj});
}

QVariantList tst_Session::stationRow(const QString& station)
{
    const fb::Result r = dm->SQLConnection1->select(
        QStringLiteral("select EMUSO, ATCAIXA from ESTACOES where ESTACAO = ?"), {station});
    // Copies the first row's values through its iterators; a missing station gives an empty list
    // rather than failing.
    return r.rows.isEmpty() ? QVariantList() : QVariantList(r.rows.first().begin(), r.rows.first().end());
}

// The three ways a user can leave the main window after logging in.
void tst_Session::leavingAfterLoginEndsTheSession_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Sair") << QStringLiteral("Sair");
    QTest::newRow("Esc") << QStringLiteral("Esc");
    QTest::newRow("close box") << QStringLiteral("close box");
}

void tst_Session::leavingAfterLoginEndsTheSession()
{
    QFETCH(QString, how);
    // An empty in-use marker that leaving must delete.
    const QString marker = QDir(app->workingFolder()).filePath(QStringLiteral("Em_Uso.txt"));
    {
        // The inner block closes the QFile, so the marker exists on disk before the login starts.
        QFile f(marker);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Logging in marks station 01 in use ('S'); the list of products is then opened so that
    // closing it is part of what leaving must do.
    QVERIFY(app->loginAs(testapp::kDemoUser, testapp::kDemoPassword));
    QCOMPARE(stationRow(QStringLiteral("01")).value(0).toString(), QStringLiteral("S"));
    QTest::mouseClick(ui.btn_Acessar_Um_a_Um, Qt::LeftButton);
    QVERIFY(dm->Componentes->isActive());

    if (how == QLatin1String("Sair"))
        QTest::mouseClick(ui.BotFecharComp, Qt::LeftButton);
    else if (how == QLatin1String("Esc"))
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
    else
        w->close();

    // Waits through the event loop, since the window may hide only after queued events run;
    // leaving must then have removed the marker, set EMUSO back to 'N' and closed Componentes, all
    // without a message box.
    QTRY_VERIFY(!w->isVisible());
    QVERIFY(!QFile::exists(marker));
    QCOMPARE(stationRow(QStringLiteral("01")).value(0).toString(), QStringLiteral("N"));
    QVERIFY(!dm->Componentes->isActive());
    QCOMPARE(app->messages.texts(), QStringList());
}

void tst_Session::keyboardAfterLoginNeverLogsInAgain()
{
    // Marking the station in use writes ATCAIXA, as marksTheStationInUseUntilTheEnd shows, so a
    // sentinel placed there after login survives only if typing below runs no second login.
    QVERIFY(app->loginAs(testapp::kDemoUser, testapp::kDemoPassword));
    const QVariantList marked = stationRow(QStringLiteral("01"));
    // The keyboard is on the product screen, on a control the user sees.
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QVERIFY(focus->isVisible());
    // Focus must be on the product screen, not on the hidden login panel, or the typed name would
    // reach the login fields.
    QVERIFY(ui.PainelComponentes->isAncestorOf(focus));
    QVERIFY(!ui.PainelLogin->isAncestorOf(focus));

    // Typing a name and Enter, as if the login were still up.
    dm->SQLConnection1->execute(QStringLiteral("update ESTACOES set ATCAIXA = 'untouched' where ESTACAO = '01'"));
    QTest::keyClicks(focus, QStringLiteral("MARIA"));
    // Focus is read again because the typed keys may have moved it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(app->messages.texts(), QStringList());
    QVERIFY(ui.PainelLogin->isHidden());
    QCOMPARE(stationRow(QStringLiteral("01")).value(1).toString(), QStringLiteral("untouched"));
    // EMUSO is compared with the value read just after login, so a second marking or an unmarking
    // would both show.
    QCOMPARE(stationRow(QStringLiteral("01")).value(0), marked.value(0));
}

void tst_Session::destroyingAShownWindowRunsNoHandler()
{
    QVERIFY(app->loginAs(testapp::kDemoUser, testapp::kDemoPassword));
    QTest::mouseClick(ui.btn_Acessar_Um_a_Um, Qt::LeftButton);
    QTest::mouseClick(ui.btn_Alterar, Qt::LeftButton);
    // Code and description are read before the edit, so they hold the stored values the edit must
    // not overwrite.
    const QString code = dm->Componentes->asString(QStringLiteral("CODIGO"));
    const QString name = dm->Componentes->asString(QStringLiteral("COMPONENTE"));
    // In a description, with Esc pressed: leaving it would ask to close.
    ui.DBEdit1->setFocus();
    QTRY_VERIFY(ui.DBEdit1->hasFocus());
    QTest::keyClicks(ui.DBEdit1, QStringLiteral(" x"));
    // Esc while a description is being edited leaves the window open; leaving the edit here would
    // ask whether to close.
    QTest::keyClick(ui.DBEdit1, Qt::Key_Escape);
    QVERIFY(w->isVisible());

    // The program ends with the window still shown (as at a session end):
    // nothing of the product screen may run on the window being taken apart.
    app->stop();
    QCOMPARE(app->messages.texts(), QStringList());
    // A separate connection on the working folder's data file reads the stored description after
    // stop; it must equal the value read before " x" was typed.
    Connection check(QStringLiteral("check"));
    check.setLocation(QDir(app->workingFolder()).filePath(QStringLiteral("dados/borvante.bd")));
    check.open();
    const fb::Result r = check.select(QStringLiteral("select COMPONENTE from COMPONEN where CODIGO = ?"), {code});
    QCOMPARE(r.rows.value(0).value(0).toString(), name);
}

// The demo row needs no insert: the demo suite database already holds MARIA's workstation.
void tst_Session::selectsTheUsersFirstRow_data()
{
    QTest::addColumn<QStringList>("rows");  // ESTACAO|DATBASNAM|USUARIO|CNPJ, inserted in order
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("cnpj");

    QTest::newRow("demo MARIA") << QStringList() << "MARIA" << "C:\\borvante\\Interfac01\\dados.bd" << "01"
                                << "12345678000195";
    // The database upper-cases the stored name.
    QTest::newRow("stored in mixed case") << QStringList{"05|D5|Luiz|11222333000181"} << "LUIZ" << "D5" << "05"
                                          << "11222333000181";
    // A three-character station code is cut to its first two characters, so station "123" is
    // reported as "12".
    QTest::newRow("three-character station") << QStringList{"123|D123|LUIZ|11222333000181"} << "LUIZ" << "D123"
                                             << "12" << "11222333000181";
    // With two rows for LUIZ the one inserted first is chosen: 08 with database D8.
    QTest::newRow("two rows: the first") << QStringList{"08|D8|LUIZ|88888888000188", "09|D9|LUIZ|99999999000199"}
                                         << "LUIZ" << "D8" << "08" << "88888888000188";
}

// Sets the login name directly and empties EditNome, so the later check proves SelectWorkstation
// itself writes the name back into EditNome.
void tst_Session::selectsTheUsersFirstRow()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, userName);
    QFETCH(QString, database);
    QFETCH(QString, station);
    QFETCH(QString, cnpj);

    // Each row "ESTACAO|DATBASNAM|USUARIO|CNPJ" is split on '|' into the four insert values;
    // "05|D5|Luiz|11222333000181" for LUIZ leads to database D5, station 05 and that CNPJ.
    for (const QString& row : rows) {
        const QStringList f = row.split(QLatin1Char('|'));
        addStation(f[0], f[1], f[2], f[3]);
    }
    st->LoginUserName = userName;
    ui.EditNome->clear();
    QCOMPARE(session->SelectWorkstation(), database);
    QCOMPARE(app->messages.texts(), QStringList());
    QCOMPARE(st->LoginStation, station);
    QCOMPARE(st->LoginCnpj, cnpj);
    QCOMPARE(ui.EditNome->text(), userName);
    // The caption joins the user name in quotes and the station; for the demo row it ends in
    // "Usuário: "MARIA"   Estação: 01".
    QCOMPARE(w->windowTitle(), QStringLiteral("  CAD. DE PRODUTOS PRONTOS  -  Usuário: \"") + userName
                                   + QStringLiteral("\"   Estação: ") + station);
    // The Estacoes dataset is closed again after the choice.
    QVERIFY(!dm->Estacoes->isActive());
}

// Every case makes SelectWorkstation return an empty database name; only the message column
// differs.
void tst_Session::noWorkstation_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("storedUser");  // empty: no row at all
    QTest::addColumn<bool>("message");

    QTest::newRow("no row") << "LUIZ" << "" << true;
    QTest::newRow("another user's row") << "LUIZ" << "LUIZA" << true;
    // The database upper-cases the accented letter as well and finds the
    // row; this system changes only a..z, so luís is not LUÍS.
    QTest::newRow("found only through an accent") << QStringLiteral("LUÍS") << QStringLiteral("luís") << true;
    // The row exists but names no database: no message here, the login
    // tells the user and ends the program.
    QTest::newRow("row without database") << "NINA" << "NINA" << false;
}

void tst_Session::noWorkstation()
{
    QFETCH(QString, userName);
    QFETCH(QString, storedUser);
    QFETCH(bool, message);

    if (!storedUser.isEmpty())
        addStation(QStringLiteral("09"), storedUser == userName ? QString() : QStringLiteral("D9"), storedUser);
    // Kept to prove a refused choice leaves the caption as it was.
    const QString captionBefore = w->windowTitle();
    st->LoginUserName = userName;
    QCOMPARE(session->SelectWorkstation(), QString());
    if (message) {
        // The text uses \r as its line break, exactly as the box shows it.
        const QString expected =
            QStringLiteral("Não foi possível selecionar uma área de trabalho para o usuário \"") + userName
            + QStringLiteral("\". \r\rCausas prováveis: \r\r  1) Na tabela \"Estacoes.db\" não foi incluída uma "
                             "estação para o usuário \"")
            + userName
            + QStringLiteral("\".\r     Obs: Criar também a área de trabalho física (pasta "
                             "C:\\Borvante\\InterfacXX) para este usuário.\r  --> Favor contactar o suporte "
                             "técnico da QIR SISTEMAS <--");
        QCOMPARE(app->messages.texts(), QStringList{expected});
        QCOMPARE(app->messages.boxes().first().kind, Messages::Kind::Information);
        QVERIFY(st->LoginStation.isEmpty());
        QCOMPARE(w->windowTitle(), captionBefore);
    } else {
        QCOMPARE(app->messages.texts(), QStringList());
    }
    // In every case the station stays unmarked, Estacoes is closed and an inserted row 09 keeps
    // EMUSO 'N'.
    QVERIFY(!session->workstationMarkedInUse());
    QVERIFY(!dm->Estacoes->isActive());
    if (!storedUser.isEmpty())
        QCOMPARE(stationRow(QStringLiteral("09")).value(0).toString(), QStringLiteral("N"));
}

void tst_Session::marksTheStationInUseUntilTheEnd()
{
    // Station 01 starts unmarked, so the 'S' after login is the login's doing.
    QCOMPARE(stationRow(QStringLiteral("01")).value(0).toString(), QStringLiteral("N"));
    QVERIFY(app->loginAs(QStringLiteral("MARIA"), QStringLiteral("1234")));
    QVERIFY(session->workstationMarkedInUse());

    // The other programs of the suite see the station in use, and when.
    const QVariantList maria = stationRow(QStringLiteral("01"));
    QCOMPARE(maria.value(0).toString(), QStringLiteral("S"));
    // ATCAIXA must hold the whole "Ultima atividade:" line with a two-digit date and time and
    // nothing else; its text is printed when it does not match.
    QVERIFY2(QRegularExpression(QStringLiteral("^Ultima atividade: \\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                 .match(maria.value(1).toString())
                 .hasMatch(),
             qPrintable(maria.value(1).toString()));
    // Only the user's own station is marked; station 02 keeps 'N'.
    QCOMPARE(stationRow(QStringLiteral("02")).value(0).toString(), QStringLiteral("N"));

    session->endSession();
    QCOMPARE(stationRow(QStringLiteral("01")).value(0).toString(), QStringLiteral("N"));
    // Ending the session clears the mark but leaves ATCAIXA as the login wrote it.
    QCOMPARE(stationRow(QStringLiteral("01")).value(1), maria.value(1));
    QVERIFY(!session->workstationMarkedInUse());
    // A second end finds nothing marked, changes nothing and raises no box.
    session->endSession();  // a second call changes nothing
    QCOMPARE(app->messages.texts(), QStringList());
}

void tst_Session::timerRewritesTheFileBeforeLogin()
{
    // Timer2 runs from start-up every 60000 ms, while the login panel is still shown, so the
    // activity file needs no login.
    QTimer* timer = ui.Timer2;
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 60000);
    QVERIFY(!ui.PainelLogin->isHidden());

    // Shortens the marking interval so the file is rewritten within the test's timeouts.
    session->setMarkInterval(30);
    // Two rounds: each deletes the file and waits up to 5 s for it to come back, which proves the
    // timer keeps rewriting it rather than writing it once.
    for (int mark = 0; mark < 2; ++mark) {
        QFile::remove(activityFile());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(activityFile()), 5000);
        QFile file(activityFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        // The file holds the date and the time, each followed by CR LF, read as Latin-1; the
        // content is printed on mismatch.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d\r\n\\d\\d:\\d\\d:\\d\\d\r\n$"))
                     .match(QString::fromLatin1(content))
                     .hasMatch(),
                 content.constData());
        const QDate today = QDate::currentDate();
        // Yesterday's date is accepted as well, since the file may have been written just before
        // midnight.
        QVERIFY(content.startsWith(today.toString(u"dd/MM/yy").toLatin1())
                || content.startsWith(today.addDays(-1).toString(u"dd/MM/yy").toLatin1()));
    }
    // After the writes the timer is still on and the login still shown.
    QVERIFY(timer->isActive());
    QVERIFY(!ui.PainelLogin->isHidden());
    QCOMPARE(app->messages.texts(), QStringList());
}

void tst_Session::writeErrorStopsTheTimerAfterOneMessage()
{
    // A folder in the file's place: the file can never be replaced.
    QFile::remove(activityFile());
    // A directory at the file's path makes every write of the activity file fail.
    QVERIFY(QDir().mkpath(activityFile()));

    session->setMarkInterval(20);
    // One Error box naming ULTATIV.BVL must appear, and the timer must be stopped by then.
    QTRY_COMPARE_WITH_TIMEOUT(app->messages.boxes().size(), 1, 5000);
    QCOMPARE(app->messages.boxes().first().kind, Messages::Kind::Error);
    QVERIFY2(app->messages.lastText().contains(QStringLiteral("ULTATIV.BVL")), qPrintable(app->messages.lastText()));
    QVERIFY(!ui.Timer2->isActive());

    // At the short interval 200 ms would allow further ticks; the box count staying at one shows
    // the stopped timer produced no more.
    QTest::qWait(200);
    QCOMPARE(app->messages.boxes().size(), 1);
    QVERIFY(!ui.Timer2->isActive());
}

// QTEST_MAIN rather than the GUI-less main, since these tests show the real window and send it
// mouse and key events.
QTEST_MAIN(tst_Session)
#include "tst_session.moc"
