/*
 * Tests reading of the suite's settings file and field colour file, the conversion of stored
 * colours to RGB, and the working-folder and last-activity helpers. Each case writes its input
 * into a temporary folder with the helpers in the anonymous namespace, calls the code under test,
 * then compares fields or the exact file bytes. readSetting checks one field per row through
 * field(), under a default locale set by LocaleGuard, because the markup percentage is parsed with
 * the locale's decimal separator. Most settings cases share m_dir and rewrite the same file in it
 * whole before reading. The working-folder cases steer the folder through an environment variable
 * and are skipped on Windows.
 */
#include "base/Settings.h"
#include "base/WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A BORVANTE.INI line: the 48-character label, the separator in column 49,
// the value from column 50 on.
QString iniLine(const QString& label, const QString& value, QChar separator = u' ')
{
    // No padding is added, so a label shorter than 48 characters shifts the separator and the
    // value left, as the one-dot-short row needs.
    return label + separator + value;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failing QVERIFY2 or QCOMPARE here returns only from writeFile, so the calling test records
    // the failure but carries on; the path is printed with it.
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing or unopenable file reads as an empty array, which a test compares like any other
    // content.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Maps a table's field name to the SuiteSettings value wrapped in QVariant, so rows of different
// types share one expected column; an unknown name aborts the run so a misspelt row cannot pass.
QVariant field(const SuiteSettings& s, const QString& name)
{
    if (name == "fiscalDatabasePath") return s.fiscalDatabasePath;
    if (name == "centralServerAddress") return s.centralServerAddress;
    if (name == "screenColour") return s.screenColour;
    if (name == "fiscalSystemName") return s.fiscalSystemName;
    if (name == "sellWithoutValidLot") return s.sellWithoutValidLot;
    if (name == "sellWithoutValidLotEnabled") return s.sellWithoutValidLotEnabled();
    if (name == "descriptionMaxLength") return s.descriptionMaxLength;
    if (name == "defaultMarkupPercent") return s.defaultMarkupPercent;
    qFatal("unknown field %s", qPrintable(name));
    return {};
}

// Sets the default QLocale for a scope and sets it back to C when the scope ends, even when a
// failed check returns early, so later rows are not parsed under pt_BR.
class LocaleGuard {
public:
    explicit LocaleGuard(const QString& name) { QLocale::setDefault(QLocale(name)); }
    ~LocaleGuard() { QLocale::setDefault(QLocale::c()); }
};

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void readsTheSuiteFile();
    void readSetting_data();
    void readSetting();
    void badColourIsReportedAndReadingGoesOn();
    void emptyFileGivesDefaults();
    void missingIniIsReported();
    void unreadableIniIsReported_data();
    void unreadableIniIsReported();

    void fieldColours_data();
    void fieldColours();
    void missingColourFileIsCreated();
    void missingWorkingFolderGivesDefaultColours();
    void colourToRgb_data();
    void colourToRgb();

    void workingFolder_data();
    void workingFolder();
    void lastActivityFileIsReplacedWhole();
    void lastActivityReportsFailure();
    void activityStamp();

private:
    // One temporary folder for the whole class, removed with the object; cases that must not share
    // files make their own QTemporaryDir.
    QTemporaryDir m_dir;
};

