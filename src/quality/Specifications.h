#pragma once
// The quality-control specifications of a product without a screen: the list
// `Ensaios` (ENSAIOS joined with ESPECIFICACOES) opened on one product and
// refreshed, a link removed, and the suite's specification editor started.
// This program never writes ESPECIFICACOES: the editor adds specifications,
// here only their links to a product are deleted. Boxes go through
// Messages::current().
#include <QString>

class ClientDataset;
class TDM;

namespace quality {

// Shown when the list cannot be opened (an older database without the
// tables): three lines joined by a bare carriage return, as the suite's boxes
// take them.
inline const QString kEnsaiosOpenFailure =
    QStringLiteral("---> ERRO tentando abrir a tabela \"ENSAIOS\". <---\r"
                   "- SUGESTÃO: Execute o programa EXECSCRIPTQIR.EXE\r"
                   "  para atualizar a estrutura do Banco de Dados.");

inline const QString kEditorFileName = QStringLiteral("Roviveze.exe");
inline const QString kEditorMissing =
    QStringLiteral("Atenção: \"Roviveze.exe\" não encontrado, favor entrar em contato com o suporte técnico da QIR Sistemas");
// The file is there but the system would not start it (not executable, a
// broken file): said, rather than looking as if it had started.
inline const QString kEditorNotStarted =
    QStringLiteral("Atenção: não foi possível iniciar \"Roviveze.exe\", favor entrar em contato com o suporte técnico da QIR Sistemas");

// The list's select for one product, the code a bound parameter.
QString SpecificationsSelect();

// Closes the list and opens it on productCode, ordered by test name. When
// the database refuses (no ENSAIOS or ESPECIFICACOES table, no connection)
// the user is told kEnsaiosOpenFailure, the list stays closed and the result
// is false.
bool OpenSpecifications(TDM& dm, const QString& productCode);

// Runs the list's select again. Errors are ignored: the list keeps the rows
// it had. False when nothing was refreshed.
bool RefreshSpecificationsQuietly(TDM& dm);

// What became of "Excluir".
enum class DeleteOutcome {
    NothingToDelete,  // the list is closed or empty
    Deleted,          // the link went, the list was refreshed
    Failed,           // the database refused; the user was told, the list kept
};

// Deletes the current row's link (its product code and specification code)
// from ENSAIOS, without asking, then refreshes the list quietly. The
// specification itself stays for the other products that use it. A refused
// delete shows the database's own message, as the program's general error
// box would, and leaves the list as it was.
DeleteOutcome DeleteCurrentSpecification(TDM& dm);

// What became of "Novo".
enum class EditorStart {
    Started,
    Missing,     // no editor file in the program's folder: kEditorMissing shown
    NotStarted,  // the system refused to start it: kEditorNotStarted shown
};

// The editor's path: the program's folder (with or without its trailing
// separator) followed by kEditorFileName.
QString EditorPath(const QString& programFolder);

// Starts the editor from the program's folder, without arguments and without
// waiting for it. It is not told which product is open: it works on the same
// database, and the list's periodic refresh shows what it stores.
EditorStart StartSpecificationEditor(const QString& programFolder);

}  // namespace quality
