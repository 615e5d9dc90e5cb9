/*
 * Builds the list of choices that a target word stands for and lets the user pick one.
 * ComponiCombo tries the fixed lists first, then the step that passi holds for the upper-cased
 * target, and last the client's catalogue if its flag is still set. The steps share one
 * Riempimento, which carries the caller's values, the list under construction, the contract and
 * the error text. Once an error is set, the catalogue is skipped and the error is logged.
 * ScegliDaCombo shows the list and returns the text of the chosen entry, so ids travel inside that
 * text, as IdLocazioneScelta shows for places.
 */
#include "shared/windows/main_prg_Scelte.h"

#include "platform/UiPort.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Scelte_Dati.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>

namespace main_prg {

namespace {

// One filling of the combo: what the caller passed and the list being built.
struct Riempimento {
    // The case matters: portata and catalogo look for this text in nome_campo.
    QString target; // as the caller wrote it
    QString selezionato;
    int appaltoId = 0;
    // Asks for the catalogue after the step, in place of the step's list; portata switches it off.
    bool flagcataloghi = false;
    ListaScelta lista;
    QString errore; // set when a step failed

    bool contrattoLetto = false;
    scelte::Contratto contratto;

    // The contract `appaltoId`, read once; a failure stops the filling.
    const scelte::Contratto &Contratto()
    {
        if (!contrattoLetto) {
            // Set before the read, so a failure is not tried again: later calls return the empty
            // contract and Ok() stays false. Callers ask for the contract first and test Ok()
            // after.
            contrattoLetto = true;
            if (!scelte::LeggiContratto(appaltoId, contratto))
                Fallito();
        }
        return contratto;
    }
    void Fallito()
    {
        // The fallback text is needed because Ok() takes an empty errore as success.
        errore = MySql::UltimoErrore.isEmpty() ? QStringLiteral("lettura non riuscita") : MySql::UltimoErrore;
    }
    bool Ok() const { return errore.isEmpty(); }
    // Empty when the contract has no client or could not be read, so test Ok() before comparing
    // the name.
    QString Cliente() { return Contratto().ente.toUpper(); }