// A file as the suite writes it, labels typed out in full, among settings of
// the suite's other modules.
void TestSettings::readsTheSuiteFile()
{
    const QString path = m_dir.filePath("BORVANTE.INI");
    // Lines end in CR LF, and lines of other modules, including a value with a comma decimal, must
    // raise no error.
    writeFile(path,
              "IMPRIMIR REQUISICAO APOS GRAVAR...............: SIM\r\n"
              "CAMINHO DO BANCO DE DADOS DO MODULO FISCAL.....: 127.0.0.1:C:\\TALVEXA\\Banco\\PAFECF.FDB\r\n"
              "IP DO SERVIDOR CENTRAL.........................: 192.168.0.10\r\n"
              "COR DE FUNDO DAS TELAS.........................: 12632256\r\n"
              "ECF UTILIZADO..................................: TALVEXA\r\n"
              "PERMITIR VENDA MESMO SEM LOTE VALIDO NO ESTOQUE: Sim\r\n"
              "QDE CARACTERES CAMPO DESC. DO PRODUTO NORVIDE..: 60\r\n"
              "PERCENTUAL PADRAO ACRESCIMO PARA NOVOS PRODUTOS: 35\r\n"
              "PRECO HOMEOPATIA...............................: 12,50\r\n");
    SuiteSettings s;
    QStringList errors;
    QVERIFY(ReadSuiteSettings(path, s, &errors));
    QCOMPARE(errors, QStringList());
    QCOMPARE(s.fiscalDatabasePath, "127.0.0.1:C:\\TALVEXA\\Banco\\PAFECF.FDB");
    QCOMPARE(s.centralServerAddress, "192.168.0.10");
    QCOMPARE(s.screenColour, 12632256);
    QCOMPARE(s.fiscalSystemName, "TALVEXA");
    QCOMPARE(s.sellWithoutValidLot, "Sim");
    QVERIFY(s.sellWithoutValidLotEnabled());
    // The description length stays text, while the markup percentage below is read as a number: 35
    // becomes 35.0.
    QCOMPARE(s.descriptionMaxLength, "60");
    QCOMPARE(s.defaultMarkupPercent, 35.0);
}

