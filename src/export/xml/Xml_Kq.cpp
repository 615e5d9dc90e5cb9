/*
 * Fills the client's archived XML with the readings of an output grid and writes it to one file or
 * two. For each pass XmlKq loads a new copy of the archive, passo matches grid rows to service
 * points by Stacco and Codice, and calcola prepares the values that nodiLettura, fotoLettura and
 * datiCliente write into the matching Rilevazione. The extra rows of letture_kq are read once
 * beforehand and shared by the passes. Invalid data and missing required elements throw up to
 * XmlKq, so a pass saves its document only when all its rows went through.
 */
#include "export/xml/Dom_Percorsi.h"
#include "export/xml/Xml_Risultati.h"

#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QFileInfo>
#include <QHash>

namespace esportazione {

namespace {

using dom::Aggiungi;
using dom::Richiesto;
using dom::ScriviTesto;

struct Fallimento : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Ends the export from any depth; the catch in XmlKq turns the text into the result's error
// message.
[[noreturn]] void fallisci(const QString &t)
{
    throw Fallimento(t.toStdString());
}

// The client's extra data of the work order, by the reading's sequence, in the order the database
// gives them: read once for the whole file.
using DatiKq = QHash<QString, QList<QHash<QString, QVariant>>>;

// Makes sequences comparable as text: " 007" and "7" both become "7", while a non-integer is only
// trimmed. Both the map's keys and the lookup in datiCliente must pass through here, or equal
// sequences would miss each other.
QString chiaveSequenza(const QString &testo)
{
    const QString t = Fuzioni::Trim(testo);
    return Fuzioni::IsIntero(t) ? QString::number(t.toLongLong()) : t;
}

DatiKq leggiDatiKq(qint64 lavorazione)
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs, "select * from letture_kq where lavorazione_id=?", {lavorazione},
                              MySql::Origine::Tabelle))
        fallisci("dati di letture_kq non leggibili: " + MySql::UltimoErrore);
    DatiKq dati;
    const QStringList nomi = rs.FieldNames();
    for (; !rs.Eof(); rs.MoveNext()) {
        QHash<QString, QVariant> riga;
        // Column names are lowered because the lookups in datiCliente use lower-case keys, and a
        // QHash distinguishes case.
        for (int i = 0; i < nomi.size(); ++i)
            riga.insert(nomi[i].toLower(), rs.Field(i));
        // Rows with the same sequence are kept together in a list, not overwritten.
        dati[chiaveSequenza(Fuzioni::TXT(riga.value("sequenza")))].append(riga);
    }
    return dati;
}

struct Variante {
    bool dueFile; // the first installation: two passes, columns 20-22, the "LA" anomaly photo
    int passo = 1;
};

// The working values of one grid row.
struct Riga {
    // A reference, so the grid must outlive the row; c gives a cell as it stands and t gives it
    // trimmed.
    const GrigliaXls &g;
    int r;
    QString c(int colonna) const { return g.TextMatrix(r, colonna); }
    QString t(int colonna) const { return Fuzioni::Trim(c(colonna)); }

    QString cliente, stacco, D, T, P, cartellaGiro, cartellaVisita, giorni, scostamento, fuori;
};

int intero16(const QString &testo)
{
    const QString t = Fuzioni::Trim(testo);
    bool ok = false;
    const int v = t.toInt(&ok);
    // A tolerance outside -32768 to 32767, or one that is not an integer, stops the export instead
    // of being clamped.
    if (!ok || v < -32768 || v > 32767)
        fallisci("tolleranza non valida: '" + testo + "'");
    return v;
}

QDate data(const QString &testo)
{
    // The pattern takes days and months with one or two digits, so "5/3/2024" and "05/03/2024" are
    // the same day.
    const QDate d = QDate::fromString(Fuzioni::Trim(testo), "d/M/yyyy");
    if (!d.isValid())
        fallisci("data non valida: '" + testo + "'");
    return d;
}

