/*
 * Checks the lines of the outside firm's files against tables of field rules, and converts the
 * names and codes those files use. Each of the two layouts has its own table, built at first use
 * and then shared; controlla splits a line at the semicolons, verifies the number of pieces and
 * runs the table in order until a check fails. The order of a table therefore decides which error
 * is reported, and some checks rely on an earlier one having passed. The remaining functions
 * recognise a header line, filter cause codes and find the work a file belongs to.
 */
#include "import/outside/Dumpa_Righe.h"

#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

#include <QDate>
#include <QTime>
#include <functional>
#include <vector>

namespace dumpa {

namespace {

// One check of a field: the message's end (or, with `intero`, the whole message) when it fails.
struct Controllo {
    int campo; // from 1
    std::function<bool(const QStringList &f)> passa;
    std::function<QString(const QStringList &f)> messaggio;
    bool intero = false;
};

QString campo(const QStringList &f, int n)
{
    // The field as it stands in the file, blanks included; a number past the end gives an empty
    // string.
    return f.value(n - 1);
}
QString tagliato(const QStringList &f, int n)
{
    return Fuzioni::Trim(campo(f, n));
}
bool vuoto(const QStringList &f, int n)
{
    return tagliato(f, n).isEmpty();
}
bool numerico(const QString &t)
{
    return Fuzioni::IsNumeric(t);
}

std::function<QString(const QStringList &)> testo(const QString &t)
{
    // Wraps a fixed text as a message function, so that it fits the same slot as messages quoting
    // the field. The text is captured by copy because the check outlives this call.
    return [t](const QStringList &) { return t; };
}
Controllo massimo(int n, int lunghezza, const QString &fine)
{
    // The length is taken on the untrimmed field, so leading and trailing blanks count towards it.
    return {n, [n, lunghezza](const QStringList &f) { return campo(f, n).size() <= lunghezza; }, testo(fine)};
}
Controllo esatto(int n, int lunghezza, const QString &fine)
{
    return {n, [n, lunghezza](const QStringList &f) { return campo(f, n).size() == lunghezza; }, testo(fine)};
}
Controllo numero(int n, const QString &fine)
{
    return {n, [n](const QStringList &f) { return numerico(campo(f, n)); }, testo(fine)};
}
// A check that applies only when the field is not blank.
Controllo seValorizzato(Controllo c)
{
    const int n = c.campo;
    // The original test is copied out before `c.passa` is replaced, so the new test calls the old
    // one and not itself.
    auto passa = c.passa;
    c.passa = [n, passa](const QStringList &f) { return vuoto(f, n) || passa(f); };
    return c;
}

// Year, month and day as eight digits, or hours, minutes and seconds as six.
bool dataAmg(const QString &t)
{
    // "20240230" is split into 2024, 2 and 30 and refused, as February has no day 30. A part that
    // is not a number becomes 0, which is no valid year, month or day.
    return QDate(t.mid(0, 4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt()).isValid();
}
bool orarioHms(const QString &t)
{
    // Here a part that is not a number becomes 0, a valid hour, minute or second, so the check for
    // six numeric characters has to come before this one.
    return QTime(t.mid(0, 2).toInt(), t.mid(2, 2).toInt(), t.mid(4, 2).toInt()).isValid();
}

const QString NumericoFine = QStringLiteral(" dev'essere numerico.");

const std::vector<Controllo> &controlliAttuali()
{
    // Only the first failure is reported, so the order of the pushes matters: fields go in
    // ascending number and, within a field, the more basic check comes first.
    static const std::vector<Controllo> t = [] {
        std::vector<Controllo> c;
        c.push_back(massimo(1, 16, " dev'essere lungo al massimo 16 caratteri ."));
        c.push_back(esatto(2, 3, " dev'essere lungo 3 caratteri."));
        // The comparison ignores case, so "h2o" passes as well.
        c.push_back(
            {2, [](const QStringList &f) { return tagliato(f, 2).toUpper() == "H2O"; },
             [](const QStringList &f) { return " contiene il valore " + tagliato(f, 2) + " che non è gestito."; }});
        c.push_back(massimo(3, 35, " dev'essere lungo al massimo 35 caratteri."));
        // The import finds the reading to update by this field, so it has to be a number.
        c.push_back(numero(4, NumericoFine));
        c.push_back(massimo(4, 11, " dev'essere numerico e lungo al massimo 11 caratteri."));
        c.push_back(massimo(5, 255, " dev'essere lungo al massimo 255 caratteri."));
        c.push_back({13, [](const QStringList &f) { return !vuoto(f, 13); }, testo(" non può essere vuoto.")});
        c.push_back(massimo(13, 25, " dev'essere lungo al massimo 25 caratteri."));
        c.push_back(numero(16, NumericoFine));
        c.push_back(massimo(16, 2, " dev'essere numerico e lungo al massimo 2 caratteri."));
        c.push_back(esatto(40, 10, " dev'essere lungo 10 caratteri."));
        c.push_back(
            {40, [](const QStringList &f) { return Fuzioni::IsData(campo(f, 40)); }, testo(" dev'essere una data.")});
        // Sixteen characters are ten of date, a separator and five of time, as in "05-03-2024
        // 10:15"; the import takes the time from the last five.
        c.push_back(esatto(41, 16,
                           " dev'essere lungo 16 caratteri. Deve contenere la data e l'ora nel formato GG-MM-AAAA "
                           "HH:MM"));
        // Slashes become dashes first, so either separator reaches the date test in the same form.
        c.push_back({41, [](const QStringList &f) { return Fuzioni::IsData(campo(f, 41).left(10).replace('/', '-')); },
                     testo(" dev'essere una data.")});
        // Passes when at least one of the three is filled in: a missing reading needs a cause in
        // field 49 or 50.
        c.push_back({42, [](const QStringList &f) { return !(vuoto(f, 42) && vuoto(f, 49) && vuoto(f, 50)); },
                     testo("Il campo lettura deve avere una causale se non valorizzato."), true});
        c.push_back(seValorizzato(esatto(51, 4, " dev'essere lungo 4 caratteri.")));
        c.push_back(
            seValorizzato({51, [](const QStringList &f) { return numerico(tagliato(f, 51)); }, testo(NumericoFine)}));
        c.push_back(
            seValorizzato({52, [](const QStringList &f) { return numerico(tagliato(f, 52)); }, testo(NumericoFine)}));
        // Field 53 is filled in only for a serial number that differs from the one in field 13;
        // repeating the same number is an error.
        c.push_back(seValorizzato({53, [](const QStringList &f) { return tagliato(f, 53) != tagliato(f, 13); },
                                   testo("Il campo matricola_ril dev'essere diversa dal campo matricola."), true}));
        // Only a truly empty field is exempt here; unlike with seValorizzato, one made of blanks
        // goes on to the numeric test.
        c.push_back({55, [](const QStringList &f) { return campo(f, 55).isEmpty() || numerico(tagliato(f, 55)); },
                     testo(NumericoFine)});
        // The same rule as for the serial number: a location found on site must differ from the
        // one in field 17.
        c.push_back(seValorizzato(
            {56, [](const QStringList &f) { return tagliato(f, 56) != tagliato(f, 17); },
             testo("Il campo collocazione se rilevata dev'essere differente dal campo importato."), true}));
        // Tested without trimming, so only a field with no characters at all fails.
        c.push_back({57, [](const QStringList &f) { return !campo(f, 57).isEmpty(); },
                     testo("Il campo operatore n° 57 dev'essere valorizzato."), true});
        return c;
    }();
    return t;
}

// Numeric, then no longer than `lunghezza`.
void numeroLungo(std::vector<Controllo> &c, int n, int lunghezza, const QString &fine)
{
    // The numeric check goes first, so a field that is both too long and not a number is reported
    // as not numeric.
    c.push_back(numero(n, NumericoFine));
    c.push_back(massimo(n, lunghezza, fine));
}
void massimi(std::vector<Controllo> &c, std::initializer_list<int> campi, int lunghezza)
{
    for (int n : campi)
        c.push_back(
            massimo(n, lunghezza, " dev'essere lungo al massimo " + QString::number(lunghezza) + " caratteri."));
}

// Compared exactly with fields 43 and 44, without trimming or change of case, so "cc" is refused.
const QStringList CausaliVecchie = {"P1", "CC", "LE", "BL", "VR", "CS", "PO", "CP", "PL", "CL", "PE", "CG"};

const std::vector<Controllo> &controlliVecchi()
{
    static const std::vector<Controllo> t = [] {
        std::vector<Controllo> c;
        numeroLungo(c, 1, 1, " dev'essere numerico e lungo al massimo un carattere .");
        // Entry n - 2 belongs to field n: field 2 may have 10 characters and field 7 may have 4.
        // The array and the loop limits must change together.
        const int lunghezze[] = {10, 3, 4, 5, 6, 4};
        for (int n = 2; n <= 7; ++n)
            numeroLungo(c, n, lunghezze[n - 2],
                        " dev'essere numerico e lungo al massimo " + QString::number(lunghezze[n - 2]) + " caratteri.");
        massimi(c, {8}, 40);
        // The fields in number order, so the first failing one is the lowest.
        for (int n = 9; n <= 24; ++n) {
            // Fields 9, 11, 17 and 19 take up to 35 characters and 13 to 16 up to 3; the others,
            // such as 10 and 24, take up to 5.
            if (n == 9 || n == 11 || n == 17 || n == 19)
                massimi(c, {n}, 35);
            else if (n >= 13 && n <= 16)
                massimi(c, {n}, 3);
            else
                massimi(c, {n}, 5);
        }
        c.push_back(massimo(25, 4, " dev'essere numerico e lungo al massimo 4 caratteri."));
        massimi(c, {26}, 10);
        massimi(c, {27}, 60);
        massimi(c, {28, 29}, 4);
        massimi(c, {30}, 1);
        massimi(c, {31, 32, 33, 34, 35}, 8);
        massimi(c, {36}, 1);
        // Must stay ahead of the date check, which cuts the text at fixed positions and counts on
        // eight digits.
        c.push_back({37, [](const QStringList &f) { return numerico(campo(f, 37)) && campo(f, 37).size() == 8; },
                     testo(" dev'essere lungo 8 caratteri e dev'essere numerico .")});
        c.push_back({37, [](const QStringList &f) { return dataAmg(campo(f, 37)); },
                     testo(" dev'essere una data nel formato AAAAMMGG")});
        c.push_back({38, [](const QStringList &f) { return numerico(campo(f, 38)) && campo(f, 38).size() == 6; },
                     testo(" dev'essere lungo 6 caratteri e dev'essere numerico .")});
        c.push_back({38, [](const QStringList &f) { return orarioHms(campo(f, 38)); },
                     testo(" dev'essere una data nel formato HHMMSS")});
        // True when field 39 has to be checked: a "C" in field 40 or an "N" in field 46 lifts both
        // of its checks.
        const auto controlla39 = [](const QStringList &f) { return tagliato(f, 40) != "C" && tagliato(f, 46) != "N"; };
        c.push_back({39, [controlla39](const QStringList &f) { return !controlla39(f) || numerico(campo(f, 39)); },
                     testo(" dev'essere numerico e al massimo lungo 8 caratteri.")});
        c.push_back({39, [controlla39](const QStringList &f) { return !controlla39(f) || campo(f, 39).size() <= 8; },
                     testo(" dev'essere numerico e al massimo lungo 8 caratteri.")});
        // Either "C", with blanks around it allowed, or a number of exactly three characters:
        // "012" passes and "12" does not.
        c.push_back({40,
                     [](const QStringList &f) {
                         return tagliato(f, 40) == "C" || (numerico(campo(f, 40)) && campo(f, 40).size() == 3);
                     },
                     testo(" dev'essere numerico e lungo al massimo 3 caratteri.")});
        c.push_back({41,
                     [](const QStringList &f) {
                         const QString v = campo(f, 41);
                         return v.size() == 0 || (v.size() == 1 && numerico(v));
                     },
                     testo(" dev'essere numerico e lungo 1 carattere.")});
        // `n` is captured by value in the checks below, since they are called long after this loop
        // has ended.
        for (int n : {43, 44}) {
            c.push_back(seValorizzato(esatto(n, 2, " dev'essere lungo 2 caratteri.")));
            c.push_back(seValorizzato(
                {n, [n](const QStringList &f) { return CausaliVecchie.contains(campo(f, n)); },
                 [n](const QStringList &f) { return " contiene il valore: " + campo(f, n) + " non previsto."; }}));
        }
        // No exemption for a blank here: an empty field is not in the list and fails.
        c.push_back({45,
                     [](const QStringList &f) {
                         return QStringList{"NA", "ND", "A", "PA"}.contains(tagliato(f, 45));
                     },
                     [](const QStringList &f) { return " contiene il valore: " + campo(f, 45) + " non previsto."; }});
        c.push_back(esatto(46, 1, " ha più caratteri."));
        // The length check before this one leaves a single character, so what passes is "E", "N"
        // or one blank.
        c.push_back({46,
                     [](const QStringList &f) { return campo(f, 46) == "E" || vuoto(f, 46) || tagliato(f, 46) == "N"; },
                     [](const QStringList &f) { return " contiene il valore: " + campo(f, 46) + " non previsto."; }});
        c.push_back(seValorizzato(esatto(47, 16, " >esito contatto< non ha 16 caratteri.")));
        // Depends on two fields: field 48 becomes mandatory as soon as field 47 is filled in, and
        // is free otherwise.
        c.push_back({48, [](const QStringList &f) { return vuoto(f, 47) || !vuoto(f, 48); },
                     testo(" >fascia oraria 218< dev'essere valorizzato.")});
        c.push_back(
            seValorizzato({49, [](const QStringList &f) { return numerico(campo(f, 49)) && campo(f, 49).size() == 8; },
                           testo(" >data_passaggio 218< dev'essere lungo 8 caratteri e dev'essere numerico .")}));
        c.push_back(seValorizzato({49, [](const QStringList &f) { return dataAmg(campo(f, 49)); },
                                   testo(" >data_passaggio 218< dev'essere una data nel formato AAAAMMGG")}));
        return c;
    }();
    return t;
}

EsitoRiga controlla(const QString &riga, int pezzi, const std::vector<Controllo> &controlli)
{
    EsitoRiga e;
    const QStringList f = riga.split(';');
    // `pezzi` is one more than the number of fields, because a semicolon after the last field
    // yields a final empty piece: "a;b;" splits into three. With a wrong count no field check is
    // run, as the positions would mean nothing.
    if (f.size() != pezzi) {
        e.campoerrato = pezzi - 1;
        e.messaggio =
            "La riga del file: " + riga + " non contiene tutti i " + QString::number(pezzi - 1) + " campi previsti.";
        return e;
    }
    for (const Controllo &c : controlli) {
        // Set before each test and counted from 0. After a success it still holds the last field
        // checked, so it has a meaning only when `ok` is false.
        e.campoerrato = c.campo - 1;
        if (!c.passa(f)) {
            e.messaggio = c.intero ? c.messaggio(f) : "Il campo n° " + QString::number(c.campo) + c.messaggio(f);
            return e;
        }
    }
    e.ok = true;
    return e;
}

} // namespace

EsitoRiga FileDaDUMPA_2021_FormattatoOk(const QString &riga)
{
    // 64 fields and the piece after the last semicolon.
    return controlla(riga, 65, controlliAttuali());
}

EsitoRiga FileDaDUMPAFormattatoOk(const QString &riga)
{
    // 49 fields and the piece after the last semicolon.
    return controlla(riga, 50, controlliVecchi());
}

QString CodificaCausaleDUMPAinZUX(const QString &codiceDUMPA)
{
    static const QStringList causali = {"VR", "BL", "CC", "CG", "CL", "CP", "CS", "LE", "PL",    "PO",   "A",
                                        "I",  "N",  "ME", "CA", "P1", "NF", "PE", "SD", "PBLOC", "LSCAR"};
    // Known codes are the same on both sides and pass through unchanged. The match is exact, so a
    // code in lower case or with blanks gives an empty string, just like an unknown one.
    return causali.contains(codiceDUMPA) ? codiceDUMPA : QString();
}

bool IsIntestazione(const QString &riga)
{
    // Thirteen is the length of the compared text; whatever follows it on the line is ignored, and
    // so is case.
    return riga.left(13).toUpper() == "LOTTO_LETTURA";
}

LavorazioneDumpa IndividuaLavorazioneDUMPA(const QString &nomefileDUMPA)
{
    // The first 16 characters of the name are replaced by the fixed prefix:
    // "ABCDEFGHIJKLMNOP123.csv" becomes "TWY_TO_DUMPA_123.CSV". The upper case matches the upper()
    // applied in the query below.
    const QString importato = ("TWY_TO_DUMPA_" + nomefileDUMPA.mid(16)).toUpper();
    MySql::Recordset lav;
    if (!MySql::Esegui(0, lav,
                       "select lavorazione_progressivo, lavorazione_id from lavorazione where ente = 1 order by "
                       "lavorazione_progressivo desc",
                       {}, "nella ricerca della lavorazione del file Dumpa"))
        return {};
    // Works are tried from the highest number down, so if several loaded a file of this name the
    // most recent number wins.
    for (; !lav.Eof(); lav.MoveNext()) {
        MySql::Recordset file;
        if (!MySql::Esegui(1, file,
                           "select 1 from caricofile where caricofile_progressivo = ? and upper(caricofile_nome) = ? "
                           "limit 1",
                           {lav.Txt("lavorazione_progressivo"), importato},
                           "nella ricerca della lavorazione del file Dumpa"))
            return {};
        // The first match ends the search. A failed query and a search without result both return
        // an empty value, so the caller cannot tell them apart from it.
        if (!file.Eof())
            return {lav.Txt("lavorazione_progressivo"), lav.Txt("lavorazione_id")};
    }
    return {};
}

} // namespace dumpa
