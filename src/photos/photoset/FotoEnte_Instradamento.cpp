/*
 * Decides which flow builds a photo set and whether the user's selection allows a start.
 * ChiaveCoppia forms the key on which the other tests rest, and Instrada combines those tests with
 * two flags into one Flusso. Nothing here keeps state between calls apart from a constant set of
 * keys.
 */
#include "photos/photoset/FotoEnte_Instradamento.h"

#include <QSet>

namespace foto {

namespace {

// Built once, at the first call, and shared afterwards. Lookups are exact, so a new entry must be
// in upper case to be found.
const QSet<QString> &chiaviJob()
{
    static const QSet<QString> chiavi = {
        "TRUMELA_GOOGLE|KYV_SOSTITUZIONI",
        "TRUMELA_GOOGLE|TESK_SOSTITUZIONI",
        "TRUMELA_GOOGLE|FELSORBI",
        "WUQ|MELVOTANA",
        "WUQ|GUSAVO",
        "WUQ|ZOX",
        "ILVOVASTRONE|ILVO CAVURDIANO",
        "ILVOVASTRONE|ILVO VASTRONE 2017",
        "ILVOVASTRONE_TEST|ILVO CAVURDIANO",
        "ILVOVASTRONE_TEST|ILVO VASTRONE 2017",
        "VYQ_TEST|OBLUNDA_GPL",
        "VYQ_TEST|OBLUNDA",
        "VYQ_TEST|VARMELOCCA_2019",
        "VYQ_TEST|SORMELVINATA",
        "VYQ_TEST|SORMELVINATA_2023",
        "VYQ_PROD|OBLUNDA_GPL",
        "VYQ_PROD|OBLUNDA",
        "VYQ_PROD|BIMLA ACQUE",
        "VYQ_PROD|VARMELOCCA_2019",
        "VYQ_PROD|SORMELVINATA",
        "VYQ_PROD|SORMELVINATA_2023",
        "LINEA_BULMO|ACQUE_DEL_DORSEDO",
        "LINEA_BULMO|CENTRO_GOSTRA_SERVIZI2017",
        "LINEA_BULMO|SOMBREL",
        "LINEA_BULMO|SOMBREL_WUQ",
        "BOVINTA_ENERGIA|BOVINTA_ENERGIA_2022",
        "VUX_GOOGLE|VARMELOCCA_2019",
        "VUX_GOOGLE|NORB_SOSTITUZIONI",
        "VUX_GOOGLE|NORB_CHIUSURE",
        "VUX_GOOGLE|TUZMA_RETI",
        "VUX_GOOGLE|TUZMA_RETI_2023",
        "VUX_GOOGLE|UFE",
        "DRIBOSA|ILVO",
        "DRIBOSA|PEBRU ZEDARU",
        "DRIBOSA|FRUM_SOST",
        "FRUSMALTE_GOOGLE|FRUSMALTE_2022",
        "FRUSMALTE_GOOGLE|MORZ_ACQUE_2022",
        "FRUSMALTE_GOOGLE|KINU_2022",
        "MULVO|UFE",
        "MULVO|COMUNE_FENVOL",
        "MULVO|COMUNE_TROBIGA",
        "DORVASCO|UFE",
        "DORVASCO|BOLVIN",
        "DORVASCO|MORZ_ACQUE",
        "DORVASCO|FRUSMALTE",
        "DORVASCO|KINU",
        "DORVASCO|OBLUNDA_SOSTITUZIONI",
        "DORVASCO|COMUNE DI TRAVOLMASI",
        "DORVASCO|GRAN_BROLT_ACQUA_2020",
        "DORVASCO|COMUNE DI DERBUSCA",
        "DORVASCO|HULM",
        "DORVASCO|ILVO_ATO5",
        "DORVASCO_TEST|UFE",
        "DORVASCO_TEST|BOLVIN",
        "DORVASCO_TEST|MORZ_ACQUE",
        "DORVASCO_TEST|OBLUNDA_SOSTITUZIONI",
        "DORVASCO_TEST|COMUNE DI TRAVOLMASI",
        "DORVASCO_TEST|GRAN_BROLT_ACQUA_2020",
        "DORVASCO_TEST|COMUNE DI DERBUSCA",
        "DORVASCO_TEST|HULM",
        "DORVASCO_TEST|ILVO_ATO5",
        "PRUV|PRUV",
        "SOMBREL_SPA|SOMBREL",
        "XZ_TEST|COMUNE_VOLBISA",
        "XZ_TEST|ACQUA_GULMEO",
        "XZ_PROD|COMUNE_VOLBISA",
        "XZ_PROD|ACQUA_GULMEO",
        "GULVARO_TEST|COMUNE_CULVESI",
        "GULVARO_TEST|COMUNI_GULVARO",
        "GULVARO_PROD|COMUNE_CULVESI",
        "GULVARO_PROD|COMUNI_GULVARO",
        "TRESK_SERVIZI_2023|TRESK_SERVIZI_2023",
        "TRESK_SERVIZI_2023|TRESK_SERVIZI_2023_BRINZO",
        "TRESK_SERVIZI_2023|TRESK_SERVIZI_2023_JUQ",
    };
    return chiavi;
}

} // namespace

QString ChiaveCoppia(const QString &azienda, const QString &ente)
{
    // "Wuq" and "Zox" give "WUQ|ZOX". A trailing blank in either name stays in the key, which then
    // matches no listed pair.
    return azienda.toUpper() + "|" + ente.toUpper();
}

bool ChiaveJob(const QString &chiave)
{
    return chiaviJob().contains(chiave);
}

bool ChiaveSenzaControlli(const QString &chiave)
{
    // None of these three is in the job set at present, so they go on to the flags in Instrada.
    return chiave == "XZ|JOV" || chiave == "SLOM|SLOM" || chiave == "VUX_GOOGLE|JUX";
}

Flusso Instrada(const QString &chiave, bool webServicesFoto, bool rinominaSuWeb)
{
    // The first test keeps a pair without checks out of the job even if it were also added to the
    // job set.
    if (!ChiaveSenzaControlli(chiave) && ChiaveJob(chiave))
        return Flusso::Job;
    // Reached only by pairs the job does not take; this flag wins over rinominaSuWeb when both are
    // set.
    if (webServicesFoto)
        return Flusso::PagineServer;
    return rinominaSuWeb ? Flusso::Web : Flusso::Locale;
}

esiti::Esito ControllaSelezione(bool interaLavorazione, int selezionateFile, int selezionateLavorazione)
{
    // Only the count of the grid in use matters; rows selected in the other grid are ignored.
    const int n = interaLavorazione ? selezionateLavorazione : selezionateFile;
    if (n == 0)
        return esiti::Esito::Errore("!", "Selezione Mancante", "Prego selezionare un invio letture");
    // None and several get separate messages, so the user knows whether to add or remove a
    // selection.
    if (n > 1)
        return esiti::Esito::Errore("!", "Selezione Errata", "Prego selezionare un solo invio letture");
    return esiti::Esito::Riuscito();
}

QString TestoErroreFase(int fase, const QString &descrizione)
{
    // Phase 3 reads "Errore funzione Genera Foto alla fase [ 3 ] [ ... ]", with the description in
    // the second brackets.
    return "Errore funzione Genera Foto alla fase [ " + QString::number(fase) + " ] [ " + descrizione + " ]";
}

} // namespace foto
