#pragma once
// The imported files of the open work order as the main window's file panel lists them, with the
// number of their readings in each state counted by the database.

#include <QList>
#include <QString>
#include <array>

namespace filelav {

// The states counted per file, in the panel's column order.
inline const std::array<const char *, 7> Stati = {"NUL", "RIS", "ASS", "CAR", "LET", "SEL", "SPE"};

struct FileImportato {
    QString appaltoId;
    QString id;
    QString nome;
    QString numeroInvio;
    QString data, dataIn, dataOut;
    QString enteId;
    QString ente;    // client name
    QString appalto; // supply description of the contract
    QString stimate; // estimated readings
    QString righeIntestazione;
    std::array<qint64, 7> conteggi{}; // by Stati
    qint64 Totale() const;
};

// The files of work order `numero` ordered by id, with the readings of `tabella` counted per file
// and state. False after a failed statement (logged).
bool Elenca(const QString &numero, const QString &tabella, QList<FileImportato> &out);

// The totals row of the panel: NUL, RIS, ASS, CAR, LET and the grand total of every state.
std::array<qint64, 6> Totali(const QList<FileImportato> &file);

// " and indice_file in (ids) " for the given file ids (whole numbers only); "" when none is valid.
QString FiltroFile(const QStringList &ids);

} // namespace filelav
