/*
 * Creates loads from a spreadsheet and moves a work order's readings into them. The company and
 * client names form a key that selects one of three sheet layouts; CarichiDaExcel loads the sheet,
 * opens the transaction and hands both to that layout's function. Each function walks the rows,
 * opens a load through Lavoro when the tour or reader changes, and moves the matching readings
 * into it. The changes to the readings are written together at the end, just before the commit, so
 * an error in any row drops the loads already made as well.
 */
#include "import/sidefiles/Carichi_Excel.h"

#include "import/sidefiles/File_Ente.h"
#include "import/sidefiles/Letture_Lavorazione.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"

#include <algorithm>

namespace file_ente {

namespace {

const QString Titolo = QStringLiteral("Errore creazione carichi da Excel");
const QString Contesto = QStringLiteral("nella creazione dei carichi da excel");

struct Stretto {
    const char *ente;
    int da, lunghezza; // the stretch of the raw record `extra` that holds the meter key
};
// `da` counts from 1. The client name must equal the part of the layout key after the bar, so a
// client added to LayoutDiCarichi with dates needs its stretch here too.
const Stretto Stretti[] = {{"GLUMO", 51, 50}, {"MELVOTANA", 145, 30}, {"TOXU", 1, 20}, {"U7U", 65, 20}};

// Readings in these three states stay where they are. "RIS" is not among them, so a reading
// already moved by one row can be moved again by a later one.
bool liberaOPrenotata(const QString &stato)
{
    static const QStringList esclusi = {"LET", "SEL", "SPE"};
    return !esclusi.contains(stato.trimmed().toUpper());
}

// The grid's keyed columns: each header cell trimmed and lower-cased is its column's key; a key names
// the first column that carries it.
class Chiavi {
public:
    explicit Chiavi(const QStringList &intestazione)
    {
        for (int c = 0; c < intestazione.size(); ++c) {
            const QString k = Fuzioni::Trim(intestazione[c]).toLower();
            // " CvGiro " is stored as "cvgiro"; of two columns with the same caption the left one
            // wins.
            if (!colonne_.contains(k))
                colonne_.insert(k, c);
        }
    }
    bool Ha(const QString &k) const { return colonne_.contains(k); }
    QString Cella(const Griglia &g, int r, const QString &k) const
    {
        // A missing column reads as empty text, so a layout has to test with Ha the columns it
        // cannot do without.
        return colonne_.contains(k) ? g.Cella(r, colonne_.value(k)) : QString();
    }

private:
    QHash<QString, int> colonne_;
};

// A run of one layout: the readings, the loads created, the count.
class Lavoro {
public:
    Lavoro(const Lavorazione &lav) : lav_(lav) {}

    bool Carica()
    {
        // Names every column that the layouts look up or that Sposta sets; a new one used there
        // must be added here.
        return letture_.Carica(Per::Id, lav_.id,
                               {"matricola", "utente", "extra", "stato", "carico", "terminale", "ordine_utenti",
                                "data_fine", "fascia_oraria"},
                               Contesto);
    }
    LettureLavorazione &Letture() { return letture_; }

    // A new load of the work order; false when it cannot be created.
    bool NuovoCarico(const QString &descrizione, qint64 terminale, const QString &data = {}, const QString &fascia = {})
    {
        // The load belongs to this work order, whatever the console's current one.
        const QString prima = main_prg::LavorazioneCorrente;
        // CreaNuovoCarico is not given the work order, so the global is switched for this one call
        // and put back at once, whether or not a load was made.
        main_prg::LavorazioneCorrente = lav_.numero;
        const QString id = Fuzioni::CreaNuovoCarico(descrizione, data, data, QString::number(terminale), fascia);
        main_prg::LavorazioneCorrente = prima;
        // An empty or non-numeric id converts to 0, which is how a failed creation shows.
        carico_ = id.toLongLong();
        return carico_ > 0;
    }
    qint64 Carico() const { return carico_; }

    // Moves readings into the current load; the number moved.
    int Sposta(const QList<int> &letture, qint64 terminale, const QString &stato, const QVariant &ordine = {},
               const QString &data = {}, const QString &fascia = {})
    {
        for (int i : letture) {
            letture_.Imposta(i, "carico", carico_);
            letture_.Imposta(i, "terminale", terminale);
            letture_.Imposta(i, "stato", stato);
            // Left out by the caller, the order is an invalid variant and the reading keeps the
            // one it has. The date works likewise: a null text leaves both date and time slot
            // untouched.
            if (ordine.isValid())
                letture_.Imposta(i, "ordine_utenti", ordine);
            if (!data.isNull()) {
                letture_.Imposta(i, "data_fine", data);
                letture_.Imposta(i, "fascia_oraria", fascia);
            }
        }
        return int(letture.size());
    }

