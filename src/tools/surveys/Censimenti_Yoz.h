#pragma once
// The census tables of client YOZ: every surveyed delivery point of the branch not yet exported, in
// three related CSV files (delivery points with their supply-point code, tap points, the tap points'
// photos as the back end counts them), each exported point marked with the time of the export.

#include "platform/Http.h"
#include "shared/windows/Esito.h"
#include "tools/surveys/Censimenti_File.h"

#include <QDate>
#include <QList>
#include <QString>

namespace censimenti_prese {

inline const QString IntestazionePdr = QStringLiteral("Progressivo;matricola;PDR;ID allaccio;Tipo PDR;riga;colonne");
inline const QString IntestazioneAllacci =
    QStringLiteral("ID_allaccio;data censimento allaccio;GPS latitudine;GPS longitudine;GPS quota;Precisione GPS;"
                   "Riposizionamento X;Riposizionamento Y;Dispositivo;Dielettrico;Diametro");
inline const QString IntestazioneFoto = QStringLiteral("ID foto;ID allaccio;X foto;Y foto;Nome file;Data acquisizione");

// The work orders whose readings give the supply-point codes (setting PARAMETRI/YOZ_lavorazioni_pdr,
// numbers separated by ","; "550,625" when not set). Entries that are not whole numbers are left out.
QList<qlonglong> LavorazioniPdr();
QList<qlonglong> LavorazioniPdr(const QString &impostazione);
// base + "ZUX_4/quantita_foto_prese.php?sede=<branch, lower case>&punto_presa=<id>", values encoded.
QString IndirizzoContaFoto(const QString &base, const QString &sede, const QString &presa);
// The photo count in the page's answer: the body's text, a whole number, from a 200 answer; -1 for
// anything else (the run stops rather than export a tap point without its photos).
int ContaFotoDaRisposta(const platform::HttpResult &risposta);

struct EsitoYoz : esiti::Esito {
    int punti = 0, prese = 0, foto = 0;
    QStringList file; // delivery points, tap points, photos
};
// The three tables in `cartella`, the points marked. The photo counts are read first, outside any
// transaction (a failed page marks nothing); then the points are marked in one transaction that
// another workstation's run waits for, the tables written under temporary names (a file that cannot
// be written marks nothing), and renamed once the marks are committed.
EsitoYoz EsportaTabelleYoz(const QString &cartella, const QDate &giorno, const Rete &rete);

// The command's branch for the client: the work order's check, the question, the run, the box.
void EsportazioneTabelleYoz(const Rete &rete);

} // namespace censimenti_prese
