/*
 * Chooses where a photo set is written, makes that folder and, for two pairs, puts the readings
 * file beside the photos. RegolaDestinazione only decides: it tries the pair key against three
 * tables, then against single pairs, then falls to a default, and returns a RegolaCartella without
 * making a folder. CreaCartellaDestinazione turns that decision into folders on disk and into
 * fields of StatoInsieme, asking the user for a name when the rule says so. PosizionaFileLetture
 * needs the destination folder to exist already, so it belongs after that step. Faults stop the
 * run as interruzioni::Guasto, while a refused answer only leaves the folders empty.
 */
#include "photos/photoset/FotoEnte_Destinazione.h"

#include "platform/Paths.h"
#include "platform/WriteProbe.h"
#include "shared/Interruzioni.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/text/Fuzioni_Campi.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace foto {

namespace {

// The set name is the prefix, the work order, a blank and the moment; `conZip` gives it as base name.
struct RegolaStandard {
    // A null prefisso means the prefix is built from the upper-cased installation plus "_Lav_".
    // The sottocartella is joined as it stands, so a non-empty one must end with "/".
    const char *chiave, *sottocartella, *prefisso;
    bool conZip;
};
// Keys are compared exactly and the first hit wins, so a new row needs its key in upper case, as
// ChiaveCoppia builds it.
const RegolaStandard Standard[] = {
    {"GPS|SORMELVINATA", "", "SormelVinata_Lav_", true},
    {"BASE|TRESK_SERVIZI", "", "TRESK_SERVIZI_Lav_", true},
    {"XZ|TESK", "", "TESK_Lav_", true},
    {"XZ|TERMINI_DOLSAVO", "", "PAVRUL_Lav_", true},
    {"XZ|COMUNE_PAVRUL", "", "PAVRUL_Lav_", true},
    {"XZ|VURN", "", "VURN_Lav_", true},
    {"MULVO|COMUNE_TROBIGA", "", "COMUNE_TROBIGA_Lav_", true},
    {"MULVO|COMUNE_FENVOL", "", "COMUNE_FENVOL_Lav_", true},
    {"XZ|COMUNE_BASTUVEA", "XZ_palermo/", "COMUNE_BASTUVEA_Lav_", true},
    {"XZ|LOPU2018", "xz_palermo/", "XZ_Lav_", true},
    {"ZAQ_METERS|TIGLEMO", "zaq_meters_torino/", "Zaqmeters_Lav_", true},
    {"ZAQ_METERS|ZOLP", "zaq_meters_torino/", "Zaqmeters_Lav_", true},
    {"ZAQ_METERS|NORB2017", "zaq_meters_torino/", "ZAQMETERS_Lav_", true},
    {"ZAQ_METERS|ILVO VASTRONE 2017", "zaq_meters_torino/", "ZAQMETERS_Lav_", true},
    {"GULVARO|ACQUE_SORVANTI", "gulvaro_cosenza/", "Acque_Sorvanti_Lav_", true},
    {"GULVARO|ACQUE_SORVANTI_2019", "gulvaro_cosenza/", "Acque_Sorvanti_Lav_", true},
    {"GULVARO|AS_SOSTITUZIONI", "gulvaro_cosenza/", "As_Sostituzioni_Lav_", true},
    {"DORVASCO_LOPU|LOPU2014", "dorvasco_lopu_terni/", "Dorvasco_Lav_", true},
    {"DORVASCO_LOPU|LOPU2018", "dorvasco_lopu_terni/", "Dorvasco_Lav_", true},
    {"WUQ|MELVOTANA", "wuq_duvodo/", "WUQ_Lav_", true},
    {"NORB|NORB2017", "norb_torino/", "NORB_Lav_", true},
    {"NORB_GOOGLE|NORB2017", "norb_torino/", "NORB_Lav_", true},
    {"GPS|NORB2017", "gps_pisa/", "GPS_Lav_", true},
    {"TRUMELA_TEST|FELSORBI", "Trumela_Test_Moncalieri/", "TRUMELA_Lav_", true},
    {"DORVASCO|NORB2017", "dorvasco_terni/", "DORVASCO_Lav_", true},
    {"DORVASCO_TEST|NORB2017", "dorvasco_terni/", "DORVASCO_Lav_", true},
    {"MULVO|FERD_ACQUA", "mulvo_duvodo/", "Ferd_Acqua_Lav_", true},
    {"MULVO|FERD_GAS", "mulvo_duvodo/", "Ferd_Gas_Lav_", true},
    {"MULVO|COMUNE_GUMBELLA", "mulvo_duvodo/", "Comune_Gumbella_Acqua_Lav_", true},
    {"VULPEN|COMUNE_KEST_SURPOLMA", "vulpen_catania/", "COMUNE_KEST_SURPOLMA_", true},
    {"VULPEN|COMUNE_TAMBLO_MORVESSA", "vulpen_catania/", "COMUNE_KEST_SURPOLMA_", true},
    {"TRUMELA|ILVO VASTRONE 2017", "trumela_moncalieri/", nullptr, true},
    {"ILVOVASTRONE|ILVO VASTRONE 2017", "ilvovastrone_torino/", nullptr, true},
    {"TRUMELA_TEST|ILVO VASTRONE 2017", "trumela_test_moncalieri/", nullptr, true},
    {"ZAQ_METERS|OBLUNDA", "zaq_meters_torino/", "Zaqmeters_Lav_", false},
    {"DORVASCO|OBLUNDA", "zaq_meters_torino/", "Zaqmeters_Lav_", false},
    {"DORVASCO_TEST|OBLUNDA", "zaq_meters_torino/", "Zaqmeters_Lav_", false},
};

// The set name carries the upper-cased client.
const RegolaStandard ConEnte[] = {
    {"ZAQ_METERS|FRUSMALTE", "zaq_meters_torino/", "Zaqmeters_Lav_", true},
    {"ZAQ_METERS|MORZ_ACQUE", "zaq_meters_torino/", "Zaqmeters_Lav_", true},
    {"DORVASCO|FRUSMALTE", "dorvasco_terni/", "Dorvasco_Lav_", true},
    {"DORVASCO|MORZ_ACQUE", "dorvasco_terni/", "Dorvasco_Lav_", true},
    {"DORVASCO|KINU", "dorvasco_terni/", "Dorvasco_Lav_", true},
};

// Fixed folders of single installations, each a setting; its default lies under the photo folder
// (the old stores used "C:\KUVO", "C:\SAP", "C:\DRULA\Letture", "C:\gruvo_foto", "c:\ruvi_foto",
// "T:\AZ_02", "T:\AZ_01", "T:\AZ_03").
struct CartellaFissa {
    const char *chiave, *impostazione, *predefinita;
};
// Rows that name the same setting share one folder, as the two DRULA rows do.
const CartellaFissa Fisse[] = {
    {"BASE|KUVO", "genera_foto_cartella_kuvo", "KUVO"},
    {"ZAQ_METERS|ACQUEDOTTO TREVUL", "genera_foto_cartella_sap", "SAP"},
    {"DRULA|DRULA", "genera_foto_cartella_drula", "DRULA/Letture"},
    {"MULVO|DRULA", "genera_foto_cartella_drula", "DRULA/Letture"},
    {"GRUVO|GRUVO_SVILUPPO", "genera_foto_cartella_gruvo", "gruvo_foto"},
    {"RUVI|OBLUNDA", "genera_foto_cartella_ruvi", "ruvi_foto"},
    {"MORZ_ACQUE|MORZ_ACQUE", "genera_foto_cartella_az_02", "AZ_02"},
    {"MORZ_ACQUE|FRUSMALTE", "genera_foto_cartella_az_01", "AZ_01"},
    {"MORZ_ACQUE|KINU", "genera_foto_cartella_az_03", "AZ_03"},
};

// Serves both the question shown to the user and the check of the answer, so the two lists agree.
// The slashes keep the answer to one folder level, and the dot rules out "..".
const QString Proibiti = QStringLiteral("~\"#%&*:<>?/\\{|}.");

QString impostazione(const char *chiave, const QString &predefinita)
{
    // Trimmed because blanks around a configured path would become part of the folder name.
    return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", chiave, predefinita).trimmed();
}

QString senzaBarraFinale(QString c)
{
    // The size test keeps a lone "/" whole, and an empty path passes through unchanged; "foto//"
    // becomes "foto".
    while (c.size() > 1 && c.endsWith('/'))
        c.chop(1);
    return c;
}

void creaSeManca(const QString &cartella)
{
    // An existing folder is accepted, so a rule that gives the same name twice reuses it.
    if (QFileInfo::exists(cartella))
        return;
    // Only the last level: a missing parent is a fault of the installation, not made up here.
    if (!QDir().mkdir(cartella))
        throw interruzioni::Guasto{"Impossibile creare la cartella " + cartella};
}

// The two parts are joined without a separator, so `cartella` must already end with one.
RegolaCartella nome(const QString &cartella, const QString &n, bool conZip)
{
    RegolaCartella r;
    r.cartella = cartella + n;
    if (conZip)
        r.zipNome = n;
    return r;
}

// A refusal travels as a value in `errore`; CreaCartellaDestinazione is what turns it into an
// exception.
RegolaCartella rifiuto(const QString &testo)
{
    RegolaCartella r;
    r.errore = testo;
    return r;
}

} // namespace