    void Intestazione(const QString &titolo, const QString &testo)
    {
        lista.titolo = titolo;
        lista.testo = testo;
    }
};

QString N3(const QString &v)
{
    return Fuzioni::RiempiCampo(v, "N", 3);
}
QString SS(const QString &v, int n)
{
    return Fuzioni::RiempiCampo(v, "SS", n);
}

bool fra(const QString &valore, std::initializer_list<const char *> elenco)
{
    for (const char *e : elenco)
        if (valore == QLatin1String(e))
            return true;
    return false;
}

// Righe means that the statement ran, even with no row. NonConnesso sets no error, so the filling
// ends quietly with the list it has; Fallito sets errore and gets logged by ComponiCombo.
enum class Esito { Righe, NonConnesso, Fallito };

// Opens connection `apri` (none when -1), then reads the statement on `target`.
Esito leggi(Riempimento &r, int apri, int target, const QString &sql, const QVariantList &parametri,
            MySql::Recordset &rs)
{
    if (apri >= 0 && !MySql::ApriConnessione(apri))
        return Esito::NonConnesso;
    if (!MySql::ApriRecordset(target, rs, sql, parametri)) {
        r.Fallito();
        return Esito::Fallito;
    }
    return Esito::Righe;
}

// Rows replace the list; no row leaves it as it is.
template <typename Voce> void sostituisci(ListaScelta &l, MySql::Recordset &rs, Voce voce)
{
    if (rs.RecordCount() == 0)
        return;
    l.voci.clear();
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        l.voci << voce(rs);
}

// Keeps the entries already in the list, such as the "0" of dispositivi or the cancel entry of
// enti.
template <typename Voce> void aggiungi(ListaScelta &l, MySql::Recordset &rs, Voce voce)
{
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        l.voci << voce(rs);
}

// ---- fixed lists ----

struct ListaFissa {
    // Must be upper case, since riempiFissa compares it with the upper-cased target.
    const char *chiave;
    const char *titolo;
    const char *testo;
    QStringList voci;
    bool selezionaUguale; // pre-select the entry equal to the given value
};

const QList<ListaFissa> &listeFisse()
{
    static const QList<ListaFissa> l = {
        {"GESTIONE_MESSAGGI_TERMINALI",
         "Gestione messaggi verso i terminali android",
         "Scegliere Invio o consultazione:",
         {"Invio messaggio", "Consultare lo storico"},
         false},
        {"PRIVILEGI",
         "Modifica privilegi Utilizzatore",
         "privilegi:",
         {"1 - Solo Lettura", "2 - Lettura e Scrittura in Edita", "3 - Supervisore"},
         false},
        {"ARCHIVIO",
         "Seleziona stato archiviazione",
         "Seleziona:",
         {"1 - solo fatturate", "2 - solo non fatturate", "3 - tutte"},
         false},
        {"CONTRASSEGNI",
         "Seleziona contrassegno",
         "contrassegno:",
         {"X", "S", "O", "C", "1", "2", "3", "4", "5", "6"},
         false},
        {"IN/OUT", "Tipo di campo IN / OUT", "tipo:", {"IN", "OUT", "IN/OUT"}, true},
        {"UTENZE_BRUV",
         "Modifica Utenza",
         "Conferma o modifica l'utenza per questo contatore",
         {"Acqua Industriale", "Acqua Potabile", "Aria", "Calore", "Metano", "Energia Elettrica"},
         false},
        {"UNITA_BRUV",
         "Modifica Unità di Misura",
         "Conferma o modifica l'unità di misura per questo contatore",
         {"MJ", "SM3", "M3", "kWh"},
         false},
        {"ACCESSIBILITA",
         "Accessibilità",
         "Scegliere un valore nella lista",
         {"Accessibile non letto", "Non accessibile", "Parzialmente accessibile"},
         false},
    };
    return l;
}

void presenzaSigillo(Riempimento &r)
{
    r.Intestazione("Modifica presenza Sigillo su contatore", "privilegi:");
    // Read before any branch: after a failed read the client is empty, and the last branch would
    // offer its list as if the client were known.
    const QString cliente = r.Cliente();
    if (!r.Ok())
        return;
    // The number 1 means a seal is present in this list but absent in the general one below, so
    // the two must not be swapped.
    if (Azienda == "BOVINTA_ENERGIA" || (cliente == "BOLVIN" && Azienda == "ZAQ_METERS"))
        r.lista.voci = {"0 - Non rilevato", "1 - Sigillo presente", "2 - Installato sigillo"};
    else if (cliente == "BOLVIN" && fra(Azienda, {"DORVASCO_TEST", "DORVASCO"}))
        return; // the client's catalogue gives this list
    else
        r.lista.voci = {"0 - Non rilevato", "1 - Non presente", "2 - Presente"};
}

void funzioniExtra(Riempimento &r)
{
    r.Intestazione("Funzioni Extra in Edita Lettura", "funzione:");
    // The tests are separate and name different companies, so a company gets one entry at most,
    // and a company not named here gets an empty list.
    if (fra(Azienda, {"BOVINTA_ENERGIA", "BASE", "GPS", "COOPERATIVA_GLENK", "TELBU"}))
        r.lista.voci << "Modifica Zona Libro Pagina";
    if (Azienda == "GALZO")
        r.lista.voci << "Modifica ordine vie e civici";
    if (Azienda == "VUX_GOOGLE")
        r.lista.voci << "Nuovo appuntamento";
    if (Azienda == "MULVO")
        r.lista.voci << "Nuova anagrafica Indirizzo al Civico";
    if (Azienda == "BRUV")
        r.lista.voci << "Modifica Anagrafica";
}

void dataFine(Riempimento &r)
{
    r.Intestazione("Scegliere la data da programmare", "Data programmata:");
    const scelte::Contratto &c = r.Contratto();
    if (!r.Ok())
        return;
    // The first day offered is 4 days ahead under legge609, 3 under legge218 and 1 otherwise; with
    // both rules set, legge609 wins. On 10/03/2024 a legge609 contract gets 14/03/2024 first.
    const int primo = c.legge609 ? 4 : c.legge218 ? 3 : 1;
    const QDate oggi = QDate::currentDate();
    // Both ends are included, so there are 61 dates; in the same example the last is today plus 64
    // days, 13/05/2024.
    for (int n = 0; n <= 60; ++n)
        r.lista.voci << oggi.addDays(n + primo).toString("dd/MM/yyyy");
    r.lista.selezionata = 0;
}

// ---- the contract table ----

void appalti(Riempimento &r)
{
    r.Intestazione("Cambio Appalto File", "appalto:");
    // The other contracts are found through the client of the current one, which the loop below
    // then leaves out of the list.
    const int ente = r.Contratto().enteId;
    QList<scelte::Contratto> contratti;
    if (!r.Ok())
        return;
    if (!scelte::ContrattiDelCliente(ente, contratti))
        return r.Fallito();
    for (const scelte::Contratto &c : contratti)
        if (c.id != r.appaltoId)
            r.lista.voci << N3(QString::number(c.id)) + "-" + c.ente + " " + c.fornituraDescrizione + "-" +
                                c.fornituraId + "-" + c.fornituraTipo;
}

// ---- statements ----

void operazioni(Riempimento &r)
{
    r.Intestazione("Seleziona l'operazione", "operazioni:");
    const int ente = r.Contratto().enteId;
    MySql::Recordset rs;
    // Ok() comes first, so that a failed contract read does not go on to query client 0.
    if (!r.Ok() ||
        leggi(r, 0, 0, "select id, descrizione from operazioni where ente_id = ?", {ente}, rs) != Esito::Righe)
        return;
    sostituisci(r.lista, rs, [](const MySql::Recordset &x) { return x.Txt("id") + " - " + x.Txt("descrizione"); });
}

void carichi(Riempimento &r)
{
    r.Intestazione("Seleziona il carico", "carichi:");
    // The work order's number and the terminal go to the statement as numbers or not at all.
    if (!Fuzioni::IsIntero(LavorazioneCorrente))
        return;
    MySql::Recordset rs;
    // For this target appaltoId carries the terminal's number, not a contract, so Contratto() has
    // no place in this step.
    if (leggi(
            r, 1, 1,
            "select * from caricoterminali where caricoterminali_lavorazione_id = ? and caricoterminali_terminale = ?",
            {LavorazioneCorrente.trimmed().toLongLong(), r.appaltoId}, rs) != Esito::Righe)
        return;
    sostituisci(r.lista, rs, [](const MySql::Recordset &x) {
        return x.Txt("caricoterminali_descrizione") + " - " + x.Txt("caricoterminali_id");
    });
}

void sedi(Riempimento &r)
{
    r.Intestazione("Cambio Sede", "sede:");
    MySql::Recordset rs;
    if (leggi(r, 0, 0, "select * from sede where sede_attiva=1 order by sede_alias asc", {}, rs) != Esito::Righe)
        return;
    sostituisci(r.lista, rs,
                [](const MySql::Recordset &x) { return SS(x.TxtNum("sede_id"), 3) + " - " + x.Txt("sede_alias"); });
    // The entries were built from the same rows in the same order, so the row count is also the
    // list index. The ids are compared as texts; without a match the selection stays as it was.
    int i = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++i)
        if (rs.TxtNum("sede_id") == Fuzioni::Trim(Sede_id)) {
            r.lista.selezionata = i;
            break;
        }
}

void dispositivi(Riempimento &r)
{
    r.Intestazione("Assegnazione dispositivo Android", "id dispositivo:");
    // Set before anything can fail, so "0" is offered and pre-selected even without a valid
    // Sede_id or a connection.
    r.lista.voci = {"0"};
    r.lista.selezionata = 0;
    if (!Fuzioni::IsIntero(Sede_id))
        return;
    MySql::Recordset rs;
    if (leggi(r, 0, 0,
              "select * from dispositivo where attivo=1 and letturista_numero = 0 and sede_id=? order by "
              "dispositivo_id asc",
              {Sede_id.trimmed().toInt()}, rs) != Esito::Righe)
        return;
    aggiungi(r.lista, rs, [](const MySql::Recordset &x) { return x.TxtNum("dispositivo_id"); });
    // With devices to choose from, the pre-selection of "0" is taken back and the user has to
    // pick.
    if (rs.RecordCount() > 0)
        r.lista.selezionata = -1;
}

// The clients the user may see: every client, or the whole ids of the user's list.
bool leggiEnti(Riempimento &r, MySql::Recordset &rs)
{
    const scelte::FiltroEnti f = scelte::EntiUtente();
    // Also avoids an IN list with no placeholder, which MySQL rejects.
    if (f.attivo && f.id.isEmpty())
        return false; // a list with no valid id offers no client
    const QString dove = f.attivo ? " where ente_id IN (" + scelte::Segnaposti(f.id.size()) + ")" : QString();
    return leggi(r, 0, 0, "select * from ente" + dove + " order by ente_nome asc", scelte::Valori(f.id), rs) ==
           Esito::Righe;
}

void enti(Riempimento &r)
{
    r.Intestazione("Scelgliere l'ente", "Ente:");
    r.lista.voci.clear();
    // Here selezionato is a marker, not the value to pre-select: it adds the entry that removes
    // the filter at index 0.
    const bool filtro = r.selezionato == "FiltroEnte";
    if (filtro)
        r.lista.voci << "--annulla filtro--";
    MySql::Recordset rs;
    const bool letto = leggiEnti(r, rs);
    if (letto)
        aggiungi(r.lista, rs, [](const MySql::Recordset &x) { return x.Txt("ente_nome") + " - " + x.Txt("ente_id"); });
    // With no client to list, the cancel entry stands alone and is pre-selected.
    if (filtro && rs.RecordCount() == 0)
        r.lista.selezionata = 0;
}

void fasciaOraria(Riempimento &r)
{
    r.Intestazione("Scelgliere la fascia", "Fascie:");
    scelte::Contratto c;
    // Works on AppaltoCorrente, not on the appaltoId passed in, and so reads its own contract
    // instead of the shared one. A text that is not a whole number becomes id 0.
    if (!scelte::LeggiContratto(Fuzioni::IsIntero(AppaltoCorrente) ? AppaltoCorrente.trimmed().toInt() : 0, c))
        return r.Fallito();
    MySql::Recordset rs;
    if (leggi(r, 0, 0, "select * from ente where ente_id = ?", {c.enteId}, rs) != Esito::Righe || rs.Eof())
        return;
    const QString fasce = rs.Txt("fascie_orarie");
    // Splitting an empty text would give one empty entry, hence the test. "8-12,14-18" gives two
    // entries, and the first is pre-selected.
    if (!fasce.isEmpty())
        r.lista.voci = fasce.split(',');
    if (!r.lista.voci.isEmpty())
        r.lista.selezionata = 0;
}

void letturisti(Riempimento &r)
{
    r.Intestazione("Lista Letturisti", "letturista:");
    const scelte::FiltroEnti f = scelte::EntiUtente();
    // An active filter without ids ends here, before FiltroEntiLetturisti would build an empty
    // condition.
    if ((f.attivo && f.id.isEmpty()) || !Fuzioni::IsIntero(Sede_id))
        return;
    // The values follow the order of the placeholders: the office first, then one per client.
    // Office 2 with clients 3 and 13 binds 2, 3, 13.
    QVariantList parametri{Sede_id.trimmed().toInt()};
    parametri << scelte::Valori(f.id);
    MySql::Recordset rs;
    // The -1 skips the opening step, so connection 0 is used as it stands.
    if (leggi(r, -1, 0,
              "select * from letturista where letturista_sede_id=? and letturista_attivo=1 " +
                  scelte::FiltroEntiLetturisti(f) + " order by letturista_nome asc",
              parametri, rs) != Esito::Righe)
        return;
    sostituisci(r.lista, rs, [](const MySql::Recordset &x) {
        return N3(x.TxtNum("Letturista_numero")) + "-" + x.Txt("letturista_nome");
    });
}

void segnalazioni(Riempimento &r)
{
    r.Intestazione("Segnalazioni", "Scegliere un valore nella lista:");
    // Stays empty for other companies, which then see the codes of every client. The texts end in
    // a blank because "order by" is joined straight on.
    QString dove;
    if (Azienda == "U7U")
        dove = "where ente_id = 1 ";
    else if (fra(Azienda, {"DULM", "DULM_PROD", "DULM_TEST"}))
        dove = "where ente_id = 6 ";
    MySql::Recordset rs;
    if (leggi(r, 0, 0, "select codice, descrizione from segnalazioni " + dove + "order by codice asc", {}, rs) !=
        Esito::Righe)
        return;
    sostituisci(r.lista, rs, [](const MySql::Recordset &x) { return x.Txt("codice") + "-" + x.Txt("descrizione"); });
}

void locazioni(Riempimento &r)
{
    r.Intestazione("Locazioni", "Scegliere un valore nella lista:");
    const int ente = r.Contratto().enteId;
    MySql::Recordset rs;
    if (!r.Ok() || leggi(r, 0, 1, "select id, descrizione from locazioni where ente_id=? order by codice asc", {ente},
                         rs) != Esito::Righe)
        return;
    // IdLocazioneScelta reads the id back from the start of this text, so a change to the layout
    // has to be made in both places.
    sostituisci(r.lista, rs, [](const MySql::Recordset &x) { return N3(x.TxtNum("id")) + "-" + x.Txt("descrizione"); });
    // The given value may be a description or an id; the id is compared just when the value is
    // numeric. The loop does not stop at a match, so the last matching row is the one selected.
    const bool numerico = Fuzioni::IsNumeric(r.selezionato);
    int i = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++i)
        if (rs.Txt("descrizione") == r.selezionato || (numerico && rs.TxtNum("id") == Fuzioni::Trim(r.selezionato)))
            r.lista.selezionata = i;
    // Added at the end, after the pre-selection, so the indexes found above stay valid. These
    // entries do not begin with digits, and IdLocazioneScelta gives no id for them.
    if (Azienda == "MULVO")
        r.lista.voci << "Nuova anagrafica Indirizzo al Civico";
    else if (Azienda == "BRUV")
        r.lista.voci << "Modifica Anagrafica";
    // With no place read, the extra entry is alone in the list and gets pre-selected.
    if (rs.RecordCount() == 0 && !r.lista.voci.isEmpty())
        r.lista.selezionata = 0;
}

