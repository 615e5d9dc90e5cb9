/*
 * Cuts fixed-width result files into a service part and a meter part, and withdraws or rewrites
 * those parts. One path cuts at fixed columns and logs its own errors; the other takes a
 * DivisioneHst, writes one service line per run of lines, and returns its error as text. Parts are
 * written through QSaveFile, so one that is not confirmed never appears under its final name. For
 * the customer-readings variant, UltimeLettureKyv must run first, and its map feeds
 * RiscriviServpsKyv, which works on parts already cut.
 */
#include "export/output/File_Hst.h"

#include "export/output/Uscita_File.h"
#include "platform/Paths.h"

#include "export/output/Nomi_File_Out.h"
#include "platform/WriteProbe.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/readings/Letture_InSpedizione.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace esportazione {

namespace {

// Strips every trailing CR and LF, so "abc\r\r\n" gives "abc"; trailing blanks stay, since widths
// are counted on them.
QByteArray senzaFineRiga(QByteArray riga)
{
    while (riga.endsWith('\n') || riga.endsWith('\r'))
        riga.chop(1);
    return riga;
}

// Returns false so that a caller can log and leave in one statement.
bool fallito(const QString &percorso, const QString &errore)
{
    main_prg::ScriviLog("### Errore nella divisione del file " + percorso + " in SERVPS.HST e CONTPS.HST [ " + errore +
                        " ]");
    return false;
}

// True only when the line and its two end bytes were all taken: a 324-byte line must report 326.
bool scriviRiga(QIODevice &f, const QByteArray &riga)
{
    return platform::writeprobe::write(f, riga + "\r\n") == riga.size() + 2;
}

} // namespace

// `nomeFile` must not be one of the two part names, since both are deleted before the input is
// opened. Returning before a part is confirmed discards it with its QSaveFile.
bool DividiFileHst(const QString &cartella, const QString &nomeFile)
{
    const QDir d(cartella);
    const QString percorso = d.filePath(nomeFile);
    // The pair of an earlier split never stays beside a failed one.
    QFile::remove(d.filePath(QStringLiteral("SERVPS.HST")));
    QFile::remove(d.filePath(QStringLiteral("CONTPS.HST")));
    QFile ingresso(percorso);
    if (!ingresso.open(QIODevice::ReadOnly))
        return fallito(percorso, ingresso.errorString());
    QSaveFile servizi(d.filePath(QStringLiteral("SERVPS.HST"))), contatori(d.filePath(QStringLiteral("CONTPS.HST")));
    if (!servizi.open(QIODevice::WriteOnly))
        return fallito(percorso, servizi.errorString());
    if (!contatori.open(QIODevice::WriteOnly))
        return fallito(percorso, contatori.errorString());
    while (!ingresso.atEnd()) {
        const QByteArray riga = senzaFineRiga(ingresso.readLine());
        // A line written short (a full disk) is a failed split, not a cut part.
        if (!scriviRiga(servizi, riga.left(324)))
            return fallito(percorso, servizi.errorString());
        // Cut by position from the left: a line of 324 characters or fewer gives an empty meter
        // line, so both parts keep the same number of lines.
        if (!scriviRiga(contatori, riga.mid(324, 104)))
            return fallito(percorso, contatori.errorString());
    }
    // A read error can end the loop like the end of the file does; without this check a truncated
    // split would be confirmed and the input deleted.
    if (ingresso.error() != QFile::NoError)
        return fallito(percorso, ingresso.errorString());
    if (!Fuzioni::ConfermaSalvataggio(servizi))
        return fallito(percorso, servizi.errorString());
    // Neither part stays without the other, nor both beside the file they were cut from.
    const auto senzaParti = [&](const QString &errore) {
        QFile::remove(d.filePath(QStringLiteral("SERVPS.HST")));
        QFile::remove(d.filePath(QStringLiteral("CONTPS.HST")));
        return fallito(percorso, errore);
    };
    if (!Fuzioni::ConfermaSalvataggio(contatori))
        return senzaParti(contatori.errorString());
    // The input goes last, once both parts stand; if it cannot be deleted, the parts are removed
    // so that the same lines are not there twice.
    ingresso.close();
    if (!ingresso.remove())
        return senzaParti(ingresso.errorString());
    return true;
}

DivisioneHst PartiFileHst()
{
    return {QStringLiteral("SERVPS.HST"), QStringLiteral("CONTPS.HST"), 324, 104};
}

