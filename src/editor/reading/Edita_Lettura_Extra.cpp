/*
 * Each extra function proposes values taken from the shown grid, asks for them one at a time and
 * fills a single EsitoExtra passed by reference. A Verifica decides whether an answer is accepted,
 * and chiedi repeats the question until it passes or the operator gives up. Zone, customer data
 * and street order are written in one update after a final confirmation; the appointment is
 * written right after its format check, and the new house number only returns grid cells. Giving
 * up ends the function before the update, but what was already put into the result stays there.
 */
#include "editor/reading/Edita_Lettura_Extra.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/Fuzioni_Input.h"
#include "shared/windows/main_prg_Scelte.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QDateTime>
#include <functional>
#include <optional>

namespace edita {

namespace {

// A refusal of a typed value: the question's title and text, or none.
struct Rifiuto {
    QString titolo, testo;
};
using Verifica = std::function<std::optional<Rifiuto>(const QString &)>;

// Asks a value until it passes; nullopt when the operator gives up.
std::optional<QString> chiedi(const std::function<QString(const QString &)> &domanda, const QString &proposta,
                              const Verifica &verifica)
{
    // The refused answer becomes the next proposal, so the operator corrects what was typed
    // instead of starting again from the grid's value.
    QString p = proposta;
    for (;;) {
        const QString risposta = domanda(p);
        const std::optional<Rifiuto> r = verifica(risposta);
        if (!r)
            return risposta;
        // Declining the retry yields nullopt, which callers must keep apart from an accepted empty
        // string: nullopt ends the whole function.
        if (!main_prg::MostraMessaggio("?", r->titolo, r->testo + " Vuoi riprovare?"))
            return std::nullopt;
        p = risposta;
    }
}

std::optional<QString> chiediTesto(const QString &titolo, const QString &prompt, const QString &proposta,
                                   const Verifica &verifica)
{
    // Capturing by reference is enough here because chiedi calls the lambda only before this
    // function returns.
    return chiedi([&](const QString &p) { return Fuzioni::ChiediInput("S", titolo, prompt, p); }, proposta, verifica);
}

// A numeric answer of at most `massimo` characters (0: any length).
Verifica numero(const QString &titolo, const QString &cosa, int massimo, const QString &limite)
{
    // The check outlives this call, so titles and limits are captured by copy; references to the
    // parameters would dangle.
    return [=](const QString &v) -> std::optional<Rifiuto> {
        if (!Fuzioni::IsNumeric(v))
            return Rifiuto{titolo, "Non hai specificato un valore numerico per " + cosa + "."};
        // The limit counts characters, not the value: with 3, "999" passes while "0012" is refused
        // although it is only twelve.
        if (massimo > 0 && v.size() > massimo)
            return Rifiuto{titolo, "Numerazione assegnata " + limite + "."};
        return std::nullopt;
    };
}

Verifica nonVuoto(const QString &titolo, const QString &testo)
{
    // Trimming serves the test alone; an accepted answer is returned with its spaces as typed.
    return [=](const QString &v) -> std::optional<Rifiuto> {
        if (v.trimmed().isEmpty())
            return Rifiuto{titolo, testo};
        return std::nullopt;
    };
}

bool conferma()
{
    return main_prg::MostraMessaggio("?", "Salvataggio modifiche", "Confermi le modifiche fatte a questa utenza?");
}

// Runs the update of the reading; tells the operator how it went. True when the reading was written.
bool aggiorna(qint64 id, const QString &colonne, QVariantList valori, const QString &fatto)
{
    // The id is bound last because its placeholder stands in the where clause, after those of the
    // columns. The values must therefore follow the order in which `colonne` names them. `colonne`
    // itself goes into the SQL text as is, so callers build it from fixed strings only.
    valori << id;
    if (!MySql::Esegui(1, "update letture set " + colonne + " where id=?", valori, "Edita Lettura Funzioni Extra")) {
        main_prg::MostraMessaggio("#", "Salvataggio",
                                  "Errore imprevisto durante il salvataggio delle modifiche [EXE_QUERY]: nulla è "
                                  "stato salvato");
        return false;
    }
    // The statement can succeed and still touch no row, so success is reported only once the row
    // count has been looked at.
    if (MySql::RigheModificate == 0) {
        main_prg::MostraMessaggio(
            "!", "Salvataggio", "La lettura con id=" + QString::number(id) + " non esiste più: nulla è stato salvato");
        return false;
    }
    main_prg::MostraMessaggio("", "Salvataggio", fatto);
    return true;
}

const QString Salvate = QStringLiteral("Modifiche salvate con successo");

// Asks zone, book, page and, for one client, the instruction number, and writes them together so
// that no partial route position is stored. Giving up at any question leaves the result untouched.
void zonaLibroPagina(const LetturaExtra &l, EsitoExtra &e)
{
    const Griglia &g = l.griglia;
    const QString c = l.cliente;
    // These clients have the zone in row 10 and the page in row 12. For the others the proposals
    // come from row 21, column 3, where zone and book are joined: "0120034" gives zone "012" and
    // book "0034".
    const bool suRiga = c == "ACQUETORSIE" || c == "TELBU" || c == "TELBU_VEZE";
    const QString seconda = g.GetGRIL(21, 3);
    const auto zona =
        chiediTesto("Zona del Contatore", "Confermare o modificare la Zona di questo contatore",
                    (suRiga ? g.GetGRIL(10, 2) : seconda).left(3),
                    numero("Zona non valida", "la zona", c == "ACQUETORSIE" || c == "CENTRO_GOSTRA_SERVIZI2017" ? 3 : 0,
                           "alla zona non ammessa (il limite massimo è 999)"));
    if (!zona)
        return;
    // Preset to "0" for the client that is not asked for a book: the optional holds a value, so
    // the give-up test below passes and 0 is written in the column.
    std::optional<QString> libro = QStringLiteral("0");
    if (c != "ACQUETORSIE")
        libro = chiediTesto("Libro del Contatore", "Confermare o modificare il Libro di questo contatore",
                            seconda.mid(3, 4),
                            numero("Libro non valido", "il libro", c == "CENTRO_GOSTRA_SERVIZI2017" ? 4 : 0,
                                   "al libro non ammessa (il limite massimo è 9999)"));
    if (!libro)
        return;
    const auto pagina = chiediTesto(
        "Pagina del Contatore", "Confermare o modificare la Pagina di questo contatore",
        suRiga ? g.GetGRIL(12, 2).left(6) : seconda.left(3),
        numero("Pagina non valida", "la pagina", 6, "alla pagina non ammessa (il limite massimo è 999999)"));
    if (!pagina)
        return;
    const bool bovinta = c == "BOVINTA_ENERGIA";
    // An empty string inside the optional means "not asked", which is different from nullopt.
    // Without it, the other clients would leave at the test below.
    std::optional<QString> istruzione = QString();
    if (bovinta)
        istruzione =
            chiediTesto("Progressivo/Istruzione del Contatore",
                        "Confermare o modificare il Progressivo/Istruzione di questo contatore", seconda.left(3),
                        numero("Progressivo/Istruzione non valido", "il progressivo/Istruzione", 6,
                               "al progressivo/Istruzione non ammessa (il limite massimo è 999999)"));
    if (!istruzione)
        return;
    // Set before the confirmation, so the reading is shown again even when the operator declines
    // or the update fails.
    e.mostraDiNuovo = true;
    if (!conferma())
        return;
    QString colonne = "zona=?, libro=?, pagina=?";
    QVariantList valori{*zona, *libro, *pagina};
    // Column and value are added together to keep placeholders and bound values aligned.
    if (bovinta) {
        colonne += ", progressivo_istruzione=?";
        valori << *istruzione;
    }
    e.scritta = aggiorna(l.id, colonne, valori, Salvate);
    if (e.scritta)
        main_prg::ScriviLog("Edita Lettura - Modifica Zona Libro Pagina per " + c + " : Zona = " + *zona +
                            " Libro = " + *libro + " Pagina = " + *pagina +
                            "  Progressivo_Istruzione = " + *istruzione + " su record id = " + QString::number(l.id));
}

// A wrongly formed answer ends the function at once, with no retry and no redisplay. A well formed
// one is written without a further confirmation, and the reading is shown again whatever the
// outcome of the update.
void appuntamento(const LetturaExtra &l, EsitoExtra &e)
{
    const QString risposta = Fuzioni::ChiediInput(
        "S", "Nuovo appuntamento", "Inserire data e ora nel formato dd/mm/aaaa hh:mm", l.griglia.GetGRIL(21, 2));
    const QString valore = AppuntamentoDaTesto(risposta);
    if (valore.isEmpty()) {
        main_prg::MostraMessaggio("!", "Appuntamento", "Formato data/ora errato");
        return;
    }
    e.scritta = aggiorna(l.id, "data_ora_appuntamento=?", {valore}, "Appuntamento aggiornato");
    e.mostraDiNuovo = true;
}

// Asks serial, user, position and unit in turn. Each accepted answer is added to the cells
// straight away, so giving up at the third question still returns the first two as screen changes,
// with nothing written to the database.
void anagrafica(const LetturaExtra &l, EsitoExtra &e)
{
    const Griglia &g = l.griglia;
    const auto matricola =
        chiediTesto("Matricola del Contatore", "Confermare o modificare la matricola di questo contatore",
                    g.GetGRIL(7, 4), nonVuoto("Matricola Nulla", "Non hai specificato una matricola valida."));
    if (!matricola)
        return;
    e.celle << Cella{7, 4, *matricola};
    // Wraps the combo chooser in the shape chiedi expects, with the list's name copied into the
    // inner lambda. The choice is trimmed here, so these values are stored without outer spaces.
    const auto combo = [](const QString &target) {
        return [target](const QString &p) { return main_prg::ScegliDaCombo(target, p, 0, false).trimmed(); };
    };
    const auto utenza = chiedi(combo("UTENZE_BRUV"), g.GetGRIL(1, 4),
                               nonVuoto("Utenza Nulla", "Non hai specificato una utenza valida."));
    if (!utenza)
        return;
    e.celle << Cella{1, 4, *utenza};
    const auto posizione =
        chiediTesto("Posizione", "Confermare o modificare la posizione di questo contatore", g.GetGRIL(2, 4),
                    nonVuoto("Posizione Nulla", "Non hai specificato una posizione valida."));
    if (!posizione)
        return;
    e.celle << Cella{2, 4, *posizione};
    // No current unit is proposed: the first question starts empty, and an empty answer is
    // refused.
    const auto unita = chiedi(combo("UNITA_BRUV"), QString(),
                              nonVuoto("Unità di misura Nulla", "Non hai specificato una unità di misura valida."));
    if (!unita)
        return;
    // The unit has no grid cell, so it travels in its own fields, and in the update it goes to the
    // `extra` column. It is set before the confirmation and remains set if the operator declines.
    e.unitaScelta = true;
    e.unita = *unita;
    e.mostraDiNuovo = true;
    if (conferma())
        e.scritta = aggiorna(l.id, "matricola=?, utente=?, indirizzo=?, extra=?",
                             {*matricola, *utenza, *posizione, *unita}, Salvate);
}

// Nothing is written to the database here: `scritta` stays false and the change exists only as two
// cells in column 5. The address is copied from column 4 beside the new number, so the pair is
// complete.
void nuovoCivico(const LetturaExtra &l, EsitoExtra &e)
{
    const QString civico = Fuzioni::ChiediInput("S", "Nuovo Civico", "civico:", l.griglia.GetGRIL(3, 5));
    if (civico.trimmed().isEmpty()) {
        main_prg::MostraMessaggio("!", "Nuova anagrafica Indirizzo al Civico",
                                  "Non hai specificato il nuovo civico. Azione annullata");
        return;
    }
    // Saved with the reading as its new address and house number.
    e.celle << Cella{2, 5, l.griglia.GetGRIL(2, 4)} << Cella{3, 5, civico};
}

void ordineVieCivici(const LetturaExtra &l, EsitoExtra &e)
{
    const QString cella = l.griglia.GetGRIL(13, 2);
    // The cell holds both orders separated by a space: "12 34" gives street "12" and house "34".
    // Without a space neither part can be told apart, so both proposals are "0"; `spazio` is then
    // -1 and is not used.
    const bool due = !cella.trimmed().isEmpty() && cella.contains(' ');
    const int spazio = int(cella.indexOf(' '));
    const auto via = chiediTesto("Ordine Vie", "Confermare o modificare l'ordinamento della via",
                                 due ? cella.left(spazio) : QStringLiteral("0"),
                                 numero("Ordine via non valido", "l'ordinamento della via", 0, {}));
    if (!via)
        return;
    const auto civico = chiediTesto("Ordine Vie", "Confermare o modificare l'ordinamento del civico",
                                    due ? cella.mid(spazio + 1, 10).trimmed() : QStringLiteral("0"),
                                    numero("Ordine civico non valido", "l'ordinamento del civico", 0, {}));
    if (!civico)
        return;
    e.mostraDiNuovo = true;
    // The typed texts are turned into numbers before binding, unlike zone, book and page, which
    // are bound as typed.
    if (conferma())
        e.scritta = aggiorna(l.id, "ordine_vie=?, ordine_civici=?",
                             {Fuzioni::ValoreNumerico(*via), Fuzioni::ValoreNumerico(*civico)}, Salvate);
}

} // namespace

// For example "05/03/2024 14:30" becomes "2024-03-05 14:30:00".
QString AppuntamentoDaTesto(const QString &testo)
{
    // The length is tested first because the fixed positions after it may be indexed only in a
    // text of 16 characters.
    if (testo.size() != 16 || testo[2] != '/' || testo[5] != '/' || testo[13] != ':')
        return {};
    // The parse catches what the separators cannot: "31/02/2024 10:00" has the right shape but is
    // no real day, so it gives an empty result.
    const QDateTime t = QDateTime::fromString(testo, "dd/MM/yyyy HH:mm");
    if (!t.isValid())
        return {};
    return t.toString("yyyy-MM-dd HH:mm") + ":00";
}

// The choice must match a whole entry, and surrounding spaces are not removed. With no match the
// default result is returned, which asks for no redisplay and reports no write.
EsitoExtra FunzioneExtra(const QString &scelta, const LetturaExtra &l)
{
    EsitoExtra e;
    const QString s = scelta.toUpper();
    if (s == "MODIFICA ZONA LIBRO PAGINA")
        zonaLibroPagina(l, e);
    else if (s == "NUOVO APPUNTAMENTO")
        appuntamento(l, e);
    else if (s == "MODIFICA ANAGRAFICA")
        anagrafica(l, e);
    else if (s == "NUOVA ANAGRAFICA INDIRIZZO AL CIVICO")
        nuovoCivico(l, e);
    else if (s == "MODIFICA ORDINE VIE E CIVICI")
        ordineVieCivici(l, e);
    return e;
}

} // namespace edita
