// Meter positions (and one client's notes) from clients' workbooks into the open work order's readings.

#include "import/recovery/Recupero_Coordinate.h"

#include "import/recovery/Recupero_Passi.h"
#include "import/recovery/Recupero_Regole.h"
#include "import/sidefiles/File_Ente.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/main_prg_Messaggi.h"

namespace recupero::coordinate {

namespace {

using file_ente::Griglia;
using file_ente::LettureLavorazione;

const QString NonConforme = QStringLiteral("Prima riga di intestazione delle colonne non conforme, ");

struct Intestazione {
    int colonna;
    QString nome, ordinale;
};

// The first header of the list that the sheet's row 0 does not carry, as its refusal.
EsitoChiave intestazioni(const Griglia &g, const QList<Intestazione> &attese)
{
    for (const Intestazione &i : attese)
        if (!file_ente::IntestazioneFissa(g.Intestazione(), i.colonna, i.nome, true))
            return EsitoChiave::Rifiuto("!", "Processo interrotto",
                                        NonConforme + "la " + i.ordinale + " colonna dev'essere: " + i.nome);
    return {};
}

EsitoChiave caricaFoglio(const QString &file, std::optional<Griglia> &foglio)
{
    QString errore;
    foglio = file_ente::CaricaFoglio(file, errore);
    return foglio ? EsitoChiave{} : EsitoChiave::Guasto(errore);
}

bool libera(const LettureLavorazione &l, int i)
{
    return Fuzioni::Trim(l.Testo(i, "latitudine")).isEmpty() && Fuzioni::Trim(l.Testo(i, "longitudine")).isEmpty();
}

} // namespace

QString ConVirgola(const QString &coordinata)
{
    return QString(coordinata).replace('.', ',');
}

bool CoordinataValida(const QString &testo)
{
    return !testo.isEmpty() && Fuzioni::IsNumeric(testo) && Fuzioni::ValoreIniziale(testo) > 0;
}

EsitoChiave Libere(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    std::optional<Griglia> g;
    if (EsitoChiave e = caricaFoglio(file, g); !e.ok)
        return e;
    if (EsitoChiave e = intestazioni(
            *g, {{0, "UTENZA", "prima"}, {11, "LATITUDE", "dodicesima"}, {12, "LONGITUDE", "tredicesima"}});
        !e.ok)
        return e;
    return PerRighe(file_ente::Per::Numero, lavorazione, {"codice_utente", "stato", "latitudine", "longitudine"},
                    "nelle coordinate da file xls", 1, g->NumeroRighe(), avanzamento,
                    [&](LettureLavorazione &letture, int r, EsitoChiave &e) {
                        ++e.lette;
                        const QString lat = Fuzioni::Trim(g->Cella(r, 11));
                        const QString lon = Fuzioni::Trim(g->Cella(r, 12));
                        const auto codice = file_ente::CodiceNumerico(g->Cella(r, 0));
                        if (!Fuzioni::IsNumeric(g->Cella(r, 0)) || !CoordinataValida(lat) || !CoordinataValida(lon)) {
                            ++e.scartate;
                            return EsitoChiave{};
                        }
                        int cambiate = 0;
                        for (int i : codice ? letture.PerNumero("codice_utente", *codice) : QList<int>{}) {
                            if (!InStato(letture, i, DaLeggere) || !libera(letture, i))
                                continue;
                            letture.Imposta(i, "latitudine", ConVirgola(lat));
                            letture.Imposta(i, "longitudine", ConVirgola(lon));
                            ++cambiate;
                        }
                        ContaRiga(e, cambiate);
                        return EsitoChiave{};
                    });
}

EsitoChiave ConNote(const QString &lavorazione, const QString &file, bool &pieno, Fuzioni::Avanzamento *avanzamento)
{
    std::optional<Griglia> g;
    if (EsitoChiave e = caricaFoglio(file, g); !e.ok)
        return e;
    pieno = g->NumeroRighe() > RigheFoglio - 1;
    if (EsitoChiave e = intestazioni(*g, {{2, "PDR", "terza"},
                                          {6, "DES_NOTA_LTR", "settima"},
                                          {7, "COD_LATITUD_VIARIO", "ottava"},
                                          {8, "COD_LONGITUD_VIARIO", "nona"}});
        !e.ok)
        return e;
    return PerRighe(file_ente::Per::Numero, lavorazione, {"pdr", "stato", "note", "latitudine", "longitudine"},
                    "nelle coordinate e note da file xls", 1, g->NumeroRighe(), avanzamento,
                    [&](LettureLavorazione &letture, int r, EsitoChiave &e) {
                        ++e.lette;
                        const QString pdr = Fuzioni::Trim(g->Cella(r, 2));
                        const QString nota = Fuzioni::Trim(g->Cella(r, 6));
                        const QString lat = Fuzioni::Trim(g->Cella(r, 7));
                        const QString lon = Fuzioni::Trim(g->Cella(r, 8));
                        const bool conNota = !nota.isEmpty() && nota != "-";
                        const bool conPosizione =
                            !lat.isEmpty() && !lon.isEmpty() && Fuzioni::IsNumeric(lat) && Fuzioni::IsNumeric(lon);
                        const auto codice = file_ente::CodiceNumerico(pdr);
                        if (pdr.isEmpty() || !Fuzioni::IsNumeric(g->Cella(r, 0)) || (!conNota && !conPosizione)) {
                            ++e.scartate;
                            return EsitoChiave{};
                        }
                        int cambiate = 0;
                        for (int i : codice ? letture.PerNumero("pdr", *codice) : QList<int>{}) {
                            if (!InStato(letture, i, DaLeggere))
                                continue;
                            if (conNota)
                                letture.Imposta(
                                    i, "note", letture.Testo(i, "note") + "[" + QString(nota).replace('\'', '^') + "]");
                            if (conPosizione) {
                                letture.Imposta(i, "latitudine", ConVirgola(lat));
                                letture.Imposta(i, "longitudine", ConVirgola(lon));
                            }
                            ++cambiate;
                        }
                        ContaRiga(e, cambiate);
                        return EsitoChiave{};
                    });
}

EsitoChiave Sempre(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    std::optional<Griglia> g;
    if (EsitoChiave e = caricaFoglio(file, g); !e.ok)
        return e;
    // The rows that cannot be used are said before anything is written.
    QList<int> usate;
    for (int r = 0; r < g->NumeroRighe(); ++r) {
        const QString codice = Fuzioni::Trim(g->Cella(r, 0));
        if (!codice.isEmpty() && Fuzioni::IsNumeric(codice) && Fuzioni::IsNumeric(g->Cella(r, 3)) &&
            Fuzioni::IsNumeric(g->Cella(r, 4)))
            usate << r;
        else
            main_prg::MostraMessaggio("!", "Zux 4",
                                      "La Riga " + QString::number(r) + " non è completa e verrà saltata!");
    }
    EsitoChiave e = PerRighe(
        file_ente::Per::Numero, lavorazione, {"codice_utente", "latitudine", "longitudine"}, "nelle coordinate GPS", 0,
        int(usate.size()), avanzamento, [&](LettureLavorazione &letture, int k, EsitoChiave &esito) {
            const int r = usate[k];
            const auto codice = file_ente::CodiceNumerico(g->Cella(r, 0));
            const QList<int> trovate = codice ? letture.PerNumero("codice_utente", *codice) : QList<int>{};
            for (int i : trovate) {
                letture.Imposta(i, "latitudine", g->Cella(r, 3));
                letture.Imposta(i, "longitudine", g->Cella(r, 4));
            }
            ContaRiga(esito, int(trovate.size()));
            return EsitoChiave{};
        });
    if (e.ok) {
        e.lette = g->NumeroRighe();
        e.scartate = e.lette - int(usate.size());
    }
    return e;
}

} // namespace recupero::coordinate

