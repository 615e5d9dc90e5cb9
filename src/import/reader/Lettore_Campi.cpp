// The field loop of the reader: which layout entries it processes, the cut of each field out of the
// record, and the value rules (general and per client), chosen once per file for every field.

#include "import/reader/Lettore_File.h"
#include "import/reader/Lettore_Numeri.h"
#include "import/setup/Tracciati.h"
#include "shared/database/MySql_Cataloghi.h"
#include "shared/database/MySql_Localita.h"
#include "shared/database/MySql_Tracciato.h"
#include "shared/database/MySql_Trascodifiche.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QRegularExpression>
#include <initializer_list>

namespace importazione {

using Fuzioni::Trim;

namespace {

bool tra(const QString &x, std::initializer_list<const char *> elenco)
{
    for (const char *e : elenco)
        if (x == QLatin1String(e))
            return true;
    return false;
}

// The place in the list gives the number of the month, so the order must not change.
const QStringList mesi = {"GEN", "FEB", "MAR", "APR", "MAG", "GIU", "LUG", "AGO", "SET", "OTT", "NOV", "DIC"};

// "05-MAR-2023" gives "05-03-2023".
void mesiInCifre(QString &v)
{
    // Characters 4 to 6 choose the month: MAR is at index 2 and becomes 03. A value with no
    // Italian month there, such as 05-03-2023 or an empty one, is left as it is.
    const int m = int(mesi.indexOf(v.mid(3, 3).toUpper()));
    if (m < 0)
        return;
    v = v.toUpper().replace(mesi[m], QString("%1").arg(m + 1, 2, 10, QChar('0')));
}

// The rows of the table of inconsistent values; 0 is the report of the last row.
enum Inconsistente { Segnala = 0, Zero, DoppioZeroSeVuoto, TriploZeroSeVuoto, ZeroSeBianco };

} // namespace

// ---- the entries of the layout ------------------------------------------------------------------------

void LettoreFile::preparaCampi()
{
    // A table name cannot be a bound parameter and is joined into the statement text, so only
    // letters, digits and underscores, 1 to 64 of them, are let through.
    static const QRegularExpression nomeTabella("^[A-Za-z0-9_]{1,64}$");
    if (!nomeTabella.match(req_.tabella).hasMatch())
        throw Guasto{"nome della tabella non valido: " + req_.tabella};
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs, "show columns from `" + req_.tabella + "`"))
        throw Guasto{"colonne della tabella " + req_.tabella + " non leggibili"};
    // Kept in lower case, and looked up in lower case too, so a layout that writes a column name
    // with other capitals still finds it.
    for (; !rs.Eof(); rs.MoveNext())
        colonneStaging_.insert(rs.Txt("Field").toLower());
    campiStagingPreavviso_ =
        colonneStaging_.contains("modalita_preavviso") && colonneStaging_.contains("contatto_preavviso");

    // Entry 0 is not a field: its id holds how many entries follow. The clamp keeps the loop
    // within 1 to 200; a count of 0 runs no loop and ends the file further down as a layout that
    // was not loaded.
    const int limite = std::clamp<int>(MySql::TracciatoCorrente[0].tracciato_id, 0, 200);
    for (int k = 1; k <= limite; ++k) {
        const MySql::RecordTracciato &t = MySql::TracciatoCorrente[k];
        if (t.tracciato_inout == "OUT" || Trim(t.tracciato_campo).isEmpty())
            continue;
        // Another contract's layout would put every value in the wrong column.
        if (t.tracciato_appalto_id != req_.appaltoId)
            throw Guasto{"il tracciato caricato non è quello dell'appalto " + QString::number(req_.appaltoId)};
        CampoLettore c;
        c.ordine = k;
        c.nome = t.tracciato_campo;
        // Entries named extra have no staging column. Their alias tells the raw record where the
        // value belongs, so a layout can have several of them.
        c.extra = t.tracciato_campo == "extra";
        c.alias = c.extra ? t.tracciato_alias : QString();
        c.s = t.tracciato_colonna;
        c.l = t.tracciato_lunghezza;
        c.tipo = t.tracciato_tipo;
        c.formato = t.tracciato_riempimento;
        c.numerico = MySql::TipoNumerico(c.tipo);
        if (!c.extra) {
            c.colonna = Trim(c.nome);
            // Advances only for fields with a column, so an extra entry between pdr and zona
            // leaves no gap between their positions, while ordine keeps the place in the layout.
            c.posizione = colonneLayout_++;
            // The server would refuse every row of the file, after the file was reported as read.
            if (!colonneStaging_.contains(c.colonna.toLower())) {
                main_prg::MostraMessaggio("#", "ERRORE TRACCIATI",
                                          "Attenzione! Il tracciato dell'appalto contiene il campo " + c.colonna +
                                              ", che non esiste nella tabella " + req_.tabella + ". Il file " +
                                              req_.nome + " non verrà importato");
                throw Arresto{};
            }
        }
        preparaRegole(c);
        campi_.append(c);
    }
    if (limite == 0)
        throw Guasto{"tracciato dell'appalto " + QString::number(req_.appaltoId) + " non caricato"};
    // Decides for the whole file between cutting by separator and by position. rigaDiTesto reads
    // it too, so it must be set before the first line is taken.
    perElemento_ = tracciati::TaglioPerElemento(appalto_->appalto_pattern, appalto_->file_tipo);
    quattroRighe_ = cliente_ == "IMMOBILIARE_SAN_TUPRO";
}

