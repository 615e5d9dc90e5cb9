/*
 * Gives the client rules their common steps: cleaning and measuring text, formatting dates and
 * coordinates, reading answers and stock rows, and filling groups of fields in fixed or delimited
 * records. Most helpers depend only on their arguments. The exception to watch is the store of
 * answers, one for the whole program, which AttivitaConValori uses while an AttivitaPerIntervalli
 * is alive. Helpers that take a RecordDelimitato only set fields, and the calling rule recomposes
 * the record afterwards. An optional result without a value tells the rule that there is nothing
 * to write.
 */
#include "export/rules/Regole_Comuni.h"

#include "export/records/Formato_Campo.h"
#include "shared/database/MySql_Localita.h"
#include "shared/readings/Fuzioni_Chiavi.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

namespace esportazione::regole {

QString Tr(const QString &testo)
{
    return Fuzioni::Trim(testo);
}

bool Vuoto(const QString &testo)
{
    return Fuzioni::Trim(testo).isEmpty();
}

bool Numerico(const QString &testo)
{
    return Fuzioni::IsNumeric(testo);
}

double Valore(const QString &testo)
{
    return Fuzioni::ValoreNumerico(testo);
}

// Positions count from 1. A start below 1 uses up part of the length before the text begins:
// Car("ABCDE", 0, 3) gives "AB". Past the end the result is shorter or empty, so its width is not
// guaranteed.
QString Car(const QString &testo, int da, int quanti)
{
    return da < 1 ? testo.left(qMax(0, quanti + da - 1)) : testo.mid(da - 1, quanti);
}

// The list must open and close with the separator, otherwise its first and last codes are not
// found. Thanks to the separators "1" does not match inside "|10|".
bool InElenco(const QString &elenco, const QString &codice, const QString &separatore)
{
    return elenco.contains(separatore + codice + separatore);
}

QString Spazi(int n)
{
    return QString(qMax(0, n), QLatin1Char(' '));
}

QString Riempi(const QString &valore, const char *codice, int larghezza)
{
    return Fuzioni::RiempiCampo(valore, QString::fromLatin1(codice), larghezza);
}

// Compares the letter exactly, without trimming or changing case. For another letter there is no
// value, so the caller can leave the field as it is.
std::optional<QString> CodiceAccesso(const QString &acc, const CodiciAccesso &codici)
{
    if (acc == u"A")
        return codici.a;
    if (acc == u"N")
        return codici.n;
    if (acc == u"P")
        return codici.p;
    return std::nullopt;
}

QString ConPunto(const QString &valore)
{
    return QString(valore).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString ConVirgola(const QString &valore)
{
    return QString(valore).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Decimals are cut, not rounded: "9.123456789" gives "9.1234567", and "45,12" gives "45.1200000".
std::optional<QString> CoordinataSetteDecimali(const QString &valore)
{
    const QString v = ConPunto(valore);
    const qsizetype primo = v.indexOf(QLatin1Char('.'));
    if (primo < 0) // no decimals at all: the degrees with seven zero decimals
        return v + QStringLiteral(".0000000");
    const QString intera = v.left(primo);
    const QString decimali = v.mid(v.lastIndexOf(QLatin1Char('.')) + 1);
    if (decimali.size() == 7)
        return v;
    // Over 100 decimals the text is not taken as a coordinate, and the caller gets no value.
    if (decimali.size() > 100)
        return std::nullopt;
    return intera + QLatin1Char('.') + (decimali + QStringLiteral("0000000")).left(7);
}

// Without a point the whole text is fitted to 9 characters. With one, the decimals are filled with
// zeros and cut: "45.1" with 6 decimals and "," gives "45,100000". The filling has seven zeros, so
// decimali should not exceed 7, and the nine characters hold only when decimali and separator add
// up to 7.
QString CoordinataNoveCaratteri(const QString &valore, int decimali, const QString &separatore)
{
    const QString v = ConPunto(valore);
    const qsizetype punto = v.indexOf(QLatin1Char('.'));
    if (punto < 0)
        return Riempi(v, "SS", 9);
    const QStringList pezzi = v.split(QLatin1Char('.'));
    return Riempi(pezzi[0], "N", 2) + separatore + (pezzi[1] + QStringLiteral("0000000")).left(decimali);
}

// Empty when the text cannot be read or holds no date; callers test for this to put blanks or
// another date.
QString FormatoData(const QString &testo, const QString &modello)
{
    DataOra d;
    if (!LeggiDataOra(testo, d) || !d.haData)
        return {};
    return d.data.toString(modello);
}

// A date without a time counts as midnight, "0000" with the model HHmm; only unreadable text gives
// an empty result.
QString FormatoOra(const QString &testo, const QString &modello)
{
    DataOra d;
    if (!LeggiDataOra(testo, d))
        return {};
    return (d.haOra ? d.ora : QTime(0, 0)).toString(modello);
}

bool EData(const QString &testo)
{
    DataOra d;
    return LeggiDataOra(testo, d) && d.haData;
}

QList<int> FotoPresenti(const RecordLettura &l)
{
    QList<int> presenti;
    for (int i = 1; i <= 3; ++i)
        if (l.Intero(QStringLiteral("flag_foto_") + QString::number(i)) == 1)
            presenti << i;
    return presenti;
}

// Numbers follow the count of photos, not their flags: photos 1 and 3 give base_1.jpg and
// base_2.jpg.
QString NomiFotoNumerati(const RecordLettura &l, const QString &base)
{
    QStringList nomi;
    for (qsizetype n = 1; n <= FotoPresenti(l).size(); ++n)
        nomi << base + QLatin1Char('_') + QString::number(n) + QStringLiteral(".jpg");
    return nomi.join(QLatin1Char(','));
}

QString Etichetta(const QString &tag, const QString &valore)
{
    return QLatin1Char('[') + tag + QStringLiteral(": ") + valore + QLatin1Char(']');
}

// Also changes its argument, which is left trimmed and in upper case but with all its characters;
// only the result is filtered. "Cancello, n. 5/b" returns "CANCELLO  N. 5B", with two spaces
// because the comma becomes one. Accented letters are dropped.
QString PuliziaCampoNote(QString &nota)
{
    nota = Tr(nota.toUpper());
    QString pulita;
    for (const QChar ch : std::as_const(nota)) {
        const char16_t u = ch.unicode();
        if (u == u',')
            pulita += QLatin1Char(' ');
        else if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || u == u'.' || u == u' ')
            pulita += ch;
    }
    return pulita;
}

// With a code and an empty note the result ends with the joining space; callers that mind must
// trim it.
QString DescrizioneENota(const QString &codice, const QString &nota)
{
    if (codice.isEmpty())
        return nota;
    return Fuzioni::GetDescrizioneSegnalazione(codice) + QLatin1Char(' ') + nota;
}

// A code that is not numeric counts as no code. The note is tagged only when it is not blank, so
// the result may be the description, the tag, both with a space between, or nothing.
QString NotaConLetturista(const QString &segn1, const QString &nota)
{
    const QString n = Tr(nota);
    const bool codice = Numerico(segn1);
    const QString descrizione = codice ? Fuzioni::GetDescrizioneSegnalazione(segn1) : QString();
    if (n.isEmpty())
        return descrizione;
    const QString tag = QStringLiteral("[NOTA LETTURISTA: ") + n + QLatin1Char(']');
    return codice ? descrizione + QLatin1Char(' ') + tag : tag;
}

namespace {

// The answers of the readings from `da` to `a`, read once while an AttivitaPerIntervalli lives.
struct IntervalloAttivita {
    // How many AttivitaPerIntervalli are alive; nested ones share the same answers.
    int attivi = 0;
    // An upper end of -1 means nothing is loaded: each id from 0 up lies beyond it and causes a
    // read.
    qint64 da = 0, a = -1;
    QHash<qint64, QHash<QString, RispostaAttivita>> risposte;
};

// Created at the first call and kept until the program ends. Nothing locks its counter or its map,
// so it must be used by one thread at a time.
IntervalloAttivita &intervallo()
{
    static IntervalloAttivita i;
    return i;
}

// Width in ids, not in rows: a load from 5000 covers 5000 to 6999, whether or not those readings
// exist.
constexpr qint64 AmpiezzaIntervallo = 2000;

// The rows of the statement, by reading id and name; a later row of a name wins.
void leggiRisposte(MySql::Recordset &rs, QHash<qint64, QHash<QString, RispostaAttivita>> &risposte)
{
    for (; !rs.Eof(); rs.MoveNext())
        risposte[rs.Txt(QStringLiteral("id_lettura")).toLongLong()].insert(
            rs.Txt(QStringLiteral("act_name")),
            {rs.Txt(QStringLiteral("act_value")), rs.Txt(QStringLiteral("act_description"))});
}

// The upper end is set only after all the rows are in. If the read is left by an exception, the
// interval stays empty and the next request loads it again, instead of finding answers missing.
void caricaIntervallo(IntervalloAttivita &i, qint64 da)
{
    i.risposte.clear();
    i.da = da;
    i.a = -1;
    // The order by id decides which repeated answer survives: leggiRisposte overwrites, so the
    // highest id stays.
    MySql::Recordset rs =
        LeggiPerRecord(1,
                       QStringLiteral("select id_lettura, act_name, act_value, act_description from letture_attivita "
                                      "where id_lettura between ? and ? order by id"),
                       {da, da + AmpiezzaIntervallo - 1}, QStringLiteral("lettura attività delle letture"));
    leggiRisposte(rs, i.risposte);
    i.a = da + AmpiezzaIntervallo - 1;
}

} // namespace

// Only the first live object resets the interval; an inner one keeps what is already loaded.
AttivitaPerIntervalli::AttivitaPerIntervalli()
{
    if (intervallo().attivi++ == 0)
        intervallo().a = -1;
}

// The last object to go frees the answers. Until then, rows changed in the table for an interval
// already loaded are not seen.
AttivitaPerIntervalli::~AttivitaPerIntervalli()
{
    IntervalloAttivita &i = intervallo();
    if (--i.attivi == 0) {
        i.risposte.clear();
        i.a = -1;
    }
}

// With an interval active, an id outside it loads the block that starts at that id. Ascending ids
// therefore share reads, while descending ones would cause a new read each time. A reading without
// answers gives an empty map in both ways.
QHash<QString, RispostaAttivita> AttivitaConValori(qint64 idLettura)
{
    IntervalloAttivita &i = intervallo();
    if (i.attivi > 0) {
        if (idLettura < i.da || idLettura > i.a)
            caricaIntervallo(i, idLettura);
        // Returned by value, so the caller's map outlives the next load, which clears the store.
        return i.risposte.value(idLettura);
    }
    MySql::Recordset rs =
        LeggiPerRecord(1,
                       QStringLiteral("select id_lettura, act_name, act_value, act_description from letture_attivita "
                                      "where id_lettura=? order by id"),
                       {idLettura}, QStringLiteral("lettura attività della lettura"));
    QHash<qint64, QHash<QString, RispostaAttivita>> perLettura;
    leggiRisposte(rs, perLettura);
    return perLettura.value(idLettura);
}

QHash<QString, QString> AttivitaLettura(qint64 idLettura)
{
    const QHash<QString, RispostaAttivita> conValori = AttivitaConValori(idLettura);
    QHash<QString, QString> risposte;
    for (auto r = conValori.cbegin(); r != conValori.cend(); ++r)
        risposte.insert(r.key(), r.value().descrizione);
    return risposte;
}

std::pair<QString, QString> LocazioneDelRamo(ContestoRegola &, qint64 id)
{
    MySql::Recordset rs = LeggiPerRecord(1, QStringLiteral("select codice, descrizione from locazioni where id=?"),
                                         {id}, QStringLiteral("locazione"));
    if (rs.Eof())
        return {};
    return {rs.Txt(QStringLiteral("codice")), rs.Txt(QStringLiteral("descrizione"))};
}

// Both fields are set in each case, so old content does not remain. The new place is written only
// if it differs from the current one: 4 and 4 leave locazione_nuova empty.
void CodiciLocazioni(ContestoRegola &ctx, RecordDelimitato &s)
{
    const qint64 luogo = ctx.lettura.Intero(QStringLiteral("locazione"));
    const qint64 nuova = ctx.lettura.Intero(QStringLiteral("locazione_nuova"));
    s.Set(QStringLiteral("locazione"), luogo > 0 ? LocazioneDelRamo(ctx, luogo).first : QString());
    s.Set(QStringLiteral("locazione_nuova"),
          nuova > 0 && nuova != luogo ? LocazioneDelRamo(ctx, nuova).first : QString());
}

// The stock row of a new meter of the client: filled only when exactly one row matches.
bool DatiMagazzino(const QString &matricola, int enteId, MySql::Recordset &rs)
{
    // Leaves before the query, with rs as the caller passed it.
    if (Fuzioni::ChiaveAssente(matricola))
        return false;
    QString sql = QStringLiteral("select diametro, lunghezza, anno, modello, cifre from magazzino where matricola=?");
    QVariantList valori{matricola};
    // A negative enteId searches the stock of all the entities.
    if (enteId >= 0) {
        sql += QStringLiteral(" and ente_id=?");
        valori << enteId;
    }
    rs = LeggiPerRecord(1, sql, valori, QStringLiteral("lettura magazzino"));
    // With several matches rs does hold rows, so the caller must go by the result, not by rs,
    // before calling ScriviDatiMagazzino.
    return rs.RecordCount() == 1;
}

// Needs rs on a valid row. Each column name is also the field name after NEW_, so the two must
// change together.
void ScriviDatiMagazzino(const MySql::Recordset &rs, RecordDelimitato &s)
{
    for (const char *c : {"lunghezza", "anno", "diametro", "modello", "cifre"})
        s.Set(QStringLiteral("NEW_") + QLatin1String(c), rs.Txt(QLatin1String(c)));
}

// Replaces what lies between the first and last characters kept: "ABCDEFG", 2, "xx", 3 gives
// "ABxxEFG". If the two counts exceed the length, the shared characters appear twice.
QString Innesta(const QString &riga, int primi, const QString &pezzo, int ultimi)
{
    return riga.left(primi) + pezzo + riga.right(ultimi);
}

// togliUltimo removes a single character, so it suits separators of one character.
QString Unisci(const QStringList &campi, const QString &separatore, bool togliUltimo)
{
    QString r;
    for (const QString &c : campi)
        r += c + separatore;
    return togliUltimo ? Fuzioni::TogliUltimi(r, 1) : r;
}

bool ImpostaZonaLibroPaginaNuovi(const QString &zona, const QString &libro, const QString &pagina,
                                 const QString &recordCliente, RecordFisso &r)
{
    // The old values sit side by side in the client's record: zone at 1 to 3, book at 4 to 7, page
    // at 8 to 13. They are compared as numbers, so "007" and "7" are equal and an unchanged part
    // is not written.
    const struct {
        const QString &valore;
        int larghezza, da;
        const char *campo;
    } parti[] = {{zona, 3, 1, "NEW_nuova_zona"}, {libro, 4, 4, "NEW_nuovo_libro"}, {pagina, 6, 8, "NEW_nuova_pagina"}};
    for (const auto &p : parti) {
        const QString nuovo = Riempi(p.valore, "N", p.larghezza);
        if (Valore(nuovo) != Fuzioni::ValoreTesto(Car(recordCliente, p.da, p.larghezza)))
            r.Inserisci(QLatin1String(p.campo), nuovo);
    }
    return true;
}

void PassaggiInVisita(RecordLettura &l, RecordFisso &r)
{
    const QString data = l[QStringLiteral("data_lettura")], ora = l[QStringLiteral("ora_lettura")];
    // A reading with no first passage makes this visit the first. If the stored first passage has
    // this same date and time, it is the same visit and the second stays blank. Otherwise this
    // visit becomes the second, replacing one already there.
    if (Vuoto(l[QStringLiteral("data_primo_passaggio")])) {
        l.Imposta(QStringLiteral("data_primo_passaggio"), data);
        l.Imposta(QStringLiteral("ora_primo_passaggio"), ora);
    } else if (Vuoto(l[QStringLiteral("data_secondo_passaggio")]) && ora == l[QStringLiteral("ora_primo_passaggio")] &&
               data == l[QStringLiteral("data_primo_passaggio")]) {
        l.Imposta(QStringLiteral("data_secondo_passaggio"), QString());
        l.Imposta(QStringLiteral("ora_secondo_passaggio"), QString());
    } else {
        l.Imposta(QStringLiteral("data_secondo_passaggio"), data);
        l.Imposta(QStringLiteral("ora_secondo_passaggio"), ora);
    }
    // Must come after the choice above, which compares the texts as stored. The formatted values
    // go back into the reading too, and a missing one becomes blanks of the full width, 8 for
    // dates and 4 for times.
    for (const char *nome : {"data_primo_passaggio", "data_secondo_passaggio"}) {
        const QString d = FormatoData(l[QLatin1String(nome)], QStringLiteral("yyyyMMdd"));
        l.Imposta(QLatin1String(nome), d.isEmpty() ? Spazi(8) : d);
    }
    for (const char *nome : {"ora_primo_passaggio", "ora_secondo_passaggio"}) {
        const QString o = FormatoOra(l[QLatin1String(nome)], QStringLiteral("HHmm"));
        l.Imposta(QLatin1String(nome), o.isEmpty() ? Spazi(4) : o);
    }
    for (const char *nome :
         {"data_primo_passaggio", "data_secondo_passaggio", "ora_primo_passaggio", "ora_secondo_passaggio"})
        r.Inserisci(QLatin1String(nome), l[QLatin1String(nome)]);
}

// When the reading's date is unreadable the change is dated today, so the same reading exported on
// another day gives another record.
void DataEMatricolaCambio(const RecordLettura &l, RecordFisso &r)
{
    QString data = FormatoData(l[QStringLiteral("data_lettura")], QStringLiteral("yyyyMMdd"));
    if (data.isEmpty())
        data = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    r.Inserisci(QStringLiteral("NEW_data_cambio_contatore"), Riempi(data, "SD", 8));
    r.Inserisci(QStringLiteral("NEW_matricola_nuova"), Riempi(l[QStringLiteral("matricola_nuova")], "SD", 9));
}

// The new location text is used only when the new note is blank. With both blank neither the note
// nor the flag is touched.
void NotaDelLetturista(const RecordLettura &l, RecordFisso &r, const QString &campoFlag)
{
    QString nota = Tr(l[QStringLiteral("note_nuove")]);
    if (nota.isEmpty())
        nota = Tr(l[QStringLiteral("ubicazione_nuova")]);
    if (nota.isEmpty())
        return;
    r.Inserisci(QStringLiteral("note"), Riempi(nota, "SD", 80));
    r.Inserisci(campoFlag, QStringLiteral("1"));
}

// An empty flag searches for "||", which the list does not contain, and gives "0".
QString LetturaForzata(const QString &flag)
{
    return InElenco(QStringLiteral("|A|B|N|I|G|"), flag) ? QStringLiteral("1") : QStringLiteral("0");
}

// No value when street, number and suffix are all unchanged. One new part is enough to build the
// full address, with the old parts filling in: old "Via Roma" and new number "12" without suffix
// give "Via Roma, 12 ", final space included.
std::optional<QString> IndirizzoNuovoCompleto(const RecordLettura &l)
{
    const QString via = l[QStringLiteral("indirizzo_nuovo")], civico = l[QStringLiteral("Civico_Nuovo")],
                  barrato = l[QStringLiteral("barrato_nuovo")];
    if (via.isEmpty() && civico.isEmpty() && barrato.isEmpty())
        return std::nullopt;
    return (via.isEmpty() ? l[QStringLiteral("indirizzo")] : via) + QStringLiteral(", ") +
           (civico.isEmpty() ? l[QStringLiteral("civico")] : civico) + QLatin1Char(' ') +
           (barrato.isEmpty() ? l[QStringLiteral("barrato")] : barrato);
}

void Rilevamenti(ContestoRegola &ctx, RecordDelimitato &s, bool placeDueCifre)
{
    const RecordLettura &l = ctx.lettura;
    const QString acc = l[QStringLiteral("acc_nuova")];
    const qint64 luogo = l.Intero(QStringLiteral("locazione_nuova"));
    s.Set(QStringLiteral("NEW_Rilevamento1"), !acc.isEmpty() || luogo > 0 ? QStringLiteral("98") : QString());
    // An empty access clears the field, while a letter that CodiceAccesso does not know leaves it
    // as it was.
    if (acc.isEmpty())
        s.Set(QStringLiteral("NEW_Rilevamento2"), QString());
    else if (auto c = CodiceAccesso(acc, AccessoDueCifre))
        s.Set(QStringLiteral("NEW_Rilevamento2"), *c);
    QString codice;
    if (luogo != 0) {
        codice = MySql::Get_locazione_codificata(ctx.appaltoId, QString::number(luogo), QStringLiteral("<"));
        if (placeDueCifre && Numerico(codice))
            codice = Riempi(codice, "N", 2);
    }
    s.Set(QStringLiteral("NEW_Rilevamento3"), codice);
}

// The order counts, as later steps undo earlier ones: access N with new access A first sets 204
// and then clears it. Access N with no new access keeps 204. Pairs not listed, such as an empty
// access with a new N, leave segn1 alone.
void Segn1DaAccesso(const RecordLettura &l, RecordDelimitato &s)
{
    const QString acc = l[QStringLiteral("ACC")], nuova = l[QStringLiteral("acc_nuova")];
    const bool accNP = acc == u"N" || acc == u"P", nuovaNP = nuova == u"N" || nuova == u"P";
    if (accNP)
        s.Set(QStringLiteral("segn1"), QStringLiteral("204"));
    if (acc == u"A" && nuovaNP)
        s.Set(QStringLiteral("segn1"), QStringLiteral("204"));
    if (nuova == u"A" && accNP)
        s.Set(QStringLiteral("segn1"), QString());
    if (acc == u"A" && nuova.isEmpty())
        s.Set(QStringLiteral("segn1"), QString());
}

bool Scheda(ContestoRegola &ctx, const QString &tipo, const QString &record)
{
    QStringList avvisi;
    QHash<QString, QString> riscritti;
    // Carries pointers to the two local containers, so it is valid only during this call.
    SchedaLavoro s{tipo, record, ctx.numeroInvio, ctx.appaltoId, ctx.chiave(), &avvisi, &riscritti};
    const bool fatta = StampaScheda && StampaScheda(s, ctx.lettura);
    // Done even when the sheet was not produced, and before returning, so the rule goes on with
    // the rewritten values.
    for (auto i = riscritti.constBegin(); i != riscritti.constEnd(); ++i)
        ctx.lettura.Imposta(i.key(), i.value());
    for (const QString &a : std::as_const(avvisi)) {
        main_prg::ScriviLog("### " + a);
        ctx.avvisa(a);
    }
    if (fatta)
        return true;
    const QString testo = "Scheda " + tipo + " non prodotta per la lettura id=" + ctx.lettura[QStringLiteral("id")];
    main_prg::ScriviLog("### " + testo);
    ctx.avvisa(testo);
    return false;
}

// Only logs and warns: the field keeps its content because the caller does not set it.
void ValoreNonUsabile(ContestoRegola &ctx, const QString &campo, const QString &valore)
{
    const QString testo = "Valore non utilizzabile [" + valore + "] per il campo " + campo +
                          " della lettura id=" + ctx.lettura[QStringLiteral("id")] +
                          ": il campo resta come da tracciato";
    main_prg::ScriviLog("### " + testo);
    ctx.avvisa(testo);
}

} // namespace esportazione::regole
