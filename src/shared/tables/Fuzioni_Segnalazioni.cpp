/*
 * Keeps one client's catalogue of segnalazioni in memory and derives descriptions, priorities,
 * quoted code lists and SQL conditions from it. The rows start at index 1 of TabellaSegnalazioni;
 * entry 0 is a header with the row count in codice and the key of the loaded catalogue in
 * Descrizione. CaricaSegnalazioni fills both. Look-ups by code search whatever is loaded, so the
 * right client must be loaded before them, and the functions that build lists or conditions may
 * replace the catalogue.
 */
#include "shared/tables/Fuzioni_Segnalazioni.h"

#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Colonne.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

namespace Fuzioni {

namespace {

using colonne::Campo;
using colonne::Tipo;
using R = RecordSegnalazione;

// priorita_out is read as NumeroDaTesto, so a Null there makes the whole load fail, while a Null
// flag_cartolina simply gives false.
const Campo<R> campiSegnalazione[] = {
    {"codice", &R::codice},
    {"Descrizione", &R::Descrizione},
    {"g", &R::g},
    {"e", &R::e},
    {"a", &R::a},
    {"T", &R::T},
    {"flag_cartolina", &R::flag_cartolina},
    {"flag_causa", &R::flag_causa},
    {"flag_cifre", &R::flag_cifre},
    {"flag_civico", &R::flag_civico},
    {"flag_foto", &R::flag_foto},
    {"flag_indirizzo", &R::flag_indirizzo},
    {"flag_lettura", &R::flag_lettura},
    {"Flag_NON_Lettura", &R::Flag_NON_Lettura},
    {"flag_matricola", &R::flag_matricola},
    {"flag_nota", &R::flag_nota},
    {"flag_ubicazione", &R::flag_ubicazione},
    {"flag_no_autolettura", &R::flag_no_autolettura},
    {"flag_autolettura", &R::flag_autolettura},
    {"flag_A", &R::flag_A},
    {"flag_N", &R::flag_N},
    {"flag_P", &R::flag_P},
    {"flag_AccNoLet", &R::flag_AccNoLet},
    {"lettura_in_note", &R::lettura_in_note},
    {"cifre_in_note", &R::cifre_in_note},
    {"indirizzo_in_note", &R::indirizzo_in_note},
    {"civico_in_note", &R::civico_in_note},
    {"matricola_in_note", &R::matricola_in_note},
    {"Flag_consumo", &R::Flag_consumo},
    {"priorita_out", &R::priorita_out, Tipo::NumeroDaTesto},
    {"lettura_a_zero", &R::lettura_a_zero},
};

// Empties the table; `chiave` is recorded as the loaded catalogue (empty: none).
void svuota(const QString &chiave)
{
    // The count "0" makes searches find nothing. An empty key equals no client's key, since those
    // contain a hyphen, so the next CaricaSegnalazioni queries again.
    TabellaSegnalazioni.fill(RecordSegnalazione{});
    TabellaSegnalazioni[0].codice = "0";
    TabellaSegnalazioni[0].Descrizione = chiave;
}

// The first loaded entry that `uguale` accepts; nullptr when none does.
template <class F> const RecordSegnalazione *cerca(F uguale)
{
    // Starting at 1 keeps out the header, whose codice is the count: with 12 rows loaded, a search
    // for code "12" would otherwise stop at entry 0.
    const int n = NumeroSegnalazioni();
    for (int i = 1; i <= n; ++i)
        if (uguale(TabellaSegnalazioni[size_t(i)]))
            return &TabellaSegnalazioni[size_t(i)];
    return nullptr;
}

// The quoted codes of the client of `appalto` that have `flag`; false when its catalogue could not be loaded.
platform::Outcome codiciConFlag(const RecordAppalto &appalto, bool RecordSegnalazione::*flag, QString &out)
{
    out.clear();
    if (!PARAMETRIZZAZIONI_ENTI::CaricaSegnalazioni(appalto.ente_id, main_prg::Sede_id))
        return false;
    QStringList codici;
    const int n = NumeroSegnalazioni();
    for (int i = 1; i <= n; ++i)
        if (TabellaSegnalazioni[size_t(i)].*flag)
            codici << TraApici(TabellaSegnalazioni[size_t(i)].codice);
    // A loaded catalogue without a flagged code gives true and an empty text, which is how it
    // differs from a failed load.
    out = codici.join(',');
    return true;
}

// The same for the open work order's client; empty when none is open.
QString codiciDellaLavorazione(bool RecordSegnalazione::*flag)
{
    if (Trim(main_prg::AppaltoCorrente).isEmpty() || !IsNumeric(main_prg::LavorazioneCorrente))
        return {};
    const RecordAppalto *appalto = AppaltoDaId(main_prg::AppaltoCorrente);
    QString codici;
    if (appalto && !codiciConFlag(*appalto, flag, codici))
        main_prg::ScriviLog("### Codici delle segnalazioni dell'appalto " + main_prg::AppaltoCorrente + " non letti");
    return codici;
}

} // namespace

bool LeggiSegnalazione(const MySql::Recordset &rs, RecordSegnalazione &voce, QString &errore)
{
    return colonne::LeggiTutti(rs, campiSegnalazione, voce, errore);
}

int NumeroSegnalazioni()
{
    qint64 n = 0;
    // The upper limit is the table's last index, so callers can loop up to the count without
    // leaving the array.
    if (!colonne::Intero(TabellaSegnalazioni[0].codice, 0, qint64(TabellaSegnalazioni.size()) - 1, n))
        return 0;
    return int(n);
}

QString GetDescrizioneSegnalazione(const QString &codice)
{
    const QString t = Trim(codice);
    if (t.isEmpty() || t == "0")
        return {};
    const RecordSegnalazione *s = cerca([&](const RecordSegnalazione &r) { return r.codice == codice; });
    return s ? s->Descrizione : QString();
}

QString GetPrioritaSegnalazione(const QString &codice)
{
    if (Trim(codice).isEmpty())
        return "999";
    const RecordSegnalazione *s = cerca([&](const RecordSegnalazione &r) { return r.codice == codice; });
    return s ? QString::number(s->priorita_out) : QStringLiteral("999");
}

QString GetSegnalazioneDaFlagConsumo(const QString &flag)
{
    if (Trim(flag).isEmpty())
        return {};
    // The match is by contained text and case-sensitive: "B" finds an entry whose Flag_consumo is
    // "AB". Among several matches the first in `ordine` wins.
    const RecordSegnalazione *s = cerca([&](const RecordSegnalazione &r) { return r.Flag_consumo.contains(flag); });
    return s ? s->codice : QString();
}

QString GetSegnalazioniCartolina()
{
    return codiciDellaLavorazione(&RecordSegnalazione::flag_cartolina);
}

QString GetSegnalazioniMatricola()
{
    return codiciDellaLavorazione(&RecordSegnalazione::flag_matricola);
}

platform::Outcome SegnalazioniCartolinaAppalto(int appaltoId, QString &codici)
{
    codici.clear();
    const RecordAppalto *appalto = AppaltoDaId(appaltoId);
    return appalto && codiciConFlag(*appalto, &RecordSegnalazione::flag_cartolina, codici);
}

} // namespace Fuzioni