std::optional<QString> LivelloSicuro(const QString &nome)
{
    // A name made only of dots is refused rather than turned into underscores.
    const QString t = nome.trimmed();
    // Counting dots against the length catches "." and ".." as well as longer runs: " .. " trims
    // to two dots out of two and is refused, while "A.B" has one out of three and passes.
    if (t.isEmpty() || t.count('.') == t.size())
        return std::nullopt;
    // The untrimmed name goes on; the trimmed copy serves the test alone.
    return Fuzioni::NomeCartellaSicuro(nome);
}

// The unwanted characters go first, since removing one can bring two blanks together: "A . B"
// becomes "A  B", then "A B", then "A_B".
QString NomeLavorazionePulito(const QString &nome)
{
    QString n = nome;
    for (const QChar c : {QChar('\\'), QChar('/'), QChar('.'), QChar('@')})
        n.remove(c);
    // One pass from the left, so three blanks become two.
    QString unaPassata;
    for (int i = 0; i < n.size(); ++i) {
        unaPassata += n[i];
        if (n[i] == ' ' && i + 1 < n.size() && n[i + 1] == ' ')
            ++i;
    }
    // Underscores come last because the loop above looks for blanks.
    return unaPassata.replace(' ', '_');
}

QString DomandaNomeCartella()
{
    QString elenco;
    for (const QChar c : Proibiti)
        elenco += c;
    return "Rinomina foto Varmelocca: evitare nel nome della cartella di usare i caratteri speciali: \r\n" + elenco;
}

