/*
 * Turns one row of the readings table into a Visualizzazione, the data the editor shows for a
 * reading. ComponiVisualizzazione fetches the row and passes the same recordset through a fixed
 * chain of helpers, which fill a numbered grid and the panels, notes and photo requests of `v`.
 * Later helpers read what earlier ones left in `v`, such as the contract id, grid cells, visit
 * kind and photo flags, so their order matters. Besides `v`, the chain changes shared state: it
 * loads the client's note catalogue and can switch a contract's bands on.
 */
#include "editor/reading/Edita_Lettura_Dati.h"

#include "shared/foto/Foto_Indirizzi.h"
#include "shared/readings/Letture_InSpedizione.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Gps.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

#include <QDate>
#include <QTime>

namespace edita {

// Collects the new values shown in the grid: element i comes from row i + 1 of column 5, for i
// from 0 to 18. Element 19 breaks the pattern with row 17 of column 7, where storia puts
// ubicazione_nuova.
std::array<QString, 20> ESTRAI_NUOVI(const Griglia &g)
{
    std::array<QString, 20> nuovi;
    for (int i = 0; i < 19; ++i)
        nuovi[size_t(i)] = g.GetGRIL(i + 1, 5);
    nuovi[19] = g.GetGRIL(17, 7);
    return nuovi;
}

// Some clients get no band layout in the editor, whatever fasce::TracciatoDi would give for their
// key; for one of them this holds only on contract 80. A contract missing from the table leaves
// the client half of the key empty.
fasce::Tracciato TracciatoEditor(int appaltoId, const QString &azienda)
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appaltoId);
    const QString chiave = fasce::Chiave(a ? a->ente_nome : QString(), azienda);
    if (chiave == "DRASSEL|DRASSEL" || chiave == "JEB|ZAQ_METERS" || (chiave == "BRUK|MULVO" && appaltoId == 80))
        return fasce::Tracciato::Nessuno;
    return fasce::TracciatoDi(chiave);
}

void ComponiFasce(const QString &extra, const QString &letturaPrecedente, const QString &lettura,
                  const QString &azienda, Visualizzazione &v)
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(v.Appalto_id);
    const QString chiave = fasce::Chiave(a ? a->ente_nome : QString(), azienda);
    // v.Appalto_id must be set before this call. Both switches are assigned ahead of the early
    // return, so they hold even when the bands are blocked; the layout, the bands and
    // LetturaDiProduzione then keep the values they had.
    v.fasceBloccate = chiave == "PELTORIA|PELTORIA" || chiave == "DRASSEL|DRASSEL";
    v.ricalcolaTotali = chiave != "KROLI_2015|BRAMVOLDERISCO" && chiave != "DRASSEL|DRASSEL";
    if (v.fasceBloccate)
        return;
    v.tracciatoFasce = TracciatoEditor(v.Appalto_id, azienda);
    v.totaliBloccati = v.tracciatoFasce == fasce::Tracciato::Bruk;
    v.fasce = fasce::Leggi(v.tracciatoFasce, extra, letturaPrecedente, lettura);
    v.LetturaDiProduzione = v.fasce.produzione;
}

QString Cliente(int appaltoId)
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appaltoId);
    return a ? a->ente_nome.toUpper() : QString();
}

// The digits found on site go before the stored ones, but only a number above 2 counts: "2" found
// and "5" stored gives "5", while "1" and "2" give "0".
QString CifreContatore(const QString &trovate, const QString &memorizzate)
{
    for (const QString &c : {trovate, memorizzate})
        if (Fuzioni::IsNumeric(c) && Fuzioni::ValoreTesto(c) > 2)
            return c;
    return QStringLiteral("0");
}

// Only the client half is put in capitals; `azienda` is compared as it comes. The keys compared
// with this result have to be spelled that way, with no space around the bar.
QString ChiaveCliente(int appaltoId, const QString &azienda)
{
    return Cliente(appaltoId) + '|' + azienda;
}

QString NomeFotoSalva(const QString &utente, const QString &matricola)
{
    // A slash inside a name would be read as a folder, and quotes go too: customer L'ORTO A/B with
    // meter 123 gives LORTO AB_123.jpg.
    auto pulisci = [](QString s) {
        for (QChar c : {QChar('\\'), QChar('/'), QChar('\''), QChar('"')})
            s.remove(c);
        return s;
    };
    return pulisci(utente) + '_' + pulisci(matricola) + ".jpg";
}

QString TestoSegnalazione(int indice)
{
    // Callers pass the result of a code lookup straight in, so this test guards the table access.
    // Valid entries start at 1; an index of 0 gives an empty text, which is how a slot without a
    // note is shown.
    if (indice < 1 || indice > Fuzioni::NumeroSegnalazioni())
        return {};
    const Fuzioni::RecordSegnalazione &s = Fuzioni::TabellaSegnalazioni[size_t(indice)];
    return Fuzioni::RiempiCampo(s.codice, "SS", 5) + " - " + s.Descrizione;
}

// The same digit has two readings: "1" means "Sigillo presente" for the installations in `propri`
// and "Non presente" for the others. A value other than 0, 1 or 2 sets *scritto to false, which
// tells the caller to leave the cell alone. `scritto` must not be null.
QString TestoSigillo(const QString &azienda, const QString &cliente, const QString &valore, bool *scritto)
{
    const bool propri =
        ((azienda == "ZAQ_METERS" || azienda == "DORVASCO" || azienda == "DORVASCO_TEST") && cliente == "BOLVIN") ||
        azienda == "BOVINTA_ENERGIA";
    *scritto = true;
    if (valore == "0")
        return "Non rilevato";
    if (valore == "1")
        return propri ? "Sigillo presente" : "Non presente";
    if (valore == "2")
        return propri ? "Installato sigillo" : "Presente";
    *scritto = false;
    return {};
}

QString RigaPreavviso(const QString &modalita, const QString &dataOraEffettiva, const QString &contatto,
                      const QString &esito)
{
    QString data;
    const QString d = dataOraEffettiva.trimmed();
    // Rearranges a text by position: yyyy-MM-dd HH:mm:ss becomes dd/MM/yyyy HH:mm:ss. Nothing
    // checks the format, so the value has to arrive in exactly that shape; a blank one leaves the
    // date out of the line.
    if (!d.isEmpty())
        data = d.mid(8, 2) + '/' + d.mid(5, 2) + '/' + d.left(4) + ' ' + d.mid(11, 8);
    // The card notice is the one kind that prints `esito` after "il" and uses neither the date nor
    // the contact.
    if (modalita == "4")
        return "Preavviso rilasciato con CARTELLO il " + esito;
    if (modalita == "3")
        return "Preavviso con TELEFONATA il " + data + " contatto: " + contatto;
    if (modalita == "2")
        return "Preavviso con EMAIL il " + data + " contatto: " + contatto;
    if (modalita == "1")
        return "Preavviso con SMS il " + data + " contatto: " + contatto;
    return {};
}

