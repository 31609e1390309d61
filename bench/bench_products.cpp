// Browsing and searching a large product register through the operations the
// product screen runs (the search and Mostrar Todos of products/ProductSearch,
// on the program's own data module with its after-scroll attached; the
// table's type-to-find through the screen's handlers), each compared with a
// plain fetch of the same statements on the Firebird layer alone, in the
// same run:
//
//   description search, bar-code search, Mostrar Todos  at 100 000 products
//   type-to-find in the product table                    at 10 000 and 100 000
//
// The database is a fresh copy of the empty "suite" template filled with one
// bound insert in one transaction; filling it is not measured.
//
//   bench_products [--runs N] [--only CASE]
//
//   --runs N       measurements per case, the median is printed (default 7)
//   --only CASE    one case only (for profiling): type-to-find, description,
//                  bar-code or show-all
#include "BenchSupport.h"
#include "base/Messages.h"
#include "base/Settings.h"
#include "app/gui/Application.h"
#include "app/gui/FormNorvide.h"
#include "app/gui/Startup.h"
#include "data/DM.h"
#include "data/Firebird.h"
#include "products/ProductSearch.h"
#include "products/ProductList.h"
#include "products/ProductSelects.h"
#include "base/TextRules.h"
#include "products/gui/ProductBrowser.h"
#include "widgets/DBGrid.h"
#include "support/TestDb.h"
#include "support/WindowUi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

using namespace bench;

// Product n (1-based): a description of letters and blanks only, unique for
// n below 160 000, so that any product can be found by typing its name.
QString description(int n)
{
    static const char* const syllables[20] = {"ba", "ce", "di", "fo", "gu", "la", "me", "ni", "po", "ru",
                                              "sa", "te", "vi", "xo", "zu", "ma", "ne", "ri", "to", "ca"};
    int digits[4];
    for (int& d : digits) {
        d = n % 20;
        n /= 20;
    }
    QString first = QString::fromLatin1(syllables[digits[3]]) + QString::fromLatin1(syllables[digits[1]]);
    first[0] = first[0].toUpper();
    return first + QLatin1Char(' ') + QString::fromLatin1(syllables[digits[0]])
           + QString::fromLatin1(syllables[digits[2]]) + QStringLiteral(" comprimidos");
}

QString code(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }
QString barCode(int n) { return QString::number(7890000000000LL + n); }

// Products from..to, one bound insert, one transaction.
void fillProducts(const QString& database, int from, int to)
{
    fb::Attachment a;
    a.connect(database);
    fb::Transaction t = a.begin();
    const QString sql = QStringLiteral(
        "insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, UNID, CONTROLADA, CUSTOUNITR, MULTIPLICADOR, "
        "DIVISORUNID, PRECOR, QDEESTOQUE, FABRICANTE, DCB, USOCONTINUO) "
        "values (?, ?, ?, 'cx', ?, ?, 120, 1, ?, 0, ?, ?, 'N')");
    for (int n = from; n <= to; ++n) {
        const Decimal cost = Decimal::fromDouble(1 + (n % 997) / 10.0, 2);
        const Decimal price = Decimal::fromDouble((1 + (n % 997) / 10.0) * 2.2, 2);
        t.execute(sql, {code(n), description(n), n % 50 == 0 ? QStringLiteral("REVI") : QStringLiteral("REV"),
                        n % 7 == 0 ? QStringLiteral("Sim") : QStringLiteral("Não"), QVariant::fromValue(cost),
                        QVariant::fromValue(price), QStringLiteral("Fabricante %1").arg(n % 40), barCode(n)});
    }
    t.commit();
}

// Rows of a statement fetched and dropped one by one: the plain baseline.
int plainFetch(fb::Attachment& a, const QString& sql, const QVariantList& params)
{
    int rows = 0;
    fb::Transaction t = a.begin();
    t.forEach(sql, params, [&rows](const QVector<fb::Column>&, const fb::Row& row) {
        rows += row.isEmpty() ? 0 : 1;
        return true;
    });
    t.commit();
    return rows;
}

void printRatio(const char* name, double ours, double baseline)
{
    std::printf("%s: ours %.2f ms, baseline %.2f ms, ratio %.2f\n", name, ours, baseline,
                baseline > 0 ? ours / baseline : 0.0);
    std::fflush(stdout);
}

class Bench {
public:
    Bench(Startup& startup, int runs)
        : w(*startup.window()), ui(*startup.window()), b(*startup.browser()), dm(*startup.dm()),
          products(*startup.dm()->Componentes), m_runs(runs)
    {
    }