// Minutes plus n, two digits, no carry into the hour (the client's photo sets use the same names).
QString piuMinuti(const QString &ora, int inizio, int n)
{
    // For "10:59", start 3 and n 1, the result is "60": the hour is left to the caller, which
    // keeps it unchanged.
    const QString mm = ora.mid(inizio, 2);
    if (!Fuzioni::IsIntero(Fuzioni::Trim(mm)))
        fallisci("ora non valida: '" + ora + "'");
    return QString::number(Fuzioni::Trim(mm).toInt() + n).rightJustified(2, '0');
}

Riga calcola(const GrigliaXls &g, int r, const Variante &v)
{
    Riga x{g, r, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
    // Both codes are brought to the form in which passo compares them with the texts of Codice and
    // Stacco; a different filling would make rows match nothing.
    x.cliente = Fuzioni::RiempiCampo(x.t(0), "N", 8);
    x.stacco = Fuzioni::RiempiCampo(x.t(1), "N", 8);
    // Columns 20 to 22 replace the date and the two forms of the time only in the first of two
    // passes, and only when column 20 is filled. The second pass goes back to columns 7, 9 and 18.
    const bool seconda = v.dueFile && v.passo == 1 && !x.t(20).isEmpty();
    x.D = seconda ? x.c(20) : x.c(7);
    x.T = seconda ? x.c(21) : x.c(9);
    x.P = seconda ? x.c(22) : x.c(18);
    // Column 5 packs fixed fields of eight characters: from offset 8 the round, from 16 the visit,
    // from 24 the upper tolerance and from 32 the lower one.
    const QString chiavi = x.c(5);
    x.cartellaGiro = "Giro-" + Fuzioni::Trim(chiavi.mid(8, 8));
    x.cartellaVisita = "Rilevazione-" + Fuzioni::Trim(chiavi.mid(16, 8));
    // The interval runs from column 3 to column 7 even when the row's date was taken from column
    // 20.
    const qint64 giorni = data(x.c(3)).daysTo(data(x.c(7)));
    x.giorni = QString::number(giorni);
    const QString c4 = x.t(4);
    if (!Fuzioni::IsNumeric(c4))
        fallisci("consumo giornaliero non numerico: '" + x.c(4) + "'");
    const double atteso = Fuzioni::ValoreNumerico(c4);
    const double lettura = Fuzioni::ValoreIniziale(x.t(6));
    const double precedente = Fuzioni::ValoreIniziale(x.t(2));
    // Both divisors must be positive, otherwise the deviation stays empty. With a previous reading
    // of 100, a reading of 175, 30 days and 2 expected per day, 75 / 30 is 2.5 a day, 125% of the
    // expected, so the deviation is 25.
    if (giorni > 0 && atteso > 0)
        x.scostamento = FormatoDueDecimali((lettura - precedente) / double(giorni) * 100.0 / atteso - 100.0);
    const int sopra = intero16(chiavi.mid(24, 8));
    int sotto = intero16(chiavi.mid(32, 8));
    // The lower tolerance may come with or without its sign: 20 and -20 both end as -20.
    if (sotto > 0)
        sotto = -sotto;
    const double letto = Fuzioni::ValoreIniziale(x.scostamento);
    // The limits themselves are inside: with -20 and 30, a deviation of 30 gives "false" and 31
    // gives "true".
    x.fuori = letto < sotto || letto > sopra ? "true" : "false";
    return x;
}

QString parteOra(const Riga &x, int n)
{
    const QString p = Fuzioni::Trim(x.P);
    // The first photo keeps the full time, seconds included; later ones add n - 1 minutes and set
    // the seconds to 00. From "101542", photo 3 gets "101700".
    return n == 1 ? p : p.left(2) + piuMinuti(p, 2, n - 1) + "00";
}

QString oraFoto(const Riga &x, int n)
{
    const QString t = Fuzioni::Trim(x.T);
    // The same shift on the time with separators, where minutes start at 3: from "10:15", photo 3
    // gets "10:17". Both forms must shift alike, or a file's name and its Ora would disagree.
    return n == 1 ? t : t.left(2) + ":" + piuMinuti(t, 3, n - 1);
}

void aggiungiFile(const QDomElement &items, const QString &nome, const QString &data, const QString &ora)
{
    QDomElement f = Aggiungi(items, "MyFile");
    Aggiungi(f, "Filename", nome);
    Aggiungi(f, "Data", data);
    Aggiungi(f, "Ora", ora);
}

void nodiLettura(const QDomElement &ril, const Riga &x, const Variante &v)
{
    // With two files the note and anomaly entries carry the date and time exactly as in the grid;
    // with one they are trimmed.
    const QString dNota = v.dueFile ? x.D : Fuzioni::Trim(x.D);
    const QString tNota = v.dueFile ? x.T : Fuzioni::Trim(x.T);
    ScriviTesto(ril, "Modificato", "true");
    ScriviTesto(ril, "LetturaEseguita", "true");
    ScriviTesto(ril, "CodiceInizioFineLavoro", "1");
    ScriviTesto(ril, "Lettura/DataRilevazione", x.D);
    ScriviTesto(ril, "Lettura/Giorni", x.giorni);
    // An empty cell leaves the element as the archive had it; the same holds for the digits and
    // the location below.
    if (!x.t(15).isEmpty())
        ScriviTesto(ril, "Contatore/MatricolaModificata", Fuzioni::RiempiCampo(x.t(15), "N", 10));
    if (!x.t(16).isEmpty())
        ScriviTesto(ril, "Contatore/NumeroCifreModificate", x.t(16));
    if (!x.t(17).isEmpty())
        ScriviTesto(ril, "Contatore/UbicazioneModificata", x.t(17));
    const bool letto = !x.t(6).isEmpty();
    if (letto) {
        // Consumption is the difference from the previous reading in column 2: 175 against 100
        // writes 75.
        ScriviTesto(ril, "Lettura/Consumo",
                    Fuzioni::NumeroInTesto(Fuzioni::ValoreIniziale(x.t(6)) - Fuzioni::ValoreIniziale(x.t(2))));
        ScriviTesto(ril, "Lettura/Lettura", x.t(6));
        ScriviTesto(ril, "Lettura/DatiScostamento", x.scostamento);
    } else {
        ScriviTesto(ril, "Lettura/MancataLettura", "true");
    }
    ScriviTesto(ril, "Lettura/CodiceLetturista", "EX");
    ScriviTesto(ril, "Lettura/Data", x.D);
    ScriviTesto(ril, "Lettura/Ora", x.T);
    ScriviTesto(ril, "Lettura/LetturaFuoriScostamento", x.fuori);
    if (!x.t(14).isEmpty()) {
        ScriviTesto(ril, "Note/ElementoNota/NotaLetturista", x.t(14));
        ScriviTesto(ril, "Note/ElementoNota/Data", dNota);
        ScriviTesto(ril, "Note/ElementoNota/Ora", tNota);
    }
    const QString causa = x.t(8);
    // A cause of "0" counts as no anomaly, just like an empty cell.
    if (!causa.isEmpty() && causa != u"0") {
        ScriviTesto(ril, "Anomalia/ElementoAnomalia/Causale", causa);
        ScriviTesto(ril, "Anomalia/ElementoAnomalia/Data", dNota);
        ScriviTesto(ril, "Anomalia/ElementoAnomalia/Ora", tNota);
    }
}

void fotoLettura(const QDomElement &ril, const Riga &x, const Variante &v)
{
    // Indexed by photo number, so slot 0 is unused.
    bool esiste[4] = {false, false, false, false};
    QString nomeLettura[4], nomeAnomalia[4];
    const QString base = "Foto\\" + x.cartellaGiro + "\\" + x.cartellaVisita;
    for (int n = 1; n <= 3; ++n) {
        // Columns 10 to 12 flag photos 1 to 3, and only an exact "1" counts as present.
        esiste[n] = x.t(9 + n) == u"1";
        if (!esiste[n])
            continue;
        // Slashes in the date become dashes because the date goes into a file name, where a slash
        // would separate folders.
        const QString dataParte = Fuzioni::Trim(x.D).replace('/', '-');
        const QString dataAnomalia = QString(n == 3 && v.dueFile ? x.D : Fuzioni::Trim(x.D)).replace('/', '-');
        const QString coda = "_" + QString::number(n) + "_";
        const QString ora = parteOra(x, n);
        nomeLettura[n] =
            base + "\\LettureEseguite\\LettureEseguite_" + x.stacco + coda + dataParte + "_" + ora + ".jpg_Standard";
        nomeAnomalia[n] = base + "\\Anomalie\\Anomalia_" + x.stacco + coda + dataAnomalia + "_" + ora + ".jpg_Standard";
    }
    const QString d = Fuzioni::Trim(x.D);
    if (!x.t(6).isEmpty()) {
        ScriviTesto(ril, "Lettura/Foto/PathDirectory", base + "\\LettureEseguite");
        const QDomElement items = Richiesto(ril, "Lettura/Foto/Items");
        for (int n = 1; n <= 3; ++n)
            if (esiste[n])
                aggiungiFile(items, nomeLettura[n], d, oraFoto(x, n));
        // A row with a reading lists all its photos under Lettura and stops here, so the anomaly's
        // photo nodes are not touched even when a cause was written.
        return;
    }
    ScriviTesto(ril, "Anomalia/Foto/PathDirectory", base + "\\Anomalie");
    // Without a reading at most one photo is listed. An "LA" row in the first of two passes, with
    // column 20 filled, takes photo 1, whose name carries the replacement date and time; other
    // rows take photo 3. If the chosen photo is absent, the other is not used in its place.
    const bool primaDellaSeconda = v.dueFile && v.passo == 1 && x.t(8) == u"LA" && !x.t(20).isEmpty();
    if (primaDellaSeconda) {
        if (esiste[1])
            aggiungiFile(Richiesto(ril, "Anomalia/Foto/Items"), nomeAnomalia[1], d, oraFoto(x, 1));
    } else if (esiste[3]) {
        aggiungiFile(Richiesto(ril, "Anomalia/Foto/Items"), nomeAnomalia[3], d, oraFoto(x, 3));
    }
}

// Everything up to and including the first "-" goes.
QString causale(const QVariant &v)
{
    const QString t = Fuzioni::TXT(v);
    const int i = int(t.indexOf('-'));
    // "12-A-B" gives "A-B", since the cut is at the first dash; a text without one is returned
    // whole.
    return i < 0 ? t : t.mid(i + 1);
}

void datiCliente(const QDomElement &ril, const Riga &x, const DatiKq &kq)
{
    const auto it = kq.constFind(chiaveSequenza(x.c(19)));
    // A reading without extra rows is normal and leaves the nodes as they are.
    if (it == kq.constEnd())
        return;
    const QString base = "Foto\\" + x.cartellaGiro + "\\" + x.cartellaVisita;
    const QString stacco = Fuzioni::RiempiCampo(x.t(1), "N", 8);
    // Names here are built from columns 7 and 18, not from the row's D and P, so the replacement
    // values of columns 20 to 22 do not affect them.
    const QString coda = "_" + x.t(7).replace('/', '-') + "_" + x.t(18) + ".jpg_Standard";
    const QString d = x.t(7), t = x.t(9);
    // The photo number is fixed by the kind of report: 1 for the fault, 2 to 5 for notifications 1
    // to 4, and 6 for the administrator's plate.
    auto foto = [&](const QString &blocco, const QString &cartella, const QString &prefisso, int numero) {
        ScriviTesto(ril, blocco + "/Foto/PathDirectory", base + cartella);
        aggiungiFile(Richiesto(ril, blocco + "/Foto/Items"),
                     base + prefisso + stacco + "_" + QString::number(numero) + coda, d, t);
    };
    // When a sequence has several rows, their texts overwrite one another while the photo entries
    // add up.
    for (const QHash<QString, QVariant> &riga : *it) {
        if (!Fuzioni::Trim(Fuzioni::TXT(riga.value("guasto"))).isEmpty()) {
            ScriviTesto(ril, "Guasto/ElementoGuasto/Causale", causale(riga.value("guasto")));
            // A fault without a note is still reported, with an empty note.
            ScriviTesto(ril, "Guasto/ElementoGuasto/Nota", Fuzioni::Trim(Fuzioni::TXT(riga.value("nota_guasto"))));
            ScriviTesto(ril, "Guasto/ElementoGuasto/Data", d);
            ScriviTesto(ril, "Guasto/ElementoGuasto/Ora", t);
            foto("Guasto", "\\Guasti", "\\Guasti\\Guasto_", 1);
        }
        QStringList note;
        for (int k = 1; k <= 4; ++k)
            note << Fuzioni::TXT(riga.value("nota_notifica" + QString::number(k)));
        // The four notes are joined into a single text, and each notification present writes that
        // same text.
        const QString nota = Fuzioni::Trim(note.join(' '));
        for (int k = 1; k <= 4; ++k) {
            const QString causa = Fuzioni::TXT(riga.value("notifica" + QString::number(k)));
            if (causa.isEmpty())
                continue;
            // Each notification has its own numbered Causale element, while Nota, Data and Ora are
            // shared by the four.
            ScriviTesto(ril, "Notifica/ElementoNotifica/Causale" + QString::number(k), causale(causa));
            ScriviTesto(ril, "Notifica/ElementoNotifica/Nota", nota);
            ScriviTesto(ril, "Notifica/ElementoNotifica/Data", d);
            ScriviTesto(ril, "Notifica/ElementoNotifica/Ora", t);
            foto("Notifica", "\\Notifiche", "\\Notifiche\\Notifica_", k + 1);
        }
        const QString amministratore = Fuzioni::TXT(riga.value("amministratore"));
        if (!amministratore.isEmpty()) {
            const QString a = "AnagraficheModificate/AmministratoreCondominio";
            ScriviTesto(ril, a + "/Nominativo", amministratore);
            // The empty text clears a telephone left in the archive, so it is not paired with the
            // new name.
            ScriviTesto(ril, a + "/Telefono", {});
            foto(a, "\\TargheAmministratori", "\\TargheAmministratori\\AmministratoreCondominio_", 6);
        }
    }
}

void periodoDiLavoro(QDomDocument &doc, const GrigliaXls &g)
{
    QDomElement items = dom::PrimoNelDocumento(doc, "//RootXML/InizioFineLavoro/Items");
    if (items.isNull())
        fallisci("elemento mancante nel file: RootXML/InizioFineLavoro/Items");
    items.appendChild(doc.createElement("ElementoInizioFineLavoro"));
    const QDomElement e = dom::PrimoNelDocumento(doc, "//RootXML/InizioFineLavoro/Items/ElementoInizioFineLavoro");
    // The period runs from the first row to the last as the grid is ordered. XmlKq refuses an
    // empty grid beforehand, so this index is never -1.
    const int ultima = g.Rows() - 1;
    Aggiungi(e, "Codice", "1");
    Aggiungi(e, "DataInizio", g.TextMatrix(0, 7));
    Aggiungi(e, "OraInizio", g.TextMatrix(0, 9));
    Aggiungi(e, "DataFine", g.TextMatrix(ultima, 7));
    Aggiungi(e, "Orafine", g.TextMatrix(ultima, 9));
    Aggiungi(e, "Letturista", g.TextMatrix(0, 13));
    Aggiungi(e, "Iniziato", "true");
    Aggiungi(e, "Finito", "true");
}

void passo(QDomDocument &doc, const GrigliaXls &g, const Variante &v, const DatiKq &kq)
{
    periodoDiLavoro(doc, g);
    // One map of the service points per pass instead of a search of the whole document per row.
    QHash<QString, QList<QDomElement>> perStacco;
    // The value is a list because several service points can carry the same text; passo then tells
    // them apart by Codice.
    for (const QDomElement &s : dom::Tutti(doc, "//RootXML/GiroVisite/Items/Giro/Items/Rilevazione/Utenza/Stacco"))
        perStacco[s.text()].append(s);
    for (int r = 0; r < g.Rows(); ++r) {
        // The second file gets only the "LA" rows, though its document still holds the whole
        // archive.
        if (v.dueFile && v.passo == 2 && Fuzioni::Trim(g.TextMatrix(r, 8)) != u"LA")
            continue;
        // The row is computed before looking for its service point, so a bad date or tolerance
        // stops the export even when the row matches nothing.
        const Riga x = calcola(g, r, v);
        for (const QDomElement &stacco : perStacco.value(x.stacco)) {
            const QDomElement utenza = stacco.parentNode().toElement();
            const QDomElement codice = utenza.firstChildElement("Codice");
            if (codice.isNull())
                fallisci("elemento mancante nel file: Utenza/Codice");
            if (codice.text() != x.cliente)
                continue;
            // The path used for the map guarantees these parents: Stacco lies in Utenza, and
            // Utenza in Rilevazione. QDom elements are handles, so writing through this one
            // changes the document itself.
            const QDomElement ril = utenza.parentNode().toElement();
            nodiLettura(ril, x, v);
            fotoLettura(ril, x, v);
            datiCliente(ril, x, kq);
        }
    }
}

} // namespace

