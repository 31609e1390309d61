// The registers' data rules without a window, on fresh suite databases: the
// check on leaving a lookup field (exact equality, apostrophes, trailing
// blanks, an empty register), and a register row the database refuses.
#include "base/Messages.h"
#include "base/Settings.h"
#include "data/DM.h"
#include "data/WriteThrough.h"
#include "registers/RegisterLookup.h"
#include "support/TestDb.h"

#include <QTest>
#include <memory>

using namespace registers;

// Registering both enums as metatypes lets QTest::addColumn and QFETCH carry them through the
// data-driven rows.
Q_DECLARE_METATYPE(registers::Register)
Q_DECLARE_METATYPE(registers::LeaveOutcome)

namespace {

// Maps each register to its table so the tests can read and write rows through plain SQL, apart
// from the datasets under test; the empty string comes back only for a value outside the four
// cases.
const char* tableOf(Register r)
{
    switch (r) {
    case Register::Manufacturers: return "FABRIC";
    case Register::GenericNames: return "NOMECIE";
    case Register::PriceGroups: return "GRUPOPRE";
    case Register::Families: return "FAMILIAS";
    }
    return "";
}

// Only the generic-names table keys its rows by CODIGONOMECIE; every other register uses CODIGO,
// both in inserts and when reading a dataset's key field.
const char* codeOf(Register r)
{
    return r == Register::GenericNames ? "CODIGONOMECIE" : "CODIGO";
}

// Each instance works on its own fresh copy of a template database, so rows added by one test
// never reach another.
struct Db {
    explicit Db(const QString& templateName = QStringLiteral("demo-suite"))
    {
        dm = std::make_unique<TDM>(SuiteSettings{}, testdb::tempDir());
        dm->SQLConnection1->setLocation(testdb::freshCopy(templateName));
        WriteThroughContext ctx;
        // The callback captures this, so it returns whatever the test has put into typed at the
        // moment it is called, not the value at construction.
        ctx.typedName = [this](const QString&) { return typed; };
        AttachWriteThrough(*dm, ctx);
    }
    void addName(Register r, int code, const QString& name)
    {
        const RegisterDef& def = registerDef(r);
        // Bound parameters store the name literally, apostrophes and all; the name column comes
        // from the register's definition.
        dm->SQLConnection1->execute(QStringLiteral("insert into %1 (%2, %3) values (?, ?)")
                                        .arg(QLatin1String(tableOf(r)), QLatin1String(codeOf(r)),
                                             QLatin1String(def.nameColumn)),
                                    {code, name});
    }
    // Reads the stored names in name order straight from the table, independent of the dataset's
    // buffered rows; comparing two reads shows whether anything was written.
    QStringList names(Register r)
    {
        QStringList out;
        const auto rows = dm->SQLConnection1
                              ->select(QStringLiteral("select %1 from %2 order by 1")
                                           .arg(QLatin1String(registerDef(r).nameColumn), QLatin1String(tableOf(r))))
                              .rows;
        for (const auto& row : rows)
            out << row.value(0).toString();
        return out;
    }
    // Looks up the client dataset that the register definition names and dereferences it without a
    // check.
    ClientDataset& reg(Register r) { return *dm->dataset(QLatin1String(registerDef(r).dataset)); }

    std::unique_ptr<TDM> dm;
    // The name handed to the write-through context; empty until a test sets it.
    QString typed;
};

}  // namespace

class tst_RegisterLookup : public QObject {
    Q_OBJECT

private slots:
    // Each test starts with no recorded messages and routes every box the code raises into this
    // object instead of the screen.
    void init() { messages.clear(); Messages::setCurrent(&messages); }

    void checkOnLeaving_data();
    void checkOnLeaving();
    void emptyRegisterOffersTheName_data();
    void emptyRegisterOffersTheName();
    void refusedRowIsReportedNotChosen();

private:
    ScriptedMessages messages;
};

// Builds six cases for each of the four registers, tagged as "register: case", plus one
// trailing-blank case for generic names only.
void tst_RegisterLookup::checkOnLeaving_data()
{
    QTest::addColumn<Register>("which");
    QTest::addColumn<QString>("stored");  // a row added before the check ("" none)
    QTest::addColumn<QString>("name");
    QTest::addColumn<LeaveOutcome>("outcome");

    const Register all[] = {Register::Manufacturers, Register::GenericNames, Register::PriceGroups,
                            Register::Families};
    const char* tags[] = {"manufacturer", "generic name", "price group", "family"};
    for (int i = 0; i < 4; ++i) {
        const Register r = all[i];
        // The tag joins the register's label and the case, e.g. "family: empty text".
        auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s: %s", tags[i], what); };
        row("empty text") << r << QString() << QString() << LeaveOutcome::Empty;
        row("held exactly") << r << QStringLiteral("Zeta Teste") << QStringLiteral("Zeta Teste")
                            << LeaveOutcome::Found;
        row("other letter case") << r << QStringLiteral("Zeta Teste") << QStringLiteral("ZETA TESTE")
                                 << LeaveOutcome::PanelOpens;
        row("apostrophe held") << r << QStringLiteral("D'avila Teste") << QStringLiteral("D'avila Teste")
                               << LeaveOutcome::Found;
        row("apostrophe not held") << r << QString() << QStringLiteral("O'neil Teste")
                                   << LeaveOutcome::PanelOpens;
        // Text shaped like an SQL condition must be matched as a plain value: it finds nothing,
        // changes no row and raises no message.
        row("statement text as a name") << r << QString() << QStringLiteral("x' or '1'='1")
                                        << LeaveOutcome::PanelOpens;
    }
    // The database ignores trailing blanks; the check does not.
    QTest::newRow("generic name: stored with a trailing blank")
        << Register::GenericNames << QStringLiteral("Zeta Teste ") << QStringLiteral("Zeta Teste")
        << LeaveOutcome::PanelOpens;
}

