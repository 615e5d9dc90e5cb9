/*
 * Works out how a customer is to be given notice: a channel (1 SMS, 2 e-mail, 3 call, 0 none) and
 * the contact for it. BloccoPreavviso::Prepara picks the rule of the client and must run before
 * Calcola, which is then called for each record. The rule looks for words in the mode text and
 * fires a step for each channel it recognises; the outcome stands when exactly one step fired and
 * its contact is not blank. Two clients go another way: BOVINTA_ENERGIA reads a table of contacts,
 * loaded once at the first need, and FELSORBI gives the channel as a number.
 */
#include "import/reader/Lettore_Preavviso.h"

#include "import/reader/Lettore_Numeri.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/Installazione.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QRegularExpression>
#include <QStringList>
#include <initializer_list>

namespace importazione {

using Fuzioni::Trim;

// Brings a phone number to digits after "0039", or to the empty text when nothing but the prefix
// is left. "333 123-4567" gives "00393331234567"; "ND" loses its letters, becomes "0039" and so
// ends empty.
QString Pulizia_telefono_218(const QString &numero_tel_cell)
{
    QString x = Trim(numero_tel_cell);
    // Must come before the removals below, which take away both the "+" and the blank this looks
    // for.
    x.replace("+39 ", "0039");
    for (const char *c : {" ", "-", "/", "\\", ".", ",", "+", "'"})
        x.remove(QLatin1String(c));
    // In lower case one removal catches "ND", "Nd" and "nd".
    x = x.toLower();
    x.remove("nd");
    if (!x.startsWith("0039"))
        x = "0039" + Trim(x);
    return Trim(x) == "0039" ? QString() : x;
}

namespace {

QString senzaSpazi(const QString &x)
{
    return Trim(QString(x).remove(' '));
}

// One run of a client rule over the mode text.
struct Passi {
    // The mode text, trimmed and in upper case; steps cut from it the words they have dealt with.
    QString testo;
    int canale = 0;
    QString contatto;
    // Steps fired so far. More than one makes the mode ambiguous, and IMPOSTA_MODALITA_PREAVVISO
    // then gives no notice.
    int conteggio = 0;