void TestSettings::readSetting_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("expected");

    // Labels come from IniLabel, so a row spells out a label only when it tests a wrong one.
    const QString colour = IniLabel::ScreenColour;
    const QString address = IniLabel::CentralServerAddress;
    const QString markup = IniLabel::DefaultMarkupPercent;
    const QString lot = IniLabel::SellWithoutValidLot;
    const QString other = QStringLiteral("IMPRIMIR REQUISICAO............................:");

    QTest::newRow("colour grey")
        << QStringList{iniLine(colour, "12632256")} << "C" << "screenColour" << QVariant(12632256);
    // Labels must match exactly: one dot fewer, or small letters, leave the colour at its default
    // of 0.
    QTest::newRow("colour label one dot short is ignored")
        << QStringList{iniLine("COR DE FUNDO DAS TELAS........................:", "12632256")}
        << "C" << "screenColour" << QVariant(0);
    QTest::newRow("colour label in small letters is ignored")
        << QStringList{iniLine(colour.toLower(), "12632256")} << "C" << "screenColour" << QVariant(0);
    QTest::newRow("colour written in hexadecimal")
        << QStringList{iniLine(colour, "$C0C0C0")} << "C" << "screenColour" << QVariant(12632256);
    // Blank, section-like and short lines are passed over without adding to errors.
    QTest::newRow("colour among other modules' lines")
        << QStringList{iniLine(other, "SIM"), "", "[x]", iniLine(colour, "255"), "short"}
        << "C" << "screenColour" << QVariant(255);

    QTest::newRow("blanks around the value removed")
        << QStringList{iniLine(address, "  192.168.0.10  ")} << "C" << "centralServerAddress"
        << QVariant("192.168.0.10");
    QTest::newRow("column 49 is never examined")
        << QStringList{iniLine(address, "10.0.0.1", u'X')} << "C" << "centralServerAddress"
        << QVariant("10.0.0.1");
    QTest::newRow("label alone gives an empty value")
        << QStringList{address} << "C" << "centralServerAddress" << QVariant("");
    // The value runs from column 50 through 109, that is 60 characters, so the four b's after them
    // are cut.
    QTest::newRow("value cut at column 109")
        << QStringList{iniLine(address, QString(60, u'a') + "bbbb")} << "C"
        << "centralServerAddress" << QVariant(QString(60, u'a'));
    // Only spaces are trimmed: the leading tab stays in the value while the trailing blank goes.
    QTest::newRow("tab is not a blank")
        << QStringList{iniLine(address, "\t10.0.0.1 ")} << "C" << "centralServerAddress"
        << QVariant("\t10.0.0.1");
    QTest::newRow("last line wins")
        << QStringList{iniLine(address, "10.0.0.1"), iniLine(address, "10.0.0.2")} << "C"
        << "centralServerAddress" << QVariant("10.0.0.2");
    // readSetting writes these lines as windows-1252, so the reader must decode that code page to
    // get the accented letters back.
    QTest::newRow("Windows-1252 text")
        << QStringList{iniLine(IniLabel::FiscalDatabasePath, "C:\\Fiscalização\\PAFECF.FDB")}
        << "C" << "fiscalDatabasePath" << QVariant("C:\\Fiscalização\\PAFECF.FDB");
    // The fiscal system name keeps its first 30 characters, while the description length is only
    // trimmed.
    QTest::newRow("fiscal system name cut at 30")
        << QStringList{iniLine(IniLabel::FiscalSystemName, QString(35, u'x'))} << "C"
        << "fiscalSystemName" << QVariant(QString(30, u'x'));
    QTest::newRow("description length kept whole")
        << QStringList{iniLine(IniLabel::DescriptionMaxLength, " 80 ")} << "C"
        << "descriptionMaxLength" << QVariant("80");

    // Sim in any case enables selling without a valid lot; any other value, or no line at all,
    // leaves it disabled.
    QTest::newRow("sell without lot: sim") << QStringList{iniLine(lot, "sim")} << "C"
                                           << "sellWithoutValidLotEnabled" << QVariant(true);
    QTest::newRow("sell without lot: SIM") << QStringList{iniLine(lot, "SIM")} << "C"
                                           << "sellWithoutValidLotEnabled" << QVariant(true);
    QTest::newRow("sell without lot: NAO") << QStringList{iniLine(lot, "NAO")} << "C"
                                           << "sellWithoutValidLotEnabled" << QVariant(false);
    QTest::newRow("sell without lot: absent") << QStringList{} << "C"
                                              << "sellWithoutValidLotEnabled" << QVariant(false);

    // A missing markup line leaves 0, while a line whose value is empty or not a number gives 60.
    QTest::newRow("markup absent") << QStringList{iniLine(other, "12")} << "C"
                                   << "defaultMarkupPercent" << QVariant(0.0);
    QTest::newRow("markup not a number") << QStringList{iniLine(markup, "abc")} << "C"
                                         << "defaultMarkupPercent" << QVariant(60.0);
    QTest::newRow("markup empty") << QStringList{markup} << "C" << "defaultMarkupPercent"
                                  << QVariant(60.0);
    QTest::newRow("markup, point locale") << QStringList{iniLine(markup, "45.5")} << "C"
                                          << "defaultMarkupPercent" << QVariant(45.5);
    QTest::newRow("markup, comma locale") << QStringList{iniLine(markup, "45,5")} << "pt_BR"
                                          << "defaultMarkupPercent" << QVariant(45.5);
    // Only the locale's own decimal separator is a decimal separator.
    QTest::newRow("markup, point under comma locale")
        << QStringList{iniLine(markup, "45.5")} << "pt_BR" << "defaultMarkupPercent"
        << QVariant(60.0);
    QTest::newRow("markup, comma under point locale")
        << QStringList{iniLine(markup, "45,5")} << "C" << "defaultMarkupPercent" << QVariant(60.0);
    // Only the first 10 characters are parsed: 12.5000000 is 12.5 and the xyz after it is never
    // seen.
    QTest::newRow("markup, first 10 characters")
        << QStringList{iniLine(markup, "12.5000000xyz")} << "C" << "defaultMarkupPercent"
        << QVariant(12.5);
}

void TestSettings::readSetting()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, locale);
    QFETCH(QString, name);
    QFETCH(QVariant, expected);

    // The guard lives to the end of the slot, so it covers ReadSuiteSettings.
    LocaleGuard guard(locale);
    const QString path = m_dir.filePath("BORVANTE.INI");
    QStringEncoder encoder("windows-1252");
    // Lines are joined with CR LF and encoded as windows-1252; hasError fails the row if a
    // character has no code there.
    writeFile(path, encoder.encode(lines.join("\r\n") + "\r\n"));
    QVERIFY(!encoder.hasError());

    SuiteSettings settings;
    QStringList errors;
    QVERIFY(ReadSuiteSettings(path, settings, &errors));
    QCOMPARE(errors, QStringList());
    QCOMPARE(field(settings, name), expected);
    // programFolder is set to the INI file's folder with a trailing slash.
    QCOMPARE(settings.programFolder, m_dir.path() + "/");
}