esiti::Esito ControllaNomeCartella(const QString &risposta)
{
    const QString titolo = QStringLiteral("Rinomina foto Varmelocca");
    // The trimmed text is used for this test only; blanks around an accepted answer stay in the
    // folder name.
    if (risposta.trimmed().isEmpty())
        return esiti::Esito::Errore("!", titolo, "Nome cartella don definito, impossibile proseguire.");
    // The null character is tested apart because it is not in the list shown to the user.
    for (const QChar c : risposta)
        if (Proibiti.contains(c) || c == QChar(u'\0'))
            return esiti::Esito::Errore("!", titolo,
                                        "Nome cartella non valido sono stati usati caratteri speciali vietati:" +
                                            Proibiti + "  impossibile proseguire.");
    return esiti::Esito::Riuscito();
}

// The order of the tests is the priority, and each match returns at once. Values that come from
// the data pass through LivelloSicuro in several rules, so that a separator inside them cannot add
// a folder level.
RegolaCartella RegolaDestinazione(const DatiDestinazione &d)
{
    const QString prog6 = Fuzioni::RiempiCampo(d.lavorazione, "N", 6);
    // 5 March 2024 at 14:07:09 gives "20240305_140709", which sorts by time and has no colon, a
    // character Windows refuses in names.
    const QString stamp = d.adesso.toString("yyyyMMdd_HHmmss");
    const QString &k = d.chiave;
    for (const RegolaStandard &r : Standard)
        if (k == QLatin1String(r.chiave)) {
            const QString prefisso = r.prefisso ? QString(r.prefisso) : d.azienda.toUpper() + "_Lav_";
            // With prog6 "000123" the first row gives "SormelVinata_Lav_000123 20240305_140709".
            return nome(d.dirFoto + r.sottocartella, prefisso + prog6 + " " + stamp, r.conZip);
        }
    for (const RegolaStandard &r : ConEnte)
        if (k == QLatin1String(r.chiave)) {
            // Upper-cased before the check, so the folder shows the client in capitals however the
            // window spells it.
            const auto ente = LivelloSicuro(d.ente.toUpper());
            if (!ente)
                return rifiuto("Nome dell'ente non valido per una cartella: " + d.ente);
            // The client stands between work order and moment, as in
            // "Dorvasco_Lav_000123_KINU_20240305_140709". The base name is given for each row
            // here, without reading conZip.
            return nome(d.dirFoto + r.sottocartella, QString(r.prefisso) + prog6 + "_" + *ente + "_" + stamp, true);
        }
    for (const CartellaFissa &f : Fisse)
        if (k == QLatin1String(f.chiave)) {
            RegolaCartella r;
            // No work order or moment enters the path, so successive runs write to the same
            // folder. The final separator is cut because CreaCartellaDestinazione adds its own.
            r.cartella = senzaBarraFinale(impostazione(f.impostazione, d.dirFoto + f.predefinita));
            return r;
        }
    // Only the date is used, so runs of the same work order and shipment on one day share a
    // folder.
    if (k == "BASE|ACQUE_DEL_DORSEDO")
        return nome(d.dirFoto,
                    NomeLavorazionePulito(d.nomeLavorazione) + "_" + d.numero_invio + "_" +
                        d.adesso.toString("yyyyMMdd"),
                    true);
    if (k == "BASE|CENTRO_GOSTRA_SERVIZI2017" || k == "BASE|ACQUETORSIE")
        return nome(d.dirFoto + "didi_deviru/",
                    NomeLavorazionePulito(d.nomeLavorazione) + "_" + d.numero_invio + "_" + stamp, true);
    // The short form has a two-digit year last: "05-03-24_140709".
    const QString breve = d.adesso.toString("dd-MM-yy_HHmmss");
    // The photos go straight into the photo folder; the moment is handed on through data_creazione
    // instead of a folder name.
    if (k == "ZAQ_METERS|KQ") {
        RegolaCartella r;
        r.cartella = d.dirFoto;
        r.data_creazione = breve;
        return r;
    }
    if (k == "BASE|DREVONILA") {
        // What precedes the first ".csv" is kept, in that exact case: "letture.csv" with shipment
        // 12 gives "letture_12".
        const int csv = d.nome_file.indexOf(".csv");
        if (csv < 0)
            return rifiuto("Il nome del file " + d.nome_file + " non contiene \".csv\"");
        const auto base = LivelloSicuro(d.nome_file.left(csv) + "_" + d.numero_invio);
        if (!base)
            return rifiuto("Nome del file non valido per una cartella: " + d.nome_file);
        return nome(d.dirFoto, *base, false);
    }
    if (k == "MULVO|KQ") {
        // Two eight-character fields at zero-based positions 47 to 54 and 56 to 63 of the raw
        // record. QString::mid returns an empty string past the end, so a short record gives empty
        // fields, not a fault.
        const auto n = LivelloSicuro(d.extra.mid(47, 8).trimmed() + "_" + d.extra.mid(56, 8).trimmed() + "_" + breve);
        if (!n)
            return rifiuto("Dati della lettura non validi per una cartella");
        return nome(d.dirFoto, *n, false);
    }
    if (k == "VUX|UFE") {
        QString server = impostazione("genera_foto_cartella_ufe", d.dirFoto + "ufe/");
        // The setting may be written without its final separator; without this the set's name
        // would fuse with the last folder.
        if (!server.endsWith('/'))
            server += '/';
        RegolaCartella r;
        r.cartella = server + "UFE_lav_" + prog6 + "/";
        r.zipNome = r.cartella;
        return r;
    }
    // Only the parent folder is known here, kept with its separator because the user's answer is
    // appended directly to it.
    if (k == "GPS|VARMELOCCA" || k == "GPS|VARMELOCCA_2019") {
        RegolaCartella r;
        r.domanda = true;
        r.cartella = d.dirFoto + "gps_pisa/";
        return r;
    }
    const auto ente = LivelloSicuro(d.ente);
    if (!ente)
        return rifiuto("Nome dell'ente non valido per una cartella: " + d.ente);
    // Client KINU, work order 123, file 1, shipment 4 and 250 readings give
    // "KINU_P123_F1_I4_L250_D20240305_140709". The work order is not padded here, unlike in the
    // table rules.
    RegolaCartella r = nome(d.dirFoto + d.azienda.toLower() + "_" + d.sedeNome.toLower() + "/",
                            *ente + "_P" + d.lavorazione + "_F" + d.indice_file + "_I" + d.numero_invio + "_L" +
                                QString::number(d.letture_interessate) + "_D" + stamp,
                            true);
    // The set lies one level below the installation's folder, and creaSeManca makes a single
    // level, so the caller has to make the upper one first.
    r.cartellaInstallazione = true;
    return r;
}