void comuniNorb(Riempimento &r)
{
    if (!fra(Azienda, {"DORVASCO", "NORB_GOOGLE", "TRUMELA_GOOGLE", "GPS", "DORVASCO_TEST", "HOVU", "BOFU"}))
        return;
    const QString cliente = r.Cliente();
    if (!r.Ok())
        return;
    // A table name cannot be a bound value, so it is joined into the statement; it comes from the
    // two literals below, never from the caller's text.
    QString tabella;
    if (cliente == "NORB") {
        r.Intestazione("Inserimento Comune per Ripassi NORB", "Comune:");
        tabella = "norb_impianti";
    } else if (cliente == "NORB2017") {
        r.Intestazione("Inserimento Comune per NORB", "Comune:");
        tabella = "norb_impianti2017";
    } else {
        return;
    }
    MySql::Recordset rs;
    if (leggi(r, 1, 1, "select distinct comune from " + tabella + " order by comune", {}, rs) != Esito::Righe)
        return;
    sostituisci(r.lista, rs, [](const MySql::Recordset &x) { return x.Txt("Comune"); });
}

void portata(Riempimento &r)
{
    // Contratto() runs first, so Ok() already knows the outcome of the read. The name is compared
    // as stored, without the upper-casing that Cliente() does.
    if (r.Contratto().ente != "DULM" || Azienda != "LINEA_BULMO" || !r.Ok())
        return;
    MySql::Recordset rs;
    if (leggi(r, 1, 1, "select codice, nome_campo from cataloghi where nome_campo = ? order by id asc", {r.target},
              rs) != Esito::Righe)
        return;
    sostituisci(r.lista, rs, [](const MySql::Recordset &x) { return x.Txt("codice"); });
    // Reached even when no row was found: once the statement has run, the general catalogue must
    // not replace this list.
    r.flagcataloghi = false;
}

