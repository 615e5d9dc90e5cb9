/*
 * Turns the installation code and a few settings into yes/no answers for the main window, and
 * separately tests what the user may do. PostazioneCorrente copies the global settings into a
 * Postazione, and Visibilita and TimerAttivi work from that value, so settings changed later need
 * a new copy to take effect. Visibilita joins the rule table with a few conditions of its own.
 * DirittiComandi and HaDiritto form a pair: one maps a command to a right, the other tests that
 * right against the current user's permissions.
 */
#include "mainwindow/Abilitazioni.h"

#include "shared/text/Fuzioni_Testo.h"
#include "startup/Installazione_Ammessa.h"
#include "startup/main_prg_Globali.h"

namespace abilitazioni {

namespace {

// Controls shown only on some installations. `dimostrazione`: whether the demonstration shows it too
// (its window needs nothing of a client's own); the others either call a client's service or change
// how every load is checked.
struct Regola {
    const char *controllo;
    QStringList installazioni;
    // A rule that gives no third value counts as excluded, so a new control has to opt in to the
    // demonstration with `demo`.
    main_prg::Dimostrazione dimostrazione = main_prg::Dimostrazione::Esclusa;
};

const QList<Regola> &regole()
{
    // Visibilita passes the installation code in capitals, so the codes in these lists are written
    // in capitals too.
    static const QStringList preavvisi = {"DULM_PROD", "DULM", "DULM_TEST", "LINEA_BULMO", "BASE", "SOMBREL_SPA"};
    static const QStringList gps = {"XZ",      "DEMO",         "XZ_TEST",     "XZ_PROD", "TESK", "TESK_COLLAUDO",
                                    "GULVARO", "GULVARO_PROD", "GULVARO_TEST"};
    constexpr auto demo = main_prg::Dimostrazione::Ammessa;
    // Built on first use and kept, so the returned reference stays valid. `preavvisi + ...` makes
    // a new list: the codes added for btCambiaScadenza do not reach the two menu rules.
    static const QList<Regola> r = {
        {"btAppuntamento", {"DULM", "GPS", "DULM_PROD", "DULM_TEST", "DEMO"}, demo},
        {"btCambiaScadenza", preavvisi + QStringList{"CUVELSTO2000", "CUVELSTO2000_TEST", "GORB"}},
        {"menu_cambia_preavvisi_letture", preavvisi},
        {"menu_annulla_preavvisi_letture", preavvisi},
        {"btGps", gps, demo},
        {"btKM", gps, demo},
        {"btAssegnaUtenzeLavorazione", {"U7U"}},
        {"btRiassegnaLavorazione", {"U7U"}},
        {"menu_avvisi", {"SOMBREL_SPA"}},
        {"BtStradario", {"BOVINTA_ENERGIA"}, demo},
        // No installation is known to use the renumbering of terminals from load descriptions yet.
        {"btCambiaTerminaleDaDescCarico", {}},
    };
    return r;
}

bool ocrAttivo(const Postazione &p)
{
    const QString a = p.azienda.toUpper();
    if (a == "MULVO")
        return true;
    // On BASE one machine is left out: id 25 at branch 2 gives false, while id 25 at branch 3 or
    // id 24 at branch 2 gives true.
    return a == "BASE" && !(Fuzioni::Trim(p.idMacchina) == "25" && Fuzioni::Trim(p.sedeId) == "2");
}

} // namespace

Postazione PostazioneCorrente()
{
    Postazione p;
    p.azienda = main_prg::Azienda;
    p.sedeId = main_prg::Sede_id;
    p.idMacchina = main_prg::id_macchina;
    p.orientamentoFoto = main_prg::orientamento_foto;
    p.timerProduzioneFile = main_prg::TIMER_PRODUZIONE_FILE_LETTURE;
    return p;
}

QHash<QString, bool> Visibilita(const Postazione &p)
{
    const QString a = p.azienda.toUpper();
    QHash<QString, bool> v;
    for (const Regola &r : regole())
        v.insert(QString::fromLatin1(r.controllo), main_prg::InstallazioneAmmessa(a, r.installazioni, r.dimostrazione));
    v.insert("lFoto", a != "U7U");
    v.insert("lOCR", ocrAttivo(p));
    // The two photo buttons exclude each other; a setting other than 0 or 1, an empty one
    // included, hides both.
    v.insert("btFotoOrr", Fuzioni::Trim(p.orientamentoFoto) == "0");
    v.insert("btFotoVer", Fuzioni::Trim(p.orientamentoFoto) == "1");
    return v;
}

Timer TimerAttivi(const Postazione &p)
{
    const QString a = p.azienda.toUpper();
    Timer t;
    // The same test decides the lOCR control in Visibilita, so the control and its timer stay in
    // step.
    t.verificaOcr = ocrAttivo(p);
    t.verificaFoto = a == "ZAQ_METERS" || a == "MULVO";
    t.produzioneFile = a == "BRUV" && !p.timerProduzioneFile.isEmpty();
    return t;
}

const QHash<QString, QString> &DirittiComandi()
{
    static const QHash<QString, QString> d = {
        {"btIn", "importa"},
        {"menu_importa", "importa"},
        {"btOut", "esporta"},
        {"menu_esporta", "esporta"},
        {"Image3", "letturisti"},
        {"menu_gestione_letturisti", "letturisti"},
        {"btCensimenti", "importa"},
        {"menu_funzioni_speciali", "funzioni_speciali"},
        {"Menu_Query", "storico"},
        {"menu_archivia_lavorazione", "fatturazioni"},
        {"menu_fattura_lavorazione", "fatturazioni"},
        {"menu_elimina_lavorazione", "importa"},
        {"menu_cambia_date_lavorazione", "importa"},
        {"CredenzialiAccessoZUX4", "amministratore"},
        {"btInserisciFileInCaricoSelezionato", "carichi"},
        {"btInserisciFileInNuovoCarico", "carichi"},
        {"btInserisciRecordInCaricoSelezionato", "carichi"},
        {"btInserisciRecordInNuovoCarico", "carichi"},
        {"btAssegnaUtenzeLavorazione", "carichi"},
        {"btRiassegnaLavorazione", "carichi"},
    };
    return d;
}

bool HaDiritto(const QString &diritto)
{
    if (main_prg::ModalitaAccesso == 0)
        return true;
    const main_prg::Permessi &p = main_prg::PermessiUtilizzatore;
    const QString d = diritto.toLower();
    // Built on each call, unlike the static tables above, because the permissions belong to the
    // current user; a static copy would keep the first user's.
    const QHash<QString, bool> diritti = {
        {"importa", p.importa},
        {"carichi", p.carichi},
        {"edita", p.edita},
        {"esporta", p.esporta},
        {"letturisti", p.Letturisti},
        {"fatturazioni", p.fatturazioni},
        {"controlli", p.controlli},
        {"storico", p.STORICO},
        {"funzioni_speciali", p.funzioni_speciali},
        {"amministratore", p.amministratore},
    };
    // An unknown right is refused, and so is an empty one: a command missing from DirittiComandi
    // must be let through before asking here.
    return diritti.value(d, false);
}

} // namespace abilitazioni
