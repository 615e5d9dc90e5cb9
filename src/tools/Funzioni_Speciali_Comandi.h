#pragma once
// The console's commands as data: per button its caption, the installation or client test, the
// work-order selection check, the section lock and the question asked first, and what it starts (a
// window opened by name, or a procedure of the console). One dispatcher walks a row; procedures are looked up by name
// in the base's registry (shared/Funzioni_Speciali_Procedure.h), so a tool of any area joins the console by registering
// itself.

#include "startup/Installazione_Ammessa.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace funzioni_speciali {

// The selection check made after the installation test.
enum class Controllo { Nessuno, Chiusa, Aperta };

// What a failed installation test shows.
enum class Rifiuto {
    NonUtilizzabile, // "ATTENZIONE! Questa funzione non è utilizzabile"
    Protetta,        // "Operazione Protetta"
    SoloControllo,   // the selection check still runs, then nothing
};

// The arguments a procedure receives.
enum class Argomento {
    Nessuno,
    NomeEnte,      // the client name of the work order, upper-cased
    Testo,         // the row's fixed text
    RipassoChiave, // third-visit flag from the revisit key, and the client name
    RipassoSpento, // flag off, and the client name
    CodiceEnte,    // the client code of the work order
};

enum class Azione {
    Finestra,      // a window opened modally by name
    Procedura,     // a procedure of the console, by name
    Messaggio,     // only the row's box
    Nulla,         // nothing at all
    ReportCausale, // the cause picked, then the report of services by cause
    FotoControlli, // the window's photo-check frame
};

struct Comando {
    int indice = 0;
    QString didascalia;
    QStringList aziende; // the installation test; empty: none
    bool aziendaMaiuscola = false;
    // Whether the demonstration passes the installation test too (the command needs no client's own).
    main_prg::Dimostrazione dimostrazione = main_prg::Dimostrazione::Esclusa;
    Rifiuto rifiuto = Rifiuto::NonUtilizzabile;
    Controllo controllo = Controllo::Nessuno;
    bool avvisoSenzaLavorazione = false; // a failed check also shows the no-work-order box
    QStringList enti;                    // the client test after the check; empty: none
    bool entePerAbilitazione = false;    // a failed client test shows the "non abilitata" box
    Azione azione = Azione::Nulla;
    QString nome; // window or procedure
    Argomento argomento = Argomento::Nessuno;
    QString testo; // the fixed argument, or the box text of Azione::Messaggio
    // A second window for a second group of installations (tested when the first group fails).
    QStringList aziendeAlternative;
    QString nomeAlternativo; // also: the procedure used when photos are not kept as blobs
    bool sceltaFotoSuBlob = false;
    QString domandaTitolo; // a Si/No question before the action (followed by the installation)
    QString domandaTesto;
    QString sezione;      // the protected section whose code is asked before the action; empty: none
    QString suggerimento; // the button's tool tip
};

// The rows, in index order: 0..71 the console's buttons as they always were, then the commands
// added since (RigaRigeneraLavorazione and the next).
const QList<Comando> &Comandi();
const Comando *ComandoDi(int indice);
// The next reading cycle and the meters added to the last work order, of installation BRUV.
inline constexpr int RigaRigeneraLavorazione = 72;
inline constexpr int RigaAcquisizioneLavorazione = 73;
// The rows an installation runs even though its console is closed to it (the "Altre funzioni" of
// its main window): those whose installation test names it.
QList<int> ComandiDellInstallazione(const QString &azienda);

// The not-usable, protected and no-work-order boxes. `perInstallazione`: refused because this
// installation does not use the command, which the box says below its text (an administrator
// told only of missing rights would look for a right to grant).
void MostraNonUtilizzabile(bool perInstallazione = false);
// The same box with the reason below its text.
void MostraNonUtilizzabile(const QString &motivo);
void MostraProtetta(bool perInstallazione = false);
// That line: "Questa installazione (<code>) non usa questo comando."
QString NonUsatoDaQuestaInstallazione();
void MostraSenzaLavorazione();

// The third-visit flag of the revisit key (installation | client, both upper-cased); false in
// `valida` when the key is not usable.
bool FlagRipasso(const QString &azienda, const QString &ente, bool &valida);

// The cause picked for the report of services by cause: code before the first "-", description
// after it; no "-" gives an empty code.
struct Causale {
    QString codice;
    QString descrizione;
};
Causale CausaleDaScelta(const QString &scelta);

// What the dispatcher needs of the window side: the main window's selection check and the window's
// own frames.
struct Ambiente {
    std::function<bool(const QString &modo)> controllaSelezione;
    std::function<void()> mostraFotoControlli; // shows the photo-check frame, its list filled
};

// The click of button `indice`.
void Esegui(int indice, const Ambiente &ambiente);

} // namespace funzioni_speciali
