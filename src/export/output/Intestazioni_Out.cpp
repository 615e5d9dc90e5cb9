/*
 * Builds the header of a client's result file from fixed texts, the stored lines of the imported
 * file, or both. RigheIntestazione is one chain of cases on the client key in which the first
 * match wins, so the order of the branches matters. The result comes back as lines, raw text,
 * companion lines or an error, and nothing is written here. An Intestazione with all of them empty
 * means that the client gets no header.
 */
#include "export/output/Intestazioni_Out.h"

#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Testo.h"

#include <QDate>

namespace esportazione {

namespace {

// Blank pieces are dropped, so the first entry is the first line with text. Kept lines are not
// trimmed, because later code cuts them by column.
QStringList memorizzate(const QString &testo)
{
    QStringList out;
    for (const QString &r : testo.split(QStringLiteral("[[[ZUX4]]]")))
        if (!Fuzioni::Trim(r).isEmpty())
            out << r;
    return out;
}

// Characters `da` to `a` (1-based, both included) of a text, as many as exist.
QString caratteri(const QString &t, int da, int a)
{
    // Characters 35 to 42 become mid(34, 8); a text that ends earlier gives fewer characters or
    // none.
    return t.mid(da - 1, a - da + 1);
}

} // namespace

// Each piece replaces as many blanks as it is long, so the width holds as long as every piece ends
// within `larghezza`. {30, "731"} fills columns 30 to 32; where pieces overlap, the later one
// wins.
QString RecordControlloIdoc(int larghezza, std::initializer_list<std::pair<int, const char *>> pezzi)
{
    QString r(larghezza, ' ');
    for (const auto &[colonna, testo] : pezzi)
        r.replace(colonna - 1, qsizetype(qstrlen(testo)), QLatin1String(testo));
    return r;
}

Intestazione RigheIntestazione(const DatiIntestazione &d)
{
    Intestazione h;
    const QString &k = d.chiave;
    const QStringList stored = memorizzate(d.righeIntestazione);
    const QString prima = stored.value(0);
    // Cut at the first dot, not the last: "giro.01.txt" gives "giro".
    const QString nomeSenzaPunto = d.nomeFile.section('.', 0, 0);
    static const QStringList niente = {"ACQUE_LETTURE", "ACQUE_LETTURE_TUTELA", "COMUNE_PESK"};
    static const QStringList primi19e35_42 = {"SORMELVINATA",           "SORMELVINATA_2023",
                                              "GRUVO_SVILUPPO",         "CUVELSTO2000",
                                              "TRESK_SERVIZI",          "ZJ",
                                              "TRESK_SERVIZI_2023",     "TRESK_SERVIZI_2023_BRINZO",
                                              "TRESK_SERVIZI_2023_JUQ", "DRULA"};
    const auto &testi = TestiIntestazione();
    if (niente.contains(k))
        return h;
    if (k == u"TESK_SOSTITUZIONI") {
        h.righe << testi.value(k);
        h.righeCompagno << testi.value(k + QStringLiteral("|per_TESK"));
    } else if (k == u"MIRBO_2019") {
        h.righe << testi.value(d.fornituraId == u"A" ? QStringLiteral("MIRBO_2019|A") : QStringLiteral("MIRBO_2019"));
    } else if ((k == u"FELSORBI" || k == u"TUZMA_RETI")) {
        // For other supply types the header stays empty; these clients do not fall through to the
        // stored lines below.
        if (d.fornituraTipo == u"Y")
            h.righe << testi.value(k);
    } else if (k == u"BRISVATO") {
        // The last piece fills columns 278 to 287 and so ends exactly at the record's width.
        h.righe << RecordControlloIdoc(287, {{1, "EDI_DC40"},
                                             {30, "731"},
                                             {36, "2"},
                                             {40, "ISU_MR_UPLOAD01"},
                                             {100, "ZISU_MR_UPLOAD"},
                                             {142, "ISU_MR"},
                                             {149, "ZGATE01"},
                                             {159, "LS"},
                                             {163, "SYSLOG300"},
                                             {274, "0"},
                                             {278, "QRPCLNT300"}});
    } else if (k == u"SCARVELO_RETI" || k == u"SCARVELO_RETI_SWITCH") {
        // The timestamp follows in columns 379 to 392, and 132 blanks bring the record to 378 + 14
        // + 132 = 524 characters.
        h.righe << RecordControlloIdoc(378, {{1, "EDI_DC40"},
                                             {34, "6822"},
                                             {40, "ISU_MR_UPLOAD01"},
                                             {100, "ISU_MR_UPLOAD"},
                                             {143, "ISU_MRZGATE1"},
                                             {159, "LS"},
                                             {163, "SYSLOG300"},
                                             {264, "SAPPRD"},
                                             {274, "LS"},
                                             {278, "SAPPRD300"}}) +
                       d.adesso.toString(QStringLiteral("yyyyMMddHHmmss")) + QString(132, ' ');
    } else if (k == u"ACQUE_DUSMAROBA") {
        // The title needs a real date: "01/03/2024" is printed as "032024". A missing VAT number
        // or an invalid date sets `errore` and adds no lines.
        const QDate inizio = QDate::fromString(d.dataIn, QStringLiteral("dd/MM/yyyy"));
        const QString piva = Fuzioni::Trim(d.partitaIvaReport);
        if (piva.isEmpty())
            h.errore = "Manca la partita IVA del report del cliente " + k +
                       " (impostazione PARAMETRI/partita_iva_acque_dusmaroba).";
        else if (!inizio.isValid())
            h.errore = "Il file non ha una data di inizio periodo valida (" + d.dataIn + "): il report del cliente " +
                       k + " la riporta nel titolo.";
        else
            h.righe << piva + ";" + piva + ";" + inizio.toString(QStringLiteral("MMyyyy")) +
                           ";REPORT TENTATIVI DI RACCOLTA MISURE"
                    << testi.value(k);
    } else if (testi.contains(k)) {
        // Catches every key in the catalogue that has no branch above. Adding a text for a client
        // handled further down would therefore switch off its own branch.
        h.righe << testi.value(k);
    } else if (k == u"KUVO") {
        if (d.appalto.toUpper() != u"GAS SWITCH")
            h.righe << QStringLiteral("*INIZIO") << QStringLiteral("*LETT001");
    } else if (k == u"DROL") {
        // "AB123456.txt" gives "#LT123456".
        h.righe << "#LT" + nomeSenzaPunto.right(6);
    } else if (k == u"TRIZEL_GOSTAVEMI") {
        // Six fixed characters, three from the file name and 22 blanks make 31.
        h.righe << "#LGIRO" + Fuzioni::Trim(nomeSenzaPunto).right(3) + QString(22, ' ');
    } else if (k == u"PRUV") {
        // With a full stored line this makes 1 + 20 + 8 + 2 + 20 = 51 characters.
        h.righe << "T" + caratteri(prima, 2, 21) + caratteri(prima, 37, 44) + "05" + caratteri(prima, 47, 66);
    } else if (k == u"LOPU2014" || k == u"LOPU" || k == u"LOPU2018") {
        h.righe << prima.left(19) + caratteri(prima, 35, 64);
    } else if (k == u"DULM") {
        // The second field is replaced by today's date, so "L;01012024;A;B" sent on 5 March 2024
        // becomes "L;05032024;A;B;". Fewer than four fields is an error, since f[3] would not
        // exist.
        const QStringList f = prima.split(';');
        if (f.size() < 4)
            h.errore = "La prima riga di intestazione del file " + d.nomeFile + " non ha i campi attesi.";
        else
            h.righe << f[0] + ";" + d.adesso.toString(QStringLiteral("ddMMyyyy")) + ";" + f[2] + ";" + f[3] + ";";
    } else if (k == u"ACQUE") {
        // Unlike the other clients whose stored line is reshaped by columns, this one stops with
        // an error when no header was stored.
        if (Fuzioni::Trim(d.righeIntestazione).isEmpty())
            h.errore = QStringLiteral("Un file selezionato per la spedizione manca delle righe di intestazione.");
        else
            h.righe << prima.left(21) + prima.right(30);
    } else if (primi19e35_42.contains(k)) {
        h.righe << prima.left(19) + caratteri(prima, 35, 42);
    } else if (k == u"AZIENDA_A") {
        // Three characters of send number and six of date take the place of the first nine, so the
        // rest stays in its columns from 10 on.
        h.righe << Fuzioni::RiempiCampo(QString::number(d.numeroInvio), QStringLiteral("SS"), 3) +
                       d.adesso.toString(QStringLiteral("ddMMyy")) + caratteri(prima, 10, 80);
    } else if (k == u"TIBO") {
        h.righe << prima.left(19) + prima.right(30);
    } else if (k == u"ZOLP") {
        // 206 characters with no line end, hence the raw text.
        h.grezzo = "99999" + QString(201, ' ');
    } else if (k == u"JUZ" && d.fornituraTipo == u"S" && d.azienda.toUpper() == u"SOLVIRO_PA") {
        QString r;
        // Every title is followed by a tab, the last one included.
        for (const char *t : {"Azienda della richiesta mitten", "Codice servizio da cui ha avut",
                              "Matricola Contatore del Punto", "LETTURA", "DATA", "SEQ", "CAUSALE"})
            r += QLatin1String(t) + '\t';
        // For other supplies or installations this client goes on to the general case below.
        h.righe << r;
    } else if (d.righeOut != 0 && d.tipoOut != 4 && d.tipoOut != 6 && d.tipoOut != 7 && d.tipoOut != 8) {
        // These three clients get CR LF built into the raw text after each stored line; for the
        // others the line end is left to whoever writes `righe`.
        if (k == u"FRUSMALTE_2022" || k == u"MORZ_ACQUE_2022" || k == u"KINU_2022")
            for (const QString &r : stored)
                h.grezzo += r + "\r\n";
        else
            h.righe = stored;
    }
    return h;
}

} // namespace esportazione