void SeparaNotaSostituzione(const QString &nota, const QString &matricola, QString *matricolaOld,
                            QString *notaSenzaTesta)
{
    QString n = nota;
    // Both spellings of the head are brought to one, so that the search and the cut below need
    // only look for "MAT_OLD[". "MAT OLD[123] fatto" gives the old meter 123 and the note "fatto".
    n.replace("MAT OLD[", "MAT_OLD[");
    *matricolaOld = Fuzioni::EstraiInStr(n, "MAT_OLD[", "]");
    // Without a number in the head, the meter on record is taken as the old one.
    if (matricolaOld->isEmpty())
        *matricolaOld = matricola;
    if (n.contains("MAT_OLD[")) {
        // The cut falls after the first "]" of the note. With no "]" at all, the whole note is
        // kept, head included.
        const int chiusa = n.indexOf(']');
        n = chiusa < 0 ? n : n.mid(chiusa + 1);
        n = n.trimmed();
    }
    *notaSenzaTesta = n;
}

namespace {

// The phase of the display an error is reported in.
struct Fase {
    int n = 0;
};

QString parte(const QString &s, int da, int a) // characters da..a, counted from 1
{
    // Both ends are included, so 53 to 87 is 35 characters. On a short record mid gives back what
    // is there, or an empty text, so callers need no length check.
    return s.mid(da - 1, a - da + 1);
}

bool uno(const MySql::Recordset &rs, const QString &colonna)
{
    return Fuzioni::ValoreTesto(rs.TxtNum(colonna)) == 1;
}

// The first field of the first row of a one-value statement, trimmed; `trovato` false without rows.
QString primo(const QString &istruzione, const QVariantList &parametri, bool *trovato = nullptr)
{
    MySql::Recordset r;
    // A failed statement and an empty result look the same to the caller: empty text and `trovato`
    // false.
    const bool ok = MySql::ApriRecordset(1, r, istruzione, parametri) && !r.Eof();
    if (trovato)
        *trovato = ok;
    return ok ? Fuzioni::TXT(r.Field(0)).trimmed() : QString();
}

// `campo` is joined into the statement because a column name cannot be a bound value; the calls
// below pass fixed names.
QString attivita(qint64 id, const QString &nome, const QString &campo)
{
    return primo("select " + campo + " from letture_attivita where act_name=? and id_lettura=?", {nome, id});
}

void identita(const MySql::Recordset &rs, const Ambiente &a, const QString &extra, Visualizzazione &v)
{
    Griglia &g = v.griglia;
    const QStringList etichette = {"id",    "sequenza", "stato",      "carico",        "terminale",
                                   "PDR",   "COD UT",   "fornitura",  "misuratore",    "zona",
                                   "libro", "pagina",   "ordine vie", "ordine utenti", "stato",
                                   "ENTE",  "sat",      "latitudine", "longitudine",   "extra"};
    for (int r = 0; r < etichette.size(); ++r)
        g.GRIL(r + 1, 1, etichette[r]);
    const QStringList colonne = {"id",        "sequenza",   "stato", "carico", "terminale", "pdr", "codice_utente",
                                 "fornitura", "misuratore", "zona",  "libro",  "pagina"};
    // Only rows 1 to 12 are plain copies of a column. Label and column are matched by position in
    // two separate lists, so a new entry has to go into both at the same place; the rows from 13
    // on are written by number below.
    for (int r = 0; r < colonne.size(); ++r)
        g.GRIL(r + 1, 2, rs.Txt(colonne[r]));
    g.GRIL(13, 2, rs.Txt("ordine_vie") + ' ' + rs.Txt("ordine_civici"));
    g.GRIL(14, 2, rs.Txt("ordine_utenti"));
    g.GRIL(15, 2, rs.Txt("stato_contatore"));
    if (a.azienda == "U7U") {
        // The code comes from the row and indexes a table directly, hence the range check; outside
        // 0 to 150 the cell stays empty.
        const int ente = int(Fuzioni::ValoreTesto(rs.TxtNum("codice_ente")));
        g.GRIL(16, 2, ente >= 0 && ente <= 150 ? Fuzioni::TabellaEnti[size_t(ente)].ente_nome : QString());
    } else {
        const Fuzioni::RecordAppalto *ap = Fuzioni::AppaltoDaId(rs.TxtNum("appalto_id"));
        g.GRIL(16, 2, ap ? ap->ente_nome : QString());
    }
    g.GRIL(17, 2, rs.Txt("numero_satelliti"));
    g.GRIL(18, 2, rs.Txt("latitudine"));
    g.GRIL(19, 2, rs.Txt("longitudine"));
    g.GRIL(20, 2, extra);
    v.pdr = rs.Txt("pdr");
    v.fornitura = rs.Txt("fornitura");
    v.chiave_univoca = rs.Txt("chiave_univoca");
    v.ricalcolaProdie = a.azienda == "VOBY" && v.fornitura == "A";
}

// Row 21, column 1 and 2: the installation's and client's own datum.
void ultimaRiga(const MySql::Recordset &rs, const Ambiente &a, const QString &extra, Visualizzazione &v)
{
    // The cell in column 2 can be written several times in this function, and the last write
    // stays. The order is: the value set with its label, the chain of branches, then the single
    // checks at the end.
    Griglia &g = v.griglia;
    const QString az = a.azienda;
    const QString cli = Cliente(v.Appalto_id);
    const Fuzioni::RecordAppalto *ap = Fuzioni::AppaltoDaId(v.Appalto_id);
    const bool pdp = ap && ap->flag_gestione_pdp;
    const bool gulvaro = az == "GULVARO" || az == "GULVARO_TEST" || az == "GULVARO_PROD";
    const bool norb = (az == "DORVASCO" || az == "DORVASCO_TEST") && (cli == "NORB" || cli == "NORB2017");
    struct Etichetta {
        bool quando;
        const char *testo;
    };
    const Etichetta etichette[] = {{cli == "JEB_2020", "T-Ctr/Matr_er"},
                                   {az == "WUQ", "Data/ora inizio"},
                                   {az == "VUX_GOOGLE", "Appuntamento"},
                                   {az == "BOVINTA_ENERGIA", "Progr/istruz."},
                                   {gulvaro, "Recapiti"},
                                   {norb, "Gps Norb"},
                                   {cli == "PRUV" || cli == "XXXX", "Stacco"},
                                   {az == "ILVOVASTRONE" || az == "ILVOVASTRONE_TEST", "Ora inizio"},
                                   {az == "BRUK", "POD"},
                                   {az == "U7U", "PDR U7U"},
                                   {pdp, "PDP"}};
    // The loop does not stop at a match, so a later entry replaces the label of an earlier one: a
    // contract with `pdp` shows "PDP" even where the installation has a label of its own.
    for (const Etichetta &e : etichette)
        if (e.quando) {
            g.GRIL(21, 1, QString::fromUtf8(e.testo));
            // The only label whose value is written along with it; the other values come from the
            // branches below.
            if (QLatin1String(e.testo) == QLatin1String("Data/ora inizio"))
                g.GRIL(21, 2, rs.Txt("data_inizio") + ' ' + rs.Txt("ora_inizio"));
        }
    if (norb) {
        // The two record layouts keep their coordinates at different positions. The second layout
        // is read only when the record is exactly 181 characters long, since its last field ends
        // at 181; any other length shows an empty cell.
        if (cli == "NORB2017")
            g.GRIL(21, 2,
                   parte(extra, 268, 268) + ',' + parte(extra, 269, 276) + "  " + parte(extra, 253, 254) + ',' +
                       parte(extra, 255, 261));
        else
            g.GRIL(21, 2,
                   extra.size() == 181 ? parte(extra, 164, 165) + ',' + parte(extra, 166, 172) + "  " +
                                             parte(extra, 173, 174) + ',' + parte(extra, 175, 181)
                                       : QString());
    } else if (cli == "PRUV" || cli == "XXXX") {
        g.GRIL(21, 2, parte(extra, 18, 28));
    } else if (pdp) {
        v.Pdp = rs.Txt("pdp");
        g.GRIL(21, 2, v.Pdp);
    } else if (az != "BOVINTA_ENERGIA") {
        // The last branch blanks the cell except for the installation whose start date and time
        // the loop above has just written.
        if (cli == "JEB_2020")
            g.GRIL(21, 2, rs.Txt("toponomastica") + '/' + rs.Txt("matricola_contatore_padre"));
        else if (cli.startsWith("JUX_"))
            g.GRIL(21, 2, rs.Txt("data_ora_appuntamento"));
        else if (az != "WUQ")
            g.GRIL(21, 2, QString());
    } else {
        g.GRIL(21, 2, rs.Txt("progressivo_istruzione"));
    }
    // These clients show the tap point linked to the customer, in column 5. The link is the
    // customer code in campo_collegato, the column CollegaPuntoErogazione fills.
    const QStringList presaPerCodice = {"DULM_2022", "DULM_NEW", "DULM_WUQ", "DULM_2022_WUQ", "DULM_SOSTITUZIONI_C"};
    if (presaPerCodice.contains(cli) || az == "CUVELSTO2000" || az == "CUVELSTO2000_TEST") {
        MySql::Recordset p;
        // A customer code with no tap point shows an empty cell.
        if (MySql::ApriRecordset(1, p,
                                 "select punto_presa_id, punto_erogazione_id from punti_erogazione where "
                                 "campo_collegato=?",
                                 {rs.Txt("codice_utente")}) &&
            !p.Eof())
            g.GRIL(21, 5, p.Txt("punto_presa_id") + '-' + p.Txt("punto_erogazione_id"));
    }
    // Replaces both label and value, whatever the steps above put there; the installation checks
    // that follow can still replace the value.
    if (cli == "ASM_TOMBRASI" || (ap && ap->fornitura_id == "E")) {
        g.GRIL(21, 1, "Tipo lettura");
        g.GRIL(21, 2, rs.Txt("toponomastica"));
    }
    // The same installation uses two record layouts: contract 80 has the value in characters 1 to
    // 30, its other contracts in 53 to 87.
    if (az == "BRUK")
        g.GRIL(21, 2, (v.Appalto_id == 80 ? parte(extra, 1, 30) : parte(extra, 53, 87)).trimmed());
    if (az == "U7U")
        g.GRIL(21, 2, rs.Txt("matricola_contatore_padre").trimmed());
    if (az == "ILVOVASTRONE" || az == "ILVOVASTRONE_TEST")
        g.GRIL(21, 2, rs.Txt("ora_inizio").trimmed());
    if (az == "MIRBO")
        g.GRIL(21, 4, parte(extra, 190, 196).trimmed());
    if (cli == "TESK_2019") {
        // Two lookups with the same meter number: column 4 shows the delivery point that has it as
        // its own id, column 5 the one linked to it through campo_collegato. Either cell is left
        // alone when no row is found.
        MySql::Recordset p;
        if (MySql::ApriRecordset(1, p,
                                 "select punto_presa_id, punto_erogazione_id from punti_erogazione where "
                                 "punto_erogazione_id=?",
                                 {rs.Txt("matricola")}) &&
            !p.Eof())
            g.GRIL(21, 4, p.Txt("punto_presa_id") + '-' + p.Txt("punto_erogazione_id"));
        if (MySql::ApriRecordset(1, p,
                                 "select punto_presa_id, punto_erogazione_id from punti_erogazione where "
                                 "campo_collegato=?",
                                 {rs.Txt("matricola")}) &&
            !p.Eof())
            g.GRIL(21, 5, p.Txt("punto_presa_id") + '-' + p.Txt("punto_erogazione_id"));
    }
}

void cliente(const MySql::Recordset &rs, const Ambiente &a, const QString &extra, Visualizzazione &v)
{
    Griglia &g = v.griglia;
    const QString cli = Cliente(v.Appalto_id);
    const QStringList etichette = {"utente",
                                   "indirizzo",
                                   "civico",
                                   "barrato",
                                   "localita",
                                   "comune",
                                   "MATRICOLA",
                                   "CIFRE",
                                   "anno",
                                   "acc",
                                   "locazione",
                                   "classe",
                                   a.esisteTelelettura ? "mat. radio" : "cat.merceol.",
                                   "fabbricante",
                                   "modello",
                                   "marca",
                                   "quadrante",
                                   "portata",
                                   "NOTE CTR",
                                   "Sigillo"};
    for (int r = 0; r < etichette.size(); ++r)
        g.GRIL(r + 1, 3, etichette[r]);
    g.GRIL(21, 3, a.azienda == "BRUK" ? "Prog. Cont." : (cli == "PRUV" || cli == "XXXX") ? "Prog. Presa" : "Presa");
    // Pairs a grid row with the column of its current value (grid column 4) and the column of its
    // new value (grid column 5).
    struct Riga {
        int riga;
        const char *attuale;
        const char *nuovo; // nullptr: column 5 not written
    };
    const Riga semplici[] = {{1, "utente", "utente_nuovo"},
                             {2, "indirizzo", "indirizzo_nuovo"},
                             {3, "civico", "civico_nuovo"},
                             {4, "barrato", "barrato_nuovo"},
                             {5, "localita", "localita_nuova"},
                             {6, "comune", "comune_nuovo"},
                             {7, "matricola", "matricola_nuova"},
                             {8, "cifre", "cifre_nuove"},
                             {9, "anno", "anno_nuovo"},
                             {10, "acc", "acc_nuova"},
                             {14, "fabbricante", "fabbricante_nuovo"},
                             {15, "modello", "modello_nuovo"},
                             {17, "tipo_quadrante", "tipo_quadrante_nuovo"},
                             {18, "portata", "portata_nuova"},
                             {19, "note", "note_nuove"}};
    // Rows 11, 12, 13, 16 and 20 are not in the list because they need a description or a choice
    // between columns; they are written one by one below.
    for (const Riga &r : semplici) {
        g.GRIL(r.riga, 4, rs.Txt(QLatin1String(r.attuale)));
        g.GRIL(r.riga, 5, rs.Txt(QLatin1String(r.nuovo)));
    }
    // Turns a stored location code into its description; a blank or non-numeric code is looked up
    // as 0.
    auto luogo = [&rs](const char *colonna) {
        const QString t = rs.Txt(QLatin1String(colonna));
        return Fuzioni::GetDescrizioneLocazione(Fuzioni::IsNumeric(t) ? int(Fuzioni::ValoreTesto(t)) : 0);
    };
    g.GRIL(11, 4, luogo("locazione"));
    g.GRIL(11, 5, luogo("locazione_nuova"));
    // Column 4 joins code and description, column 5 holds the bare code. ESTRAI_NUOVI passes
    // column 5 on as it stands, so a description added there would travel along with the new
    // value.
    g.GRIL(12, 4, rs.Txt("classe") + ' ' + Fuzioni::GetDescrizioneClasse(rs.Txt("classe")));
    g.GRIL(12, 5, rs.Txt("classe_nuova"));
    g.GRIL(13, 4, a.esisteTelelettura ? rs.Txt("matricola_radio") : rs.Txt("categoria_merceologica"));
    g.GRIL(16, 4, rs.Txt("marca") + ' ' + Fuzioni::GetDescrizioneMarca(rs.Txt("marca"), QString::number(v.Appalto_id)));
    g.GRIL(16, 5, rs.Txt("marca_nuova"));
    // Stored here for visita, which runs later and falls back on it as the old meter of a
    // replacement.
    v.matricola = rs.Txt("matricola");
    v.NOME_FOTO_SALVA = NomeFotoSalva(rs.Txt("utente"), v.matricola);
    bool scritto = false;
    const QString sigillo = TestoSigillo(a.azienda, cli, rs.Txt("presenza_sigillo"), &scritto);
    // For an unknown seal value the cell is not touched, so no text is made up for it.
    if (scritto)
        g.GRIL(20, 4, sigillo);
    const bool propri =
        a.azienda == "BOVINTA_ENERGIA" ||
        ((a.azienda == "ZAQ_METERS" || a.azienda == "DORVASCO" || a.azienda == "DORVASCO_TEST") && cli == "BOLVIN");
    // For the other installations a recorded seal activity goes before the column's text, but only
    // when there is exactly one and it is not blank. With two such rows the text written above
    // stays.
    if (!propri) {
        MySql::Recordset s;
        if (MySql::ApriRecordset(1, s,
                                 "select act_description from letture_attivita where act_name='sigillo' and "
                                 "id_lettura=?",
                                 {v.lettura_id}) &&
            s.RecordCount() == 1 && !s.Txt("act_description").trimmed().isEmpty())
            g.GRIL(20, 4, s.Txt("act_description").trimmed());
    }
    if (a.azienda == "BRUK")
        g.GRIL(21, 4, parte(rs.Txt("extra"), 88, 93).trimmed());
    if (cli == "PRUV" || cli == "XXXX")
        g.GRIL(21, 4, parte(rs.Txt("extra"), 469, 476).trimmed());
    Q_UNUSED(extra)
}

void riepilogo(const MySql::Recordset &rs, Visualizzazione &v)
{
    const Griglia &g = v.griglia;
    // Prefers the new value in column 5 and falls back on the current one in column 4. Only
    // address and house number go through it; name, place and town are shown as stored.
    auto oppure = [&g](int riga) {
        return g.GetGRIL(riga, 5).trimmed().isEmpty() ? g.GetGRIL(riga, 4) : g.GetGRIL(riga, 5);
    };
    v.grigliaUtente[0] = g.GetGRIL(1, 4);
    v.grigliaUtente[1] = oppure(2);
    v.grigliaUtente[2] = oppure(3);
    // Number 12 with suffix A reads "12 / A". The suffix is the stored one, even when the number
    // before it is new.
    if (!g.GetGRIL(4, 4).trimmed().isEmpty())
        v.grigliaUtente[2] += " / " + g.GetGRIL(4, 4);
    v.grigliaUtente[3] = rs.Txt("cap");
    v.grigliaUtente[4] = g.GetGRIL(5, 4).toUpper();
    v.grigliaUtente[5] = g.GetGRIL(6, 4).toUpper();
    v.grigliaUtente[6] = rs.Txt("provincia");
}

void storia(const MySql::Recordset &rs, const Ambiente &a, const QStringList &dettagli, Visualizzazione &v)
{
    Griglia &g = v.griglia;
    const QStringList etichette = {"data lp ente",  "letpre ente",  "data lp ditta", "letpre ditta",  "let min",
                                   "let max",       "tentativi",    "oltre al max",  "delta tempo",   "editata",
                                   "dt reale lett", "data I° pass", " ora I° pass",  "data II° pass", " ora II° pass",
                                   "ubicazione",    "nuova ubic",   "n° invio",      "FILE"};
    const QStringList colonne = {"data_lettura_precedente_ente",
                                 "lettura_precedente_ente",
                                 "data_lettura_precedente_ditta",
                                 "lettura_precedente_ditta",
                                 "letmin",
                                 "letmax",
                                 "tentativi",
                                 "oltre_al_max",
                                 "delta_tempo",
                                 "editata_da_programma",
                                 "data_reale_lettura",
                                 "data_primo_passaggio",
                                 "ora_primo_passaggio",
                                 "data_secondo_passaggio",
                                 "ora_secondo_passaggio",
                                 "ubicazione",
                                 "ubicazione_nuova",
                                 "numero_invio",
                                 "indice_file"};
    // Labels and columns are matched by position, as in identita. The first six rows hold the
    // earlier readings and the limits, and without the permission they show a refusal in place of
    // the value; the other rows are shown to everyone.
    for (int r = 0; r < etichette.size(); ++r) {
        g.GRIL(r + 1, 6, etichette[r]);
        g.GRIL(r + 1, 7, r < 6 && !a.permessoStorico ? QString("non autorizzato") : rs.Txt(colonne[r]));
    }
    const QString az = a.azienda;
    const QString cli = Cliente(v.Appalto_id);
    auto righe2021 = [&g](const QString &e20, const QString &e21, const QString &v20, const QString &v21) {
        g.GRIL(20, 6, e20);
        g.GRIL(21, 6, e21);
        g.GRIL(20, 7, v20);
        g.GRIL(21, 7, v21);
    };
    const qint64 id = v.lettura_id;
    // Rows 20 and 21 depend on the installation. The first matching branch fills them; an
    // installation that matches none gets nothing there from this function.
    if (az == "DORVASCO" || az == "DORVASCO_TEST" || az == "DORVASCO_LOPU" || (az == "VUX" && cli == "UFE")) {
        righe2021("data 2° pass", " ora 2° pass", rs.Txt("data_secondo_passaggio"), rs.Txt("ora_secondo_passaggio"));
    } else if (az == "DULM" || az == "DULM_PROD" || az == "DULM_TEST" || az == "LINEA_BULMO" || az == "BASE") {
        // value() gives an empty text past the end of the list, so a reading without a detail row
        // shows two empty phones.
        righe2021("telefono 1", "telefono 2", dettagli.value(0), dettagli.value(1));
    } else if (az == "XZ" || az == "XZ_TEST" || az == "XZ_PROD" || az == "VUX_GOOGLE") {
        const QString padre = rs.Txt("flag_contatore_padre");
        // The parent mark goes first: a meter flagged as both parent and child is shown as parent,
        // and the child flag counts only when the parent flag is exactly "0".
        const QString ruolo = padre == "1"                                             ? "Cont. PADRE"
                              : padre == "0" && rs.Txt("flag_contatore_figlio") == "1" ? "Cont. FIGLIO"
                                                                                       : "";
        righe2021("Info defalco", "Pdr Cont. Padre", ruolo, rs.Txt("matricola_contatore_padre"));
    } else if (az == "BRUK") {
        g.GRIL(21, 6, "Comp. Ctrl");
        g.GRIL(21, 7, parte(rs.Txt("extra"), 94, 94).trimmed());
    } else if (az == "GULVARO" || az == "GULVARO_TEST" || az == "GULVARO_PROD") {
        righe2021("Annot. utenza", "Attività svolte", attivita(id, "annotazioni_utenza", "act_value"),
                  attivita(id, "operation", "act_value"));
    } else if (az == "VOLGRA_2") {
        righe2021("Stato ZUV", "Azioni ZUV", attivita(id, "stato_scaricatore", "act_description"),
                  attivita(id, "azioni_intraprese", "act_description"));
    } else if (az == "MIRBO") {
        // Unlike the branches above, this one fills column 5, next to the value ultimaRiga put
        // into column 4.
        g.GRIL(21, 5, attivita(id, "codice_presa", "act_description"));
    }
}

void visita(const MySql::Recordset &rs, const Ambiente &a, const QString &extra, Visualizzazione &v)
{
    const QString periodicita = rs.Txt("periodicita").toUpper();
    // The index refers to the catalogue in memory, so the client's catalogue has to be loaded
    // before this function runs.
    const int indice1 = main_prg::GetIndiceSegn(rs.Txt("segn1"));
    // The periodicity letter decides the kind of visit: X, Y and P have their own panels or
    // labels, and any other value, blank included, is an ordinary reading.
    if (periodicita == "X") {
        v.visita = Visita::Controllo;
        v.tipoRilevazione = "Controllo";
    } else if (periodicita == "Y") {
        v.visita = Visita::Sostituzione;
        v.tipoRilevazione = "Sostituzione";
        PannelloSostituzione &s = v.sostituzione;
        SeparaNotaSostituzione(rs.Txt("nota"), v.matricola, &s.matricolaOld, &s.nota);
        // On replacement and sealing visits this column is read as the validation mark, while
        // storia reads the same column as the parent-meter mark for some installations.
        s.validazione = rs.Txt("flag_contatore_padre") == "1";
        s.letturaOld = rs.Txt("lettura");
        s.matricolaNew = rs.Txt("matricola_nuova");
        s.letturaNew = rs.Txt("lettura_nuova");
        s.segn = TestoSegnalazione(indice1);
        s.pdf = (v.stato == "LET" || v.stato == "SPE") &&
                (a.azienda == "DULM" || a.azienda == "DULM_TEST" || a.azienda == "DULM_PROD");
    } else if (periodicita == "P") {
        v.visita = Visita::Piombatura;
        v.tipoRilevazione = "Piombatura";
        PannelloPiombatura &p = v.piombatura;
        p.lettura = rs.Txt("lettura");
        p.data = rs.Txt("data_lettura");
        p.ora = rs.Txt("ora_lettura");
        p.segn = TestoSegnalazione(indice1);
        p.nota = rs.Txt("nota");
        p.ubicazione = rs.Txt("ubicazione_nuova");
        p.validazione = rs.Txt("flag_contatore_padre") == "1";
        // A sealing visit keeps its validation note in the column that holds the new address on
        // other visits, so the same text also appears in row 2 of the grid.
        p.notaValidazione = rs.Txt("indirizzo_nuovo");
    } else {
        v.tipoRilevazione = "Lettura";
        if (a.azienda == "U7U") {
            MySql::Recordset m;
            if (MySql::ApriRecordset(1, m, "select * from letture_rilevazioni where lettura_id=?", {v.lettura_id}) &&
                !m.Eof()) {
                // Set only once a row is found: a reading without rows in letture_rilevazioni
                // stays an ordinary "Lettura".
                v.tipoRilevazione = "Multiletture";
                v.multiIntestazione = {"Tipo", "Lettura", "Data lett. prec.", "Let. prec.", "Min", "Max"};
                v.multiData = rs.Txt("data_lettura");
                v.multiOra = rs.Txt("ora_lettura");
                for (; !m.Eof(); m.MoveNext())
                    v.multiRighe << QStringList{m.Txt("lettura_map"),
                                                m.Txt("lettura"),
                                                m.Txt("data_lettura_precedente_ente"),
                                                m.Txt("lettura_precedente_ente"),
                                                m.Txt("limite_minimo"),
                                                m.Txt("limite_massimo")};
            }
        } else if (a.azienda == "BIRGANO" && (v.fornitura == "E" || v.fornitura == "G")) {
            v.spegniStorico = true;
            v.multiData = rs.Txt("data_lettura");
            v.multiOra = rs.Txt("ora_lettura");
            if (v.fornitura == "E") {
                v.tipoRilevazione = "Lettura Energia elettrica";
                v.multiIntestazione = {"Energia attiva (kWh)", "Energia reattiva (kVArh)"};
            } else {
                v.tipoRilevazione = "Lettura GAS";
                v.multiIntestazione = {"Lettura contatore (Vm)", "Lettura correttore (Vb)"};
            }
            MySql::Recordset m;
            // A failed read is told by the database layer's own message; the reading is shown alone.
            (void)MySql::ApriRecordset(1, m, "select act_name, act_value from letture_attivita where id_lettura=?",
                                       {v.lettura_id});
            // Without activities the main reading stands alone in a one-cell row. Otherwise it is
            // repeated beside each activity: reading 100 with the values 5 and 7 gives the rows
            // 100, 5 and 100, 7.
            if (m.Eof())
                v.multiRighe << QStringList{rs.Txt("lettura")};
            for (; !m.Eof(); m.MoveNext())
                v.multiRighe << QStringList{rs.Txt("lettura"), m.Txt("act_value")};
        }
        const Fuzioni::RecordAppalto *ap = Fuzioni::AppaltoDaId(v.Appalto_id);
        // Comes after the installation cases, so a contract with bands replaces the label they
        // chose. Any non-zero abilita_triorarie_energia counts, including the 255 that
        // ComponiVisualizzazione may have set just before.
        if (v.fornitura == "E" && ap && ap->abilita_triorarie_energia != 0) {
            v.tipoRilevazione = "Multiorarie";
            v.multiorarie = true;
            ComponiFasce(extra, rs.Txt("lettura_precedente_ente"), rs.Txt("lettura"), a.azienda, v);
        }
    }
    if (ChiaveCliente(v.Appalto_id, a.azienda) == "WUQ|BASE") {
        // For this client the end of the location text names the reading, and it has the last word
        // over the labels chosen above; any other ending leaves the label as it is.
        const QString ubicazione = rs.Txt("ubicazione");
        if (ubicazione.endsWith("L2"))
            v.tipoRilevazione = "SALVA VM";
        else if (ubicazione.endsWith("L1"))
            v.tipoRilevazione = "SALVA VB";
    }
}

void valori(const MySql::Recordset &rs, Visualizzazione &v)
{
    const Fuzioni::RecordAppalto *ap = Fuzioni::AppaltoDaId(v.Appalto_id);
    const int n = ap ? ap->numero_segnalazioni : 0;
    // The contract's count opens the slots from the first on: 2 opens slots 1 and 2 and leaves
    // slot 3 closed.
    for (int i = 0; i < 3; ++i)
        v.slotAperto[size_t(i)] = n >= i + 1;
    v.dataReale = rs.Txt("data_reale_lettura").replace('-', '/');
    v.data = rs.Txt("data_lettura").replace('-', '/');
    // A missing or unreadable date is shown as today. Only the display value changes, the row in
    // the database does not.
    if (!Fuzioni::IsData(v.data))
        v.data = QDate::currentDate().toString("dd/MM/yyyy");
    v.ora = rs.Txt("ora_lettura");
    // Three forms are accepted: with seconds, without them, and with a one-digit hour. A time in
    // one of these forms is shown as stored; anything else is replaced by the current time.
    if (!QTime::fromString(v.ora, "HH:mm:ss").isValid() && !QTime::fromString(v.ora, "HH:mm").isValid() &&
        !QTime::fromString(v.ora, "H:mm").isValid())
        v.ora = QTime::currentTime().toString("HH:mm:ss");
    v.tLettura = rs.Txt("lettura");
    v.tCorrettore = rs.Txt("Lettura_Correttore");
    v.tCorretta = rs.Txt("Lettura_Corretta");
    const QStringList codici = {rs.Txt("segn1"), rs.Txt("segn2"), rs.Txt("segn3")};
    for (int i = 0; i < 3; ++i) {
        // The index is kept next to the text, because the check below looks the code up again by
        // index.
        v.indice[size_t(i)] = main_prg::GetIndiceSegn(codici[i]);
        v.segn[size_t(i)] = TestoSegnalazione(v.indice[size_t(i)]);
    }
    const QString cli = Cliente(v.Appalto_id);
    auto codice = [](int indice) {
        return indice > 0 ? Fuzioni::TabellaSegnalazioni[size_t(indice)].codice.trimmed() : QString();
    };
    // For these clients a first note FV closes the first slot. The second slot is then opened even
    // when the contract allows a single note, unless it holds FV as well, in which case the
    // contract's count still decides.
    if ((cli == "SOMBREL" || cli == "SOMBREL_WUQ") && codice(v.indice[0]) == "FV") {
        v.slotAperto[0] = false;
        if (codice(v.indice[1]) != "FV")
            v.slotAperto[1] = true;
    }
    v.eliminaAbilitato = v.stato == "LET" || v.stato == "SPE";
    v.flagControllata = rs.Txt("flag_controllata");
    v.controllataDa = rs.Txt("controllata_da");
    v.autolettura = Fuzioni::ValoreTesto(rs.TxtNum("Autolettura")) == 1;
    v.mappature = cli == "PRUV";
}

// Which photos the reading has: its own flags, read for every reading shown.
void flagFoto(const MySql::Recordset &rs, const Ambiente &a, Visualizzazione &v)
{
    // Flag n is stored at index n - 1, so flag_foto_1 is flagFoto[0]. pianoFoto relies on these
    // values and has to run afterwards.
    for (int n = 1; n <= 6; ++n)
        v.flagFoto[size_t(n - 1)] = uno(rs, "flag_foto_" + QString::number(n));
    // For loaded readings of one site the first three photos count as present whatever the row
    // says; flags 4 to 6 keep their own values.
    if (v.stato == "CAR" && a.azienda.toUpper() == "BASE" && a.nomeSede.toUpper() == "CAVOLDI")
        v.flagFoto[0] = v.flagFoto[1] = v.flagFoto[2] = true;
}

void pianoFoto(const MySql::Recordset &rs, const Ambiente &a, Visualizzazione &v)
{
    const foto::Archivio archivio = foto::ArchivioFoto(a.fotoInLocale, a.fotoSuBlob, a.tokenApi);
    // A tile holds one request: adding another for the same tile drops the earlier one and appends
    // the new. When several rules below match, the last one therefore decides which photo the tile
    // shows and where it comes from.
    auto aggiungi = [&v](int tessera, const QString &id, RichiestaFoto::Via via) {
        v.foto.removeIf([tessera](const RichiestaFoto &r) { return r.tessera == tessera; });
        v.foto << RichiestaFoto{tessera, id, via};
    };
    // The table store is handled completely here: flagged photos 1 to 3, plus a fourth for two
    // clients, asked for without looking at its flag. The rules after the return never apply to
    // it.
    if (archivio == foto::Archivio::Tabella) {
        for (int n = 1; n <= 3; ++n)
            if (v.flagFoto[size_t(n - 1)])
                aggiungi(n, QString::number(n), RichiestaFoto::Via::Tabella);
        const QString chiave = ChiaveCliente(v.Appalto_id, a.azienda);
        if (chiave == "LOPU2014|DORVASCO" || chiave == "LOPU2018|DORVASCO")
            aggiungi(4, "4", RichiestaFoto::Via::Tabella);
        return;
    }
    const bool rest = archivio == foto::Archivio::Rest;
    // The starting point for the other stores: each flagged photo is asked for in its own tile.
    // The client rules that follow add requests or replace them.
    for (int n = 1; n <= 6; ++n)
        if (v.flagFoto[size_t(n - 1)])
            aggiungi(n, QString::number(n), rest ? RichiestaFoto::Via::Rest : RichiestaFoto::Via::PaginaFtp);
    const QString cli = Cliente(v.Appalto_id);
    const QString chiave = cli + '|' + a.azienda;
    const QString segn1 = rs.Txt("segn1");
    const bool gulvaro = a.azienda == "GULVARO" || a.azienda == "GULVARO_TEST" || a.azienda == "GULVARO_PROD";
    const auto ftp = RichiestaFoto::Via::PaginaFtp;
    if (chiave == "FELSORBI|GPS" && segn1 == "4")
        aggiungi(4, "4", ftp);
    const QStringList sostituzioniDulm = {"ATI_BOFU_SONTREVI|DULM",      "DULM_SOSTITUZIONI|DULM",
                                          "ATI_BOFU_SONTREVI|DULM_PROD", "DULM_SOSTITUZIONI|DULM_PROD",
                                          "ATI_BOFU_SONTREVI|DULM_TEST", "DULM_SOSTITUZIONI|DULM_TEST",
                                          "DULM_SOSTITUZIONI|DEMO"};
    // Tiles 4 and 5 are requested here without checking the flags. The photo id is not always the
    // tile number: tile 5 asks for the photo named "F".
    if (sostituzioniDulm.contains(chiave) ||
        (cli == "ACQUE_SORVANTI" && gulvaro && rs.Txt("periodicita").toUpper() == "Y")) {
        aggiungi(4, "4", ftp);
        aggiungi(5, "F", ftp);
    }
    if (chiave == "LOPU_SOSTITUZIONI|VUX" && !rs.Txt("matricola_nuova").isEmpty()) {
        aggiungi(4, "4", ftp);
        aggiungi(5, "5", ftp);
    }
    if ((cli == "DULM_NEW" || cli == "DULM_WUQ" || cli == "DULM_2022") && segn1.toUpper() == "J")
        aggiungi(5, "F", ftp);
    if (cli == "ILVO CAVURDIANO" && segn1.toUpper() == "01")
        aggiungi(5, "F", ftp);
    // This client's extra photos, unlike those of the rules above, are asked for only when their
    // flags are set.
    if (cli == "AS_SOSTITUZIONI" && gulvaro) {
        if (v.flagFoto[3])
            aggiungi(4, "4", ftp);
        if (v.flagFoto[4])
            aggiungi(5, "5", ftp);
    }
    // Flagged tiles 4 to 6 are pointed at the REST source, replacing any page request made for
    // them so far.
    if (chiave.toUpper() == "FELSORBI|TRUMELA" || chiave.toUpper() == "FELSORBI|TRUMELA_TEST" || rest)
        for (int n = 4; n <= 6; ++n)
            if (v.flagFoto[size_t(n - 1)])
                aggiungi(n, QString::number(n), RichiestaFoto::Via::Rest);
    if (chiave == "LOPU2014|DORVASCO" || chiave == "LOPU2018|DORVASCO")
        aggiungi(4, "4", ftp);
    if (!rest && v.flagFoto[3])
        aggiungi(4, "4", ftp);
}

void chiusura(const MySql::Recordset &rs, const Ambiente &a, Visualizzazione &v)
{
    const QString cli = Cliente(int(Fuzioni::ValoreTesto(rs.TxtNum("appalto_id"))));
    const QStringList giro = {"NORB", "NORB2017", "ILVO VASTRONE 2017", "ACQUE_SORVANTI", "ACQUE_SORVANTI_2019"};
    // Relies on the label visita chose: a replacement visit never counts as `girocontatore`,
    // whatever the client or installation.
    v.girocontatore =
        (a.azienda.toUpper() == "GALZO" || giro.contains(cli)) && v.tipoRilevazione.toUpper() != "SOSTITUZIONE";
    // True only when both coordinates can be read; one alone is not a position.
    v.gps = Fuzioni::LeggiCoordinata(rs.Txt("latitudine"), Fuzioni::Asse::Latitudine) &&
            Fuzioni::LeggiCoordinata(rs.Txt("longitudine"), Fuzioni::Asse::Longitudine);
    v.registriEnergia =
        ChiaveCliente(v.Appalto_id, a.azienda) == "PELTORIA|PELTORIA" && rs.Txt("fornitura").toUpper() == "E";
    // A mechanical meter of this client is read on its third band.
    const QString terza = v.fasce.correnti[fasce::A3].trimmed();
    // Replaces the value valori took from the row, so this has to run after it. When the third
    // band is blank, the reading from the row stays.
    if (cli == "JEB_2020" && rs.Txt("toponomastica").toLower() == "meccanico" && v.multiorarie && !terza.isEmpty())
        v.tLettura = terza;
    const Fuzioni::RecordAppalto *ap = Fuzioni::AppaltoDaId(rs.TxtNum("appalto_id"));
    const QString acc = rs.Txt("acc");
    // The notice line needs both an accessibility of N or P and a contract under `legge_609`;
    // otherwise the panel stays as it was.
    if ((acc == "N" || acc == "P") && ap && ap->legge_609) {
        v.preavvisoVisibile = true;
        // Two columns are selected, but primo hands back only the first, the effective date and
        // time. Without a row it is empty, and RigaPreavviso then prints its line without a date.
        const QString effettiva =
            primo("SELECT data_ora_effettiva, stato from esito_preavvisi where lavorazione_id=? and sequenza=?",
                  {rs.Txt("lavorazione_id"), rs.Txt("sequenza")});
        v.preavviso = RigaPreavviso(rs.Txt("modalita_preavviso"), effettiva, rs.Txt("contatto_preavviso"),
                                    rs.Txt("esito_contatto"));
    }
}

} // namespace

