/*
 * Turns the data of one result file into its name, plus the names of companion reports for some
 * clients. GENERA_NOME_FILE_OUT starts from the imported name, tries the replacement table first,
 * and goes through its chain of client branches only when the client is not in that table. Small
 * helpers supply stamps, letter codes and split names; two of them report through an ok flag,
 * which the end of the function turns into an error text. Apart from tables built once and then
 * only read, no state is kept between calls.
 */
#include "export/output/Nomi_File_Out.h"

#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Testo.h"

#include <QHash>
#include <functional>

namespace esportazione {

namespace {

using Fuzioni::TogliPrimi;
using Fuzioni::TogliUltimi;

// The keys spell minutes NN, while Qt wants mm for minutes and MM for the month, hence the lookup.
// 5 March 2024 14:07:09 with YYYYMMDD_HHNN gives 20240305_1407. A new pattern must be added to the
// table first: an unlisted one yields an empty format.
QString timbro(const QDateTime &t, const QString &modello)
{
    static const QHash<QString, QString> formati = {
        {"YYYYMMDD_HHNNSS", "yyyyMMdd_HHmmss"}, {"YYYYMMDD_HHNNSS_", "yyyyMMdd_HHmmss_"},
        {"YYYYMMDD_HHNN", "yyyyMMdd_HHmm"},     {"DDMMYYHH", "ddMMyyHH"},
        {"DDMMYYHHNNSS", "ddMMyyHHmmss"},       {"MM_YYYY", "MM_yyyy"}};
    return t.toString(formati.value(modello));
}

// Rule B: replacements in the name, in order.
struct Sostituzioni {
    QStringList chiavi;
    // Each pair works on the result of the one before and replaces every occurrence, wherever it
    // stands in the name.
    std::vector<std::pair<QString, QString>> coppie;
    std::function<bool(const DatiNomeFile &)> condizione; // false: the name is left unchanged
    // The case change comes before the replacements, so the searched texts must be written in that
    // case; minuscolo wins if both are set.
    bool minuscolo = false, maiuscolo = false;
};

const std::vector<Sostituzioni> &regoleB()
{
    // The first entry that lists the client is the one used, so a client belongs in one entry.
    // COMUNE_KEST_SURPOLMA turns giro.xls into GIRO.CSV, while KYV_SOSTITUZIONI, with its
    // lower-case replacement, gives GIRO.csv.
    static const std::vector<Sostituzioni> r = {
        {{"COMUNI", "COMUNE_CULVESI", "COMUNI_GULVARO", "WEJ", "MELVOTANA"}, {{".xls", ".csv"}}, {}},
        {{"TUZMA_RETI", "TUZMA_RETI_2023"},
         {{".xls", ".csv"}},
         [](const DatiNomeFile &d) { return d.fornituraTipo == u"Y"; }},
        {{"JUZ"},
         {{".xls", ".csv"}},
         [](const DatiNomeFile &d) { return d.azienda.toUpper() == u"SOLVIRO_PA" && d.fornituraTipo == u"S"; }},
        {{"ASM_TOMBRASI"}, {{".dat", ".txt"}}, {}},
        {{"TOXU"}, {{".xls", ".csv"}}, {}, true},
        {{"TESK"}, {{"da leggere", "letta"}, {".txt", ".dat"}}, {}},
        {{"VENDRUSA"}, {{".PCS", ".TPL"}}, {}},
        {{"COMUNE_KEST_SURPOLMA"}, {{"XLS", "CSV"}}, {}, false, true},
        {{"KYV_SOSTITUZIONI"}, {{".XLS", ".csv"}}, {}, false, true},
        {{"PLIMBO"}, {{".out", ".inp"}}, {}},
        {{"WUQ", "GORTEL", "SOLTU", "DOMBREVASI", "GUSAVO", "ZOX"}, {{"xls", "csv"}}, {}},
        {{"ACQUE_DUSMAROBA"}, {{"txt", "csv"}}, {}},
        {{"TIGLEMO"}, {{"LIB_", "LET_"}}, {}},
        {{"TURVANELO"}, {{"IN", "OUT"}}, {}},
        {{"DROL"}, {{"det", "let"}}, {}},
        {{"SINISTRA_TRESK"}, {{"csv", "odb"}}, {}},
        {{"NORB", "ILVO VASTRONE"}, {{".INP", ".OUT"}}, {}},
    };
    return r;
}

// 7OKUR_CSV and VOLPU: shipments 10 to 30 are letters of the Italian alphabet.
QString codiceLettera(const QString &n, bool menoUno, bool &ok)
{
    ok = true;
    const int v = n.toInt();
    // menoUno shifts the digits only: shipment 3 becomes 2, but 10 is A with or without it.
    if (v < 10)
        return QString::number(menoUno ? v - 1 : v);
    // 21 letters, without J, K, W, X and Y, so the index v - 10 runs from 0 (A, shipment 10) to 20
    // (Z, shipment 30).
    static const QString lettere = QStringLiteral("ABCDEFGHILMNOPQRSTUVZ");
    if (v <= 30)
        return lettere.mid(v - 10, 1);
    ok = false;
    return {};
}

// Callers may index the parts only after checking ok. Empty parts count: A__B split at the
// underscore has three.
QStringList parti(const QString &t, const QString &sep, int minimo, bool &ok)
{
    const QStringList p = t.split(sep);
    ok = p.size() >= minimo;
    return p;
}

QString maiuscolaIniziale(QString t)
{
    if (!t.isEmpty())
        t[0] = t[0].toUpper();
    return t;
}

} // namespace

QString NomeConNumeroInvio(const QString &nome, int numeroInvio)
{
    const qsizetype punto = nome.lastIndexOf('.');
    const QString n = "_" + QString::number(numeroInvio);
    // A dot at position 0 is treated like no dot at all: .txt with 3 becomes .txt_3, while a.b.csv
    // becomes a.b_3.csv.
    return punto <= 0 ? nome + n : nome.left(punto) + n + nome.mid(punto);
}

NomeFileOut GENERA_NOME_FILE_OUT(const DatiNomeFile &d)
{
    NomeFileOut o;
    const QString &f = d.nomeFile, &n = d.numeroInvio, &k = d.chiave, &lav = d.lavorazione;
    // Branches that set no name leave this default in place, as do clients without a rule and
    // failed splits.
    o.nome = f;
    for (const Sostituzioni &s : regoleB()) {
        if (!s.chiavi.contains(k))
            continue;
        // A refused condition ends the search with the imported name; the branches further down
        // are not tried.
        if (s.condizione && !s.condizione(d))
            return o;
        QString r = s.minuscolo ? f.toLower() : s.maiuscolo ? f.toUpper() : f;
        for (const auto &[da, a] : s.coppie)
            r.replace(da, a);
        o.nome = r;
        return o;
    }
    bool ok = true;
    if (k == u"U7U" || k == u"GLUMO") {
        o.nome = QString(f).replace(".xls", "_Invio_" + n + ".csv");
    } else if (k == u"JUX") {
        o.nome = d.fornituraTipo == u"S" ? QString(f).replace(".xls", "_Invio_" + n + ".xls")
                                         : QString(f).replace(".txt", "_Invio_" + n + ".hst");
    } else if (k == u"VALTREBULO" || k == u"DELSUR" || k == u"CUPSA_VIMBROSCA" || k == u"GRAVELSIO") {
        QString r = QString(f).replace("xls", "csv").replace("_OUT_", "_IN_");
        // The upper-case copy serves only for the tests; r keeps its own case. giro.TXT becomes
        // giro_IN.txt, but a name that holds _IN_, perhaps just put there in place of _OUT_, gets
        // no second mark.
        const QString su = r.toUpper();
        if (su.right(4) == u".TXT" && !su.contains(u"_IN_"))
            r = r.left(su.indexOf(u".TXT")) + "_IN.txt";
        o.nome = r;
    } else if (k == u"CUVELSTO2000_SOSTITUZIONI" || k == u"CUVELSTO2000_SOST_2023") {
        o.nome = QString(f).remove('.') + ".csv";
    } else if (k == u"ACQUE_GAMBRUZI_2020") {
        o.nome = f.right(4).toUpper() == u".CSV" ? f : f + ".csv";
    } else if (k == u"DULM_SOSTITUZIONI" || k == u"DULM_SOSTITUZIONI_C" || k == u"ATI_BOFU_SONTREVI") {
        o.nome = QString(f).remove(".csv") + "_" + d.indiceFile + "_" + n + ".csv";
    } else if (k == u"MELBUR") {
        const QStringList p = parti(TogliPrimi(f, 1), "_", 4, ok);
        if (ok)
            o.nome = p.mid(0, 4).join('_') + ".csv";
    } else if (k == u"ALTRI_COMUNI") {
        o.nome = "LET-" + TogliUltimi(Fuzioni::Trim(TogliPrimi(f, 15)), 4) + "_Invio " + n + ".txt";
    } else if (k == u"MURV") {
        // Lower-casing first lets .TXT be removed in either case, and the final extension is added
        // after toUpper so that it stays lower-case: Giro 1.TXT with shipment 2 starts as
        // GIRO_1_2_ and ends in .txt.
        o.nome = (QString(f).replace(' ', '_').toLower().remove(".txt") + "_" + n + "_" +
                  timbro(d.adesso, "YYYYMMDD_HHNNSS"))
                     .toUpper() +
                 ".txt";
    } else if (k == u"GLUSO_ACQUE") {
        o.nome = "LAV_" + lav + "_" + TogliUltimi(f, 4) + "_" + n + "_" + timbro(d.adesso, "YYYYMMDD_HHNNSS") + ".dat";
    } else if (k == u"VOBY") {
        o.nome = "LAV_" + lav + "_" + d.nomeLavorazione + "_LETTURE_" + timbro(d.adesso, "YYYYMMDD_HHNNSS_") + f;
        o.segnalazioni = "CARTOLINE_" + o.nome;
        o.segnalazioni2 = "NON_LETTI_" + o.nome;
    } else if (k == u"VURN") {
        o.nome = TogliUltimi(f, 4) + "_" + timbro(d.adesso, "YYYYMMDD_HHNNSS") + "_" + n + ".csv";
    } else if (k == u"ZEQ") {
        o.nome = "LETTURE-" + timbro(d.adesso, "YYYYMMDD_HHNN") + ".TXT";
    } else if (k == u"JYZ_GAS") {
        o.nome = "LFILE_" + timbro(d.adesso, "YYYYMMDD_HHNNSS") + ".DAT";
    } else if (k == u"TRIZEL_GOSTAVEMI") {
        o.nome = "LGIRO" + f.right(4);
    } else if (k == u"GOSK") {
        o.nome = lav + "_" + d.nomeLavorazione + "_FILE-" + d.indiceFile + "_INVIO-" + n + "_" +
                 timbro(d.adesso, "YYYYMMDD_HHNNSS") + f.right(6);
    } else if (k == u"SCARVELO_RETI") {
        const QString base = f.right(4).toUpper() == u".DAT" ? TogliUltimi(f, 4) : f;
        // Shipment 7 becomes 007 and then 07; 12 stays 12.
        o.nome = base + "_" + ("00" + n).right(2) + ".dat";
    } else if (k == u"SCARVELO_RETI_SWITCH") {
        o.nome = (f.right(4).toUpper() == u".CSV" ? TogliUltimi(f, 4) : f) + "_" + n + ".csv";
    } else if (k == u"TIBO_ACQUA" || k == u"TIBO_GAS") {
        o.nome = TogliUltimi(f, 4) + "_" + n + ".csv";
    } else if (k == u"VOLPU" || k == u"7OKUR_CSV") {
        // Example for 7OKUR_CSV and shipment 11: ABCT1234.csv has its first T changed
        // (ABCR1234.csv), keeps seven characters (ABCR123) and takes the letter B, giving
        // ABCR123B.csv. Shipment 3 would give ABCR1232.csv, but ABCR1233.csv for VOLPU.
        QString s = k == u"VOLPU" ? f : f.right(12);
        if (const qsizetype t = s.indexOf('T'); t >= 0)
            s[t] = 'R';
        const QString c = codiceLettera(n, k == u"7OKUR_CSV", ok);
        if (ok)
            o.nome = s.left(7) + c + ".csv";
    } else if (k == u"DREVONILA") {
        const QStringList p = parti(TogliPrimi(f, 1), "_", 3, ok);
        if (ok)
            o.nome = "R" + p[0] + "_" + n + "_" + p[2];
    } else if (k == u"MULSTRANE") {
        const QStringList p = parti(f, ".", 2, ok);
        if (ok)
            o.nome = p[0] + "_" + n + "." + p[1];
    } else if (k == u"LOMBAVESTRA" || k == u"SLOM") {
        // The added .txt guarantees a second part, so p[1] exists without a check.
        const QString g = f.contains('.') ? f : f + ".txt";
        const QStringList p = g.split('.');
        o.nome = "LAV_" + lav + "_" + p[0] + "_" + n + "_" + timbro(d.adesso, "DDMMYYHH") + "." + p[1];
    } else if (k == u"BRUV") {
        o.nome = timbro(d.adesso, "DDMMYYHH") + "totman.txt";
    } else if (k == u"VOLGRA_2") {
        o.nome = QStringLiteral("output.txt");
    } else if (k == u"ZOLP") {
        o.nome = "SCARICO_LAV_" + lav + "_" + n + "_" + timbro(d.adesso, "DDMMYYHHNNSS") + ".txt";
        o.segnalazioni = "REPORT_" + o.nome;
    } else if (k == u"PRUV") {
        const QString m = f.toUpper().remove(".TXT").toUpper().remove(".DAT");
        o.nome = m.startsWith(u"PL") ? "LT" + Fuzioni::RiempiCampo(m.mid(2), "N", int(m.size()) - 2) : m;
    } else if (k == u"LOPU") {
        const QString m = f.toUpper().remove(".TXT");
        // The test on _PL asks for at least two characters before it: AB_PL12 passes, A_PL12 does
        // not.
        if (m.startsWith(u"PL"))
            o.nome = "LT" + Fuzioni::RiempiCampo(m.mid(2), "N", 5);
        else if (m.indexOf(u"_PL") + 1 > 2)
            o.nome = "LT" + Fuzioni::RiempiCampo(QString(m).remove(QStringLiteral("_PL")), "N", 5);
        else
            o.nome = m;
        if (!o.nome.contains('.'))
            o.nome += ".txt";
    } else if (k == u"LOPU2014") {
        const QString g = f.contains('.') ? f : f + ".txt";
        o.nome = g.toUpper().startsWith(u"PL") ? "LT" + g.mid(2) : g;
    } else if (k == u"SORDENI" || k == u"TUMBRA" ||
               (k == u"FELSORBI" && (d.azienda.toUpper() == u"BASE" || d.azienda.toUpper() == u"XZ" ||
                                     d.azienda == u"XZ_TEST" || d.azienda == u"XZ_PROD"))) {
        // The result and the second report share this text and the moment in d.adesso, so the two
        // can be matched by name. FELSORBI gets here on four installation codes only; on others it
        // keeps the imported name.
        const QString parte =
            "LAV_" + lav + "   FILE_" + d.indiceFile + "   INVIO_" + n + "   OP_" + d.operatore + "   ";
        o.nome = parte + timbro(d.adesso, "YYYYMMDD_HHNNSS") + ".OUT";
        if (k == u"FELSORBI")
            o.segnalazioni2 = "FASCE_PASSAGGI_LETTURE_" + parte + timbro(d.adesso, "YYYYMMDD_HHNNSS") + ".csv";
    } else if (k == u"VORGAMELLISTUNE") {
        o.nome = (f.toUpper().remove(".TXT") + "_OUT.TXT").toUpper();
    } else if (k == u"JOV" || k == u"KYV_ACQUA") {
        o.nome = QStringLiteral("servps.hst");
    } else if (k == u"BRUK") {
        o.nome = TogliUltimi(f, 4) + "_RIENTRO_" + n + f.right(4);
    } else if (k == u"SORMELVINATA" || k == u"SORMELVINATA_2023" || k == u"ACQUA_GULMEO") {
        o.segnalazioni = "REPORT_COORDINATE_" + f.toUpper().remove(".TXT") + ".csv";
    } else if (k == u"XEV" || k == u"XEV_2021") {
        o.nome = QString(f).remove('/').remove('\\');
        o.segnalazioni = "SEGNALAZIONI_" + o.nome;
        // The summary's title and name carry the work order's name (XEV_2021's too).
        o.segnalazioni2 = QString(d.nomeLavorazione).remove('/').remove('\\');
    } else if (k == u"ACQUEDOTTO TREVUL") {
        o.nome = timbro(d.adesso, "MM_YYYY") + ".txt";
        // A null town means no prefix. SANT'ELIA loses its apostrophe and gives
        // Santelia_03_2024.txt in March 2024.
        if (!d.comuneSelezionato.isNull()) {
            QString c = Fuzioni::Trim(d.comuneSelezionato);
            for (const char x : {'/', '\\', '\'', '"', '.'})
                c.remove(QLatin1Char(x));
            o.nome = maiuscolaIniziale(c.toLower()) + "_" + o.nome;
        }
    }
    // When a split or the letter code fails, its branch sets no name, so the caller gets the
    // imported name together with the error text.
    if (!ok)
        o.errore = "Il nome del file " + f + " non ha le parti che il cliente " + k + " richiede per il file di uscita";
    return o;
}

} // namespace esportazione