namespace PARAMETRIZZAZIONI_ENTI {

using namespace Fuzioni;

namespace {

const QString ContestoCaricamento = QStringLiteral("nel caricare le segnalazioni sull'edita lettura");

void erroreCaricamento(const QString &descrizione)
{
    // Drops the rows stored before the failure, so no search sees half a catalogue and the next
    // call tries again.
    svuota({});
    MySql::ScriviErrore(ContestoCaricamento, descrizione);
}

} // namespace

void SvuotaSegnalazioni()
{
    svuota({});
}

platform::Outcome CaricaSegnalazioni(qint16 ente, const QString &sede)
{
    // Client 5 and office "2" give the key "5-2". It is stored only after the rows have been read
    // to the end, so a match means a complete catalogue.
    const QString chiave = QString::number(ente) + "-" + sede;
    if (TabellaSegnalazioni[0].Descrizione == chiave)
        return true;
    // Each return from here on is preceded by CursoreAttesa(true); a new exit has to do the same.
    CursoreAttesa(false);
    svuota({});
    const QString sedeCorrente = Trim(main_prg::Sede_id);
    if (!IsIntero(sedeCorrente)) {
        erroreCaricamento(colonne::ErroreTipo);
        CursoreAttesa(true);
        return false;
    }
    const QString sql = "select * from segnalazioni where ente_id=? and sede_id=? order by ordine";
    const QVariantList parametri{ente, sedeCorrente.toLongLong()};
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, sql, parametri, ContestoCaricamento)) {
        svuota({});
        CursoreAttesa(true);
        return false;
    }
    if (rs.Eof()) {
        // A client without rows is a valid result: its key is stored with count 0, so repeated
        // calls neither query nor log again.
        svuota(chiave);
        main_prg::ScriviLog("!!! Non si sono trovate segnalazioni per l'ente=" + QString::number(ente) +
                            ", la sede=" + sede);
        // Two ids, no secret: the line shows the statement as the server ran it.
        QString eseguita;
        MySql::SostituisciParametri(sql, parametri, eseguita);
        main_prg::ScriviLog("Query che ha restituito un isieme vuoto: " + eseguita);
        CursoreAttesa(true);
        return true;
    }
    int n = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        QString errore;
        // n is raised before the check because rows start at 1; the table therefore takes size() -
        // 1 rows, and one more empties it and fails.
        if (++n >= int(TabellaSegnalazioni.size())) {
            erroreCaricamento(colonne::ErroreIndice);
            CursoreAttesa(true);
            return false;
        }
        if (!LeggiSegnalazione(rs, TabellaSegnalazioni[size_t(n)], errore)) {
            erroreCaricamento(errore);
            CursoreAttesa(true);
            return false;
        }
    }
    rs.Close();
    TabellaSegnalazioni[0].codice = QString::number(n);
    TabellaSegnalazioni[0].Descrizione = chiave;
    CursoreAttesa(true);
    return true;
}

