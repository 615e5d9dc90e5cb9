/*
 * Splits the packed text of imported readings, chiefly `indirizzo` and `extra`, into separate
 * columns. The parsing functions work on strings alone and return their values as a list; the
 * Estrai functions name the columns to read and write and hand a parser to riscrittura::Riscrivi
 * as the callback for a row. The link between the two is by position: `v` follows the order of
 * `r.lette` and the returned list that of `r.scritte`, so a change to one side must be made on the
 * other. Parsers report unusable text by throwing interruzioni::Guasto, which three of the four
 * Estrai functions turn into a log line, a message and false.
 */
#include "import/finishing/Estrattori_Enti.h"

#include "import/finishing/Riscrittura_Righe.h"

#include "shared/Interruzioni.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QHash>
#include <cmath>
#include <functional>

namespace Funzioni_Enti {

namespace {

using Fuzioni::Trim;

QString senzaApici(QString s)
{
    return s.remove(u'\'');
}

// The markers of staircase, floor and flat after the house number, and "/" for the letter.
struct Dettagli {
    QString barrato, scala, piano, interno;
};

void leggiMarcatori(const QStringList &parti, const QStringList &marcatori, bool maiuscole, Dettagli &d)
{
    // Starts at 1 because the first part is the house number. A marker must be a whole part and
    // its value the next one: "12 /B Scala: A Piano: 2 Int: 5" gives barrato B, scala A, piano 2,
    // interno 5. A marker at the end gets an empty value.
    for (int i = 1; i < parti.size(); ++i) {
        const QString t = senzaApici(parti[i]);
        // Only the text is upper-cased, so with `maiuscole` the markers passed in must already be
        // in capitals.
        const QString confronto = maiuscole ? t.toUpper() : t;
        const QString dopo = i + 1 < parti.size() ? parti[i + 1] : QString();
        if (t.startsWith(u'/'))
            d.barrato = t.mid(1);
        else if (confronto == marcatori[0])
            d.scala = dopo;
        else if (confronto == marcatori[1])
            d.piano = senzaApici(dopo);
        else if (confronto == marcatori[2])
            d.interno = dopo;
    }
}

// The first holder's name, or the next field when the first two are not both given.
QString titolare(const QString &extra, int da)
{
    // `da` counts from 1 while mid counts from 0: for 46, the three 50-character fields start at
    // offsets 45, 95 and 145.
    const QString a = Trim(extra.mid(da - 1, 50));
    const QString b = Trim(extra.mid(da + 49, 50));
    if (!a.isEmpty() && !b.isEmpty())
        return a + " " + b;
    return Trim(extra.mid(da + 99, 50));
}

// Scans from `da` while `continua` holds, never taking the text's last character.
qsizetype scorri(const QString &t, qsizetype da, const std::function<bool(QChar)> &continua)
{
    qsizetype i = da;
    // The size is signed, so for an empty text the limit is -1 and `da` comes back unchanged.
    while (i < t.size() - 1 && continua(t[i]))
        ++i;
    return i;
}

bool avvisa(const QString &log, const QString &messaggio)
{
    main_prg::ScriviLog(log);
    main_prg::MostraPassoFallito("Errore", messaggio);
    // The constant false lets a caller return this call directly as its own failure.
    return false;
}

} // namespace

QString GetDescrizioneTipoContatore(const QString &codice)
{
    static const QHash<QString, QString> tipi = [] {
        // Codes sharing a description are grouped here and spread into a hash once, at the first
        // call. The wording matters beyond display: IndirizzoETipoContatore looks for " num. " and
        // " orol. " in it to choose the dial type.
        const QList<std::pair<QStringList, QString>> voci{
            {{"01"}, "Cont. orol. da 1/2^^ - 3 cifre"},
            {{"02"}, "Cont. orol. da 1/2^^ - 4 cifre"},
            {{"03", "73"}, "Cont. orol. 1/2^^ - 5 cifre"},
            {{"04"}, "Cont. orol. 3/4^^ - 5 cifre"},
            {{"05"}, "Cont. orol. da 1.1/4^^ - 5 cifre"},
            {{"06"}, "Cont. orol. da 1.1/2^^ - 5 cifre"},
            {{"07"}, "Cont. orol. da 1.1/2^^ - 6 cifre"},
            {{"08"}, "Cont. orol. da 2^^ - 5 cifre"},
            {{"09"}, "Cont. orol. da 2^^ - 6 cifre"},
            {{"10"}, "Cont. orol. da 3/4^^ - 4 cifre"},
            {{"11"}, "Cont. orol. da 1^^ - 4 cifre"},
            {{"12"}, "Cont. orol. da 1^^ - 5 cifre"},
            {{"13"}, "Cont. orol. da 1.1/4 - 4 cifre"},
            {{"14"}, "Cont. orol. da 1.1/2 - 4 cifre"},
            {{"15"}, "Cont. orol. da 2^^ - 4 cifre"},
            {{"16"}, "Cont. orol. da 2.1/2^^ - 5 cifre"},
            {{"17"}, "Cont. orol. da 3^^ - 5 cifre"},
            {{"18"}, "Cont. orol. 3^^ - 6 cifre"},
            {{"19"}, "Cont. orol. 6^^ - 7 cifre"},
            {{"21"}, "Cont. orol. 4^^ - 5 cifre"},
            {{"22"}, "Cont. orol. 6^^ - 6 cifre"},
            {{"23"}, "Cont. orol. 1/2^^- 3 cifre"},
            {{"24"}, "Cont. orol. 1/2^^ 3 cifre"},
            {{"25"}, "Cont. orol. 1.1/4^^ - 4 cifre"},
            {{"26"}, "Cont. orol. 1/2^^ - 3 cifre"},
            {{"30"}, "Cont. orol. 6^^ 6 cifre"},
            {{"31", "44", "47", "49"}, "Cont. num. 1/2^^ 5 cifre"},
            {{"32", "45", "48"}, "Cont. num. 3/4^^ 5 cifre"},
            {{"33", "46", "95"}, "Cont. num. 1.1/4^^ 5 cifre"},
            {{"34"}, "Cont. num. 1.1/2^^ 5 cifre"},
            {{"35"}, "Cont. num. 1.1/2^^ 6 cifre"},
            {{"36"}, "Cont. num. 2^^ 5 cifre"},
            {{"37"}, "Cont. num. 2^^ 6 cifre"},
            {{"38"}, "Cont. num. 1^^ 4 cifre"},
            {{"39"}, "Cont. num. 1^^ 5 cifre"},
            {{"40", "42", "43"}, "Cont. num. 3^^ 6 cifre"},
            {{"41", "56"}, "Cont. num. 3^^ 5 cifre"},
            {{"50"}, "Cont. num. 6^^ - 7 cifre"},
            {{"51"}, "Cont. num. 3/4^^ 4 cifre"},
            {{"52"}, "Cont. num. 1/2^^ 4 cifre"},
            {{"57"}, "Cont. num. 1/2^^ 3 cifre"},
            {{"58"}, "Cont. num. 4^^ 5 cifre"},
            {{"59"}, "Cont. num. 8^^ 7 cifre"},
            {{"61"}, "Cont. telett. 1/2^^ 3 cifre"},
            {{"62"}, "Cont. telett. 1/2^^ 4 cifre"},
            {{"63"}, "Cont. telett. 1/2^^ 5 cifre"},
            {{"64", "65"}, "Cont. telett. 3^^ 6 cifre"},
            {{"66"}, "Cont. telett. 3/4^^ 5 cifre"},
            {{"71"}, "Cont. orol. da 1/2^^- 3 cifre"},
            {{"72"}, "Cont. orol. da 1/2^^ -4 cifre"},
            {{"91"}, "Cont. combinato 6^^ 6 cifre"},
            {{"96"}, "Cont. num. 4^^ 6 cifre"},
        };
        QHash<QString, QString> h;
        for (const auto &[codici, descrizione] : voci)
            for (const QString &c : codici)
                h.insert(c, descrizione);
        return h;
    }();
    // An unknown code gives an empty string, which IndirizzoETipoContatore takes as a sign to keep
    // the existing note and dial type.
    return tipi.value(codice);
}

QString LevaNonNumeri(const QString &testo)
{
    // An empty result can thus mean either a text over the limit or one without digits; only the
    // first is logged.
    if (testo.size() > 32767) {
        main_prg::ScriviLog("### Errore Leva Non Numeri sulla stringa [" + testo + "] [ testo troppo lungo ]");
        return {};
    }
    QString cifre;
    for (const QChar c : testo)
        if (c >= u'0' && c <= u'9')
            cifre += c;
    return cifre;
}

std::optional<QStringList> IndirizzoScalaPianoInterno(const QString &indirizzo)
{
    const QString t = Trim(indirizzo);
    const qsizetype virgola = t.indexOf(u',');
    // The first comma ends the street and the last dash starts the town, so dashes between them
    // stay in the middle part. Without either sign there is no value list at all, which is also
    // what a street already extracted gives, as it holds no comma.
    const qsizetype trattino = t.lastIndexOf(u'-');
    if (virgola < 0 || trattino < 0)
        return std::nullopt;
    if (trattino < virgola)
        throw interruzioni::Guasto{"il \"-\" precede la \",\""};
    const QString via = senzaApici(Trim(t.left(virgola)));
    const QString mezzo = Trim(t.mid(virgola + 1, trattino - virgola - 1)).replace("  ", " ");
    const QStringList parti = mezzo.split(u' ');
    Dettagli d;
    leggiMarcatori(parti, {"Scala:", "Piano:", "Int:"}, false, d);
    QString comune = senzaApici(Trim(t.mid(trattino + 1)));
    // The town ends at its first digit: "MILANO 20100" becomes "MILANO". A town part that begins
    // with a digit ends up empty.
    for (qsizetype i = 0; i < comune.size(); ++i)
        if (comune[i].isDigit()) {
            comune = Trim(comune.left(i));
            break;
        }
    return QStringList{via, parti.value(0), d.barrato, d.scala, d.piano, d.interno, comune};
}

QStringList DatiFornitura(const QString &extra, const QString &fasciaOraria)
{
    const QStringList f = extra.split(u';');
    // Field 78 is the highest one read below, so 79 fields are the least that can be indexed.
    if (f.size() < 79)
        throw interruzioni::Guasto{"il record ha " + QString::number(f.size()) + " campi"};
    QString fascia = fasciaOraria;
    const QString da = Trim(f[77]), a = Trim(f[78]);
    // Both times must have five characters, as in "08:30" and "12:00", which give "0830-1200".
    // Otherwise the time band passed in is kept.
    if (da.size() == 5 && a.size() == 5)
        fascia = QString(da).remove(u':') + "-" + QString(a).remove(u':');
    return {Trim(f[2]), Trim(f[3]), Trim(f[13]), senzaApici(Trim(f[14].left(50))), fascia};
}

QStringList CivicoERange(const QString &extra, const QString &precedente, const QString &dataPrecedente,
                         const QDate &oggi)
{
    // The holder at position 196 takes precedence; the one at 46 is used only when the first comes
    // out empty.
    const QString secondo = titolare(extra, 196);
    const QString utente = secondo.isEmpty() ? titolare(extra, 46) : secondo;

    QString letmax = "99999999";
    const QString dataVecchia = extra.mid(405, 10);
    const QString vecchia = Trim(extra.mid(395, 10));
    if (Fuzioni::IsData(dataPrecedente) && Fuzioni::IsData(dataVecchia) && Fuzioni::IsNumeric(vecchia) &&
        Fuzioni::IsNumeric(precedente)) {
        const double prec = Fuzioni::ValoreNumerico(precedente);
        const double differenza = prec - Fuzioni::ValoreNumerico(vecchia);
        const QDate dp = Fuzioni::ValoreData(dataPrecedente);
        const qint64 giorni = Fuzioni::ValoreData(dataVecchia).daysTo(dp);
        // An unchanged reading keeps the wide default, since a zero rate would make the upper
        // limit equal to the previous reading. The days must be positive because they are the
        // divisor and the older date has to come first.
        if (differenza != 0 && giorni > 0) {
            // Projects the past daily rate up to today. With 100 on 1 January and 160 on 31
            // January the rate is 60 / 30 = 2 a day, so ten days later the limit is 160 + 20 =
            // 180. A projection below zero returns to the default.
            const double massimo = std::trunc(prec + double(dp.daysTo(oggi)) * (differenza / double(giorni)));
            letmax = massimo < 0 ? QString("99999999") : QString::number(qlonglong(massimo));
        }
    }

    QString civico = Trim(extra.mid(15, 30));
    // "N°" and "n°" must go before the bare "°", or the letter would be left in front of the
    // number.
    for (const char *via : {"\\", "N°", "n°", "°"})
        civico.remove(QString::fromUtf8(via));
    const QStringList parti = civico.split(u' ');
    Dettagli d;
    leggiMarcatori(parti, {"SCAL.", "PIAN.", "INT."}, true, d);
    const QString primo = Trim(parti.value(0));
    qsizetype i = 0;
    // Separates a suffix written against the number: "12B" gives civico 12 and adds "B" to
    // barrato, after whatever a "/" part has already put there.
    while (i < primo.size() && primo[i].isDigit())
        ++i;
    d.barrato += primo.mid(i);
    return {precedente, letmax, utente, primo.left(i), d.barrato, d.scala, d.piano, d.interno, "Bastuvea"};
}

QStringList IndirizzoETipoContatore(const QString &indirizzo, const QString &extra, const QString &note,
                                    const QString &tipoQuadrante)
{
    QString t = Trim(indirizzo);
    QString civico, barrato;
    const qsizetype barra = t.indexOf(u'/');
    // Only a slash among the first nine characters belongs to the house number. "12/A VIA ROMA"
    // gives 12 and A, while in "12 VIA ROMA/B" the slash is at offset 11 and stays in the street.
    if (barra >= 0 && barra < 9) {
        civico = t.left(barra);
        const qsizetype fine = scorri(t, barra + 1, [](QChar c) { return c != u' '; });
        barrato = t.mid(barra + 1, fine - barra - 1);
        t = t.mid(fine);
    } else {
        const qsizetype fine = scorri(t, 0, [](QChar c) { return c.isDigit(); });
        civico = Trim(t.left(fine));
        t = t.mid(fine);
    }
    QString via, cap, localita = "SCONOSCIUTA", provincia;
    if (const qsizetype s = t.indexOf(" - "); s >= 0) {
        via = Trim(t.left(s));
        const QString dopo = t.mid(s + 3);
        // Seven characters are the least that hold five for `cap` and two for `provincia`. "20100
        // MILANO MI" gives 20100, MILANO and MI.
        if (dopo.size() < 7)
            throw interruzioni::Guasto{"località troppo corta nell'indirizzo [" + indirizzo + "]"};
        cap = Trim(dopo.left(5));
        const QString resto = dopo.mid(5);
        provincia = Trim(resto.right(2));
        localita = Trim(resto.left(resto.size() - 2));
    } else {
        via = t;
    }
    // Drops the rest of a number range: "12-14 VIA ROMA" arrives here as "-14 VIA ROMA" and leaves
    // "VIA ROMA". "-S.N. VIA ROMA" loses its "S.N." in the same way.
    if (via.startsWith(u'-')) {
        via = via.mid(scorri(via, 1, [](QChar c) { return c.isDigit(); }));
        if (via.startsWith("S.N."))
            via = Trim(via.mid(4));
    }
    // Apostrophes become spaces here, unlike in senzaApici, so "VIA DELL'ORSO" is stored as "VIA
    // DELL ORSO".
    via = Trim(via.replace(u'\'', u' '));
    QString n = note, q = tipoQuadrante;
    if (const QString tipo = GetDescrizioneTipoContatore(extra.mid(6, 2)); !tipo.isEmpty()) {
        n = tipo;
        // Descriptions with neither word, such as those of codes 61 and 91, clear the dial type
        // instead of keeping the old one.
        q = tipo.contains(" num. ") ? "2" : tipo.contains(" orol. ") ? "1" : "";
    }
    return {civico, barrato, via, cap, localita, provincia, n, q};
}

bool EstraiIndirizzoScalaPianoInterno(const QString &tabella, const QString &filtro)
{
    riscrittura::Richiesta r;
    r.tabella = tabella;
    r.filtro = filtro;
    r.lette = {"indirizzo", "pdr", "id"};
    r.scritte = {"indirizzo", "civico", "barrato", "scala", "piano", "interno", "comune"};
    QString riga;
    try {
        riscrittura::Riscrivi(r, [&riga](const QStringList &v) {
            // Noted before parsing, so that when the parser throws, the log names the row it
            // stopped at.
            riga = v.value(1) + " - " + v.value(0) + " - " + v.value(2);
            return IndirizzoScalaPianoInterno(v.value(0));
        });
        return true;
    } catch (const interruzioni::Guasto &e) {
        return avvisa("Errore in ESTRAI INDIRIZZO UFE pdr: " + riga + " [" + e.descrizione + "]",
                      "errore nella fase di estrapolazione degli indirizzi");
    }
}

bool EstraiDatiFornituraDaExtra(Fuzioni::Avanzamento *bar, const QString &lavorazione_id, const QString &tabella)
{
    riscrittura::Richiesta r;
    r.tabella = tabella;
    r.filtro = "lavorazione_id=?";
    r.parametri = {lavorazione_id.toLongLong()};
    r.lette = {"extra", "fascia_oraria", "id"};
    r.scritte = {"base_di_computo", "profilo_di_prelievo", "intervento", "matricola_contatore_padre", "fascia_oraria"};
    QString id;
    try {
        riscrittura::Riscrivi(
            r,
            [&id](const QStringList &v) -> std::optional<QStringList> {
                // Set first for the same reason: DatiFornitura throws on a short record, and both
                // messages then carry that row's id.
                id = v.value(2);
                return DatiFornitura(v.value(0), v.value(1));
            },
            bar);
        return true;
    } catch (const interruzioni::Guasto &e) {
        return avvisa("Errore in ESTRAI dati jux : riga " + id + " [" + e.descrizione + "]",
                      "Errore nella fase di estrazione dati query: riga " + id + " [" + e.descrizione + "]");
    }
}

bool EstraiCivicoERicalcolaRange(Fuzioni::Avanzamento *bar, const QString &tabella, const QString &lavorazione_id)
{
    riscrittura::Richiesta r;
    r.tabella = tabella;
    r.filtro = "lavorazione_id=?";
    r.parametri = {lavorazione_id.toLongLong()};
    r.lette = {"extra", "lettura_precedente_ente", "data_lettura_precedente_ente", "id"};
    r.scritte = {"letmin", "letmax", "utente", "civico", "barrato", "scala", "piano", "interno", "comune"};
    // Taken once, so that every row is projected to the same day even if the run passes midnight.
    const QDate oggi = QDate::currentDate();
    QString id;
    try {
        riscrittura::Riscrivi(
            r,
            [&](const QStringList &v) -> std::optional<QStringList> {
                id = v.value(3);
                return CivicoERange(v.value(0), v.value(1), v.value(2), oggi);
            },
            bar);
        return true;
    } catch (const interruzioni::Guasto &e) {
        return avvisa(
            "Errore in ESTRAI CIVICO Comune Bastuvea : riga " + id + " [" + e.descrizione + "]",
            "errore nella fase di estrapolazione dei civici e nel ricalcolo del range di lettura alla fase 6");
    }
}

void EstraiIndirizzoETipoContatore(const QString &tabella, const QString &filtro)
{
    riscrittura::Richiesta r;
    r.tabella = tabella;
    r.filtro = filtro;
    r.lette = {"indirizzo", "extra", "note", "tipo_quadrante"};
    r.scritte = {"civico", "barrato", "indirizzo", "cap", "localita", "provincia", "note", "tipo_quadrante"};
    // No handler here: the Guasto for a locality that is too short goes on to the caller. The
    // addresses must still be in their imported form, because parsing an extracted "VIA ROMA"
    // again gives an empty civico and the locality "SCONOSCIUTA".
    riscrittura::Riscrivi(r, [](const QStringList &v) -> std::optional<QStringList> {
        return IndirizzoETipoContatore(v.value(0), v.value(1), v.value(2), v.value(3));
    });
}

} // namespace Funzioni_Enti