// ---- dispatch ----

using Passo = void (*)(Riempimento &);

// The keys are upper case, to match the target as ComponiCombo passes it. A target not found here
// runs no step, and its list stays empty unless the catalogue flag is set.
const QHash<QString, Passo> &passi()
{
    static const QHash<QString, Passo> p = {
        {"COMUNI_NORB", comuniNorb},
        {"PORTATA", portata},
        {"APPALTI", appalti},
        {"OPERAZIONI", operazioni},
        {"CARICHI", carichi},
        {"SEDI", sedi},
        {"DISPOSITIVI", dispositivi},
        {"ENTI", enti},
        {"FASCIA-ORARIA", fasciaOraria},
        {"DATA-FINE", dataFine},
        {"PRESENZA_SIGILLO", presenzaSigillo},
        {"LETTURISTI", letturisti},
        {"EDITA_FNZ_EXTRA", funzioniExtra},
        {"SEGNALAZIONI", segnalazioni},
        {"LOCAZIONI", locazioni},
        {"LOCAZIONE", locazioni},
    };
    return p;
}

bool riempiFissa(Riempimento &r, const QString &chiave)
{
    for (const ListaFissa &f : listeFisse()) {
        if (chiave != QLatin1String(f.chiave))
            continue;
        r.Intestazione(QString::fromUtf8(f.titolo), QString::fromUtf8(f.testo));
        r.lista.voci = f.voci;
        // The position of the given value, or -1 when it is not in the list: "OUT" selects index 1
        // of "IN/OUT".
        if (f.selezionaUguale)
            r.lista.selezionata = int(f.voci.indexOf(r.selezionato));
        return true;
    }
    return false;
}