// Compares client, installation and field names once per file and leaves each field with lists of
// methods, so the record loop compares none of this again. regole run for all fields, chiusura
// only for those with a staging column, both in the order in which they are added. For pdr that
// means the client's own code first, then the clean-up to digits, then the check for inconsistent
// values.
void LettoreFile::preparaRegole(CampoLettore &c)
{
    const QString &n = c.nome;
    const QString &k = cliente_;
    const bool xz = tra(azienda_, {"XZ", "XZ_TEST", "XZ_PROD"});
    const bool treClienti = tra(k, {"CENTRO_GOSTRA_SERVIZI2017", "ACQUETORSIE", "ACQUE_DEL_DORSEDO"});

    // Flags rather than rules, because they act inside taglia: A before the value is shortened, B
    // in place of the final trim, C at the end of the cut by separator.
    c.gancioA = k == "UFE" && appalto_->fornitura_tipo == "S";
    c.gancioB = k == "BRUK" && azienda_ == "BRUK" && n == "indirizzo";
    c.gancioC = k == "ACQUE_DUSMAROBA" && n == "data_lettura_precedente_ente";

    // Field rules, in their order.
    QVector<Regola> &r = c.regole;
    if (n == "pdr") {
        // The first match wins, and its number selects the case in rPdrNuovo that builds the key.
        // 0 means that the code comes from the file.
        regolaPdr_ = k == "BRUK" && azienda_ == "BRUK"             ? 1
                     : k == "PUMI"                                 ? 2
                     : k == "COMUNI"                               ? 3
                     : k == "COMUNE_PULMO"                         ? 4
                     : k == "ATER_FELMOSA"                         ? 5
                     : k == "VORGAMELLISTUNE" && azienda_ == "VUX" ? 6
                     : k == "GRAN_BROLT_ACQUA_2020" && xz          ? 7
                     : k == "GRAN_BROLT_ACQUA" && xz               ? 8
                                                                   : 0;
        if (regolaPdr_)
            r << &LettoreFile::rPdrNuovo;
        if (k == "SCARVELO_RETI_SWITCH")
            r << &LettoreFile::rPdrScarvelo;
    }
    // rBovinta tells its two fields apart by testing for codice_utente alone; a third field added
    // here would be stored as the supply.
    if (k == "BOVINTA_ENERGIA" && (n == "codice_utente" || n.toLower() == "fornitura"))
        r << &LettoreFile::rBovinta;
    if ((k == "VORGAMELLISTUNE" && n == "ordine_utenti") || (k == "PRUV" && n == "consumo_annuo") ||
        (tra(k, {"BOLVIN", "JIV"}) && n == "ordine_utenti"))
        r << &LettoreFile::rNumero;
    if (tra(k, {"SORMELVINATA", "TRESK_SERVIZI", "TRESK_SERVIZI_2023", "TRESK_SERVIZI_2023_BRINZO",
                "TRESK_SERVIZI_2023_JUQ", "SORMELVINATA_2023"}) &&
        tra(n, {"latitudine", "longitudine"}))
        r << &LettoreFile::rNumeroVirgola;
    if (tra(n, {"pdr", "codice_utente"}))
        r << &LettoreFile::rCodiceUtente;
    if (k == "PIRVU" && n == "pdr")
        r << &LettoreFile::rPdrPirvu;
    // Placed before rInconsistente on purpose: a zona of 3A is already 0 when that rule looks at
    // it, so the change is noted but no inconsistency message is shown.
    if (c.numerico &&
        (tra(n, {"progressivo_istruzione", "zona", "libro", "pagina"}) ||
         (tra(k, {"TRESK_SERVIZI_2023", "TRESK_SERVIZI_2023_BRINZO", "TRESK_SERVIZI_2023_JUQ"}) && n == "locazione")))
        r << &LettoreFile::rZeroSeNonNumero;
    // The two point codes are checked for blanks even where their column is text. classe and marca
    // are left out of the numeric check here; if their column is numeric, numeroPerColonna still
    // looks at them after the closing rules.
    c.codicePunto = tra(n, {"pdr", "pdp"});
    c.numeroControllato = c.numerico && !tra(n, {"classe", "marca"});
    if (c.numeroControllato || c.codicePunto) {
        r << &LettoreFile::rInconsistente;
        struct Riga {
            std::initializer_list<const char *> clienti;
            const char *campo;
            Inconsistente modo;
        };
        static const Riga tabella[] = {
            {{"BRUMEZ_APS_ACQUA", "SORMELVINATA", "GRUVO_SVILUPPO", "CUVELSTO2000", "CUVELSTO2000_SOST_2023", "DRULA",
              "TRESK_SERVIZI"},
             "pdr",
             Zero},
            {{"BRISVATO", "TIBO_AM", "TIBO_ACQUA"}, "codice_utente", Zero},
            {{"ACQUE_GAMBRUZI", "ACQUE_GAMBRUZI_2019", "ACQUE_GAMBRUZI_2020"}, "locazione", DoppioZeroSeVuoto},
            {{"SULVANO_BARI"}, "locazione", Zero},
            {{"BRISVATO", "OBLUNDA"}, "locazione", TriploZeroSeVuoto},
            {{"PRUV"}, "locazione", ZeroSeBianco},
            {{"SOMBREL", "SOMBREL_WUQ"}, "locazione", ZeroSeBianco},
            {{"VORGAMELLISTUNE"}, "locazione", DoppioZeroSeVuoto},
        };
        // Fields not in the table keep this value: they are replaced and also reported. The first
        // row that matches both field and client decides.
        c.inconsistente = Segnala;
        for (const Riga &t : tabella) {
            if (n == QLatin1String(t.campo) && tra(k, t.clienti)) {
                c.inconsistente = t.modo;
                break;
            }
        }
    }
    if (tra(k, {"NORB2017", "ILVO VASTRONE 2017"}) && n == "acc")
        r << &LettoreFile::rAccNd;

    // Closing rules, for every field but the raw record's.
    if (c.extra)
        return;
    QVector<Regola> &z = c.chiusura;
    // The rules that tidy a number or a date go in ahead of the translation, which then looks up
    // the tidied value.
    if (((k == "ILVO VASTRONE" || k == "VORGAMELLISTUNE") && n == "ordine_vie") || (treClienti && n == "consumo_annuo"))
        z << &LettoreFile::rNumero;
    if (tra(k, {"IVU", "PALBRUZIO", "JYZ_GAS_2022"}) && n == "lettura_precedente_ente")
        z << &LettoreFile::rNumeroSenzaSeparatori;
    if (treClienti && n == "data_lettura_precedente_ente")
        z << &LettoreFile::rTrattini;
    if (treClienti && n == "ubicazione")
        z << &LettoreFile::rUbicazione;
    // A field gets at most one translation from this chain, so the special cases must stay ahead
    // of the general one. The last branch leaves the rule out where the catalogue says that the
    // name is not translated, which spares a call per record.
    if (k == "JOV" && tra(n, {"fabbricante", "indirizzo"}))
        z << &LettoreFile::rCatalogoJov;
    else if (k == "JOV" && n == "comune")
        z << &LettoreFile::rLocalitaNumero;
    else if ((k == "JOV" && n == "localita") || (treClienti && n == "comune"))
        z << &LettoreFile::rLocalitaNumeroTrim;
    else if (k == "DRULA" && n == "marca")
        z << &LettoreFile::rTrascodificaCodice;
    else if (tra(k, {"TESK_2019", "TESK_EXT", "TUZMA_RETI"}) && n == "fabbricante")
        z << &LettoreFile::rFabbricante5;
    else if (!MySql::TrascodificaInvariata(n, req_.appaltoId))
        z << &LettoreFile::rTrascodifica;
    if (k == "FULMAK" && n == "fabbricante")
        z << &LettoreFile::rFulmak;
    if (k == "LIMBRASOTO") {
        if (n == "matricola")
            z << &LettoreFile::rLimbrasotoMatricola;
        else if (n == "utente")
            z << &LettoreFile::rLimbrasotoUtente;
        else if (n == "pdr")
            z << &LettoreFile::rLimbrasotoPdr;
    }
}