    void searches(int productCount, const QString& only);
    // Milliseconds per key typed in the table, with the list reloaded first.
    double typeToFind(const QVector<int>& targets, double* orderCheckMs);

private:
    void key(int qtKey, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(ui.GradeComponentes, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(ui.GradeComponentes, &release);
    }
    void type(const QString& text)
    {
        for (const QChar c : text) {
            const int k = c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(Qt::Key_A) + (c.toUpper().unicode() - 'A');
            key(k, QString(c));
        }
    }
    // Opening the search refreshes the list; then the entry is searched.
    products::SearchOutcome search(const QString& entry)
    {
        ProductList(dm).refreshQuietly();
        return products::SearchProducts(dm, entry, Messages::current());
    }

    FormNorvide& w;
    testapp::WindowUi ui;
    ProductBrowser& b;
    TDM& dm;
    ClientDataset& products;
    int m_runs;
};

double Bench::typeToFind(const QVector<int>& targets, double* orderCheckMs)
{
    if (ui.pnlTabProdutos->isVisible())
        b.BitBtn2Click();
    b.botgradecompClick();
    // The first key after a reload checks the list's order once.
    *orderCheckMs = timeMs([&] { type(QStringLiteral("x")); });
    key(Qt::Key_Escape, QStringLiteral("\x1b"));

    int keys = 0;
    const double total = timeMs([&] {
        for (int n : targets) {
            const QString name = description(n);
            type(name);
            keys += int(name.size());
            check(products.value(QStringLiteral("CODIGO")).toString() == code(n),
                  QStringLiteral("type-to-find did not reach ") + name);
            key(Qt::Key_Escape, QStringLiteral("\x1b"));
            ++keys;
        }
    });
    return total / keys;
}

void Bench::searches(int productCount, const QString& only)
{
    fb::Attachment& a = dm.SQLConnection1->attachment();
    const int target = productCount * 3 / 5 + 7;  // resale (not a multiple of 50)
    const QString entry = LowerAZ(description(target));
    const QString name = UpperAZ(NormaliseDescription(entry));
    // The look-ups exactly as the search runs them.
    const QString lookupByName = QStringLiteral(
        "select COMPONENTE from COMPONEN where (COMPONENTE = ? or COMPONENTE = ?) and UPPER(COMPONENTE) = ?");
    const QVariantList lookupByNameParams = {NormaliseDescription(entry), name, name};
    const QString lookupByBarCode = QStringLiteral("select DCB from COMPONEN where DCB = ?");
    const ProductSelect byName = ProductSelects::oneDescription(name);
    const ProductSelect byBarCode = ProductSelects::oneBarCode(barCode(target));
    const ProductSelect whole = ProductSelects::wholeList();

    auto measureSearch = [&](const char* label, const QString& typed, const QString& lookup,
                             const QVariantList& lookupParams, const ProductSelect& select) {
        // Warm the database cache and the prepared statements.
        search(typed);
        check(products.recordCount() == 1 && products.value(QStringLiteral("CODIGO")).toString() == code(target),
              QStringLiteral("%1 did not find product %2").arg(QLatin1String(label), code(target)));
        plainFetch(a, lookup, lookupParams);
        plainFetch(a, select.sql, select.params);

        QVector<double> ours, plainSelect, plainBoth;
        for (int i = 0; i < m_runs; ++i) {
            ProductList(dm).refreshQuietly();
            products::SearchOutcome outcome;
            ours << timeMs([&] { outcome = products::SearchProducts(dm, typed, Messages::current()); });
            check(outcome.kind == products::SearchKind::Found,
                  QStringLiteral("%1 did not find it again").arg(QLatin1String(label)));
            check(products.recordCount() == 1, QStringLiteral("%1 found another product").arg(QLatin1String(label)));
            double selectOnly = 0;
            plainBoth << timeMs([&] {
                plainFetch(a, lookup, lookupParams);
                selectOnly = timeMs([&] { plainFetch(a, select.sql, select.params); });
            });
            plainSelect << selectOnly;
        }
        printRatio(label, median(ours), median(plainSelect));
        std::printf("  the same against its look-up and list select, plain: baseline %.2f ms, ratio %.2f\n",
                    median(plainBoth), median(ours) / std::max(median(plainBoth), 1e-9));
        std::fflush(stdout);
    };
    if (only.isEmpty() || only == QLatin1String("description"))
        measureSearch("description search", entry, lookupByName, lookupByNameParams, byName);
    if (only.isEmpty() || only == QLatin1String("bar-code"))
        measureSearch("bar-code search", barCode(target), lookupByBarCode, {barCode(target)}, byBarCode);
    if (!only.isEmpty() && only != QLatin1String("show-all"))
        return;

    // Mostrar Todos from one product shown, as after a search.
    QVector<double> ours, plainSelect;
    plainFetch(a, whole.sql, whole.params);
    for (int i = 0; i < m_runs; ++i) {
        search(barCode(target));
        ours << timeMs([&] { products::ShowAllProducts(dm); });
        check(products.recordCount() == productCount
                  && products.value(QStringLiteral("CODIGO")).toString() == code(target),
              QStringLiteral("Mostrar Todos did not show every product on the same one"));
        int rows = 0;
        plainSelect << timeMs([&] { rows = plainFetch(a, whole.sql, whole.params); });
        check(rows == products.recordCount(), QStringLiteral("the plain fetch saw another number of rows"));
    }
    printRatio("Mostrar Todos", median(ours), median(plainSelect));
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = std::max(1, intOption(args, QStringLiteral("--runs"), 7));
    QString only;
    if (const int i = int(args.indexOf(QStringLiteral("--only"))); i > 0 && i + 1 < args.size())
        only = args.at(i + 1);
    const bool typeToFind = only.isEmpty() || only == QLatin1String("type-to-find");

    ScriptedMessages messages;
    Messages::setCurrent(&messages);

    testdb::ensureEnvironment();
    ensureTemplates();
    QTemporaryDir programDir, workingDir;
    check(programDir.isValid() && workingDir.isValid(), QStringLiteral("no temporary folder"));
    {
        QFile ini(programDir.filePath(QStringLiteral("BORVANTE.INI")));
        check(ini.open(QIODevice::WriteOnly), QStringLiteral("cannot write BORVANTE.INI"));
        ini.write((IniLabel::CentralServerAddress + QStringLiteral(" \r\n")).toLatin1());
    }
    const QString database = workingDir.filePath(QStringLiteral("dados/borvante.bd"));
    QDir().mkpath(workingDir.filePath(QStringLiteral("dados")));
    check(QFile::copy(testdb::freshCopy(QStringLiteral("suite")), database), QStringLiteral("cannot copy suite"));
    qputenv("BORVANTE_DIR", QFile::encodeName(workingDir.path()));

    const int small = 10000, large = 100000;
    std::printf("filling %d products...\n", small);
    std::fflush(stdout);
    std::printf("  %.0f ms (not measured)\n", timeMs([&] { fillProducts(database, 1, small); }));

    Startup startup(programDir.path(), workingDir.path(), {});
    check(startup.create(), QStringLiteral("the program did not start: ") + messages.texts().join(QLatin1Char(' ')));
    FormNorvide& w = *startup.window();
    const testapp::WindowUi ui(w);
    w.show();
    check(QTest::qWaitForWindowActive(&w), QStringLiteral("the window did not become active"));
    // Leave the screen as a successful login does.
    ui.PainelLogin->hide();
    w.escape().setButton(ui.BotFecharComp);
    ui.PainelComponentes->EnableBrowseButtons();
    ui.PainelComponentes->LockProductFields();
    // The product list's after-scroll is connected by start-up.

    Bench bench(startup, runs);
    QVector<int> targets;
    for (int n = 37; n <= small; n += 97)
        targets << n;
    double check10k = 0, check100k = 0;
    const double perKey10k = typeToFind ? bench.typeToFind(targets, &check10k) : 0;

    std::printf("filling %d more products...\n", large - small);
    std::fflush(stdout);
    std::printf("  %.0f ms (not measured)\n", timeMs([&] { fillProducts(database, small + 1, large); }));
    if (typeToFind) {
        const double perKey100k = bench.typeToFind(targets, &check100k);
        std::printf("type-to-find, per key: %.4f ms at %d rows, %.4f ms at %d rows, ratio %.2f\n", perKey10k,
                    small, perKey100k, large, perKey10k > 0 ? perKey100k / perKey10k : 0.0);
        std::printf("  order check, once per reload of the table: %.2f ms at %d rows, %.2f ms at %d rows\n",
                    check10k, small, check100k, large);
        std::fflush(stdout);
    }

    if (only != QLatin1String("type-to-find"))
        bench.searches(large, only);

    if (!messages.texts().isEmpty())
        fail(QStringLiteral("messages shown: ") + messages.texts().join(QStringLiteral(" | ")));
    return 0;
}
