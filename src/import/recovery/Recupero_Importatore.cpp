#include "import/recovery/Recupero_Importatore.h"

#include "import/recovery/Recupero_Passi.h"
#include "import/sidefiles/File_Ente.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Input.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

namespace recupero {

namespace {

void mostra(const QString &tipo, const QString &titolo, const QString &testo)
{
    if (!titolo.isEmpty() || !testo.isEmpty())
        main_prg::MostraMessaggio(tipo, titolo, testo);
}

// The closing report, the counts of a rule that read a file under its last message.
void mostraRapporto(const EsitoChiave &e)
{
    for (int i = 0; i < e.rapporto.size(); ++i) {
        const file_ente::Messaggio &m = e.rapporto[i];
        QString testo = m.testo;
        if (i == e.rapporto.size() - 1 && e.lette > 0)
            testo +=
                "\r\n\r\nRighe lette: " + QString::number(e.lette) + " - abbinate: " + QString::number(e.abbinate) +
                " - con modifiche: " + QString::number(e.modificate) + " - scartate: " + QString::number(e.scartate);
        main_prg::MostraMessaggio(m.tipo, m.titolo, testo);
    }
}

bool chiudi(const Contesto &contesto, const Contatori &contatori)
{
    if (main_prg::IdUtilizzatore > 0)
        main_prg::ScriviLogUtilizzatore("Funzione Speciale",
                                        "Recupero dati da file di origine per la lav. " + contesto.lavorazione,
                                        contesto.lavorazione);
    return main_prg::MostraMessaggio("?", "Recupero dati",
                                     "Elaborati con successo " + QString::number(contatori.elaborati) + " / " +
                                         QString::number(contatori.totale) + ". Vuoi rieseguire questa funzione ?");
}

} // namespace

EsitoChiave ApplicaCancello(const Cancello &c, const Contesto &contesto)
{
    if (!c.domandaTesto.isEmpty() && !main_prg::MostraMessaggio("?", c.domandaTitolo, c.domandaTesto))
        return EsitoChiave::Rifiuto({}, {}, {});
    if (!c.lavorazione.isEmpty()) {
        const QString numero = Fuzioni::Trim(contesto.lavorazione);
        if (!Fuzioni::IsNumeric(numero) || numero == "0")
            return EsitoChiave::Rifiuto("!", "Lavorazione non selezionata", c.lavorazione);
    }
    if (c.appalto != 0 && Fuzioni::ValoreNumerico(contesto.appalto) != c.appalto)
        return EsitoChiave::Rifiuto("!", c.appaltoTitolo, c.appaltoTesto);
    if (!c.enteAppalto.isEmpty() && NomeEnteAppalto(contesto.appalto) != c.enteAppalto)
        return EsitoChiave::Rifiuto("!", "Lavorazione non corretta", c.enteAppaltoTesto);
    if (!c.enti.isEmpty()) {
        const file_ente::EnteLavorazione ente = file_ente::EnteDaLetture(contesto.lavorazioneId);
        if (!ente.ok)
            return EsitoChiave::Guasto(ente.testo);
        if (!c.enti.contains(ente.nome))
            return EsitoChiave::Rifiuto("!", "Ente non abilitato",
                                        "Spiacente! la lavorazione " + contesto.lavorazione + c.rifiuto);
    }
    return {};
}

EsitoChiave EseguiChiave(const Chiave &chiave, const Contesto &contesto, Contatori &contatori)
{
    const EsitoChiave cancello = ApplicaCancello(chiave.cancello, contesto);
    if (!cancello.ok)
        return cancello;
    if (!chiave.procedura.isEmpty()) {
        // The procedure shows its own messages, the not-available box too while nothing is
        // registered under the name; its failure ends the key without another one.
        if (!funzioni_speciali::Chiama(chiave.procedura,
                                       chiave.argomentoChiave ? QVariantList{contesto.chiave} : QVariantList{}))
            return EsitoChiave::Rifiuto({}, {}, {});
        return {};
    }
    return chiave.regola ? chiave.regola(contesto, contatori) : EsitoChiave{};
}

void Importatore(const Contesto &base)
{
    Contesto contesto = base;
    contesto.chiave = Fuzioni::ChiediInput("S", "Elemento da recuperare", "Prego inserire la chiave di recupero", "");
    Contatori contatori;
    for (;;) {
        const Chiave *chiave = TrovaChiave(contesto.chiave);
        if (!chiave) {
            main_prg::MostraMessaggio("!", "Recupero dati", "Chiave non riconosciuta");
            return;
        }
        // A key that did not do its work (refused, declined, failed) ends here: the closing steps
        // would log a user action and count the run as a success.
        const EsitoChiave e = EseguiChiave(*chiave, contesto, contatori);
        if (!e.ok) {
            mostra(e.tipo, e.titolo, e.testo);
            return;
        }
        mostraRapporto(e);
        if (chiave->fine == Fine::Termina || !chiudi(contesto, contatori))
            return;
    }
}

void RecuperaDatiDaFileDiOrigine()
{
    Contesto c;
    c.lavorazione = main_prg::LavorazioneCorrente;
    c.lavorazioneId = main_prg::IdLavorazioneCorrente;
    c.appalto = main_prg::AppaltoCorrente;
    c.azienda = main_prg::Azienda;
    c.cartella = main_prg::DirIN;
    c.avanzamento = file_ente::AvanzamentoConsole();
    Importatore(c);
}

void Registra()
{
    funzioni_speciali::RegistraProcedura("RecuperaDatiDaFileDiOrigine", [](const QVariantList &) {
        RecuperaDatiDaFileDiOrigine();
        return true;
    });
}

} // namespace recupero
