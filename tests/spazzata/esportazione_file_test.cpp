// The sweep of the exports that make more than one file for the client: the services and meters
// files cut from one result (JOV), the history split into SERVPS.HST and CONTPS.HST (XEV), the three
// files with their counts in their names (PULTENA). A failed statement or write leaves none of them
// where the client takes them, or every one as the clean run made them; JOV's and XEV's side report
// workbooks, made after the shipment, fail with the closing naming them.
// fette: 3

#include "spazzata/Spedizione.h"

#include <gtest/gtest.h>

namespace {

TEST(SpazzataEsportazioneFile, OgniIstruzioneEOgniScritturaFallitaEDettaONonCambiaNulla)
{
    using zt::spazzata::Spedizione;
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(
        std::make_unique<Spedizione>("esportazione_servizi_contatori", "export/casi/07_servizi_contatori", true));
    corse.push_back(std::make_unique<Spedizione>("esportazione_divisione_hst", "export/casi/08_divisione_hst", true));
    corse.push_back(std::make_unique<Spedizione>("esportazione_tre_file", "export/casi/10_tre_file"));
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
