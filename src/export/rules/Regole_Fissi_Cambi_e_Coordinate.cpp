// MELVOTANA (delimited, with its replacement sheet) and the fixed-width TELBU/TELBU_VEZE,
// SULVANO_BARI, JIV, DRULA (with the disconnection record) and PLIMBO.

#include "export/Smistamento.h"
#include "export/rules/Record_Distacco.h"
#include "export/rules/Regola_BOLVIN.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Cataloghi.h"
#include "shared/database/MySql_Localita.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/main_prg_Globali.h"

namespace esportazione::regole {

namespace {

// Completes records for six customers, where each rule edits its own copy of the layout's fields
// through a RecordDelimitato or RecordFisso built on ctx.record. Small helpers work out one
// decision each, such as a coordinate's text, the reason for a missed reading or whether place or
// meter changed, and the rules turn the result into fields. MELVOTANA must rejoin its record
// before handing it to Scheda, and DRULA may replace the whole record with a disconnection record
// and stop there. JIV alone writes its finished note back into the reading.
void melvotana(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    if (main_prg::Azienda != u"WUQ") {
        s.Set(QStringLiteral("NEW_segnalazione"), Fuzioni::GetDescrizioneSegnalazione(Tr(l[QStringLiteral("segn1")])));
    } else {
        // For WUQ the outcome is OK only with both a reading and a new serial; if either is
        // missing it is LA.
        s.Set(QStringLiteral("NEW_segnalazione"),
              !Vuoto(l[QStringLiteral("lettura")]) && !Vuoto(l[QStringLiteral("matricola_nuova")])
                  ? QStringLiteral("OK")
                  : QStringLiteral("LA"));
        s.Set(QStringLiteral("data_lettura"),
              l[QStringLiteral("data_lettura")] + QLatin1Char(' ') + l[QStringLiteral("ora_lettura")]);
    }
    s.Set(QStringLiteral("NEW_ODL_NUOVA_SIGLAMIS"), QString());
    const QString nuova = l[QStringLiteral("matricola_nuova")];
    MySql::Recordset rs;
    // DatiMagazzino fills rs through its last argument, so rs is read only after the call has
    // succeeded. Otherwise year and digits stay as they came.
    if (!nuova.isEmpty() && DatiMagazzino(nuova, -1, rs)) {
        s.Set(QStringLiteral("NEW_ODL_NUOVO_ANNOFABBRICANTE"), rs.Txt(QStringLiteral("anno")));
        s.Set(QStringLiteral("NEW_ODL_NUOVO_CIFRE_MISURATORE"), rs.Txt(QStringLiteral("cifre")));
    }
    s.Set(QStringLiteral("NEW_NOTETECNICO"), l[QStringLiteral("nota")]);
    const auto a = AttivitaLettura(l.Intero(QStringLiteral("id")));
    // The key is tested first so that a missing answer leaves the field alone; value() by itself
    // would empty it.
    if (a.contains(QStringLiteral("marca")))
        s.Set(QStringLiteral("NEW_ODL_NUOVO_CODFABRICANTE"), a.value(QStringLiteral("marca")));
    if (a.contains(QStringLiteral("lettura_nuova")))
        s.Set(QStringLiteral("NEW_ODL_LETTURAINIZIALE"), a.value(QStringLiteral("lettura_nuova")));
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
    // Scheda receives ctx.record, so it has to run after the fields have been joined.
    Scheda(ctx, QStringLiteral("sostituzioni_melvotana"), ctx.record);
}

// "dddd,xxxxxx": four digits of the degrees, a comma, six characters of the decimals.
std::optional<QString> coordinataTelbu(const QString &valore)
{
    const QString t = Tr(valore);
    // No coordinate is a valid case and ships as zeros. A text without a comma, such as "45.12",
    // returns nothing, and the caller reports it.
    if (t.isEmpty())
        return QStringLiteral("0000,000000");
    const qsizetype virgola = t.indexOf(QLatin1Char(','));
    if (virgola < 0)
        return std::nullopt;
    // "45,1234567" becomes "0045,123456": the degrees are filled to four digits and decimals after
    // the sixth are cut, not rounded.
    return Riempi(t.left(virgola), "N", 4) + QLatin1Char(',') + Riempi(t.mid(virgola + 1, 6), "SD", 6);
}

void telbu(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    if (l[QStringLiteral("segn1")].isEmpty())
        r.Inserisci(QStringLiteral("segn1"), QStringLiteral("00"));
    r.Inserisci(QStringLiteral("NEW_forza"),
                l[QStringLiteral("flag")] == u"L" ? QStringLiteral(" ") : QStringLiteral("F"));
    r.Inserisci(QStringLiteral("NEW_progvol"), QStringLiteral("00 "));
    // The coordinates are handled one at a time, so a bad latitude is reported while the longitude
    // is still written.
    for (const char *c : {"latitudine", "longitudine"}) {
        if (const auto v = coordinataTelbu(l[QLatin1String(c)]))
            r.Inserisci(QLatin1String(c), *v);
        else
            ValoreNonUsabile(ctx, QLatin1String(c), l[QLatin1String(c)]);
    }
    const qint64 classe = l.Intero(QStringLiteral("classe")), nuova = l.Intero(QStringLiteral("classe_nuova"));
    // With neither class known the field gets zeros and the rule ends. The class is the last field
    // handled; a step added below this point would be skipped for such readings.
    if (classe <= 0 && nuova <= 0) {
        r.Inserisci(QStringLiteral("classe"), QStringLiteral("0000"));
        return;
    }
    // Is positive in every case, thanks to the check above: old 3 and new 5 give 5, old 3 and new
    // 0 give 3, old 0 and new 4 give 4.
    const qint64 scelta = nuova > 0 && nuova != classe ? nuova : classe;
    const QString testo =
        MySql::TrascodificaCatalogo(QStringLiteral("classe"), QString::number(scelta), QStringLiteral("<"),
                                    int(l.Intero(QStringLiteral("Appalto_id"))), QString());
    // A class "G4" ships as "0004".
    r.Inserisci(QStringLiteral("classe"), Riempi(QString(testo).remove(QLatin1Char('G')), "N", 4));
}

// Ties a place description to its custody code and its one-letter position. The descriptions are
// in capitals and are compared for equality, so the text looked up must be in capitals too.
struct LuogoSulvano {
    const char *testo, *custodia, *collocazione;
};

// Changes nota as well as setting the two codes. The search is case-sensitive, so the caller
// passes the note in capitals.
void motivoSulvano(QString &nota, QString &motivo, QString &ulteriore)
{
    static const struct {
        const char *testo, *motivo, *ulteriore;
    } motivi[] = {{"CAUSE DI FORZA MAGGIORE", "11101", "101"},
                  {"ASSENZA CLIENTE FINALE", "11102", "201"},
                  {"DINIEGO ALL'ACCESSO", "11102", "202"},
                  {"IMPEDIMENTO TEMPORANEO", "11102", "203"},
                  {"MALFUNZIONAMENTO/NECESSITA INT. TECNICO", "11103", "301"}};
    // Spaces of the full field width are the result when no phrase is found.
    motivo = Spazi(5);
    ulteriore = Spazi(3);
    // The loop does not stop at the first match, so with two phrases in the note the later table
    // row supplies the codes. "ASSENZA CLIENTE FINALE - CANE" gives 11102 and 201 and leaves "
    // CANE"; a phrase not followed by " -" stays in the note.
    for (const auto &m : motivi)
        if (nota.contains(QLatin1String(m.testo))) {
            motivo = QLatin1String(m.motivo);
            ulteriore = QLatin1String(m.ulteriore);
            nota.remove(QLatin1String(m.testo) + QStringLiteral(" -"));
        }
}

void sulvanoBari(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    const QString segn1 = l[QStringLiteral("segn1")], extra = l[QStringLiteral("extra")];
    // p collects the note through the whole rule and is written near the end, after the reason
    // phrases are removed and the new serial is added.
    QString p = l[QStringLiteral("nota")].toUpper();
    if (segn1 == u"09")
        p = Tr(p + " LETTURA UTENTE");
    r.Inserisci(QStringLiteral("NEW_codice_errore"), QStringLiteral("0"));
    // The last two characters of the terminal behind a 6: terminal 15 gives 615, filled to eight.
    r.Inserisci(QStringLiteral("terminale"),
                Riempi("6" + Riempi(Tr(l[QStringLiteral("terminale")].right(2)), "N", 2), "N", 8));
    r.Inserisci(QStringLiteral("NEW_codice_fornitura"), QStringLiteral("3  "));
    const qint64 luogo = l.Intero(QStringLiteral("locazione_nuova"));
    const QString testo =
        luogo > 0
            ? MySql::Get_locazione_codificata(ctx.appaltoId, QString::number(luogo), QStringLiteral("<")).toUpper()
            : QString();
    static const LuogoSulvano luoghi[] = {
        {"SINGOLO - CUSTODITO", "0001", "S"},      {"SINGOLO - NON CUSTODITO", "0002", "S"},
        {"SINGOLO - INTERNO", "0003", "S"},        {"BATTERIA - CUSTODITO", "0001", "B"},
        {"BATTERIA - NON CUSTODITO", "0002", "B"}, {"BATTERIA - INTERNO", "0003", "B"}};
    // The values sent by the customer are the starting point; they are replaced only when the new
    // place matches a table row exactly.
    QString custodia = Car(extra, 5, 4), collocazione = Car(extra, 78, 1);
    for (const LuogoSulvano &x : luoghi)
        if (testo == QLatin1String(x.testo)) {
            custodia = QLatin1String(x.custodia);
            collocazione = QLatin1String(x.collocazione);
        }
    r.Inserisci(QStringLiteral("NEW_custodia"), custodia);
    r.Inserisci(QStringLiteral("NEW_collocazione"), collocazione);
    // A new accessibility stays as the layout wrote it. Without one, the known value is
    // translated, P becoming M, with a space for a value outside the table.
    if (Vuoto(l[QStringLiteral("acc_nuova")])) {
        static const Conversione accessi[] = {{"A", "A"}, {"P", "M"}, {"N", "N"}};
        r.Inserisci(QStringLiteral("acc_nuova"), Converti(accessi, l[QStringLiteral("ACC")].toUpper(), Spazi(1)));
    }
    QString motivo, ulteriore;
    // Runs before the serial is appended, and motivo is needed again at the end for the corrector.
    motivoSulvano(p, motivo, ulteriore);
    r.Inserisci(QStringLiteral("NEW_codice_motivo_mancata_lettura"), motivo);
    r.Inserisci(QStringLiteral("NEW_ulteriore_motivo_mancata_lettura"), ulteriore);
    r.Inserisci(QStringLiteral("NEW_flag_emessa_cartolina"),
                segn1 == u"10" ? QStringLiteral("S") : QStringLiteral("N"));
    // Codes 10 and 09 ship as flags, so their code field is blanked. The local segn1 keeps the
    // original value, which the tests below still depend on.
    if (segn1 == u"10")
        r.Inserisci(QStringLiteral("segn1"), Spazi(2));
    r.Inserisci(QStringLiteral("NEW_flag_emessa_cartolina_correttore"), QStringLiteral("N"));
    r.Inserisci(QStringLiteral("NEW_flag_modalita_alternativa"),
                segn1 == u"09" ? QStringLiteral("S") : QStringLiteral("N"));
    if (segn1 == u"09")
        r.Inserisci(QStringLiteral("segn1"), Spazi(2));
    // With no reading and one of these codes, any new serials are withheld and their fields filled
    // with spaces. The corrector's field is touched here only if the reading has a corrector.
    if (Vuoto(l[QStringLiteral("lettura")]) && InElenco(QStringLiteral("|01|08|10|"), segn1)) {
        r.Inserisci(QStringLiteral("NEW_nuova_matricola_misuratore"), Spazi(20));
        if (!l[QStringLiteral("Matricola_Correttore")].isEmpty())
            r.Inserisci(QStringLiteral("NEW_nuova_matricola_correttore"), Spazi(20));
    } else {
        const QString nuova = Tr(l[QStringLiteral("matricola_nuova")]);
        r.Inserisci(QStringLiteral("NEW_nuova_matricola_misuratore"), Riempi(nuova, "SD", 20));
        // The note mentions the new serial only if it differs from the one on file; the dedicated
        // field is filled either way.
        if (!nuova.isEmpty() && nuova != Tr(l[QStringLiteral("matricola")]))
            p = Tr(p + " NUOVA MATR: " + nuova);
        const QString correttore = Tr(l[QStringLiteral("matricola_correttore_nuova")]);
        r.Inserisci(QStringLiteral("NEW_nuova_matricola_correttore"),
                    correttore.isEmpty() ? Spazi(20) : Riempi(correttore, "SD", 20));
    }
    r.Inserisci(QStringLiteral("nota"), p);
    // A corrector without a corrected reading needs a reason: the meter's own when the meter was
    // not read either, otherwise 11103.
    if (!l[QStringLiteral("Matricola_Correttore")].isEmpty() && l[QStringLiteral("Lettura_Corretta")].isEmpty())
        r.Inserisci(QStringLiteral("NEW_codice_motivo_cartolina_correttore"),
                    l[QStringLiteral("lettura")].isEmpty() ? motivo : QStringLiteral("11103"));
}

void jiv(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    QString nota = l[QStringLiteral("nota")];
    if (!Vuoto(nota))
        nota = "[NOTA: " + nota + "]";
    const QString segn1 = Tr(l[QStringLiteral("segn1")]);
    const bool letta = !Vuoto(l[QStringLiteral("lettura")]);
    const QString descrizione = Fuzioni::GetDescrizioneSegnalazione(segn1);
    // Each row holds a condition, a label and a value. The signal belongs in the note only if
    // there is a reading; without one it goes to NEW_let_motivo.
    const struct {
        bool vale;
        const char *etichetta;
        QString valore;
    } pezzi[] = {
        {letta && !segn1.isEmpty() && segn1 != u"0", "[SEGNALAZIONE: ", descrizione},
        {!Vuoto(l[QStringLiteral("cifre_nuove")]), "[NUOVE_CIFRE: ", l[QStringLiteral("cifre_nuove")]},
        {!Vuoto(l[QStringLiteral("matricola_nuova")]), "[NUOVA_MATRICOLA: ", l[QStringLiteral("matricola_nuova")]},
        {!Vuoto(l[QStringLiteral("ubicazione_nuova")]), "[UBICAZIONE: ", l[QStringLiteral("ubicazione_nuova")]},
        {!Vuoto(l[QStringLiteral("note_nuove")]), "[NOTE CONTATORE: ", l[QStringLiteral("note_nuove")]}};
    // Each piece is put in front, so the note runs in reverse table order. Note X, new digits 6
    // and new serial 77 give "[NUOVA_MATRICOLA: 77][NUOVE_CIFRE: 6][NOTA: X]".
    for (const auto &p : pezzi)
        if (p.vale)
            nota = QLatin1String(p.etichetta) + p.valore + QLatin1Char(']') + nota;
    if (!letta && segn1 != u"0")
        r.Inserisci(QStringLiteral("NEW_let_motivo"), "[SEGNALAZIONE: " + descrizione + "]");
    // Stored in the reading too, so that reading and record hold the same note.
    l.Imposta(QStringLiteral("nota"), nota);
    r.Inserisci(QStringLiteral("nota"), nota);
    // The stem of the photo names looks like 0000001234_05_20240315_101500: user code, two
    // characters of extra, date and time.
    const QString base = Riempi(l[QStringLiteral("codice_utente")], "N", 10) + QLatin1Char('_') +
                         Riempi(Car(l[QStringLiteral("extra")], 42, 2), "N", 2) + QLatin1Char('_') +
                         FormatoData(l[QStringLiteral("data_lettura")], QStringLiteral("yyyyMMdd")) + QLatin1Char('_') +
                         FormatoOra(l[QStringLiteral("ora_lettura")], QStringLiteral("HHmmss"));
    r.Inserisci(QStringLiteral("NEW_nome_foto"), Costruisci_nomi_foto_bolvin(l, base));
    r.Inserisci(QStringLiteral("latitudine"), ConPunto(l[QStringLiteral("latitudine")]));
    r.Inserisci(QStringLiteral("longitudine"), Riempi(ConPunto(l[QStringLiteral("longitudine")]), "SD", 12));
}

bool luogoCambiatoDrula(const RecordLettura &l)
{
    // An accessibility counts as a change only if it was entered and differs from the known one;
    // an empty one means it was not touched.
    const QString acc = Tr(l[QStringLiteral("acc_nuova")]);
    return !Vuoto(l[QStringLiteral("indirizzo_nuovo")]) || l.Intero(QStringLiteral("locazione_nuova")) > 0 ||
           !Vuoto(l[QStringLiteral("Civico_Nuovo")]) || (!acc.isEmpty() && acc != Tr(l[QStringLiteral("ACC")]));
}

bool contatoreCambiatoDrula(const RecordLettura &l)
{
    const QString cifre = l[QStringLiteral("cifre_nuove")];
    // Digits are compared as numbers, so "05" against "5" is no change, and an empty or "0" entry
    // is not taken as a new value. New meter notes count as a change by themselves.
    return !l[QStringLiteral("note_nuove")].isEmpty() ||
           (Fuzioni::ValoreIniziale(l[QStringLiteral("CIFRE")]) != Fuzioni::ValoreIniziale(cifre) && cifre != u"0" &&
            !cifre.isEmpty());
}

void drula(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    // Worked out before the branch because both kinds of record need the two results.
    const bool luogo = luogoCambiatoDrula(l), contatore = contatoreCambiatoDrula(l);
    // A disconnection replaces the entire record, so none of the marks or the brand below apply to
    // it.
    if (l[QStringLiteral("utente")] == u"STACCO") {
        ctx.record = RecordDistacco(l, luogo, contatore);
        return;
    }
    RecordFisso r(ctx.record, ctx.tracciato);
    if (l[QStringLiteral("segn1")] == u"1")
        r.Inserisci(QStringLiteral("segn1"), Spazi(2));
    if (!l[QStringLiteral("nota")].isEmpty())
        r.Inserisci(QStringLiteral("NEW_RecordTipoU"), QStringLiteral("*"));
    if (luogo)
        r.Inserisci(QStringLiteral("NEW_RecordTipoE"), QStringLiteral("*"));
    if (contatore)
        r.Inserisci(QStringLiteral("NEW_RecordTipoC"), QStringLiteral("*"));
    if (!l[QStringLiteral("matricola_nuova")].isEmpty())
        r.Inserisci(QStringLiteral("NEW_RecordTipoA"), QStringLiteral("*"));
    const QString marca = l[QStringLiteral("marca")], nuova = l[QStringLiteral("marca_nuova")];
    // The new brand is used only if it differs and is neither blank, 0 nor 999: known brand 12
    // with new 999 still ships the code of 12.
    const QString scelta = nuova != marca && !Vuoto(nuova) && Tr(nuova) != u"0" && Tr(nuova) != u"999" ? nuova : marca;
    r.Inserisci(
        QStringLiteral("NEW_marca"),
        Riempi(MySql::TrascodificaCatalogo(QStringLiteral("marca"), scelta, QStringLiteral("<"),
                                           int(l.Intero(QStringLiteral("Appalto_id"))), QStringLiteral("CODICE")),
               "SS", 3));
}

void plimbo(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    const QString flag = l[QStringLiteral("flag")];
    // Flag G takes precedence over the presence of a reading; after that a reading gives L and its
    // absence N.
    r.Inserisci(QStringLiteral("NEW_TipoLettura"), flag == u"G"                              ? QStringLiteral("G")
                                                   : !l[QStringLiteral("lettura")].isEmpty() ? QStringLiteral("L")
                                                                                             : QStringLiteral("N"));
    if (l[QStringLiteral("segn1")] == u"A0")
        r.Inserisci(QStringLiteral("segn1"), QStringLiteral("000"));
    static const Conversione anomalie[] = {{"A", "MAGGIORE"}, {"B", "MINORE"}, {"I", "NEGATIVO"}};
    // An empty result doubles as the sign that the flag stands for no anomaly, and both fields
    // below depend on it.
    const QString tipo = Converti(anomalie, flag, QString());
    r.Inserisci(QStringLiteral("NEW_LETTURA_ANOMALA"), tipo.isEmpty() ? QStringLiteral("N") : QStringLiteral("S"));
    r.Inserisci(QStringLiteral("NEW_TIPO_ANOMALIA"), tipo.isEmpty() ? Spazi(10) : tipo);
    QString lat = Spazi(9), lon = Spazi(9);
    const QString tLat = Tr(l[QStringLiteral("latitudine")]), tLon = Tr(l[QStringLiteral("longitudine")]);
    // Coordinates ship only if the customer's extra field asks for them with S, in either case,
    // and both are numeric. A latitude of "0" or "-1,0" counts as no position.
    if (Car(l[QStringLiteral("extra")], 23, 1).toUpper() == u"S" && Numerico(tLat) && Numerico(tLon) && tLat != u"0" &&
        tLat != u"-1,0") {
        // The final true makes leftJustified cut as well as pad, so "45,123456789" is reduced to
        // its first nine characters.
        lat = ConPunto(tLat.leftJustified(9, QLatin1Char(' '), true));
        lon = ConPunto(tLon.leftJustified(9, QLatin1Char(' '), true));
        // Measures the original texts, not the padded ones. If either is shorter than eight
        // characters, both are blanked, so half a position is never shipped.
        if (tLat.size() < 8 || tLon.size() < 8)
            lat = lon = Spazi(9);
    }
    r.Inserisci(QStringLiteral("NEW_latitudine"), lat);
    r.Inserisci(QStringLiteral("NEW_longitudine"), lon);
    // Counts the photos returned by FotoPresenti, giving 0 when that list is empty.
    r.Inserisci(QStringLiteral("NEW_NUMERO_FOTO"), QString::number(FotoPresenti(l).size()));
}

} // namespace

// Links each lookup key to its rule. The rules are local to this source, so one left out of the
// list could not be reached from elsewhere.
void RegistraFissi_Cambi_e_Coordinate(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_MELVOTANA"), melvotana);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_TELBU"), telbu);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_SULVANO_BARI"), sulvanoBari);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_JIV"), jiv);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_DRULA"), drula);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_PLIMBO"), plimbo);
}

} // namespace esportazione::regole
