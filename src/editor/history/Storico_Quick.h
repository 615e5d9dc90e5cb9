#pragma once
// The reading editor's quick history: the same meter's past readings, gathered from the branch's
// readings, the archive and (for a few installations) history tables of other databases, filtered
// by client family and by the grid's column switches, with consumption and daily consumption.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace storico {

// The reading open in the editor and the installation it runs in.
struct Contesto {
    QString azienda;   // installation code, compared exactly
    QString sedeNome;  // branch name
    int appaltoId = 0; // the reading's contract id
    QString enteRiga;  // the client name on the editor's "ENTE" line
    QString chiaveUnivoca, pdr, pdp, matricola;
    int sogliaArchivio = 0; // work orders not above it live in the archive
    QString letMin, letMax; // of the reading open in the editor
    bool permesso = true;   // no user logged in, or a user with the history right
};

// The four column switches of the grid (program-wide, see Edita_Lettura_Globali.h).
struct Filtri {
    bool codut = false, pdr = false, pdp = false, matricola = false;
};

// Tables outside the branch database: installation settings, these names by default.
struct Sorgenti {
    QString esternaVembo = QStringLiteral("vembo_it_zux_4_extra1.letture_storiche_esterne");
    QString archivioVoby = QStringLiteral("zux_4_storico.letture");
    QString archivioVesk = QStringLiteral("vesk_it_zux_4_vesk2.storico_letture");
    QString esternaDuvodo = QStringLiteral("lidorsa_it_zux_4_extra2.letture_storiche_esterne");
    QString esternaMestre = QStringLiteral("lidorsa_it_zux_4_extra4.letture_storiche_esterne_me");
    QString esternaVerona = QStringLiteral("lidorsa_it_zux_4_extra5.letture_storiche_esterne_vr");
    QString esternaVicenza = QStringLiteral("lidorsa_it_zux_4_extra3.letture_storiche_esterne_vi");
    QList<int> lavorazioniMulvo{552, 593, 626, 670, 705, 759, 827};
};
// The sources as the installation's settings give them (section "STORICO").
Sorgenti SorgentiDaImpostazioni();

struct Istruzione {
    QString sql;
    QVariantList valori;
};

// Indexes of the grid's columns.
enum Colonna {
    cLav = 0,
    cId,
    cData,
    cCifre,
    cLettura,
    cConsumo,
    cProDie,
    cFlag,
    cSegn1,
    cSegn2,
    cLetturista,
    cPdr,
    cCodUt,
    cMatricola,
    cVuota,
    NumeroColonne
};
// The column's key as the grid carries it; column 11 is "pdp" for a contract that keeps pdp.
QString ChiaveColonna(int colonna, bool gestionePdp);

// The ids of the reading's client and of the clients whose readings count as the same customer's.
QList<int> ListaEnti(const Contesto &c);
// The statement of one pass ("LETTURE" first, then the archive).
Istruzione ComponiIstruzione(const Contesto &c, const Sorgenti &s, const QList<int> &enti, bool archivio,
                             const Filtri &f);
// Whether a row of the contract `appaltoRiga` (client id `codiceEnteRiga`) is the same customer's.
// False with `errore` set when the row's contract id is outside the contract table.
bool PassaFamiglia(const Contesto &c, const QString &appaltoRiga, const QString &codiceEnteRiga, bool *errore);

struct Esito {
    enum class Stato {
        Negato,   // no history right: the grid stays as it was
        Completo, // the lines below, closing steps applied
        Fallito,  // a statement could not be opened: the lines gathered so far, no closing steps
        Vuoto,    // the first pass found nothing
        Errore,   // unexpected: the message below, the lines gathered so far
    };
    Stato stato = Stato::Completo;
    QVector<QStringList> righe; // NumeroColonne cells each, newest work order first
    QString didascalia;         // the caption of the label under the grid
    QString errore;             // the description of an unexpected error
};

// Gathers the history: every pass, the filters and the consumption; then the closing steps.
Esito RaccogliStorico(const Contesto &c, const Filtri &f, const Sorgenti &s = SorgentiDaImpostazioni());

// The consumption of the newer line from its reading and the older one's; empty when either is not
// a number. `errore` is set for a digit count that is not a byte.
QString Consumo(const QString &nuova, const QString &vecchia, const QString &cifreVecchia, bool *errore);
// The re-check of the newest line against the reading open in the editor.
void RicontrollaUltima(QVector<QStringList> &righe, const QString &letMin, const QString &letMax);
// The daily consumption of each line from its consumption and the days since the line below.
void CalcolaProDie(QVector<QStringList> &righe);

} // namespace storico
