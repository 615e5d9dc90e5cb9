#pragma once
// The sweep: a run of the office, done end to end through the program's own routines, first clean
// and then once for every statement it sends (and every file it writes) with that one failed, each
// time from the same start. Every failed run must end told (the failure shown, no success claimed,
// nothing half done: the databases and the files as at the start or as the clean run left them) or
// harmless (messages, rows and files as the clean run's). The test fails on any other, naming the
// statement and the routine that sent it.
//
// Each test program of tests/spazzata/ is registered as several ctest entries (its slices, run side
// by side): slice i of S (ZUX_SPAZZATA_FETTA="i/S") runs every S-th failure of each run, on database
// copies of its own made from the laddered schema that test_spazzata_preparazione leaves on the test
// server; test_spazzata_riepilogo adds the slices' figures up (ZUX_SPAZZATA_DIR keeps them).

#include "support/ScriptedPort.h"
#include "support/SpazzataDb.h"

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

namespace zt::spazzata {

// What a run showed and left.
struct Stato {
    QStringList messaggi;        // every question and message, "kind|type|title|text", and the window's signs
    Contenuto main, sede;        // the tables that differ from the start
    Contenuto presenze;          // the same of the attendance database (target 2)
    Contenuto fotoletture;       // the same of the photo-readings site's schema
    QMap<QString, QString> file; // the files under the run's folder: path -> digest of the bytes
};

// How the failed runs of one kind (statements or file writes) ended.
struct Figure {
    int n = 0;                // statements (or writes) of the clean run
    int provati = 0;          // failed in turn by this slice
    int detti = 0;            // told: the failure shown, nothing claimed, nothing half done
    int dettiConErrori = 0;   // told by a run that goes on past a failed step, its closing naming it
    int innocui = 0;          // harmless: messages, rows and files as the clean run's
    int innocuiConAvviso = 0; // the work whole, and a failure beside it said (a log line not written)
    int ne = 0;               // neither
};

// What the sweep of one run found in this slice.
struct Esame {
    QString corsa;
    Figure istruzioni, scritture;
    QStringList ne;       // each failed run that ended neither told nor harmless, with its statement and why
    QStringList problemi; // what kept the sweep from judging the run (its clean runs, its preparation)
    qint64 ms = 0;
    QStringList vecchioGiudizio; // each failed run told only as its run is still judged as before
};

class Ambiente;

// One run of the sweep.
class Corsa {
public:
    virtual ~Corsa() = default;
    virtual QString nome() const = 0;
    // The start: rows through the program or the sweep's connections, files under a.cartella(). Once.
    virtual void prepara(Ambiente &a) = 0;
    // Before each run, with the program's connections open on the start: what the program keeps in
    // memory as the start-up leaves it (these statements are not counted).
    virtual void riprendi(Ambiente &) {}
    // The run, as the window runs it; the port's answers are scripted here.
    virtual void esegui(Ambiente &a) = 0;
    // After the first clean run: what it must have done (the file expected, the rows written).
    virtual void controllaPulito(Ambiente &) {}
    // What the window shows besides the port's messages after the run (row colours, labels).
    virtual QStringList finestra() { return {}; }
    // The action is a run of the program (CorsaUnMessaggio): each of its statements and file writes
    // fails while the run lives, so that its mark sees the failure, or the failed run is neither told
    // nor harmless. False only for a window's single change outside any run, whose failed write the
    // database's box tells.
    virtual bool unaCorsa() const { return true; }
    // True where a run goes on past a step that failed and says so: its closing warns of it and names
    // the step (the readings of an import are in, a step after them was not done).
    virtual bool chiusuraConErrori() const { return false; }
    // True where what reaches a client goes with the rows (a shipment's files with its readings
    // marked): a run that goes on past a failed step leaves them as at the start with the rows as
    // at the start, or as the clean run's with its rows.
    virtual bool fileConIDati() const { return false; }
    // Whether a file the run leaves under its folder (a path relative to it) reaches a client: an
    // import's archive and journal do not, nor an export's own copy of a file it sends by FTP.
    virtual bool consegna(const QString &) const { return true; }
    // The least count of failures tried when the run sends more statements.
    virtual int campione() const { return 200; }
    // A run of several parts, each committed on its own once done (the files of one shipment): how
    // many. A run that fails in part k is told where it leaves the rows and what reaches a client as
    // eseguiParti(a, k - 1) leaves them from the start, its closing an error that names each file those
    // parts delivered; any other state between the start and the clean run's end is neither.
    virtual int parti() const { return 1; }
    // The run of its first `n` parts alone, as the window runs it.
    virtual void eseguiParti(Ambiente &a, int) { esegui(a); }
};

// The databases and folders of one slice's runs, and what a run may use.
class Ambiente {
public:
    Ambiente();
    ~Ambiente();
    Ambiente(const Ambiente &) = delete;
    Ambiente &operator=(const Ambiente &) = delete;