DivisioneHst DivisionePerCliente(const QString &chiave, const QString &fornituraTipo, const QString &fornituraId,
                                 const QString &nomeUscita)
{
    DivisioneHst d;
    // Supply type Y leaves both names empty for any client, which callers must test before
    // cutting.
    if (fornituraTipo == u"Y" || (chiave == u"JUX" && fornituraTipo == u"S"))
        return d;
    static const QStringList larghezza324 = {"KYV_ACQUA", "DULM_NEW", "DULM_WUQ", "DULM_WALKBY",
                                             "TESK_2019", "TESK_EXT", "VEMBO",    "PRUL"};
    if (chiave == u"JUX") {
        // With type M and supply A the widths are 339 and 104, otherwise 499 and 162. The
        // replacement is case-sensitive: "servps_1.hst" pairs with "contps_1.hst", while a name
        // without "servps" gives two equal names, which DividiServpsContps refuses.
        const bool corto = fornituraTipo == u"M" && fornituraId == u"A";
        d = {nomeUscita, QString(nomeUscita).replace(QLatin1String("servps"), QLatin1String("contps")),
             corto ? 339 : 499, corto ? 104 : 162};
    } else if (chiave == u"TUZMA_RETI") {
        d = {QStringLiteral("servps.hst"), QStringLiteral("contps.hst"), 339, 103};
    } else if (chiave == u"JOV") {
        d = {QStringLiteral("servps.hst"), QStringLiteral("contps.hst"), 324, 104};
    } else if (larghezza324.contains(chiave)) {
        d = {QStringLiteral("servps.hst"), QStringLiteral("contps.hst"), 324, 103};
    }
    return d;
}

// The result file may itself bear the name of the service part, so its content is moved to a
// timestamped copy before either part is written.
bool DividiServpsContps(const QString &cartella, const QString &nomeUscita, const DivisioneHst &d,
                        const QDateTime &adesso, QString &errore)
{
    const QDir dir(cartella);
    // Equal names would make the second part overwrite the first; two empty names are refused here
    // too.
    if (d.servps == d.contps) {
        errore = "il nome del file " + nomeUscita + " non permette di distinguere le due parti";
        return false;
    }
    const QString copia = dir.filePath("servps_" + adesso.toString(QStringLiteral("yyyyMMddHHmmss")) + ".hst");
    QFile::remove(copia);
    if (QFile::exists(dir.filePath(nomeUscita))) {
        if (!platform::paths::copyFile(dir.filePath(nomeUscita), copia) || !QFile::remove(dir.filePath(nomeUscita))) {
            errore = "impossibile spostare " + nomeUscita + " nella copia di lavoro";
            return false;
        }
    }
    QFile ingresso(copia);
    QSaveFile servizi(dir.filePath(d.servps)), contatori(dir.filePath(d.contps));
    // Both parts or neither: a failure puts the result file back under its name, for the run to
    // withdraw it as it withdraws any file it could not deliver.
    const auto fallita = [&](const QString &testo) {
        // The input is closed before the rename because Windows does not rename an open file. The
        // result name is cleared first, as a confirmed service part may already hold it.
        errore = testo;
        ingresso.close();
        QFile::remove(dir.filePath(nomeUscita));
        (void)platform::paths::renameFile(copia, dir.filePath(nomeUscita));
        return false;
    };
    if (!ingresso.open(QIODevice::ReadOnly) || !servizi.open(QIODevice::WriteOnly) ||
        !contatori.open(QIODevice::WriteOnly))
        return fallita("impossibile aprire i file di " + nomeUscita);
    // Starts empty, so lines with a blank start at the top of the file write no service line. Keys
    // A, A, B, A give three service lines and four meter lines: only neighbours are compared.
    QByteArray chiavePrecedente;
    bool ok = true;
    while (ok && !ingresso.atEnd()) {
        const QByteArray riga = senzaFineRiga(ingresso.readLine());
        // Lines of one service share their first 54 characters; a blank start is no service.
        const QByteArray chiave = riga.left(54).trimmed();
        if (chiave != chiavePrecedente)
            ok = scriviRiga(servizi, riga.left(d.larghezzaServps));
        // Taken from the end of the line, not from a fixed column: with widths 324 and 103, a
        // 428-character line leaves its character 325 in neither part.
        ok = ok && scriviRiga(contatori, riga.right(d.larghezzaContps));
        chiavePrecedente = chiave;
    }
    const QString nonScritti = "scrittura di " + d.servps + " e " + d.contps + " non riuscita";
    if (!ok || !Fuzioni::ConfermaSalvataggio(servizi))
        return fallita(nonScritti);
    // The service part is already in place here, so it has to be removed by hand.
    if (!Fuzioni::ConfermaSalvataggio(contatori)) {
        QFile::remove(dir.filePath(d.servps));
        return fallita(nonScritti);
    }
    ingresso.close();
    ingresso.remove();
    return true;
}

// Both names must be set, since an empty one resolves to the folder itself. A part that is not
// there counts as withdrawn, and a failure on the first does not stop the attempt on the second.
bool RitiraServpsContps(const QString &cartella, const DivisioneHst &d, const QString &prefisso, QStringList &ritirati)
{
    const QDir dir(cartella);
    bool tutti = true;
    for (const QString &parte : {d.servps, d.contps}) {
        if (!QFile::exists(dir.filePath(parte)))
            continue;
        if (RitiraFile(dir.filePath(parte), prefisso))
            ritirati << dir.filePath(parte);
        else
            tutti = false;
    }
    return tutti;
}