// The client's catalogue entries of the field named by the target, as written.
void catalogo(Riempimento &r)
{
    // Replaces the heading and the entries that an earlier step may have left, which is why
    // ComponiCombo runs it last.
    r.Intestazione("Rilevazione " + r.target + " contatore", "rilevazione:");
    const int ente = r.Contratto().enteId;
    if (!r.Ok())
        return;
    // The blank first entry lets the user choose no value; it also shifts the catalogue entries,
    // so the first one found has index 1.
    r.lista.voci = {QString()};
    r.lista.selezionata = -1;
    const int n = caricamenti::NumeroCataloghi();
    const QString valore = Fuzioni::Trim(r.selezionato);
    // The table is read from index 1, and the second test keeps the loop inside it if the count is
    // larger than the table.
    for (int i = 1; i <= n && i < int(caricamenti::TabellaCataloghi.size()); ++i) {
        const caricamenti::RecordCatalogo &c = caricamenti::TabellaCataloghi[i];
        if (c.nome_campo != r.target || c.ente_id != ente)
            continue;
        r.lista.voci << SS(QString::number(c.id), 5) + " - " + c.descrizione;
        // The entry was just appended, so its index is the size less one. The comparison is
        // between texts: a given "012" does not select id 12.
        if (QString::number(c.id) == valore)
            r.lista.selezionata = int(r.lista.voci.size()) - 1;
    }
}

} // namespace