void tst_RegisterLookup::checkOnLeaving()
{
    QFETCH(Register, which);
    QFETCH(QString, stored);
    QFETCH(QString, name);
    QFETCH(LeaveOutcome, outcome);

    Db db;
    // An empty stored value leaves the register as the template has it; otherwise the row gets
    // code 900.
    if (!stored.isEmpty())
        db.addName(which, 900, stored);
    // Snapshot of the table, compared after the check to show that the check writes nothing.
    const QStringList before = db.names(which);
    const LeaveCheck check = CheckOnLeaving(*db.dm, which, name);
    QCOMPARE(check.outcome, outcome);
    // A register that already holds rows never gets the typed name appended.
    QVERIFY(!check.appended);
    ClientDataset& reg = db.reg(which);
    // The register's dataset is opened only when the panel opens; Found and Empty leave it closed.
    QCOMPARE(reg.isActive(), outcome == LeaveOutcome::PanelOpens);
    if (outcome == LeaveOutcome::PanelOpens) {
        // Nothing equal: the first row of the register, in name order.
        QCOMPARE(reg.recNo(), 1);
        QVERIFY(reg.state() == ClientDataset::Browse);
    }
    QCOMPARE(db.names(which), before);
    QCOMPARE(messages.texts(), QStringList());
    // The shared query is left closed.
    QVERIFY(!db.dm->SQLQuery1.isActive());
}

void tst_RegisterLookup::emptyRegisterOffersTheName_data()
{
    QTest::addColumn<Register>("which");
    QTest::newRow("generic names") << Register::GenericNames;
    QTest::newRow("price groups") << Register::PriceGroups;
    QTest::newRow("families") << Register::Families;
}

void tst_RegisterLookup::emptyRegisterOffersTheName()
{
    QFETCH(Register, which);
    // The "suite" template is used because these three registers are expected to start empty
    // there, which makes the check append the typed name as a new row.
    Db db(QStringLiteral("suite"));
    db.typed = QStringLiteral("Nome Digitado");
    const LeaveCheck check = CheckOnLeaving(*db.dm, which, db.typed);
    QCOMPARE(check.outcome, LeaveOutcome::PanelOpens);
    QVERIFY(check.appended);
    ClientDataset& reg = db.reg(which);
    QCOMPARE(reg.state(), ClientDataset::Insert);
    QCOMPARE(reg.recordCount(), 1);
    QCOMPARE(CurrentName(reg, which), db.typed);
    // The first code given in an empty register is 1.
    QCOMPARE(reg.value(QLatin1String(codeOf(which))).toInt(), 1);
    // Offered, not stored, until it is chosen.
    QCOMPARE(db.names(which), QStringList());
    // Posting the offered row is what writes it, after which the table holds exactly the typed
    // name.
    QVERIFY(PostRegisterRow(reg, messages));
    QCOMPARE(db.names(which), QStringList{db.typed});
}

void tst_RegisterLookup::refusedRowIsReportedNotChosen()
{
    // Another workstation takes the code between the insert and the post.
    Db db;
    db.typed = QStringLiteral("Laboratorio Novo");
    QCOMPARE(CheckOnLeaving(*db.dm, Register::Manufacturers, db.typed).outcome, LeaveOutcome::PanelOpens);
    ClientDataset& reg = db.reg(Register::Manufacturers);
    // The insert assigns the next free code; adding another row under that same code straight to
    // the table makes the later post collide.
    reg.insert();
    const int code = reg.value(QStringLiteral("CODIGO")).toInt();
    db.addName(Register::Manufacturers, code, QStringLiteral("Outro"));

    // A refused post returns false and raises exactly one error box, a fixed line followed by the
    // database's message.
    QVERIFY(!PostRegisterRow(reg, messages));
    QCOMPARE(messages.boxes().size(), 1);
    QCOMPARE(messages.boxes().first().kind, Messages::Kind::Error);
    QVERIFY(messages.lastText().startsWith(QStringLiteral("O registro não foi gravado na tabela.\n")));
    QVERIFY(messages.lastText().size() > 40);  // the database's own words follow
    // The refused name must not reach the table under any code.
    QVERIFY(!db.names(Register::Manufacturers).contains(db.typed));
}

QTEST_GUILESS_MAIN(tst_RegisterLookup)
#include "tst_registerlookup.moc"
