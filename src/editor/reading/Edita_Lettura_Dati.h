#pragma once
// What the reading editor shows for one reading, composed from its row in one pass: every value
// is built afresh for each reading, so nothing of the reading shown before survives into the next
// (the window shows this and nothing else).

#include "editor/Fasce_Energia.h"
#include "editor/reading/Edita_Lettura_Griglia.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace MySql {
class Recordset;
}

namespace edita {

// The kind of visit, by `periodicita`.
enum class Visita { Lettura, Controllo, Sostituzione, Piombatura };

struct PannelloSostituzione {
    QString matricolaOld, letturaOld, matricolaNew, letturaNew, nota, segn;
    bool validazione = false;
    bool pdf = false; // the replacement sheet may be printed
};

struct PannelloPiombatura {
    QString lettura, data, ora, segn, nota, ubicazione, notaValidazione;
    bool validazione = false;
};

// One photo to load: tile 1..6, the identifier the back end knows ("1".."6", "F") and how.
struct RichiestaFoto {
    enum class Via { Rest, PaginaFtp, Tabella };
    int tessera = 0;
    QString id;
    Via via = Via::PaginaFtp;
};

// Installation values the display depends on (read once per opening).
struct Ambiente {
    QString azienda; // PARAMETRI/Azienda
    QString tabellaLetture = "letture";
    bool esisteTelelettura = false;
    bool permessoStorico = true; // the user may see the previous readings
    bool mostraFoto = false;     // "Mostra le foto ->"
    bool fotoInLocale = false, fotoSuBlob = false;
    QString tokenApi;
    QString nomeSede; // the branch's sede_nome
    QString sedeId;   // PARAMETRI/Sede_id
};

struct Visualizzazione {
    bool trovata = false;
    qint64 lettura_id = 0;
    int Appalto_id = 0;
    QString Progressivo, sequenza, idLavorazione; // the reading's own work order (number, id)
    QString pdr, Pdp, fornitura, chiave_univoca, matricola, NOME_FOTO_SALVA, stato;
    QString caption;                 // "UTENZA TELELETTA" for a remotely read meter
    bool archiviata = false;         // read from the archive table: shown, never written
    bool letturaModificabile = true; // reading box, date button and time box of a remote reading
    bool dataModificabile = true;    // date label and time box of the four notice-rule clients
    bool oraModificabile = true;
    Griglia griglia;
    std::array<QString, 7> grigliaUtente; // utente, indirizzo, civico, cap, localita, comune, provincia
    bool ricalcolaProdie = false;
    QString nota, extra, AccessibilitaContatore, lettura, Flag_consumo;
    Visita visita = Visita::Lettura;
    QString tipoRilevazione = "Lettura";
    PannelloSostituzione sostituzione;
    PannelloPiombatura piombatura;
    QStringList multiIntestazione; // the multi-register grid's header, empty when not shown
    QList<QStringList> multiRighe;
    QString multiData, multiOra;
    bool multiorarie = false;
    // The multi-rate panel: the bands read from the raw record by the client's layout.
    fasce::Tracciato tracciatoFasce = fasce::Tracciato::Nessuno;
    fasce::Lette fasce;
    bool fasceBloccate = false;  // the bands are not drawn and their boxes are disabled
    bool totaliBloccati = false; // the layout carries no totals: they are computed only
    bool ricalcolaTotali = true; // the totals follow the typed bands
    bool LetturaDiProduzione = false;
    bool spegniStorico = false;   // the quick history goes off (double registers of one installation)
    bool registriEnergia = false; // the register window of one client opens on the raw record
    QString dataReale, data, ora, tLettura, tCorrettore, tCorretta;
    std::array<QString, 3> segn;      // note slot texts
    std::array<bool, 3> slotAperto{}; // the contract allows the slot
    std::array<int, 3> indice{};      // catalogue index of each code (0 none)
    bool eliminaAbilitato = false;
    QString flagControllata, controllataDa;
    bool autolettura = false;
    bool mappature = false;
    std::array<bool, 6> flagFoto{};
    QString consumo_annuo;
    QList<RichiestaFoto> foto;
    bool girocontatore = false;
    bool gps = false; // both coordinates a place on the earth
    bool preavvisoVisibile = false;
    QString preavviso;
};

// Reads reading `id` from the environment's readings table and composes the display. On a reading
// that does not exist `trovata` is false. A database or data error ends with false and `errore`
// ("alla fase [ n ]" as the window reports it).
bool ComponiVisualizzazione(qint64 id, const Ambiente &a, Visualizzazione &v, QString *errore);

// Pieces of the composition, for the window and the tests.
QString NomeFotoSalva(const QString &utente, const QString &matricola);
QString TestoSegnalazione(int indice); // "   01 - description" for a catalogue index, "" for 0
QString TestoSigillo(const QString &azienda, const QString &cliente, const QString &valore, bool *scritto);
QString RigaPreavviso(const QString &modalita, const QString &dataOraEffettiva, const QString &contatto,
                      const QString &esito);
// Parses a replacement note: the old serial of its "MAT_OLD[...]" head and the note after it.
void SeparaNotaSostituzione(const QString &nota, const QString &matricola, QString *matricolaOld,
                            QString *notaSenzaTesta);
// The client key "CLIENTE|Azienda" of a contract.
QString ChiaveCliente(int appaltoId, const QString &azienda);
QString Cliente(int appaltoId); // upper-cased client name of a contract
// The meter's digit count: the one found on site when it is a number above 2, else the stored one
// when it is, else "0".
QString CifreContatore(const QString &trovate, const QString &memorizzate);
// The band layout the editor draws and saves for a contract (none for the keys only the band
// history reads, and none for BRUK's contract 80).
fasce::Tracciato TracciatoEditor(int appaltoId, const QString &azienda);
// The multi-rate panel of a reading whose contract has the bands switched on.
void ComponiFasce(const QString &extra, const QString &letturaPrecedente, const QString &lettura,
                  const QString &azienda, Visualizzazione &v);

} // namespace edita