bool ComponiVisualizzazione(qint64 id, const Ambiente &a, Visualizzazione &v, QString *errore)
{
    // Starts from an empty object, so nothing of the reading shown before can remain, even when a
    // later step fails.
    v = Visualizzazione{};
    v.lettura_id = id;
    // The phase number only tells the operator where an error arose. It follows the steps but not
    // in rising order: 41 comes before 4.
    Fase fase;
    auto fallita = [&](const QString &cosa) {
        if (errore)
            *errore = "Attenzione! Errore imprevisto nel aprire o visualizzare l'utente alla fase [ " +
                      QString::number(fase.n) + " ] con id=" + QString::number(id) + " [ " + cosa + " ]";
        return false;
    };
    fase.n = 1;
    MySql::Recordset rs;
    // The table name is joined into the statement because it cannot be a bound value; it tells the
    // live table from an archive.
    if (!MySql::ApriRecordset(1, rs, "select * from " + a.tabellaLetture + " where id=?", {id}))
        return fallita(MySql::UltimoErrore);
    // The result is true here with v.trovata still false: false is kept for real failures, which
    // fill *errore. Callers have to test both.
    if (rs.Eof())
        return true; // not found: the window says so
    v.trovata = true;
    v.archiviata = a.tabellaLetture != QLatin1String("letture");
    // Read by position, as the second column of "select *", so the column order of the table
    // matters here. When that column is empty, the one named `extra` is used in its place.
    QString extra = Fuzioni::TXT(rs.Field(1));
    if (extra.isEmpty()) {
        main_prg::ScriviLog("salva_extra VUOTO!");
        extra = rs.Txt("extra");
        main_prg::ScriviLog("rs![extra]=" + extra);
    } else {
        main_prg::ScriviLog("salva_extra=" + extra);
    }
    v.idLavorazione = rs.TxtNum("lavorazione_id");
    v.Progressivo = rs.TxtNum("progressivo");
    v.sequenza = rs.TxtNum("sequenza");
    v.stato = rs.Txt("stato");
    // A reading an export run holds is SEL, whichever way the run took it.
    if (!v.archiviata && v.stato == u"LET" && letture_spedizione::Presa(id))
        v.stato = QStringLiteral("SEL");
    v.Appalto_id = int(Fuzioni::ValoreTesto(rs.TxtNum("appalto_id")));
    // The steps below use the contract without testing the pointer again, so a reading whose
    // contract is not in the table has to stop here.
    if (!Fuzioni::AppaltoDaId(v.Appalto_id))
        return fallita("appalto " + QString::number(v.Appalto_id) + " fuori tabella");
    QStringList dettagli;
    const QString az = a.azienda;
    const bool gulvaro = az == "GULVARO" || az == "GULVARO_TEST" || az == "GULVARO_PROD";
    const bool dulm = az == "DULM" || az == "DULM_PROD" || az == "DULM_TEST" || az == "LINEA_BULMO" || az == "BASE";
    if (gulvaro || dulm) {
        MySql::Recordset d;
        // The two groups take different columns: one entry (col5) for the first, two (col1, col2)
        // for the other. A failed read or a missing row leaves the list empty, which later shows
        // as blank cells.
        if (MySql::ApriRecordset(1, d, "select * from letture_dettaglio where lavorazione_id=? and id_lettura=?",
                                 {v.idLavorazione, id}) &&
            !d.Eof())
            dettagli = gulvaro ? QStringList{d.Txt("col5")} : QStringList{d.Txt("col1"), d.Txt("col2")};
    }
    fase.n = 2;
    if (a.esisteTelelettura && Fuzioni::ValoreTesto(rs.TxtNum("telelettura")) == 1) {
        v.caption = "UTENZA TELELETTA";
        v.letturaModificabile = false;
        v.oraModificabile = false;
    }
    const QString cli = Cliente(v.Appalto_id);
    const Fuzioni::RecordAppalto *ap = Fuzioni::AppaltoDaId(v.Appalto_id);
    const bool bloccate =
        ap->legge_609 && (cli == "NORB2017" || cli == "ILVO VASTRONE 2017" || cli == "SOMBREL" || cli == "SOMBREL_WUQ");
    v.dataModificabile = !bloccate;
    v.oraModificabile = !bloccate;
    fase.n = 3;
    identita(rs, a, extra, v);
    ultimaRiga(rs, a, extra, v);
    // Has to follow ultimaRiga, which writes the same cell and would otherwise blank the contact
    // again.
    if (gulvaro)
        v.griglia.GRIL(21, 2, dettagli.value(0));
    fase.n = 41;
    // Fills columns 4 and 5, from which riepilogo builds the customer summary; run the other way
    // round, the summary would be empty.
    cliente(rs, a, extra, v);
    fase.n = 4;
    riepilogo(rs, v);
    fase.n = 6;
    storia(rs, a, dettagli, v);
    fase.n = 7;
    v.nota = rs.Txt("nota");
    v.extra = extra;
    // Row 10 is the accessibility: the new value goes before the stored one when it is not blank.
    v.AccessibilitaContatore =
        v.griglia.GetGRIL(10, 5).trimmed().isEmpty() ? v.griglia.GetGRIL(10, 4) : v.griglia.GetGRIL(10, 5);
    v.lettura = rs.Txt("lettura");
    v.Flag_consumo = rs.Txt("flag");
    // The catalogue is loaded before visita and valori, because both turn note codes into indexes
    // of the loaded table. With another client's catalogue the same code could give a different
    // text.
    fase.n = 8;
    // The save's checks judge the notes by this catalogue.
    if (!PARAMETRIZZAZIONI_ENTI::CaricaSegnalazioni(ap->ente_id, a.sedeId))
        return fallita("segnalazioni dell'ente non lette");
    {
        // A band reading of this client switches the bands on for its contract until the contract
        // table is loaded again, so that its later readings open on the bands too.
        Fuzioni::RecordAppalto *contratto = Fuzioni::AppaltoDaId(v.Appalto_id);
        // Has to happen before visita, which tests the field for non-zero to decide whether the
        // reading opens on the bands.
        if (fasce::Chiave(contratto->ente_nome, a.azienda) == "KROLI_2015|BRAMVOLDERISCO" &&
            fasce::IsLetturaFasceKroli(extra))
            contratto->abilita_triorarie_energia = 255;
    }
    visita(rs, a, extra, v);
    fase.n = 12;
    valori(rs, v);
    fase.n = 16;
    v.consumo_annuo = rs.Txt("consumo_annuo");
    fase.n = 17;
    flagFoto(rs, a, v);
    if (a.mostraFoto) {
        pianoFoto(rs, a, v);
    }
    fase.n = 24;
    // Last, because it reads the visit label and the bands and may replace the reading value set
    // by valori.
    chiusura(rs, a, v);
    return true;
}

} // namespace edita