EsitoXml XmlKq(const DatiXml &d, const QString &percorsoOut, bool dueFile)
{
    EsitoXml e;
    // Backslashes are turned round so that the file name is found on platforms where they do not
    // separate folders.
    const QString nome = QFileInfo(QString(percorsoOut).replace('\\', '/')).fileName();
    const QString archivio = PercorsoArchivio(d.dirIn, d.appalto.ente_nome.toUpper(), "ARCHIVIO_XML", nome);
    // "giro.xml" gives "giro_cartoline.xml", while "giro.XML" is left unchanged here and becomes
    // "giro.XML_cartoline.xml" below.
    QString secondo = QString(percorsoOut).replace(QStringLiteral(".xml"), QStringLiteral("_cartoline.xml"));
    if (secondo == percorsoOut) // no lower-case ".xml": the second file must not replace the first
        secondo = percorsoOut + "_cartoline.xml";
    try {
        if (d.griglia.Rows() == 0)
            fallisci("nessuna lettura nella griglia di uscita");
        const DatiKq kq = leggiDatiKq(d.idLavorazione);
        for (int n = 1; n <= (dueFile ? 2 : 1); ++n) {
            // Declared inside the loop so that the second pass starts from the archive again,
            // without the values written by the first.
            QDomDocument doc;
            QString errore, dichiarazione;
            if (!dom::Carica(doc, archivio, &errore, &dichiarazione)) {
                main_prg::MostraMessaggio("", main_prg::AppImpostazioni,
                                          "Attenzione! non trovato il file di archivio " + archivio +
                                              " . Procedura Interrotta. Contattare l'assistenza");
                // A load failure shows its own message and returns without filling the error text,
                // unlike the failures caught below.
                e.ok = false;
                return e;
            }
            passo(doc, d.griglia, Variante{dueFile, n}, kq);
            const QString destinazione = n == 1 ? percorsoOut : secondo;
            if (!dom::Salva(doc, dichiarazione, destinazione, &errore))
                fallisci("impossibile scrivere " + destinazione + ": " + errore);
            // A path is listed only once saved, so if the second pass fails, the first file stays
            // on disk and in the list although the result is not ok.
            e.fileScritti << destinazione;
        }
    } catch (const std::exception &ex) {
        e.ok = false;
        e.errore = QString::fromStdString(ex.what());
    }
    return e;
}

} // namespace esportazione
