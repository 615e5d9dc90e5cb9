/*
 * Holds the table of a reading's columns, each with its kind, its phase number and whether it may
 * be absent, and checks records against it. The table is matched to a result set once per thread;
 * ControllaLettura then tests only the numeric columns of each record and returns the first fault.
 * The two text functions turn that fault into messages, where the phase number and column name
 * tell the place. TipoColonna answers from the same table, so a change there reaches both uses.
 */
#include "export/records/Campi_Lettura.h"

#include "export/records/Record_Lettura.h"
#include "shared/text/Fuzioni_Numeri.h"

#include <QHash>

namespace esportazione {

namespace {

using T = TipoCampo;

// Accepts one leading sign and then at least one digit from 0 to 9; an empty text, a sign alone,
// spaces and decimal marks fail.
bool intero(QStringView v)
{
    qsizetype i = !v.isEmpty() && (v[0] == u'-' || v[0] == u'+') ? 1 : 0;
    if (i >= v.size())
        return false;
    for (; i < v.size(); ++i)
        if (v[i] < u'0' || v[i] > u'9')
            return false;
    return true;
}

// Why a value does not convert to its kind; empty when it does. An empty value is a Null.
QString nonConvertibile(const QString &v, TipoCampo tipo)
{
    if (v.isEmpty())
        return {};
    switch (tipo) {
    case T::Intero:
        // The length includes the sign: 19 digits pass without one, but only 18 with one.
        return intero(v) && v.size() <= 19 ? QString() : "il valore [" + v + "] non è un numero intero";
    case T::Byte:
        // The limit of four characters, tested first, keeps toInt well within range. "255", "+255"
        // and "0255" pass; "256", "-1" and "00255" do not.
        return intero(v) && v.size() <= 4 && v.toInt() >= 0 && v.toInt() <= 255
                   ? QString()
                   : "il valore [" + v + "] non è un numero da 0 a 255";
    case T::Numero:
        return Fuzioni::IsNumeric(v) ? QString() : "il valore [" + v + "] non è un numero";
    // Text, coordinates and the Zero kind are accepted with whatever value they hold.
    default:
        return {};
    }
}

// Where the fields of one result set sit: resolved once for it.
struct Posti {
    // 0 marks a cache not yet filled, so the check relies on result sets having another number.
    quint64 serie = 0;
    // The pointers lead into the static table, which is not changed once built, so they stay valid
    // between calls.
    std::vector<std::pair<int, const CampoLettura *>> numerici; // position, field
    const CampoLettura *mancante = nullptr;                     // the first guarded field it lacks
};

// Consecutive records of one result set reuse the positions found for the first; a different
// Serie() rebuilds them. The reference is to the thread's single cache, so a later call for
// another result set overwrites what it shows.
const Posti &posti(const ColonneRisultato &c)
{
    thread_local Posti p;
    if (p.serie == c.Serie())
        return p;
    p = {};
    p.serie = c.Serie();
    for (const CampoLettura &f : CampiLettura()) {
        const int i = c.Indice(QLatin1String(f.nome));
        if (i < 0) {
            // Only the first missing column in table order is kept, which is enough to stop the
            // run.
            if (!f.tollerato && !p.mancante)
                p.mancante = &f;
        } else if (f.tipo == T::Intero || f.tipo == T::Byte || f.tipo == T::Numero) {
            // A tolerated numeric column, such as progressivo_istruzione, is not checked even when
            // it is present.
            if (!f.tollerato)
                p.numerici.emplace_back(i, &f);
        }
    }
    return p;
}

} // namespace

// Built once, at the first call. The names must stay in lower case for TipoColonna, and their
// order decides which fault is reported first. A field added in the middle takes a phase from the
// counter and shifts all those after it, changing the numbers in the messages.
const std::vector<CampoLettura> &CampiLettura()
{
    static const std::vector<CampoLettura> campi = [] {
        std::vector<CampoLettura> v = {
            {"id", T::Intero, 0},
            {"extra", T::Testo, 1},
            {"lavorazione_id", T::Intero, 2},
            {"appalto_id", T::Intero, 3},
            {"chiave_univoca", T::Testo, 4},
            {"progressivo", T::Intero, 5},
            {"sequenza", T::Intero, 6},
            {"stato", T::Testo, 7},
            {"carico", T::Intero, 8},
            {"terminale", T::Intero, 9},
            {"pdr", T::Numero, 10},
            {"zona", T::Intero, 11},
            {"libro", T::Intero, 12},
            {"pagina", T::Intero, 13},
            {"codice_utente", T::Numero, 14},
            {"utente", T::Testo, 15},
            {"ordine_vie", T::Intero, 16},
            {"ordine_civici", T::Intero, 17},
            {"ordine_utenti", T::Intero, 18},
        };
        // Goes on from ordine_utenti at 18: toponomastica gets 19, provincia 29 and progmis 30.
        int fase = 19;
        for (const char *n : {"toponomastica", "indirizzo", "civico", "barrato", "scala", "piano", "interno",
                              "localita", "comune", "cap", "provincia"})
            v.push_back({n, T::Testo, fase++});
        v.push_back({"progmis", T::Byte, fase++});
        for (const char *n :
             {"periodicita", "fornitura", "misuratore", "matricola", "cifre", "cifre_correttore", "anno", "acc"})
            v.push_back({n, T::Testo, fase++});
        for (const char *n : {"locazione", "classe", "categoria_merceologica", "fabbricante", "modello", "marca"})
            v.push_back({n, T::Intero, fase++});
        for (const char *n :
             {"matricola_correttore", "tipo_quadrante", "portata", "note", "ubicazione", "stato_contatore",
              "lettura_precedente_ente", "data_lettura_precedente_ente", "lettura_precedente_ditta",
              "data_lettura_precedente_ditta", "lettura_precedente_correttore", "consumo_annuo", "consumo_gg", "letmin",
              "letmax", "data_primo_passaggio", "ora_primo_passaggio"})
            v.push_back({n, T::Testo, fase++});
        // The last value marks a column that the result set may lack without this being a fault.
        v.push_back({"data_secondo_passaggio", T::Testo, fase++, true});
        v.push_back({"ora_secondo_passaggio", T::Testo, fase++, true});
        // These are texts, the reading and the consumption included, so a value that is no number
        // does not stop the run here.
        for (const char *n : {"data_lettura", "ora_lettura", "lettura", "lettura_correttore", "lettura_corretta",
                              "consumo", "segn1", "segn2", "segn3", "flag", "nota"})
            v.push_back({n, T::Testo, fase++});
        for (const char *n :
             {"tentativi", "flag_foto_1", "flag_foto_2", "flag_foto_3", "flag_foto_4", "flag_foto_5", "flag_foto_6"})
            v.push_back({n, T::Byte, fase++});
        v.push_back({"oltre_al_max", T::Intero, fase++});
        v.push_back({"delta_tempo", T::Intero, fase++});
        v.push_back({"editata_da_programma", T::Byte, fase++});
        v.push_back({"numero_satelliti", T::Intero, fase++});
        v.push_back({"latitudine", T::Coordinata, fase++});
        v.push_back({"longitudine", T::Coordinata, fase++});
        v.push_back({"indice_file", T::Intero, fase++});
        v.push_back({"lettura_eseguita", T::Zero, fase++});
        for (const char *n : {"data_reale_lettura", "flag_controllata", "censimenti"})
            v.push_back({n, T::Testo, fase++});
        v.push_back({"numero_invio_autoletture", T::Zero, fase++});
        for (const char *n :
             {"utente_nuovo", "indirizzo_nuovo", "civico_nuovo", "barrato_nuovo", "localita_nuova", "comune_nuovo",
              "matricola_nuova", "cifre_nuove", "cifre_correttore_nuove", "anno_nuovo", "acc_nuova"})
            v.push_back({n, T::Testo, fase++});
        for (const char *n : {"locazione_nuova", "classe_nuova", "categoria_merceologica_nuova", "fabbricante_nuovo",
                              "modello_nuovo", "marca_nuova"})
            v.push_back({n, T::Intero, fase++});
        v.push_back({"matricola_correttore_nuova", T::Testo, fase++});
        v.push_back({"tipo_quadrante_nuovo", T::Zero, fase++});
        v.push_back({"portata_nuova", T::Zero, fase++});
        v.push_back({"note_nuove", T::Testo, fase++});
        v.push_back({"ubicazione_nuova", T::Testo, fase++});
        // ubicazione_nuova has phase 115, so autolettura gets 118 and not 116; without the gap the
        // later phases would be two lower.
        fase += 2; // the second reads of lettura_eseguita and data_reale_lettura
        for (const char *n : {"autolettura", "flag_contatore_figlio", "flag_contatore_padre"})
            v.push_back({n, T::Byte, fase++});
        v.push_back({"matricola_contatore_padre", T::Testo, fase++});
        v.push_back({"presenza_sigillo", T::Byte, fase++});
        v.push_back({"ora_inizio", T::Testo, fase++});
        for (const char *n : {"materiale", "materiale_nuovo", "altitudine", "accuratezza_gps", "data_inizio",
                              "data_fine", "fascia_oraria", "modalita_preavviso", "contatto_preavviso",
                              "esito_contatto", "stato_preavviso", "data_effettiva_preavviso"})
            v.push_back({n, T::Testo, fase++, true});
        v.push_back({"progressivo_istruzione", T::Intero, fase++, true});
        // The counter does not advance here, so base_di_computo and lettura_nuova share phase 137
        // and pdp gets 138. All three are tolerated texts, so no fault carries these numbers.
        v.push_back({"base_di_computo", T::Testo, fase, true});
        v.push_back({"lettura_nuova", T::Testo, fase++, true});
        v.push_back({"pdp", T::Testo, fase, true});
        return v;
    }();
    return campi;
}

// The name is lowered to match the table, so "PDR" finds pdr. A column the table does not know
// counts as text.
TipoCampo TipoColonna(const QString &nome)
{
    static const QHash<QString, TipoCampo> tipi = [] {
        QHash<QString, TipoCampo> h;
        for (const CampoLettura &c : CampiLettura())
            h.insert(QLatin1String(c.nome), c.tipo);
        return h;
    }();
    return tipi.value(nome.toLower(), T::Testo);
}

// Bad values come before missing columns: a record with both reports the value, even if the
// missing column has a lower phase. Without `tutteLeColonne` a missing column is ignored, and a
// record without column information passes unchecked.
std::optional<LetturaIlleggibile> ControllaLettura(const RecordLettura &l, bool tutteLeColonne)
{
    if (!l.Colonne())
        return std::nullopt;
    const Posti &p = posti(*l.Colonne());
    for (const auto &[i, campo] : p.numerici)
        if (const QString perche = nonConvertibile(l.Memorizzato(i), campo->tipo); !perche.isEmpty())
            return LetturaIlleggibile{campo->fase, "colonna " + QLatin1String(campo->nome) + ": " + perche};
    if (tutteLeColonne && p.mancante)
        return LetturaIlleggibile{p.mancante->fase,
                                  "la colonna " + QLatin1String(p.mancante->nome) + " non è tra quelle lette"};
    return std::nullopt;
}

// For lavorazione_id holding "12a" the text gives phase 2 and "colonna lavorazione_id: il valore
// [12a] non è un numero intero".
QString TestoLetturaIlleggibile(const LetturaIlleggibile &e)
{
    // The run stops here and withdraws its file: nothing of it is shipped or marked.
    return "### Errore nel leggere un record lettura alla fase [ " + QString::number(e.fase) + "] [ " + e.descrizione +
           " ]. Contattare subito l'assistenza. La spedizione verrà annullata";
}

// Adds the id of the reading, which the other text does not carry, so that the record can be found
// from the log.
QString LogLetturaIlleggibile(const LetturaIlleggibile &e, const QString &id)
{
    return "### Questo errore è accaduto alla lettura con id= " + id + " alla fase= " + QString::number(e.fase) +
           " ERRORE [ " + e.descrizione + " ]";
}

} // namespace esportazione