namespace {

// The codes of the loaded catalogue that enter (and that are kept out of) an outcome class.
void listeDellaClasse(const QString &classe, QStringList &inclusi, QStringList &esclusi)
{
    const int n = NumeroSegnalazioni();
    for (int i = 1; i <= n; ++i) {
        const RecordSegnalazione &s = TabellaSegnalazioni[size_t(i)];
        const QString codice = TraApici(s.codice);
        if (classe == "LETTE" && s.flag_lettura)
            inclusi << codice;
        else if (classe == "CARTOLINE" && s.flag_cartolina)
            inclusi << codice;
        else if (classe == "IMPOSSIBILI") {
            // A code with both flags goes only to the excluded list, so a card code never counts
            // as IMPOSSIBILI. A class name not tested here leaves both lists empty.
            if (s.Flag_NON_Lettura && !s.flag_cartolina)
                inclusi << codice;
            if (s.flag_cartolina)
                esclusi << codice;
        }
    }
}

QString inTreCampi(const QString &lista, const QString &negazione, const QString &unione)
{
    // The list '1','2' gives a test of segn1 in ('1','2'), then the same for segn2 and segn3. Null
    // is replaced by a text because in SQL a negated test on null is not true, and rows with an
    // unused field would drop out.
    QStringList parti;
    for (const char *campo : {"segn1", "segn2", "segn3"})
        parti << negazione + "if(" + campo + " is null, '', " + campo + ") in (" + lista + ")";
    return parti.join(unione);
}

QString chiudi(const QString &condizione, qint16 n)
{
    // 1=2 holds for no row, so a class without codes selects nothing. Otherwise the parenthesis
    // closes the one getQueryEsiti opens before the first client.
    if (Trim(condizione).isEmpty())
        return "1=2";
    return n > 0 ? condizione + ")" : condizione;
}

} // namespace

QString getQueryEsiti(qint16 appalto, const QString &classe, const QString &enti, qint16 n)
{
    const QStringList ids = enti.split(',');
    QString condizione;
    for (int i = 0; i < n; ++i) {
        // Filled by Intero inside the checks below, whose limit of 32767 makes the cast to qint16
        // exact. Each client's load replaces the catalogue in memory.
        qint64 id = 0;
        QString errore;
        if (i >= ids.size())
            errore = colonne::ErroreIndice;
        else if (!IsIntero(ids[i]) || !colonne::Intero(ids[i], 0, 32767, id, &errore))
            errore = errore.isEmpty() ? colonne::ErroreTipo : errore;
        else if (!CaricaSegnalazioni(qint16(id), main_prg::Sede_id))
            errore = "segnalazioni dell'ente " + ids[i] + " non lette";
        // Clients handled before the error stay in the condition; an error on the first one gives
        // 1=2.
        if (!errore.isEmpty()) {
            main_prg::ScriviLog("### Errore nella funzione getQueryEsiti per l'appalto " + QString::number(appalto) +
                                " sul parametro " + classe + " [ " + errore + " ]");
            return chiudi(condizione, n);
        }
        QStringList inclusi, esclusi;
        listeDellaClasse(classe, inclusi, esclusi);
        if (inclusi.isEmpty())
            break; // this client and the ones after it stay out of the condition
        const QString ente = QString::number(id);
        if (condizione.isEmpty())
            condizione = " (";
        // For ids 3 and 7, with A and B as their field tests, the result is ( ((A) and
        // codice_ente=3) or ((B) and codice_ente=7)). The exclusions are joined with "and", which
        // binds tighter than "or", so they restrict only their own client.
        condizione += (i == 0 || n < 2) ? " ((" : " or ((";
        condizione += inTreCampi(inclusi.join(','), "", " or ") + ") and codice_ente=" + ente + ")";
        if (!esclusi.isEmpty())
            condizione +=
                " and ((" + inTreCampi(esclusi.join(','), "not ", " and ") + ") and codice_ente=" + ente + ")";
    }
    return chiudi(condizione, n);
}

} // namespace PARAMETRIZZAZIONI_ENTI

namespace main_prg {

qint16 GetIndiceSegn(const QString &codice, const QString &)
{
    // Removing the quotes lets a code from a quoted SQL list be found. The result 0 means not
    // found and is also the header's index, so test it before indexing.
    const QString cercato = QString(codice).remove('\'');
    const int n = Fuzioni::NumeroSegnalazioni();
    for (int i = 1; i <= n; ++i)
        if (Fuzioni::TabellaSegnalazioni[size_t(i)].codice == cercato)
            return qint16(i);
    return 0;
}

qint16 TrovaIndiceSegn(const QString &codice)
{
    const int n = Fuzioni::NumeroSegnalazioni();
    for (int i = 1; i <= n; ++i)
        if (Fuzioni::TabellaSegnalazioni[size_t(i)].codice == codice)
            return qint16(i);
    return 0;
}

} // namespace main_prg
