#include "import/sidefiles/Procedure_Preavvisi.h"

#include "import/sidefiles/File_Ente.h"
#include "import/sidefiles/Preavvisi_Contatti.h"
#include "import/sidefiles/Preavvisi_Date.h"
#include "import/sidefiles/Preavvisi_Felsorbi.h"
#include "platform/UiPort.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QDate>

namespace file_ente {

namespace {

// A day of the period; nothing when the operator cancels or types no valid day (told why).
std::optional<QDate> giorno(const QString &domanda, const QString &nonValida)
{
    const ui::Answer a = ui::input("Accettazione periodo da considerare", domanda);
    if (!a.accepted)
        return std::nullopt;
    const GiornoDigitato g = GiornoDelPeriodo(a.text, nonValida);
    if (!g.giorno)
        main_prg::MostraMessaggio("", "Zux 4", g.rifiuto);
    return g.giorno;
}

} // namespace

void AggiornaUtentiConPreavvisox218(const QString &descrizioneEnte)
{
    const Lavorazione lav = LavorazioneCorrente();
    if (!esiti::Mostra(EnteDelPreavviso(lav, descrizioneEnte)))
        return;
    const QString file = ScegliFile({"File date", "*.xls", {}});
    if (!esiti::Mostra(FileCorretto(file, "xls", false, "Non hai selezionato il file corretto")))
        return;
    Clessidra clessidra;
    Mostra(ContattiPreavviso(lav, descrizioneEnte, file, AvanzamentoConsole()));
}

void AggiornaDataeFasciaOrariax218()
{
    const Lavorazione lav = LavorazioneCorrente();
    const EntePreavvisi ente = EnteDateDelPreavviso(lav);
    if (!esiti::Mostra(ente))
        return;
    const QString file = ScegliFile({"File csv da aggiornare per i preavvisi", "*.csv", {}});
    if (!esiti::Mostra(FileDatePreavvisi(ente.nome, file)))
        return;
    Clessidra clessidra;
    Mostra(DateInFilePreavvisi(lav, ente.nome, file, AvanzamentoConsole()));
}

void AggiornaDataeFasciaOrariax218_FELSORBI()
{
    const Lavorazione lav = LavorazioneCorrente();
    if (!esiti::Mostra(EnteFelsorbi(lav)))
        return;
    const auto primo =
        giorno("Inserire la data di inizio periodo da considerare nel formato GG/MM/AAAA (es. 01/02/2021)",
               "La data di inizio periodo non è valida");
    if (!primo)
        return;
    const auto ultimo =
        giorno("Inserire la data di fine periodo da considerare nel formato GG/MM/AAAA (es. 01/02/2021)",
               "La data di fine periodo non è valida");
    if (!ultimo)
        return;
    Mostra(FilePreavvisiFelsorbi(lav, *primo, *ultimo, main_prg::DirPrg, QDate::currentDate()));
}

void RegistraProcedurePreavvisi()
{
    using funzioni_speciali::RegistraProcedura;
    RegistraProcedura("AggiornaUtentiConPreavvisox218", [](const QVariantList &a) {
        AggiornaUtentiConPreavvisox218(a.value(0).toString().toUpper());
        return true;
    });
    // The callers name a client; the work order's own client decides.
    RegistraProcedura("AggiornaDataeFasciaOrariax218", [](const QVariantList &) {
        AggiornaDataeFasciaOrariax218();
        return true;
    });
    RegistraProcedura("AggiornaDataeFasciaOrariax218_FELSORBI", [](const QVariantList &) {
        AggiornaDataeFasciaOrariax218_FELSORBI();
        return true;
    });
}

} // namespace file_ente
