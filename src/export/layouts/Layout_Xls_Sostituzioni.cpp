/*
 * Fills the rows of meter replacement jobs for NORB_SOSTITUZIONI and the two OBLUNDA_SOSTITUZIONI
 * clients. The first layout combines the reading with the hour taken from its first photo's name
 * and with the outcome of the advance notice. The second writes defaults drawn from the outcome
 * code, then lets the terminal's answers, one database row each, overwrite or extend them, so the
 * order of its steps matters. A failed query throws FuoriGriglia and leaves the row partly
 * written, while an unrecognised photo name is only logged.
 */
#include "export/layouts/Layout_Xls.h"
#include "shared/database/MySql_Cataloghi.h"
#include "shared/database/MySql_Localita.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QRegularExpression>
#include <QTime>

namespace esportazione {

namespace {

// Only the exact text 1 counts as a photo; an empty flag or another value means none.
bool conFoto(const RecordLettura &l, int n)
{
    return l["flag_foto_" + QString::number(n)] == u"1";
}

bool oraValida(const QString &t)
{
    const QString s = Fuzioni::Trim(t);
    // Seconds are optional and the hour may have one digit: 9:05 and 09:05:30 pass, 25:00 does
    // not.
    for (const char *f : {"H:m", "H:m:s", "HH:mm", "HH:mm:ss"})
        if (QTime::fromString(s, QString::fromLatin1(f)).isValid())
            return true;
    return false;
}

// "yyyy-mm-dd..." as "dd/mm/yyyy".
QString dataGiornoMeseAnno(const QString &d)
{
    // The pieces are cut by position with no check, and an empty text would give two bare slashes;
    // the callers first test for null or for a length of ten.
    return d.mid(8, 2) + "/" + d.mid(5, 2) + "/" + d.left(4);
}

void fallisci(const QString &testo)
{
    // This throws, so the callers go on only after a successful query and need no return after the
    // call.
    throw FuoriGriglia(testo.toStdString());
}

// The hour and minute of photo 1 from the name the back end gives it; only an answer shaped like a
// photo name counts (an error page would otherwise become a job time).
QString oraFoto(RigaXls &r)
{
    const QString url =
        main_prg::ftp_host + "api/legacy/letture/" + QString::number(r.l().Intero("id")) + "/photos/1/name";
    // With no page service the answer is an empty text, and a failed page has no value. Both fail
    // the pattern below and end in an empty hour, not in an error.
    const std::optional<QString> pagina =
        r.ctx.servizi.pagina ? r.ctx.servizi.pagina(url, {"Authorization: " + main_prg::TokenApi}) : QString();
    // A page that failed is told as a name not recognised.
    QString risposta = pagina ? pagina->trimmed() : QString();
    // The name may arrive as a quoted string; the quotes must go because the pattern is anchored
    // at both ends.
    if (risposta.size() >= 2 && risposta.startsWith('"') && risposta.endsWith('"'))
        risposta = risposta.mid(1, risposta.size() - 2);
    // The two groups are the hour and minute of the last block:
    // 000123_000456_1_20240305_101530.jpg gives 10:15.
    static const QRegularExpression nome("^[0-9]{6}_[0-9]{6}_[0-9]+_[0-9]{8}_([0-9]{2})([0-9]{2})[0-9]{2}\\.jpg$");
    const QRegularExpressionMatch m = nome.match(risposta);
    if (!m.hasMatch()) {
        main_prg::ScriviLog("### Nome della foto 1 non riconosciuto per la lettura id=" + r.l()["id"] +
                            ": l'ora della foto resta vuota");
        return {};
    }
    return m.captured(1) + ":" + m.captured(2);
}

// Writes the date and time of the advance notice in columns P and P + 1. Modes below 4 read them
// from the database, mode 4 takes them from the reading's first visit, and higher modes leave both
// cells as they were.
void esitoPreavviso(RigaXls &r)
{
    const RecordLettura &l = r.l();
    const QString modo = Fuzioni::Trim(l["modalita_preavviso"]);
    // A mode that is not a number says nothing about the notice: its cells keep the workbook's text.
    if (!Fuzioni::IsIntero(modo))
        return;
    const qint64 m = modo.toLongLong();
    if (m < 4) {
        MySql::Recordset rs;
        if (!MySql::ApriRecordset(
                1, rs, "SELECT data_ora_effettiva FROM esito_preavvisi WHERE lavorazione_id=? and sequenza=?",
                {l.Intero("lavorazione_id"), l.Intero("sequenza")}))
            fallisci("esito del preavviso non leggibile: " + MySql::UltimoErrore);
        // No row, or a row without a date, empties both cells; only the first row found is used.
        if (rs.Eof() || rs.Field(0).isNull()) {
            r.scrivi(r.P, {});
            r.scrivi(r.P + 1, {});
            return;
        }
        // Cut by position: 2024-03-05 10:20:00 gives 05/03/2024 and 10:20.
        const QString d = Fuzioni::TXT(rs.Field(0));
        r.scrivi(r.P, dataGiornoMeseAnno(d.left(10)));
        r.scrivi(r.P + 1, d.mid(11, 5));
    } else if (m == 4) {
        // Date and time stand or fall together: if either is invalid, both cells are emptied.
        const bool valide = Fuzioni::IsData(l["data_primo_passaggio"]) && oraValida(l["ora_primo_passaggio"]);
        r.scrivi(r.P, valide ? l["data_primo_passaggio"] : QString());
        r.scrivi(r.P + 1, valide ? l["ora_primo_passaggio"].left(5) : QString());
    }
}

// Builds the photo names in one of three ways, depending on the code and on whether there is a
// reading. Only slots 1 to 4 are looked at.
QString fotoSostituzioni(const RecordLettura &l)
{
    const QString E = Fuzioni::Trim(l["extra"].left(15));
    const QString segn1 = Fuzioni::Trim(l["segn1"]);
    const QString lettura = l["lettura"];
    QStringList nomi;
    if (segn1 == u"01" && !lettura.isEmpty()) {
        // The name keeps the slot number: photos in slots 1 and 3 give FL10 and FL30.
        for (int k = 1; k <= 4; ++k)
            if (conFoto(l, k))
                nomi << E + "FL" + QString::number(k) + "0.jpg";
        return nomi.join(';');
    }
    if (lettura.isEmpty() && segn1 != u"01" && segn1 != u"10") {
        for (int k = 1; k <= 4; ++k)
            if (conFoto(l, k)) {
                const int c = int(nomi.size()) + 1;
                // Here the names count up from the code itself, whatever the slots: code 20 with
                // photos in slots 2 and 4 gives FL20 and FL21.
                nomi << E + "FL" + (c == 1 ? segn1 : QString::number(qint64(Fuzioni::ValoreIniziale(segn1)) + c - 1)) +
                            ".jpg";
            }
        return nomi.join(';');
    }
    // In the remaining cases each name carries its own semicolon, so the list ends with one,
    // unlike the joined lists above.
    QString s;
    for (int k = 1; k <= 4; ++k)
        if (conFoto(l, k))
            s += E + "FL" + QString::number(k) + "0.jpg;";
    return s;
}

void norbSostituzioni(RigaXls &r)
{
    const RecordLettura &l = r.l();
    const int P = r.P;
    static const QHash<QString, QString> canali = {{"1", "S"}, {"2", "E"}, {"3", "T"}, {"4", "A"}};
    // A mode outside the table gives an empty text, and the cell then keeps its content.
    const QString canale = canali.value(l["modalita_preavviso"]);
    if (!canale.isEmpty())
        r.scrivi(P + 4, canale);
    r.scrivi(P + 5, Fuzioni::IsData(l["data_lettura"]) ? l["data_lettura"] : QString());
    const QString lettura = l["lettura"];
    QString ora;
    if (!Fuzioni::Trim(lettura).isEmpty()) {
        r.scrivi(P + 6, l["matricola_nuova"]);
        // This asks the back end for a page, so it is done only when there is a reading; otherwise
        // the hour stays empty.
        ora = oraFoto(r);
    }
    esitoPreavviso(r);
    const QString fine = l["data_fine"];
    r.scrivi(P + 2, fine.size() == 10 ? dataGiornoMeseAnno(fine) : QString());
    r.scrivi(P + 3, ora);
    // With a reading this cell takes the photo's hour, empty if the name was not recognised, and
    // the reading's own hour goes to P + 15. Without one it takes the reading's hour and P + 15 is
    // not written.
    r.scrivi(P + 12, !lettura.isEmpty() ? ora : l["ora_lettura"].left(5));
    if (!lettura.isEmpty())
        r.scrivi(P + 15, l["ora_lettura"].left(5));
    r.scrivi(P + 13, lettura);
    r.scrivi(P + 16, l["lettura_nuova"]);
    r.scrivi(P + 19, fotoSostituzioni(l));
    const QString segn1 = Fuzioni::Trim(l["segn1"]);
    const QString nota = l["nota"];
    // Without a reading, the code's description comes before the note, except for code 10 and for
    // the TRUMELA_GOOGLE installation, which get the note alone. With a reading, only code 01 with
    // a note writes the cell.
    if (!segn1.isEmpty() && lettura.isEmpty()) {
        if (segn1 != u"10" && r.ctx.azienda != u"TRUMELA_GOOGLE")
            r.scrivi(P + 20, Fuzioni::GetDescrizioneSegnalazione(l["segn1"]) + " - " + nota);
        else
            r.scrivi(P + 20, nota);
    } else if (segn1 == u"01" && !nota.isEmpty()) {
        r.scrivi(P + 20, nota);
    }
}

// The texts an outcome code puts in P + 2, P + 3 and P + 12. The pointers refer to string
// literals, so they stay valid for the whole run.
struct EsitoOblunda {
    const char *codice, *validazione, *tenuta;
};

const EsitoOblunda &esitoOblunda(const QString &segn1)
{
    static const QHash<QString, EsitoOblunda> tabella = {
        {"070", {"OK", "VALIDATA SOST DORVASCO - TENUTA OK", "POSITIVO"}},
        {"071", {"OKNI", "VALIDATA SOST DORVASCO - TENUTA OK - NUMERATORE ILLEGIBILE DISPLAY SPENTO", "POSITIVO"}},
        {"072", {"OKNB", "VALIDATA SOST DORVASCO - TENUTA OK - NUMERATORE BLOCCATO MA PASSA GAS", "POSITIVO"}},
        {"073", {"OK", "VALIDATA SOST DORVASCO - TENUTA OK - CONTATORE NON TRASMETTE LETTURA", "POSITIVO"}},
        {"077", {"OK", "VALIDATA SOST DORVASCO - TENUTA KO", "NEGATIVO"}},
        {"078", {"OK", "", "POSITIVO"}},
        {"079", {"OKNI", "VALIDATA SOST DORVASCO - TENUTA KO - NUMERATORE ILLEGIBILE DISPLAY SPENTO", "NEGATIVO"}},
        {"080", {"OKNB", "VALIDATA SOST DORVASCO - TENUTA KO - NUMERATORE BLOCCATO MA PASSA GAS", "NEGATIVO"}},
        {"081", {"OK", "VALIDATA SOST DORVASCO - TENUTA KO - CONTATORE NON TRASMETTE LETTURA", "NEGATIVO"}}};
    static const EsitoOblunda altro = {"", "", "NEGATIVO"};
    // The code must match exactly, with its three digits. Any other gives two empty texts and
    // NEGATIVO. The reference returned points to static data and may be kept.
    auto it = tabella.constFind(segn1);
    return it == tabella.constEnd() ? altro : *it;
}

// The start of the job, one minute before the reading; empty when the minutes cannot be read.
QString inizioLavoro(const QString &data, const QString &ora)
{
    const QString minuti = ora.mid(3, 2);
    if (minuti.size() == 2 && Fuzioni::IsIntero(minuti) && ora.mid(2, 1) == u":") {
        const int mm = minuti.toInt();
        const int hh = int(Fuzioni::ValoreIniziale(ora.left(2)));
        if (mm == 0 && hh == 0) // a job that began the day before
            return Fuzioni::ValoreData(data).addDays(-1).toString("dd/MM/yyyy") + " 23:59";
        // The hour is written without padding: 10:00 gives 9:59.
        if (mm == 0)
            return data + " " + QString::number(hh - 1) + ":59";
        // The minutes keep two digits: 10:05 gives 10:04. Seconds in the source are dropped.
        return data + " " + ora.left(3) + QString::number(mm - 1).rightJustified(2, '0');
    }
    // A one-digit hour ("9:05"): the same minute arithmetic on the time itself.
    const QTime t = QTime::fromString(ora.left(4), "H:mm");
    // The first four characters are enough for this form: 9:05 gives 9:04, also when seconds
    // follow.
    if (ora.size() >= 4 && t.isValid())
        return data + " " + t.addSecs(-60).toString("H:mm");
    return {};
}

// Puts one terminal answer into its cell; a name not listed changes nothing. It runs after oblunda
// has written the outcome texts and the 0 in P + 7, and some branches rely on those values.
void rispostaOblunda(RigaXls &r, const QString &nome, const QString &valore, const QString &descrizione)
{
    const int P = r.P;
    const QString segn1 = r.l()["segn1"];
    if (nome == u"matricola_nuova") {
        r.scrivi(P + 4, descrizione);
    } else if (nome == u"fabbricante") {
        const QString v = Fuzioni::Trim(valore);
        if (v.isEmpty()) {
            r.scrivi(P + 7, "0");
            return;
        }
        QString codice;
        // Only a numeric value is looked up in the catalogue. With any other text the code stays
        // empty, no class is found, and P + 7 keeps its earlier 0.
        if (Fuzioni::IsNumeric(v)) {
            codice = MySql::TrascodificaCatalogo("fabbricante", v, "<", int(r.l().Intero("appalto_id")), "CODICE");
            r.scrivi(P + 5, codice);
        }
        static const QHash<QString, QString> classe = {{"FIO", "5"}, {"MIT", "7"}, {"VYQ", "6"}, {"1060", "5"}};
        if (classe.contains(codice))
            r.scrivi(P + 7, classe.value(codice));
    } else if (nome == u"anno_nuovo") {
        r.scrivi(P + 6, valore);
    } else if (nome == u"lettura_nuova") {
        static const QStringList illeggibile = {"071", "072", "079", "080"};
        // For this client the four listed codes force the new reading to 0, whatever the terminal
        // sent.
        const bool zero = r.cliente == u"OBLUNDA_SOSTITUZIONI_TUDREK" && illeggibile.contains(segn1);
        r.scrivi(P + 8, zero ? QStringLiteral("0") : valore);
    } else if (nome == u"pressione_prova") {
        // The text is fixed; the answer only decides whether the cell is written.
        r.scrivi(P + 11, "25");
    } else if (nome == u"generalita_utenza") {
        r.scrivi(P + 13, descrizione);
    } else if (nome == u"qualifica_soggetto") {
        static const QHash<QString, QString> sigle = {
            {"CLIENTE ASSENTE", "CA"}, {"CLIENTE FINALE", "CF"}, {"PERSONALE", "PE"}, {"DELEGATO", "DE"}};
        const QString d = descrizione.toUpper();
        r.scrivi(P + 14, sigle.value(d));
        if (d == u"CLIENTE ASSENTE") {
            // Adds to the validation text already in the cell. Code 078 leaves it empty, so the
            // cell becomes CLIENTE ASSENTE alone; code 070 gives VALIDATA SOST DORVASCO - TENUTA
            // OK - CLIENTE ASSENTE.
            const QString prima = Fuzioni::Trim(r.g().TextMatrix(r.R, P + 3));
            r.scrivi(P + 3, prima.isEmpty() ? QStringLiteral("CLIENTE ASSENTE")
                                            : r.g().TextMatrix(r.R, P + 3) + " - CLIENTE ASSENTE");
        }
    } else if (nome == u"rinuncia_verifica") {
        r.scrivi(P + 15, descrizione == u"Si" ? "S" : "N");
    } else if (nome == u"modello") {
        static const QHash<QString, QString> modelli = {
            {"G4 NBIOT", "22031"}, {"G4 RF 169 MHZ", "22030"}, {"G6", "22034"}};
        const QString m = modelli.value(descrizione.toUpper());
        if (!m.isEmpty())
            r.scrivi(P + 16, m);
    } else if (nome == u"adattatore") {
        // Only this exact phrase, in either case, gives 0; any other answer, even an empty one,
        // gives 1.
        r.scrivi(P + 17, descrizione.toUpper() == u"NON UTILIZZATO ADATTATORE" ? "0" : "1");
    }
}

void oblunda(RigaXls &r)
{
    const RecordLettura &l = r.l();
    const int P = r.P;
    const QString data = l["data_lettura"];
    const QString ora = l["ora_lettura"];
    if (Fuzioni::IsData(data) && oraValida(ora)) {
        const QString inizio = inizioLavoro(data, ora);
        // When no start can be worked out, both time cells keep their content; an invalid date or
        // time empties them instead.
        if (!inizio.isEmpty()) {
            r.scrivi(P, inizio);
            r.scrivi(P + 1, data + " " + ora.left(5));
        }
    } else {
        r.scrivi(P, {});
        r.scrivi(P + 1, {});
    }
    const EsitoOblunda &e = esitoOblunda(l["segn1"]);
    r.scrivi(P + 2, QString::fromLatin1(e.codice));
    r.scrivi(P + 3, QString::fromLatin1(e.validazione));
    // A default for when no manufacturer answer sets the class; it has to come before the loop,
    // which may replace it.
    r.scrivi(P + 7, "0");
    MySql::Recordset rs;
    MySql::UltimaQuery = "select * from letture_attivita where id_lettura = ?";
    if (!MySql::ApriRecordset(1, rs, MySql::UltimaQuery, {l.Intero("id")}))
        fallisci("risposte del terminale non leggibili: " + MySql::UltimoErrore);
    for (; !rs.Eof(); rs.MoveNext())
        rispostaOblunda(r, Fuzioni::TXT(rs.Field("act_name")), Fuzioni::TXT(rs.Field("act_value")),
                        Fuzioni::TXT(rs.Field("act_description")));
    r.scrivi(P + 9, MySql::Get_locazione_codificata(r.ctx.appaltoId, l["locazione_nuova"], "<"));
    r.scrivi(P + 10, l["lettura"]);
    r.scrivi(P + 12, QString::fromLatin1(e.tenuta));
    // Comes last, so a reading whose answers could not be read gets no sheet. The service is
    // called even when there is no list to receive its notices; they are then dropped.
    if (r.ctx.servizi.schedaSostituzione)
        if (const QStringList avvisi =
                r.ctx.servizi.schedaSostituzione(l, int(l.Intero("appalto_id")), r.ctx.numeroInvio);
            r.ctx.avvisi)
            *r.ctx.avvisi += avvisi;
}

} // namespace

bool LayoutXlsSostituzioni(RigaXls &r)
{
    if (r.cliente == u"NORB_SOSTITUZIONI")
        norbSostituzioni(r);
    else if (r.cliente == u"OBLUNDA_SOSTITUZIONI_2022" || r.cliente == u"OBLUNDA_SOSTITUZIONI_TUDREK")
        oblunda(r);
    else
        return false;
    return true;
}

} // namespace esportazione
