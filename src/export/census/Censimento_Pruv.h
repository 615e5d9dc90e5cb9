#pragma once
// Client PRUV's result file: for each reading its L record (rewritten from what the reader found on
// site), the mapping lines P that tie delivery points to the tap point feeding them, and the note
// lines E and C. The export hands the finished record here and writes nothing itself for it.

#include "export/rules/Regola.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace esportazione::pruv {

constexpr int LunghezzaL = 546, LunghezzaP = 208, LunghezzaNota = 186;

// A value in its field of a record: its line breaks become blanks first (Fuzioni::ValoreInRiga),
// as in the record files, so that a value typed on two lines keeps its place in the field; then
// padded or cut by the alignment code (Fuzioni::RiempiCampo).
QString Campo(const QString &valore, const char *codice, int lunghezza);

// An E or C line: the type, 65 blanks and the text in 120 characters.
QString RigaNota(QChar tipo, const QString &testo);

// The note lines that follow a reading's L record (empty when there is none).
struct NoteLettura {
    QString e, c;
};

// Rewrites the fixed positions of the L record from the reading; the note lines it calls for.
// Nothing when the record is not an L record (nothing at all is written for that reading).
std::optional<NoteLettura> RiscriviRecordL(QString &recordL, const RecordLettura &l, int appaltoId);

// The last twelve characters of the L record: level, tap point, plate flag.
struct Coda {
    QString tipo, presa, targhetta;
    QString Testo() const { return tipo + presa + targhetta; }
};
// No tap point known: three blanks, seven blanks and "0", then the flag.
Coda CodaVuota(const QString &targhetta = QStringLiteral(" "));
Coda CodaPresa(const QString &presa, const QString &targhetta = QStringLiteral(" "));

// The values of a P line, as the client codes them.
struct DatiRigaP {
    QString stacco, presa, locazione, ubicazione, acc, marca, matricola, data, lettura;
    bool targhettaMancante = false;
};
QString RigaP(const DatiRigaP &d);

// A date in any of the program's forms as ddMMyyyy, or empty (blanks in the line) when it is not a date.
QString DataSenzaBarre(const QString &data);

// Writes the L record once per reading (the tail of the first mapping row it meets) and the P lines.
class ScrittoreMappature {
public:
    ScrittoreMappature(ContestoRegola &ctx, QString &recordL) : ctx_(ctx), recordL_(recordL) {}
    // The L record with `coda`, unless already written; a record of the wrong length is not
    // written and marks the file as not to be sent.
    void ScriviL(const Coda &coda);
    void ScriviP(const QString &rigaP);
    // A line of the file; a line break that came with a value becomes a blank, so the fixed-width
    // record stays one line.
    void Scrivi(const QString &riga);
    bool LScritto() const { return scrittoL_; }
    ContestoRegola &Contesto() { return ctx_; }

private:
    ContestoRegola &ctx_;
    QString &recordL_;
    bool scrittoL_ = false;
    bool segnalato_ = false;
};

// The tap points already handled in the current output file (their other delivery points and the
// plate line are written once per file).
class PreseFatte {
public:
    bool Contiene(const QString &presa) const { return presa.isEmpty() || prese_.contains(presa); }
    void Aggiungi(const QString &presa) { prese_ << presa; }
    // Tells one output file from another, for what is gathered once per file.
    quint64 File() const { return file_; }

private:
    static inline quint64 ultimo_ = 0;
    quint64 file_ = ++ultimo_;
    QStringList prese_;
};

// The two mapping writers: from the tap-point census (two installations) and from terminal data.
void MappatureDaCensimento(ScrittoreMappature &w, const RecordLettura &l, int appaltoId);
void MappatureDaTerminali(ScrittoreMappature &w, const RecordLettura &l, int appaltoId, const QString &indiceFile,
                          PreseFatte &prese);

// The client's delivery point and tap point in its own record of the reading.
QString StaccoCliente(const RecordLettura &l);
QString PresaCliente(const RecordLettura &l);

// Client and location codes of the P lines.
QString CodiceMarca(const QString &marca, int appaltoId);
QString CodiceLocazione(const QString &locazione, int appaltoId);

// Rows of a mapping statement; a failed statement stops the run.
MySql::Recordset Righe(const QString &sql, const QVariantList &valori);
// A mapping statement without rows; a failed statement stops the run.
void Istruzione(const QString &sql, const QVariantList &valori);

// Shows the warning of an incomplete mapping and keeps the file from being sent automatically.
void AvvisoMappatureIncomplete(ContestoRegola &ctx, const QString &testo);

// The tap-point census feeds the mapping on these installations, terminal data on the others.
bool MappaturaDaCensimento(const QString &azienda);

// Writes one reading of the client: its L record, mapping lines and note lines. `prese` lives for
// one output file.
void ScriviLettura(ContestoRegola &ctx, PreseFatte &prese, bool daCensimento);

} // namespace esportazione::pruv