void TestSettings::badColourIsReportedAndReadingGoesOn()
{
    const QString path = m_dir.filePath("BORVANTE.INI");
    // LF line ends are read as well; the colour that is not an integer adds one message, leaves
    // screenColour at 0, and the lines after it are still read.
    writeFile(path, (iniLine(IniLabel::ScreenColour, "cinza") + "\n"
                     + iniLine(IniLabel::CentralServerAddress, "192.168.0.10") + "\n"
                     + iniLine(IniLabel::DefaultMarkupPercent, "30") + "\n")
                        .toLatin1());
    SuiteSettings settings;
    QStringList errors;
    QVERIFY(ReadSuiteSettings(path, settings, &errors));
    QCOMPARE(errors, QStringList{"'cinza' não é um valor inteiro válido"});
    QCOMPARE(settings.screenColour, 0);
    QCOMPARE(settings.centralServerAddress, "192.168.0.10");
    QCOMPARE(settings.defaultMarkupPercent, 30.0);
}

void TestSettings::emptyFileGivesDefaults()
{
    const QString path = m_dir.filePath("BORVANTE.INI");
    writeFile(path, QByteArray());
    SuiteSettings settings;
    // Fields are reset before reading, so values left from an earlier read do not survive an empty
    // file; a null errors pointer is accepted.
    settings.centralServerAddress = "left over";
    settings.defaultMarkupPercent = 5;
    QVERIFY(ReadSuiteSettings(path, settings, nullptr));
    QCOMPARE(settings.centralServerAddress, QString());
    QCOMPARE(settings.defaultMarkupPercent, 0.0);
    QCOMPARE(settings.screenColour, 0);
    QCOMPARE(settings.descriptionMaxLength, QString());
}

void TestSettings::missingIniIsReported()
{
    SuiteSettings settings;
    settings.centralServerAddress = "untouched";
    QStringList errors;
    // A file in a folder that does not exist gives the Missing outcome; IniRead tests false and
    // the settings keep their earlier values.
    const IniRead read = ReadSuiteSettings(m_dir.filePath("nowhere/BORVANTE.INI"), settings, &errors);
    QVERIFY(!read);
    QCOMPARE(read.outcome, IniRead::Missing);
    QCOMPARE(read.message, kIniMissingMessage);
    QCOMPARE(settings.centralServerAddress, "untouched");
    QCOMPARE(kIniMissingMessage,
             "Arquivo BORVANTE.INI não encontrado. Execute o programa Raruzuv.exe para criá-lo.");
}

// A file that is there but cannot be opened is not "not found": the user is
// told which file and why, in the system's words where it has them. Both
// cases leave the settings untouched.
void TestSettings::unreadableIniIsReported_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("reason");
    // Fails for every user, root included.
    QTest::newRow("folder in the file's place")
        << true << QStringLiteral("existe uma pasta com esse nome no lugar do arquivo");
    // The system's reason (the tests run with LC_ALL=C.UTF-8); skipped where
    // permissions do not stop reading (root).
    QTest::newRow("no read permission") << false << QStringLiteral("Permission denied");
}