// ---- the cut ------------------------------------------------------------------------------------------

// A record that ends before a well-formed field does is a delivery cut short, more often than a
// wrong layout: the message says so first.
QString LettoreFile::recordCorto(const CampoLettore &c) const
{
    // With a start or length below 1 the fault lies in the layout, not in the delivery, so nothing
    // is said about a short record.
    if (c.s < 1 || c.l < 1)
        return {};
    // The expected length is the furthest end of any well-formed field: fields at 1 for 10 and at
    // 11 for 5 give 15, and a line of 12 is reported as 12 instead of 15.
    int fine = 0;
    for (const CampoLettore &k : campi_)
        if (k.s >= 1 && k.l >= 1)
            fine = qMax(fine, k.s + k.l - 1);
    return "Il record " + QString::number(esito_.righeLette) +
           " è più corto del tracciato: " + QString::number(riga_.size()) + " caratteri invece di " +
           QString::number(fine) + ". Il file potrebbe essere incompleto.\r\n";
}

QString LettoreFile::taglia(const CampoLettore &c)
{
    if (!perElemento_) {
        fase_ = 18;
        // Layout columns count from 1 and the end is included: start 11 and length 5 take
        // characters 11 to 15, indexes 10 to 14, and need a line of at least 15. Only blanks at
        // the end are dropped; those in front stay, and a field of blanks becomes empty.
        const int fine = c.s + c.l - 1;
        if (c.s >= 1 && c.l >= 1 && fine <= riga_.size()) {
            QStringView v = QStringView(riga_).mid(c.s - 1, c.l);
            while (!v.isEmpty() && v.back() == ' ')
                v.chop(1);
            return v.toString();
        }
        fase_ = 19;
        main_prg::MostraMessaggio("#", "ERRORE TRACCIATI",
                                  recordCorto(c) + "Si è cercato di estrarre il campo alla colonna " +
                                      QString::number(c.s) + " lungo " + QString::number(c.l) +
                                      " fuoriuscendo dalla stringa [" + riga_ + "]\r\nFile " + req_.nome + ", record " +
                                      QString::number(esito_.righeLette) + "\r\nAlla fase: " + QString::number(fase_) +
                                      "\r\nIl file non è stato importato\r\nContattare l'assistenza");
        throw Arresto{};
    }
    const QStringList &el = elementi();
    // A field that is not in the file starts empty, not with another field's value.
    QString v;
    // Here c.s is the number of the element, not a character column. An element that is missing is
    // logged and left empty, and the file goes on; a field beyond the end of a record cut by
    // position stops the file instead.
    if (c.s - 1 > el.size() - 1) {
        main_prg::ScriviLog("### ERRORE FILE. Si è cercato di estrarre il campo alla colonna " + QString::number(c.s) +
                            " lungo " + QString::number(c.l) + " dal record " + QString::number(esito_.righeLette) +
                            (main_prg::Debug ? " [" + riga_ + "]" : QString()));
    } else if (c.s >= 1) {
        v = el[c.s - 1];
    }
    if (c.gancioA)
        v = Trim(v.remove('"'));
    // With a length of 5, 0012345 becomes 12345 and ABCDEFG becomes ABCDE. A number with a comma
    // or point is cut from the left as text is: 12,3456 gives 12,34.
    if (c.l >= 1 && v.size() > c.l) {
        // A plain number keeps its last digits; anything else its first characters.
        if (Fuzioni::IsNumeric(v) && !v.contains(',') && !v.contains('.'))
            v = v.right(c.l);
        else
            v = v.left(c.l);
    }
    // The value already fits its length here, so the real difference is the trim: B keeps the
    // blanks around the address, other fields lose them. With a length below 1 the element is
    // neither shortened nor trimmed.
    if (c.gancioB) {
        if (!v.isEmpty() && c.l > 0)
            v = v.left(c.l);
    } else if (!v.isEmpty() && c.l >= 1) {
        v = Trim(v.left(c.l));
    }
    if (c.gancioC)
        mesiInCifre(v);
    return v;
}

