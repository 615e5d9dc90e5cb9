#pragma once
// The client that receives all the files of one run as a single result file (MELBUR): its header
// lines come once, with the first file; with monthly supply each later file of the run goes after
// the records already written at the same path. A file written before the run is never added to.

#include <QIODevice>
#include <QSet>
#include <QString>

namespace esportazione {

class UscitaUnicaRun {
public:
    // Whether this output file writes the header lines: for such a client only the run's first.
    bool ScriveIntestazione(const QString &chiave);
    // Whether the output at `percorso` goes after the one this run already wrote there.
    bool Accoda(const QString &chiave, const QString &fornituraTipo, int tipoOut, const QString &percorso) const;
    // The records written at `percorso` earlier in the run, copied to the new output first.
    bool Riprendi(const QString &percorso, QIODevice *uscita, QString &errore) const;
    // The output at `percorso` is complete and its readings shipped.
    void Scritta(const QString &chiave, const QString &percorso);

private:
    bool intestazioneScritta_ = false;
    QSet<QString> scritte_;
};

} // namespace esportazione
