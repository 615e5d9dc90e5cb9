/*
 * Turns an outcome from either of two code sets into a note text and, for DULM, a note code. The
 * DULM way looks the code up in a table of rules, each giving the new code and what happens to the
 * note. The VEMBO way picks a message from the fixed texts v1 to v5, or from the loaded tables,
 * and puts it before the note. Both use the descriptions held in the TabelleEsitiZux3 argument,
 * which has to be loaded beforehand, or those descriptions come out empty.
 */
#include "tools/migration/Esiti_Zux3_Trascodifica.h"

#include "shared/text/Fuzioni_Numeri.h"

#include <QHash>

namespace migrazione {

namespace {

// What a DULM note code does to the note.
enum class Nota { Invariata, Prefisso, Sostituita, DescSegn, DescIll, DescIna, DescMotivo };

// One rule: the old codes it covers, the new code, and the treatment of the note. With two
// arguments the note stays unchanged.
struct RegolaDulm {
    RegolaDulm(QStringList c, QString s, Nota n = Nota::Invariata, QString t = {})
        : codici(std::move(c)), segn1(std::move(s)), nota(n), testo(std::move(t))
    {}
    QStringList codici;
    QString segn1;
    Nota nota;
    QString testo; // for Prefisso and Sostituita
};

const QVector<RegolaDulm> &regoleDulm()
{
    // A code stands in one rule here; regolaDulm takes the first rule that contains it, so a
    // second entry for the same code would have no effect. Texts for Prefisso end with a blank
    // because they are joined directly to the note.
    static const QVector<RegolaDulm> regole = {
        {{"01"}, "27"},
        {{"02"}, "26", Nota::Prefisso, "Matricola Errata "},
        {{"03"}, "07", Nota::Prefisso, "Nuova Matricola "},
        {{"04"}, "28"},
        {{"05", "60"}, "09"},
        {{"06", "33", "35"}, "20"},
        {{"11", "25"}, "10"},
        {{"12"}, "17"},
        {{"13"}, "11"},
        {{"17", "18", "28"}, "13"},
        {{"19"}, "15"},
        {{"20"}, "19", Nota::Prefisso, "Cifre Errate "},
        {{"21"}, "16"},
        {{"24"}, "06"},
        {{"27"}, "03"},
        {{"30"}, "24"},
        {{"31"}, "19", Nota::Sostituita, "Assenza Matricola "},
        {{"36", "37", "39", "41"}, "10", Nota::DescSegn},
        {{"42"}, "08"},
        {{"47"}, "3N"},
        {{"48"}, "4N"},
        {{"50"}, "22", Nota::DescIll},
        {{"51"}, "05", Nota::DescIna},
        {{"52"}, "04"},
        {{"53"}, "05", Nota::DescMotivo},
        {{"54", "55", "56", "64", "65", "66"}, "05", Nota::DescSegn},
        {{"63"}, "12"},
    };
    return regole;
}

// The pointer refers to the static table and stays valid for the whole run. Null means that no
// rule has the code; "1" finds nothing, because the table holds "01".
const RegolaDulm *regolaDulm(const QString &segn)
{
    for (const RegolaDulm &r : regoleDulm())
        if (r.codici.contains(segn))
            return &r;
    return nullptr;
}

// The description and one blank go in front even when the description is empty.
QString davanti(const QString &descrizione, const QString &nota)
{
    return descrizione + " " + nota;
}

QString notaDulm(const RegolaDulm &r, const QString &segn, const QString &ill, const QString &ina, const QString &nota,
                 const TabelleEsitiZux3 &t)
{
    switch (r.nota) {
    case Nota::Invariata:
        return nota;
    case Nota::Prefisso:
        return r.testo + nota;
    case Nota::Sostituita:
        // The incoming note is dropped here, unlike in the other cases.
        return r.testo;
    case Nota::DescSegn:
        return davanti(getDescrizioneSegn(segn, t), nota);
    case Nota::DescIll:
        // A cause that is not a number leaves the note as it is. A number without a description
        // still puts a blank in front, through davanti. The next two cases work the same way.
        return Fuzioni::IsNumeric(ill) ? davanti(getDescrizioneIll(ill, t), nota) : nota;
    case Nota::DescIna:
        return Fuzioni::IsNumeric(ina) ? davanti(getDescrizioneIna(ina, t), nota) : nota;
    case Nota::DescMotivo:
        // The same ina value is looked up among the closed-premises causes here, not among the
        // inaccessibility ones as in DescIna.
        return Fuzioni::IsNumeric(ina) ? davanti(getDescrizioneMotivichiuso(ina, t), nota) : nota;
    }
    return nota;
}

using Testi = QHash<QString, QString>;

// Starting message for a VEMBO outcome, by note code. The keys have no leading zero and are
// compared as texts, so "5" is found and "05" is not.
const Testi &v1()
{
    static const Testi t = {{"1", "Data da Utente"},
                            {"2", "matricola errata"},
                            {"3", "contatore Sostituito"},
                            {"4", "indirizzo Errato"},
                            {"5", "Vetro rotto"},
                            {"6", "Sospetta Frode"},
                            {"7", "Perdita o Fuga"},
                            {"8", "utente Errato"},
                            {"9", "civico Errato"},
                            {"10", "Fermo o Guasto"},
                            {"11", "contatore Deteriorato"},
                            {"12", "contatore Sigillato"},
                            {"13", "contatore bloccato"},
                            {"14", "Posizione Contatore Errata o Mancante"},
                            {"15", "Nota errata o mancante"},
                            {"16", "lettura Difficoltosa"},
                            {"17", "Perdita a monte del contatore"},
                            {"18", "Fuga utente assente"},
                            {"19", "Fuga utente avvisato"},
                            {"20", "Cifre contatore errate"},
                            {"21", "Odore Gas utente avvisato"},
                            {"22", "Orologio Irregolare"},
                            {"23", "Chiuso trovato Aperto"},
                            {"24", "Sigillo rotto"},
                            {"25", "Perd.ch.Arres"},
                            {"26", "Esiste il Riduttore"},
                            {"27", "Non usato non allacciato"},
                            {"28", "pozzetto Allagato"},
                            {"29", "Farfalla Chiusa"},
                            {"30", "Gira a Rovescio"},
                            {"31", "Lettura con Assenza Matricola"},
                            {"32", "Fermo a Zero"},
                            {"33", "Uso improprio antiincendio"},
                            {"34", "contatore sporco"},
                            {"35", "contatore manomesso"},
                            {"36", "pozzetto rotto"},
                            {"37", "Coperchio portello rotto"},
                            {"38", "Coperchio con portello non regolamentare"},
                            {"39", "Coperchio pozzetto rotto"},
                            {"40", "Coperchio pozzetto non regolamentare"},
                            {"41", "Coperchio mancante"},
                            {"42", "lettura Inferiore"},
                            {"43", "Contatore sotto prova"},
                            {"44", "Contatore a scalare"},
                            {"45", "Lettura precedente errata"},
                            {"46", "Possibile contatore bloccato"}};
    return t;
}

// Messages by ina for outcomes "C" and "R" when acc is "A".
const Testi &v2()
{
    static const Testi t = {{"20", "Animali Molesti"},
                            {"22", "Cantiere"},
                            {"24", "Ingombro Temporaneo"},
                            {"25", "Auto Parcheggiata"},
                            {"26", "Sabbia Lavori"},
                            {"27", "Calamità Naturale"},
                            {"28", "Neve Accumulata"},
                            {"40", "chiave Privata"},
                            {"41", "Non più Accessibile"},
                            {"60", "Anagrafica Incompleta"},
                            {"61", "Contatore Rimosso"},
                            {"63", "Vetro rotto"},
                            {"64", "Sportello Rotto"},
                            {"65", "Vetro Opaco"},
                            {"66", "Condensa"},
                            {"67", "Signa Scomposto"},
                            {"68", "cont.Rotto Manomesso"},
                            {"69", "Siepe Arbusti"},
                            {"79", "Salta lettura"}};
    return t;
}

// Messages by ill for outcome "R" with note code "50". The keys have two digits, so "1" does not
// find "01".
const Testi &v3()
{
    static const Testi t = {{"00", "Blocchetto non si apre"},
                            {"01", "Condensa"},
                            {"02", "Deteriorato"},
                            {"03", "Non agibile"},
                            {"04", "Ingombro  permanente"},
                            {"05", "Sportello rotto"},
                            {"06", "Coperto da materia"},
                            {"07", "Chiusino pesante"},
                            {"08", "Cifre lettura Illeggibili"},
                            {"09", "Matricola Illeggibile"},
                            {"10", "Contatore Rotto"},
                            {"11", "Casa Disabitata"},
                            {"12", "Utente si rifiuta di aprire"}};
    return t;
}

// Messages by ina for outcome "R" with note code "51".
const Testi &v4()
{
    static const Testi t = {{"50", "Bloccheto non si apre"},
                            {"51", "Non agibile"},
                            {"52", "Ingombro permanente"},
                            {"53", "Sportello rotto"},
                            {"54", "Coperto da Materia"},
                            {"55", "Chiusino pesante"},
                            {"56", "Casa disabitata"},
                            {"57", "Utente si rifiuta di aprire"},
                            {"58", "Chiuso"},
                            {"59", "Auto sopra"},
                            {"60", "Sotterrato"},
                            {"61", "Allagato"},
                            {"62", "Sigillo bloccato"},
                            {"63", "Chiuso con lucchetto"},
                            {"64", "Lavori in corso"},
                            {"65", "Cani liberi o pericolosi"}};
    return t;
}

// Messages by ina for outcome "C" when acc is not "A".
const Testi &v5()
{
    static const Testi t = {{"01", "Chiuso Non Acc"},      {"02", "Assente"},         {"03", "Chiuso per ferie"},
                            {"04", "Richiesta cartolina"}, {"05", "Lavori in corso"}, {"06", "Utente non apre"},
                            {"99", "Altro motivo"}};
    return t;
}

// The message of an outcome "R" without accessibility "A".
QString messaggioR(QString m, const QString &segn, const QString &ill, const QString &ina, const TabelleEsitiZux3 &t)
{
    // The message m arrives from v1 and is empty for the codes 50, 51 and 53, which v1 lacks. The
    // steps run from the most specific source to the most general, and the later ones act while m
    // is still empty. With segn "50" and ill "10" the result is "Contatore Rotto", and the
    // remaining steps change nothing.
    const bool illNumero = Fuzioni::IsNumeric(ill), inaNumero = Fuzioni::IsNumeric(ina);
    if (segn == "50" && illNumero && v3().contains(ill))
        m = v3().value(ill);
    if (segn == "51" && inaNumero && v4().contains(ina))
        m = v4().value(ina);
    // If the closed-premises table has no description for the cause, m stays empty and the
    // inaccessibility table is tried next.
    if (segn == "53" && m.isEmpty() && inaNumero)
        m = getDescrizioneMotivichiuso(ina, t);
    // The note's own description is used when ina is not a number. A numeric ina without a
    // description leaves the message empty, because the second branch is then not tried.
    if (m.isEmpty() && inaNumero)
        m = getDescrizioneIna(ina, t);
    else if (m.isEmpty() && Fuzioni::IsNumeric(segn))
        m = getDescrizioneSegn(segn, t);
    return m;
}

QString messaggioVembo(const QString &esito, const QString &segn, const QString &ill, const QString &ina,
                       const QString &acc, const TabelleEsitiZux3 &t)
{
    // Empty when v1 lacks the code; later steps may replace it or fall back on it.
    QString m = v1().value(segn);
    if (esito != "C" && esito != "R")
        return m;
    // Tested before the outcome is told apart, so "C" and "R" are treated alike here. An ina that
    // v2 lacks keeps the message from v1.
    if (acc == "A")
        return v2().value(ina, m);
    if (esito == "R")
        return messaggioR(m, segn, ill, ina, t);
    // Reached for outcome "C" alone. With ina "02" the message is "Assente"; with an ina that v5
    // lacks it stays the one from v1.
    if (Fuzioni::IsNumeric(ina) && v5().contains(ina))
        return v5().value(ina);
    return m;
}

} // namespace

// With segn "02" and the note "123", segn1 becomes "26" and the note "Matricola Errata 123". The
// outcome and the code are taken by value because the function may replace them.
void TrascodificaEsitoDULMInZux4(QString esito, QString segn, const QString &ill, const QString &ina, QString &segn1,
                                 QString &nota, const TabelleEsitiZux3 &t)
{
    // These two outcomes ignore the code passed in and follow the rule for "01": segn1 becomes
    // "27" and the note stays.
    if (esito == "A" || esito == "B") {
        esito = "S";
        segn = "01";
    }
    // Code "99" has no rule because its result depends on the outcome. It must be handled before
    // the look-up, which would return with segn1 unset. The note is not touched.
    if (segn == "99") {
        segn1 = esito == "C" || esito == "R" ? "05" : "19";
        return;
    }
    const RegolaDulm *r = regolaDulm(segn);
    // With an unknown code both segn1 and the note keep what the caller passed in.
    if (!r)
        return;
    segn1 = r->segn1;
    nota = notaDulm(*r, segn, ill, ina, nota, t);
}

// The unnamed parameter is the note code, which is neither read nor written.
void TrascodificaEsitoVEMBOInZux4(const QString &esito, const QString &segn, const QString &ill, const QString &ina,
                                  QString &, QString &nota, const QString &acc, const TabelleEsitiZux3 &t)
{
    const QString m = messaggioVembo(esito, segn, ill, ina, acc, t);
    const QString n = nota.trimmed();
    // Without a message the note stays exactly as passed, outer blanks included.
    if (m.trimmed().isEmpty())
        return;
    // With the message "Vetro rotto" and the note " cane " the result is "Vetro rotto | Nota lett:
    // cane"; a blank note is replaced by the message alone.
    nota = n.isEmpty() ? m : m + " | Nota lett: " + n;
}

} // namespace migrazione