// Gives the rules another element of the same record, counted from 1. It throws where taglia would
// leave an empty value, because a key built with a piece missing would belong to another supply
// point.
QString LettoreFile::elemento(int n)
{
    const QStringList &el = elementi();
    if (n < 1 || n > el.size())
        throw Guasto{"Indice non incluso nell'intervallo (elemento " + QString::number(n) + " di " +
                     QString::number(el.size()) + ")"};
    return el[n - 1];
}

void LettoreFile::campo(const CampoLettore &c, RecordPronto &rec)
{
    fase_ = 14;
    fase_ = 15;
    fase_ = 17;
    // The value passes through the cut, the field rules, and then one of two ways: into the raw
    // record for an extra field, or through the closing rules and the numeric check for a staged
    // one. Either way it ends in its slot of rec.
    Valore v{taglia(c)};
    fase_ = 20;
    for (Regola r : c.regole)
        (this->*r)(c, v);
    fase_ = 21;
    if (c.extra) {
        if (!regoleGrezzo_.Campo(grezzo_, c.alias, c.l, v.testo, riga_))
            throw Guasto{"lunghezza negativa del campo extra " + c.alias};
    } else {
        for (Regola r : c.chiusura)
            (this->*r)(c, v);
        // The translations report an interruption through this global flag, not through their
        // result, so it is looked at before the value is used.
        if (MySql::TrascodificaInterrotta)
            throw Arresto{};
        // A value that waits for its code holds only a placeholder, so there is nothing to check
        // yet.
        if (c.numerico && v.attesa < 0)
            v.testo = numeroPerColonna(c, v.testo);
    }
    // The index comes from the address of the field, so c must be the element of campi_ itself; a
    // copy would give a meaningless index.
    rec.valori[&c - campi_.constData()] = std::move(v);
}