    // Matches anywhere in the text, inside longer words too: "MAIL" is found in "E-MAIL".
    bool contiene(std::initializer_list<const char *> parole) const
    {
        for (const char *p : parole)
            if (testo.contains(QLatin1String(p)))
                return true;
        return false;
    }
    // Words go in the order given, so a longer one must precede the shorter one it contains: with
    // "TEL" removed first, "TELEFONO" would leave "EFONO" behind.
    void togli(std::initializer_list<const char *> parole)
    {
        for (const char *p : parole)
            testo.remove(QLatin1String(p));
    }
    // A later step overwrites channel and contact of an earlier one; the count keeps the trace
    // that there were two.
    void scatta(int c, const QString &con)
    {
        canale = c;
        contatto = con;
        ++conteggio;
    }
};

// A part of a combined contact "call|sms|e-mail"; a missing part is empty.
QString parte(const QString &combinato, int n)
{
    // value() gives an empty text past the last part: "333|444" has no part 2.
    return combinato.split('|').value(n);
}

// The contact fields of one record. `combinato` is the contact that comes with the mode, either a
// single one or parts split by "|", depending on the rule; `cliente` is there for the exceptions
// inside a rule.
struct Ingressi {
    QString telefono, cellulare, email, combinato;
    QString cliente;
};

// The phone of SMS steps: the mobile, or the landline when only that is given.
QString perSms(const Ingressi &in)
{
    if (Trim(in.cellulare).isEmpty() && !Trim(in.telefono).isEmpty())
        return Pulizia_telefono_218(in.telefono);
    return Pulizia_telefono_218(in.cellulare);
}

// The phone of call steps: the landline, or the mobile when one is given.
QString perChiamata(const Ingressi &in)
{
    // As in perSms, a mobile that is not blank comes before the landline.
    return Trim(in.cellulare).isEmpty() ? Pulizia_telefono_218(in.telefono) : Pulizia_telefono_218(in.cellulare);
}

// The rules of three steps (SMS, e-mail, call) on the combined contact.
struct Passo3 {
    // `parole` make the step fire, `tolte` are then cut from the text. The two lists may differ: a
    // word that fires a step is not necessarily removed.
    std::initializer_list<const char *> parole, tolte;
};
// The tables below fill these by position: SMS, e-mail, call.
struct Regola3 {
    Passo3 sms, email, chiamata;
};

// Each step sees the text as the earlier ones left it, and all three take the same combined
// contact, cleaned as a phone or as an address. With regolaA "E-MAIL" fires the second step alone,
// while "SMS E-MAIL" fires two and so ends with no notice.
void regolaTrePassi(Passi &p, const Ingressi &in, const Regola3 &r)
{
    if (p.contiene(r.sms.parole)) {
        p.scatta(1, Pulizia_telefono_218(in.combinato));
        p.togli(r.sms.tolte);
    }
    if (p.contiene(r.email.parole)) {
        p.scatta(2, senzaSpazi(in.combinato));
        p.togli(r.email.tolte);
    }
    if (p.contiene(r.chiamata.parole)) {
        p.scatta(3, Pulizia_telefono_218(in.combinato));
        p.togli(r.chiamata.tolte);
    }
}

const Regola3 regolaA{{{"SMS", "CELLULARE"}, {"SMS", "CELLULARE"}},
                      {{"MAIL"}, {"E-MAIL", "EMAIL"}},
                      {{"TEL", "TELEFONO"}, {"TELEFONO", "TEL"}}};
const Regola3 regolaH{{{"SMS", "218_SMS", "CELLULARE"}, {"SMS"}},
                      {{"MAIL", "EMAIL", "218_EML"}, {"EMAIL", "MAIL"}},
                      {{"TEL", "TELEF", "TELEFONO", "218_TEL", "218_CEL"}, {"TELEFONO", "TELEF", "TEL"}}};
const Regola3 regolaI{{{"218_SMS", "218_CELL", "CELLULARE"}, {"SMS"}},
                      {{"218_EML", "EMAIL"}, {"EMAIL", "MAIL"}},
                      {{"218_TEL", "TELEFONO", "CALL CENTER"}, {"TELEFONO", "TELEF", "TEL", "CALL CENTER"}}};
const Regola3 regolaJ{{{"SMS 218", "218_CELL", "218 CELL"}, {"SMS 218", "218_CELL", "218 CELL"}},
                      {{"EML 218"}, {"EML 218"}},
                      {{"TELEFONO 218"}, {"TELEFONO 218"}}};
const Regola3 regolaK{{{"218_CELL", "218_SMS", "218 SMS", "CELLULARE"}, {"218_SMS", "218 SMS", "CELLULARE"}},
                      {{"218_EML", "EMAIL"}, {"218_EML", "EMAIL"}},
                      {{"218_TEL", "218_TELEFONATA", "TELEFONO"}, {"TELEFONO", "218_TELEFONATA", "218_TEL"}}};
const Regola3 regolaL{{{"CELLULARE 218", "CELLULARE"}, {"CELLULARE 218", "CELLULARE"}},
                      {{"EML 218", "EMAIL"}, {"EML 218", "EMAIL"}},
                      {{"TELEFONO 218", "TELEFONO"}, {"TELEFONO 218", "TELEFONO"}}};

void regolaB(Passi &p, const Ingressi &in)
{
    // With "|" in the contact each channel has its own part: 0 call, 1 SMS, 2 e-mail. Without it,
    // call and SMS both use the landline field and e-mail its own field.
    const bool parti = in.combinato.contains('|');
    if (p.contiene({"TELEFONO"})) {
        p.scatta(3, Pulizia_telefono_218(parti ? parte(in.combinato, 0) : in.telefono));
        p.togli({"COMUNICAZIONE VIA TELEFONO"});
    }
    if (p.contiene({"SMS"})) {
        p.scatta(1, Pulizia_telefono_218(parti ? parte(in.combinato, 1) : in.telefono));
        p.togli({"COMUNICAZIONE VIA SMS"});
    }
    if (p.contiene({"EMAIL"})) {
        p.scatta(2, Trim(parti ? parte(in.combinato, 2) : in.email));
        p.togli({"COMUNICAZIONE VIA EMAIL"});
    }
}

void regolaC(Passi &p, const Ingressi &in)
{
    if (p.contiene({"SMS"})) {
        p.scatta(1, perSms(in));
        p.togli({"SMS"});
    }
    if (p.contiene({"MAIL", "E-MAI", "EMAIL"})) {
        p.scatta(2, Trim(in.email));
        p.togli({"MAIL", "E-MAI", "EMAIL"});
    }
    // LOPU2018 keeps mobile and landline apart: "CELLU" calls the mobile, "TEL" the landline. For
    // the other clients of this rule "TEL" calls the mobile when there is one.
    const bool lopu = in.cliente == "LOPU2018";
    if (lopu && p.contiene({"CELLU"})) {
        // With a blank mobile no notice comes out either way: if no step fired before, p.contatto
        // is still empty; if one did, this is the second.
        p.scatta(3, Trim(in.cellulare).isEmpty() ? p.contatto : Pulizia_telefono_218(in.cellulare));
        p.togli({"CELLU"});
    } else if (p.contiene({"TEL", "TELEF"})) {
        QString c = Pulizia_telefono_218(in.telefono);
        if (!lopu && !Trim(in.cellulare).isEmpty())
            c = Pulizia_telefono_218(in.cellulare);
        p.scatta(3, c);
        p.togli({"TELEF", "TEL"});
    }
}

void regolaD(Passi &p, const Ingressi &in)
{
    if (p.contiene({"SMS"})) {
        p.scatta(1, perSms(in));
        p.togli({"SMS"});
    }
    if (p.contiene({"EMAIL", "MAIL"})) {
        p.scatta(2, Trim(in.email));
        p.togli({"EMAIL", "MAIL"});
    }
    if (p.contiene({"TELEF", "TEL"})) {
        p.scatta(3, perChiamata(in));
        p.togli({"TELEF", "TEL"});
    }
    // From here on no word was recognised, and the channel follows from the contacts given: an
    // e-mail with "@" first, then an SMS to the mobile, then a call to the landline.
    if (p.conteggio > 0)
        return;
    // Setting the contact alone does not fire a step: while the channel stays 0, the caller
    // discards whatever is left here.
    p.contatto = Trim(in.email);
    if (!p.contatto.isEmpty() && p.contatto.contains('@')) {
        p.scatta(2, p.contatto);
        return;
    }
    p.contatto = Pulizia_telefono_218(in.cellulare);
    if (!Trim(p.contatto).isEmpty()) {
        p.scatta(1, p.contatto);
        return;
    }
    p.contatto = Pulizia_telefono_218(in.telefono);
    // For SORMELVINATA_2023 a landline alone is not enough: the channel stays 0 and there is no
    // notice.
    if (!Trim(p.contatto).isEmpty() && in.cliente != "SORMELVINATA_2023")
        p.scatta(3, p.contatto);
}

// Takes the inputs by value because FRASPEL overwrites two of them with the combined contact; the
// landline is kept and still serves when that contact is blank.
void regolaE(Passi &p, Ingressi in)
{
    if (in.cliente == "FRASPEL") {
        in.cellulare = in.combinato;
        in.email = in.combinato;
    }
    // Single letters matched anywhere in the text: "S" is an SMS, "M" or "E" an e-mail, "T" a
    // call. A text with letters of two channels, such as "ST", fires two steps and gives no
    // notice.
    if (p.contiene({"S"})) {
        p.scatta(1, perSms(in));
        p.togli({"S"});
    }
    if (p.contiene({"M", "E"})) {
        p.scatta(2, Trim(in.email));
        p.togli({"M", "E"});
    }
    if (p.contiene({"T"})) {
        p.scatta(3, perChiamata(in));
        p.togli({"T"});
    }
}

// The digits of the mode are not the channel numbers: 3 is SMS (channel 1), 1 is e-mail (channel
// 2), 2 is a call (channel 3).
void regolaF(Passi &p, const Ingressi &in)
{
    if (p.contiene({"3"})) {
        p.togli({"3"});
        p.scatta(1, perSms(in));
    }
    if (p.contiene({"1"})) {
        p.scatta(2, senzaSpazi(in.email));
        p.togli({"1"});
    }
    if (p.contiene({"2"})) {
        QString c = Pulizia_telefono_218(in.telefono);
        // Here the landline comes first and the mobile is the fallback, the reverse of
        // perChiamata.
        if (Trim(in.telefono).isEmpty() && !Trim(in.cellulare).isEmpty())
            c = Pulizia_telefono_218(in.cellulare);
        p.scatta(3, c);
        p.togli({"2"});
    }
}

// Compares the whole text, so at most one step fires and "1 2" fires none. The digits are the
// channel numbers here, and SMS too goes to the landline field.
void regolaG(Passi &p, const Ingressi &in)
{
    if (p.testo == "1")
        p.scatta(1, Pulizia_telefono_218(in.telefono));
    else if (p.testo == "2")
        p.scatta(2, senzaSpazi(in.email));
    else if (p.testo == "3")
        p.scatta(3, Pulizia_telefono_218(in.telefono));
}

// Never looks at the mode text: the contacts alone decide, with a usable e-mail before the phone.
void regolaM(Passi &p, const Ingressi &in)
{
    if (in.email.contains('@') && !Trim(in.email).isEmpty()) {
        p.scatta(2, Trim(in.email.toLower().remove(' ')));
        return;
    }
    QString numero = Trim(in.telefono);
    if (numero.isEmpty())
        return;
    // What follows the first blank is dropped: "3331234567 casa" keeps "3331234567".
    if (numero.contains(' '))
        numero = Trim(numero.left(numero.indexOf(' ')));
    // The first character tells the two kinds apart: 1 to 9 means a mobile and an SMS, while a
    // number starting with 0 gets a call. So "3331234567" gives channel 1 and "061234567" channel
    // 3.
    const bool mobile = !numero.isEmpty() && numero[0] >= '1' && numero[0] <= '9';
    p.scatta(mobile ? 1 : 3, Pulizia_telefono_218(numero));
}

// Contacts come from the parts of the combined contact, in the order call, SMS, e-mail; a missing
// part is empty and leaves the step without a usable contact.
void regolaN(Passi &p, const Ingressi &in)
{
    if (p.contiene({"TELEFONO", "MOBILE"})) {
        p.scatta(3, Pulizia_telefono_218(parte(in.combinato, 0)));
        // "MOBILE CELLULARE" precedes "MOBILE" so that no "CELLULARE" stays in the text.
        p.togli({"TELEFONO", "MOBILE CELLULARE", "MOBILE"});
    }
    if (p.contiene({"SMS", "SMS CELLULARE"})) {
        p.scatta(1, Pulizia_telefono_218(parte(in.combinato, 1)));
        p.togli({"COMUNICAZIONE VIA SMS", "SMS CELLULARE"});
    }
    if (p.contiene({"POSTA ELETTRONICA", "EMAIL"})) {
        p.scatta(2, Trim(parte(in.combinato, 2)));
        p.togli({"POSTA ELETTRONICA", "EMAIL"});
    }
}

// The letter of the client's rule, or 0 when it has none. Names must match exactly, case and
// blanks included: "SORMELVINATA" has rule C and "SORMELVINATA_2023" rule D.
char regolaDelCliente(const QString &cliente)
{
    struct Riga {
        char regola;
        std::initializer_list<const char *> clienti;
    };
    static const Riga righe[] = {
        {'M', {"ILVO CAVURDIANO"}},
        {'A', {"ILVO VASTRONE 2017", "NORB2017", "KYV_ACQUA", "DULM_NEW", "DULM_WUQ", "XEV", "JUX", "JUX_2024"}},
        {'B', {"ACQUETORSIE", "CENTRO_GOSTRA_SERVIZI2017"}},
        {'C', {"SORMELVINATA", "PRUV", "LOPU2018", "CUVELSTO2000"}},
        {'D',
         {"TRESK_SERVIZI", "TRESK_SERVIZI_2023", "TRESK_SERVIZI_2023_BRINZO", "SORMELVINATA_2023",
          "TRESK_SERVIZI_2023_JUQ"}},
        {'E', {"PULTENA", "VOBY_ACQUANEW", "FRASPEL"}},
        {'F', {"SOMBREL", "SOMBREL_WUQ"}},
        {'G', {"CUVREL"}},
        {'H', {"ACQUE_GAMBRUZI_2019", "COLLINE_TARPELLE"}},
        {'I', {"BIMLA ACQUE", "ACQUE_GAMBRUZI_2020", "PELGASTRA_2020"}},
        {'J', {"XEV_2021"}},
        {'K', {"TULB_TP", "MELBUR", "TULB_2014"}},
        {'L',
         {"TUZMA_RETI_2023", "FRUSMALTE_2022_DORVASCO", "FRUSMALTE_2022", "MORZ_ACQUE_2022", "KINU_2022",
          "ACQUA_GULMEO", "TESK_2023", "GRAN_BROLT_ACQUA_2020"}},
        {'N', {"ACQUE_DEL_DORSEDO"}},
    };
    for (const Riga &r : righe)
        for (const char *c : r.clienti)
            if (cliente == QLatin1String(c))
                return r.regola;
    return 0;
}

// Clients whose rule runs even when the mode text is blank. Rules D and M can then still find a
// channel from the contacts alone; for the clients not listed, Calcola skips a record with a blank
// mode.
bool regolaSempre(const QString &cliente)
{
    static const QStringList sempre = {"TRESK_SERVIZI",
                                       "TRESK_SERVIZI_2023",
                                       "TRESK_SERVIZI_2023_BRINZO",
                                       "SORMELVINATA_2023",
                                       "PULTENA",
                                       "FRASPEL",
                                       "ACQUE_GAMBRUZI_2019",
                                       "XEV_2021",
                                       "TUZMA_RETI_2023",
                                       "ILVO CAVURDIANO"};
    return sempre.contains(cliente);
}

} // namespace

void IMPOSTA_MODALITA_PREAVVISO(int &modalita_preavviso, QString &contatto_preavviso, const QString &modo,
                                const QString &telefono, const QString &cellulare, const QString &email,
                                const QString &Ente_Contratto, const QString &Contatto_preavviso_ente)
{
    Passi p;
    // The words of the rules are in upper case and are compared with case, so the mode must be
    // too.
    p.testo = Trim(modo.toUpper());
    // Filled by position: the order must stay that of the fields of Ingressi, which are all texts
    // and could be swapped without an error.
    const Ingressi in{telefono, cellulare, email, Contatto_preavviso_ente, Ente_Contratto};
    switch (regolaDelCliente(Ente_Contratto)) {
    case 'A':
        regolaTrePassi(p, in, regolaA);
        break;
    case 'B':
        regolaB(p, in);
        break;
    case 'C':
        regolaC(p, in);
        break;
    case 'D':
        regolaD(p, in);
        break;
    case 'E':
        regolaE(p, in);
        break;
    case 'F':
        regolaF(p, in);
        break;
    case 'G':
        regolaG(p, in);
        break;
    case 'H':
        regolaTrePassi(p, in, regolaH);
        break;
    case 'I':
        regolaTrePassi(p, in, regolaI);
        break;
    case 'J':
        regolaTrePassi(p, in, regolaJ);
        break;
    case 'K':
        regolaTrePassi(p, in, regolaK);
        break;
    case 'L':
        regolaTrePassi(p, in, regolaL);
        break;
    case 'M':
        regolaM(p, in);
        break;
    case 'N':
        regolaN(p, in);
        break;
    default:
        break;
    }
    // The one place where a rule's outcome is accepted. Two recognised channels, none, or a blank
    // contact all give 0 and an empty contact, so the two outputs are set or cleared together.
    if (p.conteggio > 1 || p.canale == 0 || Trim(p.contatto).isEmpty()) {
        modalita_preavviso = 0;
        contatto_preavviso.clear();
        return;
    }
    modalita_preavviso = p.canale;
    contatto_preavviso = p.contatto;
}

// ---- contacts of BOVINTA_ENERGIA ----------------------------------------------------------------

QString ContattiBovinta::NomeDatabase()
{
    return main_prg::ValoreInstallazione("BOVINTA_ENERGIA", "DatabaseContatti", "bovinta_energia_contatti");
}

bool ContattiBovinta::carica()
{
    // Set before the attempt, so that a failed read is not tried again for each record; errore_
    // then answers for all of them.
    caricato_ = true;
    const QString db = NomeDatabase();
    // The name becomes part of the statement: only a plain identifier is accepted.
    static const QRegularExpression nomeValido("^[A-Za-z0-9_$]{1,64}$");
    MySql::Recordset rs;
    // A name that is refused stops the condition here, before the statement is run.
    if (!nomeValido.match(db).hasMatch() ||
        !MySql::ApriRecordset(1, rs,
                              "select codice_utente, modalita_preavviso, recapito, stato from `" + db +
                                  "`.raccolta_modalita_preavvisi order by data_ultima_modifica desc")) {
        errore_ = true;
        return false;
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        // The code is compared as a number, as the server compares a text column with a number.
        const QString codice = RiscrittoComeNumero(rs.Txt("codice_utente"));
        // Rows come newest first, so the first one met for a code is the one that counts.
        if (voci_.contains(codice))
            continue; // an older entry of the same customer
        Voce v;
        // A null is remembered rather than skipped: otherwise an older row of the same customer
        // would take its place unnoticed.
        v.nullo = rs.Field("modalita_preavviso").isNull() || rs.Field("recapito").isNull();
        v.modalita = rs.Txt("modalita_preavviso");
        v.recapito = rs.Txt("recapito");
        v.stato = rs.Txt("stato");
        voci_.insert(codice, v);
    }
    return true;
}

// True means no error, not that a contact was found: with no entry, or one not in force, the two
// outputs keep what the caller put in them. False means unreadable contacts or an entry with
// nulls, and leaves the outputs alone too.
bool ContattiBovinta::Recupera(const QString &codiceUtente, int &modalita, QString &contatto)
{
    if (codiceUtente == "0" || codiceUtente.isEmpty())
        return true;
    if (!caricato_)
        carica();
    // Each failure goes to the log, but the message box appears once for this object, so that a
    // long file does not stop at every record.
    const auto segnala = [this](const QString &perche) {
        main_prg::ScriviLog("### Errore RECUPERA_MODALITA_PREAVVISO_BOVINTA_ENERGIA [ " + perche + " ]");
        if (segnalato_)
            return;
        segnalato_ = true;
        main_prg::MostraMessaggio("#", "Errore",
                                  "E' incorso un errore imprevisto nel recuperare la modalità di preavviso nella "
                                  "procedura RECUPERA_MODALITA_PREAVVISO_BOVINTA_ENERGIA. Contattare l'assistenza");
    };
    if (errore_) {
        segnala("contatti non leggibili");
        return false;
    }
    // The look-up is by text, so the code must come in the form the keys have, without leading
    // zeros: "00123" would not find "123".
    auto it = voci_.constFind(codiceUtente);
    if (it == voci_.cend())
        return true;
    // Tested before the state, so missing values are reported even for an entry that is not in
    // force.
    if (it->nullo) {
        segnala("valori mancanti per il codice utente " + codiceUtente);
        return false;
    }
    // The entry applies when its state is 1; with any other the record goes on without a contact
    // from here.
    if (Fuzioni::ValoreNumerico(it->stato) != 1)
        return true;
    // Channel and contact are taken as the table has them, without the phone cleaning of the
    // rules.
    modalita = int(Fuzioni::ValoreNumerico(it->modalita));
    contatto = it->recapito;
    return true;
}

// ---- the notice block -----------------------------------------------------------------------------

void BloccoPreavviso::Prepara(const QString &cliente, const QString &fornituraTipo)
{
    cliente_ = cliente;
    regola_ = regolaDelCliente(cliente);
    // JUX has its rule for supply type "M" alone; with 0 Calcola skips the rule.
    if (cliente == "JUX" && fornituraTipo != "M")
        regola_ = 0;
    sempre_ = regolaSempre(cliente);
    // A fresh object: contacts and error flags of an earlier run are dropped, and the table is
    // read again when first needed.
    bovinta_ = ContattiBovinta();
}

void BloccoPreavviso::Calcola(const IngressiPreavviso &in, int &canale, QString &contatto)
{
    // Cleared first because the branches below may write nothing: a record that no branch serves
    // must not keep the values of the one before.
    canale = 0;
    contatto.clear();
    // regola_ only opens or closes the way: the function called finds the rule again from the
    // client name. The JUX exception set in Prepara therefore works through this test alone.
    if (regola_ != 0 && (sempre_ || !Trim(in.modo).isEmpty()))
        IMPOSTA_MODALITA_PREAVVISO(canale, contatto, in.modo, in.telefono, in.cellulare, in.email, cliente_,
                                   in.contattoEnte);
    // The result is not looked at: after a failure the outputs are still 0 and empty, and the
    // record goes on without notice.
    if (cliente_ == "BOVINTA_ENERGIA" && in.fornitura == "A")
        bovinta_.Recupera(in.codiceUtente, canale, contatto);
    if (cliente_ == "FELSORBI") {
        const QString modo = Trim(in.modo), combinato = Trim(in.contattoEnte);
        if (Fuzioni::IsNumeric(modo) && !combinato.isEmpty()) {
            canale = int(Fuzioni::ValoreNumerico(modo));
            // Channels 1 and 3 need a phone number, which is cleaned: "1" with "333 1234567" gives
            // "00393331234567". Under another channel the contact stays as it is, trimmed.
            contatto = (canale == 1 || canale == 3) ? Pulizia_telefono_218(combinato) : combinato;
        } else {
            canale = 0;
            contatto.clear();
        }
    }
}

} // namespace importazione
