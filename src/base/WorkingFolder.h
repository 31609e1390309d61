#pragma once
// The suite's working folder on this workstation, where every small working
// file lives (CorCampos.txt, CaminhoGDS.txt, ULTATIV.BVL, Em_Uso.txt,
// InsProduto.txt, dados/borvante.bd).
#include <QDateTime>
#include <QString>

// "C:/borvante" on Windows; elsewhere the folder named by the environment
// variable BORVANTE_DIR, or "$HOME/borvante" when it is unset or empty.
// Never ends with "/" (unless it is the root).
QString WorkingFolder();

// WorkingFolder() + "/" + name.
QString WorkingFile(const QString& name);

inline const QString kLastActivityFile = QStringLiteral("ULTATIV.BVL");

// Replaces ULTATIV.BVL in the working folder by the two lines "dd/MM/yy" and
// "hh:mm:ss" of `now`. The new file is written aside and renamed over the old
// one, so the suite's programs never read half a file. On failure returns
// false with a message for the error box in *error (may be null).
bool WriteLastActivity(const QDateTime& now, QString* error = nullptr);

// "Ultima atividade: dd/MM/yy hh:mm:ss", the workstation's activity stamp.
QString FormatActivityStamp(const QDateTime& when);