// A value for a column that stands unquoted in the statement: a plain number, nothing else.
QString LettoreFile::numeroPerColonna(const CampoLettore &c, const QString &valore)
{
    if (LetteraleNumerico(valore))
        return valore;
    // Blanks become 0 with one log line per file, from the first record that has one, and are not
    // listed as changed values.
    if (Trim(valore).isEmpty()) {
        // An empty value would make the server refuse the row after the file was reported as read.
        if (!vuotoNumericoSegnalato_) {
            vuotoNumericoSegnalato_ = true;
            main_prg::ScriviLog("### Campo numerico vuoto importato come 0. Campo=" + c.nome +
                                " Record=" + QString::number(esito_.righeLette) +
                                (main_prg::Debug ? " riga [" + riga_ + "]" : QString()));
        }
        return "0";
    }
    // A number written in another form gets a second chance: it is rewritten for SQL and then
    // tested again, so what is returned always passes LetteraleNumerico or is 0.
    if (Fuzioni::IsNumeric(valore)) {
        const QString numero = Fuzioni::NumeroSql(valore);
        if (LetteraleNumerico(numero))
            return numero;
    }
    // The change is noted first, because for a key field that call throws and the general message
    // after it must not appear as well.
    annotaCambio(c, valore, "0");
    segnalaInconsistente(c);
    return "0";
}

// A value that a numeric rule changed never passes unseen: a key field stops the file, any other
// field is counted in the run's outcome and logged.
void LettoreFile::annotaCambio(const CampoLettore &c, const QString &prima, const QString &dopo)
{
    // Filling in a blank is not a change of the client's data, and neither is a rule that gives
    // back the same text.
    if (Trim(prima).isEmpty() || prima == dopo)
        return;
    // These fields tell which meter or user a reading belongs to; a changed value could attach it
    // to someone else, so the file stops rather than going on with a note.
    static const QStringList chiavi = {"codice_utente", "matricola", "pdr", "sequenza"};
    const QString riga = QString::number(esito_.righeLette);
    if (chiavi.contains(c.colonna.toLower())) {
        main_prg::MostraMessaggio("#", "Importazione file",
                                  "Attenzione! Nel file " + req_.nome + " alla riga " + riga + " il campo chiave " +
                                      c.colonna + " vale [" + prima +
                                      "], che non è un numero valido: il programma "
                                      "lo cambierebbe in [" +
                                      dopo +
                                      "]. Il file non è stato importato: correggere "
                                      "il file o il tracciato dell'appalto e importarlo di nuovo");
        throw Arresto{};
    }
    const QString voce = "riga " + riga + ", campo " + c.colonna + ": [" + prima + "] → [" + dopo + "]";
    main_prg::ScriviLog("IMPORTAZIONE Valore cambiato. File " + req_.nome + ", " + voce);
    esito_.valoriCambiati << voce;
}