ListaScelta ComponiCombo(const QString &target, const QString &selezionato, int appaltoId, bool flagcataloghi)
{
    Riempimento r;
    r.target = target;
    r.selezionato = selezionato;
    r.appaltoId = appaltoId;
    r.flagcataloghi = flagcataloghi;
    const QString chiave = target.toUpper();
    // A fixed list wins over a step of the same name; the catalogue below can still replace
    // either.
    if (!riempiFissa(r, chiave))
        if (Passo p = passi().value(chiave, nullptr))
            p(r);
    if (r.Ok() && r.flagcataloghi)
        catalogo(r);
    // The error goes to the log and not to the caller, who gets the list as far as it was filled.
    if (!r.Ok())
        ScriviLog("### Errore nel generare il combo con target [ " + target + " ] [ " + r.errore + " ]");
    // Brings an index outside the list back to "none", such as a pre-selected 0 when the list is
    // empty.
    if (r.lista.selezionata >= r.lista.voci.size())
        r.lista.selezionata = -1;
    return r.lista;
}

QString ScegliDaCombo(const QString &target, const QString &selezionato, int appaltoId, bool flagcataloghi)
{
    const ListaScelta l = ComponiCombo(target, selezionato, appaltoId, flagcataloghi);
    const ui::Answer a = ui::choose(l.titolo, l.voci, l.testo, l.selezionata);
    // A cancel gives the empty text, and so does choosing the blank first entry of a catalogue.
    if (!a.accepted || a.index < 0 || a.index >= l.voci.size())
        return {};
    return l.voci.at(a.index);
}

std::optional<int> IdLocazioneScelta(const QString &voce)
{
    // A place entry is its zero-filled id, "-" and the description.
    static const QRegularExpression luogo("^(\\d{3,})-");
    // "007-Cantina" gives 7, while "Modifica Anagrafica" has no leading digits and gives no id. At
    // least three digits are required, so "7-Cantina" is refused.
    const QRegularExpressionMatch m = luogo.match(voce);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

} // namespace main_prg