void CreaCartellaDestinazione(StatoInsieme &stato, const DatiDestinazione &d, const std::function<QString()> &chiedi)
{
    RegolaCartella r = RegolaDestinazione(d);
    if (!r.errore.isEmpty())
        throw interruzioni::Guasto{r.errore};
    // Both folders are cleared before asking, so a refused answer cannot leave those of an earlier
    // run in `stato`.
    if (r.domanda) {
        stato.cartella_destinazione.clear();
        stato.cartella_destinazione_1.clear();
        // Without a callback the answer is empty, which ControllaNomeCartella refuses like a blank
        // one.
        const QString risposta = chiedi ? chiedi() : QString();
        if (!esiti::Mostra(ControllaNomeCartella(risposta)))
            return;
        r.cartella += risposta;
        r.zipNome = risposta;
        // The second copy is recorded without a final separator, unlike cartella_destinazione.
        stato.cartella_destinazione_1 = r.cartella;
    }
    // From the top down, since mkdir fails when the parent is missing. The second path must stay
    // spelled as in the default rule of RegolaDestinazione.
    if (r.cartellaInstallazione) {
        creaSeManca(senzaBarraFinale(d.dirFoto));
        creaSeManca(senzaBarraFinale(d.dirFoto + d.azienda.toLower() + "_" + d.sedeNome.toLower()));
    }
    // Made before it is recorded: if this throws, cartella_destinazione does not point to a folder
    // that was never created.
    creaSeManca(senzaBarraFinale(r.cartella));
    stato.cartella_destinazione = r.cartella + "/";
    // A rule without a base name leaves the ZIP_NOME already in `stato` untouched.
    if (r.zipNome)
        stato.ZIP_NOME = *r.zipNome;
    if (!r.data_creazione.isEmpty())
        stato.data_creazione = r.data_creazione;
}