void LettoreFile::segnalaInconsistente(const CampoLettore &c)
{
    const QString testo = "ERRORE TRACCIATI. Un campo è inconsistente. Campo=" + c.nome +
                          " Colonna=" + QString::number(c.s) + " Lunghezza=" + QString::number(c.l);
    // The client's record (names, addresses) goes to the log only in debug mode.
    main_prg::ScriviLog(testo + " Record=" + QString::number(esito_.righeLette) +
                        (main_prg::Debug ? " riga [" + riga_ + "]" : QString()));
    // The log has an entry for each case, the message appears once per file; otherwise a wrong
    // layout would open a window at every record.
    if (!inconsistenzaSegnalata_) {
        inconsistenzaSegnalata_ = true;
        main_prg::MostraMessaggio("#", "IMPORTAZIONE",
                                  testo + " \r\n\r\nIl processo continuerà normalmente, ma si invita a comunicare "
                                          "questo messaggio all'assistenza");
    }
}

// ---- field rules ----------------------------------------------------------------------------------------

void LettoreFile::rPdrNuovo(const CampoLettore &, Valore &v)
{
    QString chiave, secondo;
    NuoviPdr::Variante variante = NuoviPdr::Variante::Normale;
    // Cases 1 to 5 build the key from elements of the record alone, 6 and 7 from the value that
    // was cut, 8 from both. Only case 1 has a second part. A record too short for its case ends
    // the file in elemento.
    switch (regolaPdr_) {
    case 1:
        chiave = elemento(5);
        secondo = elemento(9);
        break;
    case 2:
        chiave = elemento(2);
        break;
    case 3:
        chiave = elemento(2) + elemento(3) + elemento(4) + elemento(5);
        break;
    case 4:
        chiave = elemento(1) + elemento(2) + elemento(5) + elemento(13);
        break;
    case 5:
        for (int i = 1; i <= 9; ++i)
            chiave += elemento(i);
        chiave.remove('\'').remove('.');
        break;
    case 6:
        chiave = v.testo;
        break;
    case 7:
        chiave = Trim(Fuzioni::RiempiCampo(Trim(v.testo), "N", 10));
        variante = NuoviPdr::Variante::GranBrolt;
        break;
    case 8:
        chiave = v.testo + elemento(2) + elemento(24);
        break;
    default:
        return;
    }
    // Only the normal variant goes through Chiave, which can find the key empty. The field then
    // goes back to a blank value with no request pending, and the rules that follow treat it like
    // any blank code.
    if (variante == NuoviPdr::Variante::Normale) {
        bool vuota = false;
        chiave = NuoviPdr::Chiave(azienda_, chiave, secondo, vuota);
        if (vuota) {
            v = Valore{};
            return;
        }
    }
    // The code is resolved with those of the next records, in one look-up.
    v.attesa = nuoviPdr_.Richiedi(chiave, variante);
    // A placeholder. An attesa of 0 or more is what tells rCodiceUtente, rInconsistente,
    // rTrascodifica and the numeric check to leave this value alone.
    v.testo = "0";
}

void LettoreFile::rPdrScarvelo(const CampoLettore &, Valore &v)
{
    // Drops one leading character that is not a digit: S0457 passes 0457 on to be rewritten as a
    // number. A value that starts with a digit, or is empty, is not touched.
    if (!v.testo.isEmpty() && !(v.testo[0] >= '0' && v.testo[0] <= '9'))
        v.testo = RiscrittoComeNumero(v.testo.mid(1));
}

void LettoreFile::rBovinta(const CampoLettore &c, Valore &v)
{
    // Only copies into the notice part of the raw record; v itself goes on unchanged to the other
    // rules. A code that is not numeric is noted there as 0.
    if (c.nome == QLatin1String("codice_utente"))
        grezzo_.preavviso.codiceUtente = Fuzioni::IsNumeric(v.testo) ? RiscrittoComeNumero(v.testo) : "0";
    else
        grezzo_.preavviso.fornitura = Trim(v.testo);
}

void LettoreFile::rNumero(const CampoLettore &, Valore &v)
{
    v.testo = RiscrittoComeNumero(v.testo);
}

