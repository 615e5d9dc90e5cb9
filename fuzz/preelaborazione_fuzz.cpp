// The pre-processors of client deliveries: the first byte chooses the contract (each reassembly
// family's clients, the XML layouts, KUVO, XEV) and whether it has a header line; the rest is the
// delivery. XEV's three files are the rest split at "|||".
#include "Comune.h"
#include "import/prepare/PreparaFile.h"

#include <iterator>

using namespace importazione;

namespace {

struct Caso {
    const char *cliente;
    const char *file;
    bool righeMultiple;
    const char *azienda = "";
};

const Caso casi[] = {
    // reassembly families
    {"TESK", "f.txt", true},
    {"LOPU2018", "f.txt", true},
    {"TULB_2014", "f.txt", true},
    {"TULB_TP", "f.txt", true},
    {"DRULA", "f.txt", true},
    {"CUVELSTO2000", "f.txt", true},
    {"CUVELSTO2000_SOST_2023", "f.txt", true},
    {"SORMELVINATA_2023", "f.txt", true},
    {"TRESK_SERVIZI_2023_JUQ", "f.txt", true},
    {"TRESK_SERVIZI", "f.txt", true},
    {"DWA_A_LETTURA", "f.txt", true},
    {"DW_DISCSTAT", "f.txt", true},
    {"GCLNIUP", "f.txt", true},
    {"FERD_GAS", "f.txt", true},
    {"MIRBO", "f.txt", true},
    {"MELBUR", "f.txt", true},
    {"POLGRENTA", "f.txt", true},
    {"BRISVATO", "f.txt", true},
    {"FULBASENEDA", "f.txt", true},
    {"SCARVELO_RETI", "f.txt", true},
    {"GRUVO_SVILUPPO", "f.txt", true},
    {"MURV", "f.txt", true},
    {"ACQUE_SORVANTI", "f.txt", true},
    {"NESSUNO", "f.txt", true},
    // XML layouts, and the mere check of a file with none
    {"JEB", "f.xml", false, "WUZ"},
    {"JEB_2020", "f.xml", false, "WUZ"},
    {"KQ", "f.xml", false, "MULVO"},
    {"NESSUNO", "f.xml", false},
    // route clean-up and code tables
    {"KUVO", "f.txt", false},
    {"XEV", "servps.txt", false},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    if (size == 0)
        return 0;
    fz::Svuota();
    const Caso &c = casi[(data[0] & 0x7F) % std::size(casi)];
    const QByteArray resto = fz::Dati(data + 1, size - 1);
    if (QString::fromLatin1(c.cliente) == "XEV") {
        QList<QByteArray> file;
        qsizetype da = 0;
        for (int n = 0; n < 2; ++n) {
            const qsizetype a = resto.indexOf("|||", da);
            file << resto.mid(da, a < 0 ? -1 : a - da);
            da = a < 0 ? resto.size() : a + 3;
        }
        file << resto.mid(da);
        fz::Scrivi("servps.txt", file[0]);
        fz::Scrivi("contps.txt", file[1]);
        fz::Scrivi("tabeps.txt", file[2]);
    } else {
        fz::Scrivi(QString::fromLatin1(c.file), resto);
    }
    ContrattoConsegna contratto;
    contratto.ente_nome = QString::fromLatin1(c.cliente);
    contratto.righe_multiple = c.righeMultiple;
    contratto.righe_intestazione = (data[0] & 0x80) ? 1 : 0;
    OpzioniXml opzioni;
    opzioni.azienda = QString::fromLatin1(c.azienda);
    DepositoRighe griglia;
    ConsegnePreparate preparati;
    const EsitoPreparazione e =
        PreparaFilePerLettura(fz::Cartella(), QString::fromLatin1(c.file), contratto, griglia, preparati, {}, opzioni);
    if (!e.ok && e.errore.isEmpty())
        fz::Violato("preparazione fallita senza un motivo");
    if (e.ok) {
        auto l = griglia.Lettore();
        QString riga;
        while (l->Prossima(riga)) {
        }
    }
    return 0;
}
