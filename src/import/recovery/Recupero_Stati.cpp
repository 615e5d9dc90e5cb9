// One client's state files, zip archives of ";" text in a folder of their own, one archive per work
// order: the reading periodicity of every reading a state file names by its PDR.

#include "import/recovery/Recupero_Passi.h"
#include "import/recovery/Recupero_Regole.h"
#include "import/recovery/Recupero_Varie.h"
#include "import/sidefiles/Archivio_Ente.h"
#include "import/sidefiles/File_Ente.h"
#include "shared/database/MySql_Trascodifiche.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"

#include <QDir>
#include <QFileInfo>

namespace recupero::varie {

QString CartellaStati()
{
    return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PERCORSI", "cartella_stati_dulm", "C:\\DULM\\");
}

std::optional<QString> LavorazioneDaArchivio(const QString &nome)
{
    const qsizetype trattino = nome.indexOf('_', 4);
    if (nome.size() < 4 || trattino < 0)
        return std::nullopt;
    const QString numero = nome.mid(4, trattino - 4);
    if (numero.isEmpty())
        return std::nullopt;
    for (const QChar c : numero)
        if (c < '0' || c > '9')
            return std::nullopt;
    return numero;
}

EsitoStati Periodicita(const QString &cartella, Fuzioni::Avanzamento *avanzamento)
{
    EsitoStati e;
    const QDir dir(cartella);
    if (cartella.isEmpty() || !dir.exists()) {
        static_cast<EsitoChiave &>(e) = EsitoChiave::Guasto("cartella degli archivi non trovata: " + cartella);
        return e;
    }
    const QStringList archivi = dir.entryList({"*.zip"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (int a = 0; a < archivi.size(); ++a) {
        const QString &nome = archivi[a];
        const auto guasto = [&](const QString &perche) {
            const int lette = e.lette, modificate = e.modificate;
            static_cast<EsitoChiave &>(e) = EsitoChiave::Guasto("archivio " + nome + ": " + perche);
            e.lette = lette;
            e.modificate = modificate;
            return e;
        };
        const auto lavorazione = LavorazioneDaArchivio(nome);
        if (!lavorazione)
            return guasto("il nome non dice la lavorazione");
        file_ente::ArchivioEstratto estratto;
        QString errore;
        if (!estratto.Estrai(dir.filePath(nome), errore))
            return guasto(errore);
        const QStringList stati = estratto.File("*.csv");
        if (stati.isEmpty())
            return guasto("nessun file .csv nell'archivio");
        const auto righe = file_ente::LeggiRighe(stati.first(), errore);
        if (!righe)
            return guasto(errore);
        int lineeArchivio = 0, cambiateArchivio = 0;
        const EsitoChiave scritto =
            SuLetture(file_ente::Per::Numero, *lavorazione, {"pdr", "periodicita"},
                      "nella periodicità dai file di stato", [&](file_ente::LettureLavorazione &letture) {
                          for (int n = 1; n < righe->size(); ++n) {
                              Fuzioni::AggiornaAvanzamento(avanzamento, n, int(righe->size()) - 1);
                              const QStringList f = Campi(righe->at(n));
                              if (f.size() < 38)
                                  return CampiInsufficienti(n + 1, int(f.size()), 38);
                              ++lineeArchivio;
                              const auto pdr = file_ente::CodiceNumerico(f[4]);
                              const QString codice = MySql::TrascodificaPeriodicita(f[37], ">");
                              for (int i : pdr ? letture.PerNumero("pdr", *pdr) : QList<int>{}) {
                                  letture.Imposta(i, "periodicita", codice);
                                  ++cambiateArchivio;
                              }
                          }
                          return EsitoChiave{};
                      });
        if (!scritto.ok)
            return guasto(scritto.guasto ? scritto.descrizione : scritto.testo);
        Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
        main_prg::ScriviLog("Lav= " + Fuzioni::RiempiCampo(*lavorazione, "N", 6) + "  " +
                            QString::number(cambiateArchivio) + " / " + QString::number(lineeArchivio));
        e.lette += lineeArchivio;
        e.modificate += cambiateArchivio;
        ++e.archivi;
        e.cambiateUltimo = cambiateArchivio;
        e.lineeUltimo = lineeArchivio;
    }
    return e;
}

} // namespace recupero::varie

namespace recupero::regole {

EsitoChiave StatiPeriodicita(const Contesto &c, Contatori &n)
{
    const file_ente::Clessidra clessidra;
    const varie::EsitoStati e = varie::Periodicita(varie::CartellaStati(), c.avanzamento);
    if (e.archivi > 0) {
        // The question after the run shows the last archive's counts.
        n.elaborati = e.cambiateUltimo;
        n.totale = e.lineeUltimo;
    }
    return e;
}

} // namespace recupero::regole