void PosizionaFileLetture(const QString &chiave, const Fuzioni::CartellaContratto &cartellaEsportazione,
                          const QString &nome_file, const QString &cartellaDestinazione, const QDateTime &adesso)
{
    // Leaves before the export folder is asked for, so the other pairs need none.
    if (chiave != "QAJ|PELGASTRA" && chiave != "MULVO|KQ")
        return;
    // The name must come through LivelloSicuro unchanged. One holding a separator is refused, so
    // it cannot lead out of the export folder.
    if (!LivelloSicuro(nome_file) || LivelloSicuro(nome_file) != nome_file)
        throw interruzioni::Guasto{"Nome del file letture non valido: " + nome_file};
    const auto copia = [](const QString &da, const QString &a) {
        // The source is tested first: a missing one leaves the copy already delivered in place.
        if (!QFileInfo(da).isFile())
            throw interruzioni::Guasto{"File letture non trovato: " + da};
        // Copied beside the old one first, so that a failed copy leaves the old one whole: one write.
        const QString nuovo = a + ".nuovo";
        // Clears what an interrupted run may have left under the temporary name.
        QFile::remove(nuovo);
        const platform::writeprobe::Writer scrittura(a, "copiaFileLetture");
        // The replacement is tried only after a complete copy; if either step fails, the temporary
        // file is removed and the run stops.
        if (!platform::paths::copyFile(da, nuovo) || !platform::paths::replaceFile(nuovo, a)) {
            QFile::remove(nuovo);
            throw interruzioni::Guasto{"Impossibile copiare il file " + da + " in " + a};
        }
    };
    const QString esportazione = cartellaEsportazione.Percorso();
    const QString sorgente = esportazione + nome_file;
    if (chiave == "QAJ|PELGASTRA") {
        // The first twelve characters of the name are kept and the moment follows directly:
        // "LETTURE_0001.txt" becomes "LETTURE_0001240305_140709.txt".
        copia(sorgente, cartellaDestinazione + nome_file.left(12) + adesso.toString("yyMMdd") + "_" +
                            adesso.toString("HHmmss") + ".txt");
        return;
    }
    // Drops the final separator, which the folder must therefore have, so that a sibling can be
    // named from it: "/foto/X/" gives "/foto/X" and then "/foto/X_CARTOLINE".
    const QString r = cartellaDestinazione.left(cartellaDestinazione.size() - 1);
    copia(sorgente, r + "/Dati.xml");
    creaSeManca(r + "_CARTOLINE");
    // Works on a copy of the name because QString::replace edits in place; "L1.xml" is looked up
    // as "L1_cartoline.xml".
    copia(esportazione + QString(nome_file).replace(".xml", "_cartoline.xml"), r + "_CARTOLINE/Dati.xml");
}

} // namespace foto