    QList<int> Muovibili(const QString &colonna, const QString &valore)
    {
        QList<int> out;
        for (int i : letture_.PerTesto(colonna, valore))
            if (liberaOPrenotata(letture_.Testo(i, "stato")))
                out << i;
        return out;
    }

private:
    Lavorazione lav_;
    LettureLavorazione letture_;
    qint64 carico_ = 0;
};

EsitoFile annullata(const QString &testo)
{
    return EsitoFile::Rifiuto("", "Operazione Annullata", testo);
}

// One load per tour. `contati` grows by one for each row with a serial handled under a load,
// whether or not a reading was found.
EsitoFile giri(Lavoro &w, const Griglia &foglio, Fuzioni::Avanzamento *avanzamento, int &contati)
{
    const Chiavi k(foglio.Intestazione());
    const QList<QPair<QString, QString>> richieste = {
        {"cvcomune", "Colonna cvcomune non trovata nel file Excel"},
        {"cvnomevia", "Colonna cvnomevia non trovata nel file Excel"},
        {"cvgiro", "Colonna cvgiro non trovata nel file Excel"},
        {"cvtoponimo", "Colonna cvtoponimo non trovata nel file Excel"},
        {"fkmatricolacontatore", "Colonna cvmatricola non trovata nel file Excel"},
        {"cvragionesociale", "Colonna cvragionesociale non trovata nel file Excel"}};
    for (const auto &[chiave, testo] : richieste)
        if (!k.Ha(chiave))
            return annullata(testo);
    // Only the rows without a tour at the end are cut off. With tours 2, empty, 1, empty, the last
    // row goes and the others are handled as empty, 1, 2.
    int ultima = foglio.NumeroRighe() - 1;
    while (ultima >= 1 && Fuzioni::Trim(k.Cella(foglio, ultima, "cvgiro")).isEmpty())
        --ultima;
    QList<int> righe;
    for (int r = 1; r <= ultima; ++r)
        righe << r;
    // Tours compare as numbers; one that is not a number counts as 0.
    const auto giro = [&](int r) { return Fuzioni::ValoreNumerico(k.Cella(foglio, r, "cvgiro")); };
    // Sorting brings the rows of a tour together, so that each gets one load, and puts tour 10
    // after 9. Being stable, it keeps the sheet's order within a tour.
    std::stable_sort(righe.begin(), righe.end(), [&](int a, int b) { return giro(a) < giro(b); });

    QString precedente;
    Fuzioni::AvanzamentoCadenzato passo(avanzamento);
    for (int n = 0; n < righe.size(); ++n) {
        passo.Aggiorna(n + 1, int(righe.size()));
        const int r = righe[n];
        const QString tour = Fuzioni::Trim(k.Cella(foglio, r, "cvgiro"));
        if (tour != precedente && !w.NuovoCarico("Giro " + tour, 999))
            return ErroreDb(Titolo);
        precedente = tour;
        const QString matricola = Fuzioni::Trim(k.Cella(foglio, r, "fkmatricolacontatore"));
        // Rows with an empty tour that sort first match the empty `precedente` and open no load,
        // so there is nothing to move their readings into.
        if (w.Carico() == 0 || matricola.isEmpty())
            continue;
        ++contati;
        QList<int> letture = w.Muovibili("matricola", matricola);
        const QString utente = Fuzioni::Trim(k.Cella(foglio, r, "cvragionesociale"));
        // The customer's name is tried when the serial gives no movable reading, which includes a
        // serial whose readings are all in an excluded state.
        if (letture.isEmpty() && !utente.isEmpty())
            letture = w.Muovibili("utente", utente);
        w.Sposta(letture, 999, "RIS");
    }
    return {};
}

EsitoFile letturisti(Lavoro &w, const Griglia &foglio, Fuzioni::Avanzamento *avanzamento, int &contati)
{
    const Chiavi k(foglio.Intestazione());
    if (!k.Ha("codice letturista"))
        return annullata("Colonna Codice Letturista non trovata nel file Excel");
    if (!k.Ha("matricola contatore"))
        return annullata("Colonna matricola non trovata nel file Excel");
    // The data may start lower than row 1: the first filled cell of the second column marks it, up
    // to row 1000 included. From row 1001 on the sheet counts as empty.
    int r = 1;
    while (r < foglio.NumeroRighe() && r <= 1000 && Fuzioni::Trim(foglio.Cella(r, 1)).isEmpty())
        ++r;
    if (r >= foglio.NumeroRighe() || r > 1000)
        return EsitoFile::Rifiuto("#", "Errore", "Attenzione! il file excel sembra vuoto, contattare l'assistenza");
    QString precedente;
    Fuzioni::AvanzamentoCadenzato passo(avanzamento);
    // The first empty cell in the second column ends the run; rows below it are not read.
    for (; r < foglio.NumeroRighe() && !Fuzioni::Trim(foglio.Cella(r, 1)).isEmpty(); ++r) {
        passo.Aggiorna(r, foglio.NumeroRighe() - 1);
        QString codice = Fuzioni::Trim(k.Cella(foglio, r, "codice letturista"));
        // Codes that are not numbers fall together under reader 0.
        if (!Fuzioni::IsNumeric(codice))
            codice = "0";
        const qint64 terminale = qint64(Fuzioni::ValoreNumerico(codice));
        // The rows are taken in sheet order, without sorting, so codes 5, 5, 7, 5 open three
        // loads, two of them for reader 5.
        if (codice != precedente && !w.NuovoCarico("Letturista " + codice, terminale))
            return ErroreDb(Titolo);
        precedente = codice;
        const QString matricola = Fuzioni::Trim(k.Cella(foglio, r, "matricola contatore"));
        if (matricola.isEmpty())
            continue;
        // Every reading of one serial takes the same place in the reader's order.
        contati += w.Sposta(w.Muovibili("matricola", matricola), terminale, "RIS", contati + 1);
    }
    return {};
}

// A stretch of the raw record, trimmed and upper-cased as the database compares it.
QString chiaveStretto(const QString &extra, const Stretto &s)
{
    // The stretch counts from 1 and `mid` from 0: for U7U, 65 and 20 become mid(64, 20). A record
    // that ends before the stretch gives an empty key.
    return Fuzioni::Trim(extra.mid(s.da - 1, s.lunghezza)).toUpper();
}

// Here the columns are found by position, not by caption: 18 the meter key, 25 the date, 26 the
// time slot, 29 the reader.
EsitoFile letturistiConData(Lavoro &w, const QString &ente, const Griglia &foglio, Fuzioni::Avanzamento *avanzamento,
                            int &contati)
{
    const auto s =
        std::find_if(std::begin(Stretti), std::end(Stretti), [&](const Stretto &x) { return ente == x.ente; });
    if (s == std::end(Stretti))
        return {};
    LettureLavorazione &l = w.Letture();
    QHash<QString, QList<int>> perChiave;
    // Indexed once, so that each row finds its readings without going through all the records
    // again. Several readings may share a key; those with an empty one are left out.
    for (int i = 0; i < l.Numero(); ++i)
        if (const QString k = chiaveStretto(l.Testo(i, "extra"), *s); !k.isEmpty())
            perChiave[k] << i;
    const auto ferma = [](const QString &testo) { return EsitoFile::Rifiuto("", "Zux 4", testo); };
    QString precedente;
    Fuzioni::AvanzamentoCadenzato passo(avanzamento);
    for (int r = 1; r < foglio.NumeroRighe(); ++r) {
        passo.Aggiorna(r, foglio.NumeroRighe() - 1);
        const QString chiave = Fuzioni::Trim(foglio.Cella(r, 18));
        // For the other clients a row without a key still has its date, slot and reader checked,
        // and can open a load, before it is passed over below.
        if (ente == "GLUMO" && chiave.isEmpty())
            continue;
        const QString data = Fuzioni::Trim(foglio.Cella(r, 25)), fascia = Fuzioni::Trim(foglio.Cella(r, 26));
        const QString lettore = Fuzioni::Trim(foglio.Cella(r, 29));
        if (!data.contains('-') || data.size() != 10)
            return ferma("Formato data non corretto (yyyy-mm-dd). Procedura interrotta");
        // "0800-1300" has 9 characters with the hyphen at index 4.
        if (fascia.size() != 9 || fascia[4] != '-')
            return ferma("Formato fascia non corretto (es. 0800-1300). Procedura interrotta");
        // The reader is a terminal number.
        if (lettore.isEmpty() || lettore == "0" || !Fuzioni::IsIntero(lettore) || lettore.toLongLong() <= 0)
            return ferma("Letturista non valido. Procedura interrotta");
        // Only a change of reader opens a load. The load takes the date and slot of the row that
        // opens it, while the readings get those of their own row.
        if (lettore != precedente &&
            !w.NuovoCarico("Letturista " + lettore + " " + data, lettore.toLongLong(), data, fascia))
            return ErroreDb(Titolo);
        precedente = lettore;
        if (chiave.isEmpty())
            continue;
        QList<int> libere;
        // Stricter than Muovibili: only readings in state "NUL" are taken. An unknown key gives an
        // empty list and moves nothing.
        for (int i : perChiave.value(chiave.toUpper()))
            if (l.Testo(i, "stato").trimmed().toUpper() == "NUL")
                libere << i;
        contati += w.Sposta(libere, lettore.toLongLong(), "ASS", {}, data, fascia);
    }
    return {};
}

} // namespace

// The key is compared exactly, case included; any other pair gives Nessuno.
LayoutCarichi LayoutDiCarichi(const QString &chiave)
{
    static const QHash<QString, LayoutCarichi> tabella = {
        {"VUX|LOPU", LayoutCarichi::Giri},
        {"VUX|UFE", LayoutCarichi::Letturisti},
        {"MULVO|UFE", LayoutCarichi::Letturisti},
        {"TRUMELA_GOOGLE|U7U", LayoutCarichi::LetturistiConData},
        {"TRUMELA_GOOGLE|GLUMO", LayoutCarichi::LetturistiConData},
        {"TRUMELA_GOOGLE|MELVOTANA", LayoutCarichi::LetturistiConData},
        {"TRUMELA_GOOGLE|TOXU", LayoutCarichi::LetturistiConData},
    };
    return tabella.value(chiave, LayoutCarichi::Nessuno);
}

QString ChiaveCarichi(const QString &azienda, const QString &lavorazioneId)
{
    MySql::Recordset rs;
    // One reading is enough to tell the contract, and through it the client. A failed query or a
    // work order without readings gives an empty key, for which there is no layout.
    if (!MySql::Esegui(1, rs, "select appalto_id from letture where lavorazione_id = ? limit 1",
                       {lavorazioneId.toLongLong()}, Contesto) ||
        rs.Eof())
        return {};
    const Fuzioni::RecordAppalto *appalto = Fuzioni::AppaltoDaId(rs.TxtNum("appalto_id").toInt());
    const int ente = appalto ? appalto->ente_id : 0;
    const QString nome =
        ente >= 0 && ente < int(Fuzioni::TabellaEnti.size()) ? Fuzioni::TabellaEnti[size_t(ente)].ente_nome : QString();
    return azienda + "|" + nome;
}

bool HaCarichi(const QString &lavorazioneId)
{
    MySql::Recordset rs;
    // A failed query also answers false, just like a work order without loads.
    return MySql::Esegui(1, rs, "select id from letture where lavorazione_id = ? and carico > 0 limit 1",
                         {lavorazioneId.toLongLong()}, Contesto) &&
           !rs.Eof();
}

EsitoFile CarichiDaExcel(const Lavorazione &lav, const QString &chiave, const QString &file,
                         Fuzioni::Avanzamento *avanzamento)
{
    const LayoutCarichi layout = LayoutDiCarichi(chiave);
    int contati = 0;
    // Without a layout neither the file nor the database is touched, and the closing report gives
    // 0.
    if (layout != LayoutCarichi::Nessuno) {
        QString errore;
        const auto foglio = CaricaFoglio(file, errore);
        if (!foglio)
            return EsitoFile::Rifiuto("#", Titolo, "[ " + errore + " ]");
        MySql::Transazione t(1);
        Lavoro w(lav);
        if (!t.Ok() || !w.Carica())
            return ErroreDb(Titolo);
        EsitoFile e;
        switch (layout) {
        case LayoutCarichi::Giri:
            e = giri(w, *foglio, avanzamento, contati);
            break;
        case LayoutCarichi::Letturisti:
            e = letturisti(w, *foglio, avanzamento, contati);
            break;
        default:
            // The part after the bar is the client: "TRUMELA_GOOGLE|U7U" gives "U7U".
            e = letturistiConData(w, chiave.section('|', 1), *foglio, avanzamento, contati);
            break;
        }
        // Leaves without a commit, so loads opened by earlier rows do not stand.
        if (!e.ok)
            return e;
        // The readings must be written before the commit, to stand or fall with the loads they
        // point to.
        if (!w.Letture().Scrivi(Contesto) || !t.Commit())
            return ErroreDb(Titolo);
        // The loads made stand once committed: the list shows them now, never before.
        Fuzioni::RileggiCarichiDopoIlLavoro();
    }
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    EsitoFile esito;
    // For the tours this is the number of rows handled, for the two reader layouts the number of
    // readings moved.
    esito.conteggio = contati;
    esito.rapporto << Messaggio{
        "", "Fine", "Processo concluso con successo. Sono stati processati " + QString::number(contati) + " utenti"};
    return esito;
}

} // namespace file_ente
