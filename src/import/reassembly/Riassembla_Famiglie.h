#pragma once
// The client families of the multi-line reassembly: each joins the lines of one customer into one
// record. The frame (Riassembla.cpp) reads the delivery and hands every data line to the family
// that the contract's client name chooses.

#include "import/prepare/Preelaborazione.h"

#include <QChar>
#include <QString>
#include <memory>

namespace importazione::riassembla {

struct Linea {
    const QString &testo;
    QChar tipo;       // first character of the line
    QChar precedente; // kind of the data line before, null before the first
    bool ultima;      // no line follows in the file
};

class Famiglia {
public:
    virtual ~Famiglia() = default;
    // False on a line that the family cannot take (`errore` says why) or a failed write.
    virtual bool Riga(const Linea &l, Uscita &out, QString &errore) = 0;
    // The record still pending at the end of the file.
    virtual bool Fine(Uscita &out) { return (void)out, true; }
    // Tabs inside lines become blanks before fitting, so fixed widths stay exact.
    virtual bool TabInSpazi() const { return true; }
};

// A field of `larghezza` characters ("SD": trimmed, left-aligned, cut or filled with blanks).
QString Campo(const QString &valore, int larghezza);

// Each family group answers for the clients it knows (upper-cased name), else nullptr.
std::unique_ptr<Famiglia> FamigliaABlocchi(const QString &cliente);                    // kind-letter blocks
std::unique_ptr<Famiglia> FamigliaAEtichette(const QString &cliente);                  // tagged blocks
std::unique_ptr<Famiglia> FamigliaASegmenti(const QString &cliente, qint16 appaltoId); // header segments
std::unique_ptr<Famiglia> FamigliaARecordFissi(const QString &cliente);                // fixed-width file clients

} // namespace importazione::riassembla
