#pragma once
// The suite configuration file BORVANTE.INI (beside the program) and the
// field-colour file CorCampos.txt (in the working folder).
#include <QString>
#include <QStringList>

inline const QString kIniMissingMessage = QStringLiteral(
    "Arquivo BORVANTE.INI não encontrado. Execute o programa Raruzuv.exe para criá-lo.");
// The file is there but could not be opened: %1 is its path, %2 the reason.
// Running the creating tool again would not help, so it is not suggested.
inline const QString kIniUnreadableMessage = QStringLiteral(
    "Não foi possível ler o arquivo BORVANTE.INI (%1): %2.");

// The settings this program takes from BORVANTE.INI. The file carries the
// settings of every module of the suite; the others are ignored.
struct SuiteSettings {
    QString programFolder;         // ends with "/"
    QString fiscalDatabasePath;    // up to 100 characters
    QString centralServerAddress;  // up to 60 characters
    int screenColour = 0;          // BGR, red in the lowest byte
    QString fiscalSystemName;      // up to 30 characters
    QString sellWithoutValidLot;   // up to 30 characters
    QString descriptionMaxLength;  // as written; the main window defaults it to "70"
    double defaultMarkupPercent = 0;

    // "SIM" in any letter case.
    bool sellWithoutValidLotEnabled() const;
};

// The labels, exactly 48 characters each.
namespace IniLabel {
inline const QString FiscalDatabasePath = QStringLiteral("CAMINHO DO BANCO DE DADOS DO MODULO FISCAL.....:");
inline const QString CentralServerAddress = QStringLiteral("IP DO SERVIDOR CENTRAL.........................:");
inline const QString ScreenColour = QStringLiteral("COR DE FUNDO DAS TELAS.........................:");
inline const QString FiscalSystemName = QStringLiteral("ECF UTILIZADO..................................:");
inline const QString SellWithoutValidLot = QStringLiteral("PERMITIR VENDA MESMO SEM LOTE VALIDO NO ESTOQUE:");
inline const QString DescriptionMaxLength = QStringLiteral("QDE CARACTERES CAMPO DESC. DO PRODUTO NORVIDE..:");
inline const QString DefaultMarkupPercent = QStringLiteral("PERCENTUAL PADRAO ACRESCIMO PARA NOVOS PRODUTOS:");
} // namespace IniLabel

// Removes the blank character (only ' ', not tabs) from both ends.
QString TrimSpaces(const QString& text);

// The folder of the running program, ending with "/", and BORVANTE.INI in it.
QString ProgramFolder();
QString SuiteIniPath();

// How reading BORVANTE.INI went. False when the settings could not be
// read; message then holds what to tell the user before stopping.
struct IniRead {
    enum Outcome { Read, Missing, Unreadable };
    Outcome outcome = Read;
    QString message;  // kIniMissingMessage, or kIniUnreadableMessage filled in
    explicit operator bool() const { return outcome == Read; }
};

// Reads BORVANTE.INI (Windows-1252). Touches nothing when the file does not
// exist or exists but cannot be read (a folder of that name, no permission):
// the caller shows the returned message and stops. A malformed value adds a
// message to *errors (may be null) and the reading goes on with the next line.
IniRead ReadSuiteSettings(const QString& iniPath, SuiteSettings& out, QStringList* errors = nullptr);

// Field colours of CorCampos.txt (line 1: without focus, line 2: focused).
struct FieldColours {
    int normal = 16777215;   // white
    int focused = 11075583;  // light yellow
};

inline const QString kFieldColoursFile = QStringLiteral("CorCampos.txt");

// Reads folder/CorCampos.txt. A missing file is created with the two default
// lines. A line that is missing or not a decimal whole number keeps its
// default, and a note is added to *problems (may be null); a file that cannot
// be created is not an error. Never fails.
FieldColours ReadFieldColours(const QString& folder, QStringList* problems = nullptr);

// A colour of the suite's encoding (red in the lowest byte, then green, then
// blue) as an opaque 0xAARRGGBB value, the layout QColor/QRgb use. The high
// byte of the suite's value is ignored.
quint32 ColourToRgb(int bgr);