// `ok` must be tested, because an empty map is also the valid answer for a work order without
// readings. The key turns "05/03/2024" and "09:41" into "202403050941", so text order is time
// order.
QHash<qint64, UltimaLetturaCliente> UltimeLettureKyv(qint64 lavorazione, bool &ok)
{
    QHash<qint64, UltimaLetturaCliente> out;
    // The whole work order in one pass: only what each customer keeps stays in memory.
    ok = MySql::LeggiAvanti(
        1,
        "select codice_utente, segn1, concat(substr(data_lettura, 7, 4), substr(data_lettura, 4, 2), "
        "substr(data_lettura, 1, 2), replace(ifnull(ora_lettura, ''), ':', '')) as chiave from letture "
        "where progressivo=? and " +
            letture_spedizione::InSpedizione() + " order by codice_utente, chiave",
        {lavorazione}, QStringLiteral("ultime letture per cliente"), [&out](MySql::Recordset &rs) {
            for (; !rs.Eof(); rs.MoveNext()) {
                // Rows come oldest first within a customer: codes add up, while the date is
                // overwritten until the latest remains. The trim drops the blank left by an empty
                // code.
                UltimaLetturaCliente &u = out[rs.TxtNum(0).toLongLong()];
                u.codici = Fuzioni::Trim(u.codici + ' ' + rs.Txt(1));
                u.dataOra12 = rs.Txt(2).left(12);
            }
            return true;
        });
    // A query that broke off may have filled part of the map, which would pass for complete
    // readings.
    if (!ok)
        out.clear();
    return out;
}

// Needs "servps.hst" and "contps.hst" in the folder. A failure on the meter part does not undo the
// service part, already renamed by then; `parti` tells the caller which names to withdraw.
bool RiscriviServpsKyv(const QString &cartella, const QHash<qint64, UltimaLetturaCliente> &letture,
                       const QString &comune, const QDateTime &adesso, QString &errore, DivisioneHst *parti)
{
    const QDir dir(cartella);
    const QString base = adesso.toString(QStringLiteral("yyyyMMdd")) + "_" + Fuzioni::NomeCartellaSicuro(comune) + "_";
    QFile servizi(dir.filePath(QStringLiteral("servps.hst")));
    QSaveFile nuovo(dir.filePath(base + "servps.hst"));
    if (!servizi.open(QIODevice::ReadOnly) || !nuovo.open(QIODevice::WriteOnly)) {
        errore = "impossibile riscrivere servps.hst";
        return false;
    }
    bool ok = true;
    while (ok && !servizi.atEnd()) {
        const QByteArray riga = senzaFineRiga(servizi.readLine());
        // Lines with "1" in column 298 are copied unchanged.
        if (riga.mid(297, 1) == "1") {
            ok = scriviRiga(nuovo, riga);
            continue;
        }
        bool numerico = false;
        // The customer code is in columns 3 to 12; one that is not a number is treated as a
        // customer without readings.
        const qint64 codice = riga.mid(2, 10).trimmed().toLongLong(&numerico);
        const UltimaLetturaCliente u = numerico ? letture.value(codice) : UltimaLetturaCliente{};
        // Latin-1 keeps one byte per character both ways, so the columns do not shift. The rebuilt
        // line is 235 + 12 + 2 + 40 + 35 = 324 characters, the width of the service part.
        QString nota = QString::fromLatin1(riga.mid(249, 40));
        if (!u.codici.isEmpty())
            nota = "[" + u.codici + "] " + nota;
        // A customer without readings keeps the line's length: blank date and time.
        ok = scriviRiga(nuovo, riga.left(235) + u.dataOra12.leftJustified(12, ' ', true).toLatin1() + riga.mid(247, 2) +
                                   Fuzioni::RiempiCampo(nota, QStringLiteral("SD"), 40).toLatin1() + riga.mid(289, 35));
    }
    if (!ok || !Fuzioni::ConfermaSalvataggio(nuovo)) {
        errore = "scrittura di " + base + "servps.hst non riuscita";
        return false;
    }
    servizi.close();
    servizi.remove();
    // Set only once the new file stands, so that a later failure still reports the right name.
    if (parti)
        parti->servps = base + "servps.hst";
    const QString contps = dir.filePath(QStringLiteral("contps.hst"));
    const QString nuovoContps = dir.filePath(base + "contps.hst");
    QFile::remove(nuovoContps);
    if (!platform::paths::copyFile(contps, nuovoContps)) {
        errore = "impossibile rinominare contps.hst in " + base + "contps.hst";
        return false;
    }
    if (parti)
        parti->contps = base + "contps.hst";
    // The old name still exists if this fails, so the new copy is dropped and `parti` goes back to
    // the old name.
    if (!QFile::remove(contps)) {
        QFile::remove(nuovoContps);
        if (parti)
            parti->contps = QStringLiteral("contps.hst");
        errore = "impossibile rinominare contps.hst in " + base + "contps.hst";
        return false;
    }
    return true;
}

} // namespace esportazione