void TestSettings::unreadableIniIsReported()
{
    QFETCH(bool, folder);
    QFETCH(QString, reason);
    // A folder of its own, so the directory or unreadable file made here cannot disturb m_dir for
    // later cases.
    QTemporaryDir dir;
    const QString path = dir.filePath("BORVANTE.INI");
    if (folder) {
        QVERIFY(QDir(dir.path()).mkdir("BORVANTE.INI"));
    } else {
        writeFile(path, iniLine(IniLabel::CentralServerAddress, "10.0.0.1").toLatin1() + "\r\n");
        // Only the owner's write bit is left, taking away read permission.
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("this user reads files without read permission (root)");
    }
    SuiteSettings settings;
    settings.centralServerAddress = "untouched";
    QStringList errors;
    const IniRead read = ReadSuiteSettings(path, settings, &errors);
    QVERIFY(!read);
    QCOMPARE(read.outcome, IniRead::Unreadable);
    // The message names the path with native separators and the reason from the table; errors
    // stays empty because the failure is reported through IniRead, not the error list.
    QCOMPARE(read.message, QStringLiteral("Não foi possível ler o arquivo BORVANTE.INI (%1): %2.")
                               .arg(QDir::toNativeSeparators(path), reason));
    QCOMPARE(settings.centralServerAddress, "untouched");
    QVERIFY(errors.isEmpty());
}

void TestSettings::fieldColours_data()
{
    // The colour file holds two decimal numbers, normal then focused; a line that is missing, not
    // an integer or too large falls back to that line's default (16777215 for normal, 11075583 for
    // focused) and adds one problem, so an empty file gives two.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("normal");
    QTest::addColumn<int>("focused");
    QTest::addColumn<int>("problems");

    QTest::newRow("two colours, CR LF") << QByteArray("255\r\n65280\r\n") << 255 << 65280 << 0;
    QTest::newRow("two colours, LF, no last line end") << QByteArray("0\n16711680") << 0 << 16711680 << 0;
    QTest::newRow("blanks around the numbers") << QByteArray(" 255 \r\n 0\r\n") << 255 << 0 << 0;
    QTest::newRow("bad first line") << QByteArray("branco\r\n123\r\n") << 16777215 << 123 << 1;
    QTest::newRow("bad second line") << QByteArray("123\r\n12.5\r\n") << 123 << 11075583 << 1;
    QTest::newRow("one line only") << QByteArray("123\r\n") << 123 << 11075583 << 1;
    QTest::newRow("empty file") << QByteArray() << 16777215 << 11075583 << 2;
    QTest::newRow("too large") << QByteArray("99999999999\r\n1\r\n") << 16777215 << 1 << 1;
}

void TestSettings::fieldColours()
{
    QFETCH(QByteArray, content);
    QFETCH(int, normal);
    QFETCH(int, focused);
    QFETCH(int, problems);

    QTemporaryDir dir;
    writeFile(dir.filePath("CorCampos.txt"), content);
    QStringList found;
    const FieldColours colours = ReadFieldColours(dir.path(), &found);
    QCOMPARE(colours.normal, normal);
    QCOMPARE(colours.focused, focused);
    QCOMPARE(found.size(), problems);
    QCOMPARE(readFile(dir.filePath("CorCampos.txt")), content);  // never rewritten
}

void TestSettings::missingColourFileIsCreated()
{
    QTemporaryDir dir;
    QStringList problems;
    const FieldColours colours = ReadFieldColours(dir.path(), &problems);
    QCOMPARE(colours.normal, 16777215);
    QCOMPARE(colours.focused, 11075583);
    QCOMPARE(problems, QStringList());
    // Only a missing file is written, holding the two defaults with CR LF ends, and no problem is
    // reported for it.
    QCOMPARE(readFile(dir.filePath("CorCampos.txt")), QByteArray("16777215\r\n11075583\r\n"));
}

void TestSettings::missingWorkingFolderGivesDefaultColours()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("missing");
    const FieldColours colours = ReadFieldColours(folder, nullptr);
    QCOMPARE(colours.normal, 16777215);
    QCOMPARE(colours.focused, 11075583);
    // When the folder itself is missing, the defaults are returned and the folder is not created.
    QVERIFY(!QFile::exists(folder));
}

