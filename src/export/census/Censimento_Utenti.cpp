/*
 * Holds the fixed table of census questions and draws one reading's answers over the images of a
 * self-certification form. ComponiScheda drives the drawing: it sets the font and hands the first
 * two pages to paginaUno and paginaDue, which write texts at fixed coordinates. What is printed
 * comes from two sources, the answers and the reading's record, whose fields the small text
 * functions shape first. The document passed along is shared state, so the order of calls matters:
 * page, font and background come before the texts that need them. Totals are printed as they
 * arrive, except one sum made on page two.
 */
#include "export/census/Censimento_Utenti.h"

#include "shared/text/Fuzioni_Testo.h"

#include <cmath>

namespace esportazione::censimento {

// The reference is to a list built at the first call and kept until the program ends, so callers
// may hold on to it.
const QList<Domanda> &Domande()
{
    // Each row gives name, count or text, record field and partial total; a row without the last
    // value gets Somma::Nessuna. For instance "unita_immobiliari_3_residenti" is a count that
    // fills NEW_Utenze_con_3_residenti and belongs to the residents' total, while the row for
    // non-resident homes joins no partial total. The page functions look answers up by these same
    // strings, so a name changed here must change there too: a lookup that finds nothing gives an
    // empty text or 0, not an error.
    static const QList<Domanda> d = {
        {"flag_societa", false, nullptr},
        {"denominazione", false, "NEW_denominazione"},
        {"cellulare_telefono", false, "NEW_cellulare_telefono"},
        {"e_mail", false, "NEW_email"},
        {"qualifica", false, "NEW_qualifica"},
        {"codice_fiscale_piva", false, nullptr},
        {"comune", false, nullptr},
        {"provincia", false, nullptr},
        {"indirizzo", false, nullptr},
        {"civico", false, nullptr},
        {"cap", false, nullptr},
        {"nominativo_delegato", false, nullptr},
        {"codice_fiscale_delegato", false, nullptr},
        {"luogo_nascita_delegato", false, nullptr},
        {"data_nascita_delegato", false, nullptr},
        {"numero_documento_identita_delegato", false, nullptr},
        {"provincia_luogo_nascita_delegato", false, nullptr},
        {"rappresentante_legale", false, nullptr},
        {"codice_fiscale_rappresentante_legale", false, nullptr},
        {"unita_immobiliari_1_residente", true, "NEW_Utenze_con_1_residente", Somma::Residenti},
        {"unita_immobiliari_2_residenti", true, "NEW_Utenze_con_2_residenti", Somma::Residenti},
        {"unita_immobiliari_3_residenti", true, "NEW_Utenze_con_3_residenti", Somma::Residenti},
        {"unita_immobiliari_4_residenti", true, "NEW_Utenze_con_4_residenti", Somma::Residenti},
        {"unita_immobiliari_5_residenti", true, "NEW_Utenze_con_5_residenti", Somma::Residenti},
        {"unita_immobiliari_6_residenti", true, "NEW_Utenze_con_6_residenti", Somma::Residenti},
        {"unita_immobiliari_7_residenti", true, "NEW_Utenze_con_7_residenti", Somma::Residenti},
        {"unita_immobiliari_8_residenti_e_oltre", true, "NEW_Utenze_con_8_residenti_e_oltre", Somma::Residenti},
        {"unita_immobiliari_utenze_domestiche_non_residenti", true, "NEW_totale_unita_domestiche_non_residenti"},
        {"unita_immobiliari_non_domestiche_servizio_comune", true, "NEW_Unita_uso_comune"},
        {"unita_immobiliari_uso_artigianale_commerciale", true, "NEW_Unita_uso_art_comm", Somma::NonDomestiche},
        {"unita_immobiliari_uso_industriale", true, "NEW_Unita_uso_industriale", Somma::NonDomestiche},
        {"unita_immobiliari_uso_pubblico", true, "NEW_Unita_uso_pubblico", Somma::NonDomestiche},
        {"unita_immobiliari_uso_agricolo_zootecnico", true, "NEW_Unita_uso_agricolo", Somma::NonDomestiche},
    };
    return d;
}

// 2.5 gives 2 and 3.5 gives 4, where std::round would give 3 and 4. The rounded value must fit a
// qint32, since the cast has no defined result for a larger number or a NaN.
qint32 Arrotonda(double valore)
{
    return qint32(std::nearbyint(valore)); // the default rounding mode: a half to the even neighbour
}

QString CodiceUtenteScheda(const QString &codiceUtente)
{
    const QString c = Fuzioni::Trim(codiceUtente);
    // A code too short to split is printed as it is.
    if (c.size() < 3)
        return c;
    // The last part goes through a number, so its leading zeros vanish: "1234567" becomes
    // "1234-567" but "1234005" becomes "1234-5". A last part that is not a number prints as 0, and
    // a code of exactly three digits starts with the dash.
    return c.left(c.size() - 3) + "-" + QString::number(c.right(3).toInt());
}

QString IndirizzoScheda(const RecordLettura &l)
{
    // "Via Roma", "12", "B" and "Torino" give "Via Roma,12 B Torino". The outer trim drops the
    // blank left by an empty "barrato", so a single blank precedes the locality. The comma is
    // written even when street and number are empty.
    const QString via =
        Fuzioni::Trim(Fuzioni::Trim(l[QStringLiteral("indirizzo")]) + "," + Fuzioni::Trim(l[QStringLiteral("civico")]) +
                      " " + Fuzioni::Trim(l[QStringLiteral("barrato")]));
    return Fuzioni::Trim(via + " " + l[QStringLiteral("localita")]);
}

QString LuogoEDataScheda(const RecordLettura &l)
{
    return l[QStringLiteral("localita")] + ",  " + l[QStringLiteral("data_lettura")];
}

namespace {

// Place of one answer on a form: the question's name, then left, top and width in the units
// Documento::Testo takes. Rows that leave the width out get 5000.
struct Casella {
    const char *nome;
    int sinistra, alto, larghezza = 5000;
};

// Opens no page and sets no font: the caller must have done both. The head of the form comes from
// the reading's record, the blocks below it from the answers.
void paginaUno(stampa::Documento &d, const RisposteCensimento &r, const RecordLettura &l)
{
    d.Sfondo(schede::FileDati(QStringLiteral("modulo_t_pag1.jpg")));
    d.Testo(CodiceUtenteScheda(l[QStringLiteral("codice_utente")]), 2500, 3750);
    d.Testo(l[QStringLiteral("utente")], 7550, 3750);
    d.Testo(IndirizzoScheda(l), 3700, 4150, 7000);
    d.Testo(Fuzioni::Trim(l[QStringLiteral("matricola")]), 3000, 4550);
    d.Testo(QString::number(r.totale_unita), 8600, 4550);
    // The user's data go in the private person's block or in the company's.
    static const Casella privato[] = {{"denominazione", 2950, 5175},
                                      {"codice_fiscale_piva", 7550, 5175},
                                      {"cellulare_telefono", 1900, 5575},
                                      {"e_mail", 5450, 5575},
                                      {"comune", 1200, 5975},
                                      {"provincia", 4350, 5975},
                                      {"indirizzo", 5300, 5975},
                                      {"civico", 10150, 5975},
                                      {"cap", 1700, 6375}};
    // Only this block has the two rows of the legal representative; for a private person those
    // answers are not drawn even if present.
    static const Casella societa[] = {{"denominazione", 2350, 7375},
                                      {"codice_fiscale_piva", 8600, 7375},
                                      {"cellulare_telefono", 1900, 7765},
                                      {"e_mail", 5300, 7765},
                                      {"comune", 1500, 8165},
                                      {"provincia", 5000, 8165},
                                      {"indirizzo", 6350, 8165},
                                      {"civico", 1450, 8545},
                                      {"cap", 2500, 8545},
                                      {"rappresentante_legale", 7500, 8545, 6000},
                                      {"codice_fiscale_rappresentante_legale", 2500, 8955, 6000}};
    // One block is filled and the other stays blank. An answer that was not given draws an empty
    // text.
    if (r.flag_societa)
        for (const Casella &q : societa)
            d.Testo(r.testo(QLatin1String(q.nome)), q.sinistra, q.alto, q.larghezza);
    else
        for (const Casella &q : privato)
            d.Testo(r.testo(QLatin1String(q.nome)), q.sinistra, q.alto, q.larghezza);
    // The cross goes beside the role equal to the "qualifica" answer, case included; with any
    // other text no row is marked. "Intestatario di bolletta" puts it at 1280, 10355, and
    // ComponiScheda compares the same wording to decide on the last page, so the two must stay
    // alike.
    static const std::pair<const char *, int> ruoli[] = {{"Amministratore di condominio", 9955},
                                                         {"Intestatario di bolletta", 10355},
                                                         {"Proprietario dell'immobile", 11155}};
    for (const auto &[ruolo, alto] : ruoli)
        if (r.testo(QStringLiteral("qualifica")) == QLatin1String(ruolo))
            d.Testo(QStringLiteral("X"), 1280, alto, 6000);
}

// Unlike paginaUno it opens its own page, and it leaves the font size at 11, so the caller has to
// set its own size again afterwards.
void paginaDue(stampa::Documento &d, const RisposteCensimento &r)
{
    d.NuovaPagina();
    d.Sfondo(schede::FileDati(QStringLiteral("modulo_t_pag2.jpg")));
    d.Carattere(11);
    // An unanswered count reads as 0, so its box shows "0" instead of staying blank.
    const auto n = [&r](const char *nome) { return r.conteggio(QLatin1String(nome)); };
    // Pairs of number and top position. The array is not static like the other tables because it
    // holds the values of this one set of answers. The row at 10075 is a subtotal made here: 4
    // non-resident homes and 2 units of common use print 6.
    const std::pair<qint32, int> numeri[] = {
        {n("unita_immobiliari_1_residente"), 3800},
        {n("unita_immobiliari_2_residenti"), 4300},
        {n("unita_immobiliari_3_residenti"), 4800},
        {n("unita_immobiliari_4_residenti"), 5300},
        {n("unita_immobiliari_5_residenti"), 5800},
        {n("unita_immobiliari_6_residenti"), 6300},
        {n("unita_immobiliari_7_residenti"), 6800},
        {n("unita_immobiliari_8_residenti_e_oltre"), 7300},
        {r.totale_residenti, 7825},
        {n("unita_immobiliari_utenze_domestiche_non_residenti"), 9075},
        {n("unita_immobiliari_non_domestiche_servizio_comune"), 9575},
        {n("unita_immobiliari_utenze_domestiche_non_residenti") + n("unita_immobiliari_non_domestiche_servizio_comune"),
         10075},
        {n("unita_immobiliari_uso_artigianale_commerciale"), 11500},
        {n("unita_immobiliari_uso_industriale"), 12200},
        {n("unita_immobiliari_uso_pubblico"), 12700},
        {n("unita_immobiliari_uso_agricolo_zootecnico"), 13200},
        {r.totale_non_domestiche, 13700},
    };
    for (const auto &[numero, alto] : numeri)
        d.Testo(QString::number(numero), 9550, alto);
}

} // namespace

// Draws three pages, or four when the user is the bill's holder. The finished document stays with
// the caller, which has to save it.
void ComponiScheda(stampa::Documento &d, const RisposteCensimento &r, const RecordLettura &l, const QString &firma)
{
    d.NuovaPagina();
    d.Carattere(9);
    d.Grassetto(true);
    paginaUno(d, r, l);
    paginaDue(d, r);
    d.NuovaPagina();
    d.Carattere(9);
    d.Sfondo(schede::FileDati(QStringLiteral("modulo_t_pag3.jpg")));
    // The flag alone decides whether the signature is drawn; the path in `firma` is not checked
    // here.
    if (r.firma)
        d.Immagine(firma, 7200, 8600, 3000, 1000);
    d.Testo(LuogoEDataScheda(l), 1700, 8800);
    // The delegate's form that follows concerns this role only, so for the others the sheet ends
    // at page three.
    if (r.testo(QStringLiteral("qualifica")) != u"Intestatario di bolletta")
        return;
    d.NuovaPagina();
    d.Sfondo(schede::FileDati(QStringLiteral("modulo_autocertificazione.jpg")));
    static const Casella delegato[] = {{"nominativo_delegato", 2950, 3200},
                                       {"codice_fiscale_delegato", 6900, 3200},
                                       {"numero_documento_identita_delegato", 3450, 3600},
                                       {"luogo_nascita_delegato", 7500, 3600},
                                       {"provincia_luogo_nascita_delegato", 10200, 3600},
                                       {"data_nascita_delegato", 1950, 4000}};
    for (const Casella &q : delegato)
        d.Testo(r.testo(QLatin1String(q.nome)), q.sinistra, q.alto);
    // Place, date and signature are repeated because the delegate's form is a declaration of its
    // own.
    d.Testo(LuogoEDataScheda(l), 1800, 11500);
    if (r.firma)
        d.Immagine(firma, 7200, 11500, 3000, 1000);
}

// The code is not split here as it is on the sheet: "1234567" gives "1234567.pdf", though page one
// prints "1234-567".
QString NomeScheda(const RecordLettura &l)
{
    return Fuzioni::Trim(l[QStringLiteral("codice_utente")]) + ".pdf";
}

} // namespace esportazione::censimento