void LettoreFile::rNumeroVirgola(const CampoLettore &, Valore &v)
{
    // A decimal comma becomes a point before the rewriting: 45,123 is passed on as 45.123.
    v.testo = RiscrittoComeNumero(QString(v.testo).replace(',', '.'));
}

void LettoreFile::rCodiceUtente(const CampoLettore &c, Valore &v)
{
    if (v.attesa >= 0 || Trim(v.testo).isEmpty())
        return;
    const QString prima = v.testo;
    QString &t = v.testo;
    // Each pass removes the first character that is not a digit, until the rest is a number with
    // no leading minus: AB12-3 goes to B12-3, 12-3 and 123. A text with no digits, such as ABC,
    // ends empty and becomes 0 below.
    while (!t.isEmpty() && (!Fuzioni::IsNumeric(t) || t.startsWith('-'))) {
        qsizetype i = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i;
        t.remove(i, 1);
    }
    if (t.isEmpty())
        t = "0";
    // The rule serves pdr and codice_utente, which are key fields: a text such as AB12-3 therefore
    // stops the file, and the cleaned 123 appears only in the message.
    if (!Fuzioni::IsNumeric(prima))
        annotaCambio(c, prima, t);
}

void LettoreFile::rPdrPirvu(const CampoLettore &, Valore &v)
{
    // Runs after rCodiceUtente, so the value is already reduced to a number when it joins elements
    // 5 and 12 in the key.
    const QString chiave = NuoviPdr::ChiavePirvu(RiscrittoComeNumero(v.testo), elemento(5), elemento(12));
    v.attesa = nuoviPdr_.Richiedi(chiave, NuoviPdr::Variante::Pirvu);
    v.testo = "0";
}

void LettoreFile::rZeroSeNonNumero(const CampoLettore &c, Valore &v)
{
    if (!Fuzioni::IsNumeric(v.testo)) {
        annotaCambio(c, v.testo, "0");
        v.testo = "0";
    }
}

void LettoreFile::rInconsistente(const CampoLettore &c, Valore &v)
{
    if (v.attesa >= 0)
        return;
    // Two separate reasons: a blank pdr or pdp, whatever the type of its column, or a text in a
    // field that is checked as a number.
    const bool pdrVuoto = c.codicePunto && Trim(v.testo).isEmpty();
    const bool testo = c.numeroControllato && !Fuzioni::IsNumeric(v.testo);
    if (!pdrVuoto && !testo)
        return;
    const QString prima = v.testo;
    sostituisciInconsistente(c, v);
    // Works on the result of the replacement: if the table's rule left the text alone, the two are
    // equal and nothing is noted. For a key field it throws, so the report after it is not
    // reached.
    annotaCambio(c, prima, v.testo);
    if (c.inconsistente == Segnala)
        segnalaInconsistente(c);
}

void LettoreFile::sostituisciInconsistente(const CampoLettore &c, Valore &v)
{
    // Three of the modes fill only an empty or blank value and leave other text in place for the
    // translation: a locazione of A stays A under DoppioZeroSeVuoto. If the column is numeric,
    // numeroPerColonna checks what comes out of the closing rules.
    switch (c.inconsistente) {
    case Zero:
        v.testo = "0";
        return;
    case DoppioZeroSeVuoto:
        if (v.testo.isEmpty())
            v.testo = "00";
        return;
    case TriploZeroSeVuoto:
        if (v.testo.isEmpty())
            v.testo = "000";
        return;
    case ZeroSeBianco:
        if (Trim(v.testo).isEmpty())
            v.testo = "0";
        return;
    default:
        // pdp is the one field left empty here instead of being set to 0.
        v.testo = c.nome == QLatin1String("pdp") ? QString() : QString("0");
    }
}

void LettoreFile::rAccNd(const CampoLettore &, Valore &v)
{
    // Only the lower-case forms count as no value; ND stays as it is.
    const QString t = Trim(v.testo);
    if (t == QLatin1String("nd") || t == QLatin1String("n"))
        v.testo.clear();
}

// ---- closing rules ----------------------------------------------------------------------------------------

void LettoreFile::rNumeroSenzaSeparatori(const CampoLettore &, Valore &v)
{
    // Points and commas are both taken as thousands marks and removed: 1.234 is passed on as 1234.
    v.testo = RiscrittoComeNumero(QString(v.testo).remove('.').remove(','));
}

void LettoreFile::rTrattini(const CampoLettore &, Valore &v)
{
    // 05-03-2023 becomes 05/03/2023. The translation comes later in the list and sees the slashes.
    v.testo.replace('-', '/');
}

