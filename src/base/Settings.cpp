#include "base/Settings.h"

#include "base/TextRules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include "base/Win1252.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr int kLabelWidth = 48;
constexpr int kValueColumn = 50;  // 1-based
constexpr int kValueWidth = 60;

// Whole numbers as the suite's tools write and read them: optional sign, then
// decimal digits, or hexadecimal digits after "$" or "0x"; 32 bits.
std::optional<int> toWholeNumber(const QString& text)
{
    QStringView s(text);
    bool negative = false;
    if (!s.isEmpty() && (s.front() == u'+' || s.front() == u'-')) {
        negative = s.front() == u'-';
        s = s.mid(1);
    }
    int base = 10;
    if (s.startsWith(u'$')) {
        base = 16;
        s = s.mid(1);
    } else if (s.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        s = s.mid(2);
    }
    if (s.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : s) {
        const int digit = (c >= u'0' && c <= u'9') ? c.unicode() - u'0'
                        : (base == 16 && c >= u'a' && c <= u'f') ? c.unicode() - u'a' + 10
                        : (base == 16 && c >= u'A' && c <= u'F') ? c.unicode() - u'A' + 10
                        : -1;
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        if (value > 0xFFFFFFFFLL)
            return std::nullopt;
    }
    if (base == 16) {
        // Hexadecimal covers all 32 bits: $FFFFFFFF is -1.
        const auto bits = quint32(value);
        return qint32(negative ? 0u - bits : bits);
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return int(value);
}

// A number with the decimal separator of the user's locale, as the suite's
// other programs wrote it on this machine. Only that separator is accepted
// (and no grouping): under a "," locale "12.5" is not a number.
std::optional<double> toLocaleNumber(const QString& text)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Lines of a text file ended by CR LF, LF or CR.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QString decodeWindows1252(const QByteArray& bytes)
{
    return win1252::decode(bytes);
}

// The lines of an existing Windows-1252 text file; nothing, with the reason
// added to *problems, when it cannot be read.
std::optional<QStringList> readLines(QFile& file, QStringList* problems)
{
    if (!file.open(QIODevice::ReadOnly)) {
        if (problems)
            problems->append(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                                 .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
        return std::nullopt;
    }
    return splitLines(decodeWindows1252(file.readAll()));
}

} // namespace

bool SuiteSettings::sellWithoutValidLotEnabled() const
{
    return UpperAZ(sellWithoutValidLot) == u"SIM";
}

QString TrimSpaces(const QString& text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath() + u'/';
}

QString SuiteIniPath()
{
    return ProgramFolder() + QStringLiteral("BORVANTE.INI");
}

IniRead ReadSuiteSettings(const QString& iniPath, SuiteSettings& out, QStringList* errors)
{
    QFile file(iniPath);
    if (!file.exists())
        return {IniRead::Missing, kIniMissingMessage};
    if (!file.open(QIODevice::ReadOnly)) {
        // The system's own words say why (permission, I/O error); a folder
        // in the file's place gets a plain explanation instead.
        const QString reason = QFileInfo(iniPath).isDir()
            ? QStringLiteral("existe uma pasta com esse nome no lugar do arquivo")
            : file.errorString();
        return {IniRead::Unreadable,
                kIniUnreadableMessage.arg(QDir::toNativeSeparators(QFileInfo(iniPath).absoluteFilePath()), reason)};
    }
    const QStringList lines = splitLines(decodeWindows1252(file.readAll()));
    file.close();

    SuiteSettings s;
    s.programFolder = QFileInfo(iniPath).absolutePath() + u'/';

    for (const QString& line : lines) {
        if (line.size() < kLabelWidth)
            continue;
        const QString label = line.left(kLabelWidth);
        const QString value = TrimSpaces(line.mid(kValueColumn - 1, kValueWidth));

        if (label == IniLabel::FiscalDatabasePath) {
            s.fiscalDatabasePath = value.left(100);
        } else if (label == IniLabel::CentralServerAddress) {
            s.centralServerAddress = value.left(60);
        } else if (label == IniLabel::ScreenColour) {
            // The suite's reader stopped at a bad colour, silently dropping
            // every setting below it (the server address among them). Here
            // the colour alone falls back to black and reading goes on.
            if (const auto colour = toWholeNumber(value)) {
                s.screenColour = *colour;
            } else {
                s.screenColour = 0;
                if (errors)
                    errors->append(QStringLiteral("'%1' não é um valor inteiro válido").arg(value));
            }
        } else if (label == IniLabel::FiscalSystemName) {
            s.fiscalSystemName = value.left(30);
        } else if (label == IniLabel::SellWithoutValidLot) {
            s.sellWithoutValidLot = value.left(30);
        } else if (label == IniLabel::DescriptionMaxLength) {
            s.descriptionMaxLength = value;
        } else if (label == IniLabel::DefaultMarkupPercent) {
            s.defaultMarkupPercent = toLocaleNumber(value.left(10)).value_or(60.0);
        }
    }
    out = s;
    return {};
}

FieldColours ReadFieldColours(const QString& folder, QStringList* problems)
{
    FieldColours colours;
    const QString path = folder + u'/' + kFieldColoursFile;
    QFile file(path);

    if (!file.exists()) {
        // Written as the suite's Windows tools write it. A folder that does
        // not exist (or cannot be written) only means the defaults are used.
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write("16777215\r\n11075583\r\n");
        return colours;
    }
    const std::optional<QStringList> read = readLines(file, problems);
    if (!read)
        return colours;
    const QStringList& lines = *read;

    int* targets[] = {&colours.normal, &colours.focused};
    for (int i = 0; i < 2; ++i) {
        const QString line = i < lines.size() ? lines.at(i).trimmed() : QString();
        if (const auto value = toWholeNumber(line)) {
            *targets[i] = *value;
        } else if (problems) {
            problems->append(QStringLiteral("%1, linha %2: '%3' não é um valor inteiro válido; "
                                            "usada a cor padrão.")
                                 .arg(kFieldColoursFile)
                                 .arg(i + 1)
                                 .arg(line));
        }
    }
    return colours;
}

quint32 ColourToRgb(int bgr)
{
    const auto v = quint32(bgr);
    const quint32 red = v & 0xFF;
    const quint32 green = (v >> 8) & 0xFF;
    const quint32 blue = (v >> 16) & 0xFF;
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}
