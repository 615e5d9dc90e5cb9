#pragma once
// Work orders of made-up readings for the tests and benchmarks of the main window: the work-order
// row (main database), its imported files and loads and its readings (branch database), with
// addresses, states and loads spread in a fixed, repeatable way.

#include <QSqlDatabase>
#include <QString>
#include <array>

namespace zt {

struct LavorazioneDiProva {
    int progressivo = 1; // work-order number; also its lavorazione_id
    int letture = 100;
    int file = 2;    // imported files, ids progressivo*100 + 1..file
    int carichi = 3; // loads, ids progressivo*100 + 1..carichi, terminals 11..
    int sede = 1;
    int ente = 1;
    int appalto = 1;
    QString nome = QStringLiteral("Lavorazione di prova");
    QString tabella = QStringLiteral("letture");
};

// The counts by state of what CreaLavorazione wrote: NUL, RIS, ASS, CAR, LET, SEL, SPE.
struct ConteggiProva {
    std::array<qint64, 7> stati{};
    qint64 perFile(int file, int stato) const { return file >= 1 && file <= 8 ? perFile_[file - 1][stato] : 0; }
    std::array<std::array<qint64, 7>, 8> perFile_{};
};

// The values of reading i (0-based) of a work order, as CreaLavorazione writes them.
struct LetturaProva {
    QString stato, comune, localita, cap, provincia, indirizzo, civico, acc, condominio, utente, matricola, dataLettura;
    int file = 0, carico = 0, terminale = 0, zona = 0, libro = 0;
    qint64 pdr = 0, codiceUtente = 0;
};
LetturaProva Lettura(const LavorazioneDiProva &l, int i);

// Writes the work order; false with `errore` set when a statement fails.
bool CreaLavorazione(QSqlDatabase principale, QSqlDatabase sede, const LavorazioneDiProva &l,
                     ConteggiProva *conteggi = nullptr, QString *errore = nullptr);

} // namespace zt
