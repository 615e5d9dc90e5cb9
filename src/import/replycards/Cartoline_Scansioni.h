#pragma once
// The scanned card files of the card folder: which are listed (fronts), the renaming of one scan
// supplier's files into fronts and backs, and the paths of a card's images and their backup.

#include <QDate>
#include <QString>
#include <QStringList>

namespace cartoline {

// The card folder: the setting, or DirPrg + "SCANSIONI_CARTOLINE" when it is empty; with a "/" at
// the end.
QString CartellaScansioni(const QString &impostazione, const QString &dirPrg);

// The fronts of the folder: names matching "*_0*.tif" (case ignored), without backs ("B.TIF"),
// ".ZIP" and ".DB" names, in name order.
QStringList ElencoScansioni(const QString &cartella);
// Installation GPS: every "*.tif" whose name ends in four digits becomes "...F.tif" (odd) or
// "...B.tif" (even), double underscores made single. False with `errore` set when a rename failed;
// the renaming stops there.
bool RinominaFileGPS(const QString &cartella, QString *errore = nullptr);

// The images of one card: its front and back scans and the JPEGs shown and uploaded.
struct ImmaginiCartolina {
    QString fotoTif, fotoJpg;   // front scan, and its JPEG in DirPrg/temp
    QString fotoTif2, fotoJpg2; // back scan and its JPEG beside it; empty without a back
};
// A front "CARD_0001.tif" has the back "CARD_0002B.tif": the file name (never the folder) is split
// at "_", and the four digits after the first "_" plus one name the back.
ImmaginiCartolina PercorsiCartolina(const QString &cartella, const QString &dirPrg, const QString &nomeFile);

// The backup folder of a saved card's scans: cartella/backup/Settimana_<week>_Comune_<code>_<yyyymmdd>.
QString CartellaBackup(const QString &cartella, const QString &settimana, const QString &codiceComune,
                       const QDate &giorno);
// Moves a scan into the backup folder under its own file name (a file of that name there is
// replaced); true when the scan is there afterwards or there was no scan.
bool SpostaInBackup(const QString &scansione, const QString &cartellaBackup);

} // namespace cartoline