    bool ok() const { return errore_.isEmpty(); }
    const QString &errore() const { return errore_; }

    // The run's folder: the program's import, export and exchange folders and its settings files go
    // under it. Its files are part of what a run leaves (the program log is kept elsewhere).
    QString cartella() const;
    // The databases the program works on (by name) and the sweep's connections to them.
    QString nomeMain() const;
    QString nomeSede() const;
    Database &main() { return coppiaMain_.lavoro(); }
    Database &sede() { return coppiaSede_.lavoro(); }
    // The attendance database (target 2), as its own system installs it.
    QString nomePresenze() const;
    Database &presenze() { return coppiaPresenze_.lavoro(); }
    // The photo-readings site's schema, named from the main database as the program names it.
    QString nomeFotoletture() const;
    Database &fotoletture() { return coppiaFotoletture_.lavoro(); }
    // Runs a statement on one of the working databases, failing the test when it does not run.
    void exec(Database &db, const QString &sql);
    QString scalar(Database &db, const QString &sql);

    ScriptedPort porta;

    // The databases and the folder back to the laddered schema and nothing, before a run's preparation.
    bool inizia();
    // The start as the run's preparation left it becomes the model every run starts from.
    bool fissaInizio();

private:
    friend class Spazzino;
    friend Esame Esamina(Corsa &c, Ambiente &a);
    bool ripristina();
    Stato stato(const QStringList &finestra);
    void apriProgramma();

    QString errore_;
    QString base_;
    Coppia coppiaMain_, coppiaSede_;
    Coppia coppiaPresenze_;
    Coppia coppiaFotoletture_;
    QTemporaryDir lavoro_, modello_, log_;
    QStringList databases_;
    QMap<QString, QString> fileInizio_;
    QByteArray configurazione_; // the settings folder of the tests around the sweep
};

// The sweep of one run (its preparation first), this slice's share of it, judged but not asserted.
Esame Esamina(Corsa &c, Ambiente &a);
// Runs the sweep of every run given (this slice's share of each), failing the test on any failed
// run that ends neither told nor harmless, and records the figures for test_spazzata_riepilogo.
void Spazza(std::vector<std::unique_ptr<Corsa>> corse);

// The laddered schema every run starts from: databases of the test server made once from db/ and
// brought up by the upgrade ladder, as the start-up does (false with `errore`).
inline const QString BaseMain = QStringLiteral("zt_spazzata_base_main");
inline const QString BaseSede = QStringLiteral("zt_spazzata_base_site");
inline const QString BasePresenze = QStringLiteral("zt_spazzata_base_presenze");
// The photo-readings site's schema: the table of client 1 (ACQUE BERGAMO), with the columns of `letture`.
inline const QString BaseFotoletture = QStringLiteral("zt_spazzata_base_fotoletture");
bool PreparaBase(QString &errore);
// The readings' history (`zux_4_storico.letture` at an office), laid down in the branch's base.
inline const QString StoricoLetture = QStringLiteral("zux_4_storico_letture");
// The slices' figures, one line per run, with the runs that are missing a slice.
QStringList Riepilogo(bool *mancanti = nullptr);
// The slices' failed runs told only because their run is still judged as before over work that stands
// (its boxes not asked to tell it stands), one line each, named by run and statement.
QStringList GiudicatiColVecchioGiudizio();

} // namespace zt::spazzata