void LettoreFile::rUbicazione(const CampoLettore &, Valore &v)
{
    v.testo = MySql::GetLocazioneDaUbicazione(req_.appaltoId, v.testo, "<");
}

namespace {
// Built once for the file's whole run, because rTrascodifica uses it for many fields of every
// record.
const QString versoProgramma = QStringLiteral(">");
}

void LettoreFile::rTrascodifica(const CampoLettore &c, Valore &v)
{
    // A code still waiting for its look-up is skipped; translating the placeholder 0 would give a
    // value for the wrong code.
    if (v.attesa < 0)
        v.testo = MySql::Trascodifica(c.nome, v.testo, req_.appaltoId, versoProgramma, c.formato);
}

void LettoreFile::rCatalogoJov(const CampoLettore &c, Valore &v)
{
    v.testo = MySql::TrascodificaCatalogo(c.nome, v.testo, ">", req_.appaltoId, c.formato);
}

void LettoreFile::rLocalitaNumero(const CampoLettore &, Valore &v)
{
    v.testo = MySql::Get_localita_codificata(req_.appaltoId, RiscrittoComeNumero(v.testo), ">");
}

void LettoreFile::rLocalitaNumeroTrim(const CampoLettore &, Valore &v)
{
    // Differs from the rule above only in trimming the value before it is rewritten as a number.
    v.testo = MySql::Get_localita_codificata(req_.appaltoId, RiscrittoComeNumero(Trim(v.testo)), ">");
}

void LettoreFile::rTrascodificaCodice(const CampoLettore &c, Valore &v)
{
    // Asks for the translation with "codice" in place of the format set in the layout, which
    // c.formato would pass.
    v.testo = MySql::Trascodifica(c.nome, v.testo, req_.appaltoId, ">", "codice");
}

void LettoreFile::rFabbricante5(const CampoLettore &c, Valore &v)
{
    // The code is first rewritten as a number and then brought to five characters, so that
    // different spellings of one code meet in the same look-up.
    v.testo = MySql::Trascodifica(c.nome, Fuzioni::RiempiCampo(RiscrittoComeNumero(v.testo), "SD", 5), req_.appaltoId,
                                  ">", "codice");
}

void LettoreFile::rFulmak(const CampoLettore &, Valore &)
{
    // Reads the line directly at fixed places, whatever the layout says: the description is in
    // characters 332 to 371 and the code in 70 to 73. The field's own value is not touched.
    const QString descrizione = Trim(riga_.mid(331, 40));
    // Consecutive records of one maker run a single update; the makers A, B, A run three. The
    // description is remembered only after the update has succeeded.
    if (descrizione == ultimaDescrizioneFabbricante_)
        return;
    // Only this client's makers: another client may have a maker of the same name.
    // A maker's code that is not saved would leave the rows of the file decoded with the old one.
    if (!MySql::EseguiQuery(1,
                            "update cataloghi set codice=? where nome_campo='fabbricante' and descrizione=? and "
                            "ente_id=?",
                            {riga_.mid(69, 4), descrizione, int(appalto_->ente_id)}))
        throw Guasto{"impossibile aggiornare il codice del fabbricante " + descrizione + " " + MySql::UltimoErrore};
    ultimaDescrizioneFabbricante_ = descrizione;
}

void LettoreFile::rLimbrasotoMatricola(const CampoLettore &, Valore &v)
{
    v.testo.remove('\'');
}

void LettoreFile::rLimbrasotoUtente(const CampoLettore &, Valore &v)
{
    // The quotes are removed first and the label is put in front of the result, so an empty value
    // still leaves the label alone in the field.
    v.testo = "Codice impianto: " + v.testo.remove('\'');
}

void LettoreFile::rLimbrasotoPdr(const CampoLettore &, Valore &v)
{
    bool vuota = false;
    // The key comes from the raw record, not from the value that was cut. That record is cleared
    // for each line and filled as the fields go by, so the entry that supplies chiave_impianto
    // must come before pdr in the layout.
    const QString chiave = NuoviPdr::Chiave(azienda_, grezzo_.chiave_impianto, QString(), vuota);
    if (vuota) {
        // As a closing rule this runs after the check for inconsistent values, so the blank is not
        // reported there; in a numeric column numeroPerColonna makes it 0.
        v = Valore{};
        return;
    }
    v.attesa = nuoviPdr_.Richiedi(chiave);
    v.testo = "0";
}

} // namespace importazione