namespace recupero::regole {

namespace {

const QString XlsErrato = QStringLiteral("Non hai selezionato il file xls corretto");

void rapportoUtenti(EsitoChiave &e, const QString &oggetto, const QString &lavorazione)
{
    RapportoConteggio(e, "Conteggio utenti aggiornati",
                      "Sono stati aggiornati %1 utenti, con " + oggetto +
                          " sulla lavorazione con progressivo: " + lavorazione,
                      "Nessuna utenza aggiornata ",
                      "Spiacente! Non si sono trovati utenti a cui aggiornare " + oggetto +
                          " sulla lavorazione con progressivo: " + lavorazione);
}

} // namespace

EsitoChiave CoordinateLibere(const Contesto &c, Contatori &)
{
    const QString ente = file_ente::EnteDaLetture(c.lavorazioneId).nome;
    QString file;
    EsitoChiave e = ConFile(
        c,
        {c.azienda.toUpper() + " Aggiornamento coordinate contatori " + ente + " da file Excel ", "*.xls", XlsErrato},
        [&](const QString &f) { return coordinate::Libere(c.lavorazione, f, c.avanzamento); }, &file);
    if (!e.ok)
        return e;
    rapportoUtenti(e, "coordinate", c.lavorazione);
    file_ente::LogUtente("Aggiornamento coordinate da file xls: " + file + " per la lav. " + c.lavorazione,
                         c.lavorazione);
    return e;
}

EsitoChiave CoordinateENote(const Contesto &c, Contatori &)
{
    const FileChiave scelta{c.azienda.toUpper() + " Aggiornamento coordinate e note contatori da file Excel ", "*.xls",
                            XlsErrato};
    EsitoChiave totale;
    QString file;
    bool secondo = false;
    // Each workbook is applied whole before the next is asked for.
    for (int foglio = 0; foglio < 2; ++foglio) {
        bool pieno = false;
        const EsitoChiave e = ConFile(
            c, scelta, [&](const QString &f) { return coordinate::ConNote(c.lavorazione, f, pieno, c.avanzamento); },
            &file);
        if (!e.ok)
            return e;
        totale.lette += e.lette;
        totale.abbinate += e.abbinate;
        totale.modificate += e.modificate;
        totale.scartate += e.scartate;
        // A full sheet of the old format may go on in a second workbook.
        if (foglio == 0 && pieno)
            secondo = main_prg::MostraMessaggio("?", "Zux 4",
                                                "Attenzione, esiste un secondo file di note e coordinate? Si ricorda "
                                                "infatti che ZUX4 legge i fogli excel di al massimo 65536 righe");
        if (!secondo)
            break;
    }
    rapportoUtenti(totale, "coordinate e/o note", c.lavorazione);
    file_ente::LogUtente("Aggiornamento coordinate e note BALVREM da file xls: " + file + " per la lav. " +
                             c.lavorazione,
                         c.lavorazione);
    return totale;
}

EsitoChiave CoordinateSempre(const Contesto &c, Contatori &)
{
    QString file;
    EsitoChiave e = ConFile(
        c, {"Coordinate GPS", "*.xls", "Non hai selezionato il file corretto"},
        [&](const QString &f) { return coordinate::Sempre(c.lavorazione, f, c.avanzamento); }, &file);
    if (!e.ok)
        return e;
    RapportoConteggio(e, "Conteggio utenti aggiornati",
                      "Sono stati aggiornate le coordinate di  %1 utenti, sulla lavorazione con progressivo: " +
                          c.lavorazione,
                      "Nessun utente aggiornato con le coordinate ",
                      "Spiacente! Non si sono trovati utenti nella lavorazione con progressivo: " + c.lavorazione);
    file_ente::LogUtente("Aggiornamento coordinate utenti da file xls: " + file + " per la lav. " + c.lavorazione,
                         c.lavorazione);
    return e;
}

} // namespace recupero::regole