void TestSettings::colourToRgb_data()
{
    // Stored colours hold red in the lowest byte; ColourToRgb moves red and blue into ARGB order,
    // sets alpha to FF and drops the input's high byte, so 0xFF000080 gives 0xFF800000.
    QTest::addColumn<int>("bgr");
    QTest::addColumn<quint32>("rgb");
    QTest::newRow("white") << 16777215 << 0xFFFFFFFFu;
    QTest::newRow("light yellow") << 11075583 << 0xFFFFFFA8u;
    QTest::newRow("red in the lowest byte") << 0x0000FF << 0xFFFF0000u;
    QTest::newRow("green") << 0x00FF00 << 0xFF00FF00u;
    QTest::newRow("blue in the third byte") << 0xFF0000 << 0xFF0000FFu;
    QTest::newRow("grey") << 12632256 << 0xFFC0C0C0u;
    QTest::newRow("high byte ignored") << int(0xFF000080) << 0xFF800000u;
}

void TestSettings::colourToRgb()
{
    QFETCH(int, bgr);
    QFETCH(quint32, rgb);
    QCOMPARE(ColourToRgb(bgr), rgb);
}

void TestSettings::workingFolder_data()
{
    QTest::addColumn<QByteArray>("env");
    QTest::addColumn<QString>("expected");
    QTest::newRow("named folder") << QByteArray("/srv/borv") << "/srv/borv";
    QTest::newRow("trailing separator dropped") << QByteArray("/srv/borv/") << "/srv/borv";
    // With the variable unset, the folder falls back to one under the home directory.
    QTest::newRow("unset") << QByteArray() << QDir::homePath() + "/borvante";
}

void TestSettings::workingFolder()
{
#ifdef Q_OS_WIN
    QSKIP("the working folder is fixed on Windows");
#endif
    QFETCH(QByteArray, env);
    QFETCH(QString, expected);
    // The variable is reset from the saved value before the comparisons, because a failed QCOMPARE
    // returns from the slot at once.
    const QByteArray saved = qgetenv("BORVANTE_DIR");
    if (env.isNull())
        qunsetenv("BORVANTE_DIR");
    else
        qputenv("BORVANTE_DIR", env);
    const QString folder = WorkingFolder();
    const QString file = WorkingFile("ULTATIV.BVL");
    qputenv("BORVANTE_DIR", saved);
    QCOMPARE(folder, expected);
    QCOMPARE(file, expected + "/ULTATIV.BVL");
}

void TestSettings::lastActivityFileIsReplacedWhole()
{
#ifdef Q_OS_WIN
    QSKIP("the working folder is fixed on Windows");
#endif
    QTemporaryDir dir;
    qputenv("BORVANTE_DIR", dir.path().toLocal8Bit());
    // The old content is longer than the new, so any tail left by writing in place would show in
    // the byte comparison.
    writeFile(dir.filePath("ULTATIV.BVL"), "old content, longer than the new one\r\n\r\n\r\n");

    QString error;
    QVERIFY(WriteLastActivity(QDateTime(QDate(2024, 3, 5), QTime(17, 8, 9)), &error));
    QCOMPARE(error, QString());
    // Date as dd/MM/yy and time as HH:mm:ss, each line ending in CR LF.
    QCOMPARE(readFile(dir.filePath("ULTATIV.BVL")), QByteArray("05/03/24\r\n17:08:09\r\n"));
    // No temporary or backup file is left beside the written one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"ULTATIV.BVL"});
}

void TestSettings::lastActivityReportsFailure()
{
#ifdef Q_OS_WIN
    QSKIP("the working folder is fixed on Windows");
#endif
    QTemporaryDir dir;
    // Pointing the working folder at a folder that does not exist makes the write fail, and the
    // error text must name the file.
    qputenv("BORVANTE_DIR", dir.filePath("missing").toLocal8Bit());
    QString error;
    QVERIFY(!WriteLastActivity(QDateTime::currentDateTime(), &error));
    QVERIFY2(error.contains("ULTATIV.BVL"), qPrintable(error));
}

void TestSettings::activityStamp()
{
    // The same dd/MM/yy HH:mm:ss form behind a fixed prefix, with hours and minutes keeping their
    // leading zero.
    QCOMPARE(FormatActivityStamp(QDateTime(QDate(2009, 12, 31), QTime(8, 5, 0))),
             "Ultima atividade: 31/12/09 08:05:00");
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
