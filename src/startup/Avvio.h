#pragma once
// The start-up phases that the splash window runs: folders, database account and connections,
// reference tables, schema upgrade, contracts and their folders. Failures become a question, a
// retry or the configuration screen, as the outcome of the failing phase says.

#include <QString>
#include <functional>

namespace Fuzioni {
class Avanzamento;
}

namespace avvio {

// What the phases need of the window that shows them.
class Finestra {
public:
    virtual ~Finestra() = default;
    virtual void Log(const QString &testo) = 0; // shown as the current step, and logged
    virtual void Lampada(int indice) = 0;       // lights progress lamp 0..8
    virtual void Avanzamento(qint64 corrente, qint64 totale) = 0;
    virtual void Marchio(bool visibile) = 0;      // the brand panel of one installation
    virtual bool MostraConfigurazione() = 0;      // the configuration screen, modally
    virtual void MostraPersonalizzaGriglia() = 0; // the grid customisation window, modally
};

// The routines the phases run. Each answers true when it succeeded. Tests replace single entries.
struct Servizi {
    std::function<bool()> InizializzaDsn, ConnettiPrincipale, CaricaEnti, CaricaStrutturaLetture, CaricaSedi,
        CaricaLetturisti, CaricaUtilizzatori, CaricaComputer, CreaDsnSede, CaricaLocalita, CaricaCataloghi,
        ConnettiSede, CaricaCodifiche, CaricaMenuSchemi, CaricaTabellaSystem, CaricaAppalti, CaricaLocazioni,
        VerificaPasswordAdmin;
    // The schema upgrade check: true when the phases must run again from the first (a step that
    // changes what the start-up loads has run).
    std::function<bool()> AggiornamentoRichiedeRiavvio;
    std::function<bool()> TokenApiVuoto; // the installation has no API token
    std::function<bool()> SchemaScelto;  // a grid column schema is current
    std::function<bool()> CaricaSchemaGriglia;
    std::function<void()> AggiornaTitoloMain;
    std::function<void()> SpegniEvidenziazioniStorico;
    // Client name and supply description of contract 1..200 (empty client: no contract).
    std::function<std::pair<QString, QString>(int)> CartelleAppalto;
    std::function<QString(int)> DescrizioneComputer;
};

// The routines of the program.
Servizi ServiziProgramma(Fuzioni::Avanzamento *barra = nullptr);

// Switches off the reading editor's quick-history highlights at every start: the editor's area sets
// it (the start-up is below the editor and cannot call it); unset, the step does nothing.
inline std::function<void()> SpegniEvidenziazioniEditor;

enum class Risultato {
    Completato, // phase 47 reached: the program goes on
    Termina,    // the program must end (refused lock, fatal branch database error, upgrade end)
};

// Runs the phases from 1 until the end or until the program must end.
Risultato EseguiFasi(Finestra &finestra, const Servizi &servizi);

// Last phase that failed in the latest run (for tests and logs), 0 when none.
int UltimaFaseFallita();

} // namespace avvio
